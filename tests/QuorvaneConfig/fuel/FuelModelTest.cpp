// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/fuel/FuelModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>

namespace quorvane::config {
namespace {

// Pins the fuel model to fixed figures, from single table lookups up to the fuel of a whole trip.
// Climb and descent values depend on altitude and on whole tonnes away from a reference weight,
// cruise values on altitude and weight. ComputeTripFuel chains these lookups, each phase starting
// from the weight the one before left, and TripFuelKg must return the same total. The row tests
// read back the tables, the lookup tests cover what lies between and outside the rows, and the
// last tests use the ends of the integer range.
constexpr AircraftType kA320 = AircraftType::kA320;
// EmptyWeightKg(A320) is 42411: the climb reference weight is 50811 kg, the descent one 48021 kg.
constexpr std::int32_t kA320ClimbRefKg = 50811;
// The references lie 8400 kg and 5610 kg above the empty weight, so an aircraft at the descent
// reference is 2790 kg under the climb one, which counts as two whole tonnes.
constexpr std::int32_t kA320DescentRefKg = 48021;

TEST(FuelModel, EmptyWeightOfEachType) {
    EXPECT_EQ(EmptyWeightKg(AircraftType::kA318), 39304);
    EXPECT_EQ(EmptyWeightKg(AircraftType::kA319), 40597);
    EXPECT_EQ(EmptyWeightKg(AircraftType::kA320), 42411);
    EXPECT_EQ(EmptyWeightKg(AircraftType::kA321), 48217);
    EXPECT_EQ(EmptyWeightKg(AircraftType::kACJ), 40597);
    EXPECT_EQ(EmptyWeightKg(AircraftType::kNone), 0);
    // A value outside the enumeration must give 0, just as kNone does.
    EXPECT_EQ(EmptyWeightKg(static_cast<AircraftType>(9)), 0);
}

TEST(FuelModel, Speeds) {
    struct Case {
        std::int32_t altitudeFt, costIndex, climbKt, descentKt;
    };
    // The uncapped figures fit 281 + 0.38 * CI for climb and 241 + 1.18 * CI for descent, plus one
    // knot per whole thousand feet below 33000 ft, or less one per thousand above. At 35000 ft and
    // CI 100 that is 281 + 38 - 2 = 317 and 241 + 118 - 2 = 357, which the cap brings to 340.
    // There is no lower cap, as the 123 kt row and the last one show.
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
        EXPECT_EQ(ClimbSpeedKt(c.altitudeFt, c.costIndex), c.climbKt);
        EXPECT_EQ(DescentSpeedKt(c.altitudeFt, c.costIndex), c.descentKt);
    }
}

// Shared by the climb and descent lookups; distance and fuel are checked from the same altitude
// and weight.
struct LookupCase {
    const char* name;
    std::int32_t altitudeFt, weightKg;
    double distanceNm, fuelKg;
};

// A lookup first shifts both neighbouring rows by the whole tonnes from the reference, then
// interpolates by altitude. At 7500 ft and two tonnes above, the fuel rows become 368 + 2 * 4.02 =
// 376.04 and 398 + 2 * 14.79 = 427.58, and their mean is 401.81. Tonnes are truncated toward zero,
// so 8999 kg above counts as 8 and 1500 kg below as -1.
TEST(FuelModel, ClimbLookups) {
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
        EXPECT_NEAR(ClimbDistanceNm(c.altitudeFt, c.weightKg, kA320), c.distanceNm, 1e-4);
        EXPECT_NEAR(ClimbFuelKg(c.altitudeFt, c.weightKg, kA320), c.fuelKg, 1e-3);
    }
}

// The descent table is cumulative from 33000 ft down, so a lookup takes the 2000 ft row less the
// value at the altitude and adds 15 NM and 250 kg. At 27500 ft the distance is 73.5 - 9.0 + 15 =
// 79.5. Above 33000 ft the slope adds 8.3 / 5 = 1.66 NM per thousand feet, hence 90.16 at 34000
// ft.
TEST(FuelModel, DescentLookups) {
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
        EXPECT_NEAR(DescentDistanceNm(c.altitudeFt, c.weightKg, kA320), c.distanceNm, 1e-4);
        EXPECT_NEAR(DescentFuelKg(c.altitudeFt, c.weightKg, kA320), c.fuelKg, 1e-3);
    }
}

