#include "QuorvaneUpgrade2/UpgradeLog.h"

#include "common/Paths.h"

#include <utility>

namespace quorvane::upgrade {

UpgradeLog::UpgradeLog(std::string path) : path_(std::move(path)) {}

UpgradeLog::~UpgradeLog() { Close(); }

void UpgradeLog::Write(std::string_view text) {
    if (!file_) {
        file_ = std::fopen(paths::Resolve(path_).c_str(), "wb");
        if (!file_) return;
    }
    std::string line;
    line.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') line += '\r';
        line += c;
    }
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushed per line: the log is what is left to read when something goes wrong.
    std::fflush(file_);
}

void UpgradeLog::Close() {
    if (file_) {
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace quorvane::upgrade
