// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/UpgradeLog.h"

#include "common/FileSystem.h"
#include "common/Paths.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <utility>

namespace quorvane::upgrade {

std::string ErrorsLine() { return "Errors occured, please see the log file: " + paths::Append("", kLogRelativePath); }

UpgradeLog::UpgradeLog(std::string path) : m_path(std::move(path)) {}

UpgradeLog::~UpgradeLog() { Close(); }

void UpgradeLog::Write(std::string_view text) {
    if (!m_file.Valid()) {
        // The same read-only rule as every other write of the installer.
        if (fs::CanReplaceFile(m_path))
            m_file = FileDescriptor(
                ::open(paths::Resolve(m_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
        if (!m_file.Valid()) {
            m_complete = false;
            return;
        }
    }
    std::string line;
    line.reserve(text.size() + 2);
    for (char c : text) {
        if (c == '\n') line += '\r';
        line += c;
    }
    line += "\r\n";
    // Unbuffered, one write per line: the log is what is left to read when
    // something goes wrong, and a line the disk refused is not retried later.
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(m_file.Get(), line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            m_complete = false;
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

void UpgradeLog::Close() {
    if (!m_file.Close()) m_complete = false;
}

}  // namespace quorvane::upgrade
