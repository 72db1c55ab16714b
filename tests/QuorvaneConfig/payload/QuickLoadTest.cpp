// SPDX-License-Identifier: GPL-3.0-or-later
// The quick loads: empty, full, and the random load with its seeded draw,
// its rounding, the bags in the holds and the MZFW.
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "QuorvaneConfig/payload/QuickLoad.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace quorvane::config {
namespace {

using quorvane::test::TempDir;

const AircraftCatalogueEntry& Aircraft(AircraftType type) { return *FindCatalogueEntry(type); }

std::int32_t KilogramZfw(const AircraftCatalogueEntry& aircraft, std::uint32_t emptyKg, const PayloadPositions& p) {
    return RecomputeWeights(aircraft, p.firstPax, p.secondPax, p.forwardPercent, p.aftPercent, emptyKg, 1.0f)
        .zeroFuelWeightKg;
}

// The engine's outputs are fixed by the C++ standard; the distribution is ours.
TEST(QuickLoad, TheSameSeedGivesTheSameDrawEverywhere) {
    std::mt19937 engine;  // the standard's default seed, 5489: first output 3499211612
    EXPECT_EQ(UniformWhole(engine, 0, 99), 12u);
    EXPECT_EQ(UniformWhole(engine, 7, 7), 7u) << "a span of one takes nothing from the engine";
    EXPECT_EQ(UniformWhole(engine, 9, 3), 9u) << "an empty span gives its low end";
    std::mt19937 full;
    EXPECT_EQ(UniformWhole(full, 0, 0xFFFFFFFFu), 3499211612u) << "the whole range is the engine's output";

    // Worked out by hand from the engine's published algorithm.
    const std::pair<std::uint32_t, RandomLoadDraw> seeds[] = {
        {0, {61, 24}}, {1, {81, 26}}, {42, {60, 8}}, {4294967295u, {79, 29}}, {5489, {88, 8}}};
    for (const auto& [seed, draw] : seeds) {
        SCOPED_TRACE(seed);
        const RandomLoadDraw got = DrawRandomLoad(seed);
        EXPECT_EQ(got.loadFactorPercent, draw.loadFactorPercent);
        EXPECT_EQ(got.extraCargoPercent, draw.extraCargoPercent);
    }
}

TEST(QuickLoad, DrawsCoverTheirRangesEvenly) {
    std::map<std::uint32_t, int> factors;
    std::set<std::uint32_t> extras;
    for (std::uint32_t seed = 0; seed < 4100; ++seed) {
        const RandomLoadDraw draw = DrawRandomLoad(seed);
        ASSERT_GE(draw.loadFactorPercent, 60u);
        ASSERT_LE(draw.loadFactorPercent, 100u);
        ASSERT_LE(draw.extraCargoPercent, 40u);
        ++factors[draw.loadFactorPercent];
        extras.insert(draw.extraCargoPercent);
    }
    EXPECT_EQ(factors.size(), 41u);
    EXPECT_EQ(extras.size(), 41u);
    // About 100 draws each; a skewed distribution would leave some far off.
    for (const auto& [factor, count] : factors) {
        EXPECT_GT(count, 55) << factor;
        EXPECT_LT(count, 150) << factor;
    }
}

TEST(QuickLoad, EmptyAndFullAreTheEndsOfEverySlider) {
    for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue()) {
        SCOPED_TRACE(aircraft.label);
        EXPECT_EQ(EmptyLoad(), (PayloadPositions{0, 0, 0, 0}));
        EXPECT_EQ(FullLoad(aircraft),
                  (PayloadPositions{aircraft.firstStationSeats, aircraft.secondStationSeats, 100, 100}));
    }
}

TEST(QuickLoad, RandomLoadRoundsEachCabinAndPutsTheBagsInTheHolds) {
    const struct {
        AircraftType type;
        RandomLoadDraw draw;
        PayloadPositions expected;
    } cases[] = {
        // 9.6 and 110.4 passengers; 1800 kg of bags, 771 kg forward (22.7 %), 1029 kg aft (22.7 %), rounded up.
        {AircraftType::kA320, {80, 0}, {10, 110, 23, 23}},
        {AircraftType::kA320, {80, 10}, {10, 110, 33, 33}},
        // Halves round up: 49.5 economy passengers on the A318 and 4.5 crew on the ACJ.
        {AircraftType::kA318, {50, 0}, {4, 50, 22, 22}},
        {AircraftType::kACJ, {75, 0}, {5, 27, 10, 10}},
        // Equal holds share the bags equally.
        {AircraftType::kA321, {100, 40}, {16, 169, 65, 65}},
        {AircraftType::kA319, {60, 0}, {5, 70, 22, 22}},
        {AircraftType::kA320, {0, 0}, {0, 0, 0, 0}},
        // Out-of-range draws are held to their ranges.
        {AircraftType::kA320, {250, 90}, {12, 138, 69, 69}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(AircraftTypeLabel(c.type)) + " at " + std::to_string(c.draw.loadFactorPercent) + " %");
        const AircraftCatalogueEntry& aircraft = Aircraft(c.type);
        const std::uint32_t emptyKg = static_cast<std::uint32_t>(aircraft.defaultEmptyWeightLb * 0.4536);
        const PayloadPositions got =
            RandomLoad(aircraft, emptyKg, TableWeightLimits(c.type).maxZeroFuelWeightKg, c.draw);
        EXPECT_EQ(got, c.expected);
        // Every bag has its room: each hold holds at least its share.
        const std::uint32_t bagsKg = (got.firstPax + got.secondPax) * kBagMassPerPassengerKg;
        EXPECT_GE(got.forwardPercent * aircraft.forwardCapacityKg / 100 + got.aftPercent * aircraft.aftCapacityKg / 100,
                  bagsKg);
    }
}

