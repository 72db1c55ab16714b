// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/KeyboardLayout.h"

#include "common/Environment.h"
#include "common/Text.h"

#include <array>
#include <fstream>
#include <sstream>
#include <vector>

namespace quorvane::config {
namespace {

// What a layout setting may carry around its value: blanks and the shell's quotes.
constexpr std::string_view kBlanks = " \t\r\n\"'";

// Group 0 is used because the file holds only the list, not which entry is active: "us,fr" gives
// English here. A file that can't be opened, or that sets no layout, gives nothing, so the caller
// can fall back to its default.
std::optional<KeyLayout> LayoutFromKeyboardDefaultsFile() {
    std::ifstream file("/etc/default/keyboard");
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    const auto layouts = XkbLayoutFromKeyboardDefaults(text.str());
    if (!layouts) return std::nullopt;
    return KeyLayoutFromXkbLayouts(*layouts, 0);
}

// The chain below the override variable.
KeyLayout DetectSessionLayout(const DisplayLayoutQuery& askDisplay) {
    // An empty std::function tests false; calling one would throw, so callers without a display
    // may pass none.
    if (askDisplay) {
        if (auto layout = askDisplay()) return *layout;
    }
    // An unset variable is turned into "", which KeyLayoutFromXkbSetting answers with nothing, so
    // unset and blank both move on to the defaults file.
    if (auto layout = KeyLayoutFromXkbSetting(EnvironmentValue("XKB_DEFAULT_LAYOUT").value_or(""), 0)) return *layout;
    if (auto layout = LayoutFromKeyboardDefaultsFile()) return *layout;
    return KeyLayout::kEnglish;
}

// ---- Scan code tables ----

using VirtualKeyTable = std::array<std::uint8_t, 256>;

// Fills a run of neighbouring scan codes. It relies on Windows virtual keys for digits and capital
// letters being equal to their ASCII codes, so the text must be upper case: from 0x10,
// "QWERTYUIOP" puts 81 (Q) at 16 and 80 (P) at 25.
constexpr void Letters(VirtualKeyTable& table, int firstScanCode, std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i)
        table[static_cast<std::size_t>(firstScanCode) + i] = static_cast<std::uint8_t>(letters[i]);
}

// Entries are single bytes, so a virtual key above 255 would be cut by the cast.
constexpr void Set(VirtualKeyTable& table, int scanCode, int virtualKey) {
    table[static_cast<std::size_t>(scanCode)] = static_cast<std::uint8_t>(virtualKey);
}

// The keys sent with a prefix byte: their Linux input code, number and virtual key.
struct ExtendedKey {
    int evdevCode;
    int scanCode;
    int virtualKey;
};
// Adding 128 keeps a prefixed key apart from the plain key with the same code: the main Enter is
// 0x1C = 28, the numeric pad's is 156.
constexpr int Extended(int code) { return kExtendedScanCodeBase + code; }
// One list serves two uses: ScanCodeFromEvdev searches it by evdevCode, and CommonKeys copies each
// virtual key to its scanCode. The input codes must stay outside the ranges that ScanCodeFromEvdev
// returns unchanged, or their rows would never be reached.
constexpr ExtendedKey kExtendedKeys[] = {
    {96, Extended(0x1C), vk::kReturn},  // numeric pad Enter
    {97, scan::kRightCtrl, vk::kControl},
    {98, Extended(0x35), vk::kDivide},  // numeric pad /
    {99, Extended(0x37), vk::kSnapshot},
    {100, scan::kRightAlt, vk::kMenu},
    {119, Extended(0x45), vk::kPause},
    {102, Extended(0x47), vk::kHome},
    {103, Extended(0x48), vk::kUp},
    {104, Extended(0x49), vk::kPageUp},
    {105, Extended(0x4B), vk::kLeft},
    {106, Extended(0x4D), vk::kRight},
    {107, Extended(0x4F), vk::kEnd},
    {108, Extended(0x50), vk::kDown},
    {109, Extended(0x51), vk::kPageDown},
    {110, Extended(0x52), vk::kInsert},
    {111, Extended(0x53), vk::kDelete},
    {125, scan::kLeftWindows, vk::kLeftWindows},
    {126, scan::kRightWindows, vk::kRightWindows},
    {127, Extended(0x5D), vk::kApps},  // Menu
};

// Keys whose virtual key is the same in both layouts.
constexpr VirtualKeyTable CommonKeys() {
    // Zero-filled, so a scan code that nobody sets reads as 0, the answer for an unknown key.
    VirtualKeyTable t{};
    Set(t, 0x01, vk::kEscape);
    // The row ends with 0, not 9: "1" lands at 0x02 and "0" at 0x0B. French shares it, because its
    // top row keeps the digit virtual keys even though it types other characters without Shift.
    Letters(t, 0x02, "1234567890");
    Set(t, 0x0E, vk::kBackspace);
    Set(t, 0x0F, vk::kTab);
    Set(t, 0x1C, vk::kReturn);
    Set(t, scan::kLeftCtrl, vk::kControl);
    Set(t, scan::kLeftShift, vk::kShift);
    Set(t, scan::kRightShift, vk::kShift);
    Set(t, 0x37, vk::kMultiply);
    Set(t, scan::kLeftAlt, vk::kMenu);
    Set(t, 0x39, vk::kSpace);
    Set(t, 0x3A, vk::kCapsLock);
    for (int i = 0; i < 10; ++i) Set(t, 0x3B + i, vk::kF1 + i);  // F1 .. F10
    Set(t, 0x45, vk::kNumLock);
    Set(t, 0x46, vk::kScrollLock);
    // The numeric pad, read as with Num Lock on.
    Set(t, 0x47, vk::kNumpad0 + 7);
    Set(t, 0x48, vk::kNumpad0 + 8);
    Set(t, 0x49, vk::kNumpad0 + 9);
    Set(t, 0x4A, vk::kSubtract);
    Set(t, 0x4B, vk::kNumpad0 + 4);
    Set(t, 0x4C, vk::kNumpad0 + 5);
    Set(t, 0x4D, vk::kNumpad0 + 6);
    Set(t, 0x4E, vk::kAdd);
    Set(t, 0x4F, vk::kNumpad0 + 1);
    Set(t, 0x50, vk::kNumpad0 + 2);
    Set(t, 0x51, vk::kNumpad0 + 3);
    Set(t, 0x52, vk::kNumpad0 + 0);
    Set(t, 0x53, vk::kDecimal);
    Set(t, 0x56, 226);  // the extra key beside the left Shift
    // F11 and F12 don't follow F10 (0x44) in the numbering, so the loop above can't reach them.
    Set(t, 0x57, vk::kF1 + 10);
    Set(t, 0x58, vk::kF1 + 11);
    // These land at 128 and above and so overwrite nothing set before: 0x47 stays numeric pad 7,
    // while 0x47 + 128 = 199 becomes Home.
    for (const ExtendedKey& key : kExtendedKeys) Set(t, key.scanCode, key.virtualKey);
    return t;
}

// Adds the letters and punctuation of a US keyboard to the common keys. The bare numbers are
// Windows virtual keys for punctuation, whose character depends on the layout; the character
// beside each is the one on this layout.
constexpr VirtualKeyTable EnglishKeys() {
    VirtualKeyTable t = CommonKeys();
    Set(t, 0x0C, 189);  // -
    Set(t, 0x0D, 187);  // =
    Letters(t, 0x10, "QWERTYUIOP");
    Set(t, 0x1A, 219);  // [
    Set(t, 0x1B, 221);  // ]
    Letters(t, 0x1E, "ASDFGHJKL");
    Set(t, 0x27, 186);  // ;
    Set(t, 0x28, 222);  // '
    Set(t, 0x29, 192);  // `
    Set(t, 0x2B, 220);  // backslash
    Letters(t, 0x2C, "ZXCVBNM");
    Set(t, 0x33, 188);  // ,
    Set(t, 0x34, 190);  // .
    Set(t, 0x35, 191);  // /
    return t;
}

// The same physical positions carry other virtual keys here: 0x10 is A instead of Q. The home row
// has ten letters, so M falls at 0x27, where the English table has the semicolon.
constexpr VirtualKeyTable FrenchKeys() {
    VirtualKeyTable t = CommonKeys();
    Set(t, 0x0C, 219);  // )
    Set(t, 0x0D, 187);  // =
    Letters(t, 0x10, "AZERTYUIOP");
    Set(t, 0x1A, 221);  // ^
    Set(t, 0x1B, 186);  // $
    Letters(t, 0x1E, "QSDFGHJKLM");
    Set(t, 0x28, 192);  // ù
    Set(t, 0x29, 222);  // ²
    Set(t, 0x2B, 220);  // *
    // Only six letters, ending at 0x31; 0x32, which is M in the English table, is the comma key
    // here.
    Letters(t, 0x2C, "WXCVBN");
    Set(t, 0x32, 188);  // ,
    Set(t, 0x33, 190);  // ;
    Set(t, 0x34, 191);  // :
    Set(t, 0x35, 223);  // !
    return t;
}

// Both tables are computed at compile time, so a scan code past the end of the array stops the
// build instead of corrupting memory.
constexpr VirtualKeyTable kEnglishKeys = EnglishKeys();
constexpr VirtualKeyTable kFrenchKeys = FrenchKeys();

struct NameRow {
    int virtualKey;
    const char* english;
    const char* french;
};

// Names of the keys that have no key code (the key tables do not name them).
constexpr NameRow kPlainNames[] = {
    {vk::kBackspace, "Backspace", "Retour arri\u00e8re"},
    {vk::kTab, "Tab", "Tab"},
    {12, "Clear", "Effacer"},
    {vk::kReturn, "Enter", "Entr\u00e9e"},
    {vk::kShift, "Shift", "Maj"},
    {vk::kControl, "Ctrl", "Ctrl"},
    {vk::kMenu, "Alt", "Alt"},
    {vk::kCapsLock, "Caps Lock", "Verr Maj"},
    {vk::kEscape, "Esc", "\u00c9chap"},
    {vk::kSpace, "Space", "Espace"},
    {vk::kSnapshot, "Print Screen", "Impr \u00e9cran"},
    {vk::kLeftWindows, "Left Windows", "Windows gauche"},
    {vk::kRightWindows, "Right Windows", "Windows droite"},
    {vk::kApps, "Application", "Application"},
};

}  // namespace

