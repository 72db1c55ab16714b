#include "common/ui/DialogControls.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace quorvane::gui {

void NameControl(QWidget* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(accessibleName);
}

void BindControl(QWidget* widget, int controlId, const char* objectName, const QString& accessibleName) {
    NameControl(widget, objectName, accessibleName);
    widget->setProperty("controlId", controlId);
}

OkCancelRow MakeOkCancelRow(QWidget* dialog, const QString& okText, int okId, int cancelId) {
    OkCancelRow row;
    row.ok = new QPushButton(okText, dialog);
    BindControl(row.ok, okId, "okButton", okText);
    row.ok->setDefault(true);
    const QString cancelText = QStringLiteral("Cancel");
    row.cancel = new QPushButton(cancelText, dialog);
    BindControl(row.cancel, cancelId, "cancelButton", cancelText);
    row.layout = new QHBoxLayout;
    row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

}  // namespace quorvane::gui
