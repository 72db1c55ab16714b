// SPDX-License-Identifier: GPL-3.0-or-later
// The fuel planner window: its fields, Validate, the unit switch and its messages.
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "common/ui/CColorField.h"
#include "common/ui/DigitsValidator.h"
#include "common/ui/LimitLine.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::FuelPlanner;
using config::WeightUnit;
using ui::CColorField;
using ui::MessageIcon;

// Drives the fuel planner dialog as a user would, with key presses and mouse clicks, and reads the
// answers back from its widgets by object name. Typically a test picks an aircraft in the
// fixture's shared state, opens a planner, fills fields, presses Validate and compares result
// boxes, recorded messages or the two limit lines. The expected numbers hang together: the fuel on
// board feeds the tank split and the takeoff and landing weights, and a unit switch converts them.
// The aircraft has to be chosen before the dialog is built, and the inputs typed before Validate.
const QString kMandatory = QStringLiteral("All the mandatory fields must be filled.");
// Comes after the results are written, so the boxes already hold the new plan when it appears;
// kMandatory, by contrast, leaves the old results in place.
const QString kShortfall = QStringLiteral("This aircraft can not take enough fuel for this trip !!");

// Object names of the boxes that Validate fills. Both Outputs and the screen reader test walk this
// list, so a name added here is checked by both, and each expected map compared with Outputs needs
// the new entry too.
const char* const kOutputs[] = {"tripFuelField", "fobField",       "leftOuterTank", "leftInnerTank",
                                "centerTank",    "rightInnerTank", "rightOuterTank"};

// The static helpers take the dialog as an argument because a test may hold more than one planner
// at a time, as the mandatory field test does.
class FuelPlannerTest : public ConfigWindowTest {
protected:
    // The type is stored before the constructor runs, since the caption, the saved weight and the
    // tanks follow the aircraft selected at that moment. show() does not block, so the test goes
    // on while the window is up; the returned pointer owns the window.
    std::unique_ptr<FuelPlanner> Open(AircraftType type) {
        state.selectedAircraft = type;
        auto planner = std::make_unique<FuelPlanner>(state);
        planner->show();
        return planner;
    }
    // Sends real key events, so the digit filter takes part. The field is emptied first because
    // keyClicks inserts at the cursor: 441 typed behind a default of 200 would read 200441. An
    // empty text just leaves the field blank, which is how the mandatory field cases remove a
    // value.
    static void Type(QWidget* dialog, const char* field, const QString& text) {
        auto* edit = Find<QLineEdit>(dialog, field);
        if (!edit) return;
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    // 500 NM at 33000 ft with 55000 kg: trip 3984, FOB 5383 on an A320.
    static void TypeA320Example(QWidget* dialog) {
        // The remaining inputs keep their opening values, and the results depend on those as well:
        // cost index 50, taxi 200, route reserve 5 and final fuel 1000.
        Type(dialog, "distanceField", "500");
        Type(dialog, "altitudeField", "33000");
        Type(dialog, "zeroFuelWeightField", "55000");
    }
    // A field that is not found yields a text that no expectation contains, so the comparison
    // fails instead of the test crashing on a null pointer.
    static QString Text(QWidget* dialog, const char* field) {
        auto* edit = Find<QLineEdit>(dialog, field);
        return edit ? edit->text() : QString("<missing>");
    }
    // Takes a snapshot keyed by object name, so two moments, or a moment and an expected plan, can
    // be compared with a single ==.
    static std::map<std::string, QString> Outputs(QWidget* dialog) {
        std::map<std::string, QString> texts;
        for (const char* name : kOutputs) texts[name] = Text(dialog, name);
        return texts;
    }
    // The click is handled before mouseClick returns, so results and messages can be checked on
    // the next line without waiting.
    static void Validate(QWidget* dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "validateButton"), Qt::LeftButton);
    }
};

