// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration dialog driven on a temporary preferences file.
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDialogDriver.h"
#include "tests/support/PrefsRun.h"
#include "tests/support/TabWalk.h"

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <map>

namespace quorvane::config {
namespace {

using test::PrefsRun;
using test::SectionEntries;

// One line per key, in the order a save puts them into a new file. The whole list is compared in
// order, and later tests index into the same order, so moving an entry breaks both. Modifier=0
// stands next to Locker=1 because a lock key is stored without a modifier, even though the dialog
// then still shows Control-Shift checked.
const std::vector<std::string> kDefaultsWritten = {
    "UnitSystem=0", "PushbackType=0", "UserExperience=1", "PanelVolume=100", "IRSAlignmentTime=60",
    "Modifier=0",   "Locker=1",       "AutoPause=0",      "FsuipcUsage=0",   "FMGCSaveMode=0",
};

// GoogleTest builds a new fixture for each test, so the preferences, the recorded messages and the
// expected modal runs do not carry over between tests. Within one test they are shared: two
// dialogs built on run.state see the same file and the same remembered values, which the reopening
// tests rely on.
class AircraftConfigTest : public ::testing::Test {
protected:
    // Looks a widget up by type and object name anywhere below the dialog, since findChild also
    // searches the nested group boxes. The check is an EXPECT because the ASSERT macros return
    // without a value and so do not compile in a function that returns a pointer. The object name
    // goes into the failure text, as the type alone would not tell the radios apart.
    template <class W>
    W* Control(CAircraftConfig& dialog, const char* objectName) {
        W* widget = dialog.findChild<W*>(QLatin1String(objectName));
        EXPECT_NE(widget, nullptr) << objectName;
        return widget;
    }
    QRadioButton* Radio(CAircraftConfig& dialog, const char* objectName) {
        return Control<QRadioButton>(dialog, objectName);
    }
    QPushButton* Button(CAircraftConfig& dialog, const char* objectName) {
        return Control<QPushButton>(dialog, objectName);
    }
    // The radios of a group that are checked, by object name.
    std::vector<std::string> Checked(CAircraftConfig& dialog, std::initializer_list<const char*> names) {
        // The result follows the order of the names passed in, not that of the layout. Comparing
        // it with a one-element list therefore proves two things at once: the expected radio is
        // checked and its neighbours are not. An empty result means the group shows no choice.
        std::vector<std::string> checked;
        for (const char* name : names)
            if (Radio(dialog, name)->isChecked()) checked.push_back(name);
        return checked;
    }
    // Reads the file again on every call and gives its lines as "Key=Value" in file order. A copy
    // taken before a save is therefore stale, and the tests that save twice call this again.
    std::vector<std::string> Common() const { return SectionEntries(run.ReadPrefs(), "Common"); }

