// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/ui/KeyCaptureEdit.h"

#include "QuorvaneConfig/keys/KeyboardLayout.h"
#include "QuorvaneConfig/keys/ui/QtKeyTable.h"
#include "QuorvaneConfig/keys/ui/X11KeyboardLayout.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>

namespace quorvane::config {
namespace {

// X11 and Wayland report the XKB key code, which is the Linux input code plus 8.
constexpr quint32 kXkbKeycodeOffset = 8;
constexpr quint32 kHighestXkbKeycode = 255;

bool OnWindows() { return QGuiApplication::platformName() == QLatin1String("windows"); }

// The physical key in set-1 numbering, or 0 when the event carries none.
int ScanCodeOf(const QKeyEvent& event) {
    const quint32 native = event.nativeScanCode();
    if (OnWindows() || native <= kXkbKeycodeOffset || native > kHighestXkbKeycode) return 0;
    return ScanCodeFromEvdev(static_cast<int>(native - kXkbKeycodeOffset));
}

QString Prefix(bool ctrl, bool shift, bool alt) {
    QString text;
    if (ctrl) text += QStringLiteral("Ctrl + ");
    if (shift) text += QStringLiteral("Shift + ");
    if (alt) text += QStringLiteral("Alt + ");
    return text;
}

}  // namespace

KeyCaptureEdit::KeyCaptureEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setDragEnabled(false);
    setAcceptDrops(false);
}

void KeyCaptureEdit::ClearCombination() {
    m_combination = {};
    m_keyName.clear();
    ShowCombination();
}

int KeyCaptureEdit::VirtualKeyOf(const QKeyEvent& event) {
    const KeyLayout layout = ActiveKeyLayout(X11KeyLayout);
    if (OnWindows() && event.nativeVirtualKey() != 0) return static_cast<int>(event.nativeVirtualKey() & 0xFFu);
    if (const int scanCode = ScanCodeOf(event); scanCode != 0) {
        if (const int virtualKey = VirtualKeyFromScanCode(scanCode, layout); virtualKey != 0) return virtualKey;
    }
    return VirtualKeyFromQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier), layout);
}

bool KeyCaptureEdit::IsModifierKey(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R:
        case Qt::Key_Mode_switch:
            return true;
        default:
            return IsModifierScanCode(ScanCodeOf(event));
    }
}

// Tab moves the focus; a plain Enter or Escape answers the dialog.
bool KeyCaptureEdit::LeftToDialog(const QKeyEvent& event) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            return (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
        default:
            return false;
    }
}

KeyCaptureEdit::Held KeyCaptureEdit::HeldModifiers(const QKeyEvent& event, bool pressed) const {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    Held held;
    held.shift = modifiers.testFlag(Qt::ShiftModifier);
    held.ctrl = modifiers.testFlag(Qt::ControlModifier);
    held.alt = modifiers.testFlag(Qt::AltModifier) || modifiers.testFlag(Qt::GroupSwitchModifier) || m_altGrDown;
    // The event of a modifier key may report the state before or after it.
    const int scanCode = ScanCodeOf(event);
    const int key = event.key();
    if (key == Qt::Key_Shift || scanCode == scan::kLeftShift || scanCode == scan::kRightShift) held.shift = pressed;
    if (key == Qt::Key_Control || scanCode == scan::kLeftCtrl || scanCode == scan::kRightCtrl) held.ctrl = pressed;
    if (key == Qt::Key_Alt || key == Qt::Key_AltGr || scanCode == scan::kLeftAlt || scanCode == scan::kRightAlt)
        held.alt = pressed;
    return held;
}

bool KeyCaptureEdit::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ShortcutOverride: {
            // Every key we capture is ours: no shortcut or mnemonic may take it.
            auto* keyEvent = static_cast<QKeyEvent*>(event);
            if (!LeftToDialog(*keyEvent)) {
                keyEvent->accept();
                return true;
            }
            return QWidget::event(event);
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // The line edit's own key handling (completion, editing keys) stays out.
            return QWidget::event(event);
        default:
            return QLineEdit::event(event);
    }
}

void KeyCaptureEdit::keyPressEvent(QKeyEvent* event) {
    if (LeftToDialog(*event)) {
        event->ignore();
        return;
    }
    event->accept();
    const int scanCode = ScanCodeOf(*event);
    if (event->key() == Qt::Key_AltGr || scanCode == scan::kRightAlt) m_altGrDown = true;
    const Held held = HeldModifiers(*event, true);
    if (IsModifierKey(*event)) {
        ShowHeld(held);
        return;
    }
    // A plain Backspace empties the control, so the user can still clear an
    // assignment after pressing a key; it has no key code to assign anyway.
    if (event->key() == Qt::Key_Backspace && !held.Any()) {
        ClearCombination();
        return;
    }
    const int virtualKey = VirtualKeyOf(*event);
    m_combination = KeyCombination{virtualKey, held.shift, held.ctrl, held.alt};
    m_keyName = QString::fromStdString(VirtualKeyDisplayName(virtualKey, ActiveKeyLayout(X11KeyLayout)));
    if (m_keyName.isEmpty()) m_keyName = QKeySequence(event->key()).toString(QKeySequence::NativeText);
    if (m_keyName.isEmpty()) m_keyName = QStringLiteral("?");
    ShowCombination();
}

void KeyCaptureEdit::keyReleaseEvent(QKeyEvent* event) {
    if (LeftToDialog(*event)) {
        event->ignore();
        return;
    }
    event->accept();
    const int scanCode = ScanCodeOf(*event);
    if (event->key() == Qt::Key_AltGr || scanCode == scan::kRightAlt) m_altGrDown = false;
    if (!IsModifierKey(*event)) return;
    const Held held = HeldModifiers(*event, false);
    if (held.Any())
        ShowHeld(held);
    else
        ShowCombination();  // modifiers let go without a key: the last combination stays
}

void KeyCaptureEdit::focusOutEvent(QFocusEvent* event) {
    m_altGrDown = false;
    ShowCombination();
    QLineEdit::focusOutEvent(event);
}

void KeyCaptureEdit::inputMethodEvent(QInputMethodEvent* event) { event->ignore(); }

// The input method asks this before it filters a key, and a line edit says yes
// even with input methods switched off: a compose input method would then keep
// dead keys (^ on a French keyboard) to itself, and the control would never see them.
QVariant KeyCaptureEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return false;
    return QLineEdit::inputMethodQuery(query);
}

void KeyCaptureEdit::ShowCombination() {
    if (m_combination.virtualKey == 0 && m_keyName.isEmpty()) {
        setText(QString());
        return;
    }
    setText(Prefix(m_combination.ctrl, m_combination.shift, m_combination.alt) + m_keyName);
}

void KeyCaptureEdit::ShowHeld(const Held& held) { setText(Prefix(held.ctrl, held.shift, held.alt)); }

}  // namespace quorvane::config
