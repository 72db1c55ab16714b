// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the load manager dialog does between opening and OK, without a window:
// read the first aircraft file, hold the four slider positions (clamped to
// their ranges), recompute on every change, and save into each present file.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/aircraft/WeightLimits.h"
#include "QuorvaneConfig/payload/PayloadFile.h"
#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "QuorvaneConfig/payload/QuickLoad.h"
#include "common/FileSystem.h"
#include "common/WeightUnit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::config {

// The texts of the save notices.
inline constexpr std::string_view kPayloadSavedMessage =
    "The new payload has been saved in the aircraft file (aircraft.cfg).\n"
    "It will be taken into account next time the aircraft is loaded in FS.";
inline constexpr std::string_view kPayloadNotSavedMessage =
    "The new payload could not be saved in the aircraft file (aircraft.cfg):";

// The files as they are named on disk (paths::Resolve).
struct PayloadSaveResult {
    std::vector<std::string> written;     // files that hold the payload now, first then second
    std::vector<std::string> failed;      // files whose write failed, or that vanished since the dialog opened
    std::vector<fs::SaveFailure> causes;  // why each of failed failed
    bool Ok() const { return failed.empty(); }
};

// The failure box's text: kPayloadNotSavedMessage, then each failed file on a
// line of its own as "path (cause)".
std::string PayloadNotSavedText(const PayloadSaveResult& result);

class LoadManagerModel {
public:
    // Construction as the per-type load manager's: the aircraft file paths of
    // the type under the simulator root, and the installed test.
    LoadManagerModel(AircraftType type, std::string_view simulatorRoot);
    // The same with the files given (first, then second if any).
    LoadManagerModel(AircraftType type, std::vector<std::string> aircraftFiles);

    AircraftType Type() const { return m_type; }
    // The type's catalogue row; nullptr only for AircraftType::kNone.
    const AircraftCatalogueEntry* Aircraft() const { return m_aircraft; }
    const std::vector<std::string>& AircraftFiles() const { return m_files; }
    bool Installed() const { return m_installed; }

    // Dialog opening: kilograms, then the payload read from the first file,
    // clamped to the slider ranges, then a recomputation. The first file is
    // read once; firstFile, when given, is taken for it instead.
    void Open(const ini::Document* firstFile = nullptr);
    // The values as read at the last Open (not clamped).
    const PayloadValues& ReadValues() const { return m_read; }

    // Slider ranges: 0 .. seats for the passengers, 0 .. 100 for the holds.
    std::uint32_t FirstSeats() const;
    std::uint32_t SecondSeats() const;
    static constexpr std::uint32_t kMaxPercent = 100;

    // Slider moves: clamped to the slider's range, then a recomputation.
    void SetFirstPax(std::int64_t count);
    void SetSecondPax(std::int64_t count);
    void SetForwardPercent(std::int64_t percent);
    void SetAftPercent(std::int64_t percent);
    void SetUnit(WeightUnit unit);

    std::uint32_t FirstPax() const { return m_firstPax; }
    std::uint32_t SecondPax() const { return m_secondPax; }
    std::uint32_t ForwardPercent() const { return m_forwardPercent; }
    std::uint32_t AftPercent() const { return m_aftPercent; }
    std::uint32_t EmptyWeightKg() const { return m_emptyWeightKg; }
    WeightUnit Unit() const { return m_unit; }
    float UnitFactor() const { return DisplayFactor(m_unit); }

    // The figures to show, from the last recomputation.
    const WeightFigures& Figures() const { return m_figures; }
    std::int32_t CurrentZeroFuelWeightKg() const { return m_figures.zeroFuelWeightKg; }

    // The quick loads: the sliders move to their new positions, then a recomputation.
    void LoadEmpty();
    void LoadFull();
    void LoadRandom(const RandomLoadDraw& draw);

    // The type's limits, read at Open (the table's until then).
    const WeightLimits& Limits() const { return m_limits; }
    // The zero fuel weight against the MZFW, in kilograms whatever the unit shown.
    LimitCheck ZeroFuelWeightCheck() const;
    // The limit line in the unit shown: "MZFW 62,500 kg · margin 1,242 kg".
    std::string ZeroFuelWeightLimitText() const;

    // OK: writes the payload (always in pounds) into each present file, first
    // then second. Absent files are never created: one that was absent at
    // opening is skipped, one that vanished since then counts as failed.
    // firstSaved (when given) receives the first file as saved, when it was.
    PayloadSaveResult SavePayload(std::optional<ini::Document>* firstSaved = nullptr) const;

private:
    void Recompute();
    void MoveSliders(const PayloadPositions& positions);

    AircraftType m_type;
    const AircraftCatalogueEntry* m_aircraft;
    std::vector<std::string> m_files;
    bool m_installed = false;
    std::vector<bool> m_presentAtOpen;
    PayloadValues m_read;
    WeightUnit m_unit = WeightUnit::kKilograms;
    std::uint32_t m_emptyWeightKg = 0;
    std::uint32_t m_firstPax = 0;
    std::uint32_t m_secondPax = 0;
    std::uint32_t m_forwardPercent = 0;
    std::uint32_t m_aftPercent = 0;
    WeightFigures m_figures;
    WeightLimits m_limits;
};

}  // namespace quorvane::config
