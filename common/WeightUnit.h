// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The display unit of the configurator's dialogs. Weights stay whole
// kilograms inside; only what is shown goes through the factor.
#include <string_view>

namespace quorvane::config {

enum class WeightUnit { kKilograms, kPounds };

// The conversions the files and fields use, in double precision.
inline constexpr double kKgPerLb = 0.4536;
inline constexpr double kLbPerKg = 2.204585537918871;

// The display factor: 1.0 for kilograms; for pounds the 32-bit float nearest to 1 / 0.4536.
inline constexpr float kKilogramDisplayFactor = 1.0f;
inline constexpr float kPoundDisplayFactor = 2.2045855522155762f;

constexpr float DisplayFactor(WeightUnit unit) {
    return unit == WeightUnit::kPounds ? kPoundDisplayFactor : kKilogramDisplayFactor;
}

// The unit as the windows and their texts write it: "kg", "lb".
constexpr std::string_view WeightUnitSymbol(WeightUnit unit) { return unit == WeightUnit::kPounds ? "lb" : "kg"; }

}  // namespace quorvane::config