    PrefsRun run;
    test::MessageRecorder messages;
    test::ModalDialogDriver modals;
};

// Listed by stored value, starting at 1: Modifier=1 is Shift, 2 Control, 3 Control-Shift and 4
// Windows. 0 has no radio of its own; it is what a save writes while a lock key is chosen.
const std::initializer_list<const char*> kModifierRadios = {"shiftRadio", "controlRadio", "controlShiftRadio",
                                                            "windowsRadio"};
// The position in this list is the stored value: Locker=0 is None, 1 Scroll Lock, 2 Caps Lock and
// 3 Num Lock. The modifiers can be chosen only with None.
const std::initializer_list<const char*> kLockRadios = {"noLockRadio", "scrollLockRadio", "capsLockRadio",
                                                        "numLockRadio"};

TEST_F(AircraftConfigTest, OpeningWithoutFileShowsEveryControlAndOkWritesTheDefaults) {
    // No preferences were written, so what the dialog shows from here on comes from its own
    // defaults.
    CAircraftConfig dialog(run.state);
    EXPECT_EQ(dialog.windowTitle(), "Configuration");

    // Every control with its text, id and accessible name.
    struct Expected {
        const char* objectName;
        const char* text;
        int controlId;
    };
    const Expected buttons[] = {
        {"okButton", "Ok", 1},
        {"cancelButton", "Cancel", 2},
        {"beginnerRadio", "Beginner", 1007},
        {"intermediateRadio", "Intermediate", 1008},
        {"expertRadio", "Expert", 1009},
        {"metricRadio", "Metric System (KG)", 1004},
        {"imperialRadio", "Imperial System (Lbs)", 1005},
        {"fsuipcCheck", "Use FSUIPC for Squawk Box 3 support", 1027},
        {"shiftRadio", "Shift", 1013},
        {"controlRadio", "Control", 1014},
        {"controlShiftRadio", "Control-Shift", 1015},
        {"windowsRadio", "Windows", 1016},
        {"noLockRadio", "None", 1020},
        {"scrollLockRadio", "Scroll Lock", 1017},
        {"capsLockRadio", "Caps Lock", 1018},
        {"numLockRadio", "Num Lock", 1019},
        {"coldAndDarkButton", "Cold && Dark", 1022},
        {"pushbackStandardRadio", "Standard", 1023},
        {"pushbackPpuRadio", "PPU", 1024},
        {"autoPauseCheck", "Pause 20 NM before Top of Descent", 1026},
    };
    for (const Expected& e : buttons) {
        // QAbstractButton is the common base of push buttons, radios and check boxes, so one loop
        // covers the three kinds.
        auto* button = Control<QAbstractButton>(dialog, e.objectName);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), e.text) << e.objectName;
        EXPECT_EQ(button->property("controlId").toInt(), e.controlId) << e.objectName;
        // In a Qt button text a single ampersand marks a shortcut letter, so a visible one is
        // written twice. A screen reader takes the accessible name as it stands, hence "Cold &&
        // Dark" on the button and "Cold & Dark" in the name.
        EXPECT_EQ(button->accessibleName(), QString(e.text).replace("&&", "&")) << e.objectName;
    }
    const std::map<std::string, std::string> groups = {
        {"realismGroup", "User Experience (Realism)"},
        {"irsGroup", "IRS Alignment Time"},
        {"unitGroup", "Unit System"},
        {"volumeGroup", "Panel Sound Volume"},
        {"networkGroup", "Network Flight"},
        {"mcduGroup", "MCDU Keyboard Input"},
        {"startupGroup", "Startup"},
        {"pushbackGroup", "Pushback"},
        {"autoPauseGroup", "Auto-Pause"},
    };
    for (const auto& [name, title] : groups)
        EXPECT_EQ(Control<QGroupBox>(dialog, name.c_str())->title().toStdString(), title);
    EXPECT_EQ(Control<QLabel>(dialog, "keyModifiersLabel")->text(), "Key Modifiers");
    EXPECT_EQ(Control<QLabel>(dialog, "keyLocksLabel")->text(), "Key Locks");
    EXPECT_TRUE(Button(dialog, "okButton")->isDefault());
    // The default button answers Enter and the focus decides where Tab starts; the two are
    // separate properties, so both are checked. The tab order test also begins its walks on this
    // button.
    EXPECT_EQ(dialog.focusWidget(), Button(dialog, "okButton"));

