// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/fuel/FuelModel.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/WeightUnit.h"
#include "common/WholeNumbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace quorvane::config {
namespace {

// Estimates trip fuel from tables for climb, descent and cruise. A SegmentRow gives distance and
// fuel at one altitude as straight lines over whole tonnes from a reference weight, and the
// lookups interpolate between altitudes. ComputeTripFuel takes the phases in order because each
// needs the weight left by the one before: climb, a provisional cruise that yields the
// top-of-descent weight, descent, then the cruise over the distance left. The aircraft type enters
// only through its empty weight, which shifts the reference.
struct SegmentRow {
    float distanceBase;
    float distancePerTonne;
    float fuelBase;
    float fuelPerTonne;
};

// Climb from 1000 ft, at EmptyWeightKg + 8400 kg. Rows 0 to 32 stand for
// 1000 ft to 33000 ft; row 33 is placed at 34000 ft.
// clang-format off
constexpr std::array<SegmentRow, 34> kClimbTable{{
    {0.0f, 0.0f, 0.0f, 0.0f},           // 1000 ft
    {1.3f, 0.059f, 66.0f, 4.2f},        // 2000 ft
    {2.2f, 0.083f, 124.0f, 5.38f},      // 3000 ft
    {3.1f, 0.124f, 178.0f, 7.4f},       // 4000 ft
    {5.2f, 0.118f, 279.0f, 7.46f},      // 5000 ft
    {7.0f, 0.207f, 336.0f, 11.78f},     // 6000 ft
    {8.0f, 0.284f, 368.0f, 4.02f},      // 7000 ft
    {9.1f, 0.308f, 398.0f, 14.79f},     // 8000 ft
    {10.1f, 0.343f, 428.0f, 15.62f},    // 9000 ft
    {11.3f, 0.367f, 459.0f, 16.45f},    // 10000 ft
    {12.5f, 0.402f, 491.0f, 17.28f},    // 11000 ft
    {15.3f, 0.479f, 560.0f, 18.99f},    // 12000 ft
    {17.0f, 0.515f, 597.0f, 19.88f},    // 13000 ft
    {18.3f, 0.538f, 625.0f, 20.47f},    // 14000 ft
    {19.5f, 0.58f, 651.0f, 21.36f},     // 15000 ft
    {20.9f, 0.627f, 680.0f, 22.19f},    // 16000 ft
    {22.5f, 0.669f, 711.0f, 23.08f},    // 17000 ft
    {24.2f, 0.71f, 743.0f, 23.85f},     // 18000 ft
    {25.9f, 0.751f, 774.0f, 24.62f},    // 19000 ft
    {27.6f, 0.799f, 806.0f, 25.27f},    // 20000 ft
    {29.4f, 0.846f, 836.0f, 26.21f},    // 21000 ft
    {31.4f, 0.899f, 868.0f, 27.04f},    // 22000 ft
    {33.5f, 0.947f, 901.0f, 27.87f},    // 23000 ft
    {35.6f, 1.012f, 934.0f, 28.82f},    // 24000 ft
    {37.8f, 1.077f, 967.0f, 29.7f},     // 25000 ft
    {40.2f, 1.148f, 1000.0f, 30.77f},   // 26000 ft
    {42.9f, 1.213f, 1036.0f, 31.66f},   // 27000 ft
    {45.6f, 1.302f, 1072.0f, 32.72f},   // 28000 ft
    {48.7f, 1.396f, 1109.0f, 33.91f},   // 29000 ft
    {52.2f, 1.503f, 1150.0f, 35.09f},   // 30000 ft
    {56.1f, 1.633f, 1192.0f, 36.57f},   // 31000 ft
    {60.5f, 1.763f, 1238.0f, 37.87f},   // 32000 ft
    {64.7f, 1.864f, 1279.0f, 38.88f},   // 33000 ft
    {69.5f, 1.982f, 1319.0f, 40.06f},   // 34000 ft
}};
// clang-format on
constexpr std::int64_t kClimbFirstAltitudeFt = 1000;
// ClimbLookup divides by this step to find a row, so the climb rows must stay evenly spaced and in
// rising order.
constexpr std::int64_t kClimbStepFt = 1000;
// At this much above the empty weight the base columns apply unchanged; the per-tonne columns
// correct for the rest.
constexpr std::int32_t kClimbReferenceAboveEmptyKg = 8400;

// Descent from 33000 ft, row 0, down to 2000 ft, row 31, at EmptyWeightKg + 5610 kg.
// clang-format off
constexpr std::array<SegmentRow, 32> kDescentTable{{
    {0.0f, 0.0f, 0.0f, 0.0f},           // 33000 ft
    {3.1f, -0.027f, 6.0f, 0.0f},        // 32000 ft
    {4.6f, -0.014f, 10.0f, -0.136f},    // 31000 ft
    {5.9f, 0.0f, 12.0f, 0.0f},          // 30000 ft
    {7.0f, 0.041f, 15.0f, 0.0f},        // 29000 ft
    {8.3f, 0.068f, 17.0f, 0.136f},      // 28000 ft
    {9.7f, 0.123f, 20.0f, 0.273f},      // 27000 ft
    {11.4f, 0.204f, 24.0f, 0.409f},     // 26000 ft
    {13.6f, 0.204f, 29.0f, 0.409f},     // 25000 ft
    {15.5f, 0.204f, 33.0f, 0.409f},     // 24000 ft
    {17.2f, 0.218f, 37.0f, 0.409f},     // 23000 ft
    {18.8f, 0.232f, 41.0f, 0.409f},     // 22000 ft
    {20.5f, 0.259f, 45.0f, 0.545f},     // 21000 ft
    {22.2f, 0.3f, 49.0f, 0.682f},       // 20000 ft
    {24.0f, 0.327f, 53.0f, 0.682f},     // 19000 ft
    {25.7f, 0.354f, 57.0f, 0.818f},     // 18000 ft
    {27.5f, 0.382f, 61.0f, 0.954f},     // 17000 ft
    {29.2f, 0.409f, 66.0f, 0.954f},     // 16000 ft
    {30.9f, 0.436f, 70.0f, 1.091f},     // 15000 ft
    {32.6f, 0.463f, 75.0f, 1.091f},     // 14000 ft
    {34.4f, 0.491f, 79.0f, 1.227f},     // 13000 ft
    {36.2f, 0.504f, 84.0f, 1.227f},     // 12000 ft
    {40.1f, 0.545f, 95.0f, 1.363f},     // 11000 ft
    {43.6f, 0.586f, 106.0f, 1.499f},    // 10000 ft
    {46.2f, 0.613f, 115.0f, 1.499f},    // 9000 ft
    {48.8f, 0.641f, 124.0f, 1.636f},    // 8000 ft
    {53.0f, 0.6f, 138.0f, 1.499f},      // 7000 ft
    {57.1f, 0.6f, 153.0f, 1.499f},      // 6000 ft
    {61.0f, 0.613f, 169.0f, 1.499f},    // 5000 ft
    {65.0f, 0.6f, 185.0f, 1.499f},      // 4000 ft
    {68.7f, 0.613f, 203.0f, 1.363f},    // 3000 ft
    {73.5f, 0.6f, 228.0f, 1.363f},      // 2000 ft
}};
// clang-format on
constexpr std::int64_t kDescentTopFt = 33000;
// Below this altitude DescentLookup returns 0, which leaves only the fixed extras.
constexpr std::int64_t kDescentBottomFt = 2000;
// The row is computed from this step too, so the descent rows must stay evenly spaced, highest
// first.
constexpr std::int64_t kDescentStepFt = 1000;
// This is 2790 kg less than the climb's offset, so one and the same weight gives different tonnes
// in the two lookups.
constexpr std::int32_t kDescentReferenceAboveEmptyKg = 5610;
// Added after the lookup whatever the altitude, so no descent is shorter than its table value plus
// 15 NM.
constexpr double kDescentExtraNm = 15.0;
constexpr double kDescentExtraKg = 250.0;

// Position i in the flow array belongs to position i in kCruiseWeightsKg; the two must keep the
// same length and order.
struct CruiseRow {
    std::int32_t altitudeFt;
    float trueAirspeedKt;
    std::array<float, 7> fuelFlowKgPerHour;  // one engine, at kCruiseWeightsKg
};

// Rows run from the highest altitude to the lowest, and both cruise functions rely on that: row r
// is the upper edge of a bracket, row r + 1 the lower. The steps are uneven, 1000 ft between 29000
// and 25000 and 2000 ft elsewhere, so the row is searched for and not computed.
constexpr std::array<CruiseRow, 13> kCruiseTable{{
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
}};
constexpr std::array<std::int32_t, 7> kCruiseWeightsKg{44000, 50000, 56000, 62000, 68000, 74000, 80000};
// Applied to the cruise flow only; climb and descent fuel do not get this factor.
constexpr double kFuelFlowMargin = 1.1;
// The cruise table is per engine and is multiplied by this in ComputeTripFuel, while the climb and
// descent figures are used without it.
constexpr int kEngineCount = 2;
// Climb and descent fuel are scaled by speed over this value: 300 kt leaves the table's fuel as it
// is, 330 kt adds a tenth.
constexpr double kSpeedReferenceKt = 300.0;
constexpr std::int32_t kMaxSpeedKt = 340;

enum class Column { kDistance, kFuel };

// Base plus tonnes times slope; tonnes below the reference are negative. The climb distance to
// 10000 ft at 5 tonnes is 11.3 + 5 * 0.367 = 13.135 NM.
double RowValue(const SegmentRow& row, Column column, std::int64_t tonnes) {
    const double base = column == Column::kDistance ? row.distanceBase : row.fuelBase;
    const double perTonne = column == Column::kDistance ? row.distancePerTonne : row.fuelPerTonne;
    return base + static_cast<double>(tonnes) * perTonne;
}

// Whole tonnes above (or below) the reference weight, truncated toward zero.
std::int64_t TonnesFromReference(std::int32_t weightKg, AircraftType type, std::int32_t referenceAboveEmptyKg) {
    // Integer division makes the weight act in steps: 2500 kg above the reference counts as 2, and
    // anything less than 1000 kg to either side counts as 0. The subtraction is widened to 64 bits
    // so that an extreme weight cannot overflow.
    return (static_cast<std::int64_t>(weightKg) - EmptyWeightKg(type) - referenceAboveEmptyKg) / 1000;
}

double ClimbLookup(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type, Column column) {
    const std::int64_t k = TonnesFromReference(weightKg, type, kClimbReferenceAboveEmptyKg);
    const std::int64_t altitude = altitudeFt;
    // Must come before the row is computed: a negative offset would extrapolate below zero or turn
    // into a huge unsigned index.
    if (altitude < kClimbFirstAltitudeFt) return 0.0;
    const auto value = [&](std::size_t r) { return RowValue(kClimbTable[r], column, k); };
    const auto altitudeOf = [](std::size_t r) {
        return kClimbFirstAltitudeFt + static_cast<std::int64_t>(r) * kClimbStepFt;
    };
    const std::size_t last = kClimbTable.size() - 1;
    // Equality belongs here: at exactly 34000 ft the extension is zero, while the code below would
    // read one row past the end. At 36000 ft and 0 tonnes the distance is 69.5 + 4.8 * 2 = 79.1
    // NM.
    if (altitude >= altitudeOf(last)) {
        // Continue the straight line of the last two rows.
        return value(last) + (value(last) - value(last - 1)) * static_cast<double>(altitude - altitudeOf(last)) /
                                 static_cast<double>(altitudeOf(last) - altitudeOf(last - 1));
    }
    // The altitude now lies from 1000 ft to below 34000 ft, so r is at most 32 and row r + 1
    // exists.
    const std::size_t r = static_cast<std::size_t>((altitude - kClimbFirstAltitudeFt) / kClimbStepFt);
    return value(r) + (value(r + 1) - value(r)) * static_cast<double>(altitude - altitudeOf(r)) /
                          static_cast<double>(altitudeOf(r + 1) - altitudeOf(r));
}

// The table counts from 33000 ft downward, so what an altitude still needs is the bottom row less
// its own row. From 31000 ft at 0 tonnes that is 73.5 - 4.6 = 68.9 NM.
double DescentLookup(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type, Column column) {
    const std::int64_t k = TonnesFromReference(weightKg, type, kDescentReferenceAboveEmptyKg);
    const std::size_t bottom = kDescentTable.size() - 1;
    // What remains of the descent from row r down to 2000 ft.
    const auto remaining = [&](std::size_t r) {
        return RowValue(kDescentTable[bottom], column, k) - RowValue(kDescentTable[r], column, k);
    };
    const std::int64_t altitude = altitudeFt;
    // Above the table the line continues at the average slope of rows 0 to 5, the top 5000 ft. At
    // 35000 ft and 0 tonnes: 73.5 + 8.3 * 2000 / 5000 = 76.82 NM.
    if (altitude > kDescentTopFt)
        return remaining(0) + (remaining(0) - remaining(5)) * static_cast<double>(altitude - kDescentTopFt) / 5000.0;
    if (altitude < kDescentBottomFt) return 0.0;
    if (altitude == kDescentTopFt) return remaining(0);
    // Row r with G(r+1) <= altitude < G(r).
    const std::size_t r = static_cast<std::size_t>((kDescentTopFt - altitude - 1) / kDescentStepFt);
    // This is the altitude of row r + 1. The minus 1 in r puts an exact row altitude at the lower
    // edge of its bracket: 2000 ft gives 30999 / 1000 = 30, so r + 1 is the last row, 31, and not
    // one beyond it.
    const std::int64_t below = kDescentTopFt - static_cast<std::int64_t>(r + 1) * kDescentStepFt;
    return remaining(r + 1) + (remaining(r) - remaining(r + 1)) * static_cast<double>(altitude - below) /
                                  static_cast<double>(kDescentStepFt);
}

// Adds 1 kt for each full 1000 ft below 33000 ft and takes 1 kt off for each full 1000 ft above. A
// climb at 30000 ft with cost index 50 gives 281.5 + 19 + 3 = 303.5, floored to 303 kt.
std::int32_t Speed(double base, double perCostIndex, std::int32_t altitudeFt, std::int32_t costIndex) {
    const std::int64_t a = (33000 - static_cast<std::int64_t>(altitudeFt)) / 1000;
    const double speed = std::floor(base + perCostIndex * costIndex + static_cast<double>(a));
    // Saturating before the cap lets a huge cost index end at 340 kt without an overflowing
    // conversion.
    return std::min(TruncateSaturated<std::int32_t>(speed), kMaxSpeedKt);
}

}  // namespace

