// SPDX-License-Identifier: GPL-3.0-or-later
// The weight limits: the table, the MTOW of the aircraft file, the levels and the texts.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/aircraft/WeightLimits.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quorvane::config {
namespace {

using test::TempDir;

// Checks the limits from their source to the text shown for them. The built-in table gives three
// weights per type, and the takeoff weight may be replaced by the figure from an aircraft file,
// which is given in pounds. CheckLimit then turns a weight and a limit into a margin and a level,
// and the text functions format that result in the chosen unit. The file cases write real files to
// a temporary directory, while the other tests need no setup.
TEST(WeightLimits, TableOfEachType) {
    const struct {
        AircraftType type;
        std::int32_t mzfw, mtow, mlw;
    } rows[] = {{AircraftType::kA318, 54500, 68000, 57500}, {AircraftType::kA319, 58500, 75500, 62500},
                {AircraftType::kA320, 62500, 78000, 66000}, {AircraftType::kA321, 73800, 93500, 77800},
                {AircraftType::kACJ, 58500, 76500, 62500},  {AircraftType::kNone, 0, 0, 0},
                {static_cast<AircraftType>(9), 0, 0, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.type));
        const WeightLimits limits = TableWeightLimits(row.type);
        EXPECT_EQ(limits.maxZeroFuelWeightKg, row.mzfw);
        EXPECT_EQ(limits.maxTakeoffWeightKg, row.mtow);
        EXPECT_EQ(limits.maxLandingWeightKg, row.mlw);
        EXPECT_FALSE(limits.takeoffFromFile);
    }
}

