// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Steam's text key-value format (".vdf"): quoted or bare keys, each followed
// by a value or a nested block in braces; "//" comments; "[$WIN32]"-style
// conditions after an entry, which are skipped.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::discovery {

struct VdfNode {
    std::string key;
    std::string value;  // when not a block
    std::vector<VdfNode> children;
    bool isBlock = false;
};

// Deeper nesting than this counts as a broken file (and bounds the reader's stack).
inline constexpr std::size_t kMaxVdfDepth = 32;

// The top-level entries; nothing when the text is not well formed.
std::optional<std::vector<VdfNode>> ParseVdf(std::string_view text);

// The absolute library folders listed in a libraryfolders.vdf text, in their
// order: "path" of each numbered block, or the numbered value itself in the
// older layout. Nothing from a broken text.
std::vector<std::string> SteamLibraryFolders(std::string_view libraryFoldersVdf);

}  // namespace quorvane::discovery