// Uses the catalogue's default, truncated to whole kilograms, and not the weight from an aircraft
// file. An unknown type gives 0, so the lookups then measure from the reference offset alone.
std::int32_t EmptyWeightKg(AircraftType type) {
    const AircraftCatalogueEntry* aircraft = FindCatalogueEntry(type);
    if (aircraft == nullptr) return 0;
    return static_cast<std::int32_t>(aircraft->defaultEmptyWeightLb * kKgPerLb);
}

std::int32_t ClimbSpeedKt(std::int32_t altitudeFt, std::int32_t costIndex) {
    return Speed(281.5, 0.38, altitudeFt, costIndex);
}

// The cost index weighs about three times as much here as in the climb. At 33000 ft the cap is
// reached from index 84 on: 241.5 + 99.12 = 340.62.
std::int32_t DescentSpeedKt(std::int32_t altitudeFt, std::int32_t costIndex) {
    return Speed(241.5, 1.18, altitudeFt, costIndex);
}

double ClimbDistanceNm(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type) {
    return ClimbLookup(altitudeFt, weightKg, type, Column::kDistance);
}

// Fuel before the speed factor, which ComputeTripFuel applies; the climb distance gets no such
// factor.
double ClimbFuelKg(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type) {
    return ClimbLookup(altitudeFt, weightKg, type, Column::kFuel);
}

