// SPDX-License-Identifier: GPL-3.0-or-later
// The fuel planner's TOW and LW lines after Validate.
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "common/ui/LimitLine.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::FuelPlanner;
using config::LimitLevel;
using ui::LimitLine;

// Drives the fuel planner window as a user would, by typing and clicking, and checks the two limit
// lines. The fixture sets the aircraft in the shared state, opens the planner on it and types the
// example flight; a click on the validate button then fills the lines. Text, level, colour and
// accessible texts are read from the line widgets, and the recorded messages show that no box came
// up.
const QString kDot = QStringLiteral(" \u00B7 ");

class FuelPlannerLimitTest : public ConfigWindowTest {
protected:
    std::unique_ptr<FuelPlanner> OpenA320Example() {
        state.selectedAircraft = AircraftType::kA320;
        auto planner = std::make_unique<FuelPlanner>(state);
        planner->show();
        // Each std::pair deduces two const char pointers, so the entries share one type although
        // their literals differ in length; the braced list needs that.
        for (const auto& [field, text] : {std::pair{"distanceField", "500"}, std::pair{"altitudeField", "33000"},
                                          std::pair{"zeroFuelWeightField", "55000"}}) {
            auto* edit = Find<QLineEdit>(planner.get(), field);
            // Typed keys are added to what the box already holds, so it is emptied first.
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
    EXPECT_EQ(tow->text(), "TOW 60,183 kg" + kDot + "MTOW 78,000 kg" + kDot + "margin 17,817 kg");
    EXPECT_EQ(lw->text(), "LW 56,199 kg" + kDot + "MLW 66,000 kg" + kDot + "margin 9,801 kg");
    EXPECT_EQ(tow->Level(), LimitLevel::kNormal);
    // The widget's own name stays "TOW limit", while a screen reader gets the name with the
    // current text added.
    EXPECT_EQ(AccessibleText(tow, QAccessible::Name), "TOW limit: " + tow->text());
    EXPECT_EQ(AccessibleText(lw, QAccessible::Name), "LW limit: " + lw->text());

    // The lines follow the unit without a second Validate.
    QTest::mouseClick(Find<QRadioButton>(planner.get(), "imperialRadio"), Qt::LeftButton);
    EXPECT_EQ(tow->text(), "TOW 132,679 lb" + kDot + "MTOW 171,958 lb" + kDot + "margin 39,279 lb");
    EXPECT_EQ(AccessibleText(lw, QAccessible::Name),
              "LW limit: LW 123,896 lb" + kDot + "MLW 145,503 lb" + kDot + "margin 21,607 lb");
    EXPECT_TRUE(messages.messages.empty());
}

// The aircraft file's max_gross_weight is the MTOW: above it the line turns red
// and says the fuel cannot be loaded, without a box.
TEST_F(FuelPlannerLimitTest, TheAircraftFilesMtowWinsAndAboveItTheLineSaysSo) {
    // Written before the planner opens. 132000 x 0.4536 = 59875.2, cut to 59875, replaces the
    // table's 78000, and 60183 - 59875 = 308.
    WriteAircraft(AircraftType::kA320, 0, "max_gross_weight=132000\n");  // 59875 kg
    auto planner = OpenA320Example();
    Validate(planner.get());
    LimitLine* tow = Find<LimitLine>(planner.get(), "towLimitLine");
    ASSERT_NE(tow, nullptr);
    EXPECT_EQ(tow->text(), "TOW 60,183 kg" + kDot + "MTOW 59,875 kg" + kDot +
                               "above MTOW by 308 kg: the block fuel cannot be loaded without passing MTOW");
    EXPECT_EQ(tow->Level(), LimitLevel::kRed);
    EXPECT_EQ(tow->palette().color(QPalette::Window), *LimitLine::Background(LimitLevel::kRed));
    // The level is also given in words, so it does not depend on seeing the colour.
    EXPECT_EQ(AccessibleText(tow, QAccessible::Description), "above the limit");
    EXPECT_TRUE(messages.messages.empty());

    // A lighter flight: back to plain.
    auto* zfw = Find<QLineEdit>(planner.get(), "zeroFuelWeightField");
    zfw->clear();
    // Even with the first flight's fuel the TOW would be 50,183 kg, well below 59,875.
    QTest::keyClicks(zfw, "45000");
    Validate(planner.get());
    EXPECT_EQ(tow->Level(), LimitLevel::kNormal);
    // Colour and description have to go with the level, or the old warning would stay on a flight
    // within its limits.
    EXPECT_FALSE(tow->autoFillBackground());
    EXPECT_EQ(AccessibleText(tow, QAccessible::Description), "");
}

}  // namespace
}  // namespace quorvane::test
