#pragma once
// The weight arithmetic the load manager shows; the seats and hold capacities
// come from the aircraft catalogue.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/WeightUnit.h"

#include <cstdint>

namespace quorvane::config {

inline constexpr std::uint32_t kPassengerMassKg = 75;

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
};

// Products of whole numbers wrap as unsigned 32-bit numbers; every expression
// with the factor is evaluated in double precision; results that do not fit
// their type saturate.
WeightFigures RecomputeWeights(const AircraftCatalogueEntry& aircraft, std::uint32_t firstPax, std::uint32_t secondPax,
                               std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t emptyWeightKg,
                               float unitFactor);

}  // namespace quorvane::config