TEST(FuelModel, ReferenceWeightsFollowTheType) {
    // The types share the A320's table values and differ here only in the empty weight, which
    // moves the reference. One extra tonne must therefore add the same 38.88 kg to the climb and
    // 0.6 NM to the descent.
    for (AircraftType type : {AircraftType::kA318, AircraftType::kA319, AircraftType::kA321, AircraftType::kACJ}) {
        const std::int32_t climbRef = EmptyWeightKg(type) + 8400;
        const std::int32_t descentRef = EmptyWeightKg(type) + 5610;
        EXPECT_NEAR(ClimbFuelKg(33000, climbRef, type), 1279, 1e-3);
        EXPECT_NEAR(ClimbFuelKg(33000, climbRef + 1000, type), 1279 + 38.88, 1e-3);
        EXPECT_NEAR(DescentDistanceNm(33000, descentRef, type), 88.5, 1e-3);
        EXPECT_NEAR(DescentDistanceNm(33000, descentRef + 1000, type), 88.5 + 0.6, 1e-3);
    }
}

// One row of the climb or descent table as published: the values at the
// reference weight and what each whole tonne above it adds.
struct SegmentRow {
    std::int32_t altitudeFt;
    // Distances are in NM and fuels in kg; a negative per-tonne value, as in some descent rows,
    // makes the row's figure smaller for a heavier aircraft.
    double distanceBase, distancePerTonne, fuelBase, fuelPerTonne;
};

// Every climb row, read back at its own altitude, at the reference weight and
// one tonne above it. Row 33 has no altitude of its own; it stands at 34000 ft.
TEST(FuelModel, EveryClimbRow) {
    const SegmentRow rows[] = {
        {1000, 0, 0, 0, 0},
        {2000, 1.3, 0.059, 66, 4.2},
        {3000, 2.2, 0.083, 124, 5.38},
        {4000, 3.1, 0.124, 178, 7.4},
        {5000, 5.2, 0.118, 279, 7.46},
        {6000, 7, 0.207, 336, 11.78},
        {7000, 8, 0.284, 368, 4.02},
        {8000, 9.1, 0.308, 398, 14.79},
        {9000, 10.1, 0.343, 428, 15.62},
        {10000, 11.3, 0.367, 459, 16.45},
        {11000, 12.5, 0.402, 491, 17.28},
        {12000, 15.3, 0.479, 560, 18.99},
        {13000, 17, 0.515, 597, 19.88},
        {14000, 18.3, 0.538, 625, 20.47},
        {15000, 19.5, 0.58, 651, 21.36},
        {16000, 20.9, 0.627, 680, 22.19},
        {17000, 22.5, 0.669, 711, 23.08},
        {18000, 24.2, 0.71, 743, 23.85},
        {19000, 25.9, 0.751, 774, 24.62},
        {20000, 27.6, 0.799, 806, 25.27},
        {21000, 29.4, 0.846, 836, 26.21},
        {22000, 31.4, 0.899, 868, 27.04},
        {23000, 33.5, 0.947, 901, 27.87},
        {24000, 35.6, 1.012, 934, 28.82},
        {25000, 37.8, 1.077, 967, 29.7},
        {26000, 40.2, 1.148, 1000, 30.77},
        {27000, 42.9, 1.213, 1036, 31.66},
        {28000, 45.6, 1.302, 1072, 32.72},
        {29000, 48.7, 1.396, 1109, 33.91},
        {30000, 52.2, 1.503, 1150, 35.09},
        {31000, 56.1, 1.633, 1192, 36.57},
        {32000, 60.5, 1.763, 1238, 37.87},
        {33000, 64.7, 1.864, 1279, 38.88},
        {34000, 69.5, 1.982, 1319, 40.06},
    };
    // Stops the build if a row is lost or added, which the loop alone would not notice.
    static_assert(std::size(rows) == 34);
    for (const SegmentRow& row : rows) {
        SCOPED_TRACE(row.altitudeFt);
        EXPECT_NEAR(ClimbDistanceNm(row.altitudeFt, kA320ClimbRefKg, kA320), row.distanceBase, 1e-5);
        EXPECT_NEAR(ClimbFuelKg(row.altitudeFt, kA320ClimbRefKg, kA320), row.fuelBase, 1e-4);
        // Exactly 1000 kg more is one whole tonne, so the difference from the check above isolates
        // the per-tonne column.
        EXPECT_NEAR(ClimbDistanceNm(row.altitudeFt, kA320ClimbRefKg + 1000, kA320),
                    row.distanceBase + row.distancePerTonne, 1e-5);
        EXPECT_NEAR(ClimbFuelKg(row.altitudeFt, kA320ClimbRefKg + 1000, kA320), row.fuelBase + row.fuelPerTonne, 1e-4);
    }
}

