#pragma once
// Per-type payload limits and the weight arithmetic the load manager shows.
#include "QuorvaneConfig/shell/AircraftType.h"
#include "common/WeightUnit.h"

#include <cstdint>
#include <string_view>

namespace quorvane::config {

inline constexpr std::uint32_t kPassengerMassKg = 75;

struct LoadProfile {
    AircraftType type;
    std::string_view firstStationLabel;   // "Business Class"; "Crew" on the ACJ
    std::string_view secondStationLabel;  // "Economy Class"; "Guests" on the ACJ
    std::uint32_t firstStationSeats;
    std::uint32_t secondStationSeats;
    std::int32_t defaultEmptyWeightLb;
    std::uint32_t forwardCapacityKg;  // at 100 percent
    std::uint32_t aftCapacityKg;
};

// The profile of a type, or nullptr for AircraftType::None and out-of-range values.
const LoadProfile* FindLoadProfile(AircraftType type);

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
WeightFigures RecomputeWeights(const LoadProfile& profile, std::uint32_t firstPax, std::uint32_t secondPax,
                               std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t emptyWeightKg,
                               float unitFactor);

}  // namespace quorvane::config
