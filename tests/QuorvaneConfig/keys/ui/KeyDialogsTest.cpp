// SPDX-License-Identifier: GPL-3.0-or-later
// The key assignment dialogs driven on a temporary preferences file, with key
// events as the window system delivers them (native scan codes included).
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDialogDriver.h"
#include "tests/support/PrefsRun.h"
#include "tests/support/TabWalk.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdio>

namespace quorvane::config {
namespace {

using test::PrefsRun;
using test::SectionEntries;

// XKB key codes are the Linux input codes plus 8.
constexpr quint32 kXkbOffset = 8;
// These are Linux input codes of the left-hand modifier keys, without the XKB offset. SendKey adds
// it, so Control goes out with scan code 29 + 8 = 37.
constexpr int kEvdevControl = 29;
constexpr int kEvdevShift = 42;
constexpr int kEvdevAlt = 56;

// Selects the keyboard layout for one test and puts the test run's back afterwards.
class LayoutScope : public test::EnvironmentScope {
public:
    // The layout is read from this environment variable, so the scope has to exist before the
    // dialog whose texts are to follow it.
    explicit LayoutScope(const char* layout) : EnvironmentScope("QUORVANE_KEYBOARD_LAYOUT", layout) {}
};

// Delivers one key event straight to the target. sendEvent is synchronous: the handlers have
// finished when this returns, so a test can read the control on the next line, and the event can
// live on the stack.
void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, int evdev,
             const QString& text = {}) {
    // Zero must stay zero, because it stands for an event without a scan code; adding the offset
    // would turn it into a real code, 8. Any other value is shifted, so 30 becomes 38.
    const quint32 scanCode = evdev != 0 ? static_cast<quint32>(evdev) + kXkbOffset : 0;
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &event);
}

// Tests fill this by position, so the order of the fields matters: ctrl comes before shift. {true,
// false, false, Qt::Key_5, true, 76, "5"} is Ctrl with the keypad 5.
struct Combination {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    // The Qt key is what the layout makes of the press, so Shift with the 1 key is Key_Exclam on
    // the English layout but Key_1 on the French one.
    int key = 0;
    bool keypad = false;
    int evdev = 0;  // 0: the event carries no native scan code
    const char* text = "";
};

