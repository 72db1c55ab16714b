// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/FuelModel.h"
#include "QuorvaneConfig/fuel/FuelPlan.h"

#include <gtest/gtest.h>

#include <limits>

namespace quorvane::config {
namespace {

// Checks how a fuel plan is built and spread over the tanks. PlanFuel runs the trip model twice,
// since the fuel carried changes the weight that decides the fuel burnt, then adds the reserve and
// the allowances to form the block. The block fills the inner tanks, then the outer ones where
// fitted, then the center tank, and what does not fit is the shortfall. LoadTanks does the same
// split for a block given to it.
TEST(FuelPlan, TankCapacities) {
    struct Row {
        AircraftType type;
        std::int32_t total;
        bool outerTanks;
    };
    const Row rows[] = {
        {AircraftType::kA318, 17475, true},  {AircraftType::kA319, 18728, true}, {AircraftType::kA320, 18728, true},
        {AircraftType::kA321, 18605, false}, {AircraftType::kACJ, 23970, true},  {AircraftType::kNone, 0, false},
    };
    for (const Row& r : rows) {
        // The capacities per tank are the catalogue's; None has no tanks.
        const AircraftCatalogueEntry* aircraft = FindCatalogueEntry(r.type);
        EXPECT_EQ(TankCapacity(r.type, TankGroup::kInner), aircraft ? aircraft->innerTankCapacityKg : 0);
        EXPECT_EQ(TankCapacity(r.type, TankGroup::kOuter), aircraft ? aircraft->outerTankCapacityKg : 0);
        EXPECT_EQ(TankCapacity(r.type, TankGroup::kCenter), aircraft ? aircraft->centerTankCapacityKg : 0);
        // Inner and outer capacities are for one tank and count twice in the total: for the A320,
        // 2 * 5435 + 2 * 691 + 6476 = 18728.
        EXPECT_EQ(TotalTankCapacity(r.type), r.total);
        EXPECT_EQ(HasOuterTanks(r.type), r.outerTanks);
    }
}

// Both structs are filled by position, so changing the order of their fields would shift the
// numbers in every case below.
struct PlanCase {
    const char* name;
    FuelPlanInput input;
    FuelPlan expected;
};

// Compares field by field without stopping, so one run shows every figure that differs; the
// caller's trace names the case. Fill levels are float fractions of a tank's capacity and are
// compared with rounding tolerance.
void ExpectPlan(const FuelPlan& got, const FuelPlan& want) {
    EXPECT_EQ(got.firstPassTripKg, want.firstPassTripKg);
    EXPECT_EQ(got.tripFuelKg, want.tripFuelKg);
    EXPECT_EQ(got.reserveFuelKg, want.reserveFuelKg);
    EXPECT_EQ(got.blockFuelKg, want.blockFuelKg);
    EXPECT_EQ(got.innerTankKg, want.innerTankKg);
    EXPECT_EQ(got.outerTankKg, want.outerTankKg);
    EXPECT_EQ(got.centerTankKg, want.centerTankKg);
    EXPECT_FLOAT_EQ(got.innerFill, want.innerFill);
    EXPECT_FLOAT_EQ(got.outerFill, want.outerFill);
    EXPECT_FLOAT_EQ(got.centerFill, want.centerFill);
    EXPECT_EQ(got.shortfallKg, want.shortfallKg);
}

TEST(FuelPlan, Plans) {
    using T = AircraftType;
    // The block is the trip, the reserve and the allowances: 3984 + 199 + 200 + 1000 = 5383 in the
    // first case, split into 2 * 2691 and 1 left over. For the A320 over 2000 NM, 16258 less 10870
    // inner and 1382 outer leaves 4006 for the center. The A321's 21605 less 12168 and 6437 leaves
    // a shortfall of 3000.
    const PlanCase cases[] = {
        // An odd block fuel that fits in the inner tanks leaves 1 kg for the center tank.
        {"A320 500 NM",
         {T::kA320, 500, 33000, 50, 55000, 200, 5, 1000, 0, 0},
         {4214, 3984, 199, 5383, 2691, 0, 1, 2691.0f / 5435, 0, 1.0f / 6476, 0}},
        {"A320 2000 NM",
         {T::kA320, 2000, 33000, 30, 58000, 200, 5, 1000, 0, 0},
         {16018, 14341, 717, 16258, 5435, 691, 4006, 1, 1, 4006.0f / 6476, 0}},
        // No outer tanks: inner first, then center.
        {"A321 2500 NM",
         {T::kA321, 2500, 33000, 50, 70000, 200, 5, 1000, 0, 0},
         {20113, 19434, 971, 21605, 6084, 0, 6437, 1, 0, 1, 3000}},
        {"empty allowances add nothing",
         {T::kA320, 500, 33000, 50, 55000, 0, 0, 0, 0, 0},
         {4214, 3984, 0, 3984, 1992, 0, 0, 1992.0f / 5435, 0, 0, 0}},
        // Block fuel equal to the total capacity fills every tank, one kilogram more is a shortfall.
        {"exactly the capacity",
         {T::kA320, 500, 33000, 50, 55000, 200, 5, 14345, 0, 0},
         {4214, 3984, 199, 18728, 5435, 691, 6476, 1, 1, 1, 0}},
        {"one kilogram more",
         {T::kA320, 500, 33000, 50, 55000, 201, 5, 14345, 0, 0},
         {4214, 3984, 199, 18729, 5435, 691, 6476, 1, 1, 1, 1}},
        {"inner and outer full, odd rest to the center",
         {T::kA318, 500, 33000, 50, 55000, 0, 0, 7320, 0, 0},
         {4286, 4061, 0, 11381, 4960, 590, 281, 1, 1, 281.0f / 6375, 0}},
        {"ACJ's large center tank",
         {T::kACJ, 500, 33000, 50, 50000, 0, 0, 19000, 0, 0},
         {4072, 3849, 0, 22849, 5435, 691, 10597, 1, 1, 10597.0f / 11718, 0}},
        // Alternate and extra fuel add to the block like the other allowances and fill the tanks in the same order.
        {"alternate and extra into the center tank",
         {T::kA320, 500, 33000, 50, 55000, 200, 5, 1000, 1190, 500},
         {4214, 3984, 199, 7073, 3536, 0, 1, 3536.0f / 5435, 0, 1.0f / 6476, 0}},
        {"alternate and extra past the inner tanks",
         {T::kA320, 2000, 33000, 30, 58000, 200, 5, 1000, 2000, 1000},
         {16018, 14341, 717, 19258, 5435, 691, 6476, 1, 1, 1, 530}},
        {"alternate alone on an A321",
         {T::kA321, 500, 33000, 50, 60000, 0, 0, 0, 1500, 0},
         {4268, 4026, 0, 5526, 2763, 0, 0, 2763.0f / 6084, 0, 0, 0}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const FuelPlan plan = PlanFuel(c.input);
        ExpectPlan(plan, c.expected);
    }
}

// A block the pilot chooses goes over the tanks exactly as a computed block of the same weight.
TEST(FuelPlan, ChosenBlockIsSplitLikeAComputedOne) {
    // The expected plan stays empty because the reference is the computed plan itself. The A321
    // case brings a shortfall of 3000 kg into the comparison.
    for (const PlanCase& c : {PlanCase{"A320", {AircraftType::kA320, 2000, 33000, 30, 58000, 200, 5, 1000, 0, 0}, {}},
                              PlanCase{"A321", {AircraftType::kA321, 2500, 33000, 50, 70000, 200, 5, 1000, 0, 0}, {}},
                              PlanCase{"ACJ", {AircraftType::kACJ, 500, 33000, 50, 50000, 0, 0, 19000, 0, 0}, {}}}) {
        SCOPED_TRACE(c.name);
        const FuelPlan computed = PlanFuel(c.input);
        // Starting from the plan of a different trip means that LoadTanks has to replace the old
        // block, tank and shortfall figures; any left over would show up below.
        FuelPlan chosen = PlanFuel({c.input.type, 100, 33000, 50, 50000, 0, 0, 0, 0, 0});
        LoadTanks(c.input.type, computed.blockFuelKg, chosen);
        EXPECT_EQ(chosen.blockFuelKg, computed.blockFuelKg);
        EXPECT_EQ(chosen.innerTankKg, computed.innerTankKg);
        EXPECT_EQ(chosen.outerTankKg, computed.outerTankKg);
        EXPECT_EQ(chosen.centerTankKg, computed.centerTankKg);
        EXPECT_FLOAT_EQ(chosen.centerFill, computed.centerFill);
        EXPECT_EQ(chosen.shortfallKg, computed.shortfallKg);
    }
}

TEST(FuelPlan, PassesUseTheGuessedAndThenTheFirstTripWeight) {
    const FuelPlanInput in{AircraftType::kA320, 800, 35000, 40, 60000, 200, 5, 1000, 0, 0};
    const FuelPlan plan = PlanFuel(in);
    // The first pass guesses 20 kg of fuel per NM, here 60000 + 16000 = 76000 kg; the second uses
    // the first pass's trip fuel instead. There is no third pass.
    EXPECT_EQ(plan.firstPassTripKg, TripFuelKg(800, 35000, 40, 60000 + 20 * 800, AircraftType::kA320));
    EXPECT_EQ(plan.tripFuelKg, TripFuelKg(800, 35000, 40, 60000 + plan.firstPassTripKg, AircraftType::kA320));
    // The reserve is the truncated exact percentage.
    EXPECT_EQ(plan.reserveFuelKg, plan.tripFuelKg * 5 / 100);
}

TEST(FuelPlan, ReserveIsTruncated) {
    struct Case {
        std::int32_t percent, expectedPercentOf3984;
    };
    // Truncation goes toward zero, so 5 % of 3984 = 199.2 gives 199 and -5 % gives -199, not -200.
    // The percentage does not feed back into the trip fuel, which stays 3984 in every case.
    for (const Case c : {Case{5, 199}, Case{10, 398}, Case{1, 39}, Case{100, 3984}, Case{0, 0}, Case{-5, -199}}) {
        const FuelPlan plan = PlanFuel({AircraftType::kA320, 500, 33000, 50, 55000, 0, c.percent, 0, 0, 0});
        EXPECT_EQ(plan.reserveFuelKg, c.expectedPercentOf3984) << c.percent;
    }
}

TEST(FuelPlan, AbsurdInputsGiveSaturatedFiguresAndAShortfall) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    // Each sum must stop at the largest 32-bit value. The tanks still take no more than their
    // capacity, so the shortfall is that value less the 18728 kg total.
    const FuelPlan huge = PlanFuel({AircraftType::kA320, kMax, 33000, 50, kMax, kMax, kMax, kMax, kMax, kMax});
    EXPECT_EQ(huge.tripFuelKg, kMax);
    EXPECT_EQ(huge.reserveFuelKg, kMax);
    EXPECT_EQ(huge.blockFuelKg, kMax);
    EXPECT_EQ(huge.innerTankKg, 5435);
    EXPECT_EQ(huge.centerTankKg, 6476);
    EXPECT_EQ(huge.shortfallKg, kMax - 18728);

    const std::int32_t values[] = {kMin, -1, 0, 1, 1000, kMax};
    for (std::int32_t d : values)
        for (std::int32_t z : values)
            for (std::int32_t extra : values) {
                // One value is used for all five allowance fields, the reserve percentage
                // included, so that their extremes add up in the same direction.
                const FuelPlan p = PlanFuel({AircraftType::kA321, d, 33000, 50, z, extra, extra, extra, extra, extra});
                EXPECT_LE(p.innerTankKg, 6084);
                EXPECT_LE(p.centerTankKg, 6437);
                EXPECT_GE(p.shortfallKg, -1);
            }
}

}  // namespace
}  // namespace quorvane::config
