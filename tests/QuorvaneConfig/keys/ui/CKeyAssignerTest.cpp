// SPDX-License-Identifier: GPL-3.0-or-later
// The capture dialog reached through the list dialog: the combinations it
// takes in both layouts, what it refuses, and its keys.
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"
#include "QuorvaneConfig/options/PreferencesFile.h"
#include "tests/QuorvaneConfig/keys/ui/KeyDialogsTestSupport.h"
#include "tests/support/FaultInjection.h"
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

using namespace keytest;
using test::PrefsRun;
using test::SectionEntries;

// Drives the capture dialog with simulated key presses and checks what it shows, stores and
// refuses. The usual path opens the list dialog on a command table, opens the capture dialog for
// one row and types into its capture control. OK then turns the combination into a modifier and
// key in the table, and the list dialog shows the new text. The layout has to be in place before
// the dialogs open, because key codes and names depend on it. Checks on the table come after the
// capture dialog has closed.
struct CaptureCase {
    const char* layout;
    // The values are Ctrl, Shift, Alt, the Qt key, whether it is on the numeric pad, the evdev
    // code and the typed text, which may be left out.
    Combination keys;
    const char* shown;  // what the capture control shows
    std::int32_t modifier;
    std::int32_t key;
    const char* assignment;  // what the list dialog shows afterwards
};

TEST_F(KeyDialogsTest, CapturedCombinationsInBothLayouts) {
    // The evdev code decides when there is one: in English, Key_Exclam with code 2 is captured as
    // "Shift + 1" because 2 is the position of the 1 key. With code 0 the key is worked out from
    // the Qt key and the layout, so a French "A" still gives 16. The capture control puts Ctrl
    // before Shift, while the stored assignment is written with SHIFT first.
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
        LayoutScope layout(c.layout);
        // A new state for each case, so slot 0 starts from its defaults and an earlier case cannot
        // leave a preferences file behind.
        PrefsRun local;
        CKeyConfig dialog(local.state);
        dialog.show();
        // Rows count from 1 and slots from 0, so row 1 is slot 0. The callback runs while the
        // capture dialog is open.
        ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
            EXPECT_EQ(assigner.windowTitle(), "Key Assignment");
            EXPECT_EQ(assigner.Slot(), 0);
            EXPECT_EQ(Find<QLineEdit>(&assigner, "commandName")->text(), "T.O CONFIG");
            KeyCaptureEdit* capture = assigner.CaptureControl();
            // The control has the focus from the start, so a key can be pressed without clicking
            // first.
            EXPECT_EQ(assigner.focusWidget(), capture);
            // The control starts empty instead of showing the present assignment. OK without a key
            // press therefore clears the assignment and does not keep it.
            EXPECT_EQ(capture->text(), "");
            Type(capture, c.keys);
            EXPECT_EQ(capture->text(), QString::fromUtf8(c.shown));
            // OK has to be clicked inside the callback, because it ends the capture dialog and
            // stores the result before the checks below.
            Find<QPushButton>(&assigner, "okButton")->click();
        });
        EXPECT_EQ(local.state.commandTable[0].modifier, c.modifier);
        EXPECT_EQ(local.state.commandTable[0].key, c.key);
        EXPECT_EQ(Assignment(dialog), QString::fromUtf8(c.assignment));
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_FALSE(local.PrefsExist());  // only OK of the list dialog writes
    }
}