TEST_F(FuelPlannerTest, OpensWithItsDefaultsAndTheSavedZeroFuelWeight) {
    // Index 2 is the A320's entry, as the field below shows. The value is in kilograms, the unit
    // the planner opens in, so it appears unconverted.
    state.savedZeroFuelWeightKg[2] = 61599;
    auto planner = Open(AircraftType::kA320);
    EXPECT_EQ(planner->windowTitle(), "A320 Fuel Planner");
    const std::map<std::string, QString> expected = {{"distanceField", ""},
                                                     {"altitudeField", ""},
                                                     {"costIndexField", "50"},
                                                     {"zeroFuelWeightField", "61599"},
                                                     {"taxiFuelField", "200"},
                                                     {"routeReserveField", "5"},
                                                     {"finalFuelField", "1000"},
                                                     {"tripFuelField", ""},
                                                     {"fobField", ""}};
    for (const auto& [name, text] : expected) EXPECT_EQ(Text(planner.get(), name.c_str()), text) << name;
    // Blank, not "0 (0.0%)": that text appears only once a unit switch or Validate has written to
    // the boxes.
    for (const char* tank : {"leftOuterTank", "leftInnerTank", "centerTank", "rightInnerTank", "rightOuterTank"})
        EXPECT_EQ(Text(planner.get(), tank), "") << tank;
    EXPECT_TRUE(Find<QRadioButton>(planner.get(), "metricRadio")->isChecked());
    // Enter in a field presses the dialog's default button, so EnterPressesValidate rests on this
    // property.
    EXPECT_TRUE(Find<QPushButton>(planner.get(), "validateButton")->isDefault());
    for (const char* unit : {"zeroFuelWeightUnit", "taxiFuelUnit", "tripFuelUnit", "finalFuelUnit", "fobUnit"})
        EXPECT_EQ(Find<QLabel>(planner.get(), unit)->text(), "kg") << unit;
    EXPECT_EQ(Find<QLabel>(planner.get(), "costIndexUnit")->text(), "kg/min");

    // Nothing saved for this type: the field stays empty.
    auto other = Open(AircraftType::kA318);
    EXPECT_EQ(Text(other.get(), "zeroFuelWeightField"), "");
}

TEST_F(FuelPlannerTest, FieldsAreDigitsOnlyRightAlignedAndTabVisitsTheInputs) {
    auto planner = Open(AircraftType::kA320);
    // Keyboard focus belongs to the active window. Without this call focusWidget() could be null,
    // and the Tab loop would have no widget to send its keys to.
    QApplication::setActiveWindow(planner.get());
    // The order matters: the loop at the end uses this array as the expected Tab sequence.
    const char* inputs[] = {"distanceField",       "altitudeField",      "costIndexField",
                            "zeroFuelWeightField", "taxiFuelField",      "routeReserveField",
                            "finalFuelField",      "alternateFuelField", "extraFuelField"};
    constexpr int kInputs = static_cast<int>(std::size(inputs));
    for (const char* name : inputs) {
        auto* edit = Find<QLineEdit>(planner.get(), name);
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->isReadOnly()) << name;
        EXPECT_EQ(edit->alignment() & Qt::AlignRight, Qt::AlignRight) << name;
        EXPECT_NE(qobject_cast<const ui::DigitsValidator*>(edit->validator()), nullptr) << name;
    }
    auto* trip = Find<QLineEdit>(planner.get(), "tripFuelField");
    EXPECT_TRUE(trip->isReadOnly());
    // A read-only line edit still accepts Tab by default, so the Tab bit has to be taken out of
    // the policy; otherwise the sequence would stop at this result between two inputs.
    EXPECT_EQ(trip->focusPolicy() & Qt::TabFocus, 0);
    for (const char* name : {"fobField", "centerTank"}) EXPECT_TRUE(Find<QLineEdit>(planner.get(), name)->isReadOnly());

    // The keyboard brings only digits.
    auto* distance = Find<QLineEdit>(planner.get(), "distanceField");
    // Each key is validated on its own, so the letter, the hyphen and the space are dropped while
    // the digits around them stay.
    QTest::keyClicks(distance, "12a-3 4");
    EXPECT_EQ(distance->text(), "1234");

    // Focus starts in Flying Distance; Tab runs through the inputs (alternate and extra after final) and back.
    EXPECT_EQ(QApplication::focusWidget(), distance);
    // The modulo closes the circle: the eighth Tab reaches extraFuelField at index 8, and the
    // ninth gives 9 % 9 = 0, the distance again. A button or result box in the Tab chain would
    // break this.
    for (int i = 1; i <= kInputs; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), inputs[i % kInputs]) << "after " << i << " Tab";
    }
}