// The comparison is exact: "FR" or "fr " counts as no override, and detection goes on as if the
// variable were unset.
std::optional<KeyLayout> KeyLayoutFromEnvironment() {
    const auto value = EnvironmentValue("QUORVANE_KEYBOARD_LAYOUT");
    if (!value) return std::nullopt;
    if (*value == "en") return KeyLayout::kEnglish;
    if (*value == "fr") return KeyLayout::kFrench;
    return std::nullopt;
}

// Empty entries are kept while splitting, so that positions still match group numbers: in ",fr"
// group 1 is French and group 0 is English.
KeyLayout KeyLayoutFromXkbLayouts(std::string_view layoutList, int group) {
    std::vector<std::string_view> layouts;
    std::size_t start = 0;
    // With <= an empty list still yields one empty entry, so layouts[0] below exists. For "us,fr"
    // (size 5) start goes 0, 3, 6 and the loop ends.
    while (start <= layoutList.size()) {
        const auto comma = layoutList.find(',', start);
        const auto end = comma == std::string_view::npos ? layoutList.size() : comma;
        layouts.push_back(layoutList.substr(start, end - start));
        start = end + 1;
    }
    // The sign is tested before the cast, since a negative group would otherwise turn into a huge
    // index.
    const std::size_t index =
        group >= 0 && static_cast<std::size_t>(group) < layouts.size() ? static_cast<std::size_t>(group) : 0;
    std::string_view layout = layouts[index];
    // The variant goes first, so "fr(oss)" compares as "fr"; trimming then removes quotes left at
    // the ends of a quoted list.
    if (const auto variant = layout.find('('); variant != std::string_view::npos) layout = layout.substr(0, variant);
    return EqualsIgnoringAsciiCase(Trim(layout, kBlanks), "fr") ? KeyLayout::kFrench : KeyLayout::kEnglish;
}