// Presses the modifiers, then the key, then lets go of everything, as a
// keyboard does. Returns what the control showed while the modifiers were held.
QString Type(QLineEdit* target, const Combination& c) {
    // Collects the flags of the modifiers that are down, so that each later event carries the
    // state built up by the ones before it.
    Qt::KeyboardModifiers held;
    const auto press = [&](bool wanted, Qt::Key key, Qt::KeyboardModifier modifier, int evdev) {
        if (!wanted) return;
        // The flag is set before the event is sent, so the press of Control already reports
        // Control as held.
        held |= modifier;
        SendKey(target, QEvent::KeyPress, key, held, evdev);
    };
    press(c.ctrl, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    press(c.shift, Qt::Key_Shift, Qt::ShiftModifier, kEvdevShift);
    press(c.alt, Qt::Key_Alt, Qt::AltModifier, kEvdevAlt);
    // This has to be read before the main key goes down, because that press replaces the bare
    // modifiers with the full combination.
    const QString preview = target->text();
    // The keypad flag belongs to the main key alone and is left off the modifier events. Qt uses
    // Key_5 for both the digit row and the keypad, so without a scan code this flag is all that
    // tells them apart.
    const Qt::KeyboardModifiers withKeypad = c.keypad ? held | Qt::KeypadModifier : held;
    SendKey(target, QEvent::KeyPress, c.key, withKeypad, c.evdev, QString::fromUtf8(c.text));
    SendKey(target, QEvent::KeyRelease, c.key, withKeypad, c.evdev, QString::fromUtf8(c.text));
    const auto release = [&](bool wanted, Qt::Key key, Qt::KeyboardModifier modifier, int evdev) {
        if (!wanted) return;
        // The release event still carries its own modifier, and the flag is cleared only
        // afterwards. The control must therefore go by the key of the event and not just by the
        // flags.
        SendKey(target, QEvent::KeyRelease, key, held, evdev);
        held &= ~Qt::KeyboardModifiers(modifier);
    };
    // Modifiers are let go in the reverse of the order in which they were pressed, so Ctrl + Shift
    // ends with Shift up first and Ctrl last.
    release(c.alt, Qt::Key_Alt, Qt::AltModifier, kEvdevAlt);
    release(c.shift, Qt::Key_Shift, Qt::ShiftModifier, kEvdevShift);
    release(c.ctrl, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    return preview;
}

// Looks through all descendants for a widget that matches both the type and the object name.
// Callers use the result at once, so the name must exist in the dialog.
template <class W>
W* Find(QWidget& parent, const char* objectName) {
    W* widget = parent.findChild<W*>(QLatin1String(objectName));
    // This is an EXPECT because the fatal form cannot be used in a function that returns a value.
    // The object name is printed to show which lookup failed.
    EXPECT_NE(widget, nullptr) << objectName;
    return widget;
}

class KeyDialogsTest : public ::testing::Test {
protected:
    // Chooses the list item, runs Change Assignment and lets action work in the capture dialog.
    void ChangeAssignment(CKeyConfig& dialog, int item, std::function<void(CKeyAssigner&)> action) {
        // The choice comes first, because with the placeholder selected the button only reports an
        // error and opens no capture dialog.
        Find<QComboBox>(dialog, "commandList")->setCurrentIndex(item);
        test::ModalDialogDriver modals;
        // The action is handed over before the click, since the click does not return while the
        // modal capture dialog is open. The action therefore has to close the dialog itself, by
        // OK, Cancel or a key.
        modals.Expect<CKeyAssigner>(std::move(action));
        Find<QPushButton>(dialog, "changeAssignmentButton")->click();
    }
    static QString Assignment(CKeyConfig& dialog) { return Find<QLineEdit>(dialog, "assignmentField")->text(); }
    // The item number is the command slot plus one. Changing the index is enough to refresh the
    // assignment field, which Assignment() then reads.
    static void Choose(CKeyConfig& dialog, int item) { Find<QComboBox>(dialog, "commandList")->setCurrentIndex(item); }

    // The test framework builds a new fixture for each test, so a change to the command table in
    // one test is not seen by the next.
    PrefsRun run;
    // Holds the requested messages for the length of a whole test. Tests that loop over several
    // cases clear the list before they count.
    test::MessageRecorder messages;
};

// Checks the dialog as it opens, then the three things the field can say: a key combination, the
// text for a command without a key, and nothing for the placeholder.
TEST_F(KeyDialogsTest, TheCommandListWithItsPlaceholder) {
    CKeyConfig dialog(run.state);
    EXPECT_EQ(dialog.windowTitle(), "Key Assignments");
    auto* list = Find<QComboBox>(dialog, "commandList");
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->property("controlId").toInt(), 1001);
    ASSERT_EQ(list->count(), 86);
    EXPECT_EQ(list->itemText(0), "Select a command");
    const CommandTable table = DefaultCommandTable();
    // The placeholder takes item 0, so the name of slot n is expected at item n + 1.
    for (int slot = 0; slot < kNamedCommandCount; ++slot)
        EXPECT_EQ(list->itemText(slot + 1).toStdString(), table[static_cast<std::size_t>(slot)].name) << slot;
    EXPECT_EQ(list->itemText(1), "T.O CONFIG");
    EXPECT_EQ(list->itemText(85), "Recall cleared ECAM Alerts");
    EXPECT_EQ(list->currentIndex(), 0);

    auto* field = Find<QLineEdit>(dialog, "assignmentField");
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(field->property("controlId").toInt(), 1007);
    EXPECT_EQ(field->text(), "");
    auto* change = Find<QPushButton>(dialog, "changeAssignmentButton");
    EXPECT_EQ(change->text(), "&Change Assignment");
    EXPECT_EQ(change->property("controlId").toInt(), 1008);
    EXPECT_EQ(Find<QPushButton>(dialog, "okButton")->text(), "OK");
    EXPECT_TRUE(Find<QPushButton>(dialog, "okButton")->isDefault());
    EXPECT_EQ(Find<QPushButton>(dialog, "cancelButton")->text(), "Cancel");

    Choose(dialog, 1);
    EXPECT_EQ(Assignment(dialog), "SHIFT + CTRL + T");
    Choose(dialog, 17);  // [BARO] Set Barometric Unit to InHg
    EXPECT_EQ(list->currentText(), "[BARO] Set Barometric Unit to InHg");
    EXPECT_EQ(Assignment(dialog), "No key defined");
    Choose(dialog, 0);
    EXPECT_EQ(Assignment(dialog), "");
    // Opening the dialog and moving through the list must not create the file.
    EXPECT_FALSE(run.PrefsExist());
}

// Tab follows the visual order, top to bottom, then the buttons.
TEST_F(KeyDialogsTest, TabFollowsTheVisualOrder) {
    CKeyConfig config(run.state);
    EXPECT_EQ(test::TabWalk(config, Find<QComboBox>(config, "commandList"), 5),
              (std::vector<std::string>{"assignmentField", "changeAssignmentButton", "okButton", "cancelButton",
                                        "commandList"}));
    // The first dialog is hidden so that only the capture dialog is on screen for the next walks.
    config.hide();
    CKeyAssigner assigner(run.state.commandTable, 0);
    // Four steps close the ring of this dialog. The capture control is one of the stops, which
    // holds only as long as it lets Tab through.
    EXPECT_EQ(test::TabWalk(assigner, Find<QLineEdit>(assigner, "commandName"), 4),
              (std::vector<std::string>{"keyCapture", "okButton", "cancelButton", "commandName"}));
    EXPECT_EQ(test::TabWalk(assigner, Find<QLineEdit>(assigner, "commandName"), 4, true),
              (std::vector<std::string>{"cancelButton", "okButton", "keyCapture", "commandName"}));
}

TEST_F(KeyDialogsTest, AssignmentsFollowTheFileAndTheLayout) {
    // Slot 16 has both entries; slot 0 only its key entry, so it keeps the built-in pair.
    run.WritePrefs("[Keys]\r\nCommand.16-Modifier=2\r\nCommand.16-Key=30\r\nCommand.00-Key=31\r\n");
    {
        // The file is read when the dialog is built, so it has to be written before this line.
        CKeyConfig dialog(run.state);
        Choose(dialog, 17);
        EXPECT_EQ(Assignment(dialog), "CTRL + A");
        Choose(dialog, 1);
        EXPECT_EQ(Assignment(dialog), "SHIFT + CTRL + T");
    }
    // The layout changes only how a stored position is named. Slot 16 keeps key 30, shown as A
    // before and as Q from here on, and item 8 has the same pair built in.
    LayoutScope french("fr");
    CKeyConfig dialog(run.state);
    const std::pair<int, const char*> cases[] = {
        {17, "CTRL + Q"}, {8, "CTRL + Q"}, {12, "CTRL + ,"}, {14, "CTRL + Haut"}, {28, "CTRL + 5 (PAVE NUM.)"}};
    for (const auto& [item, text] : cases) {
        Choose(dialog, item);
        EXPECT_EQ(Assignment(dialog), QString::fromUtf8(text)) << item;
    }
}

TEST_F(KeyDialogsTest, ChangeAssignmentNeedsACommand) {
    CKeyConfig dialog(run.state);
    dialog.show();
    bool assignerOpened = false;
    // Looks at the active modal window from inside the message, so that a capture dialog opened
    // too early would be caught even if it had closed by the time the click returns.
    messages.onMessage = [&](const ui::MessageRequest&) {
        assignerOpened = qobject_cast<CKeyAssigner*>(QApplication::activeModalWidget()) != nullptr;
    };
    Find<QPushButton>(dialog, "changeAssignmentButton")->click();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text, "Please select a command first.");
    EXPECT_EQ(messages.messages[0].caption, "ERROR");
    EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
    EXPECT_EQ(messages.messages[0].parent, &dialog);
    EXPECT_FALSE(assignerOpened);
    // No capture dialog may be left behind as a child either, whether shown or not.
    EXPECT_EQ(dialog.findChild<CKeyAssigner*>(), nullptr);
    EXPECT_EQ(Assignment(dialog), "");
}

