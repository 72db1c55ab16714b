#include "QuorvaneConfig/payload/LoadManagerModel.h"

#include "QuorvaneConfig/shell/AircraftCatalogue.h"
#include "common/FileSystem.h"
#include "common/WholeNumbers.h"

#include <algorithm>
#include <utility>

namespace quorvane::config {
namespace {

// A slider puts a position outside its range at the nearest end.
std::uint32_t ClampToSlider(std::int64_t position, std::uint32_t maximum) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(position, 0, maximum));
}

}  // namespace

LoadManagerModel::LoadManagerModel(AircraftType type, std::vector<std::string> aircraftFiles)
    : type_(type), profile_(FindLoadProfile(type)), files_(std::move(aircraftFiles)), installed_(IsInstalled(files_)) {}

std::uint32_t LoadManagerModel::FirstSeats() const { return profile_ ? profile_->firstStationSeats : 0; }
std::uint32_t LoadManagerModel::SecondSeats() const { return profile_ ? profile_->secondStationSeats : 0; }

void LoadManagerModel::Open() {
    unit_ = WeightUnit::Kilograms;
    read_ = PayloadValues{};
    presentAtOpen_.clear();
    for (const auto& file : files_) presentAtOpen_.push_back(fs::FileExists(file));
    if (profile_) {
        // Only the first file is read; when it is absent every key reads as missing.
        const std::string first = files_.empty() ? std::string() : files_.front();
        read_ =
            ReadPayload(first, profile_->defaultEmptyWeightLb, profile_->forwardCapacityKg, profile_->aftCapacityKg);
    }
    emptyWeightKg_ = Saturate<std::uint32_t>(read_.emptyWeightKg);
    firstPax_ = ClampToSlider(read_.firstPax, FirstSeats());
    secondPax_ = ClampToSlider(read_.secondPax, SecondSeats());
    forwardPercent_ = ClampToSlider(read_.forwardPercent, kMaxPercent);
    aftPercent_ = ClampToSlider(read_.aftPercent, kMaxPercent);
    Recompute();
}

void LoadManagerModel::SetFirstPax(std::int64_t count) {
    firstPax_ = ClampToSlider(count, FirstSeats());
    Recompute();
}

void LoadManagerModel::SetSecondPax(std::int64_t count) {
    secondPax_ = ClampToSlider(count, SecondSeats());
    Recompute();
}

void LoadManagerModel::SetForwardPercent(std::int64_t percent) {
    forwardPercent_ = ClampToSlider(percent, kMaxPercent);
    Recompute();
}

void LoadManagerModel::SetAftPercent(std::int64_t percent) {
    aftPercent_ = ClampToSlider(percent, kMaxPercent);
    Recompute();
}

void LoadManagerModel::SetUnit(WeightUnit unit) {
    unit_ = unit;
    Recompute();
}

void LoadManagerModel::Recompute() {
    if (!profile_) {
        figures_ = WeightFigures{};
        return;
    }
    figures_ =
        RecomputeWeights(*profile_, firstPax_, secondPax_, forwardPercent_, aftPercent_, emptyWeightKg_, UnitFactor());
}

PayloadSaveResult LoadManagerModel::SavePayload() const {
    PayloadSaveResult result;
    if (!profile_) return result;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        const std::string& file = files_[i];
        if (!fs::FileExists(file)) {
            // Never create an aircraft file; but one the user saw go away did not get the payload.
            if (i < presentAtOpen_.size() && presentAtOpen_[i]) result.failed.push_back(file);
            continue;
        }
        const bool ok = WritePayload(file, firstPax_, secondPax_, forwardPercent_, aftPercent_,
                                     profile_->forwardCapacityKg, profile_->aftCapacityKg);
        (ok ? result.written : result.failed).push_back(file);
    }
    return result;
}

}  // namespace quorvane::config
