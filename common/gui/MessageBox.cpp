/*
 * Passes a message to the installed handler, which then takes the dialog's place, or without one
 * shows a modal box and returns only when the user has closed it.
 */
#include "common/gui/MessageBox.h"

#include <QMessageBox>
#include <utility>

namespace quorvane::gui {
namespace {
// A local static is built on first use, so a handler can be set even during static initialisation.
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
    box.setText(text);
    box.setIcon(icon == MessageIcon::Information   ? QMessageBox::Information
                : icon == MessageIcon::Exclamation ? QMessageBox::Warning
                                                   : QMessageBox::Critical);
    box.setStandardButtons(QMessageBox::Ok);
    box.setAccessibleName(caption);
    box.exec();
}

}  // namespace quorvane::gui