// One row follows a key press from the event to both texts. The two texts differ on purpose: the
// capture control writes "Ctrl + Shift + T", the list dialog "SHIFT + CTRL + T".
struct CaptureCase {
    const char* layout;
    Combination keys;
    const char* shown;  // what the capture control shows
    // A sum of 1 for Shift and 2 for Ctrl, so both together are 3.
    std::int32_t modifier;
    // The stored key number, which is not always the input code: Up arrives as 103 and is stored
    // as 200. Zero means no key.
    std::int32_t key;
    const char* assignment;  // what the list dialog shows afterwards
};

TEST_F(KeyDialogsTest, CapturedCombinationsInBothLayouts) {
    // Letters and digits keep their input code, so T is 20 on the way in and in the table, whereas
    // the keypad slash goes from 98 to 181 and Pause from 119 to 197. Shift + 1 is named by its
    // unshifted key on the English layout although the event says "!". In the rows without a scan
    // code, the key is found from the Qt key and the layout: A gives 16 on the French one.
    const CaptureCase cases[] = {
        {"en", {true, true, false, Qt::Key_T, false, 20, "T"}, "Ctrl + Shift + T", 3, 20, "SHIFT + CTRL + T"},
        {"fr", {true, true, false, Qt::Key_T, false, 20, "T"}, "Ctrl + Shift + T", 3, 20, "SHIFT + CTRL + T"},
        {"en", {false, true, false, Qt::Key_Exclam, false, 2, "!"}, "Shift + 1", 1, 2, "SHIFT + 1"},
        {"fr", {false, true, false, Qt::Key_1, false, 2, "1"}, "Shift + 1", 1, 2, "SHIFT + 1"},
        {"en", {true, false, false, Qt::Key_5, true, 76, "5"}, "Ctrl + 5 (NUMPAD)", 2, 76, "CTRL + 5 (NUMPAD)"},
        {"fr", {true, false, false, Qt::Key_5, true, 76, "5"}, "Ctrl + 5 (PAVE NUM.)", 2, 76, "CTRL + 5 (PAVE NUM.)"},
        // The key that types A, and the key beside Tab.
        {"en", {false, false, false, Qt::Key_A, false, 30, "a"}, "A", 0, 30, "A"},
        {"fr", {false, false, false, Qt::Key_A, false, 16, "a"}, "A", 0, 16, "A"},
        {"fr", {false, false, false, Qt::Key_Q, false, 30, "q"}, "Q", 0, 30, "Q"},
        {"fr", {false, false, false, Qt::Key_Exclam, false, 53, "!"}, "!", 0, 53, "!"},
        {"en", {true, false, false, Qt::Key_Up, false, 103}, "Ctrl + Up", 2, 200, "CTRL + Up"},
        {"fr", {false, false, false, Qt::Key_Up, false, 103}, "Haut", 0, 200, "Haut"},
        {"en", {true, false, false, Qt::Key_Slash, true, 98, "/"}, "Ctrl + / (NUMPAD)", 2, 181, "CTRL + / (NUMPAD)"},
        {"en", {false, false, false, Qt::Key_Pause, false, 119}, "Pause", 0, 197, "Pause"},
        {"fr",
         {false, false, false, Qt::Key_ScrollLock, false, 70},
         "Arr\u00eat D\u00e9fil",
         0,
         70,
         "Arr\u00eat D\u00e9fil"},
        // Keys no table covers give no key, with the modifiers that were held.
        {"en", {false, false, false, Qt::Key_Space, false, 57, " "}, "Space", 0, 0, "No key defined"},
        {"fr", {false, true, false, Qt::Key_Space, false, 57, " "}, "Shift + Espace", 1, 0, "SHIFT + No key defined"},
        {"en", {true, false, false, Qt::Key_Backspace, false, 14}, "Ctrl + Backspace", 2, 0, "CTRL + No key defined"},
        // Events without a native scan code (synthesised, other platforms).
        {"en", {false, true, false, Qt::Key_Exclam, false, 0, "!"}, "Shift + 1", 1, 2, "SHIFT + 1"},
        {"fr", {false, false, false, Qt::Key_A, false, 0, "a"}, "A", 0, 16, "A"},
        {"fr", {false, true, false, Qt::Key_1, false, 0, "1"}, "Shift + 1", 1, 2, "SHIFT + 1"},
        {"en", {true, false, false, Qt::Key_5, true, 0, "5"}, "Ctrl + 5 (NUMPAD)", 2, 76, "CTRL + 5 (NUMPAD)"},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(std::string(c.layout) + " " + c.shown);
        // The scope comes before the dialog and lasts for the whole round, because the field of
        // the list dialog is read again after the capture.
        LayoutScope layout(c.layout);
        // Each row gets its own state, so it starts from the built-in table and not from what the
        // row before stored in slot 0.
        PrefsRun local;
        CKeyConfig dialog(local.state);
        dialog.show();
        ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
            EXPECT_EQ(assigner.windowTitle(), "Key Assignment");
            // Item 1 was chosen in the list, which the capture dialog has to receive as slot 0.
            EXPECT_EQ(assigner.Slot(), 0);
            EXPECT_EQ(Find<QLineEdit>(assigner, "commandName")->text(), "T.O CONFIG");
            KeyCaptureEdit* capture = assigner.CaptureControl();
            // The control has the focus from the start, so the user can press the key without a
            // click. It also starts empty and does not show the present assignment.
            EXPECT_EQ(assigner.focusWidget(), capture);
            EXPECT_EQ(capture->text(), "");
            Type(capture, c.keys);
            EXPECT_EQ(capture->text(), QString::fromUtf8(c.shown));
            Find<QPushButton>(assigner, "okButton")->click();
        });
        // OK in the capture dialog puts the pair into the table straight away, without waiting for
        // OK in the list dialog.
        EXPECT_EQ(local.state.commandTable[0].modifier, c.modifier);
        EXPECT_EQ(local.state.commandTable[0].key, c.key);
        EXPECT_EQ(Assignment(dialog), QString::fromUtf8(c.assignment));
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_FALSE(local.PrefsExist());  // only OK of the list dialog writes
    }
}

