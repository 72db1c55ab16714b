// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/PayloadWeights.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorvane::config {
namespace {

// Pins down the arithmetic behind the displayed weights, from the unit factor to the zero fuel
// weight. DisplayFactor gives the multiplier for the chosen unit, and RecomputeWeights applies it
// to passengers, holds and empty weight before adding them up. The expected numbers include the
// losses from whole-number steps, so a change in the order of rounding shows up here. The last
// test covers inputs beyond 32 bits and a factor of zero.
TEST(PayloadWeights, DisplayFactorIsTheFloatNearestToOneOverKgPerLb) {
    EXPECT_EQ(DisplayFactor(WeightUnit::kKilograms), 1.0f);
    EXPECT_EQ(static_cast<double>(DisplayFactor(WeightUnit::kPounds)), 2.2045855522155762);
    EXPECT_EQ(DisplayFactor(WeightUnit::kPounds), static_cast<float>(1 / 0.4536));
}

struct WeightsCase {
    const char* name;
    AircraftType type;
    std::uint32_t first, second, forward, aft, emptyKg;
    WeightUnit unit;
    // Order: the two cabins and their total, the two holds and their total, the empty weight, then
    // the zero fuel weight in kilograms and again in the shown unit.
    WeightFigures expected;
};

// In pounds, one A318 passenger gives 165 + 86649 = 86814 lb. Turned back, that is 39378.8 kg, cut
// to 39378, and shown again as 86812 lb. Totals are cut while a cabin is rounded: on the A321,
// 1200 kg is 2645.5 lb and shows 2646, but the 13875 kg total is 30588.6 lb and shows 30588.
TEST(RecomputeWeights, FiguresToShow) {
    const WeightsCase cases[] = {
        {"A320 full, kg",
         AircraftType::kA320,
         12,
         138,
         100,
         100,
         42411,
         WeightUnit::kKilograms,
         {900, 10350, 11250, 3402, 4536, 7938, 42411, 61599, 61599}},
        // Pounds: the totals turned back to kilograms lose one kilogram.
        {"A320 full, lb",
         AircraftType::kA320,
         12,
         138,
         100,
         100,
         42411,
         WeightUnit::kPounds,
         {1984, 22817, 24801, 7500, 10000, 17500, 93498, 61598, 135798}},
        {"A318 half holds, kg",
         AircraftType::kA318,
         8,
         99,
         50,
         50,
         39304,
         WeightUnit::kKilograms,
         {600, 7425, 8025, 807, 1065, 1872, 39304, 49201, 49201}},
        {"A318 empty, lb",
         AircraftType::kA318,
         0,
         0,
         0,
         0,
         39304,
         WeightUnit::kPounds,
         {0, 0, 0, 0, 0, 0, 86649, 39304, 86649}},
        {"A318 one passenger, lb",
         AircraftType::kA318,
         1,
         0,
         0,
         0,
         39304,
         WeightUnit::kPounds,
         {165, 0, 165, 0, 0, 0, 86649, 39378, 86812}},
        // Whole-number division of the hold: 1614 / 100 is 16.
        {"A318 forward 1 percent, kg",
         AircraftType::kA318,
         0,
         0,
         1,
         0,
         0,
         WeightUnit::kKilograms,
         {0, 0, 0, 16, 0, 16, 0, 16, 16}},
        {"A321 full, lb",
         AircraftType::kA321,
         16,
         169,
         100,
         100,
         48218,
         WeightUnit::kPounds,
         {2646, 27943, 30588, 12500, 12500, 25000, 106300, 73432, 161887}},
        {"ACJ crew only, kg",
         AircraftType::kACJ,
         6,
         0,
         0,
         100,
         40597,
         WeightUnit::kKilograms,
         {450, 0, 450, 0, 3020, 3020, 40597, 44067, 44067}},
    };
    for (const WeightsCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WeightFigures f = RecomputeWeights(*FindCatalogueEntry(c.type), c.first, c.second, c.forward, c.aft,
                                                 c.emptyKg, DisplayFactor(c.unit));
        EXPECT_EQ(f, c.expected);
    }
}

TEST(RecomputeWeights, HugeValuesSaturateInsteadOfOverflowing) {
    const AircraftCatalogueEntry& a320 = *FindCatalogueEntry(AircraftType::kA320);
    constexpr std::uint32_t kMax = std::numeric_limits<std::uint32_t>::max();
    const WeightFigures f = RecomputeWeights(a320, 0, 0, 0, 0, kMax, DisplayFactor(WeightUnit::kPounds));
    EXPECT_EQ(f.aircraftWeight, kMax);
    // The kilogram figure is signed, so its ceiling is 2147483647, half that of the unsigned
    // fields.
    EXPECT_EQ(f.zeroFuelWeightKg, std::numeric_limits<std::int32_t>::max());
    // Even the capped kilograms exceed 32 bits once multiplied by about 2.2, so this figure is
    // capped a second time.
    EXPECT_EQ(f.zeroFuelWeightShown, kMax);

    // The passenger products wrap as unsigned 32-bit numbers: 57266231 * 75 is 2^32 + 29.
    const WeightFigures w = RecomputeWeights(a320, 57266231, 0, 0, 0, 0, 1.0f);
    EXPECT_EQ(w.firstWeight, 29u);
    EXPECT_EQ(w.paxTotal, 29u);

    // A factor that is not a positive number gives defined figures.
    const WeightFigures z = RecomputeWeights(a320, 12, 138, 100, 100, 42411, 0.0f);
    // With a factor of 0 the passengers and cargo drop out, leaving just the empty weight; the
    // same load in kilograms gives 61599.
    EXPECT_EQ(z.zeroFuelWeightKg, 42411);
    EXPECT_EQ(z.paxTotal, 0u);
}

}  // namespace
}  // namespace quorvane::config