TEST_F(FuelPlannerTest, ValidateShowsTheWorkedExample) {
    auto planner = Open(AircraftType::kA320);
    TypeA320Example(planner.get());
    Validate(planner.get());
    EXPECT_TRUE(messages.messages.empty());
    // The block is 3984 trip + 199 route reserve (5% is 199.2, truncated) + 200 taxi + 1000 final
    // = 5383. The inner tanks take 2691 each and the odd kilogram goes to the centre, where it is
    // too little to show as a tenth of a percent.
    const std::map<std::string, QString> expected = {
        {"tripFuelField", "3984"},         {"fobField", "5383"},
        {"leftOuterTank", "0 (0.0%)"},     {"rightOuterTank", "0 (0.0%)"},
        {"leftInnerTank", "2691 (49.5%)"}, {"rightInnerTank", "2691 (49.5%)"},
        {"centerTank", "1 (0.0%)"}};
    EXPECT_EQ(Outputs(planner.get()), expected);
    // The allowances keep the text typed.
    EXPECT_EQ(Text(planner.get(), "taxiFuelField"), "200");
    EXPECT_EQ(Text(planner.get(), "routeReserveField"), "5");
}

TEST_F(FuelPlannerTest, EnterPressesValidate) {
    auto planner = Open(AircraftType::kA320);
    // Return in a line edit goes on to the dialog, which clicks its default button. The distance
    // is still empty, so the mandatory message proves that Validate ran.
    QTest::keyClick(Find<QLineEdit>(planner.get(), "altitudeField"), Qt::Key_Return);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kMandatory);
}

TEST_F(FuelPlannerTest, MissingMandatoryFieldsLeaveTheLastResults) {
    auto planner = Open(AircraftType::kA320);
    TypeA320Example(planner.get());
    Validate(planner.get());
    // Reference plan for the cases below: each fresh planner has to reach it before its input is
    // spoiled.
    const auto shown = Outputs(planner.get());

    struct Case {
        const char* what;
        const char* field;
        const char* text;
        // When set, the planner is switched to pounds before the text is typed, so the text counts
        // as pounds.
        bool pounds;
    };
    // Each case spoils one input and leaves the others valid, so the message can have no other
    // cause. A cost index of 0 is refused although the field is filled. One pound is about 0.45
    // kg, which truncates to 0 kg and so counts as missing.
    const Case cases[] = {
        {"empty distance", "distanceField", "", false},
        {"empty altitude", "altitudeField", "", false},
        {"cost index 0", "costIndexField", "0", false},
        {"empty zero fuel weight", "zeroFuelWeightField", "", false},
        {"1 lb of zero fuel weight", "zeroFuelWeightField", "1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder is shared by all cases; without clearing it, the check for exactly one
        // message would fail from the second case on.
        messages.messages.clear();
        // A new planner per case keeps the spoiled value of the previous case out of this one.
        auto fresh = Open(AircraftType::kA320);
        Type(fresh.get(), "distanceField", "500");
        Type(fresh.get(), "altitudeField", "33000");
        Type(fresh.get(), "zeroFuelWeightField", "55000");
        Validate(fresh.get());
        const auto before = Outputs(fresh.get());
        EXPECT_EQ(before, shown);
        if (c.pounds) QTest::mouseClick(Find<QRadioButton>(fresh.get(), "imperialRadio"), Qt::LeftButton);
        // Taken again after the possible unit switch, because the switch itself rewrites the
        // results, for example 3984 as 8783. Only changes made by the failed Validate should show
        // up.
        const auto beforeFailure = Outputs(fresh.get());
        Type(fresh.get(), c.field, c.text);
        Validate(fresh.get());
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text, kMandatory);
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::kError);
        // The other planner is still open, so this also shows that the message is attached to the
        // window whose button was pressed.
        EXPECT_EQ(messages.messages[0].parent, fresh.get());
        EXPECT_EQ(Outputs(fresh.get()), beforeFailure);
    }
}