// Follows one control through a sequence, where each step depends on the text the step before has
// left: a full combination, modifiers alone, another key, and then Tab.
TEST_F(KeyDialogsTest, TheControlShowsTheModifiersWhileTheyAreHeld) {
    CKeyAssigner assigner(run.state.commandTable, 0);
    assigner.show();
    KeyCaptureEdit* capture = assigner.CaptureControl();
    // The returned text is the one seen with Ctrl and Shift down and no key yet, hence the open
    // plus sign at its end.
    EXPECT_EQ(Type(capture, {true, true, false, Qt::Key_T, false, 20, "T"}), "Ctrl + Shift + ");
    EXPECT_EQ(capture->text(), "Ctrl + Shift + T");
    // Modifiers pressed and let go without a key leave the last combination.
    SendKey(capture, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    // The held modifier covers the last combination only for as long as it is down; the
    // combination itself is kept and comes back on release.
    EXPECT_EQ(capture->text(), "Ctrl + ");
    SendKey(capture, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    EXPECT_EQ(capture->text(), "Ctrl + Shift + T");
    // The kept combination is read while the bare Ctrl press is the latest event, so it proves
    // that this press did not overwrite the key or clear Shift.
    const KeyCombination combination = capture->Combination();
    EXPECT_EQ(combination.virtualKey, 'T');
    EXPECT_TRUE(combination.ctrl);
    EXPECT_TRUE(combination.shift);
    EXPECT_FALSE(combination.alt);
    // Another key replaces it.
    Type(capture, {false, false, false, Qt::Key_F5, false, 63});
    EXPECT_EQ(capture->text(), "F5");
    // Tab is not captured: it moves on to OK.
    capture->setFocus();
    // Focus is put on the control first, because Tab moves on from the widget that has it. The
    // text must still be F5 afterwards, which shows that Tab was not taken as a key.
    SendKey(capture, QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, 15);
    EXPECT_EQ(assigner.focusWidget(), Find<QPushButton>(assigner, "okButton"));
    EXPECT_EQ(capture->text(), "F5");
    assigner.reject();
}

// Alt can be captured and shown, and is turned down only when OK is pressed. The refusal leaves
// the table, the captured text and the open dialog as they were.
TEST_F(KeyDialogsTest, AltIsRefusedAndTheDialogStaysOpen) {
    for (const char* layoutName : {"en", "fr"}) {
        SCOPED_TRACE(layoutName);
        LayoutScope layout(layoutName);
        PrefsRun local;
        CKeyConfig dialog(local.state);
        dialog.show();
        // Without this, the message of the first layout would be counted again in the second
        // round.
        messages.messages.clear();
        ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
            KeyCaptureEdit* capture = assigner.CaptureControl();
            Type(capture, {false, false, true, Qt::Key_T, false, 20, "t"});
            EXPECT_EQ(capture->text(), "Alt + T");
            auto* ok = Find<QPushButton>(assigner, "okButton");
            // click() called from code does not move the focus as a mouse click does, so the
            // callback moves it to the button. Only then does the later focus check prove that the
            // dialog gives it back to the capture control.
            messages.onMessage = [&](const ui::MessageRequest&) { ok->setFocus(); };  // the click took the focus
            ok->click();
            // The callback refers to a local variable of this action, so it is removed before that
            // variable goes out of scope.
            messages.onMessage = nullptr;
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "ALT modifier is not authorized, please use another.");
            // This caption is spelled "Error", while the list dialog uses "ERROR" for its own
            // messages.
            EXPECT_EQ(messages.messages[0].caption, "Error");
            EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
            EXPECT_EQ(messages.messages[0].parent, &assigner);
            EXPECT_TRUE(assigner.isVisible());
            EXPECT_EQ(assigner.focusWidget(), capture);
            EXPECT_EQ(capture->text(), "Alt + T");
            // The refusal has left the dialog open, so it must be closed here for the click in
            // ChangeAssignment to return.
            Find<QPushButton>(assigner, "cancelButton")->click();
        });
        // Modifier 3 with key 20 is the built-in pair of slot 0, Shift + Ctrl + T.
        EXPECT_EQ(local.state.commandTable[0].modifier, 3);
        EXPECT_EQ(local.state.commandTable[0].key, 20);
        EXPECT_EQ(Assignment(dialog), "SHIFT + CTRL + T");
    }
}

