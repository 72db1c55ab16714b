// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Every message box of both programs goes through here, so tests can see and
// answer them.
#include <QString>
#include <functional>

class QFontMetrics;
class QWidget;

namespace quorvane::ui {

enum class MessageIcon { kInformation, kExclamation, kError };

struct MessageRequest {
    QWidget* parent = nullptr;
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::kInformation;
};

// The text with every line wider than maxWidth broken into lines that fit,
// after a path separator or blank where one fits.
QString WrapLongLines(const QString& text, const QFontMetrics& metrics, int maxWidth);

// A modal box with one OK button; returns when it is dismissed. Its whole text
// shows however long a path in it is (see WrapLongLines).
void ShowMessage(QWidget* parent, const QString& text, const QString& caption, MessageIcon icon);

// Replaces the real box (tests). An empty handler restores it.
using MessageHandler = std::function<void(const MessageRequest&)>;
void SetMessageHandler(MessageHandler handler);

}  // namespace quorvane::ui