double DescentDistanceNm(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type) {
    return DescentLookup(altitudeFt, weightKg, type, Column::kDistance) + kDescentExtraNm;
}

// The extra 250 kg are inside the result, so the caller's speed factor scales them as well: at 330
// kt they count as 275 kg.
double DescentFuelKg(std::int32_t altitudeFt, std::int32_t weightKg, AircraftType type) {
    return DescentLookup(altitudeFt, weightKg, type, Column::kFuel) + kDescentExtraKg;
}

double CruiseTimeMin(std::int32_t altitudeFt, double distanceNm) {
    // This value stands unless a bracket is found, which is how 19000 ft and below get the lowest
    // row's 394 kt.
    double tas = kCruiseTable.back().trueAirspeedKt;
    for (std::size_t r = 0; r + 1 < kCruiseTable.size(); ++r) {
        const CruiseRow& hi = kCruiseTable[r];
        const CruiseRow& lo = kCruiseTable[r + 1];
        // Brackets are open below and closed above, so a table altitude is the upper edge of its
        // own bracket and gets its row's speed unchanged. 32000 ft lies halfway between 454 and
        // 458 kt and gets 456.
        if (lo.altitudeFt < altitudeFt && altitudeFt <= hi.altitudeFt) {
            const double t = static_cast<double>(hi.altitudeFt - altitudeFt) / (hi.altitudeFt - lo.altitudeFt);
            tas = hi.trueAirspeedKt - t * (static_cast<double>(hi.trueAirspeedKt) - lo.trueAirspeedKt);
            break;
        }
    }
    // At 35000 ft, 300 NM take 300 / 450 * 60 = 40 minutes. The sign of the distance carries over
    // to the time.
    return distanceNm / tas * 60.0;
}