// OK without any key press is a valid answer and means no key. It stores zero for both numbers and
// does not keep the old pair.
TEST_F(KeyDialogsTest, AnEmptyCaptureClearsTheAssignment) {
    CKeyConfig dialog(run.state);
    dialog.show();
    ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
        EXPECT_EQ(Find<QLabel>(assigner, "hint")->text(),
                  "Press the key to assign,\nthen OK to accept or Cancel to abort.");
        EXPECT_EQ(assigner.CaptureControl()->property("controlId").toInt(), 1013);
        Find<QPushButton>(assigner, "okButton")->click();
    });
    EXPECT_EQ(run.state.commandTable[0].modifier, 0);
    EXPECT_EQ(run.state.commandTable[0].key, 0);
    EXPECT_EQ(Assignment(dialog), "No key defined");
}

TEST_F(KeyDialogsTest, BackspaceEmptiesTheCaptureSoOkClearsTheAssignment) {
    CKeyConfig dialog(run.state);
    dialog.show();
    ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_W, false, 17, "w"});
        EXPECT_EQ(assigner.CaptureControl()->text(), "W");
        // Backspace alone clears what was captured. With Ctrl held it is taken as an ordinary key,
        // as the table of combinations above shows.
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_Backspace, false, 14});
        EXPECT_EQ(assigner.CaptureControl()->text(), "");
        Find<QPushButton>(assigner, "okButton")->click();
    });
    EXPECT_EQ(run.state.commandTable[0].modifier, 0);
    EXPECT_EQ(run.state.commandTable[0].key, 0);
    EXPECT_EQ(Assignment(dialog), "No key defined");
}