// Every descent row: at a row's altitude what remains down to 2000 ft is the
// last row's value less the row's own, plus the fixed 15 NM and 250 kg.
TEST(FuelModel, EveryDescentRow) {
    const SegmentRow rows[] = {
        {33000, 0, 0, 0, 0},
        {32000, 3.1, -0.027, 6, 0},
        {31000, 4.6, -0.014, 10, -0.136},
        {30000, 5.9, 0, 12, 0},
        {29000, 7, 0.041, 15, 0},
        {28000, 8.3, 0.068, 17, 0.136},
        {27000, 9.7, 0.123, 20, 0.273},
        {26000, 11.4, 0.204, 24, 0.409},
        {25000, 13.6, 0.204, 29, 0.409},
        {24000, 15.5, 0.204, 33, 0.409},
        {23000, 17.2, 0.218, 37, 0.409},
        {22000, 18.8, 0.232, 41, 0.409},
        {21000, 20.5, 0.259, 45, 0.545},
        {20000, 22.2, 0.3, 49, 0.682},
        {19000, 24, 0.327, 53, 0.682},
        {18000, 25.7, 0.354, 57, 0.818},
        {17000, 27.5, 0.382, 61, 0.954},
        {16000, 29.2, 0.409, 66, 0.954},
        {15000, 30.9, 0.436, 70, 1.091},
        {14000, 32.6, 0.463, 75, 1.091},
        {13000, 34.4, 0.491, 79, 1.227},
        {12000, 36.2, 0.504, 84, 1.227},
        {11000, 40.1, 0.545, 95, 1.363},
        {10000, 43.6, 0.586, 106, 1.499},
        {9000, 46.2, 0.613, 115, 1.499},
        {8000, 48.8, 0.641, 124, 1.636},
        {7000, 53, 0.6, 138, 1.499},
        {6000, 57.1, 0.6, 153, 1.499},
        {5000, 61, 0.613, 169, 1.499},
        {4000, 65, 0.6, 185, 1.499},
        {3000, 68.7, 0.613, 203, 1.363},
        {2000, 73.5, 0.6, 228, 1.363},
    };
    static_assert(std::size(rows) == 32);
    // The 2000 ft row is the total from which the others are subtracted. For 25000 ft the distance
    // is 73.5 - 13.6 + 15 = 74.9 NM.
    const SegmentRow& last = rows[std::size(rows) - 1];
    for (const SegmentRow& row : rows) {
        SCOPED_TRACE(row.altitudeFt);
        EXPECT_NEAR(DescentDistanceNm(row.altitudeFt, kA320DescentRefKg, kA320),
                    last.distanceBase - row.distanceBase + 15, 1e-5);
        EXPECT_NEAR(DescentFuelKg(row.altitudeFt, kA320DescentRefKg, kA320), last.fuelBase - row.fuelBase + 250, 1e-4);
        // The extra tonne changes both the total and the row: at 25000 ft this is 74.1 - 13.804 +
        // 15 = 75.296 NM.
        EXPECT_NEAR(DescentDistanceNm(row.altitudeFt, kA320DescentRefKg + 1000, kA320),
                    (last.distanceBase + last.distancePerTonne) - (row.distanceBase + row.distancePerTonne) + 15, 1e-5);
        EXPECT_NEAR(DescentFuelKg(row.altitudeFt, kA320DescentRefKg + 1000, kA320),
                    (last.fuelBase + last.fuelPerTonne) - (row.fuelBase + row.fuelPerTonne) + 250, 1e-4);
    }
}