// Returns the flow of one engine with the margin included, interpolated first by altitude within
// two weight columns and then by weight between them. At 35000 ft and 53000 kg it is halfway
// between 1073 and 1120, 1096.5, times 1.1 = 1206.15 kg per hour.
double CruiseFuelFlowKgPerHour(std::int32_t altitudeFt, std::int32_t weightKg) {
    // Upper row of the altitude bracket and the fraction of the way down to the next;
    // outside the table the top or bottom row stands alone.
    std::size_t r = 0;
    double t = 0.0;
    // Taking 19000 ft and below here guarantees that the loop in the next branch ends inside the
    // table: the last row lies below every altitude that gets there.
    if (altitudeFt <= kCruiseTable.back().altitudeFt) {
        r = kCruiseTable.size() - 1;
    } else if (altitudeFt <= kCruiseTable.front().altitudeFt) {
        while (!(kCruiseTable[r + 1].altitudeFt < altitudeFt)) ++r;
        // At 34000 ft the upper row is 35000 ft, so t is 1000 / 2000 = 0.5.
        t = static_cast<double>(kCruiseTable[r].altitudeFt - altitudeFt) /
            (kCruiseTable[r].altitudeFt - kCruiseTable[r + 1].altitudeFt);
    }
    const CruiseRow& upper = kCruiseTable[r];
    // With the lowest row as upper there is no next one; the min makes both names refer to that
    // row, and t is 0.
    const CruiseRow& lower = kCruiseTable[std::min(r + 1, kCruiseTable.size() - 1)];

    double value;
    if (weightKg < kCruiseWeightsKg.front() || weightKg >= kCruiseWeightsKg.back()) {
        // Outside the weight columns: the heaviest column of the upper row, no interpolation.
        value = upper.fuelFlowKgPerHour.back();
    } else {
        // The weight is now at least 44000 and below 80000 kg, so col stops at 5 at the latest and
        // col + 1 is still a column.
        std::size_t col = 0;
        while (kCruiseWeightsKg[col + 1] <= weightKg) ++col;
        // Flow of one weight column at the wanted altitude: column 0 at 34000 ft gives 1035 -
        // (1035 - 1116) * 0.5 = 1075.5.
        const auto at = [&](std::size_t column) {
            const double f = upper.fuelFlowKgPerHour[column];
            return f - (f - static_cast<double>(lower.fuelFlowKgPerHour[column])) * t;
        };
        const double low = at(col);
        const double high = at(col + 1);
        value = low + (high - low) * static_cast<double>(weightKg - kCruiseWeightsKg[col]) /
                          static_cast<double>(kCruiseWeightsKg[col + 1] - kCruiseWeightsKg[col]);
    }
    return kFuelFlowMargin * value;
}