// Escape and Enter are handled as commands to the dialog even though the capture control has the
// focus. Neither may be stored as the key.
TEST_F(KeyDialogsTest, EnterAcceptsAndEscapeCancelsFromTheCaptureControl) {
    CKeyConfig dialog(run.state);
    dialog.show();
    ChangeAssignment(dialog, 8, [&](CKeyAssigner& assigner) {  // [MCDU] DATA Key
        // The dialog is already hidden when the release event follows, but it still exists,
        // because the click that opened it has not returned yet.
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_Escape, false, 1});
        EXPECT_FALSE(assigner.isVisible());
    });
    // Escape leaves the built-in pair of slot 7 in place, so the second round starts from a known
    // value.
    EXPECT_EQ(Assignment(dialog), "CTRL + A");
    ChangeAssignment(dialog, 8, [&](CKeyAssigner& assigner) {
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_W, false, 17, "w"});
        // Enter accepts the W captured just before; if it were captured itself, it would replace W
        // and the dialog would stay open.
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_Return, false, 28});
        EXPECT_FALSE(assigner.isVisible());
    });
    EXPECT_EQ(Assignment(dialog), "W");
    EXPECT_EQ(run.state.commandTable[7].key, 17);
}

// Produces the expected [Keys] lines independently of the code that saves them, two for each slot,
// with the slot number padded to two digits: slot 7 is written as 07.
std::vector<std::string> AllKeyEntries(const CommandTable& table) {
    std::vector<std::string> entries;
    char line[64];
    for (int n = 0; n < kCommandSlotCount; ++n) {
        const CommandEntry& slot = table[static_cast<std::size_t>(n)];
        std::snprintf(line, sizeof line, "Command.%02d-Modifier=%d", n, slot.modifier);
        entries.emplace_back(line);
        std::snprintf(line, sizeof line, "Command.%02d-Key=%d", n, slot.key);
        entries.emplace_back(line);
    }
    return entries;
}

