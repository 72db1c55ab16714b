// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The fuel plan: trip fuel in two passes, route reserve, block fuel and its
// distribution over the tanks (inner, then outer, then center).
#include "QuorvaneConfig/aircraft/AircraftType.h"

#include <cstdint>

namespace quorvane::config {

struct FuelPlanInput {
    AircraftType type = AircraftType::kNone;
    std::int32_t distanceNm = 0;
    std::int32_t altitudeFt = 0;
    std::int32_t costIndex = 0;
    std::int32_t zeroFuelWeightKg = 0;
    std::int32_t taxiFuelKg = 0;
    std::int32_t routeReservePercent = 0;
    std::int32_t finalFuelKg = 0;
    std::int32_t alternateFuelKg = 0;
    std::int32_t extraFuelKg = 0;

    bool operator==(const FuelPlanInput&) const = default;
};

struct FuelPlan {
    std::int32_t firstPassTripKg = 0;  // the first pass, taken at 20 kg per NM
    std::int32_t tripFuelKg = 0;
    std::int32_t reserveFuelKg = 0;
    std::int32_t blockFuelKg = 0;  // trip + reserve + alternate + final + extra + taxi
    std::int32_t innerTankKg = 0;  // each wing
    std::int32_t outerTankKg = 0;  // each wing; 0 without outer tanks
    std::int32_t centerTankKg = 0;
    float innerFill = 0;  // fraction of one tank's capacity
    float outerFill = 0;
    float centerFill = 0;
    std::int32_t shortfallKg = 0;  // block fuel that found no room

    bool operator==(const FuelPlan&) const = default;
};

// Also the filling order.
enum class TankGroup { kInner, kOuter, kCenter };

// Kilograms per tank of the group (0 for the A321's outer tanks and for None).
std::int32_t TankCapacity(AircraftType type, TankGroup group);
bool HasOuterTanks(AircraftType type);
// Twice the inner, twice the outer and the center capacity.
std::int32_t TotalTankCapacity(AircraftType type);

// Sums that would leave the 32-bit range saturate, so absurd inputs give
// defined figures (and a shortfall where the tanks cannot hold them).
FuelPlan PlanFuel(const FuelPlanInput& input);

// Puts blockFuelKg into the plan and over the type's tanks (inner, outer,
// center, wing tanks in equal pairs), with the shortfall that finds no room:
// how a computed block is loaded, and a block the pilot chooses.
void LoadTanks(AircraftType type, std::int32_t blockFuelKg, FuelPlan& plan);

}  // namespace quorvane::config
