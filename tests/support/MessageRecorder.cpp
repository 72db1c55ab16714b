// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/MessageRecorder.h"

namespace quorvane::test {

// Routes message requests into a list and an optional callback until the destructor installs an
// empty handler.
MessageRecorder::MessageRecorder() {
    ui::SetMessageHandler([this](const ui::MessageRequest& request) {
        // Stored first, so onMessage already finds this request in messages.
        messages.push_back(request);
        if (onMessage) onMessage(request);
    });
}

MessageRecorder::~MessageRecorder() { ui::SetMessageHandler({}); }

}  // namespace quorvane::test
