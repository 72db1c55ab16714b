// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ValueLabel.h"

#include "common/ui/DialogControls.h"

#include <QLabel>

namespace quorvane::ui {
namespace {

// Keeps a label's accessible name in step with its text, storing the caption as a dynamic property
// on the label so that later updates need only the label.
constexpr const char* kCaption = "valueLabelCaption";

}  // namespace

void BindValueLabel(QLabel* label, int controlId, const char* objectName, const QString& caption) {
    BindControl(label, controlId, objectName, caption);
    label->setProperty(kCaption, caption);
    // Runs after the caption is stored, since the name is built from it; a label still without
    // text is named by its caption alone.
    ShowValue(label, label->text());
}

QString ValueLabelName(const QString& caption, const QString& text, const QString& unit) {
    if (text.isEmpty()) return caption;
    QString name = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
    if (!unit.isEmpty()) name += QLatin1Char(' ') + unit;
    return name;
}

// A label bound with an empty caption counts too: the property then holds an empty string, which
// is still a valid QVariant.
bool IsValueLabel(const QLabel* label) { return label != nullptr && label->property(kCaption).isValid(); }

void ShowValue(QLabel* label, const QString& text, const QString& unit) {
    label->setText(text);
    const QString name = ValueLabelName(label->property(kCaption).toString(), text, unit);
    if (label->accessibleName() == name) return;
    // Sends the name-change event a running screen reader hears.
    label->setAccessibleName(name);
}

}  // namespace quorvane::ui