// Small holds show the cap at 100 % and a hold without capacity.
TEST(QuickLoad, HoldsNeverGoBeyondFull) {
    AircraftCatalogueEntry small = Aircraft(AircraftType::kA320);
    small.forwardCapacityKg = 500;
    small.aftCapacityKg = 0;
    const PayloadPositions got = RandomLoad(small, 40000, 0, {100, 40});
    EXPECT_EQ(got.forwardPercent, 100u) << "2250 kg of bags in a 500 kg hold";
    EXPECT_EQ(got.aftPercent, 0u);
    small.forwardCapacityKg = 0;
    EXPECT_EQ(RandomLoad(small, 40000, 0, {100, 40}).forwardPercent, 0u);
}

TEST(QuickLoad, RandomLoadStaysWithinTheMzfw) {
    const AircraftCatalogueEntry& a320 = Aircraft(AircraftType::kA320);
    const std::int32_t mzfw = 62500;
    // Heavy aircraft: the cargo comes off first, the larger hold first, and the passengers stay.
    PayloadPositions got = RandomLoad(a320, 50000, mzfw, {100, 40});
    EXPECT_EQ(got.firstPax, 12u);
    EXPECT_EQ(got.secondPax, 138u);
    EXPECT_LE(KilogramZfw(a320, 50000, got), mzfw);
    EXPECT_GT(KilogramZfw(a320, 50000, {got.firstPax, got.secondPax, got.forwardPercent + 1, got.aftPercent}), mzfw)
        << "no more cargo than needed comes off";
    // Heavier still: no cargo at all, then economy passengers leave before business.
    got = RandomLoad(a320, 60000, mzfw, {100, 40});
    EXPECT_EQ(got, (PayloadPositions{12, 21, 0, 0})) << "2500 kg left: 900 kg business, 21 x 75 kg economy";
    // An empty aircraft already above the limit takes nothing.
    EXPECT_EQ(RandomLoad(a320, 63000, mzfw, {100, 40}), EmptyLoad());
    // Without a known limit nothing comes off.
    EXPECT_EQ(RandomLoad(a320, 60000, 0, {100, 0}), (PayloadPositions{12, 138, 29, 29}));
}

TEST(QuickLoad, TheModelMovesItsSlidersAndShowsTheMzfwLine) {
    TempDir dir;
    // 50000 kg empty (110229 lb) and an MTOW of its own that does not touch the MZFW.
    dir.Write("SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg",
              "[WEIGHT_AND_BALANCE]\r\nempty_weight=110230\r\nmax_gross_weight=170000\r\n");
    LoadManagerModel model(AircraftType::kA320, dir.Path());
    EXPECT_EQ(model.Limits().maxTakeoffWeightKg, 78000) << "the table until the file is read";
    model.Open();
    EXPECT_EQ(model.EmptyWeightKg(), 50000u);
    EXPECT_EQ(model.Limits().maxZeroFuelWeightKg, 62500);
    EXPECT_EQ(model.Limits().maxTakeoffWeightKg, 77112);
    EXPECT_EQ(model.ZeroFuelWeightLimitText(), "MZFW 62,500 kg \xC2\xB7 margin 12,500 kg");
    EXPECT_EQ(model.ZeroFuelWeightCheck().level, LimitLevel::kNormal);

    model.LoadFull();
    EXPECT_EQ(model.FirstPax(), 12u);
    EXPECT_EQ(model.AftPercent(), 100u);
    EXPECT_EQ(model.CurrentZeroFuelWeightKg(), 69188);
    EXPECT_EQ(model.ZeroFuelWeightLimitText(), "MZFW 62,500 kg \xC2\xB7 above MZFW by 6,688 kg");
    EXPECT_EQ(model.ZeroFuelWeightCheck().level, LimitLevel::kRed);
    model.SetUnit(WeightUnit::kPounds);
    EXPECT_EQ(model.ZeroFuelWeightLimitText(), "MZFW 137,787 lb \xC2\xB7 above MZFW by 14,744 lb");
    EXPECT_EQ(model.ZeroFuelWeightCheck().marginKg, -6688) << "kilograms inside whatever the unit shown";

    model.LoadRandom({100, 40});
    EXPECT_LE(model.ZeroFuelWeightCheck().weightKg, 62500);
    EXPECT_EQ(model.ZeroFuelWeightCheck().level, LimitLevel::kAmber);
    EXPECT_EQ(model.Figures().zeroFuelWeightKg, model.CurrentZeroFuelWeightKg());

    model.LoadEmpty();
    EXPECT_EQ(model.FirstPax() + model.SecondPax() + model.ForwardPercent() + model.AftPercent(), 0u);
    EXPECT_EQ(model.Figures().paxTotal, 0u);
}

}  // namespace
}  // namespace quorvane::config
