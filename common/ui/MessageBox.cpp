#include "common/ui/MessageBox.h"

#include <QMessageBox>
#include <utility>

namespace quorvane::ui {
namespace {
MessageHandler& Handler() {
    static MessageHandler handler;
    return handler;
}
}  // namespace

void SetMessageHandler(MessageHandler handler) { Handler() = std::move(handler); }

void ShowMessage(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon) {
    if (Handler()) {
        Handler()(MessageRequest{parent, text, caption, icon});
        return;
    }
    QMessageBox box(parent);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setWindowTitle(caption);
    // Our texts carry their own line breaks and blanks, and paths that must
    // not be cut: show every line whole instead of letting the box wrap it.
    box.setTextFormat(Qt::RichText);
    box.setText(QStringLiteral("<p style=\"white-space:pre\">") + text.toHtmlEscaped() + QStringLiteral("</p>"));
    box.setIcon(icon == MessageIcon::Information   ? QMessageBox::Information
                : icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                   : QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.setAccessibleName(caption);
    box.exec();
}

}  // namespace quorvane::ui