// Every cruise row: at its own altitude the true airspeed is the row's, and at
// each of the seven weights the fuel flow is the row's figure with the 1.1 margin.
// The last row (19000 ft) stands alone at and below its altitude.
TEST(FuelModel, EveryCruiseRow) {
    struct CruiseRow {
        std::int32_t altitudeFt;
        double trueAirspeedKt;
        double flowKgPerHour[7];
    };
    const CruiseRow rows[] = {
        {39000, 447, {918, 973, 1055, 1161, 1290, 1440, 1620}},
        {37000, 447, {969, 1014, 1073, 1156, 1263, 1380, 1500}},
        {35000, 450, {1035, 1073, 1120, 1181, 1265, 1370, 1490}},
        {33000, 454, {1116, 1148, 1188, 1236, 1299, 1380, 1485}},
        {31000, 458, {1205, 1234, 1268, 1308, 1358, 1421, 1498}},
        {29000, 459, {1287, 1311, 1341, 1378, 1420, 1471, 1533}},
        {28000, 452, {1279, 1303, 1333, 1370, 1412, 1464, 1522}},
        {27000, 445, {1277, 1302, 1332, 1367, 1408, 1458, 1513}},
        {26000, 438, {1274, 1301, 1331, 1365, 1405, 1453, 1507}},
        {25000, 432, {1272, 1299, 1329, 1364, 1403, 1449, 1501}},
        {23000, 419, {1279, 1301, 1327, 1360, 1399, 1445, 1495}},
        {21000, 406, {1291, 1313, 1338, 1367, 1401, 1442, 1491}},
        {19000, 394, {1303, 1324, 1350, 1379, 1413, 1452, 1496}},
    };
    // The columns are 6000 kg apart and must stay in the order of flowKgPerHour, since the inner
    // loop pairs them by index.
    const std::int32_t weightsKg[7] = {44000, 50000, 56000, 62000, 68000, 74000, 80000};
    for (const CruiseRow& row : rows) {
        SCOPED_TRACE(row.altitudeFt);
        // The speed is not returned directly, so it is tested through time: flying as many miles
        // as the row has knots must take 60 minutes.
        EXPECT_NEAR(CruiseTimeMin(row.altitudeFt, row.trueAirspeedKt), 60.0, 1e-9);
        for (std::size_t c = 0; c < std::size(weightsKg); ++c) {
            SCOPED_TRACE(weightsKg[c]);
            EXPECT_NEAR(CruiseFuelFlowKgPerHour(row.altitudeFt, weightsKg[c]), 1.1 * row.flowKgPerHour[c], 1e-6);
        }
    }
}

// Between rows the speed is interpolated: 34000 ft gives (450 + 454) / 2 = 452 kt. Above the table
// it drops to the 19000 ft row's 394 kt, unlike the fuel flow, which keeps the 39000 ft row there.
// A negative distance must give a negative time, because short trips rely on it.
TEST(FuelModel, CruiseTime) {
    struct Case {
        std::int32_t altitudeFt;
        double distanceNm, minutes;
    };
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
        EXPECT_NEAR(CruiseTimeMin(c.altitudeFt, c.distanceNm), c.minutes, 1e-6);
    }
}

// Interpolation runs over both weight and altitude. For 34000 ft and 53000 kg the two rows give
// 1110.5 and 1154, whose mean 1132.25 becomes 1245.475 with the margin. Weights under 44000 kg or
// from 80000 kg up do not interpolate: they take the 80000 kg figure of the row at or above the
// altitude, so 30000 ft reads 1498 from the 31000 ft row.
TEST(FuelModel, CruiseFuelFlow) {
    struct Case {
        const char* name;
        std::int32_t altitudeFt, weightKg;
        double flow;  // before the 1.1 margin
    };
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
        EXPECT_NEAR(CruiseFuelFlowKgPerHour(c.altitudeFt, c.weightKg), 1.1 * c.flow, 1e-3);
    }
}

// Follows one trip through its stages. The climb burns 1590.04 kg, leaving 57623 kg once
// truncated. A first cruise estimate over 500 - 79.612 - 50 = 370.388 NM serves to find the 55467
// kg at top of descent, which fixes the descent distance. The real cruise is then 500 - 79.612 -
// 92.7 = 327.688 NM, and its fuel counts the hourly flow twice: 2 * 1321.08 * 43.307 / 60 =
// 1907.06. The three fuels add up to 3984.64, truncated to 3984.
TEST(FuelModel, TripFuelStepByStep) {
    const TripFuelBreakdown b = ComputeTripFuel(500, 33000, 50, 59214, kA320);
    EXPECT_EQ(b.climbSpeedKt, 300);
    EXPECT_EQ(b.descentSpeedKt, 300);
    EXPECT_NEAR(b.climbFuelKg, 1590.04, 1e-2);
    EXPECT_NEAR(b.climbDistanceNm, 79.612, 1e-3);
    EXPECT_EQ(b.topOfClimbWeightKg, 57623);
    EXPECT_NEAR(b.firstCruiseFuelKg, 2155.56, 1e-2);
    EXPECT_EQ(b.topOfDescentWeightKg, 55467);
    EXPECT_NEAR(b.descentDistanceNm, 92.7, 1e-3);
    EXPECT_NEAR(b.descentFuelKg, 487.541, 1e-2);
    EXPECT_NEAR(b.cruiseDistanceNm, 327.688, 1e-3);
    EXPECT_NEAR(b.cruiseTimeMin, 43.307, 1e-3);
    EXPECT_NEAR(b.cruiseFuelKg, 1907.06, 1e-2);
    EXPECT_EQ(b.tripFuelKg, 3984);
}