    // The values of a missing file.
    EXPECT_EQ(Checked(dialog, {"metricRadio", "imperialRadio"}), std::vector<std::string>{"metricRadio"});
    EXPECT_EQ(Checked(dialog, {"beginnerRadio", "intermediateRadio", "expertRadio"}),
              std::vector<std::string>{"intermediateRadio"});
    EXPECT_TRUE(Radio(dialog, "pushbackStandardRadio")->isChecked());
    // The pushback choice is shown but cannot be changed, whichever radio is checked.
    EXPECT_FALSE(Radio(dialog, "pushbackStandardRadio")->isEnabled());
    EXPECT_FALSE(Radio(dialog, "pushbackPpuRadio")->isEnabled());
    EXPECT_EQ(Checked(dialog, kModifierRadios), std::vector<std::string>{"controlShiftRadio"});
    // Scroll Lock is the default lock key, and a lock key disables the modifiers. Disabling does
    // not uncheck: Control-Shift stays visible as the choice that None would bring back.
    for (const char* name : kModifierRadios) EXPECT_FALSE(Radio(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(Checked(dialog, kLockRadios), std::vector<std::string>{"scrollLockRadio"});
    EXPECT_FALSE(Control<QCheckBox>(dialog, "autoPauseCheck")->isChecked());
    EXPECT_FALSE(Control<QCheckBox>(dialog, "fsuipcCheck")->isChecked());

    auto* volume = Control<QSlider>(dialog, "volumeSlider");
    auto* irs = Control<QSlider>(dialog, "irsSlider");
    EXPECT_EQ(volume->minimum(), 0);
    EXPECT_EQ(volume->maximum(), 100);
    EXPECT_EQ(volume->value(), 100);
    EXPECT_EQ(volume->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(volume->accessibleName(), "Panel Sound Volume");
    EXPECT_EQ(volume->property("controlId").toInt(), 1003);
    EXPECT_EQ(irs->minimum(), 0);
    // The slider counts seconds, so its end is ten minutes. A file may hold more than that; the
    // test with a stored time of 900 covers what happens then.
    EXPECT_EQ(irs->maximum(), 600);
    EXPECT_EQ(irs->value(), 60);
    EXPECT_EQ(irs->tickPosition(), QSlider::NoTicks);
    EXPECT_EQ(irs->accessibleName(), "IRS Alignment Time");
    EXPECT_EQ(irs->property("controlId").toInt(), 1025);
    auto* volumeLabel = Control<QLabel>(dialog, "volumeLabel");
    auto* irsLabel = Control<QLabel>(dialog, "irsLabel");
    EXPECT_EQ(volumeLabel->text(), "Maximum");
    // The accessible name joins the caption and the current value, because the visible text
    // "Maximum" says nothing about what it measures when it is read aloud alone.
    EXPECT_EQ(volumeLabel->accessibleName(), "Panel Sound Volume: Maximum");
    EXPECT_EQ(volumeLabel->property("controlId").toInt(), 1006);
    EXPECT_EQ(irsLabel->text(), "60s");
    EXPECT_EQ(irsLabel->accessibleName(), "IRS Alignment Time: 60s");
    EXPECT_EQ(irsLabel->property("controlId").toInt(), 1021);
    EXPECT_FALSE(run.PrefsExist());  // opening writes nothing

    // Ok through a real modal run.
    modals.Expect<CAircraftConfig>([this](CAircraftConfig& open) { Button(open, "okButton")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    // Nothing was touched, so this compares the complete section: ten keys, their values and their
    // order.
    EXPECT_EQ(Common(), kDefaultsWritten);
    EXPECT_TRUE(messages.messages.empty());
}

// Tab enters a radio group on its checked radio and follows the visual order:
// the left column from top to bottom, then the right one, then the buttons.
TEST_F(AircraftConfigTest, TabEntersEachRadioGroupOnItsCheckedRadio) {
    struct Case {
        const char* prefs;
        std::vector<std::string> forward;
    };
    // Starting from Ok, a walk of as many steps as the list has entries goes once round the dialog
    // and ends on Ok again, which is why okButton comes last. The second list is one stop longer,
    // because Locker=0 enables the modifiers and their group gains a tab stop.
    const Case cases[] = {
        {"",  // defaults: Intermediate, Metric, Scroll Lock (the modifiers are disabled)
         {"cancelButton", "intermediateRadio", "irsSlider", "metricRadio", "volumeSlider", "fsuipcCheck",
          "scrollLockRadio", "coldAndDarkButton", "autoPauseCheck", "okButton"}},
        {"[Common]\r\nUserExperience=2\r\nUnitSystem=1\r\nLocker=0\r\nModifier=2\r\n",
         {"cancelButton", "expertRadio", "irsSlider", "imperialRadio", "volumeSlider", "fsuipcCheck", "controlRadio",
          "noLockRadio", "coldAndDarkButton", "autoPauseCheck", "okButton"}},
    };
    for (const Case& c : cases) {
        // An empty text leaves the file missing, which differs from writing an empty file. The
        // cases share one preferences file, so the case without a file has to run first.
        if (*c.prefs) run.WritePrefs(c.prefs);
        CAircraftConfig dialog(run.state);
        const int steps = static_cast<int>(c.forward.size());
        EXPECT_EQ(test::TabWalk(dialog, Button(dialog, "okButton"), steps), c.forward) << c.prefs;
        // Backwards the same stops in the reverse order.
        std::vector<std::string> backward(c.forward.rbegin() + 1, c.forward.rend());
        // The reversed range skips the last forward entry, the Ok button on which the walk starts,
        // and puts it back at the end. With forward stops a, b, Ok the backward list becomes b, a,
        // Ok.
        backward.push_back("okButton");
        EXPECT_EQ(test::TabWalk(dialog, Button(dialog, "okButton"), steps, true), backward) << c.prefs;
    }
    // A radio checked by a rule (None brings Control-Shift back) is where Tab enters its group.
    run.WritePrefs("[Common]\r\nLocker=0\r\nModifier=1\r\n");
    CAircraftConfig dialog(run.state);
    test::TabWalk(dialog, Radio(dialog, "shiftRadio"), 0);  // Shift holds the focus, so the group's tab stop
    // Caps Lock disables the modifiers and None enables them again with Control-Shift checked. The
    // checked radio thus changes by a rule of the dialog while its group does not hold the focus,
    // and the tab stop must move from Shift along with it.
    Radio(dialog, "capsLockRadio")->click();
    Radio(dialog, "noLockRadio")->click();
    EXPECT_TRUE(Radio(dialog, "controlShiftRadio")->isChecked());
    EXPECT_TRUE(Radio(dialog, "controlShiftRadio")->isEnabled());
    // Two steps from the check box are enough: the first enters the modifier group and the second
    // the lock group. If the old tab stop were kept, the first stop would be shiftRadio.
    EXPECT_EQ(test::TabWalk(dialog, Control<QCheckBox>(dialog, "fsuipcCheck"), 2),
              (std::vector<std::string>{"controlShiftRadio", "noLockRadio"}));
}

TEST_F(AircraftConfigTest, HeaderAreaIsThereWithoutTheImageResource) {
    CAircraftConfig dialog(run.state);
    auto* header = Control<QLabel>(dialog, "headerImage");
    ASSERT_NE(header, nullptr);
    // The label keeps its size without a picture, so the controls below it do not move up, and the
    // absent picture is not reported to the user.
    EXPECT_EQ(header->size(), QSize(638, 100));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AircraftConfigTest, LabelsFollowTheSliders) {
    CAircraftConfig dialog(run.state);
    dialog.show();
    auto* volume = Control<QSlider>(dialog, "volumeSlider");
    auto* volumeLabel = Control<QLabel>(dialog, "volumeLabel");
    // The values sit on both sides of every change of text: 0 is "No Sound", 1 to 32 "Low", 33 to
    // 66 "Medium", 67 to 99 "High", and only 100 is "Maximum". An off-by-one in a limit fails on
    // one of these pairs.
    const std::pair<int, const char*> volumes[] = {{0, "No Sound"}, {1, "Low"},   {32, "Low"},  {33, "Medium"},
                                                   {66, "Medium"},  {67, "High"}, {99, "High"}, {100, "Maximum"}};
    for (const auto& [position, text] : volumes) {
        volume->setValue(position);
        EXPECT_EQ(volumeLabel->text(), text) << position;
        // The shared state follows each move at once, before Ok. The file does not; it changes on
        // saving.
        EXPECT_EQ(run.state.rememberedVolume, position);
    }
    auto* irs = Control<QSlider>(dialog, "irsSlider");
    auto* irsLabel = Control<QLabel>(dialog, "irsLabel");
    // Up to 60 the time is shown in plain seconds, so 60 is "60s" and not "1m00s". Above that it
    // is split into minutes and seconds with the seconds padded to two digits: 125 is 2 times 60
    // plus 5, giving "2m05s".
    const std::pair<int, const char*> times[] = {
        {0, "0s"}, {60, "60s"}, {61, "1m01s"}, {125, "2m05s"}, {600, "10m00s"}};
    for (const auto& [position, text] : times) {
        irs->setValue(position);
        EXPECT_EQ(irsLabel->text(), text) << position;
        EXPECT_EQ(run.state.rememberedIrsTimeSeconds, position);
    }
    // The keyboard moves a slider like the mouse does.
    irs->setFocus();
    // Home takes a slider to its minimum, here from 600 to 0. The label must follow a change that
    // came from a key event and not from setValue.
    QTest::keyClick(irs, Qt::Key_Home);
    EXPECT_EQ(irsLabel->text(), "0s");
    Button(dialog, "okButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    const auto common = Common();
    EXPECT_EQ(common[3], "PanelVolume=100");
    // Zero is a real choice and is stored as such; it must not be taken for a missing value and
    // replaced by the default 60.
    EXPECT_EQ(common[4], "IRSAlignmentTime=0");
}

// What the accessibility interface reads of a control: its name and its value.
QString AccessibleText(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (accessible == nullptr) return {};
    // Name and value are joined so that a test can search one string, whichever of the two carries
    // the text.
    return accessible->text(QAccessible::Name) + QStringLiteral(" | ") + accessible->text(QAccessible::Value);
}

// Runs an action of the accessibility interface, as a screen reader does.
void DoAccessibleAction(QWidget* widget, const QString& action) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    ASSERT_NE(accessible->actionInterface(), nullptr);
    accessible->actionInterface()->doAction(action);
    // A press is an animated click: the button stays down until the click is delivered.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The click of a press arrives later through the event loop, so qWaitFor keeps processing
        // events for up to five seconds. Without the wait the caller would read the state from
        // before the click. After a toggle the button is not down and the wait ends at once.
        ASSERT_TRUE(QTest::qWaitFor([button] { return !button->isDown(); }, 5000));
    }
}

TEST_F(AircraftConfigTest, ScreenReadersReadTheValueLabels) {
    // Tells Qt that an assistive tool is listening. Otherwise Qt may skip accessibility work, and
    // the test would not exercise what a screen reader meets.
    QAccessible::setActive(true);
    CAircraftConfig dialog(run.state);
    dialog.show();
    auto* irsLabel = Control<QLabel>(dialog, "irsLabel");
    auto* volumeLabel = Control<QLabel>(dialog, "volumeLabel");
    const auto reads = [](QLabel* label, const char* text) { return AccessibleText(label).contains(text); };
    EXPECT_TRUE(reads(irsLabel, "60s")) << AccessibleText(irsLabel).toStdString();
    EXPECT_TRUE(reads(volumeLabel, "Maximum")) << AccessibleText(volumeLabel).toStdString();
    Control<QSlider>(dialog, "irsSlider")->setValue(125);
    EXPECT_TRUE(reads(irsLabel, "2m05s")) << AccessibleText(irsLabel).toStdString();
    Control<QSlider>(dialog, "volumeSlider")->setValue(50);
    EXPECT_TRUE(reads(volumeLabel, "Medium")) << AccessibleText(volumeLabel).toStdString();
    // The expert preset moves the IRS slider from 125 to 600, so the label changes without the
    // slider being touched. The accessible text has to follow that indirect path too.
    QTest::mouseClick(Radio(dialog, "expertRadio"), Qt::LeftButton);  // the preset
    EXPECT_TRUE(reads(irsLabel, "10m00s")) << AccessibleText(irsLabel).toStdString();
    // The caption stays with the label.
    EXPECT_TRUE(AccessibleText(irsLabel).contains("IRS Alignment Time"));
    EXPECT_TRUE(AccessibleText(volumeLabel).contains("Panel Sound Volume"));
}

// The accessibility actions act as a click does, on every radio and check box.
TEST_F(AircraftConfigTest, AccessibilityActionsActAsAClick) {
    QAccessible::setActive(true);
    struct Case {
        const char* prefs;
        std::vector<std::pair<const char*, QString>> actions;  // control, action
        std::vector<std::string> expected;                     // Common after Ok
    };
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString press = QAccessibleActionInterface::pressAction();
    // Keys already in the file keep their places and the missing ones are added behind them in the
    // default order, which is why the last two cases expect Locker and Modifier first. In the
    // second case Auto-Pause is pressed twice and ends at 0 again, which shows that each press
    // counts once.
    const Case cases[] = {
        // A realism radio sets its preset; the unit radio and the check boxes their values.
        {"",
         {{"expertRadio", toggle}, {"imperialRadio", toggle}, {"autoPauseCheck", toggle}, {"fsuipcCheck", toggle}},
         {"UnitSystem=1", "PushbackType=0", "UserExperience=2", "PanelVolume=100", "IRSAlignmentTime=600", "Modifier=0",
          "Locker=1", "AutoPause=1", "FsuipcUsage=1", "FMGCSaveMode=0"}},
        {"",
         {{"beginnerRadio", press}, {"autoPauseCheck", press}, {"autoPauseCheck", press}},
         {"UnitSystem=0", "PushbackType=0", "UserExperience=0", "PanelVolume=100", "IRSAlignmentTime=10", "Modifier=0",
          "Locker=1", "AutoPause=0", "FsuipcUsage=0", "FMGCSaveMode=0"}},
        // None brings Control-Shift back; a modifier is then chosen; a lock key clears it again.
        {"[Common]\r\nLocker=1\r\nModifier=0\r\n",
         {{"noLockRadio", toggle}, {"windowsRadio", toggle}},
         {"Locker=0", "Modifier=4", "UnitSystem=0", "PushbackType=0", "UserExperience=1", "PanelVolume=100",
          "IRSAlignmentTime=60", "AutoPause=0", "FsuipcUsage=0", "FMGCSaveMode=0"}},
        {"[Common]\r\nLocker=0\r\nModifier=2\r\n",
         {{"numLockRadio", toggle}},
         {"Locker=3", "Modifier=0", "UnitSystem=0", "PushbackType=0", "UserExperience=1", "PanelVolume=100",
          "IRSAlignmentTime=60", "AutoPause=0", "FsuipcUsage=0", "FMGCSaveMode=0"}},
    };
    for (const Case& c : cases) {
        // Each case gets its own preferences, because the one before ends with a save and its file
        // would replace the defaults that an empty text stands for.
        PrefsRun local;
        if (*c.prefs) local.WritePrefs(c.prefs);
        CAircraftConfig dialog(local.state);
        dialog.show();
        for (const auto& [name, action] : c.actions) DoAccessibleAction(Control<QAbstractButton>(dialog, name), action);
        Button(dialog, "okButton")->click();
        EXPECT_EQ(SectionEntries(local.ReadPrefs(), "Common"), c.expected) << c.actions.front().first;
    }
    // Pressing the realism radio already checked sets its preset again, as a click does.
    CAircraftConfig dialog(run.state);
    dialog.show();
    // 300 is not a preset value, so finding 60 afterwards shows that the press ran the preset
    // although the radio's checked state did not change.
    Control<QSlider>(dialog, "irsSlider")->setValue(300);
    DoAccessibleAction(Radio(dialog, "intermediateRadio"), press);
    EXPECT_EQ(Control<QSlider>(dialog, "irsSlider")->value(), 60);
}

TEST_F(AircraftConfigTest, RealismRadiosSetTheirIrsPresetOnEveryClick) {
    CAircraftConfig dialog(run.state);
    dialog.show();
    auto* irs = Control<QSlider>(dialog, "irsSlider");
    auto* irsLabel = Control<QLabel>(dialog, "irsLabel");
    irs->setValue(120);
    EXPECT_EQ(irsLabel->text(), "2m00s");
    // The presets are 10 seconds for Beginner, 60 for Intermediate and 600 for Expert. They go
    // through the slider, so the label and the remembered time change with it.
    QTest::mouseClick(Radio(dialog, "expertRadio"), Qt::LeftButton);
    EXPECT_EQ(irs->value(), 600);
    EXPECT_EQ(irsLabel->text(), "10m00s");
    QTest::mouseClick(Radio(dialog, "beginnerRadio"), Qt::LeftButton);
    EXPECT_EQ(irs->value(), 10);
    EXPECT_EQ(irsLabel->text(), "10s");
    // Clicking the radio that is already checked sets the preset again.
    irs->setValue(300);
    // A checked radio in an exclusive group stays checked when clicked and sends no toggled
    // signal. The preset therefore has to hang on the click itself; tied to the change of state,
    // it would leave 300 here.
    QTest::mouseClick(Radio(dialog, "beginnerRadio"), Qt::LeftButton);  // already checked
    EXPECT_TRUE(Radio(dialog, "beginnerRadio")->isChecked());
    EXPECT_EQ(irs->value(), 10);
    EXPECT_EQ(irsLabel->text(), "10s");
    EXPECT_EQ(run.state.rememberedIrsTimeSeconds, 10);
    Button(dialog, "okButton")->click();
    const auto common = Common();
    EXPECT_EQ(common[2], "UserExperience=0");
    EXPECT_EQ(common[4], "IRSAlignmentTime=10");
}

// The slider cannot show a time above 600, but opening and saving must not shorten it. The stored
// time is kept apart from the slider position until one of the sliders moves; from then on both
// values are taken from the sliders.
TEST_F(AircraftConfigTest, StoredIrsTimeBeyondTheSliderIsKeptUntilASliderMoves) {
    struct Case {
        bool moveVolume;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {false,
         {"IRSAlignmentTime=900", "UnitSystem=0", "PushbackType=0", "UserExperience=1", "PanelVolume=100", "Modifier=0",
          "Locker=1", "AutoPause=0", "FsuipcUsage=0", "FMGCSaveMode=0"}},
        {true,
         {"IRSAlignmentTime=600", "UnitSystem=0", "PushbackType=0", "UserExperience=1", "PanelVolume=50", "Modifier=0",
          "Locker=1", "AutoPause=0", "FsuipcUsage=0", "FMGCSaveMode=0"}},
    };
    for (const Case& c : cases) {
        // Written anew for each case, since the save of the case before has already changed the
        // file.
        run.WritePrefs("[Common]\r\nIRSAlignmentTime=900\r\n");
        CAircraftConfig dialog(run.state);
        EXPECT_EQ(Control<QSlider>(dialog, "irsSlider")->value(), 600);
        // The label shows the stored 900 seconds, 15 times 60, while the slider stands at its end
        // of 600.
        EXPECT_EQ(Control<QLabel>(dialog, "irsLabel")->text(), "15m00s");
        if (c.moveVolume) {
            Control<QSlider>(dialog, "volumeSlider")->setValue(50);
            // Moving the volume is enough to give up the stored time: the label falls to the
            // slider's 600 seconds, and the save writes 600 too.
            EXPECT_EQ(Control<QLabel>(dialog, "irsLabel")->text(), "10m00s");
        }
        Button(dialog, "okButton")->click();
        EXPECT_EQ(Common(), c.expected) << "volume moved: " << c.moveVolume;
    }
}

TEST_F(AircraftConfigTest, NoLockKeyWithoutModifierOpensWithControlShift) {
    run.WritePrefs("[Common]\r\nLocker=0\r\nModifier=0\r\n");
    CAircraftConfig dialog(run.state);
    EXPECT_EQ(Checked(dialog, kLockRadios), std::vector<std::string>{"noLockRadio"});
    // None with no modifier would leave no key to type with, so Control-Shift is filled in on
    // opening. Ok then stores that choice, and the Modifier=0 of the file becomes 3.
    EXPECT_EQ(Checked(dialog, kModifierRadios), std::vector<std::string>{"controlShiftRadio"});
    for (const char* name : kModifierRadios) EXPECT_TRUE(Radio(dialog, name)->isEnabled()) << name;
    Button(dialog, "okButton")->click();
    const auto common = Common();
    // The two keys of the file plus the eight added ones. It is an ASSERT because the lines below
    // index into the list.
    ASSERT_EQ(common.size(), 10u);
    EXPECT_EQ(common[0], "Locker=0");  // the file's own entries keep their place
    EXPECT_EQ(common[1], "Modifier=3");
}

TEST_F(AircraftConfigTest, LockKeysAndModifiers) {
    run.WritePrefs("[Common]\r\nLocker=0\r\nModifier=1\r\n");
    CAircraftConfig dialog(run.state);
    dialog.show();
    EXPECT_EQ(Checked(dialog, kModifierRadios), std::vector<std::string>{"shiftRadio"});
    // The raw text of the file, not the parsed section, so that any rewriting by the click would
    // show up.
    const std::string before = run.ReadPrefs();

    Radio(dialog, "capsLockRadio")->click();
    EXPECT_EQ(run.ReadPrefs(), before);  // nothing written at once
    for (const char* name : kModifierRadios) EXPECT_FALSE(Radio(dialog, name)->isEnabled()) << name;
    EXPECT_EQ(Checked(dialog, kModifierRadios), std::vector<std::string>{"shiftRadio"});
    Button(dialog, "okButton")->click();
    auto common = Common();
    EXPECT_EQ(common[0], "Locker=2");
    // Shift is still checked, though disabled, but a lock key is stored with Modifier=0. The
    // choice of Shift is thereby lost on saving, and the next dialog cannot bring it back.
    EXPECT_EQ(common[1], "Modifier=0");

    // None after a lock key brings Control-Shift back, whatever was checked before.
    CAircraftConfig again(run.state);
    again.show();
    Radio(again, "noLockRadio")->click();
    for (const char* name : kModifierRadios) EXPECT_TRUE(Radio(again, name)->isEnabled()) << name;
    EXPECT_EQ(Checked(again, kModifierRadios), std::vector<std::string>{"controlShiftRadio"});
    Radio(again, "windowsRadio")->click();
    Button(again, "okButton")->click();
    common = Common();
    EXPECT_EQ(common[0], "Locker=0");
    EXPECT_EQ(common[1], "Modifier=4");
}

TEST_F(AircraftConfigTest, CheckBoxesAndUnitRadios) {
    CAircraftConfig dialog(run.state);
    dialog.show();
    Control<QCheckBox>(dialog, "autoPauseCheck")->click();
    Control<QCheckBox>(dialog, "fsuipcCheck")->click();
    Radio(dialog, "imperialRadio")->click();
    Button(dialog, "okButton")->click();
    const auto common = Common();
    // The indexes hold because there was no file before, so the save laid the keys out in the
    // default order.
    EXPECT_EQ(common[0], "UnitSystem=1");
    EXPECT_EQ(common[7], "AutoPause=1");
    EXPECT_EQ(common[8], "FsuipcUsage=1");

    CAircraftConfig again(run.state);
    again.show();
    EXPECT_TRUE(Control<QCheckBox>(again, "autoPauseCheck")->isChecked());
    Control<QCheckBox>(again, "autoPauseCheck")->click();
    Button(again, "okButton")->click();
    // The second save replaces the value in place; the key keeps index 7 and is not added again.
    EXPECT_EQ(Common()[7], "AutoPause=0");
}

TEST_F(AircraftConfigTest, ValuesWithoutControlAreShownAsNothingAndKept) {
    // Three kinds of value meet here. 7 and 5 match no radio, FMGCSaveMode has no control at all,
    // and 150 lies beyond the slider. PushbackType=1 is the exception among them: it is not kept.
    run.WritePrefs(
        "[Common]\r\nUnitSystem=7\r\nUserExperience=5\r\nFMGCSaveMode=2\r\nPushbackType=1\r\n"
        "PanelVolume=150\r\n");
    CAircraftConfig dialog(run.state);
    EXPECT_TRUE(Checked(dialog, {"metricRadio", "imperialRadio"}).empty());
    EXPECT_TRUE(Checked(dialog, {"beginnerRadio", "intermediateRadio", "expertRadio"}).empty());
    EXPECT_EQ(Control<QSlider>(dialog, "volumeSlider")->value(), 100);
    EXPECT_EQ(Control<QLabel>(dialog, "volumeLabel")->text(), "Maximum");
    Button(dialog, "okButton")->click();
    const auto common = Common();
    // PanelVolume stays 150 although the slider shows 100, since no slider moved. PushbackType
    // goes from 1 to 0, in step with the disabled group. The keys of the file come first in their
    // own order and the missing ones follow.
    EXPECT_EQ(common, (std::vector<std::string>{"UnitSystem=7", "UserExperience=5", "FMGCSaveMode=2", "PushbackType=0",
                                                "PanelVolume=150", "IRSAlignmentTime=60", "Modifier=0", "Locker=1",
                                                "AutoPause=0", "FsuipcUsage=0"}));
}

TEST_F(AircraftConfigTest, ColdAndDarkIsWrittenAtOnceAndCancelWritesNothingElse) {
    run.WritePrefs("[Common]\r\nUnitSystem=1\r\n[Other]\r\nx=1\r\n");
    CAircraftConfig dialog(run.state);
    // An unsaved change, different from the UnitSystem=1 of the file. It must turn up neither in
    // the immediate write below nor after Cancel.
    Radio(dialog, "metricRadio")->click();
    std::string whileOpen;
    // The recorder calls this when the message is raised, that is, during the button click.
    // Reading the file at that moment shows that the request is on the disk before the user is
    // told so.
    messages.onMessage = [&](const ui::MessageRequest&) { whileOpen = run.ReadPrefs(); };
    Button(dialog, "coldAndDarkButton")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "The aircraft will be Cold & Dark\nnext time you load it in FS.");
    EXPECT_EQ(messages.messages[0].caption, "Status");
    EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kInformation);
    EXPECT_EQ(messages.messages[0].parent, &dialog);
    // The key goes to the end of [Common], ahead of the next section, and UnitSystem is still 1:
    // the button writes its own key and not the pending choice of Metric.
    EXPECT_EQ(whileOpen, "[Common]\r\nUnitSystem=1\r\nColdAndDark=1\r\n[Other]\r\nx=1\r\n");

    modals.Expect<CAircraftConfig>([this](CAircraftConfig& open) { Button(open, "cancelButton")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    // Cancel does not take the Cold & Dark request back; the file stays just as it was when the
    // message appeared.
    EXPECT_EQ(run.ReadPrefs(), whileOpen);
}

TEST_F(AircraftConfigTest, EscapeCancels) {
    CAircraftConfig dialog(run.state);
    modals.Expect<CAircraftConfig>([](CAircraftConfig& open) { QTest::keyClick(&open, Qt::Key_Escape); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(run.PrefsExist());
}

TEST_F(AircraftConfigTest, OkThatCannotSaveSaysSoAndStaysOpen) {
    struct Case {
        const char* what;
        bool missingFolder;
    };
    // The two ways of failing differ in what is left behind: without the folder there is no file
    // before or after, while a failing rename meets a file whose old content has to survive.
    for (const Case c : {Case{"missing folder", true}, Case{"failing save", false}}) {
        PrefsRun local;
        test::ScopedFaults faults;
        if (c.missingFolder)
            local.MakeUnwritable();
        else {
            local.WritePrefs("[Common]\r\nUnitSystem=1\r\n");
            faults.failRename = true;
        }
        CAircraftConfig dialog(local.state);
        // The recorder belongs to the fixture and serves both rounds, so it is emptied to let the
        // count below be 1 each time. The callback is set again as well, because it refers to the
        // dialog and the faults of the current round.
        messages.messages.clear();
        messages.onMessage = [&](const ui::MessageRequest&) {
            EXPECT_TRUE(dialog.isVisible()) << c.what;
            faults.failRename = false;
        };
        // Both clicks happen in one modal run. The second one works only because the failed Ok
        // leaves the dialog open, and it is what turns the result into Rejected.
        modals.Expect<CAircraftConfig>([this](CAircraftConfig& open) {
            Button(open, "okButton")->click();
            // The user gives up.
            Button(open, "cancelButton")->click();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Rejected) << c.what;
        ASSERT_EQ(messages.messages.size(), 1u) << c.what;
        // The text ends with the reason in brackets, which differs between the two cases, and
        // names the full path so that the user can find the file.
        EXPECT_EQ(messages.messages[0].text.toStdString(),
                  "The configuration could not be saved in the preferences file:\n" + local.state.prefsFilePath +
                      (c.missingFolder ? " (the folder does not exist)" : " (input/output error)"));
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
        if (!c.missingFolder)
            EXPECT_EQ(local.ReadPrefs(), "[Common]\r\nUnitSystem=1\r\n") << c.what;
        else
            EXPECT_FALSE(local.PrefsExist());
    }
}

TEST_F(AircraftConfigTest, ColdAndDarkThatCannotBeWrittenSaysSo) {
    run.MakeUnwritable();
    // The button writes straight away, so the failure is reported on its click, without Ok and
    // without a modal run of the dialog.
    CAircraftConfig dialog(run.state);
    Button(dialog, "coldAndDarkButton")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    // The box names the Cold & Dark request, in the command line's words.
    EXPECT_EQ(messages.messages[0].text.toStdString(),
              "The Cold & Dark request could not be saved in the preferences file:\n" + run.state.prefsFilePath +
                  " (the folder does not exist)");
    EXPECT_EQ(messages.messages[0].caption, "ERROR");
    EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
}

TEST_F(AircraftConfigTest, EachOpeningReloadsTheFile) {
    {
        // The first dialog lives in its own block and is gone before the second is built, but both
        // use the same run.state. Expert also moved the remembered IRS time to 600, so the 60s
        // expected below can come only from loading the preferences again.
        CAircraftConfig dialog(run.state);
        Radio(dialog, "expertRadio")->click();
        Button(dialog, "cancelButton")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    EXPECT_FALSE(run.PrefsExist());
    CAircraftConfig dialog(run.state);
    EXPECT_TRUE(Radio(dialog, "intermediateRadio")->isChecked());
    EXPECT_EQ(Control<QLabel>(dialog, "irsLabel")->text(), "60s");
}

}  // namespace
}  // namespace quorvane::config
