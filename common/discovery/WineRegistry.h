// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The registry of a Wine prefix as its text files keep it (system.reg for the
// machine's keys, user.reg for the user's), and its drive letters.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvane::discovery {

class WineRegistry {
public:
    // Reads the key headers once; the text must outlive the object.
    explicit WineRegistry(std::string_view regText);

    // The string value of the key (names in any letter case), unescaped and
    // cut at its first NUL; nothing when missing or not a string.
    std::optional<std::string> String(std::string_view keyName, std::string_view valueName) const;

private:
    std::vector<std::string_view> m_lines;
    // Lower-case key name -> first line after its header, one past its last line.
    std::unordered_map<std::string, std::pair<std::size_t, std::size_t>> m_keys;
};

// A Windows path ("C:\Program Files\...") as a path under the prefix's
// dosdevices/<drive>: link. Nothing when it is not a drive-letter path.
std::optional<std::string> MapWindowsPathToPrefix(std::string_view winePrefix, std::string_view windowsPath);

}  // namespace quorvane::discovery
