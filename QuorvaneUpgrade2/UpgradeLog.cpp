#include "QuorvaneUpgrade2/UpgradeLog.h"

#include "common/Paths.h"

#include <utility>

namespace quorvane::upgrade {

UpgradeLog::UpgradeLog(std::string path) : m_path(std::move(path)) {}

UpgradeLog::~UpgradeLog() { Close(); }

void UpgradeLog::Write(std::string_view text) {
    if (!m_file) {
        m_file = std::fopen(paths::Resolve(m_path).c_str(), "wb");
        if (!m_file) return;
    }
    std::string line;
    line.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') line += '\r';
        line += c;
    }
    line += "\r\n";
    std::fwrite(line.data(), 1, line.size(), m_file);
    // Flushed per line: the log is what is left to read when something goes wrong.
    std::fflush(m_file);
}

void UpgradeLog::Close() {
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
}

}  // namespace quorvane::upgrade
