// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/MessageBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStringList>
#include <algorithm>
#include <utility>

namespace quorvane::ui {
namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}

bool IsBreakAfter(QChar c) { return c == u'/' || c == u'\\' || c == u' '; }

// Where a line too wide is cut: after the last separator or blank that fits,
// unless that leaves too little on the line; else where the width runs out.
qsizetype CutPoint(const QString& line, const QFontMetrics& metrics, int maxWidth) {
    qsizetype fit = 0;
    while (fit < line.size() && metrics.horizontalAdvance(line.left(fit + 1)) <= maxWidth) ++fit;
    if (fit > 1 && line[fit - 1].isHighSurrogate()) --fit;
    fit = std::max<qsizetype>(fit, 1);
    for (qsizetype i = fit; i > fit / 3; --i)
        if (IsBreakAfter(line[i - 1])) return i;
    return fit;
}
}  // namespace

QString WrapLongLines(const QString& text, const QFontMetrics& metrics, int maxWidth) {
    QStringList lines;
    for (QString line : text.split(u'\n')) {
        while (line.size() > 1 && metrics.horizontalAdvance(line) > maxWidth) {
            const qsizetype cut = CutPoint(line, metrics, maxWidth);
            lines << line.left(cut);
            line = line.mid(cut);
        }
        lines << line;
    }
    return lines.join(u'\n');
}

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

void ShowMessage(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon) {
    if (Handler()) {
        Handler()(MessageRequest{parent, text, caption, icon});
        return;
    }
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(caption);
    // Our texts carry their own line breaks and blanks, and paths that the
    // box's own word wrap would cut off: lines are kept as they are, and only
    // those wider than half the screen are broken, at a path separator where
    // one fits, so the whole text shows and the box stays on the screen.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    const int maxWidth = screen ? std::clamp(screen->availableGeometry().width() / 2, 200, 640) : 640;
    const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">") +
                WrapLongLines(text, label ? label->fontMetrics() : box.fontMetrics(), maxWidth).toHtmlEscaped() +
                QStringLiteral("</p>"));
    // A screen reader reads the text as written, without the breaks added for the eye.
    box.setAccessibleDescription(text);
    box.setIcon(icon == MessageIcon::kInformation   ? QMessageBox::Information
                : icon == MessageIcon::kExclamation ? QMessageBox::Warning
                                                    : QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.setAccessibleName(caption);
    box.exec();
}

}  // namespace quorvane::ui
