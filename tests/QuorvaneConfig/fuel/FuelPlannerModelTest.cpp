// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace quorvane::config {
namespace {

// Exercises the fuel planner's cycle from typed text to shown text: Validate reads the fields as
// whole numbers in the unit in force, plans in kilograms and writes trip, block and tank texts
// back into the same fields. SetUnit rewrites the shown weights but remembers what they were
// converted from, so untouched texts survive a round trip. The caller holds the fields while the
// model holds unit, input and last plan, so a switch to pounds has to come before pound texts are
// typed. The helper here takes its allowances, in kilograms, from a fresh model. The last tests
// compare plans with the weight limits.
FuelPlannerFields Flight(std::string distance, std::string altitude, std::string costIndex, std::string zfw) {
    FuelPlannerModel fresh(AircraftType::kA320, 0);
    FuelPlannerFields f = fresh.InitialFields();
    f.distance = std::move(distance);
    f.altitude = std::move(altitude);
    f.costIndex = std::move(costIndex);
    f.zeroFuelWeight = std::move(zfw);
    return f;
}

TEST(FuelPlannerModel, OpeningTexts) {
    const FuelPlannerFields f = FuelPlannerModel(AircraftType::kA320, 0).InitialFields();
    EXPECT_EQ(f.costIndex, "50");
    EXPECT_EQ(f.zeroFuelWeight, "");
    EXPECT_EQ(f.taxiFuel, "200");
    EXPECT_EQ(f.routeReserve, "5");
    EXPECT_EQ(f.finalFuel, "1000");
    EXPECT_EQ(f.alternateFuel, "0");
    EXPECT_EQ(f.extraFuel, "0");
    for (const std::string* s : {&f.distance, &f.altitude, &f.tripFuel, &f.fob, &f.leftOuter, &f.leftInner, &f.center,
                                 &f.rightInner, &f.rightOuter})
        EXPECT_EQ(*s, "");
    // The second constructor argument prefills the zero fuel weight only when it is positive; 0
    // and -3 both leave the box empty, so the user has to type one.
    EXPECT_EQ(FuelPlannerModel(AircraftType::kA320, 61599).InitialFields().zeroFuelWeight, "61599");
    EXPECT_EQ(FuelPlannerModel(AircraftType::kA320, -3).InitialFields().zeroFuelWeight, "");

    const FuelPlannerModel m(AircraftType::kA321, 0);
    EXPECT_EQ(m.Unit(), WeightUnit::kKilograms);
    EXPECT_EQ(m.WeightUnitLabel(), "kg");
    EXPECT_EQ(m.CostIndexUnitLabel(), "kg/min");
    // The plan can be read before any Validate and then holds a block of 0.
    EXPECT_EQ(m.Plan().blockFuelKg, 0);
}

TEST(FuelPlannerModel, ReadWholeNumber) {
    struct Case {
        std::string text;
        std::int32_t value;
    };
    // Reading skips leading blanks, takes an optional sign and stops at the first character that
    // is not a digit. Text without digits gives 0, and numbers beyond 32 bits stop at the nearest
    // end of the range. With 97 zeros before "12" the 98th character is the 1, so the 2 is cut off
    // and the result is 1.
    const Case cases[] = {
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"12abc", 12},
        {"  42", 42},
        {"+7", 7},
        {"-7", -7},
        {"99999999999", std::numeric_limits<std::int32_t>::max()},
        {"-99999999999", std::numeric_limits<std::int32_t>::min()},
        {std::string(97, ' ') + "5", 5},
        // Only the first 98 characters are read.
        {std::string(98, ' ') + "5", 0},
        {std::string(97, '0') + "12", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(FuelPlannerModel::ReadWholeNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(FuelPlannerModel, ValidateShowsThePlan) {
    FuelPlannerModel m(AircraftType::kA320, 0);
    FuelPlannerFields f = Flight("500", "33000", "50", "55000");
    EXPECT_EQ(m.Validate(f), ValidateOutcome::kPlanned);
    EXPECT_EQ(f.tripFuel, "3984");
    // Block fuel is taxi + trip + reserve + final: 5 % of 3984 is 199.2, cut to 199, so 200 + 3984
    // + 199 + 1000 = 5383.
    EXPECT_EQ(f.fob, "5383");
    // The block is split evenly over the inner tanks first: 2 x 2691 = 5382. The odd kilogram goes
    // to the center tank, which is why it shows 1 although the inner tanks are only half full.
    EXPECT_EQ(f.leftInner, "2691 (49.5%)");
    EXPECT_EQ(f.rightInner, "2691 (49.5%)");
    EXPECT_EQ(f.leftOuter, "0 (0.0%)");
    EXPECT_EQ(f.rightOuter, "0 (0.0%)");
    EXPECT_EQ(f.center, "1 (0.0%)");
    // The allowances keep the text typed.
    EXPECT_EQ(f.taxiFuel, "200");
    EXPECT_EQ(m.Input().zeroFuelWeightKg, 55000);
    EXPECT_EQ(m.Input().finalFuelKg, 1000);

    FuelPlannerFields g = Flight("2000", "33000", "30", "58000");
    EXPECT_EQ(m.Validate(g), ValidateOutcome::kPlanned);
    EXPECT_EQ(g.tripFuel, "14341");
    EXPECT_EQ(g.fob, "16258");
    // Here the inner tanks are full, so the outer ones fill next and the center takes the rest:
    // 16258 - 2 x 5435 - 2 x 691 = 4006. The percentage is the share of each tank's own capacity.
    EXPECT_EQ(g.leftInner, "5435 (100.0%)");
    EXPECT_EQ(g.leftOuter, "691 (100.0%)");
    EXPECT_EQ(g.center, "4006 (61.9%)");
}

TEST(FuelPlannerModel, ShortfallAfterTheResultsAndNoOuterTanks) {
    FuelPlannerModel m(AircraftType::kA321, 0);
    FuelPlannerFields f = Flight("2500", "33000", "50", "70000");
    // A shortfall is not a refusal: the plan is kept and the fields are written as for kPlanned,
    // only the outcome differs.
    EXPECT_EQ(m.Validate(f), ValidateOutcome::kShortfall);
    // The full tanks hold 2 x 6084 + 6437 = 18605 kg, and the block needs 21605, so 3000 kg find
    // no room.
    EXPECT_EQ(m.Plan().shortfallKg, 3000);
    EXPECT_EQ(f.tripFuel, "19434");
    EXPECT_EQ(f.fob, "21605");
    EXPECT_EQ(f.leftInner, "6084 (100.0%)");
    EXPECT_EQ(f.center, "6437 (100.0%)");
    // An aircraft without outer tanks gets dashes, which tells a missing tank from an empty one
    // shown as "0 (0.0%)".
    EXPECT_EQ(f.leftOuter, "---");
    EXPECT_EQ(f.rightOuter, "---");
}

TEST(FuelPlannerModel, MandatoryFieldsLeaveEverythingAsItWas) {
    struct Case {
        const char* name;
        std::string distance, altitude, costIndex, zfw;
        bool pounds;
    };
    // A mandatory value counts as filled only when it is above zero after reading and conversion.
    // "high" reads as 0, and 2 lb x 0.4536 = 0.9 kg is cut to 0, so both are refused like an empty
    // box.
    const Case cases[] = {
        {"cost index 0", "500", "33000", "0", "55000", false},
        {"empty distance", "", "33000", "50", "55000", false},
        {"altitude not a number", "500", "high", "50", "55000", false},
        {"empty zero fuel weight", "500", "33000", "50", "", false},
        {"negative distance", "-500", "33000", "50", "55000", false},
        {"negative cost index", "500", "33000", "-1", "55000", false},
        {"negative zero fuel weight", "500", "33000", "50", "-55000", false},
        {"1 lb is 0 kg", "500", "33000", "50", "1", true},
        {"2 lb is 0 kg as well", "500", "33000", "50", "2", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FuelPlannerModel m(AircraftType::kA320, 0);
        FuelPlannerFields earlier = Flight("500", "33000", "50", "55000");
        // The switch comes before the first Validate, so the earlier plan is made in pounds as
        // well and the row's weight is later read as pounds.
        if (c.pounds) m.SetUnit(WeightUnit::kPounds, earlier);
        // A first plan has to exist, otherwise the comparisons below would only show that empty
        // results stay empty.
        ASSERT_NE(m.Validate(earlier), ValidateOutcome::kMissingMandatory);
        const FuelPlan plan = m.Plan();
        FuelPlannerFields f = earlier;
        f.distance = c.distance;
        f.altitude = c.altitude;
        f.costIndex = c.costIndex;
        f.zeroFuelWeight = c.zfw;
        // Copied after the bad value is put in, so any difference found later was made by
        // Validate.
        const FuelPlannerFields before = f;
        EXPECT_EQ(m.Validate(f), ValidateOutcome::kMissingMandatory);
        EXPECT_EQ(f.tripFuel, before.tripFuel);
        EXPECT_EQ(f.fob, before.fob);
        EXPECT_EQ(f.leftInner, before.leftInner);
        EXPECT_EQ(f.center, before.center);
        EXPECT_EQ(m.Plan().blockFuelKg, plan.blockFuelKg);
    }
    // 3 lb is 1 kg: filled.
    FuelPlannerModel m(AircraftType::kA320, 0);
    // The weight is left empty here and typed after the switch; typed before it, the 3 would be
    // converted as kilograms.
    FuelPlannerFields f = Flight("500", "33000", "50", "");
    m.SetUnit(WeightUnit::kPounds, f);
    f.zeroFuelWeight = "3";
    // Only the mandatory check matters for so light an aircraft: 3 x 0.4536 = 1.36 is cut to 1,
    // the smallest weight that passes.
    EXPECT_NE(m.Validate(f), ValidateOutcome::kMissingMandatory);
    EXPECT_EQ(m.Input().zeroFuelWeightKg, 1);
}

TEST(FuelPlannerModel, ValidateInPounds) {
    FuelPlannerModel m(AircraftType::kA320, 0);
    FuelPlannerFields f = Flight("500", "33000", "50", "");
    m.SetUnit(WeightUnit::kPounds, f);
    // Fields are cut, not rounded: 200 / 0.4536 = 440.9 shows as 440.
    EXPECT_EQ(f.taxiFuel, "440");
    EXPECT_EQ(f.finalFuel, "2204");
    // One pound more than the 121252 shown for 55000 kg, because 121252 x 0.4536 = 54999.9 would
    // be cut to 54999.
    f.zeroFuelWeight = "121253";
    EXPECT_EQ(m.Validate(f), ValidateOutcome::kPlanned);
    // Typed pounds become kilograms by the display factor.
    EXPECT_EQ(m.Input().zeroFuelWeightKg, 55000);
    // Validate reads the text on screen and not the kilograms it came from: 440 x 0.4536 = 199.6
    // becomes 199, one less than the default of 200.
    EXPECT_EQ(m.Input().taxiFuelKg, 199);
    EXPECT_EQ(m.Input().finalFuelKg, 999);
    EXPECT_EQ(m.Plan().tripFuelKg, 3984);
    // Both shortened allowances reach the block: 199 + 3984 + 199 + 999 = 5381, against 5383 when
    // planned in kilograms.
    EXPECT_EQ(m.Plan().blockFuelKg, 5381);
    EXPECT_EQ(f.tripFuel, "8783");
    EXPECT_EQ(f.fob, "11862");
    EXPECT_EQ(f.leftInner, "5930 (49.5%)");
    EXPECT_EQ(f.center, "2 (0.0%)");
}

// Alternate and extra fuel are typed in the window's unit and go into the block, the tanks and the take-off and
// landing weights (TOW = ZFW + block - taxi, LW = TOW - trip).
TEST(FuelPlannerModel, AlternateAndExtraFuelInEitherUnit) {
    struct Case {
        WeightUnit unit;
        std::string zfw, alternate, extra;
        std::int32_t alternateKg, extraKg, blockKg, towKg;
        std::string fob, leftInner, center;
    };
    // Empty alternate and extra boxes count as 0 and do not stop the plan, unlike the mandatory
    // fields. Second row: 5383 + 1190 + 500 = 7073, and TOW is 55000 + 7073 - 200 = 61873. In the
    // pound row the taxi fuel taken off is 199, giving 55000 + 7069 - 199 = 61870.
    const Case cases[] = {
        {WeightUnit::kKilograms, "55000", "0", "0", 0, 0, 5383, 60183, "5383", "2691 (49.5%)", "1 (0.0%)"},
        {WeightUnit::kKilograms, "55000", "1190", "500", 1190, 500, 7073, 61873, "7073", "3536 (65.1%)", "1 (0.0%)"},
        {WeightUnit::kKilograms, "55000", "", "", 0, 0, 5383, 60183, "5383", "2691 (49.5%)", "1 (0.0%)"},
        // 2623 lb and 1102 lb are 1189 and 499 kg; the pound defaults are 199 kg taxi and 999 kg final.
        {WeightUnit::kPounds, "121253", "2623", "1102", 1189, 499, 7069, 61870, "15584", "7791 (65.0%)", "2 (0.0%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alternate + " / " + c.extra);
        FuelPlannerModel m(AircraftType::kA320, 0);
        FuelPlannerFields f = Flight("500", "33000", "50", "");
        // For the kilogram rows this asks for the unit already in force and leaves the fields
        // alone. The row's texts go in afterwards so that they are read as typed in the row's
        // unit.
        m.SetUnit(c.unit, f);
        f.zeroFuelWeight = c.zfw;
        f.alternateFuel = c.alternate;
        f.extraFuel = c.extra;
        ASSERT_EQ(m.Validate(f), ValidateOutcome::kPlanned);
        EXPECT_EQ(m.Input().alternateFuelKg, c.alternateKg);
        EXPECT_EQ(m.Input().extraFuelKg, c.extraKg);
        EXPECT_EQ(m.Plan().blockFuelKg, c.blockKg);
        EXPECT_EQ(m.TakeoffCheck().weightKg, c.towKg);
        // The same 3984 kg trip holds for every row: alternate and extra fuel raise the weights
        // but do not feed back into the trip fuel.
        EXPECT_EQ(m.LandingCheck().weightKg, c.towKg - 3984);
        EXPECT_EQ(f.fob, c.fob);
        EXPECT_EQ(f.leftInner, c.leftInner);
        EXPECT_EQ(f.center, c.center);
        // The texts typed stay.
        EXPECT_EQ(f.alternateFuel, c.alternate);
        EXPECT_EQ(f.extraFuel, c.extra);
    }
}

TEST(FuelPlannerModel, UnitSwitchConvertsTheShownTexts) {
    FuelPlannerModel m(AircraftType::kA320, 0);
    FuelPlannerFields f = Flight("500", "33000", "50", "55000");
    ASSERT_EQ(m.Validate(f), ValidateOutcome::kPlanned);

    // The unit already in force changes nothing.
    const FuelPlannerFields same = f;
    // The return value tells whether the unit changed, so a caller can see that there is nothing
    // to redraw.
    EXPECT_FALSE(m.SetUnit(WeightUnit::kKilograms, f));
    EXPECT_EQ(f.zeroFuelWeight, same.zeroFuelWeight);
    EXPECT_EQ(f.leftInner, same.leftInner);

    EXPECT_TRUE(m.SetUnit(WeightUnit::kPounds, f));
    EXPECT_EQ(m.WeightUnitLabel(), "lb");
    EXPECT_EQ(m.CostIndexUnitLabel(), "100lb/h");
    EXPECT_EQ(f.zeroFuelWeight, "121252");
    EXPECT_EQ(f.taxiFuel, "440");
    EXPECT_EQ(f.finalFuel, "2204");
    EXPECT_EQ(f.tripFuel, "8783");
    EXPECT_EQ(f.fob, "11867");
    // The tank boxes come from the plan, the others from their texts.
    EXPECT_EQ(f.leftInner, "5932 (49.5%)");
    EXPECT_EQ(f.leftOuter, "0 (0.0%)");
    EXPECT_EQ(f.center, "2 (0.0%)");
    // Never converted.
    EXPECT_EQ(f.distance, "500");
    EXPECT_EQ(f.costIndex, "50");
    EXPECT_EQ(f.routeReserve, "5");
    EXPECT_FALSE(m.SetUnit(WeightUnit::kPounds, f));

    EXPECT_TRUE(m.SetUnit(WeightUnit::kKilograms, f));
    EXPECT_EQ(m.WeightUnitLabel(), "kg");
    // Back in kilograms untouched texts are the ones before the switch, not
    // 2204 lb truncated to 999 kg.
    EXPECT_EQ(f.finalFuel, "1000");
    EXPECT_EQ(f.zeroFuelWeight, "55000");
    EXPECT_EQ(f.taxiFuel, "200");
    EXPECT_EQ(f.tripFuel, "3984");
    EXPECT_EQ(f.fob, "5383");
    EXPECT_EQ(f.leftInner, "2691 (49.5%)");
    EXPECT_EQ(f.center, "1 (0.0%)");

    // So Validate after the round trip plans with the numbers typed first.
    EXPECT_EQ(m.Validate(f), ValidateOutcome::kPlanned);
    EXPECT_EQ(m.Input().zeroFuelWeightKg, 55000);
    EXPECT_EQ(m.Input().taxiFuelKg, 200);
    EXPECT_EQ(m.Input().finalFuelKg, 1000);
    EXPECT_EQ(f.tripFuel, "3984");
    EXPECT_EQ(f.fob, "5383");
}

// Each weight field, switched there and back in both directions: the shown
// text in the other unit is the truncated conversion, the text back is the
// one before.
TEST(FuelPlannerModel, UnitRoundTripGivesBackEveryText) {
    struct Case {
        std::string start;   // in the unit the round trip starts from
        std::string kgToLb;  // shown in pounds when it starts in kilograms
        std::string lbToKg;  // shown in kilograms when it starts in pounds
    };
    // Without the remembered text small losses would show: 199 kg becomes 438 lb, and 438 x 0.4536
    // = 198.7 would come back as 198. The largest row is harder still, since its pounds stop at
    // 2147483647 and converting that would give 974098582 kg. An empty text stays empty instead of
    // turning into 0.
    const Case cases[] = {
        {"0", "0", "0"},
        {"1", "2", "0"},
        {"2", "4", "0"},
        {"199", "438", "90"},
        {"200", "440", "90"},
        {"441", "972", "200"},
        {"1000", "2204", "453"},
        {"2204", "4858", "999"},
        {"5383", "11867", "2441"},
        {"62500", "137786", "28350"},
        {"900000000", "1984126984", "408240000"},
        {"2147483647", "2147483647", "974098582"},
        {"", "", ""},
    };
    using Field = std::string FuelPlannerFields::*;
    // Pointers to members let one loop type into and compare each weight field. A new weight field
    // that SetUnit converts has to be added here to be covered.
    const Field weights[] = {&FuelPlannerFields::zeroFuelWeight,
                             &FuelPlannerFields::taxiFuel,
                             &FuelPlannerFields::tripFuel,
                             &FuelPlannerFields::finalFuel,
                             &FuelPlannerFields::alternateFuel,
                             &FuelPlannerFields::extraFuel,
                             &FuelPlannerFields::fob};
    for (const Case& c : cases) {
        for (const bool fromKilograms : {true, false}) {
            SCOPED_TRACE(c.start + (fromKilograms ? " kg -> lb -> kg" : " lb -> kg -> lb"));
            const WeightUnit first = fromKilograms ? WeightUnit::kKilograms : WeightUnit::kPounds;
            const WeightUnit other = fromKilograms ? WeightUnit::kPounds : WeightUnit::kKilograms;
            FuelPlannerModel m(AircraftType::kA320, 0);
            // Switched to the first unit while empty, then typed in it.
            FuelPlannerFields f;
            // The model starts in kilograms, so this switches only for the pound direction; the
            // result is left unchecked because it differs between the two.
            m.SetUnit(first, f);
            for (Field field : weights) f.*field = c.start;
            const FuelPlannerFields before = f;

            ASSERT_TRUE(m.SetUnit(other, f));
            for (Field field : weights) EXPECT_EQ(f.*field, fromKilograms ? c.kgToLb : c.lbToKg);
            ASSERT_TRUE(m.SetUnit(first, f));
            for (Field field : weights) EXPECT_EQ(f.*field, before.*field);
            // And again: the texts do not wander over many switches.
            ASSERT_TRUE(m.SetUnit(other, f));
            ASSERT_TRUE(m.SetUnit(first, f));
            for (Field field : weights) EXPECT_EQ(f.*field, before.*field);
        }
    }
}

TEST(FuelPlannerModel, EditedWeightIsConvertedFromItsTypedText) {
    FuelPlannerModel m(AircraftType::kA320, 0);
    FuelPlannerFields f = Flight("500", "33000", "50", "55000");
    ASSERT_TRUE(m.SetUnit(WeightUnit::kPounds, f));
    EXPECT_EQ(f.taxiFuel, "440");
    // A text that differs from the one the switch wrote is converted afresh: 441 x 0.4536 =
    // 200.04, cut to 200.
    f.taxiFuel = "441";    // typed over the converted text
    f.finalFuel = "2204";  // typed, but the same text the switch wrote: the same value
    ASSERT_TRUE(m.SetUnit(WeightUnit::kKilograms, f));
    EXPECT_EQ(f.taxiFuel, "200");
    // Equal text counts as untouched, so the remembered 1000 comes back and not 2204 x 0.4536 =
    // 999.7 cut to 999.
    EXPECT_EQ(f.finalFuel, "1000");
    EXPECT_EQ(f.zeroFuelWeight, "55000");

    // The edited text counts from here: it comes back as typed.
    f.zeroFuelWeight = "1000";
    ASSERT_TRUE(m.SetUnit(WeightUnit::kPounds, f));
    // The memory works in both directions: 200 kg converted afresh would show 440, but it came
    // from a typed 441.
    EXPECT_EQ(f.taxiFuel, "441");
    EXPECT_EQ(f.zeroFuelWeight, "2204");
    ASSERT_TRUE(m.SetUnit(WeightUnit::kKilograms, f));
    // The new 1000 has replaced the remembered 55000, and 2204 lb gives it back unchanged.
    EXPECT_EQ(f.zeroFuelWeight, "1000");
}

TEST(FuelPlannerModel, UnitSwitchBeforeAnyValidate) {
    FuelPlannerModel a320(AircraftType::kA320, 0);
    FuelPlannerFields f = a320.InitialFields();
    EXPECT_TRUE(a320.SetUnit(WeightUnit::kPounds, f));
    EXPECT_EQ(f.tripFuel, "");
    EXPECT_EQ(f.fob, "");
    EXPECT_EQ(f.zeroFuelWeight, "");
    // Tank boxes are written from the plan even when none has been made, so the switch turns empty
    // boxes into zeros, while the weight boxes, converted from their own text, stay empty.
    EXPECT_EQ(f.leftInner, "0 (0.0%)");
    EXPECT_EQ(f.center, "0 (0.0%)");
    EXPECT_EQ(f.leftOuter, "0 (0.0%)");
    EXPECT_EQ(f.rightOuter, "0 (0.0%)");

    // Without outer tanks the outer boxes keep their text.
    FuelPlannerModel a321(AircraftType::kA321, 0);
    FuelPlannerFields g = a321.InitialFields();
    a321.SetUnit(WeightUnit::kPounds, g);
    EXPECT_EQ(g.leftInner, "0 (0.0%)");
    // The switch writes no dashes itself; they appear with the first Validate.
    EXPECT_EQ(g.leftOuter, "");
    // The model is in pounds by now, so this weight is read as 154323 x 0.4536 = 70000 kg, and the
    // helper's allowances of 200 and 1000 count as pounds too.
    g = Flight("2500", "33000", "50", "154323");
    a321.Validate(g);
    EXPECT_EQ(g.leftOuter, "---");
    a321.SetUnit(WeightUnit::kKilograms, g);
    EXPECT_EQ(g.leftOuter, "---");
    EXPECT_EQ(g.rightOuter, "---");
}

TEST(FuelPlannerModel, AbsurdTextsGiveDefinedTexts) {
    FuelPlannerModel m(AircraftType::kA320, 0);
    FuelPlannerFields f = Flight("99999999999", "99999999999", "99999999999", "99999999999");
    f.taxiFuel = f.finalFuel = f.routeReserve = "99999999999";
    // Each number stops at 2147483647, and the block built from them stops there too instead of
    // wrapping to a negative value that would hide the shortfall.
    EXPECT_EQ(m.Validate(f), ValidateOutcome::kShortfall);
    EXPECT_EQ(f.fob, "2147483647");
    EXPECT_EQ(f.leftInner, "5435 (100.0%)");
    EXPECT_TRUE(m.SetUnit(WeightUnit::kPounds, f));
    EXPECT_EQ(f.fob, "2147483647");
    // The conversion to pounds would more than double the value, so it stops at the same limit.
    EXPECT_EQ(f.zeroFuelWeight, "2147483647");
    f.taxiFuel = "-99999999999";
    EXPECT_TRUE(m.SetUnit(WeightUnit::kKilograms, f));
    // The text reads as -2147483648, and x 0.4536 gives -974098582.7; the cut goes toward zero, so
    // the result ends in 2 and not 3.
    EXPECT_EQ(f.taxiFuel, "-974098582");
}

// The take-off and landing weights of a plan against the MTOW and the MLW.
constexpr const char* kDot = " \xC2\xB7 ";

// The A320 example: ZFW 55000, FOB 5383 with 200 kg taxi, trip 3984: TOW 60183, LW 56199.
FuelPlannerFields A320Example(const FuelPlannerModel& model) {
    FuelPlannerFields f = model.InitialFields();
    f.distance = "500";
    f.altitude = "33000";
    // Replaces whatever the model prefilled. The text counts as kilograms, so the model must not
    // have been switched to pounds before.
    f.zeroFuelWeight = "55000";
    return f;
}

TEST(FuelPlannerLimits, TakeoffAndLandingWeightsAgainstTheTable) {
    FuelPlannerModel model(AircraftType::kA320, 0);
    // Both lines are empty and the level is normal until a plan exists, so normal alone does not
    // prove that a weight was checked.
    EXPECT_EQ(model.TakeoffLimitText(), "") << "nothing before the first plan";
    EXPECT_EQ(model.LandingLimitText(), "");
    EXPECT_EQ(model.TakeoffCheck().level, LimitLevel::kNormal);
    EXPECT_EQ(model.Limits().maxTakeoffWeightKg, 78000);

    FuelPlannerFields f = A320Example(model);
    ASSERT_EQ(model.Validate(f), ValidateOutcome::kPlanned);
    // Taxi fuel is burnt before take-off and trip fuel before landing: 55000 + 5383 - 200 = 60183,
    // then 60183 - 3984 = 56199.
    EXPECT_EQ(model.TakeoffCheck().weightKg, 60183);
    EXPECT_EQ(model.LandingCheck().weightKg, 56199);
    EXPECT_EQ(model.TakeoffLimitText(),
              std::string("TOW 60,183 kg") + kDot + "MTOW 78,000 kg" + kDot + "margin 17,817 kg");
    EXPECT_EQ(model.LandingLimitText(),
              std::string("LW 56,199 kg") + kDot + "MLW 66,000 kg" + kDot + "margin 9,801 kg");
    EXPECT_EQ(model.TakeoffCheck().level, LimitLevel::kNormal);

    // The unit switch turns the lines with the fields; the weights inside stay.
    ASSERT_TRUE(model.SetUnit(WeightUnit::kPounds, f));
    // Unlike the weight fields, which are cut, these lines are rounded: 78000 / 0.4536 = 171957.7
    // shows as 171,958. The margin matches the difference of the two shown weights, 171958 -
    // 132679 = 39279.
    EXPECT_EQ(model.TakeoffLimitText(),
              std::string("TOW 132,679 lb") + kDot + "MTOW 171,958 lb" + kDot + "margin 39,279 lb");
    EXPECT_EQ(model.LandingLimitText(),
              std::string("LW 123,896 lb") + kDot + "MLW 145,503 lb" + kDot + "margin 21,607 lb");
    EXPECT_EQ(model.TakeoffCheck().weightKg, 60183);

    // A failed Validate leaves the last plan's lines.
    f.distance = "";
    // An empty distance is refused before anything is replanned, so the weights still describe the
    // flight planned before.
    ASSERT_EQ(model.Validate(f), ValidateOutcome::kMissingMandatory);
    EXPECT_EQ(model.TakeoffCheck().weightKg, 60183);
}

TEST(FuelPlannerLimits, AmberNearTheLimitsAndRedAboveThem) {
    // Take-off and landing are judged separately: in the last row the TOW has no margin left and
    // is amber, while the LW with 9801 kg to spare stays normal. Only the take-off line adds the
    // warning about loading fuel.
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
        // Replaces the limits the model chose for its aircraft type, before the plan is made.
        model.SetWeightLimits(c.limits);
        FuelPlannerFields f = A320Example(model);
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
    f.taxiFuel = "-2147483648";
    f.finalFuel = "2147483647";
    // The outcome is not checked, but a refused plan would leave the level at normal, so the red
    // below also shows that planning went through.
    model.Validate(f);
    const LimitCheck check = model.TakeoffCheck();
    // The expected weight is built from the model's own block and taxi figures, so the test holds
    // for whatever block these extremes lead to.
    EXPECT_EQ(check.weightKg, std::int64_t{55000} + model.Plan().blockFuelKg - model.Input().taxiFuelKg);
    EXPECT_EQ(check.level, LimitLevel::kRed);
}

}  // namespace
}  // namespace quorvane::config