TEST_F(FuelPlannerTest, SwitchingUnitsConvertsTheShownWeightsAndBackGivesThemBack) {
    auto planner = Open(AircraftType::kA320);
    Type(planner.get(), "zeroFuelWeightField", "1000");
    // Before any Validate: trip and FOB stay empty, the tanks show the empty plan.
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    // Converted weights are truncated, not rounded: 1000 kg is about 2204.6 lb and shows 2204, and
    // 200 kg is about 440.9 lb and shows 440.
    EXPECT_EQ(Text(planner.get(), "zeroFuelWeightField"), "2204");
    EXPECT_EQ(Text(planner.get(), "taxiFuelField"), "440");
    EXPECT_EQ(Text(planner.get(), "finalFuelField"), "2204");
    // These two are not weights, so their numbers stay. For the cost index only the unit label
    // changes, to 100lb/h.
    EXPECT_EQ(Text(planner.get(), "costIndexField"), "50");
    EXPECT_EQ(Text(planner.get(), "routeReserveField"), "5");
    EXPECT_EQ(Text(planner.get(), "tripFuelField"), "");
    EXPECT_EQ(Text(planner.get(), "fobField"), "");
    for (const char* tank : {"leftOuterTank", "leftInnerTank", "centerTank", "rightInnerTank", "rightOuterTank"})
        EXPECT_EQ(Text(planner.get(), tank), "0 (0.0%)") << tank;
    for (const char* unit : {"zeroFuelWeightUnit", "taxiFuelUnit", "tripFuelUnit", "finalFuelUnit", "alternateFuelUnit",
                             "extraFuelUnit", "fobUnit"})
        EXPECT_EQ(Find<QLabel>(planner.get(), unit)->text(), "lb") << unit;
    EXPECT_EQ(Find<QLabel>(planner.get(), "costIndexUnit")->text(), "100lb/h");

    // The unit in force again: nothing changes.
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    EXPECT_EQ(Text(planner.get(), "zeroFuelWeightField"), "2204");

    // Back in kilograms the untouched weights read as before, not truncated twice.
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "metricRadio"), Qt::LeftButton);
    // Converting the shown text back would give 999 from 2204 and 199 from 440. Getting 1000 and
    // 200 needs the kilograms to be kept beside the text.
    EXPECT_EQ(Text(planner.get(), "zeroFuelWeightField"), "1000");
    EXPECT_EQ(Text(planner.get(), "taxiFuelField"), "200");
    EXPECT_EQ(Text(planner.get(), "finalFuelField"), "1000");
    EXPECT_EQ(Find<QLabel>(planner.get(), "fobUnit")->text(), "kg");
    EXPECT_EQ(Find<QLabel>(planner.get(), "costIndexUnit")->text(), "kg/min");
}

TEST_F(FuelPlannerTest, ResultsFollowTheUnitAfterValidate) {
    auto planner = Open(AircraftType::kA320);
    TypeA320Example(planner.get());
    Validate(planner.get());
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    // Each weight is converted from its own kilograms and truncated separately, so sums may be
    // slightly off in pounds: the tanks show 5932 + 5932 + 2 = 11866 against 11867 on board. The
    // percentages do not depend on the unit.
    EXPECT_EQ(Text(planner.get(), "tripFuelField"), "8783");
    EXPECT_EQ(Text(planner.get(), "fobField"), "11867");
    EXPECT_EQ(Text(planner.get(), "leftInnerTank"), "5932 (49.5%)");
    EXPECT_EQ(Text(planner.get(), "centerTank"), "2 (0.0%)");
}

