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
    if (askDisplay) {
        if (auto layout = askDisplay()) return *layout;
    }
    if (auto layout = KeyLayoutFromXkbSetting(EnvironmentValue("XKB_DEFAULT_LAYOUT").value_or(""), 0)) return *layout;
    if (auto layout = LayoutFromKeyboardDefaultsFile()) return *layout;
    return KeyLayout::English;
}

// ---- Scan code tables ----

using VirtualKeyTable = std::array<std::uint8_t, 256>;

constexpr void Letters(VirtualKeyTable& table, int firstScanCode, std::string_view letters) {
    for (std::size_t i = 0; i < letters.size(); ++i)
        table[static_cast<std::size_t>(firstScanCode) + i] = static_cast<std::uint8_t>(letters[i]);
}

constexpr void Set(VirtualKeyTable& table, int scanCode, int virtualKey) {
    table[static_cast<std::size_t>(scanCode)] = static_cast<std::uint8_t>(virtualKey);
}

// Keys whose virtual key is the same in both layouts.
constexpr VirtualKeyTable CommonKeys() {
    VirtualKeyTable t{};
    Set(t, 0x01, vk::kEscape);
    Letters(t, 0x02, "1234567890");
    Set(t, 0x0E, vk::kBackspace);
    Set(t, 0x0F, vk::kTab);
    Set(t, 0x1C, vk::kReturn);
    Set(t, 0x1D, vk::kControl);
    Set(t, 0x2A, vk::kShift);
    Set(t, 0x36, vk::kShift);
    Set(t, 0x37, vk::kMultiply);
    Set(t, 0x38, vk::kMenu);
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
    Set(t, 0x57, vk::kF1 + 10);
    Set(t, 0x58, vk::kF1 + 11);
    // Keys sent with a prefix byte.
    Set(t, 128 + 0x1C, vk::kReturn);  // numeric pad Enter
    Set(t, 128 + 0x1D, vk::kControl);
    Set(t, 128 + 0x35, vk::kDivide);
    Set(t, 128 + 0x37, vk::kSnapshot);
    Set(t, 128 + 0x38, vk::kMenu);
    Set(t, 128 + 0x45, vk::kPause);
    Set(t, 128 + 0x47, vk::kHome);
    Set(t, 128 + 0x48, vk::kUp);
    Set(t, 128 + 0x49, vk::kPageUp);
    Set(t, 128 + 0x4B, vk::kLeft);
    Set(t, 128 + 0x4D, vk::kRight);
    Set(t, 128 + 0x4F, vk::kEnd);
    Set(t, 128 + 0x50, vk::kDown);
    Set(t, 128 + 0x51, vk::kPageDown);
    Set(t, 128 + 0x52, vk::kInsert);
    Set(t, 128 + 0x53, vk::kDelete);
    Set(t, 128 + 0x5B, vk::kLeftWindows);
    Set(t, 128 + 0x5C, vk::kRightWindows);
    Set(t, 128 + 0x5D, vk::kApps);
    return t;
}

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
    Letters(t, 0x2C, "WXCVBN");
    Set(t, 0x32, 188);  // ,
    Set(t, 0x33, 190);  // ;
    Set(t, 0x34, 191);  // :
    Set(t, 0x35, 223);  // !
    return t;
}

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

std::optional<KeyLayout> KeyLayoutFromEnvironment() {
    const auto value = EnvironmentValue("QUORVANE_KEYBOARD_LAYOUT");
    if (!value) return std::nullopt;
    if (*value == "en") return KeyLayout::English;
    if (*value == "fr") return KeyLayout::French;
    return std::nullopt;
}

KeyLayout KeyLayoutFromXkbLayouts(std::string_view layoutList, int group) {
    std::vector<std::string_view> layouts;
    std::size_t start = 0;
    while (start <= layoutList.size()) {
        const auto comma = layoutList.find(',', start);
        const auto end = comma == std::string_view::npos ? layoutList.size() : comma;
        layouts.push_back(layoutList.substr(start, end - start));
        start = end + 1;
    }
    const std::size_t index =
        group >= 0 && static_cast<std::size_t>(group) < layouts.size() ? static_cast<std::size_t>(group) : 0;
    std::string_view layout = layouts[index];
    if (const auto variant = layout.find('('); variant != std::string_view::npos) layout = layout.substr(0, variant);
    return EqualsIgnoringAsciiCase(Trim(layout, kBlanks), "fr") ? KeyLayout::French : KeyLayout::English;
}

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
        if (line.empty() || line.front() != '=') continue;
        found = std::string(Trim(line.substr(1), kBlanks));  // the shell's last assignment wins
    }
    if (found && found->empty()) return std::nullopt;
    return found;
}

