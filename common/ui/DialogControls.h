#pragma once
// Object name, accessible name and resource id for a control, so that tests,
// screen readers and the id-based dialog logic all find the same widget.
#include <QString>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace quorvane::gui {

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

}  // namespace quorvane::gui
