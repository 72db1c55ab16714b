// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The key capture field of the key assignment dialog: it shows the
// combination as it is pressed ("Ctrl + Shift + T") and keeps the last
// physical key pressed, as the Windows virtual key of the active layout, with
// the Shift, Ctrl and Alt state that went with it.
#include <QLineEdit>

class QKeyEvent;

namespace quorvane::config {

struct KeyCombination {
    int virtualKey = 0;  // 0: no key
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    friend bool operator==(const KeyCombination&, const KeyCombination&) = default;
};

class KeyCaptureEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeyCaptureEdit(QWidget* parent = nullptr);

    // The last combination that ended with a key (not a modifier alone).
    KeyCombination Combination() const { return m_combination; }
    void ClearCombination();

    // The virtual key of a key event in the active layout: from the native scan
    // code when the platform gives one, else from the toolkit's key value.
    static int VirtualKeyOf(const QKeyEvent& event);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    using QLineEdit::inputMethodQuery;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

private:
    struct Held {
        bool shift = false;
        bool ctrl = false;
        bool alt = false;
        bool Any() const { return shift || ctrl || alt; }
    };
    static bool IsModifierKey(const QKeyEvent& event);
    static bool LeftToDialog(const QKeyEvent& event);
    Held HeldModifiers(const QKeyEvent& event, bool pressed) const;
    void ShowCombination();
    void ShowHeld(const Held& held);

    KeyCombination m_combination;
    QString m_keyName;         // the name shown for m_combination's key
    bool m_altGrDown = false;  // AltGr is not a Qt modifier on every platform
};

}  // namespace quorvane::config
