// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The weight arithmetic the load manager shows; the seats and hold capacities
// come from the aircraft catalogue.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/WeightUnit.h"

#include <cstdint>

namespace quorvane::config {

inline constexpr std::uint32_t kPassengerMassKg = 75;

// Kilograms of a cabin's passengers and of a hold filled to a percentage, as
// unsigned 32-bit products that wrap as such.
constexpr std::uint32_t PassengerKg(std::uint32_t pax) { return pax * kPassengerMassKg; }
constexpr std::uint32_t HoldKg(std::uint32_t percent, std::uint32_t capacityKg) { return percent * capacityKg / 100; }

// The same read back from the pounds of an aircraft file, in double precision:
// passengers per kilogram, and hold percent per pound and kilogram of capacity.
inline constexpr double kPaxPerKg = 1.0 / kPassengerMassKg;
inline constexpr double kHoldPercentKgPerLb = 100 * kKgPerLb;
// The aircraft files written so far hold figures computed with these very doubles.
static_assert(kPaxPerKg == 0.013333333333333334 && kHoldPercentKgPerLb == 45.36);

// The nine figures of one recomputation. All but zeroFuelWeightKg are in the
// display unit and shown as unsigned decimals.
struct WeightFigures {
    std::uint32_t firstWeight = 0;
    std::uint32_t secondWeight = 0;
    std::uint32_t paxTotal = 0;
    std::uint32_t forwardWeight = 0;
    std::uint32_t aftWeight = 0;
    std::uint32_t cargoTotal = 0;
    std::uint32_t aircraftWeight = 0;
    std::int32_t zeroFuelWeightKg = 0;  // what becomes CurrentZeroFuelWeight
    std::uint32_t zeroFuelWeightShown = 0;

    bool operator==(const WeightFigures&) const = default;
};

// Products of whole numbers wrap as unsigned 32-bit numbers; every expression
// with the factor is evaluated in double precision; results that do not fit
// their type saturate.
WeightFigures RecomputeWeights(const AircraftCatalogueEntry& aircraft, std::uint32_t firstPax, std::uint32_t secondPax,
                               std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t emptyWeightKg,
                               float unitFactor);

}  // namespace quorvane::config
