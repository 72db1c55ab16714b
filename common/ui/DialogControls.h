// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Object name, accessible name and resource id for a control, so that tests,
// screen readers and the id-based dialog logic all find the same widget; and
// the few set-ups every dialog shares.
#include <QFont>
#include <QString>
#include <functional>
#include <string_view>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QObject;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quorvane::ui {

// Sets the object name, the accessible name and the "controlId" property.
void BindControl(QWidget* widget, int controlId, const char* objectName, const QString& accessibleName);

// Sets only the object name and the accessible name (a control without an id).
void NameControl(QWidget* widget, const char* objectName, const QString& accessibleName);

struct OkCancelRow {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QHBoxLayout* layout = nullptr;  // right-aligned; the caller adds it to its layout
};

// The dialog's default OK button ("okButton") beside its Cancel button
// ("cancelButton"), both children of dialog.
OkCancelRow MakeOkCancelRow(QWidget* dialog, const QString& okText, int okId, int cancelId);

// Gives each child without an object name one made from its caption
// ("caption_Pax_Weight", "group_Payload") and that caption as accessible name,
// so that the controls that carry only a caption (labels, group boxes) can be
// found as well.
void NameCaptionControls(QWidget* dialog);

// A read-only field that looks like an output: the window's colour behind the
// text, not an input's white.
void ShowAsOutput(QLineEdit* field);

// Runs action each time button becomes checked, however that happens: mouse,
// keys, a screen reader's toggle, or code. A click on the button already
// checked changes nothing and runs nothing.
void OnChecked(QAbstractButton* button, QObject* context, std::function<void()> action);

// Polishes window and sets its size from its layout now, before it is shown:
// limits set once its native window exists are sent to the window system
// again (offscreen, each one is a warning printed). Call it last in the
// window's constructor; a later change of the layout is still applied at show.
void SettleSize(QWidget* window);

// UTF-8 text of the models as a QString.
QString FromView(std::string_view text);

// Draws text in a font once, off screen, so that the font is found and its
// glyphs drawn before a window first shows them.
void WarmFont(const QFont& font, const QString& sample);

}  // namespace quorvane::ui