// Goes through the flight once, with weightKg as the weight at the start of the climb. The
// resulting trip fuel is not fed back into that weight.
TripFuelBreakdown ComputeTripFuel(std::int32_t distanceNm, std::int32_t altitudeFt, std::int32_t costIndex,
                                  std::int32_t weightKg, AircraftType type) {
    TripFuelBreakdown b;
    b.climbSpeedKt = ClimbSpeedKt(altitudeFt, costIndex);
    b.descentSpeedKt = DescentSpeedKt(altitudeFt, costIndex);
    b.climbFuelKg = ClimbFuelKg(altitudeFt, weightKg, type) * b.climbSpeedKt / kSpeedReferenceKt;
    b.climbDistanceNm = ClimbDistanceNm(altitudeFt, weightKg, type);
    // The lookups take whole kilograms, so the weight is truncated here, while the climb fuel
    // itself keeps its fraction for the total.
    b.topOfClimbWeightKg = TruncateSaturated<std::int32_t>(weightKg - b.climbFuelKg);
    const double afterClimbNm = distanceNm - b.climbDistanceNm;
    // The whole cruise is flown at the fuel flow of the top-of-climb weight.
    const double fuelFlow = CruiseFuelFlowKgPerHour(altitudeFt, b.topOfClimbWeightKg) * kEngineCount;
    // The descent distance depends on the top-of-descent weight, which is not known yet, so this
    // first cruise covers the distance after the climb less 50 NM. Its fuel serves only to find
    // that weight and does not enter tripFuelKg.
    b.firstCruiseFuelKg = fuelFlow * CruiseTimeMin(altitudeFt, afterClimbNm - 50.0) / 60.0;
    b.topOfDescentWeightKg = TruncateSaturated<std::int32_t>(b.topOfClimbWeightKg - b.firstCruiseFuelKg);
    b.descentDistanceNm = DescentDistanceNm(altitudeFt, b.topOfDescentWeightKg, type);
    b.descentFuelKg = DescentFuelKg(altitudeFt, b.topOfDescentWeightKg, type) * b.descentSpeedKt / kSpeedReferenceKt;
    // Now the computed descent distance replaces the 50 NM. When climb and descent together exceed
    // the trip, this is negative, and so are the cruise time and fuel derived from it.
    b.cruiseDistanceNm = afterClimbNm - b.descentDistanceNm;
    b.cruiseTimeMin = CruiseTimeMin(altitudeFt, b.cruiseDistanceNm);
    // Reuses the flow from the top-of-climb weight; only the time differs from the first pass.
    b.cruiseFuelKg = fuelFlow * b.cruiseTimeMin / 60.0;
    // The three parts are added with their fractions and truncated once, so the total can exceed
    // the sum of the separately truncated parts.
    b.tripFuelKg = TruncateSaturated<std::int32_t>(b.cruiseFuelKg + b.descentFuelKg + b.climbFuelKg);
    return b;
}

// Runs the whole calculation and keeps the total; a caller that also needs the parts should call
// ComputeTripFuel once.
std::int32_t TripFuelKg(std::int32_t distanceNm, std::int32_t altitudeFt, std::int32_t costIndex, std::int32_t weightKg,
                        AircraftType type) {
    return ComputeTripFuel(distanceNm, altitudeFt, costIndex, weightKg, type).tripFuelKg;
}

}  // namespace quorvane::config
