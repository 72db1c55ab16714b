// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/tools/OptionsKeysScreenshots.h"

#include "QuorvaneConfig/keys/ui/CKeyAssigner.h"
#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QPixmap>

namespace quorvane::config {
namespace {

// Opens the configuration dialog, the key list and the key capture dialog one after another, each
// in its own scope, and saves a picture of each. All three work on one copy of the caller's state.
// For the last picture, a key chord is sent to the capture control as made-up key events.
void Save(QWidget& window, const QString& dir, const QString& name) {
    window.show();
    QApplication::processEvents();
    window.grab().save(QDir(dir).filePath(name), "PNG");
    window.hide();
}

// The physical keys of Ctrl + Shift + T, as the window system reports them.
void PressControlShiftT(QWidget* target) {
    // XKB key codes are the Linux kernel's codes plus 8: Ctrl is 29 + 8 = 37, Shift 42 + 8 = 50
    // and T 20 + 8 = 28.
    constexpr quint32 kXkbOffset = 8;
    const Qt::KeyboardModifiers held = Qt::ControlModifier | Qt::ShiftModifier;
    QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier, 29 + kXkbOffset, 0, 0);
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, held, 42 + kXkbOffset, 0, 0);
    QKeyEvent t(QEvent::KeyPress, Qt::Key_T, held, 20 + kXkbOffset, 0, 0, QStringLiteral("T"));
    // sendEvent delivers at once and does not take ownership, so events on the stack will do. The
    // order is that of a real chord, modifiers before the letter.
    QApplication::sendEvent(target, &control);
    QApplication::sendEvent(target, &shift);
    QApplication::sendEvent(target, &t);
}

}  // namespace

void SaveOptionsKeysScreenshots(const QString& dir, AppState& state) {
    QDir().mkpath(dir);
    // The dialogs change the run's state as they open; the caller's stays as it was.
    AppState copy = state;
    {
        CAircraftConfig dialog(copy);
        Save(dialog, dir, QStringLiteral("configuration.png"));
    }
    {
        CKeyConfig dialog(copy);
        // Index 1 is the second entry. Without such a list, the picture shows the dialog as it
        // opened.
        if (auto* list = dialog.findChild<QComboBox*>(QStringLiteral("commandList"))) list->setCurrentIndex(1);
        Save(dialog, dir, QStringLiteral("key_assignments.png"));
    }
    {
        CKeyAssigner dialog(copy.commandTable, 0);
        // Shown ahead of Save, so that the keys reach a visible window.
        dialog.show();
        QApplication::processEvents();
        PressControlShiftT(dialog.CaptureControl());
        Save(dialog, dir, QStringLiteral("key_assignment.png"));
    }
}

}  // namespace quorvane::config
