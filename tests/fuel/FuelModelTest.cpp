/*
 * Pins the figures of the fuel model from the bottom up: empty weights and speeds, the climb,
 * descent and cruise lookups, then the trip that combines them. A trip takes the climb fuel off
 * the starting weight, a first cruise estimate off the result to get the weight for the descent,
 * and gives the cruise the distance that climb and descent leave. The lookup cases reuse weights
 * from the worked 500 NM trip, so a failure there can be traced to one lookup. Whole-number steps
 * drop their fractions, and results too large for an int32 stop at its limits.
 */
#include "QuorvaneConfig/fuel/FuelModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvane::config {
namespace {

constexpr AircraftType kA320 = AircraftType::A320;
// EmptyWeightKg(A320) is 42411: the climb reference weight is 50811 kg, the descent one 48021 kg.
constexpr std::int32_t kA320ClimbRefKg = 50811;
constexpr std::int32_t kA320DescentRefKg = 48021;

// The ACJ shares the A319's figure. None and a value outside the enumeration both give 0 instead
// of failing.
TEST(FuelModel, EmptyWeightOfEachType) {
    EXPECT_EQ(EmptyWeightKg(AircraftType::A318), 39304);
    EXPECT_EQ(EmptyWeightKg(AircraftType::A319), 40597);
    EXPECT_EQ(EmptyWeightKg(AircraftType::A320), 42411);
    EXPECT_EQ(EmptyWeightKg(AircraftType::A321), 48217);
    EXPECT_EQ(EmptyWeightKg(AircraftType::ACJ), 40597);
    EXPECT_EQ(EmptyWeightKg(AircraftType::None), 0);
    EXPECT_EQ(EmptyWeightKg(static_cast<AircraftType>(9)), 0);
}

TEST(FuelModel, Speeds) {
    struct Case {
        std::int32_t altitudeFt, costIndex, climbKt, descentKt;
    };
    // The figures fit 281 kt for the climb and 241 kt for the descent at 33000 ft and cost index
    // 0, less 1 kt for each whole 1000 ft above that, plus 0.38 and 1.18 kt per point of cost
    // index. At 35000 ft and 100 the climb is 281 - 2 + 38 = 317 and the descent 241 - 2 + 118 =
    // 357, before the cap of 340. There is no lower cap: cost index -100 gives 243 and 123.
    const Case cases[] = {
        {33000, 50, 300, 300},
        {25000, 50, 308, 308},
        {39000, 0, 275, 235},
        {35000, 100, 317, 340},   // 357 capped
        {33000, 1000, 340, 340},  // both capped
        {33500, 0, 281, 241},     // -500 / 1000 is 0
        {34999, 0, 280, 240},
        {35000, 0, 279, 239},
        {33000, -100, 243, 123},
        // Far outside: defined, saturated figures.
        {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 340, 340},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(), -818190955,
         std::numeric_limits<std::int32_t>::min()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.altitudeFt << " ft, CI " << c.costIndex);
        EXPECT_EQ(ClimbSpeed(c.altitudeFt, c.costIndex), c.climbKt);
        EXPECT_EQ(DescentSpeed(c.altitudeFt, c.costIndex), c.descentKt);
    }
}

struct LookupCase {
    const char* name;
    std::int32_t altitudeFt, weightKg;
    double distanceNm, fuelKg;
};

