#pragma once
// The run log: every line the user sees and every error, with CR LF endings.
#include <cstdio>
#include <string>
#include <string_view>

namespace quorvane::upgrade {

class UpgradeLog {
public:
    explicit UpgradeLog(std::string path);
    ~UpgradeLog();
    UpgradeLog(const UpgradeLog&) = delete;
    UpgradeLog& operator=(const UpgradeLog&) = delete;

    // The first line creates the file or empties an earlier log; the folder
    // is not created. While the file cannot be opened lines are dropped and
    // every line tries again. A line break inside the text becomes CR LF.
    void Write(std::string_view text);
    void Close();

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
};

}  // namespace quorvane::upgrade
