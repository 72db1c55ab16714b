// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The run log: every line the user sees and every error, with CR LF endings.
#include "common/FileDescriptor.h"

#include <string>
#include <string_view>

namespace quorvane::upgrade {

// The run log under the simulator folder, rewritten by every run.
inline constexpr const char* kLogRelativePath = "QuorvaneUpgrade\\Install_v2_Vol1.log";

// The closing line of a run with errors, which points to the log.
std::string ErrorsLine();
// The closing line added when the log lost lines.
inline constexpr const char* kLogIncompleteLine = "The log file could not be written completely.";

class UpgradeLog {
public:
    explicit UpgradeLog(std::string path);
    ~UpgradeLog();
    UpgradeLog(const UpgradeLog&) = delete;
    UpgradeLog& operator=(const UpgradeLog&) = delete;

    // The first line creates the file or empties an earlier log; the folder
    // is not created, and a file or folder that a save would refuse (read-only)
    // is not written either. While the file cannot be opened lines are dropped
    // and every line tries again. A line break inside the text becomes CR LF.
    void Write(std::string_view text);
    void Close();

    const std::string& Path() const { return m_path; }
    // False once a line was dropped or not written whole (disk full).
    bool Complete() const { return m_complete; }

private:
    std::string m_path;
    FileDescriptor m_file;
    bool m_complete = true;
};

}  // namespace quorvane::upgrade