// kg -> lb -> kg and lb -> kg -> lb leave every weight as it was; a weight
// typed in between is converted from what was typed; Validate after the round
// trip plans the same flight.
TEST_F(FuelPlannerTest, UnitRoundTripKeepsThePlan) {
    auto planner = Open(AircraftType::kA320);
    TypeA320Example(planner.get());
    Validate(planner.get());
    const char* const weights[] = {"zeroFuelWeightField", "taxiFuelField", "finalFuelField", "tripFuelField",
                                   "fobField"};
    // Adds the input weights to the result boxes, so a round trip is checked on both sides of the
    // calculation.
    auto shown = [&] {
        std::map<std::string, QString> texts = Outputs(planner.get());
        for (const char* name : weights) texts[name] = Text(planner.get(), name);
        return texts;
    };
    const auto before = shown();
    EXPECT_EQ(before.at("tripFuelField"), "3984");
    EXPECT_EQ(before.at("fobField"), "5383");
    auto click = [&](const char* radio) {
        QTest::mouseClick(Find<QRadioButton>(planner.get(), radio), Qt::LeftButton);
    };

    // Repeated because a loss by truncation can build up, with every switch starting from the last
    // shown value.
    for (int round = 0; round < 3; ++round) {
        click("imperialRadio");
        click("metricRadio");
        EXPECT_EQ(shown(), before) << "round " << round;
    }
    // Validate reads the inputs again. A kilogram lost in them would change the plan here; the
    // model checks below confirm that taxi fuel is 200, not the 199 that 440 lb would give.
    Validate(planner.get());
    EXPECT_EQ(shown(), before);
    EXPECT_EQ(planner->Model().Input().taxiFuelKg, 200);
    EXPECT_EQ(planner->Model().Input().finalFuelKg, 1000);

    // Starting in pounds, the same.
    click("imperialRadio");
    const auto pounds = shown();
    // Going through truncated kilograms would lose pounds as well: 11867 lb becomes 5382 kg, which
    // is 11865 lb again.
    EXPECT_EQ(pounds.at("fobField"), "11867");
    click("metricRadio");
    click("imperialRadio");
    EXPECT_EQ(shown(), pounds);

    // A weight typed in pounds is converted from what was typed.
    Type(planner.get(), "taxiFuelField", "441");
    click("metricRadio");
    EXPECT_EQ(Text(planner.get(), "taxiFuelField"), "200");
    EXPECT_EQ(Text(planner.get(), "finalFuelField"), "1000");
}

// Alternate and extra fuel: 0 at opening, into the block when typed, converted and given back like the other weights.
TEST_F(FuelPlannerTest, AlternateAndExtraFuelGoIntoTheBlockInEitherUnit) {
    auto planner = Open(AircraftType::kA320);
    // A 0 rather than a blank, and neither field is mandatory: the worked example validates
    // without touching them.
    EXPECT_EQ(Text(planner.get(), "alternateFuelField"), "0");
    EXPECT_EQ(Text(planner.get(), "extraFuelField"), "0");
    TypeA320Example(planner.get());
    Type(planner.get(), "alternateFuelField", "1190");
    Type(planner.get(), "extraFuelField", "500");
    Validate(planner.get());
    // 5383 + 1190 + 500 = 7073. The route reserve is a share of the trip fuel, which these two do
    // not change, so they are added in full.
    EXPECT_EQ(Text(planner.get(), "fobField"), "7073");
    EXPECT_EQ(Text(planner.get(), "leftInnerTank"), "3536 (65.1%)");
    // 55000 + 7073 - 200 = 61873: taxi fuel is burnt before takeoff and does not count in the TOW.
    EXPECT_TRUE(Find<QLabel>(planner.get(), "towLimitLine")->text().startsWith("TOW 61,873 kg"));

    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    EXPECT_EQ(Text(planner.get(), "alternateFuelField"), "2623");
    EXPECT_EQ(Text(planner.get(), "extraFuelField"), "1102");
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "metricRadio"), Qt::LeftButton);
    // From the shown 2623 lb alone this would come back as 1189.
    EXPECT_EQ(Text(planner.get(), "alternateFuelField"), "1190");
    EXPECT_EQ(Text(planner.get(), "extraFuelField"), "500");
    Validate(planner.get());
    EXPECT_EQ(planner->Model().Input().alternateFuelKg, 1190);
    EXPECT_EQ(planner->Model().Input().extraFuelKg, 500);
    EXPECT_EQ(Text(planner.get(), "fobField"), "7073");
}