TEST(FuelModel, ClimbLookups) {
    // Row n stands at (n + 1) x 1000 ft, with straight lines between rows. The weight counts in
    // whole tonnes from the reference, rounded towards zero: 8999 kg above is 8 tonnes, so 64.7 +
    // 8 x 1.864 = 79.612 NM and 1279 + 8 x 38.88 = 1590.04 kg.
    const LookupCase cases[] = {
        {"33000 ft at the reference: row 32", 33000, kA320ClimbRefKg, 64.7, 1279},
        {"1500 ft: halfway to row 1", 1500, kA320ClimbRefKg, 0.65, 33},
        {"below the first row", 999, kA320ClimbRefKg, 0, 0},
        {"1000 ft: row 0", 1000, kA320ClimbRefKg, 0, 0},
        {"2000 ft", 2000, kA320ClimbRefKg, 1.3, 66},
        {"two tonnes below", 1999, kA320DescentRefKg, 1.18082, 57.5424},
        {"row 33 stands at 34000 ft", 34000, kA320ClimbRefKg, 69.5, 1319},
        {"between rows 32 and 33", 33500, kA320ClimbRefKg, 67.1, 1299},
        {"above row 33: the line of rows 32 and 33 continued", 36000, kA320ClimbRefKg, 79.1, 1399},
        // -811 / 1000 is 0: a weight a little below the reference changes nothing.
        {"a little below the reference", 33000, 50000, 64.7, 1279},
        {"eight tonnes above", 33000, kA320ClimbRefKg + 8999, 79.612, 1590.04},
        {"a tonne and a half below", 33000, kA320ClimbRefKg - 1500, 62.836, 1240.12},
        {"row 6's low fuel per tonne", 7500, kA320ClimbRefKg + 2000, 9.142, 401.81},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ClimbDistance(c.altitudeFt, c.weightKg, kA320), c.distanceNm, 1e-4);
        EXPECT_NEAR(ClimbFuel(c.altitudeFt, c.weightKg, kA320), c.fuelKg, 1e-3);
    }
}

TEST(FuelModel, DescentLookups) {
    // The fixed parts are 15 NM and 250 kg, reached at 2000 ft and kept below it. Above 33000 ft
    // each 1000 ft adds 1.66 NM and 3.4 kg, so 38000 ft gives 88.5 + 5 x 1.66 = 96.8 NM. A weight
    // of 55467 kg is 7 whole tonnes above the reference: 88.5 + 7 x 0.6 = 92.7 NM.
    const LookupCase cases[] = {
        {"33000 ft at the reference: R(0)", 33000, kA320DescentRefKg, 88.5, 478},
        {"below 2000 ft: only the fixed parts", 1500, kA320DescentRefKg, 15, 250},
        {"just below 2000 ft", 1999, kA320DescentRefKg, 15, 250},
        {"2000 ft: nothing remains", 2000, kA320DescentRefKg, 15, 250},
        {"above 33000 ft: the 28000 to 33000 ft slope continued", 34000, kA320DescentRefKg, 90.16, 481.4},
        {"far above", 38000, kA320DescentRefKg, 96.8, 495},
        {"between rows", 27500, kA320DescentRefKg, 79.5, 459.5},
        {"10000 ft", 10000, kA320DescentRefKg, 44.9, 372},
        {"negative per-tonne rows", 32000, kA320DescentRefKg + 1000, 86.027, 473.363},
        {"between the negative rows", 31500, kA320DescentRefKg + 3000, 86.5115, 474.293},
        {"descent of the A320 500 NM trip", 33000, 55467, 92.7, 487.541},
        {"a little below the reference", 33000, 47000, 87.9, 476.637},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(DescentDistance(c.altitudeFt, c.weightKg, kA320), c.distanceNm, 1e-4);
        EXPECT_NEAR(DescentFuel(c.altitudeFt, c.weightKg, kA320), c.fuelKg, 1e-3);
    }
}

TEST(FuelModel, ReferenceWeightsFollowTheType) {
    for (AircraftType type : {AircraftType::A318, AircraftType::A319, AircraftType::A321, AircraftType::ACJ}) {
        // The tables are the same for these types and only the reference weight moves: 8400 kg
        // above the empty weight for the climb and 5610 kg for the descent, so 56617 kg and 53827
        // kg for the A321.
        const std::int32_t climbRef = EmptyWeightKg(type) + 8400;
        const std::int32_t descentRef = EmptyWeightKg(type) + 5610;
        EXPECT_NEAR(ClimbFuel(33000, climbRef, type), 1279, 1e-3);
        EXPECT_NEAR(ClimbFuel(33000, climbRef + 1000, type), 1279 + 38.88, 1e-3);
        EXPECT_NEAR(DescentDistance(33000, descentRef, type), 88.5, 1e-3);
        EXPECT_NEAR(DescentDistance(33000, descentRef + 1000, type), 88.5 + 0.6, 1e-3);
    }
}

