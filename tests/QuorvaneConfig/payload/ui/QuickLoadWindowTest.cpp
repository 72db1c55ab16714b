// SPDX-License-Identifier: GPL-3.0-or-later
// The load manager's quick-load buttons and its MZFW line, driven as a user
// and a screen reader drive them.
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "common/ui/LimitLine.h"
#include "tests/support/Accessibility.h"
#include "tests/support/ConfigWindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

namespace quorvane::test {
namespace {

using config::AircraftType;
using config::LimitLevel;
using ui::LimitLine;

// These tests open real load manager dialogs on an aircraft file written for the test, press the
// quick-load buttons by mouse, keyboard or accessibility action, and read the result back from the
// widgets. A press moves the four sliders; the count fields, the bars, the zero fuel weight and
// the limit line must then agree with them. The fixture's helpers read the widgets by object name,
// so each check sees what the window shows rather than what the model holds. The aircraft file has
// to be written before the dialog is built from the shared state, and OK writes the new load back
// to that file.
const QString kDot = QStringLiteral(" \u00B7 ");

class QuickLoadWindowTest : public ConfigWindowTest {
protected:
    // Each slider with the count field and bar that follow it.
    struct Row {
        // Object names, looked up in the dialog at run time. The helpers use the widgets found
        // without a null check, so each name must exist in each dialog tested.
        const char* slider;
        const char* field;
        const char* bar;
    };
    // The order here fixes the index in what Sliders returns: 0 and 1 are passenger counts, 2 and
    // 3 are cargo percentages. The expected vectors in the tests rely on it.
    static constexpr Row kRows[] = {{"firstStationSlider", "firstPaxField", "firstStationBar"},
                                    {"secondStationSlider", "secondPaxField", "secondStationBar"},
                                    {"forwardCargoSlider", "forwardPercentField", "forwardCargoBar"},
                                    {"aftCargoSlider", "aftPercentField", "aftCargoBar"}};