// The weights of the pass cases come from a plan: the first pass adds 20 kg per NM to the zero
// fuel weight, 58000 + 20 * 2000 = 98000, and the second adds the first result, 58000 + 16018 =
// 74018.
TEST(FuelModel, TripFuelCases) {
    struct Case {
        const char* name;
        std::int32_t distanceNm, altitudeFt, costIndex, weightKg;
        AircraftType type;
        std::int32_t tripKg;
    };
    const Case cases[] = {
        {"A320 500 NM", 500, 33000, 50, 59214, kA320, 3984},
        // The cruise is negative (-53.2 NM) and reduces the trip fuel.
        {"shorter than climb and descent", 100, 33000, 50, 50000, kA320, 1462},
        {"plan passes", 500, 33000, 50, 65000, kA320, 4214},
        {"plan passes, second", 500, 33000, 50, 59214, kA320, 3984},
        {"long A320 first pass", 2000, 33000, 30, 98000, kA320, 16018},
        {"long A320 second pass", 2000, 33000, 30, 74018, kA320, 14341},
        {"A321 first pass", 2500, 33000, 50, 120000, AircraftType::kA321, 20113},
        {"A321 second pass", 2500, 33000, 50, 90113, AircraftType::kA321, 19434},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TripFuelKg(c.distanceNm, c.altitudeFt, c.costIndex, c.weightKg, c.type), c.tripKg);
    }
    // Climb and descent need 64.7 + 88.5 = 153.2 NM, more than the 100 NM trip, so cruise
    // distance, time and fuel must all stay negative: 1279 + 478 - 294.2 gives 1462 after
    // truncation.
    const TripFuelBreakdown shortTrip = ComputeTripFuel(100, 33000, 50, 50000, kA320);
    EXPECT_NEAR(shortTrip.cruiseDistanceNm, -53.2, 0.05);
    EXPECT_NEAR(shortTrip.cruiseTimeMin, -7.03, 0.01);
    EXPECT_NEAR(shortTrip.cruiseFuelKg, -294.2, 0.1);
    EXPECT_NEAR(shortTrip.climbFuelKg, 1279, 1e-3);
    EXPECT_NEAR(shortTrip.descentFuelKg, 478, 1e-3);
}

// Climb fuel grows with climb speed over 300 kt, here 1279 * 340 / 300 = 1449.53. The weight is
// the climb reference, so no per-tonne part hides the factor; at 300 kt the factor is 1.
TEST(FuelModel, LargeCostIndexScalesBothFuelsBy340Over300) {
    const TripFuelBreakdown b = ComputeTripFuel(500, 33000, 100000, 50811, kA320);
    EXPECT_EQ(b.climbSpeedKt, 340);
    EXPECT_EQ(b.descentSpeedKt, 340);
    EXPECT_NEAR(b.climbFuelKg, 1279 * 340.0 / 300, 1e-3);
}

// Any whole numbers give a defined result (the sanitizer build checks the arithmetic).
TEST(FuelModel, ExtremeInputsAreDefined) {
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // Distance, altitude, cost index and weight each take all six values, so overflow is tried in
    // combination and not just one input at a time.
    const std::int32_t values[] = {kMin, -1, 0, 1, 33000, kMax};
    for (std::int32_t d : values)
        for (std::int32_t h : values)
            for (std::int32_t ci : values)
                for (std::int32_t w : values)
                    for (AircraftType type : {AircraftType::kA318, AircraftType::kA321, AircraftType::kNone}) {
                        const TripFuelBreakdown b = ComputeTripFuel(d, h, ci, w, type);
                        EXPECT_TRUE(std::isfinite(b.cruiseFuelKg));
                        EXPECT_EQ(b.tripFuelKg, TripFuelKg(d, h, ci, w, type));
                    }
    // At nearly 6 kg per NM the cruise fuel for such a distance is beyond 32 bits, so the total
    // must stop at the end of the range instead of wrapping.
    EXPECT_EQ(TripFuelKg(kMax, 33000, 50, 60000, kA320), kMax);
    EXPECT_EQ(TripFuelKg(kMin, 33000, 50, 60000, kA320), kMin);
}

}  // namespace
}  // namespace quorvane::config
