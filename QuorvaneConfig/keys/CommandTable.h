// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The cockpit commands the user can bind to keys, with their assignments.
// The slot number is part of the preferences file's entry names.
#include <array>
#include <cstdint>
#include <string>

namespace quorvane::config {

struct CommandEntry {
    std::string name;           // empty for a slot without a command
    std::int32_t modifier = 0;  // 0 none, 1 SHIFT, 2 CTRL, 3 SHIFT + CTRL
    std::int32_t key = 0;       // keyboard scan code; 0 means no key
};

inline constexpr int kCommandSlotCount = 91;
inline constexpr int kNamedCommandCount = 85;  // slots 0 .. 84 carry a name

using CommandTable = std::array<CommandEntry, kCommandSlotCount>;

// The 91 slots with their names and the built-in assignments.
CommandTable DefaultCommandTable();

}  // namespace quorvane::config
