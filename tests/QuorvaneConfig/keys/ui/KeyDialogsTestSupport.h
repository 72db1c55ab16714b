// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the key dialogs' tests share: a temporary preferences file, key events
// as the window system delivers them (native scan codes included), and the
// way to the capture dialog through the list dialog.
#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "tests/support/ConfigWindowTest.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDialogDriver.h"
#include "tests/support/PrefsRun.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace quorvane::config::keytest {

using test::PrefsRun;
using test::SectionEntries;

// XKB key codes are the Linux input codes plus 8.
constexpr quint32 kXkbOffset = 8;
constexpr int kEvdevControl = 29;
constexpr int kEvdevShift = 42;
constexpr int kEvdevAlt = 56;

// Selects the keyboard layout for one test and puts the test run's back afterwards.
class LayoutScope : public test::EnvironmentScope {
public:
    explicit LayoutScope(const char* layout) : EnvironmentScope("QUORVANE_KEYBOARD_LAYOUT", layout) {}
};

inline void SendKey(QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, int evdev,
                    const QString& text = {}) {
    const quint32 scanCode = evdev != 0 ? static_cast<quint32>(evdev) + kXkbOffset : 0;
    QKeyEvent event(type, key, modifiers, scanCode, 0, 0, text);
    QApplication::sendEvent(target, &event);
}

struct Combination {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
    int key = 0;
    bool keypad = false;
    int evdev = 0;  // 0: the event carries no native scan code
    const char* text = "";
};

// Presses the modifiers, then the key, then lets go of everything, as a
// keyboard does. Returns what the control showed while the modifiers were held.
inline QString Type(QLineEdit* target, const Combination& c) {
    Qt::KeyboardModifiers held;
    const auto press = [&](bool wanted, Qt::Key key, Qt::KeyboardModifier modifier, int evdev) {
        if (!wanted) return;
        held |= modifier;
        SendKey(target, QEvent::KeyPress, key, held, evdev);
    };
    press(c.ctrl, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    press(c.shift, Qt::Key_Shift, Qt::ShiftModifier, kEvdevShift);
    press(c.alt, Qt::Key_Alt, Qt::AltModifier, kEvdevAlt);
    const QString preview = target->text();
    const Qt::KeyboardModifiers withKeypad = c.keypad ? held | Qt::KeypadModifier : held;
    SendKey(target, QEvent::KeyPress, c.key, withKeypad, c.evdev, QString::fromUtf8(c.text));
    SendKey(target, QEvent::KeyRelease, c.key, withKeypad, c.evdev, QString::fromUtf8(c.text));
    const auto release = [&](bool wanted, Qt::Key key, Qt::KeyboardModifier modifier, int evdev) {
        if (!wanted) return;
        SendKey(target, QEvent::KeyRelease, key, held, evdev);
        held &= ~Qt::KeyboardModifiers(modifier);
    };
    release(c.alt, Qt::Key_Alt, Qt::AltModifier, kEvdevAlt);
    release(c.shift, Qt::Key_Shift, Qt::ShiftModifier, kEvdevShift);
    release(c.ctrl, Qt::Key_Control, Qt::ControlModifier, kEvdevControl);
    return preview;
}

using test::Find;

class KeyDialogsTest : public ::testing::Test {
protected:
    // Chooses the list item, runs Change Assignment and lets action work in the capture dialog.
    void ChangeAssignment(CKeyConfig& dialog, int item, std::function<void(CKeyAssigner&)> action) {
        Find<QComboBox>(&dialog, "commandList")->setCurrentIndex(item);
        test::ModalDialogDriver modals;
        modals.Expect<CKeyAssigner>(std::move(action));
        Find<QPushButton>(&dialog, "changeAssignmentButton")->click();
    }
    static QString Assignment(CKeyConfig& dialog) { return Find<QLineEdit>(&dialog, "assignmentField")->text(); }
    static void Choose(CKeyConfig& dialog, int item) { Find<QComboBox>(&dialog, "commandList")->setCurrentIndex(item); }

    PrefsRun run;
    test::MessageRecorder messages;
};

}  // namespace quorvane::config::keytest
