// SPDX-License-Identifier: GPL-3.0-or-later
// The take-off and landing weights of a plan against the MTOW and the MLW.
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvane::config {
namespace {

// Checks how a fuel plan is weighed against the aircraft's weight limits. Each test builds a
// FuelPlannerModel, fills a set of field texts, has Validate turn them into a plan and then reads
// weights, levels or text lines back from the model. The checks follow the last successful plan,
// so Validate has to run before there is anything to read. Weights are held in kilograms, and the
// unit switch changes only what is displayed.
constexpr const char* kDot = " \xC2\xB7 ";

// The A320 example: ZFW 55000, FOB 5383 with 200 kg taxi, trip 3984: TOW 60183, LW 56199.
FuelPlannerFields A320Example(const FuelPlannerModel& model) {
    // Taxi, route reserve and final fuel come from the model's defaults, and the expected block
    // rests on them: 200 + 3984 + 199 + 1000 = 5383.
    FuelPlannerFields f = model.InitialFields();
    f.distance = "500";
    f.altitude = "33000";
    f.zeroFuelWeight = "55000";
    return f;
}

TEST(FuelPlannerLimits, TakeoffAndLandingWeightsAgainstTheTable) {
    FuelPlannerModel model(AircraftType::kA320, 0);
    EXPECT_EQ(model.TakeoffLimitText(), "") << "nothing before the first plan";
    EXPECT_EQ(model.LandingLimitText(), "");
    EXPECT_EQ(model.TakeoffCheck().level, LimitLevel::kNormal);
    EXPECT_EQ(model.Limits().maxTakeoffWeightKg, 78000);

    FuelPlannerFields f = A320Example(model);
    ASSERT_EQ(model.Validate(f), ValidateOutcome::kPlanned);
    EXPECT_EQ(model.TakeoffCheck().weightKg, 60183);
    EXPECT_EQ(model.LandingCheck().weightKg, 56199);
    EXPECT_EQ(model.TakeoffLimitText(),
              std::string("TOW 60,183 kg") + kDot + "MTOW 78,000 kg" + kDot + "margin 17,817 kg");
    EXPECT_EQ(model.LandingLimitText(),
              std::string("LW 56,199 kg") + kDot + "MLW 66,000 kg" + kDot + "margin 9,801 kg");
    EXPECT_EQ(model.TakeoffCheck().level, LimitLevel::kNormal);

    // The unit switch turns the lines with the fields; the weights inside stay.
    ASSERT_TRUE(model.SetUnit(WeightUnit::kPounds, f));
    // The lines round to the nearest pound at 0.4536 kg per lb: 60183 / 0.4536 = 132678.57 shows
    // as 132,679.
    EXPECT_EQ(model.TakeoffLimitText(),
              std::string("TOW 132,679 lb") + kDot + "MTOW 171,958 lb" + kDot + "margin 39,279 lb");
    EXPECT_EQ(model.LandingLimitText(),
              std::string("LW 123,896 lb") + kDot + "MLW 145,503 lb" + kDot + "margin 21,607 lb");
    EXPECT_EQ(model.TakeoffCheck().weightKg, 60183);

    // A failed Validate leaves the last plan's lines.
    f.distance = "";
    ASSERT_EQ(model.Validate(f), ValidateOutcome::kMissingMandatory);
    EXPECT_EQ(model.TakeoffCheck().weightKg, 60183);
}

TEST(FuelPlannerLimits, AmberNearTheLimitsAndRedAboveThem) {
    // The second and third limits are the ones shown as MTOW and MLW. Red starts strictly above a
    // limit, so 60183 against 60183 leaves margin 0 and is still amber.
    const struct {
        const char* what;
        WeightLimits limits;
        LimitLevel takeoff, landing;
        std::string takeoffText, landingText;
    } cases[] = {
        {"near both",
         {62500, 62000, 57000},
         LimitLevel::kAmber,
         LimitLevel::kAmber,
         std::string("TOW 60,183 kg") + kDot + "MTOW 62,000 kg" + kDot + "margin 1,817 kg",
         std::string("LW 56,199 kg") + kDot + "MLW 57,000 kg" + kDot + "margin 801 kg"},
        {"above both (an aircraft file's MTOW)",
         {62500, 60000, 56000, true},
         LimitLevel::kRed,
         LimitLevel::kRed,
         std::string("TOW 60,183 kg") + kDot + "MTOW 60,000 kg" + kDot +
             "above MTOW by 183 kg: the block fuel cannot be loaded without passing MTOW",
         std::string("LW 56,199 kg") + kDot + "MLW 56,000 kg" + kDot + "above MLW by 199 kg"},
        {"exactly at the MTOW",
         {62500, 60183, 66000},
         LimitLevel::kAmber,
         LimitLevel::kNormal,
         std::string("TOW 60,183 kg") + kDot + "MTOW 60,183 kg" + kDot + "margin 0 kg",
         std::string("LW 56,199 kg") + kDot + "MLW 66,000 kg" + kDot + "margin 9,801 kg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FuelPlannerModel model(AircraftType::kA320, 0);
        model.SetWeightLimits(c.limits);
        FuelPlannerFields f = A320Example(model);
        // Passing a limit does not change the outcome: the red row returns kPlanned too, so a
        // caller has to read the checks to learn of it.
        ASSERT_EQ(model.Validate(f), ValidateOutcome::kPlanned) << "no box: the line says it";
        EXPECT_EQ(model.TakeoffCheck().level, c.takeoff);
        EXPECT_EQ(model.LandingCheck().level, c.landing);
        EXPECT_EQ(model.TakeoffLimitText(), c.takeoffText);
        EXPECT_EQ(model.LandingLimitText(), c.landingText);
    }
}

// Hand-typed negative allowances still give defined weights.
TEST(FuelPlannerLimits, TheTaxiFuelComesOffTheRampWeight) {
    FuelPlannerModel model(AircraftType::kA321, 0);
    FuelPlannerFields f = A320Example(model);
    // The two allowances sit at the ends of the 32-bit range. Taking this taxi fuel off adds
    // 2147483648 kg, one more than a 32-bit weight can hold.
    f.taxiFuel = "-2147483648";
    f.finalFuel = "2147483647";
    model.Validate(f);
    const LimitCheck check = model.TakeoffCheck();
    // The 64-bit operand stands first so that the whole sum is done in 64 bits; in 32 bits the
    // subtraction could overflow, which is undefined for signed integers.
    EXPECT_EQ(check.weightKg, std::int64_t{55000} + model.Plan().blockFuelKg - model.Input().taxiFuelKg);
    EXPECT_EQ(check.level, LimitLevel::kRed);
}

}  // namespace
}  // namespace quorvane::config