// Goes through the text line by line without running a shell. Comment lines drop out because they
// start with '#', not with the variable name.
std::optional<std::string> XkbLayoutFromKeyboardDefaults(std::string_view fileText) {
    std::optional<std::string> found;
    std::size_t start = 0;
    while (start < fileText.size()) {
        auto end = fileText.find('\n', start);
        if (end == std::string_view::npos) end = fileText.size();
        std::string_view line = Trim(fileText.substr(start, end - start), " \t\r");
        start = end + 1;
        if (line.rfind("export ", 0) == 0) line = Trim(line.substr(7), " \t");
        if (line.rfind("XKBLAYOUT", 0) != 0) continue;
        line = Trim(line.substr(9), " \t");
        // Rejects longer names that merely begin the same way, such as XKBLAYOUTS=fr, where an 'S'
        // is left in front.
        if (line.empty() || line.front() != '=') continue;
        found = std::string(Trim(line.substr(1), kBlanks));  // the shell's last assignment wins
    }
    // Tested only after the loop, so a later empty assignment cancels an earlier "fr" instead of
    // letting it through.
    if (found && found->empty()) return std::nullopt;
    return found;
}

// Without this check a blank setting would count as English and end the detection chain before the
// next source is asked.
std::optional<KeyLayout> KeyLayoutFromXkbSetting(std::string_view layoutList, int group) {
    if (Trim(layoutList, kBlanks).empty()) return std::nullopt;
    return KeyLayoutFromXkbLayouts(layoutList, group);
}

