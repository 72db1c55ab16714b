// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The structural weight limits of each type and how a weight stands against
// one: the figures and texts of the limit lines that the load manager, the
// fuel planner and the command line show. Kilograms inside.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "common/LimitLevel.h"
#include "common/WeightUnit.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ini {
class Document;
}

namespace quorvane::config {

struct WeightLimits {
    std::int32_t maxZeroFuelWeightKg = 0;
    std::int32_t maxTakeoffWeightKg = 0;
    std::int32_t maxLandingWeightKg = 0;
    bool takeoffFromFile = false;  // the MTOW is the aircraft file's max_gross_weight
};

// The type's row of the table; all 0 for AircraftType::kNone.
WeightLimits TableWeightLimits(AircraftType type);

// max_gross_weight of the file's WEIGHT_AND_BALANCE section: pounds, turned
// into kilograms and truncated. Nothing when the file or key is missing, or
// the value is not a number of at least one kilogram.
std::optional<std::int32_t> FileMaxTakeoffWeightKg(const std::string& path);
std::optional<std::int32_t> FileMaxTakeoffWeightKg(const ini::Document& file);

// The table's limits with the MTOW of the first of the files that is present,
// when it gives one: that is the weight the simulator enforces. firstFile,
// when given, is the first file already in memory: it is not read again.
WeightLimits ReadWeightLimits(AircraftType type, const std::vector<std::string>& aircraftFiles,
                              const ini::Document* firstFile = nullptr);

struct LimitCheck {
    std::int64_t weightKg = 0;
    std::int32_t limitKg = 0;
    std::int64_t marginKg = 0;  // limit - weight; below 0 above the limit
    LimitLevel level = LimitLevel::kNormal;
};

// Amber from 95 % of the limit, red above it. Without a limit (0 or below) always normal.
LimitCheck CheckLimit(std::int64_t weightKg, std::int32_t limitKg);

// A weight as the window shows it: kilograms times the display factor,
// rounded, with its unit: "62,500 kg", "137,787 lb".
std::string ShownWeightText(std::int64_t kilograms, WeightUnit unit);

// "MZFW 62,500 kg · margin 1,242 kg" up to the limit, "MZFW 62,500 kg · above
// MZFW by 600 kg" above it.
std::string LimitText(std::string_view limitName, const LimitCheck& check, WeightUnit unit);

// The weight first, for a window that does not show it elsewhere:
// "TOW 64,383 kg · MTOW 78,000 kg · margin 13,617 kg".
std::string WeightAndLimitText(std::string_view weightName, std::string_view limitName, const LimitCheck& check,
                               WeightUnit unit);

// The names the limit texts use.
inline constexpr std::string_view kMzfwName = "MZFW";
inline constexpr std::string_view kMtowName = "MTOW";
inline constexpr std::string_view kMlwName = "MLW";
inline constexpr std::string_view kTowName = "TOW";
inline constexpr std::string_view kLwName = "LW";

// "normal", "amber", "red", for the command line's JSON.
std::string_view LimitLevelName(LimitLevel level);

}  // namespace quorvane::config
