// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Key codes (physical keys, independent of the layout) and the names shown
// for them, which follow the English or French keyboard layout.
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvane::config {

enum class KeyLayout { kEnglish, kFrench };

// "en" / "fr".
std::string_view KeyLayoutName(KeyLayout layout);

// A Windows virtual-key code (only its low 16 bits count) to a key code; 0 when no rule covers it.
std::int32_t KeyCodeFromVirtualKey(int virtualKey, KeyLayout layout);

// The numeric pad's digit keys, whose names carry the layout's pad suffix.
bool IsNumpadDigitCode(std::int32_t code);

// The name of a key code, in Windows-1252 bytes ("Arrêt Défil", "ù", "²"); "?" for an unknown code.
std::string KeyName(std::int32_t code, KeyLayout layout);
std::string KeyNameUtf8(std::int32_t code, KeyLayout layout);

// "SHIFT + ", "CTRL + ", "SHIFT + CTRL + " or nothing, then KeyName(key); Windows-1252 bytes.
std::string AssignmentText(std::int32_t modifier, std::int32_t key, KeyLayout layout);
std::string AssignmentTextUtf8(std::int32_t modifier, std::int32_t key, KeyLayout layout);

inline constexpr std::string_view kAltRefusedMessage = "ALT modifier is not authorized, please use another.";

// What the key assignment dialog does with a captured combination.
struct CaptureResult {
    bool accepted = false;      // false: Alt was held, nothing changes
    std::int32_t modifier = 0;  // 0 none, 1 Shift, 2 Ctrl, 3 Shift + Ctrl
    std::int32_t key = 0;
    std::string_view message;  // kAltRefusedMessage when refused
};

CaptureResult ApplyCapture(int virtualKey, bool shift, bool ctrl, bool alt, KeyLayout layout);

}  // namespace quorvane::config