// Saving writes the whole table and not only what was changed: 91 slots with two lines each are
// 182 entries, from slot 00 to slot 90.
TEST_F(KeyDialogsTest, OkWritesAllSlotsInOrder) {
    run.WritePrefs("[Common]\r\nUnitSystem=1\r\n");
    CKeyConfig dialog(run.state);
    dialog.show();
    test::ModalDialogDriver modals;
    // Registered ahead of exec(), which blocks until the click made here closes the dialog.
    modals.Expect<CKeyConfig>([](CKeyConfig& open) { Find<QPushButton>(open, "okButton")->click(); });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    const std::vector<std::string> entries = SectionEntries(run.ReadPrefs(), "Keys");
    ASSERT_EQ(entries.size(), 182u);
    EXPECT_EQ(entries, AllKeyEntries(DefaultCommandTable()));
    EXPECT_EQ(entries.front(), "Command.00-Modifier=3");
    EXPECT_EQ(entries.back(), "Command.90-Key=0");
    // The section that was in the file before must come through the save with its entry unchanged.
    EXPECT_EQ(SectionEntries(run.ReadPrefs(), "Common"), std::vector<std::string>{"UnitSystem=1"});
}

TEST_F(KeyDialogsTest, CancelKeepsTheChangeInMemoryUntilTheFileHoldsTheSlot) {
    struct Case {
        const char* what;
        bool fullFile;
        const char* afterReopening;
    };
    // In the full file, slot 0 has a stored pair, and reading it again on reopening overrides the
    // cancelled change. In the fresh case nothing overrides it, so "A" is still there.
    const Case cases[] = {{"fresh file", false, "A"}, {"full file", true, "SHIFT + CTRL + T"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrefsRun local;
        if (c.fullFile) PreferencesFile(local.state.prefsFilePath).WriteKeys(DefaultCommandTable());
        const std::string before = c.fullFile ? local.ReadPrefs() : std::string();
        {
            CKeyConfig dialog(local.state);
            dialog.show();
            ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
                Type(assigner.CaptureControl(), {false, false, false, Qt::Key_A, false, 30, "a"});
                Find<QPushButton>(assigner, "okButton")->click();
            });
            EXPECT_EQ(Assignment(dialog), "A");
            test::ModalDialogDriver modals;
            // Only the list dialog is cancelled. The capture dialog was accepted earlier, so its
            // change is already in the table.
            modals.Expect<CKeyConfig>([](CKeyConfig& open) { Find<QPushButton>(open, "cancelButton")->click(); });
            EXPECT_EQ(dialog.exec(), QDialog::Rejected);
        }
        if (c.fullFile)
            EXPECT_EQ(local.ReadPrefs(), before);
        else
            EXPECT_FALSE(local.PrefsExist());
        // Built on the same state after the first dialog is gone, so what it shows comes from the
        // shared table and the file alone.
        CKeyConfig reopened(local.state);
        Choose(reopened, 1);
        EXPECT_EQ(Assignment(reopened), c.afterReopening);
    }
}

