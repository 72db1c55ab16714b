// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preferences file of the configuration and key dialog tests, in a fresh
// folder of its own.
#include "QuorvaneConfig/shell/AppState.h"
#include "tests/support/TempDir.h"

#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::test {

// The process-wide state of one run, with its preferences file in a fresh folder.
struct PrefsRun {
    TempDir dir;
    config::AppState state;

    PrefsRun() { state.prefsFilePath = dir / "Prefs.cfg"; }
    void WritePrefs(std::string_view text) const { dir.Write("Prefs.cfg", text); }
    std::string ReadPrefs() const { return dir.Read("Prefs.cfg"); }
    bool PrefsExist() const { return std::ifstream(state.prefsFilePath).good(); }
    // Points the state at a file whose folder does not exist.
    void MakeUnwritable() { state.prefsFilePath = dir / "missing/Prefs.cfg"; }
};

// The "key=value" lines of a section, in file order.
inline std::vector<std::string> SectionEntries(const std::string& text, const std::string& section) {
    std::vector<std::string> entries;
    bool inside = false;
    std::size_t start = 0;
    while (start < text.size()) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() == '[') {
            inside = line == "[" + section + "]";
            continue;
        }
        if (inside && !line.empty()) entries.push_back(line);
    }
    return entries;
}

}  // namespace quorvane::test
