// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/DialogControls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>

namespace quorvane::ui {
namespace {

// Punctuation vanishes and blanks never double the underscore: "Fuel & Oil:" becomes "Fuel_Oil".
// The final loop removes what a trailing mark leaves, so "Name *" becomes "Name".
QString Slug(const QString& caption) {
    QString slug;
    for (const QChar c : caption.simplified()) {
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

void NameControl(QWidget* widget, const char* objectName, const QString& accessibleName) {
    widget->setObjectName(QLatin1String(objectName));
    widget->setAccessibleName(accessibleName);
}

void BindControl(QWidget* widget, int controlId, const char* objectName, const QString& accessibleName) {
    NameControl(widget, objectName, accessibleName);
    // A dynamic property, so code that looks for the id must use exactly this name.
    widget->setProperty("controlId", controlId);
}

// Connects no signals; the caller must link both buttons to what they do.
OkCancelRow MakeOkCancelRow(QWidget* dialog, const QString& okText, int okId, int cancelId) {
    OkCancelRow row;
    row.ok = new QPushButton(okText, dialog);
    BindControl(row.ok, okId, "okButton", okText);
    row.ok->setDefault(true);
    const QString cancelText = QStringLiteral("Cancel");
    row.cancel = new QPushButton(cancelText, dialog);
    BindControl(row.cancel, cancelId, "cancelButton", cancelText);
    // Has no parent yet, so it belongs to the caller until it is added to another layout.
    row.layout = new QHBoxLayout;
    row.layout->addStretch(1);
    row.layout->addWidget(row.ok);
    row.layout->addWidget(row.cancel);
    return row;
}

// Sees only the children present at the call, at any depth. Equal captions give equal object
// names, so a lookup by name is unique only if the captions are.
void NameCaptionControls(QWidget* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        if (!label->objectName().isEmpty() || label->text().isEmpty()) continue;
        label->setObjectName(QStringLiteral("caption_") + Slug(label->text()));
        if (label->accessibleName().isEmpty()) label->setAccessibleName(label->text());
    }
    for (QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
        if (group->accessibleName().isEmpty()) group->setAccessibleName(group->title());
        if (group->objectName().isEmpty()) group->setObjectName(QStringLiteral("group_") + Slug(group->title()));
    }
}

void ShowAsOutput(QLineEdit* field) {
    field->setReadOnly(true);
    QPalette palette = field->palette();
    // Each group takes its own Window colour as it is at the call; a later change of that colour
    // is not followed.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
    field->setPalette(palette);
}

void OnChecked(QAbstractButton* button, QObject* context, std::function<void()> action) {
    // toggled also fires when a button loses its check, as in a radio group when another is
    // chosen, hence the test. The connection ends when context is destroyed, so the action may use
    // it. A button checked before this call runs nothing until it is toggled.
    QObject::connect(button, &QAbstractButton::toggled, context, [action = std::move(action)](bool checked) {
        if (checked) action();
    });
}

// Passes the length because a string_view need not end with a NUL.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void SettleSize(QWidget* window) {
    // Comes before the layout, because the style and font applied here affect the size hints that
    // the layout uses.
    window->ensurePolished();
    if (QLayout* layout = window->layout()) layout->activate();
}

void WarmFont(const QFont& font, const QString& sample) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Declared after image so that it is destroyed first; a painter must end before the image it
    // draws on is gone.
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(QPointF(0, 6), sample);
}

}  // namespace quorvane::ui
