#include "tests/support/MessageRecorder.h"

namespace quorvane::test {

MessageRecorder::MessageRecorder() {
    gui::SetMessageHandler([this](const gui::MessageRequest& request) {
        messages.push_back(request);
        if (onMessage) onMessage(request);
    });
}

MessageRecorder::~MessageRecorder() { gui::SetMessageHandler({}); }

}  // namespace quorvane::test
