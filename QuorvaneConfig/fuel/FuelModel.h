// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The flight fuel model: climb, cruise and descent from built-in tables.
// Pure functions; weights and fuel in kg, distances in NM, altitudes in ft.
#include "QuorvaneConfig/aircraft/AircraftType.h"

#include <cstdint>

namespace quorvane::config {

// Whole part of the type's default empty weight in pounds times kKgPerLb (0 for None).
std::int32_t EmptyWeightKg(AircraftType type);

// Knots, at most 340.
std::int32_t ClimbSpeedKt(std::int32_t altitudeFt, std::int32_t costIndex);
std::int32_t DescentSpeedKt(std::int32_t altitudeFt, std::int32_t costIndex);

// Climb from 1000 ft to the altitude, before the speed factor.
double ClimbDistanceNm(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type);
double ClimbFuelKg(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type);
// Descent from the altitude down to 2000 ft plus 15 NM / 250 kg, before the speed factor.
double DescentDistanceNm(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type);
double DescentFuelKg(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type);

// Minutes; the distance may be negative (a flight shorter than its climb and descent).
double CruiseTimeMin(std::int32_t altitudeFt, double distanceNm);
// kg/h of one engine.
double CruiseFuelFlowKgPerHour(std::int32_t altitudeFt, std::int32_t weightKg);

// Every step of one trip fuel computation.
struct TripFuelBreakdown {
    std::int32_t climbSpeedKt = 0;
    std::int32_t descentSpeedKt = 0;
    double climbDistanceNm = 0;
    double climbFuelKg = 0;  // scaled by the climb speed
    std::int32_t topOfClimbWeightKg = 0;
    double firstCruiseFuelKg = 0;  // estimate with 50 NM set aside for the descent
    std::int32_t topOfDescentWeightKg = 0;
    double descentDistanceNm = 0;
    double descentFuelKg = 0;  // scaled by the descent speed
    double cruiseDistanceNm = 0;
    double cruiseTimeMin = 0;
    double cruiseFuelKg = 0;
    std::int32_t tripFuelKg = 0;
};

TripFuelBreakdown ComputeTripFuel(std::int32_t distanceNm, std::int32_t altitudeFt, std::int32_t costIndex,
                                  std::int32_t weightKg, AircraftType type);

// Whole kilograms burnt from take-off to landing; weightKg is the take-off weight.
std::int32_t TripFuelKg(std::int32_t distanceNm, std::int32_t altitudeFt, std::int32_t costIndex, std::int32_t weightKg,
                        AircraftType type);

}  // namespace quorvane::config
