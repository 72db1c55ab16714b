// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/KeyNames.h"

#include "common/Encoding.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace quorvane::config {
namespace {

// Translates in both directions between Windows virtual keys, physical key codes and the names
// shown to the user, for two keyboard layouts. A captured combination enters through ApplyCapture,
// which reduces it to a modifier and a key code; AssignmentText later turns that pair back into
// text. Both directions read the same constant tables, so a key that can be captured can also be
// named, provided the same layout is used for both. Text is composed in Windows-1252, and the Utf8
// variants convert the finished string.
struct LetterCodes {
    std::int32_t english;
    std::int32_t french;
};

// A .. Z; the French layout swaps A/Q and W/Z, and M sits where English has ";".
constexpr LetterCodes kLetterCodes[26] = {
    {30, 16}, {48, 48}, {46, 46}, {32, 32}, {18, 18}, {33, 33}, {34, 34}, {35, 35}, {23, 23},
    {36, 36}, {37, 37}, {38, 38}, {50, 39}, {49, 49}, {24, 24}, {25, 25}, {16, 30}, {19, 19},
    {31, 31}, {20, 20}, {22, 22}, {47, 47}, {17, 44}, {45, 45}, {21, 21}, {44, 17},
};

// Numeric pad digits 0 .. 9, both layouts.
constexpr std::int32_t kNumpadCodes[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};

// One row serves both directions: virtualKey is the search key when capturing, code when naming.
struct SpecialKey {
    std::uint16_t virtualKey;
    std::int32_t code;
    const char* name;  // Windows-1252
};

// Both layouts share this length because the loops walk either table through a bare pointer, which
// carries no size.
constexpr int kSpecialKeyCount = 44;

// Row 0 maps code 0 to a text, so an unassigned command shows "No key defined" and not "?". The
// digit 0 has its own row because its code, 11, follows 9 and does not fit the arithmetic used for
// 1 to 9.
constexpr SpecialKey kEnglishSpecialKeys[kSpecialKeyCount] = {
    {0, 0, "No key defined"}, {188, 51, ","},           {190, 52, "."},          {191, 53, "/"},
    {186, 39, ";"},           {192, 40, "`"},           {220, 43, "\\"},         {219, 26, "["},
    {221, 27, "]"},           {189, 12, "-"},           {187, 13, "="},          {222, 41, "'"},
    {226, 86, "?"},           {33, 201, "PgUp"},        {34, 209, "PgDn"},       {36, 199, "Home"},
    {35, 207, "Fin"},         {45, 210, "Ins"},         {46, 211, "Del"},        {38, 200, "Up"},
    {40, 208, "Down"},        {37, 203, "Left"},        {39, 205, "Right"},      {111, 181, "/ (NUMPAD)"},
    {106, 55, "* (NUMPAD)"},  {107, 78, "+ (NUMPAD)"},  {109, 74, "- (NUMPAD)"}, {110, 83, ". (NUMPAD)"},
    {144, 69, "Num Lock"},    {145, 70, "Scroll Lock"}, {19, 197, "Pause"},      {112, 59, "F1"},
    {113, 60, "F2"},          {114, 61, "F3"},          {115, 62, "F4"},         {116, 63, "F5"},
    {117, 64, "F6"},          {118, 65, "F7"},          {119, 66, "F8"},         {120, 67, "F9"},
    {121, 68, "F10"},         {122, 87, "F11"},         {123, 88, "F12"},        {48, 11, "0"},
};

// Punctuation differs from the English table in codes as well as names: virtual key 186 is code 39
// there and 27 here. Accented characters are single Windows-1252 bytes written as hex escapes. One
// literal is split after \xE9 because the following "f" would otherwise be read as another hex
// digit.
constexpr SpecialKey kFrenchSpecialKeys[kSpecialKeyCount] = {
    {0, 0, "No key defined"},
    {188, 50, ","},
    {190, 51, ";"},
    {191, 52, ":"},
    {223, 53, "!"},
    {192, 40, "\xF9"},  // ù
    {220, 43, "*"},
    {221, 26, "^"},
    {186, 27, "$"},
    {219, 12, ")"},
    {187, 13, "="},
    {222, 41, "\xB2"},  // ²
    {226, 86, "<"},
    {33, 201, "PgUp"},
    {34, 209, "PgDn"},
    {36, 199, "Home"},
    {35, 207, "Fin"},
    {45, 210, "Ins"},
    {46, 211, "Suppr"},
    {38, 200, "Haut"},
    {40, 208, "Bas"},
    {37, 203, "Gauche"},
    {39, 205, "Droite"},
    {111, 181, "/ (PAVE NUM.)"},
    {106, 55, "* (PAVE NUM.)"},
    {107, 78, "+ (PAVE NUM.)"},
    {109, 74, "- (PAVE NUM.)"},
    {110, 83, ". (PAVE NUM.)"},
    {144, 69, "Verr Num"},
    {145, 70,
     "Arr\xEAt D\xE9"
     "fil"},  // Arrêt Défil
    {19, 197, "Pause"},
    {112, 59, "F1"},
    {113, 60, "F2"},
    {114, 61, "F3"},
    {115, 62, "F4"},
    {116, 63, "F5"},
    {117, 64, "F6"},
    {118, 65, "F7"},
    {119, 66, "F8"},
    {120, 67, "F9"},
    {121, 68, "F10"},
    {122, 87, "F11"},
    {123, 88, "F12"},
    {48, 11, "0"},
};

const SpecialKey* SpecialKeys(KeyLayout layout) {
    return layout == KeyLayout::kFrench ? kFrenchSpecialKeys : kEnglishSpecialKeys;
}

// The index is not checked; callers pass 0 for A to 25 for Z.
std::int32_t LetterCode(int letterIndex, KeyLayout layout) {
    const auto& codes = kLetterCodes[letterIndex];
    return layout == KeyLayout::kFrench ? codes.french : codes.english;
}

}  // namespace

