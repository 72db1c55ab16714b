/*
 * Walks all labels and group boxes below a dialog, nested ones included, and fills in missing
 * names from their captions, so it has to run after they are created.
 */
#include "common/ui/ControlNames.h"

#include <QGroupBox>
#include <QLabel>

namespace quorvane::config {
namespace {

QString Slug(const QString& caption) {
    QString slug;
    for (const QChar c : caption.simplified()) {
        // Characters without a branch here are dropped: "Pax Weight (%)" becomes
        // "Pax_Weight_Percent".
        if (c.isLetterOrNumber())
            slug += c;
        else if (c == QLatin1Char(' ') && !slug.endsWith(QLatin1Char('_')))
            slug += QLatin1Char('_');
        else if (c == QLatin1Char('%'))
            slug += QStringLiteral("Percent");
        else if (c == QLatin1Char('*'))
            continue;
    }
    while (slug.endsWith(QLatin1Char('_'))) slug.chop(1);
    return slug;
}

}  // namespace

void NameCaptionControls(QWidget* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        // A label that already has an object name is skipped entirely, while a group box has its
        // two names checked separately.
        if (!label->objectName().isEmpty() || label->text().isEmpty()) continue;
        label->setObjectName(QStringLiteral("caption_") + Slug(label->text()));
        if (label->accessibleName().isEmpty()) label->setAccessibleName(label->text());
    }
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        if (group->accessibleName().isEmpty()) group->setAccessibleName(group->title());
        if (group->objectName().isEmpty()) group->setObjectName(QStringLiteral("group_") + Slug(group->title()));
    }
}

}  // namespace quorvane::config