TEST(WeightLimits, MaxGrossWeightOfTheFileInKilograms) {
    TempDir dir;
    const struct {
        const char* section;
        std::optional<std::int32_t> kg;
    } cases[] = {
        {"max_gross_weight=172000\n", 78019},      // 78019.2 truncated
        {"MAX_GROSS_WEIGHT = 150000.9\n", 68040},  // the whole pounds, any case
        {"max_gross_weight=\"166449\"\n", 75501},  // quotes as every value's
        {"max_gross_weight=3\n", 1},               // the smallest that is a kilogram
        {"max_gross_weight=2\n", std::nullopt},    // 0.9 kg
        {"max_gross_weight=0\n", std::nullopt},
        {"max_gross_weight=-172000\n", std::nullopt},
        {"max_gross_weight=heavy\n", std::nullopt},
        {"max_gross_weight=\n", std::nullopt},
        {"max_gross_weight=99999999999\n", 974098582},  // saturated pounds, converted
        {"empty_weight=93500\n", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        // The cases share one file name, so each must be read before the next one is written.
        const std::string file = dir.Write("aircraft.cfg", std::string("[WEIGHT_AND_BALANCE]\n") + c.section);
        EXPECT_EQ(FileMaxTakeoffWeightKg(file), c.kg);
    }
    // Another section's key does not count, nor a missing file.
    EXPECT_EQ(FileMaxTakeoffWeightKg(dir.Write("other.cfg", "[GENERAL]\nmax_gross_weight=172000\n")), std::nullopt);
    EXPECT_EQ(FileMaxTakeoffWeightKg(dir / "absent.cfg"), std::nullopt);
}

// The first present file decides; the second is only read when the first is absent.
TEST(WeightLimits, TheFirstPresentFileGivesTheMtow) {
    TempDir dir;
    // This only forms the path; the file does not exist until the later write.
    const std::string cfm = dir / "cfm.cfg";
    const std::string iae = dir.Write("iae.cfg", "[WEIGHT_AND_BALANCE]\nmax_gross_weight=160000\n");

    WeightLimits limits = ReadWeightLimits(AircraftType::kA320, {cfm, iae});
    EXPECT_EQ(limits.maxTakeoffWeightKg, 72576);
    EXPECT_TRUE(limits.takeoffFromFile);
    EXPECT_EQ(limits.maxZeroFuelWeightKg, 62500) << "only the MTOW comes from the file";
    EXPECT_EQ(limits.maxLandingWeightKg, 66000);

    // Now the first file exists but has no max_gross_weight. The result must fall back to the
    // table's 78000, not move on to the 72576 kg of the second file.
    dir.Write("cfm.cfg", "[WEIGHT_AND_BALANCE]\nempty_weight=93500\n");
    limits = ReadWeightLimits(AircraftType::kA320, {cfm, iae});
    EXPECT_EQ(limits.maxTakeoffWeightKg, 78000);
    EXPECT_FALSE(limits.takeoffFromFile);

    EXPECT_EQ(ReadWeightLimits(AircraftType::kNone, {iae}).maxTakeoffWeightKg, 0) << "no type, no limit";
    EXPECT_EQ(ReadWeightLimits(AircraftType::kA318, {}).maxTakeoffWeightKg, 68000);
}

// The margin is the limit less the weight, and amber starts at 95 % of the limit: 0.95 * 62500 =
// 59375. A limit of 0 means unknown and gives a margin of 0 and the normal level, whatever the
// weight. The two extreme weights show a clamp to plus or minus 2^40 before the subtraction, which
// keeps it from overflowing.
TEST(WeightLimits, LevelsAndMargins) {
    const struct {
        std::int64_t weightKg;
        std::int32_t limitKg;
        std::int64_t marginKg;
        LimitLevel level;
    } cases[] = {
        {61258, 62500, 1242, LimitLevel::kAmber},   // 98 %
        {59374, 62500, 3126, LimitLevel::kNormal},  // just below 95 %
        {59375, 62500, 3125, LimitLevel::kAmber},   // 95 % exactly
        {62500, 62500, 0, LimitLevel::kAmber},      // at the limit is not above it
        {62501, 62500, -1, LimitLevel::kRed},
        {63100, 62500, -600, LimitLevel::kRed},
        {0, 62500, 62500, LimitLevel::kNormal},
        {-500, 62500, 63000, LimitLevel::kNormal},
        {70000, 0, 0, LimitLevel::kNormal},  // no limit known
        {std::numeric_limits<std::int64_t>::max(), 62500, 62500 - (std::int64_t{1} << 40), LimitLevel::kRed},
        {std::numeric_limits<std::int64_t>::min(), 62500, 62500 + (std::int64_t{1} << 40), LimitLevel::kNormal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weightKg);
        const LimitCheck check = CheckLimit(c.weightKg, c.limitKg);
        EXPECT_EQ(check.limitKg, c.limitKg);
        EXPECT_EQ(check.marginKg, c.marginKg);
        EXPECT_EQ(check.level, c.level);
    }
}

// The separator is a middle dot in UTF-8. The space after \xB7 also ends the hex escape, which
// would otherwise take in a following hex digit. In pounds, 62500 / 0.4536 = 137786.6 is shown as
// 137,787 and 1242 / 0.4536 = 2738.1 as 2,738.
TEST(WeightLimits, TextsWithThousandsSeparatorsInTheUnitShown) {
    EXPECT_EQ(LimitText(kMzfwName, CheckLimit(61258, 62500), WeightUnit::kKilograms),
              "MZFW 62,500 kg \xC2\xB7 margin 1,242 kg");
    EXPECT_EQ(LimitText(kMzfwName, CheckLimit(63100, 62500), WeightUnit::kKilograms),
              "MZFW 62,500 kg \xC2\xB7 above MZFW by 600 kg");
    // Pounds: each figure converted and rounded on its own.
    EXPECT_EQ(LimitText(kMzfwName, CheckLimit(61258, 62500), WeightUnit::kPounds),
              "MZFW 137,787 lb \xC2\xB7 margin 2,738 lb");
    EXPECT_EQ(WeightAndLimitText(kTowName, kMtowName, CheckLimit(64383, 78000), WeightUnit::kKilograms),
              "TOW 64,383 kg \xC2\xB7 MTOW 78,000 kg \xC2\xB7 margin 13,617 kg");
    EXPECT_EQ(ShownWeightText(1, WeightUnit::kPounds), "2 lb");
    EXPECT_EQ(ShownWeightText(-1, WeightUnit::kPounds), "-2 lb");

    EXPECT_EQ(LimitLevelName(LimitLevel::kNormal), "normal");
    EXPECT_EQ(LimitLevelName(LimitLevel::kAmber), "amber");
    EXPECT_EQ(LimitLevelName(LimitLevel::kRed), "red");
}

}  // namespace
}  // namespace quorvane::config