std::string_view KeyLayoutName(KeyLayout layout) { return layout == KeyLayout::kFrench ? "fr" : "en"; }

// Letters, pad digits and the digits 1 to 9 are resolved by range, and what remains is searched in
// the layout's table. For example, 65 (A) gives 30 in English and 16 in French.
std::int32_t KeyCodeFromVirtualKey(int virtualKey, KeyLayout layout) {
    // Virtual keys are 16-bit values.
    const int vk = static_cast<int>(static_cast<unsigned>(virtualKey) & 0xFFFFu);
    if (vk >= 65 && vk <= 90) return LetterCode(vk - 65, layout);
    if (vk >= 96 && vk <= 105) return kNumpadCodes[vk - 96];
    // Top-row digits have consecutive codes: 49 ("1") gives 2 and 57 ("9") gives 10.
    if (vk >= 49 && vk <= 57) return vk - 47;
    const SpecialKey* rows = SpecialKeys(layout);
    for (int i = 0; i < kSpecialKeyCount; ++i) {
        if (rows[i].virtualKey == vk) return rows[i].code;
    }
    // The same value stands for "no key", so a key without a rule ends up as an empty assignment.
    return 0;
}

bool IsNumpadDigitCode(std::int32_t code) {
    return std::find(std::begin(kNumpadCodes), std::end(kNumpadCodes), code) != std::end(kNumpadCodes);
}

// Tries the rules in turn, starting from "?" as the fallback. Within one layout no code belongs to
// two rules, so the order does not affect the result; a new row should keep it so. Code 16, for
// example, reads "Q" in English and "A" in French.
std::string KeyName(std::int32_t code, KeyLayout layout) {
    std::string text = "?";
    // The inverse of the digit rule above: code 2 becomes character 49, "1", and code 10 becomes
    // "9".
    if (code >= 2 && code <= 10) text = std::string(1, static_cast<char>(code + 47));
    for (int i = 0; i < 26; ++i) {
        if (LetterCode(i, layout) == code) text = std::string(1, static_cast<char>('A' + i));
    }
    for (int digit = 0; digit < 10; ++digit) {
        if (kNumpadCodes[digit] == code) {
            char buffer[24];
            std::snprintf(buffer, sizeof buffer, layout == KeyLayout::kFrench ? "%d (PAVE NUM.)" : "%d (NUMPAD)",
                          digit);
            text = buffer;
        }
    }
    const SpecialKey* rows = SpecialKeys(layout);
    for (int i = 0; i < kSpecialKeyCount; ++i) {
        if (rows[i].code == code) return rows[i].name;
    }
    return text;
}

std::string KeyNameUtf8(std::int32_t code, KeyLayout layout) { return Cp1252ToUtf8(KeyName(code, layout)); }

// Modifier 0 adds no prefix, so an unassigned entry reads just "No key defined".
std::string AssignmentText(std::int32_t modifier, std::int32_t key, KeyLayout layout) {
    std::string prefix;
    switch (modifier) {
        case 1:
            prefix = "SHIFT + ";
            break;
        case 2:
            prefix = "CTRL + ";
            break;
        case 3:
            prefix = "SHIFT + CTRL + ";
            break;
        default:
            break;  // only a hand-edited file holds other codes
    }
    return prefix + KeyName(key, layout);
}

std::string AssignmentTextUtf8(std::int32_t modifier, std::int32_t key, KeyLayout layout) {
    return Cp1252ToUtf8(AssignmentText(modifier, key, layout));
}

// Alt is tested first, so any combination containing it is refused, with modifier and key left at
// 0. Otherwise the result is accepted even if the key code comes out as 0. Shift, Ctrl and virtual
// key 65 in French give modifier 3 and key 16, which AssignmentText shows as "SHIFT + CTRL + A".
CaptureResult ApplyCapture(int virtualKey, bool shift, bool ctrl, bool alt, KeyLayout layout) {
    CaptureResult result;
    if (alt) {
        result.message = kAltRefusedMessage;
        return result;
    }
    result.accepted = true;
    // Both modifiers must be tested together first, or Shift with Ctrl would be taken for Shift
    // alone.
    result.modifier = shift && ctrl ? 3 : shift ? 1 : ctrl ? 2 : 0;
    // The capture control reports an 8-bit virtual key.
    result.key = KeyCodeFromVirtualKey(static_cast<int>(static_cast<unsigned>(virtualKey) & 0xFFu), layout);
    return result;
}

}  // namespace quorvane::config