// A screen reader switches the unit with the radios' toggle action and hears
// every unit and every result as shown.
TEST_F(FuelPlannerTest, ScreenReaderSwitchesTheUnitAndReadsUnitsAndResults) {
    auto planner = Open(AircraftType::kA320);
    TypeA320Example(planner.get());
    const std::pair<const char*, const char*> units[] = {{"zeroFuelWeightUnit", "Zero Fuel Weight unit"},
                                                         {"taxiFuelUnit", "Taxi Fuel unit"},
                                                         {"tripFuelUnit", "Trip Fuel unit"},
                                                         {"finalFuelUnit", "Final Fuel unit"},
                                                         {"fobUnit", "FOB unit"},
                                                         {"costIndexUnit", "Cost Index unit"}};
    // Run after every change of state. The accessible name of a unit label contains its current
    // text, so it goes stale unless it is renewed with each switch; the trace tells at which stage
    // a check failed.
    auto expectReadable = [&](const char* when) {
        SCOPED_TRACE(when);
        for (const auto& [name, accessibleName] : units) {
            auto* label = Find<QLabel>(planner.get(), name);
            EXPECT_EQ(AccessibleText(label, QAccessible::Name), accessibleName + QStringLiteral(": ") + label->text())
                << name;
        }
        for (const char* name : kOutputs) {
            auto* field = Find<QLineEdit>(planner.get(), name);
            EXPECT_EQ(AccessibleText(field, QAccessible::Value), field->text()) << name;
            EXPECT_FALSE(AccessibleText(field, QAccessible::Name).isEmpty()) << name;
        }
    };
    expectReadable("at opening");
    EXPECT_EQ(AccessibleText(Find<QLabel>(planner.get(), "fobUnit"), QAccessible::Name), "FOB unit: kg");
    Validate(planner.get());
    expectReadable("after Validate");
    EXPECT_EQ(AccessibleText(Find<QLineEdit>(planner.get(), "fobField"), QAccessible::Value), "5383");

    const QString toggle = QAccessibleActionInterface::toggleAction();
    // The action toggles the radio without any mouse event, so the unit switch may not depend on a
    // real click. Checking the model as well shows that the unit itself changed, not just the
    // button.
    ASSERT_TRUE(DoAccessibleAction(Find<QRadioButton>(planner.get(), "imperialRadio"), toggle));
    EXPECT_EQ(planner->Model().Unit(), WeightUnit::kPounds);
    EXPECT_EQ(Text(planner.get(), "fobField"), "11867");
    EXPECT_EQ(AccessibleText(Find<QLabel>(planner.get(), "fobUnit"), QAccessible::Name), "FOB unit: lb");
    EXPECT_EQ(AccessibleText(Find<QLabel>(planner.get(), "costIndexUnit"), QAccessible::Name),
              "Cost Index unit: 100lb/h");
    expectReadable("in pounds");

    ASSERT_TRUE(DoAccessibleAction(Find<QRadioButton>(planner.get(), "metricRadio"), toggle));
    EXPECT_EQ(planner->Model().Unit(), WeightUnit::kKilograms);
    EXPECT_EQ(Text(planner.get(), "fobField"), "5383");
    expectReadable("back in kilograms");
}

TEST_F(FuelPlannerTest, A321HasNoOuterTanksAndWarnsAfterShowingTheResults) {
    auto planner = Open(AircraftType::kA321);
    Type(planner.get(), "distanceField", "2500");
    Type(planner.get(), "altitudeField", "33000");
    Type(planner.get(), "zeroFuelWeightField", "70000");
    std::map<std::string, QString> whileShown;
    // Copies the boxes at the moment the message is raised, which the checks after Validate could
    // not tell apart from results written later. The map stays empty if no message comes.
    messages.onMessage = [&](const ui::MessageRequest&) { whileShown = Outputs(planner.get()); };
    Validate(planner.get());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, kShortfall);
    EXPECT_EQ(messages.messages[0].caption, "ERROR");
    EXPECT_EQ(messages.messages[0].icon, MessageIcon::kError);
    // The FOB box shows the fuel needed, not the fuel loaded: 19434 + 971 + 200 + 1000 = 21605,
    // while the full tanks hold 6084 + 6084 + 6437 = 18605, so 3000 kg do not fit.
    const std::map<std::string, QString> expected = {
        {"tripFuelField", "19434"},         {"fobField", "21605"},
        {"leftOuterTank", "---"},           {"rightOuterTank", "---"},
        {"leftInnerTank", "6084 (100.0%)"}, {"rightInnerTank", "6084 (100.0%)"},
        {"centerTank", "6437 (100.0%)"}};
    EXPECT_EQ(whileShown, expected) << "the results are on screen when the warning comes";
    EXPECT_EQ(Outputs(planner.get()), expected);

    // A unit switch leaves the "---" boxes alone.
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    // On an aircraft with outer tanks the switch writes a weight and a percentage here, so the
    // missing tanks need a case of their own.
    EXPECT_EQ(Text(planner.get(), "leftOuterTank"), "---");
}

