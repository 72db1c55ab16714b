// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Context.h"

#include <algorithm>
#include <ostream>

namespace quorvane::cli {

// Turns a command's outcome into text on two streams and an exit code. Usage and Fail write to err
// and hand back the code, so a command can end with `return ctx.Fail(...)`, while Warn only
// writes. Emit prints a result in both modes; Text falls silent under json, so a command can lay
// out its own lines without disturbing the JSON. Both stream pointers start as null and must be
// set before a call here.
int Context::Usage(const std::string& message) const {
    *err << "quorvane-cli: " << message << "\n"
         << "Try 'quorvane-cli --help' for more information.\n";
    return kUsage;
}

int Context::Fail(const std::string& message) const {
    *err << message << "\n";
    if (json) *out << Json::MakeObject().Set("error", message).Dump() << "\n";
    return kFailed;
}

void Context::Warn(const std::string& message) const { *err << message << "\n"; }

namespace {
void PlainLines(const Json& value, const std::string& indent, std::string& text) {
    if (value.IsObject()) {
        // The width is that of this object's longest key: beside "digest" (6), "path" gets 6 - 4 +
        // 2 = 4 spaces before its value.
        std::size_t width = 0;
        for (const auto& member : value.AsObject()) width = std::max(width, member.first.size());
        for (const auto& member : value.AsObject()) {
            const Json& v = member.second;
            if (v.IsObject() || v.IsArray()) {
                text += indent + member.first + ":\n";
                PlainLines(v, indent + "  ", text);
            } else {
                text += indent + member.first + std::string(width - member.first.size() + 2, ' ') + v.Plain() + "\n";
            }
        }
    } else if (value.IsArray()) {
        for (const auto& item : value.AsArray()) {
            if (item.IsObject() || item.IsArray()) {
                PlainLines(item, indent + "  ", text);
                // Nested items of a top-level array are set apart by a blank line; deeper ones are
                // not.
                if (indent.empty()) text += "\n";
            } else {
                text += indent + item.Plain() + "\n";
            }
        }
    } else {
        text += indent + value.Plain() + "\n";
    }
}
}  // namespace

void Context::Emit(const Json& result) const {
    if (json) {
        *out << result.Dump() << "\n";
        return;
    }
    std::string text;
    PlainLines(result, "", text);
    *out << text;
}

void Context::Text(const std::string& lines) const {
    if (!json) *out << lines;
}

}  // namespace quorvane::cli