std::optional<KeyLayout> KeyLayoutFromXkbSetting(std::string_view layoutList, int group) {
    if (Trim(layoutList, kBlanks).empty()) return std::nullopt;
    return KeyLayoutFromXkbLayouts(layoutList, group);
}

KeyLayout CurrentKeyLayout(const DisplayLayoutQuery& askDisplay) {
    if (auto forced = KeyLayoutFromEnvironment()) return *forced;
    return DetectSessionLayout(askDisplay);
}

KeyLayout ActiveKeyLayout(const DisplayLayoutQuery& askDisplay) {
    if (auto forced = KeyLayoutFromEnvironment()) return *forced;
    static const KeyLayout detected = DetectSessionLayout(askDisplay);
    return detected;
}

std::string SessionAssignmentText(std::int32_t modifier, std::int32_t key, const DisplayLayoutQuery& askDisplay) {
    const KeyLayout layout = IsNumpadDigitCode(key) ? CurrentKeyLayout(askDisplay) : ActiveKeyLayout(askDisplay);
    return AssignmentTextUtf8(modifier, key, layout);
}

int ScanCodeFromEvdev(int evdevCode) {
    // The main block and the numeric pad share their numbers with set 1.
    if ((evdevCode >= 1 && evdevCode <= 83) || (evdevCode >= 86 && evdevCode <= 88)) return evdevCode;
    switch (evdevCode) {
        case 96:
            return 128 + 0x1C;  // numeric pad Enter
        case 97:
            return 128 + 0x1D;  // right Ctrl
        case 98:
            return 128 + 0x35;  // numeric pad /
        case 99:
            return 128 + 0x37;  // Print Screen
        case 100:
            return 128 + 0x38;  // right Alt (AltGr)
        case 102:
            return 128 + 0x47;  // Home
        case 103:
            return 128 + 0x48;  // Up
        case 104:
            return 128 + 0x49;  // Page Up
        case 105:
            return 128 + 0x4B;  // Left
        case 106:
            return 128 + 0x4D;  // Right
        case 107:
            return 128 + 0x4F;  // End
        case 108:
            return 128 + 0x50;  // Down
        case 109:
            return 128 + 0x51;  // Page Down
        case 110:
            return 128 + 0x52;  // Insert
        case 111:
            return 128 + 0x53;  // Delete
        case 119:
            return 128 + 0x45;  // Pause
        case 125:
            return 128 + 0x5B;  // left Windows
        case 126:
            return 128 + 0x5C;  // right Windows
        case 127:
            return 128 + 0x5D;  // Menu
        default:
            return 0;
    }
}

int VirtualKeyFromScanCode(int scanCode, KeyLayout layout) {
    if (scanCode <= 0 || scanCode > 255) return 0;
    const VirtualKeyTable& table = layout == KeyLayout::French ? kFrenchKeys : kEnglishKeys;
    return table[static_cast<std::size_t>(scanCode)];
}

bool IsModifierScanCode(int scanCode) {
    switch (scanCode) {
        case 0x1D:
        case 0x2A:
        case 0x36:
        case 0x38:
        case 128 + 0x1D:
        case 128 + 0x38:
        case 128 + 0x5B:
        case 128 + 0x5C:
            return true;
        default:
            return false;
    }
}

std::string VirtualKeyDisplayName(int virtualKey, KeyLayout layout) {
    if (virtualKey <= 0) return {};
    if (const std::int32_t code = KeyCodeFromVirtualKey(virtualKey, layout); code != 0)
        return KeyNameUtf8(code, layout);
    for (const NameRow& row : kPlainNames)
        if (row.virtualKey == virtualKey) return layout == KeyLayout::French ? row.french : row.english;
    return {};
}

}  // namespace quorvane::config