    static std::vector<int> Sliders(QWidget* dialog) {
        std::vector<int> values;
        for (const Row& row : kRows) values.push_back(Find<QSlider>(dialog, row.slider)->value());
        return values;
    }
    // The fields and bars show what the sliders hold.
    static void ExpectFollowing(QWidget* dialog) {
        // The slider is the reference and the other two are compared with it, so this holds for
        // any load, including a random one whose values are not known beforehand.
        for (const Row& row : kRows) {
            const int value = Find<QSlider>(dialog, row.slider)->value();
            EXPECT_EQ(Find<QLineEdit>(dialog, row.field)->text(), QString::number(value)) << row.field;
            EXPECT_EQ(Find<QProgressBar>(dialog, row.bar)->value(), value) << row.bar;
        }
    }
    static QString Zfw(QWidget* dialog) { return Find<QLineEdit>(dialog, "zfwField")->text(); }
    static LimitLine* Line(QWidget* dialog) { return Find<LimitLine>(dialog, "zfwLimitLine"); }
};

TEST_F(QuickLoadWindowTest, EachButtonMovesTheSlidersAndTheFiguresFollow) {
    WriteAircraft(AircraftType::kA320, 0, "empty_weight=93500\n");  // 42412 kg
    config::CA320LoadManager dialog(state);
    dialog.show();
    // The names are checked before any press, because the later clicks use the buttons without
    // testing for null.
    for (const auto& [name, caption] :
         {std::pair{"emptyButton", "Empty"}, std::pair{"fullButton", "Full"}, std::pair{"randomButton", "Random"}}) {
        auto* button = Find<QPushButton>(&dialog, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->accessibleName(), caption);
        // A default button would take the Enter key from the dialog and change the load instead of
        // confirming it.
        EXPECT_FALSE(button->isDefault()) << "Enter still confirms the dialog";
    }

    QTest::mouseClick(Find<QPushButton>(&dialog, "fullButton"), Qt::LeftButton);
    // Full is 12 and 138 passengers with both holds at 100 %. That adds 19188 kg to the 42412 kg
    // empty weight, giving the 61600 kg expected below, which is 900 kg under the limit. At 98.6 %
    // of 62500 kg the line is already amber.
    EXPECT_EQ(Sliders(&dialog), (std::vector<int>{12, 138, 100, 100}));
    ExpectFollowing(&dialog);
    EXPECT_EQ(Zfw(&dialog), "61600");
    EXPECT_EQ(state.currentZeroFuelWeightKg, 61600);
    EXPECT_EQ(Line(&dialog)->text(), "MZFW 62,500 kg" + kDot + "margin 900 kg");
    EXPECT_EQ(Line(&dialog)->Level(), LimitLevel::kAmber);

    QTest::mouseClick(Find<QPushButton>(&dialog, "emptyButton"), Qt::LeftButton);
    EXPECT_EQ(Sliders(&dialog), (std::vector<int>{0, 0, 0, 0}));
    ExpectFollowing(&dialog);
    EXPECT_EQ(Zfw(&dialog), "42412");
    // 62500 less 42412 leaves 20088 kg. The weight is about 68 % of the limit, so the line goes
    // back from amber to normal: the level follows the load both ways.
    EXPECT_EQ(Line(&dialog)->text(), "MZFW 62,500 kg" + kDot + "margin 20,088 kg");
    EXPECT_EQ(Line(&dialog)->Level(), LimitLevel::kNormal);

    // Random: a realistic load, the cabins at least 60 % full.
    for (int i = 0; i < 5; ++i) {
        // Five presses, because one random load could meet the bounds by chance. 60 % of 12 seats
        // is 7.2 and of 138 seats is 82.8, hence at least 7 and 83 after rounding.
        QTest::mouseClick(Find<QPushButton>(&dialog, "randomButton"), Qt::LeftButton);
        const std::vector<int> values = Sliders(&dialog);
        EXPECT_GE(values[0], 7);
        EXPECT_GE(values[1], 83);
        EXPECT_GT(values[2], 0);
        EXPECT_GT(values[3], 0);
        ExpectFollowing(&dialog);
        EXPECT_LE(state.currentZeroFuelWeightKg, 62500);
    }
}

// Alt and the underlined letter, and a screen reader's press, do what a click
// does (both animate the press first, hence the waits).
TEST_F(QuickLoadWindowTest, KeyboardAndScreenReaderPressTheButtonsToo) {
    WriteAircraft(AircraftType::kA318, 0, "empty_weight=86650\n");
    config::CA318LoadManager dialog(state);
    dialog.show();
    // Alt shortcuts reach a button only while its window is the active one, so the test stops here
    // if activation fails.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    const std::vector<int> full = {8, 99, 100, 100};
    const std::vector<int> empty = {0, 0, 0, 0};
    // Runs the event loop until the sliders hold these values, or gives up after 2000 ms. Reading
    // them straight after the key would see the old load, as the press has not finished.
    const auto becomes = [&dialog](const std::vector<int>& values) {
        return QTest::qWaitFor([&] { return Sliders(&dialog) == values; }, 2000);
    };
    // Tests the second cabin alone: 60 % of its 99 seats is 59.4, so 59 or more. Each use follows
    // an empty load, where that slider is 0, so the wait cannot succeed on values left from
    // before.
    const auto randomLoaded = [&dialog] { return QTest::qWaitFor([&] { return Sliders(&dialog)[1] >= 59; }, 2000); };

    QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
    EXPECT_TRUE(becomes(full));
    QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(becomes(empty));
    QTest::keyClick(&dialog, Qt::Key_R, Qt::AltModifier);
    EXPECT_TRUE(randomLoaded());
    EXPECT_TRUE(dialog.isVisible()) << "no button closed the dialog";

    // The same three presses again, now through the accessibility interface and without key
    // events. Full comes first, as the sliders hold a random load at this point.
    const QString press = QAccessibleActionInterface::pressAction();
    ASSERT_TRUE(DoAccessibleAction(Find<QPushButton>(&dialog, "fullButton"), press));
    EXPECT_TRUE(becomes(full));
    ASSERT_TRUE(DoAccessibleAction(Find<QPushButton>(&dialog, "emptyButton"), press));
    EXPECT_TRUE(becomes(empty));
    ASSERT_TRUE(DoAccessibleAction(Find<QPushButton>(&dialog, "randomButton"), press));
    EXPECT_TRUE(randomLoaded());
    ExpectFollowing(&dialog);
}

// A heavy aircraft: the line turns red and says by how much; OK saves all the same.
TEST_F(QuickLoadWindowTest, AboveTheMzfwTheLineTurnsRedAndOkStillSaves) {
    // 50000 kg empty: full, the ZFW is 69188 kg.
    const std::string file = WriteAircraft(AircraftType::kA320, 0, "empty_weight=110230\n");
    config::CA320LoadManager dialog(state);
    dialog.show();
    LimitLine* line = Line(&dialog);
    ASSERT_NE(line, nullptr);
    // No load yet, so the margin is 62500 less the 50000 kg empty weight. That is 80 % of the
    // limit, below the 95 % where the line takes a colour.
    EXPECT_EQ(line->text(), "MZFW 62,500 kg" + kDot + "margin 12,500 kg");
    EXPECT_EQ(line->accessibleName(), "ZFW limit: MZFW 62,500 kg" + kDot + "margin 12,500 kg");
    EXPECT_FALSE(line->autoFillBackground()) << "no colour of its own below 95 %";

    QTest::mouseClick(Find<QPushButton>(&dialog, "fullButton"), Qt::LeftButton);
    // 69188 less 62500 is 6688 kg. Past the limit the wording changes from a margin to an excess,
    // so no negative number is shown.
    EXPECT_EQ(line->text(), "MZFW 62,500 kg" + kDot + "above MZFW by 6,688 kg");
    EXPECT_EQ(line->Level(), LimitLevel::kRed);
    EXPECT_TRUE(line->autoFillBackground());
    EXPECT_EQ(line->palette().color(QPalette::Window), *LimitLine::Background(LimitLevel::kRed));
    // The name is read again through the accessibility interface after the change, to show that a
    // screen reader gets the new text and not the one from when the dialog opened.
    EXPECT_EQ(AccessibleText(line, QAccessible::Name), "ZFW limit: " + line->text());
    EXPECT_EQ(AccessibleText(line, QAccessible::Description), "above the limit");

    // The unit the window shows.
    QTest::mouseClick(Find<QRadioButton>(&dialog, "imperialRadio"), Qt::LeftButton);
    // At 2.2046 lb to the kilogram, 62500 kg is 137787.5 lb and 6688 kg is 14744.4 lb; both appear
    // as whole pounds with the fraction dropped.
    EXPECT_EQ(line->text(), "MZFW 137,787 lb" + kDot + "above MZFW by 14,744 lb");
    EXPECT_EQ(AccessibleText(line, QAccessible::Name), "ZFW limit: " + line->text());

    // Random never passes the MZFW: amber at most.
    QTest::mouseClick(Find<QPushButton>(&dialog, "randomButton"), Qt::LeftButton);
    // Here the limit really restricts the random load: the full one would reach 69188 kg, and only
    // 12500 kg can be added to the empty aircraft.
    EXPECT_NE(line->Level(), LimitLevel::kRed);
    EXPECT_LE(dialog.Model().ZeroFuelWeightCheck().weightKg, 62500);

    QTest::mouseClick(Find<QPushButton>(&dialog, "fullButton"), Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // Station 5 carries the 138 passengers of the second cabin: at 75 kg each they weigh 10350 kg,
    // written in pounds as 22817.
    EXPECT_EQ(ValueOf(file, "station_load.5"), "\"22817,  0.0, 0.0, 0.0, Coach\"");
    EXPECT_TRUE(messages.messages.empty()) << "the pilot decides: no box";
}

}  // namespace
}  // namespace quorvane::test