TEST_F(KeyDialogsTest, TheControlShowsTheModifiersWhileTheyAreHeld) {
    // Opens the capture dialog directly on the table, since only the text of the control matters
    // here.
    CKeyAssigner assigner(run.state.commandTable, 0);
    assigner.show();
    KeyCaptureEdit* capture = assigner.CaptureControl();
    // Type returns what the control showed while the modifiers were down and the main key was not
    // yet pressed. The trailing " + " marks the combination as unfinished.
    EXPECT_EQ(Type(capture, {true, true, false, Qt::Key_T, false, 20, "T"}), "Ctrl + Shift + ");
    EXPECT_EQ(capture->text(), "Ctrl + Shift + T");
    // Modifiers pressed and let go without a key leave the last combination.
    SendKey(capture, QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    EXPECT_EQ(capture->text(), "Ctrl + ");
    // Letting go of the last modifier drops the unfinished text and brings back the previous
    // complete combination.
    SendKey(capture, QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    EXPECT_EQ(capture->text(), "Ctrl + Shift + T");
    // The stored combination must have survived too, not just its text. It holds a virtual key, so
    // it is compared with the letter 'T' and not with key code 20.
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
    // If Tab were captured, the keyboard could not leave this control. The old text must also stay
    // in place while the focus moves.
    SendKey(capture, QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, 15);
    EXPECT_EQ(assigner.focusWidget(), Find<QPushButton>(&assigner, "okButton"));
    EXPECT_EQ(capture->text(), "F5");
    assigner.reject();
}

TEST_F(KeyDialogsTest, AltIsRefusedAndTheDialogStaysOpen) {
    for (const char* layoutName : {"en", "fr"}) {
        SCOPED_TRACE(layoutName);
        LayoutScope layout(layoutName);
        // A fresh state in each pass, so the unchanged values checked at the end are the defaults
        // of slot 0.
        PrefsRun local;
        CKeyConfig dialog(local.state);
        dialog.show();
        // The message list outlives a pass of the loop. Without clearing it, the French pass would
        // find two messages where one is expected.
        messages.messages.clear();
        ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
            KeyCaptureEdit* capture = assigner.CaptureControl();
            Type(capture, {false, false, true, Qt::Key_T, false, 20, "t"});
            // The control does show a combination with Alt; the refusal comes only when OK is
            // pressed.
            EXPECT_EQ(capture->text(), "Alt + T");
            auto* ok = Find<QPushButton>(&assigner, "okButton");
            // Puts the focus on OK while the message is up, so the later check proves that the
            // dialog moves it back to the capture control.
            messages.onMessage = [&](const ui::MessageRequest&) { ok->setFocus(); };  // the click took the focus
            ok->click();
            // The handler refers to local variables of this callback, so it is removed before they
            // go out of scope.
            messages.onMessage = nullptr;
            ASSERT_EQ(messages.messages.size(), 1u);
            EXPECT_EQ(messages.messages[0].text, "ALT modifier is not authorized, please use another.");
            EXPECT_EQ(messages.messages[0].caption, "Error");
            EXPECT_EQ(messages.messages[0].icon, ui::MessageIcon::kError);
            // The message belongs to the capture dialog and not to the list dialog behind it.
            EXPECT_EQ(messages.messages[0].parent, &assigner);
            EXPECT_TRUE(assigner.isVisible());
            EXPECT_EQ(assigner.focusWidget(), capture);
            // The refused combination stays visible until another key replaces it.
            EXPECT_EQ(capture->text(), "Alt + T");
            Find<QPushButton>(&assigner, "cancelButton")->click();
        });
        // Neither the refused OK nor Cancel may touch the table: modifier 3 with key 20 is the
        // SHIFT + CTRL + T it began with.
        EXPECT_EQ(local.state.commandTable[0].modifier, 3);
        EXPECT_EQ(local.state.commandTable[0].key, 20);
        EXPECT_EQ(Assignment(dialog), "SHIFT + CTRL + T");
    }
}

TEST_F(KeyDialogsTest, AnEmptyCaptureClearsTheAssignment) {
    CKeyConfig dialog(run.state);
    dialog.show();
    ChangeAssignment(dialog, 1, [&](CKeyAssigner& assigner) {
        EXPECT_EQ(Find<QLabel>(&assigner, "hint")->text(),
                  "Press the key to assign,\nthen OK to accept or Cancel to abort.");
        EXPECT_EQ(assigner.CaptureControl()->property("controlId").toInt(), 1013);
        // No key was pressed, so the capture is virtual key 0 without modifiers, which is accepted
        // and stored as 0 and 0.
        Find<QPushButton>(&assigner, "okButton")->click();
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
        // Backspace on its own empties the control, while with Ctrl held it is captured like
        // another key. It gives a way back to the empty state, because pressing and releasing a
        // modifier restores the last combination.
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_Backspace, false, 14});
        EXPECT_EQ(assigner.CaptureControl()->text(), "");
        Find<QPushButton>(&assigner, "okButton")->click();
    });
    EXPECT_EQ(run.state.commandTable[0].modifier, 0);
    EXPECT_EQ(run.state.commandTable[0].key, 0);
    EXPECT_EQ(Assignment(dialog), "No key defined");
}

TEST_F(KeyDialogsTest, EnterAcceptsAndEscapeCancelsFromTheCaptureControl) {
    CKeyConfig dialog(run.state);
    dialog.show();
    // Escape must close the dialog even though the capture control has the focus and receives the
    // key first. Nothing is stored, so the row still reads "CTRL + A" afterwards.
    ChangeAssignment(dialog, 8, [&](CKeyAssigner& assigner) {  // [MCDU] DATA Key
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_Escape, false, 1});
        EXPECT_FALSE(assigner.isVisible());
    });
    EXPECT_EQ(Assignment(dialog), "CTRL + A");
    ChangeAssignment(dialog, 8, [&](CKeyAssigner& assigner) {
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_W, false, 17, "w"});
        // Return works as OK and does not replace the captured "W". Were it captured, the dialog
        // would stay open and the text would change.
        Type(assigner.CaptureControl(), {false, false, false, Qt::Key_Return, false, 28});
        EXPECT_FALSE(assigner.isVisible());
    });
    EXPECT_EQ(Assignment(dialog), "W");
    // Row 8 is index 7 of the table, and 17 is the code of "W" in the English layout.
    EXPECT_EQ(run.state.commandTable[7].key, 17);
}

}  // namespace
}  // namespace quorvane::config