TEST(FuelModel, CruiseTime) {
    struct Case {
        std::int32_t altitudeFt;
        double distanceNm, minutes;
    };
    // Minutes are distance / speed x 60, with the speed interpolated between rows. A negative
    // distance must give a negative time, because short trips rely on it.
    const Case cases[] = {
        {34000, 100, 100.0 / 452 * 60},
        {33000, 454, 60},
        {39000, 447, 60},
        {39001, 394, 60},  // above the table: row 12's speed
        {19000, 394, 60},  // at or below 19000 ft as well
        {19001, 100, 100.0 / (406 - 1999.0 / 2000 * 12) * 60},
        {-500, 394, 60},
        {24000, -53.2, -53.2 / 425.5 * 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitudeFt);
        EXPECT_NEAR(CruiseTime(c.altitudeFt, c.distanceNm), c.minutes, 1e-6);
    }
}

TEST(FuelModel, CruiseFuelFlow) {
    struct Case {
        const char* name;
        std::int32_t altitudeFt, weightKg;
        double flow;  // before the 1.1 margin
    };
    // Flow is interpolated by weight, in columns 6000 kg apart, and by altitude. 34000 ft and
    // 53000 kg lie halfway both ways, so the four surrounding figures average to 1132.25.
    const Case cases[] = {
        {"table point", 33000, 62000, 1236},
        {"top of climb of the A320 500 NM trip", 33000, 57623, 1200.984},
        {"between altitudes and weights", 34000, 53000, ((1073 + 1148) / 2.0 + (1120 + 1188) / 2.0) / 2},
        {"below the first weight: the 80000 kg column of the upper row", 30000, 43000, 1498},
        {"80000 kg and more: the same", 30000, 80000, 1498},
        {"just below 80000 kg", 33000, 79999, 1380 + 105 * 5999.0 / 6000},
        {"44000 kg", 37000, 44000, 969},
        {"39000 ft", 39000, 50000, 973},
        {"above 39000 ft: row 0", 41000, 47000, (918 + 973) / 2.0},
        {"above 39000 ft, heavy", 45000, 90000, 1620},
        {"19000 ft: row 12", 19000, 62000, 1379},
        {"below 19000 ft: row 12", 5000, 59000, (1350 + 1379) / 2.0},
        {"just above 19000 ft", 19001, 44000, 1291 + 12 * 1999.0 / 2000},
        {"extreme inputs", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max(), 1496},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(CruiseFuelFlow(c.altitudeFt, c.weightKg), 1.1 * c.flow, 1e-3);
    }
}

TEST(FuelModel, TripFuelStepByStep) {
    const TripFuelBreakdown b = ComputeTripFuel(500, 33000, 50, 59214, kA320);
    EXPECT_EQ(b.climbSpeedKt, 300);
    EXPECT_EQ(b.descentSpeedKt, 300);
    EXPECT_NEAR(b.climbFuelKg, 1590.04, 1e-2);
    EXPECT_NEAR(b.climbDistanceNm, 79.612, 1e-3);
    // 59214 - 1590.04 = 57623.96, with the fraction dropped.
    EXPECT_EQ(b.topOfClimbWeightKg, 57623);
    EXPECT_NEAR(b.firstCruiseFuelKg, 2155.56, 1e-2);
    // 57623 - 2155.56 = 55467.44, again cut to whole kilograms. The first cruise fuel serves only
    // to find this weight and is not part of the trip fuel.
    EXPECT_EQ(b.topOfDescentWeightKg, 55467);
    EXPECT_NEAR(b.descentDistanceNm, 92.7, 1e-3);
    EXPECT_NEAR(b.descentFuelKg, 487.541, 1e-2);
    // What climb and descent leave of the trip: 500 - 79.612 - 92.7.
    EXPECT_NEAR(b.cruiseDistanceNm, 327.688, 1e-3);
    EXPECT_NEAR(b.cruiseTimeMin, 43.307, 1e-3);
    // Twice the cruise flow over the cruise time: 2 x 1.1 x 1200.984 x 43.307 / 60.
    EXPECT_NEAR(b.cruiseFuelKg, 1907.06, 1e-2);
    // 1590.04 + 1907.06 + 487.541 = 3984.641, cut and not rounded.
    EXPECT_EQ(b.tripFuelKg, 3984);
}