// A failed save must cost the user nothing: the dialog stays open, the message gives the path and
// the cause, and an existing file keeps its old content.
TEST_F(KeyDialogsTest, OkThatCannotSaveSaysSoAndStaysOpen) {
    for (const bool missingFolder : {true, false}) {
        SCOPED_TRACE(missingFolder ? "missing folder" : "failing save");
        PrefsRun local;
        test::ScopedFaults faults;
        if (missingFolder)
            local.MakeUnwritable();
        else {
            local.WritePrefs("[Keys]\r\nCommand.00-Modifier=1\r\nCommand.00-Key=2\r\n");
            // With this fault the file on disk must be left untouched, which is why its exact
            // bytes are compared further down.
            faults.failRename = true;
        }
        CKeyConfig dialog(local.state);
        dialog.show();
        messages.messages.clear();
        // The dialog is shown without exec(), so the click returns at once and the open dialog can
        // be examined.
        Find<QPushButton>(dialog, "okButton")->click();
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0].text.toStdString(),
                  "The key assignments could not be saved in the preferences file:\n" + local.state.prefsFilePath +
                      (missingFolder ? " (the folder does not exist)" : " (input/output error)"));
        EXPECT_EQ(messages.messages[0].caption, "ERROR");
        EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        if (missingFolder)
            EXPECT_FALSE(local.PrefsExist());
        else
            EXPECT_EQ(local.ReadPrefs(), "[Keys]\r\nCommand.00-Modifier=1\r\nCommand.00-Key=2\r\n");
        // Once the file can be written, OK saves and closes.
        faults.failRename = false;
        // The same dialog is used for the second try, which shows that the failure has not left it
        // in a state where OK no longer works.
        if (!missingFolder) {
            Find<QPushButton>(dialog, "okButton")->click();
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(SectionEntries(local.ReadPrefs(), "Keys").size(), 182u);
        }
    }
}

// The capture dialog can be given a slot that does not exist. It then shows no name, still
// captures keys, and must drop the result on OK.
TEST_F(KeyDialogsTest, ASelectedCommandOutsideTheTableChangesNothing) {
    const CommandTable before = run.state.commandTable;
    CKeyAssigner assigner(run.state.commandTable, 91);
    EXPECT_EQ(Find<QLineEdit>(assigner, "commandName")->text(), "");
    Type(assigner.CaptureControl(), {false, false, false, Qt::Key_A, false, 30, "a"});
    Find<QPushButton>(assigner, "okButton")->click();
    // All slots are compared, since a write with a wrong index could land on any of them.
    for (int n = 0; n < kCommandSlotCount; ++n) {
        EXPECT_EQ(run.state.commandTable[static_cast<std::size_t>(n)].modifier,
                  before[static_cast<std::size_t>(n)].modifier);
        EXPECT_EQ(run.state.commandTable[static_cast<std::size_t>(n)].key, before[static_cast<std::size_t>(n)].key);
    }
}

}  // namespace
}  // namespace quorvane::config
