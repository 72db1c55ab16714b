// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Answers every message box of the code under test and keeps what it showed.
#include "common/ui/MessageBox.h"

#include <QString>
#include <functional>
#include <vector>

namespace quorvane::test {

class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    std::vector<ui::MessageRequest> messages;
    // Runs while a box is "open" (the box is modal: the code under test waits).
    std::function<void(const ui::MessageRequest&)> onMessage;
};

}  // namespace quorvane::test