KeyLayout CurrentKeyLayout(const DisplayLayoutQuery& askDisplay) {
    if (auto forced = KeyLayoutFromEnvironment()) return *forced;
    return DetectSessionLayout(askDisplay);
}

KeyLayout ActiveKeyLayout(const DisplayLayoutQuery& askDisplay) {
    // The override is tested before the static below is reached, so detection waits for the first
    // call without an override; later calls reuse its result and ignore their askDisplay.
    if (auto forced = KeyLayoutFromEnvironment()) return *forced;
    // Process-wide on purpose: the names shown for the whole run come from one
    // layout, and the display is asked once rather than at every key press.
    static const KeyLayout detected = DetectSessionLayout(askDisplay);
    return detected;
}

std::string SessionAssignmentText(std::int32_t modifier, std::int32_t key, const DisplayLayoutQuery& askDisplay) {
    const KeyLayout layout = IsNumpadDigitCode(key) ? CurrentKeyLayout(askDisplay) : ActiveKeyLayout(askDisplay);
    return AssignmentTextUtf8(modifier, key, layout);
}

// 86 to 88 are 0x56 to 0x58: the extra key, F11 and F12. Other codes need a row in kExtendedKeys:
// 103 (Up) gives 200, while 84 has no row and gives 0.
int ScanCodeFromEvdev(int evdevCode) {
    // The main block and the numeric pad share their numbers with set 1.
    if ((evdevCode >= 1 && evdevCode <= 83) || (evdevCode >= 86 && evdevCode <= 88)) return evdevCode;
    for (const ExtendedKey& key : kExtendedKeys)
        if (key.evdevCode == evdevCode) return key.scanCode;
    return 0;
}

int VirtualKeyFromScanCode(int scanCode, KeyLayout layout) {
    // Keeps the index inside the 256 entries and passes on the 0 that ScanCodeFromEvdev returns
    // for an unknown key.
    if (scanCode <= 0 || scanCode > 255) return 0;
    const VirtualKeyTable& table = layout == KeyLayout::kFrench ? kFrenchKeys : kEnglishKeys;
    return table[static_cast<std::size_t>(scanCode)];
}

bool IsModifierScanCode(int scanCode) {
    switch (scanCode) {
        case scan::kLeftCtrl:
        case scan::kLeftShift:
        case scan::kRightShift:
        case scan::kLeftAlt:
        case scan::kRightCtrl:
        case scan::kRightAlt:
        case scan::kLeftWindows:
        case scan::kRightWindows:
            return true;
        default:
            return false;
    }
}

std::string VirtualKeyDisplayName(int virtualKey, KeyLayout layout) {
    if (virtualKey <= 0) return {};
    // The key table is asked first, so a key with a code is shown under its table name;
    // kPlainNames only fills the gaps.
    if (const std::int32_t code = KeyCodeFromVirtualKey(virtualKey, layout); code != 0)
        return KeyNameUtf8(code, layout);
    for (const NameRow& row : kPlainNames)
        if (row.virtualKey == virtualKey) return layout == KeyLayout::kFrench ? row.french : row.english;
    // An empty name tells KeyCaptureEdit to try Qt's own name for the key, then "?".
    return {};
}

}  // namespace quorvane::config