TEST_F(FuelPlannerTest, PastedTextIsReadLeniently) {
    auto planner = Open(AircraftType::kA320);
    // Text set from outside the keyboard bypasses the digit filter.
    Find<QLineEdit>(planner.get(), "distanceField")->setText("500 NM");
    Find<QLineEdit>(planner.get(), "altitudeField")->setText(" 33000");
    Find<QLineEdit>(planner.get(), "zeroFuelWeightField")->setText("55000kg");
    Validate(planner.get());
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_EQ(Text(planner.get(), "tripFuelField"), "3984");
}

TEST_F(FuelPlannerTest, TanksCarryTheirColoursAndStandLikeWings) {
    auto planner = Open(AircraftType::kA320);
    const struct {
        const char* name;
        QColor background;
        QColor text;
    } fields[] = {{"leftOuterTank", {255, 255, 128}, {0, 0, 0}}, {"rightOuterTank", {255, 255, 128}, {0, 0, 0}},
                  {"leftInnerTank", {255, 200, 130}, {0, 0, 0}}, {"rightInnerTank", {255, 200, 130}, {0, 0, 0}},
                  {"centerTank", {192, 255, 192}, {0, 0, 0}},    {"fobField", {0, 0, 150}, {255, 255, 255}}};
    for (const auto& field : fields) {
        auto* colour = Find<CColorField>(planner.get(), field.name);
        ASSERT_NE(colour, nullptr);
        // An unset background becomes an invalid QColor, which fails the comparison instead of
        // throwing.
        EXPECT_EQ(colour->BkColour().value_or(QColor()), field.background) << field.name;
        EXPECT_EQ(colour->TextColour(), field.text) << field.name;
    }
    // geometry() is relative to the parent, so the comparisons below make sense only while the
    // boxes share one. y grows downwards: the outer tanks stand highest and the centre tank
    // lowest.
    auto geometry = [&](const char* name) { return Find<QWidget>(planner.get(), name)->geometry(); };
    EXPECT_LT(geometry("leftOuterTank").x(), geometry("leftInnerTank").x());
    EXPECT_LT(geometry("leftInnerTank").x(), geometry("centerTank").x());
    EXPECT_LT(geometry("centerTank").x(), geometry("rightInnerTank").x());
    EXPECT_LT(geometry("rightInnerTank").x(), geometry("rightOuterTank").x());
    EXPECT_LT(geometry("leftOuterTank").y(), geometry("leftInnerTank").y());
    EXPECT_LT(geometry("leftInnerTank").y(), geometry("centerTank").y());
    EXPECT_EQ(geometry("leftOuterTank").y(), geometry("rightOuterTank").y());
    EXPECT_EQ(geometry("leftInnerTank").y(), geometry("rightInnerTank").y());
}

TEST_F(FuelPlannerTest, CloseAndEscapeEndTheDialog) {
    for (const bool escape : {false, true}) {
        state.selectedAircraft = AircraftType::kA320;
        FuelPlanner planner(state);
        // Registered before exec(), which runs its own event loop and returns only once the dialog
        // is closed.
        modals.Expect<FuelPlanner>([escape](FuelPlanner& planner) {
            if (escape)
                QTest::keyClick(&planner, Qt::Key_Escape);
            else
                QTest::mouseClick(planner.findChild<QPushButton*>("closeButton"), Qt::LeftButton);
        });
        EXPECT_EQ(planner.exec(), QDialog::Rejected);
    }
    // Closing must not validate: the mandatory fields are still empty here and would have raised a
    // message.
    EXPECT_TRUE(messages.messages.empty());
}

// The fuel planner's TOW and LW lines after Validate.
using config::LimitLevel;
using ui::LimitLine;

// Separator between the parts of a limit line; the escape keeps it independent of the source
// file's encoding.
const QString kDot = QStringLiteral(" \u00B7 ");

class FuelPlannerLimitTest : public ConfigWindowTest {
protected:
    // Stops short of Validate, so a test can still look at the empty limit lines or press the
    // button itself.
    std::unique_ptr<FuelPlanner> OpenA320Example() {
        state.selectedAircraft = AircraftType::kA320;
        auto planner = std::make_unique<FuelPlanner>(state);
        planner->show();
        for (const auto& [field, text] : {std::pair{"distanceField", "500"}, std::pair{"altitudeField", "33000"},
                                          std::pair{"zeroFuelWeightField", "55000"}}) {
            auto* edit = Find<QLineEdit>(planner.get(), field);
            edit->clear();
            QTest::keyClicks(edit, text);
        }
        return planner;
    }
    static void Validate(QWidget* dialog) {
        QTest::mouseClick(Find<QPushButton>(dialog, "validateButton"), Qt::LeftButton);
    }
};

