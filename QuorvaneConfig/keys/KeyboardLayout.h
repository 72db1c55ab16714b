// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which keyboard layout the session uses, and how a physical key of that
// layout becomes the Windows virtual key that the key tables are built on.
//
// Physical keys are numbered with PC set-1 scan codes, 128 added for the keys
// sent with the 0xE0 prefix (Up is 200, Delete 211): the same numbering as the
// stored key codes.
#include "QuorvaneConfig/keys/KeyNames.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::config {

// ---- Active layout ---------------------------------------------------------

// The layout forced by QUORVANE_KEYBOARD_LAYOUT ("en" or "fr"); nothing when
// the variable is unset or holds anything else.
std::optional<KeyLayout> KeyLayoutFromEnvironment();

// The layout of an XKB layout list ("us,fr") at a group index: French for
// "fr" (any variant), English for every other one, Belgian and Canadian
// French included. A group outside the list uses the first layout.
KeyLayout KeyLayoutFromXkbLayouts(std::string_view layoutList, int group = 0);

// The same, but nothing for a blank list: a setting that says nothing.
std::optional<KeyLayout> KeyLayoutFromXkbSetting(std::string_view layoutList, int group = 0);

// The layout list ("fr", "us,fr") that XKBLAYOUT sets in the text of a
// keyboard defaults file; nothing when it sets none.
std::optional<std::string> XkbLayoutFromKeyboardDefaults(std::string_view fileText);

// What the display server says the session's layout is; nothing when there
// is no display server to ask or it does not tell. The windows plug in the
// X11 query; the command line has no display and gives none.
using DisplayLayoutQuery = std::function<std::optional<KeyLayout>()>;

// The layout the session uses right now: QUORVANE_KEYBOARD_LAYOUT when it
// says "en" or "fr"; else what askDisplay answers (when given); else
// XKB_DEFAULT_LAYOUT; else XKBLAYOUT of /etc/default/keyboard; else English.
// Never fails.
KeyLayout CurrentKeyLayout(const DisplayLayoutQuery& askDisplay);

// The layout detected once at first use and kept for the run (the override
// variable is still honoured on every call, so tests can switch it). The
// first call's askDisplay is the one asked.
KeyLayout ActiveKeyLayout(const DisplayLayoutQuery& askDisplay);

// What AssignmentText shows in this session: names from the kept layout,
// except the numeric pad digits, whose "(NUMPAD)" / "(PAVE NUM.)" suffix
// follows the layout of the moment. UTF-8.
std::string SessionAssignmentText(std::int32_t modifier, std::int32_t key, const DisplayLayoutQuery& askDisplay);

// ---- Physical keys -----------------------------------------------------------

// Keys sent with the 0xE0 prefix are numbered from here.
inline constexpr int kExtendedScanCodeBase = 128;

// The modifier keys, which the capture control follows itself.
namespace scan {
inline constexpr int kLeftCtrl = 0x1D;
inline constexpr int kLeftShift = 0x2A;
inline constexpr int kRightShift = 0x36;
inline constexpr int kLeftAlt = 0x38;
inline constexpr int kRightCtrl = kExtendedScanCodeBase + kLeftCtrl;
inline constexpr int kRightAlt = kExtendedScanCodeBase + kLeftAlt;  // AltGr
inline constexpr int kLeftWindows = kExtendedScanCodeBase + 0x5B;
inline constexpr int kRightWindows = kExtendedScanCodeBase + 0x5C;
}  // namespace scan

// A Linux input (evdev) key code to the set-1 numbering above; 0 for a key
// the keyboard tables do not know.
int ScanCodeFromEvdev(int evdevCode);

// The virtual key a Windows keyboard of that layout reports for a physical
// key, the numeric pad read as with Num Lock on; 0 for an unknown key.
int VirtualKeyFromScanCode(int scanCode, KeyLayout layout);

// Modifier keys themselves (Shift, Ctrl, Alt, AltGr, the Windows keys).
bool IsModifierScanCode(int scanCode);

// The name of a virtual key as the layout names it: the key table's name for
// a key that has a code, a plain name for the other keys. UTF-8.
std::string VirtualKeyDisplayName(int virtualKey, KeyLayout layout);

// Virtual keys used by the capture control.
namespace vk {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kShift = 16;
inline constexpr int kControl = 17;
inline constexpr int kMenu = 18;  // Alt
inline constexpr int kPause = 19;
inline constexpr int kCapsLock = 20;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kPageUp = 33;
inline constexpr int kPageDown = 34;
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kSnapshot = 44;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;
inline constexpr int kLeftWindows = 91;
inline constexpr int kRightWindows = 92;
inline constexpr int kApps = 93;
inline constexpr int kNumpad0 = 96;
inline constexpr int kMultiply = 106;
inline constexpr int kAdd = 107;
inline constexpr int kSubtract = 109;
inline constexpr int kDecimal = 110;
inline constexpr int kDivide = 111;
inline constexpr int kF1 = 112;
inline constexpr int kNumLock = 144;
inline constexpr int kScrollLock = 145;
}  // namespace vk

}  // namespace quorvane::config