TEST(FuelModel, TripFuelCases) {
    struct Case {
        const char* name;
        std::int32_t distanceNm, altitudeFt, costIndex, weightKg;
        AircraftType type;
        std::int32_t tripKg;
    };
    // Each second pass starts from the first one's result: its weight is a fixed part plus the
    // trip fuel just found, as in 55000 + 4214 = 59214, 58000 + 16018 = 74018 and 70000 + 20113 =
    // 90113.
    const Case cases[] = {
        {"A320 500 NM", 500, 33000, 50, 59214, kA320, 3984},
        // The cruise is negative (-53.2 NM) and reduces the trip fuel.
        {"shorter than climb and descent", 100, 33000, 50, 50000, kA320, 1462},
        {"plan passes", 500, 33000, 50, 65000, kA320, 4214},
        {"plan passes, second", 500, 33000, 50, 59214, kA320, 3984},
        {"long A320 first pass", 2000, 33000, 30, 98000, kA320, 16018},
        {"long A320 second pass", 2000, 33000, 30, 74018, kA320, 14341},
        {"A321 first pass", 2500, 33000, 50, 120000, AircraftType::A321, 20113},
        {"A321 second pass", 2500, 33000, 50, 90113, AircraftType::A321, 19434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TripFuel(c.distanceNm, c.altitudeFt, c.costIndex, c.weightKg, c.type), c.tripKg);
    }
    // Climb and descent need 64.7 + 88.5 = 153.2 NM of the 100, so the cruise is -53.2 NM and its
    // fuel is taken off: 1279 - 294.2 + 478 = 1462.8, the 1462 of the table above.
    const TripFuelBreakdown shortTrip = ComputeTripFuel(100, 33000, 50, 50000, kA320);
    EXPECT_NEAR(shortTrip.cruiseDistanceNm, -53.2, 0.05);
    EXPECT_NEAR(shortTrip.cruiseTimeMin, -7.03, 0.01);
    EXPECT_NEAR(shortTrip.cruiseFuelKg, -294.2, 0.1);
    EXPECT_NEAR(shortTrip.climbFuelKg, 1279, 1e-3);
    EXPECT_NEAR(shortTrip.descentFuelKg, 478, 1e-3);
}

TEST(FuelModel, LargeCostIndexScalesBothFuelsBy340Over300) {
    // At the climb reference weight there is no weight correction, so the speed factor alone
    // changes the 1279 kg.
    const TripFuelBreakdown b = ComputeTripFuel(500, 33000, 100000, 50811, kA320);
    EXPECT_EQ(b.climbSpeedKt, 340);
    EXPECT_EQ(b.descentSpeedKt, 340);
    EXPECT_NEAR(b.climbFuelKg, 1279 * 340.0 / 300, 1e-3);
}

// Any whole numbers give a defined result (the sanitizer build checks the arithmetic).
TEST(FuelModel, ExtremeInputsAreDefined) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    const std::int32_t values[] = {kMin, -1, 0, 1, 33000, kMax};
    for (std::int32_t d : values)
        for (std::int32_t h : values)
            for (std::int32_t ci : values)
                for (std::int32_t w : values)
                    for (AircraftType type : {AircraftType::A318, AircraftType::A321, AircraftType::None}) {
                        const TripFuelBreakdown b = ComputeTripFuel(d, h, ci, w, type);
                        // The cruise fuel must be finite before it can be turned into whole
                        // kilograms.
                        EXPECT_TRUE(std::isfinite(b.cruiseFuelKg));
                        EXPECT_EQ(b.tripFuelKg, TripFuel(d, h, ci, w, type));
                    }
    // A trip fuel outside the int32 range stops at the nearest limit, in both directions.
    EXPECT_EQ(TripFuel(kMax, 33000, 50, 60000, kA320), kMax);
    EXPECT_EQ(TripFuel(kMin, 33000, 50, 60000, kA320), kMin);
}

}  // namespace
}  // namespace quorvane::config