TEST_F(FuelPlannerLimitTest, ValidateShowsTheTakeoffAndLandingWeightsInTheUnitShown) {
    auto planner = OpenA320Example();
    LimitLine* tow = Find<LimitLine>(planner.get(), "towLimitLine");
    LimitLine* lw = Find<LimitLine>(planner.get(), "lwLimitLine");
    ASSERT_TRUE(tow && lw);
    EXPECT_EQ(tow->accessibleName(), "TOW limit");
    EXPECT_EQ(lw->accessibleName(), "LW limit");
    EXPECT_EQ(tow->text(), "") << "nothing before Validate";

    Validate(planner.get());
    // TOW is 55000 + 5383 - 200 taxi = 60183, and LW is that less the 3984 trip fuel, 56199. The
    // margin is the limit minus the weight: 78000 - 60183 = 17817.
    EXPECT_EQ(tow->text(), "TOW 60,183 kg" + kDot + "MTOW 78,000 kg" + kDot + "margin 17,817 kg");
    EXPECT_EQ(lw->text(), "LW 56,199 kg" + kDot + "MLW 66,000 kg" + kDot + "margin 9,801 kg");
    EXPECT_EQ(tow->Level(), LimitLevel::kNormal);
    EXPECT_EQ(AccessibleText(tow, QAccessible::Name), "TOW limit: " + tow->text());
    EXPECT_EQ(AccessibleText(lw, QAccessible::Name), "LW limit: " + lw->text());

    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    // The same line is rewritten by the switch alone, without another Validate.
    EXPECT_EQ(tow->text(), "TOW 132,679 lb" + kDot + "MTOW 171,958 lb" + kDot + "margin 39,279 lb");
    EXPECT_EQ(AccessibleText(lw, QAccessible::Name),
              "LW limit: LW 123,896 lb" + kDot + "MLW 145,503 lb" + kDot + "margin 21,607 lb");
    EXPECT_TRUE(messages.messages.empty());
}

// The aircraft file's max_gross_weight is the MTOW: above it the line turns red
// and says the fuel cannot be loaded, without a box.
TEST_F(FuelPlannerLimitTest, TheAircraftFilesMtowWinsAndAboveItTheLineSaysSo) {
    // The file gives pounds and is written before the planner opens, so its limit replaces the
    // 78,000 kg seen in the test above. The overrun is 60183 - 59875 = 308 kg.
    WriteAircraft(AircraftType::kA320, 0, "max_gross_weight=132000\n");  // 59875 kg
    auto planner = OpenA320Example();
    Validate(planner.get());
    LimitLine* tow = Find<LimitLine>(planner.get(), "towLimitLine");
    ASSERT_NE(tow, nullptr);
    EXPECT_EQ(tow->text(), "TOW 60,183 kg" + kDot + "MTOW 59,875 kg" + kDot +
                               "above MTOW by 308 kg: the block fuel cannot be loaded without passing MTOW");
    EXPECT_EQ(tow->Level(), LimitLevel::kRed);
    EXPECT_EQ(tow->palette().color(QPalette::Window), *LimitLine::Background(LimitLevel::kRed));
    // The state is also given in words, since the colour alone tells a screen reader nothing.
    EXPECT_EQ(AccessibleText(tow, QAccessible::Description), "above the limit");
    EXPECT_TRUE(messages.messages.empty());

    // A lighter flight: back to plain.
    auto* zfw = Find<QLineEdit>(planner.get(), "zeroFuelWeightField");
    zfw->clear();
    // Ten tonnes less zero fuel weight brings the TOW well under the limit. The same line has to
    // drop its fill and its description, or the old warning would stay.
    QTest::keyClicks(zfw, "45000");
    Validate(planner.get());
    EXPECT_EQ(tow->Level(), LimitLevel::kNormal);
    EXPECT_FALSE(tow->autoFillBackground());
    EXPECT_EQ(AccessibleText(tow, QAccessible::Description), "");
}

}  // namespace
}  // namespace quorvane::test
