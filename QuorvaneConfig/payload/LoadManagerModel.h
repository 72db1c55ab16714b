#pragma once
// What the load manager dialog does between opening and OK, without a window:
// read the first aircraft file, hold the four slider positions (clamped to
// their ranges), recompute on every change, and save into each present file.
#include "QuorvaneConfig/payload/LoadProfile.h"
#include "QuorvaneConfig/payload/PayloadFile.h"
#include "QuorvaneConfig/shell/AircraftType.h"
#include "common/WeightUnit.h"

#include <cstdint>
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

struct PayloadSaveResult {
    std::vector<std::string> written;  // files that hold the payload now, first then second
    std::vector<std::string> failed;   // files whose write failed, or that vanished since the dialog opened
    bool Ok() const { return failed.empty(); }
};

class LoadManagerModel {
public:
    // Construction as the per-type load manager's: the aircraft file paths of
    // the type under the simulator root, and the installed test.
    LoadManagerModel(AircraftType type, std::string_view simulatorRoot);
    // The same with the files given (first, then second if any).
    LoadManagerModel(AircraftType type, std::vector<std::string> aircraftFiles);

    AircraftType Type() const { return type_; }
    // Nullptr only for a type without a profile (AircraftType::None).
    const LoadProfile* Profile() const { return profile_; }
    const std::vector<std::string>& AircraftFiles() const { return files_; }
    bool Installed() const { return installed_; }

    // Dialog opening: kilograms, then the payload read from the first file,
    // clamped to the slider ranges, then a recomputation.
    void Open();
    // The values as read at the last Open (not clamped).
    const PayloadValues& ReadValues() const { return read_; }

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

    std::uint32_t FirstPax() const { return firstPax_; }
    std::uint32_t SecondPax() const { return secondPax_; }
    std::uint32_t ForwardPercent() const { return forwardPercent_; }
    std::uint32_t AftPercent() const { return aftPercent_; }
    std::uint32_t EmptyWeightKg() const { return emptyWeightKg_; }
    WeightUnit Unit() const { return unit_; }
    float UnitFactor() const { return DisplayFactor(unit_); }

    // The figures to show, from the last recomputation.
    const WeightFigures& Figures() const { return figures_; }
    std::int32_t CurrentZeroFuelWeight() const { return figures_.zeroFuelWeightKg; }

    // OK: writes the payload (always in pounds) into each present file, first
    // then second. Absent files are never created: one that was absent at
    // opening is skipped, one that vanished since then counts as failed.
    PayloadSaveResult SavePayload() const;

private:
    void Recompute();

    AircraftType type_;
    const LoadProfile* profile_;
    std::vector<std::string> files_;
    bool installed_ = false;
    std::vector<bool> presentAtOpen_;
    PayloadValues read_;
    WeightUnit unit_ = WeightUnit::Kilograms;
    std::uint32_t emptyWeightKg_ = 0;
    std::uint32_t firstPax_ = 0;
    std::uint32_t secondPax_ = 0;
    std::uint32_t forwardPercent_ = 0;
    std::uint32_t aftPercent_ = 0;
    WeightFigures figures_;
};

}  // namespace quorvane::config
