// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/LoadManagerModel.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/WholeNumbers.h"

#include <algorithm>
#include <utility>

namespace quorvane::config {
namespace {

// A slider puts a position outside its range at the nearest end.
std::uint32_t ClampToSlider(std::int64_t position, std::uint32_t maximum) {
    // The comparison is made in 64 bits, so a negative position is not mistaken for a huge
    // unsigned one: with a maximum of 100, -5 gives 0 and 130 gives 100. The result lies in
    // 0..maximum, so the cast loses nothing.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(position, 0, maximum));
}

}  // namespace

LoadManagerModel::LoadManagerModel(AircraftType type, std::string_view simulatorRoot)
    : LoadManagerModel(type, AircraftFilePaths(simulatorRoot, type)) {}

// Members are initialised in the order of their declaration, so m_files is filled before
// IsInstalled reads it. The parameter has been moved from by then and must not be used there.
LoadManagerModel::LoadManagerModel(AircraftType type, std::vector<std::string> aircraftFiles)
    : m_type(type),
      m_aircraft(FindCatalogueEntry(type)),
      m_files(std::move(aircraftFiles)),
      m_installed(IsInstalled(m_files)),
      m_limits(TableWeightLimits(type)) {}

// Without a catalogue row the range is 0..0, so any passenger count is clamped to 0.
std::uint32_t LoadManagerModel::FirstSeats() const { return m_aircraft ? m_aircraft->firstStationSeats : 0; }
std::uint32_t LoadManagerModel::SecondSeats() const { return m_aircraft ? m_aircraft->secondStationSeats : 0; }

void LoadManagerModel::Open(const ini::Document* firstFile) {
    m_unit = WeightUnit::kKilograms;
    m_read = PayloadValues{};
    m_presentAtOpen.clear();
    // Kept in step with m_files by index; SavePayload compares against it to tell a file that
    // vanished from one that was never there.
    for (const auto& file : m_files) m_presentAtOpen.push_back(fs::FileExists(file));
    // Declared outside the block because firstFile may point into it, and ReadWeightLimits uses
    // that pointer after the block has ended.
    std::optional<ini::Document> loaded;
    if (m_aircraft) {
        // Only the first file is read; when it is absent every key reads as missing.
        if (!firstFile) firstFile = &loaded.emplace(ini::Document::Load(m_files.empty() ? "" : m_files.front()));
        m_read = ReadPayload(*firstFile, *m_aircraft);
    }
    m_limits = ReadWeightLimits(m_type, m_files, firstFile);
    m_emptyWeightKg = Saturate<std::uint32_t>(m_read.emptyWeightKg);
    // The clamped copies drive the sliders and the figures, while m_read keeps what the file said:
    // a stored 130 percent stays 130 there and becomes 100 here.
    m_firstPax = ClampToSlider(m_read.firstPax, FirstSeats());
    m_secondPax = ClampToSlider(m_read.secondPax, SecondSeats());
    m_forwardPercent = ClampToSlider(m_read.forwardPercent, kMaxPercent);
    m_aftPercent = ClampToSlider(m_read.aftPercent, kMaxPercent);
    Recompute();
}

void LoadManagerModel::SetFirstPax(std::int64_t count) {
    m_firstPax = ClampToSlider(count, FirstSeats());
    Recompute();
}

void LoadManagerModel::SetSecondPax(std::int64_t count) {
    m_secondPax = ClampToSlider(count, SecondSeats());
    Recompute();
}

void LoadManagerModel::SetForwardPercent(std::int64_t percent) {
    m_forwardPercent = ClampToSlider(percent, kMaxPercent);
    Recompute();
}

void LoadManagerModel::SetAftPercent(std::int64_t percent) {
    m_aftPercent = ClampToSlider(percent, kMaxPercent);
    Recompute();
}

void LoadManagerModel::SetUnit(WeightUnit unit) {
    m_unit = unit;
    Recompute();
}

// All four positions are set before the single recomputation, so no figures arise from a mix of
// old and new positions.
void LoadManagerModel::MoveSliders(const PayloadPositions& positions) {
    m_firstPax = ClampToSlider(positions.firstPax, FirstSeats());
    m_secondPax = ClampToSlider(positions.secondPax, SecondSeats());
    m_forwardPercent = ClampToSlider(positions.forwardPercent, kMaxPercent);
    m_aftPercent = ClampToSlider(positions.aftPercent, kMaxPercent);
    Recompute();
}

// An empty load needs no catalogue row, unlike the full and random ones, which do nothing without
// it.
void LoadManagerModel::LoadEmpty() { MoveSliders(EmptyLoad()); }

void LoadManagerModel::LoadFull() {
    if (m_aircraft) MoveSliders(FullLoad(*m_aircraft));
}

void LoadManagerModel::LoadRandom(const RandomLoadDraw& draw) {
    // Uses the empty weight and limit from the last Open; before that the empty weight is 0.
    // MoveSliders clamps whatever the draw yields.
    if (m_aircraft) MoveSliders(RandomLoad(*m_aircraft, m_emptyWeightKg, m_limits.maxZeroFuelWeightKg, draw));
}

LimitCheck LoadManagerModel::ZeroFuelWeightCheck() const {
    if (!m_aircraft) return CheckLimit(0, 0);
    // The kilogram figure: going back from pounds may lose one.
    const WeightFigures kilograms = RecomputeWeights(*m_aircraft, m_firstPax, m_secondPax, m_forwardPercent,
                                                     m_aftPercent, m_emptyWeightKg, kKilogramDisplayFactor);
    return CheckLimit(kilograms.zeroFuelWeightKg, m_limits.maxZeroFuelWeightKg);
}

std::string LoadManagerModel::ZeroFuelWeightLimitText() const {
    return LimitText(kMzfwName, ZeroFuelWeightCheck(), m_unit);
}

void LoadManagerModel::Recompute() {
    if (!m_aircraft) {
        // Figures are reset rather than left standing, so a type without a catalogue row shows no
        // stale weights.
        m_figures = WeightFigures{};
        return;
    }
    m_figures = RecomputeWeights(*m_aircraft, m_firstPax, m_secondPax, m_forwardPercent, m_aftPercent, m_emptyWeightKg,
                                 UnitFactor());
}

PayloadSaveResult LoadManagerModel::SavePayload(std::optional<ini::Document>* firstSaved) const {
    PayloadSaveResult result;
    // Nothing is written or failed here, so Ok() is true with an empty written list.
    if (!m_aircraft) return result;
    // A failure does not end the loop: the second file is still tried when the first could not be
    // written, and the result can list both outcomes.
    for (std::size_t i = 0; i < m_files.size(); ++i) {
        // The messages name the files as the user finds them on disk.
        const std::string file = paths::Resolve(m_files[i]);
        if (!fs::FileExists(file)) {
            // Never create an aircraft file; but one the user saw go away did not get the payload.
            if (i < m_presentAtOpen.size() && m_presentAtOpen[i]) {
                // File and cause are added as a pair, since PayloadNotSavedText matches them by
                // index. Before any Open the presence list is empty, and an absent file is simply
                // skipped.
                result.failed.push_back(file);
                result.causes.push_back(fs::ReadFailure(file));
            }
            continue;
        }
        fs::SaveFailure why;
        ini::Document saved;
        if (WritePayload(file, *m_aircraft, m_firstPax, m_secondPax, m_forwardPercent, m_aftPercent, &why,
                         i == 0 && firstSaved ? &saved : nullptr)) {
            result.written.push_back(file);
            // Handed over only after a successful write of the first file; otherwise the caller's
            // optional keeps what it held.
            if (i == 0 && firstSaved) *firstSaved = std::move(saved);
        } else {
            result.failed.push_back(file);
            result.causes.push_back(why);
        }
    }
    return result;
}

std::string PayloadNotSavedText(const PayloadSaveResult& result) {
    std::string text(kPayloadNotSavedMessage);
    // A failed file without a matching cause gets a default SaveFailure, so the index never runs
    // past causes.
    for (std::size_t i = 0; i < result.failed.size(); ++i)
        text += "\n" +
                fs::FailedPathText(result.failed[i], i < result.causes.size() ? result.causes[i] : fs::SaveFailure{});
    return text;
}

}  // namespace quorvane::config
