// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/KeyNames.h"

#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <set>
#include <string>

namespace quorvane::config {
namespace {

// Runs tables of expected values through the conversions between Windows virtual keys, stored key
// codes and displayed names. A virtual key becomes a code through KeyCodeFromVirtualKey, a code
// becomes a name through KeyName, and AssignmentText puts the modifier prefix in front of that
// name. ApplyCapture joins the first step to the Shift, Ctrl and Alt states. The layout is an
// argument of the conversions that depend on it, so the tests need no session setup and can run in
// any order. Hand-picked and out-of-range inputs stand beside complete tables that pin down each
// row.
constexpr KeyLayout kEn = KeyLayout::kEnglish;
constexpr KeyLayout kFr = KeyLayout::kFrench;

// One stored code with the name it must give in each layout. A code stands for a key position, so
// the two names may differ: code 30 is "A" in English and "Q" in French.
struct NameCase {
    std::int32_t code;
    const char* english;  // Windows-1252 bytes
    const char* french;
};

TEST(KeyName, NamesInBothLayouts) {
    // A code outside the tables gives "?", including negative ones and both ends of the 32-bit
    // range, while 0 has a text of its own. The smallest value is written as a subtraction because
    // 2147483648 does not fit the type. The accented name is split into two literals because a hex
    // escape takes as many hex digits as follow: unsplit, the "f" of "fil" would join \xE9.
    const NameCase cases[] = {
        {0, "No key defined", "No key defined"},
        {1, "?", "?"},  // Escape is in no table
        {2, "1", "1"},
        {10, "9", "9"},
        {11, "0", "0"},
        {30, "A", "Q"},
        {16, "Q", "A"},
        {17, "W", "Z"},
        {44, "Z", "W"},
        {39, ";", "M"},
        {50, "M", ","},
        {51, ",", ";"},
        {52, ".", ":"},
        {53, "/", "!"},
        {12, "-", ")"},
        {13, "=", "="},
        {26, "[", "^"},
        {27, "]", "$"},
        {40, "`", "\xF9"},
        {41, "'", "\xB2"},
        {43, "\\", "*"},
        {86, "?", "<"},
        {79, "1 (NUMPAD)", "1 (PAVE NUM.)"},
        {82, "0 (NUMPAD)", "0 (PAVE NUM.)"},
        {73, "9 (NUMPAD)", "9 (PAVE NUM.)"},
        {181, "/ (NUMPAD)", "/ (PAVE NUM.)"},
        {83, ". (NUMPAD)", ". (PAVE NUM.)"},
        {200, "Up", "Haut"},
        {208, "Down", "Bas"},
        {203, "Left", "Gauche"},
        {205, "Right", "Droite"},
        {211, "Del", "Suppr"},
        {207, "Fin", "Fin"},
        {69, "Num Lock", "Verr Num"},
        {70, "Scroll Lock",
         "Arr\xEAt D\xE9"
         "fil"},
        {197, "Pause", "Pause"},
        {59, "F1", "F1"},
        {88, "F12", "F12"},
        {57, "?", "?"},  // space bar: no table holds it
        {255, "?", "?"},
        {-1, "?", "?"},
        {2147483647, "?", "?"},
        {-2147483647 - 1, "?", "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyName(c.code, kEn), c.english) << "code " << c.code;
        EXPECT_EQ(KeyName(c.code, kFr), c.french) << "code " << c.code;
    }
}

// Windows-1252 bytes from 0xA0 up equal their Unicode code points, so each turns into two UTF-8
// bytes: 0xEA becomes 0xC3 0xAA and 0xB2 becomes 0xC2 0xB2.
TEST(KeyName, Utf8VariantConvertsAccentedNames) {
    EXPECT_EQ(KeyNameUtf8(70, kFr),
              "Arr\xC3\xAAt D\xC3\xA9"
              "fil");
    EXPECT_EQ(KeyNameUtf8(40, kFr), "\xC3\xB9");
    EXPECT_EQ(KeyNameUtf8(41, kFr), "\xC2\xB2");
    // Plain ASCII names have the same bytes in both encodings and must come through unchanged.
    EXPECT_EQ(KeyNameUtf8(70, kEn), "Scroll Lock");
    // The conversion must cover the whole text, prefix included, and not just a bare key name.
    EXPECT_EQ(AssignmentTextUtf8(3, 70, kFr),
              "SHIFT + CTRL + Arr\xC3\xAAt D\xC3\xA9"
              "fil");
}

// One virtual key with the code it must give in each layout, where 0 means that the layout has no
// such key.
struct CodeCase {
    int virtualKey;
    std::int32_t english;
    std::int32_t french;
};

// The pad digits lie in rows of three with other keys between them: 71 to 73 are 7 to 9, 75 to 77
// are 4 to 6, 79 to 81 are 1 to 3, and 82 is 0. Codes 74 (minus) and 78 (plus) fall in the gaps,
// so a plain range test from 71 to 82 would fail here.
TEST(KeyName, NumpadDigitCodesAreTheTenPadDigits) {
    for (std::int32_t code : {82, 79, 80, 81, 75, 76, 77, 71, 72, 73}) EXPECT_TRUE(IsNumpadDigitCode(code)) << code;
    for (std::int32_t code : {0, 2, 11, 55, 74, 78, 83, 181, -82}) EXPECT_FALSE(IsNumpadDigitCode(code)) << code;
}

TEST(KeyCodeFromVirtualKey, RulesInBothLayouts) {
    // A virtual key names what the key types and the code names where it sits, so 65 ("A") gives
    // 30 in English but 16 in French. For the wide values, 65 + 65536 keeps 65 in its low 16 bits,
    // -1 keeps 65535, which is no key, and -65536 + 189 keeps 189, which gives 12 in English.
    const CodeCase cases[] = {
        {65, 30, 16},  // A
        {81, 16, 30},  // Q
        {77, 50, 39},  // M
        {87, 17, 44},  // W
        {90, 44, 17},  // Z
        {48, 11, 11},  // digit row 0 comes from the special table
        {49, 2, 2},
        {57, 10, 10},
        {96, 82, 82},   // numeric pad 0
        {101, 76, 76},  // numeric pad 5
        {105, 73, 73},
        {32, 0, 0},  // space bar
        {0, 0, 0},
        {189, 12, 0},  // "-" exists only in the English table
        {223, 0, 53},  // "!" exists only in the French table
        {186, 39, 27},
        {219, 26, 12},
        {221, 27, 26},
        {188, 51, 50},
        {190, 52, 51},
        {191, 53, 52},
        {33, 201, 201},
        {19, 197, 197},
        {123, 88, 88},
        {145, 70, 70},
        {255, 0, 0},
        // Only the low 16 bits of a virtual key count.
        {65 + 65536, 30, 16},
        {-1, 0, 0},
        {-65536 + 189, 12, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodeFromVirtualKey(c.virtualKey, kEn), c.english) << "vk " << c.virtualKey;
        EXPECT_EQ(KeyCodeFromVirtualKey(c.virtualKey, kFr), c.french) << "vk " << c.virtualKey;
    }
}

// Each key a layout knows has its own code and a name; codes never collide.
TEST(KeyCodeFromVirtualKey, EveryMappedKeyHasADistinctNamedCode) {
    for (KeyLayout layout : {kEn, kFr}) {
        // Maps each code to the virtual key that first produced it. A layout ends with 88 entries,
        // digit 0 of the row being counted among the special keys.
        std::map<std::int32_t, int> seen;
        // Starts at 1 because virtual key 0 is the "no key" row, whose code 0 could not be told
        // from an unmapped key.
        for (int vk = 1; vk < 256; ++vk) {
            const std::int32_t code = KeyCodeFromVirtualKey(vk, layout);
            if (code == 0) continue;
            // emplace leaves an existing entry alone and reports false, so on a collision
            // seen[code] still holds the earlier virtual key for the message.
            EXPECT_TRUE(seen.emplace(code, vk).second)
                << "vk " << vk << " and vk " << seen[code] << " share code " << code;
            // The English key beside the left Shift is really named "?".
            if (layout == kEn && code == 86) continue;
            // KeyName answers "?" for codes it does not know, so this catches a code that can be
            // assigned but not displayed.
            EXPECT_NE(KeyName(code, layout), "?") << "code " << code;
        }
        // 26 letters, 9 digits of the row, 10 pad digits, 43 special keys besides "no key".
        EXPECT_EQ(seen.size(), 26u + 9u + 10u + 43u);
    }
}

// Every row of the letter, numeric pad and special key tables of both layouts:
// the virtual key gives the row's code, and the code gives the row's name.
TEST(KeyTables, EveryRowInBothLayouts) {
    // The letter serves as virtual key and as expected name at once, because the virtual keys of
    // letters equal their uppercase ASCII values.
    struct LetterRow {
        char letter;
        std::int32_t english, french;
    };
    const LetterRow letters[] = {
        {'A', 30, 16}, {'B', 48, 48}, {'C', 46, 46}, {'D', 32, 32}, {'E', 18, 18}, {'F', 33, 33}, {'G', 34, 34},
        {'H', 35, 35}, {'I', 23, 23}, {'J', 36, 36}, {'K', 37, 37}, {'L', 38, 38}, {'M', 50, 39}, {'N', 49, 49},
        {'O', 24, 24}, {'P', 25, 25}, {'Q', 16, 30}, {'R', 19, 19}, {'S', 31, 31}, {'T', 20, 20}, {'U', 22, 22},
        {'V', 47, 47}, {'W', 17, 44}, {'X', 45, 45}, {'Y', 21, 21}, {'Z', 44, 17},
    };
    // Keeps a row from being dropped unnoticed, since the loop below would simply test fewer
    // letters.
    static_assert(std::size(letters) == 26);
    for (const LetterRow& row : letters) {
        SCOPED_TRACE(row.letter);
        const std::string name(1, row.letter);
        EXPECT_EQ(KeyCodeFromVirtualKey(row.letter, kEn), row.english);
        EXPECT_EQ(KeyCodeFromVirtualKey(row.letter, kFr), row.french);
        // The way back from the code must use the same layout. "M" gives 50 in English and 39 in
        // French, and 39 read as English would be ";".
        EXPECT_EQ(KeyName(row.english, kEn), name);
        EXPECT_EQ(KeyName(row.french, kFr), name);
    }

    // Indexed by the digit, so the order is 0 to 9 and not ascending by code.
    const std::int32_t numpadCodes[10] = {82, 79, 80, 81, 75, 76, 77, 71, 72, 73};
    for (int digit = 0; digit < 10; ++digit) {
        SCOPED_TRACE(digit);
        // The virtual keys of the pad digits run on from 96, so digit 5 is 101 and must give code
        // 76 in both layouts.
        for (KeyLayout layout : {kEn, kFr}) EXPECT_EQ(KeyCodeFromVirtualKey(96 + digit, layout), numpadCodes[digit]);
        EXPECT_EQ(KeyName(numpadCodes[digit], kEn), std::to_string(digit) + " (NUMPAD)");
        EXPECT_EQ(KeyName(numpadCodes[digit], kFr), std::to_string(digit) + " (PAVE NUM.)");
    }

    // The two halves are checked independently and need not describe the same key. The row with
    // English ";" (186, code 39) has French "!" (223, code 53) beside it.
    struct SpecialRow {
        int englishVirtualKey;
        std::int32_t englishCode;
        const char* englishName;  // Windows-1252 bytes
        int frenchVirtualKey;
        std::int32_t frenchCode;
        const char* frenchName;
    };
    // Digit 0 needs a row here because the other row digits follow code = virtual key - 47, as in
    // 49 to 2 and 57 to 10. By that pattern 48 would give 1, while its code is 11.
    const SpecialRow specials[] = {
        {0, 0, "No key defined", 0, 0, "No key defined"},
        {188, 51, ",", 188, 50, ","},
        {190, 52, ".", 190, 51, ";"},
        {191, 53, "/", 191, 52, ":"},
        {186, 39, ";", 223, 53, "!"},
        {192, 40, "`", 192, 40, "\xF9"},
        {220, 43, "\\", 220, 43, "*"},
        {219, 26, "[", 221, 26, "^"},
        {221, 27, "]", 186, 27, "$"},
        {189, 12, "-", 219, 12, ")"},
        {187, 13, "=", 187, 13, "="},
        {222, 41, "'", 222, 41, "\xB2"},
        {226, 86, "?", 226, 86, "<"},
        {33, 201, "PgUp", 33, 201, "PgUp"},
        {34, 209, "PgDn", 34, 209, "PgDn"},
        {36, 199, "Home", 36, 199, "Home"},
        {35, 207, "Fin", 35, 207, "Fin"},
        {45, 210, "Ins", 45, 210, "Ins"},
        {46, 211, "Del", 46, 211, "Suppr"},
        {38, 200, "Up", 38, 200, "Haut"},
        {40, 208, "Down", 40, 208, "Bas"},
        {37, 203, "Left", 37, 203, "Gauche"},
        {39, 205, "Right", 39, 205, "Droite"},
        {111, 181, "/ (NUMPAD)", 111, 181, "/ (PAVE NUM.)"},
        {106, 55, "* (NUMPAD)", 106, 55, "* (PAVE NUM.)"},
        {107, 78, "+ (NUMPAD)", 107, 78, "+ (PAVE NUM.)"},
        {109, 74, "- (NUMPAD)", 109, 74, "- (PAVE NUM.)"},
        {110, 83, ". (NUMPAD)", 110, 83, ". (PAVE NUM.)"},
        {144, 69, "Num Lock", 144, 69, "Verr Num"},
        {145, 70, "Scroll Lock", 145, 70,
         "Arr\xEA"
         "t D\xE9"
         "fil"},
        {19, 197, "Pause", 19, 197, "Pause"},
        {112, 59, "F1", 112, 59, "F1"},
        {113, 60, "F2", 113, 60, "F2"},
        {114, 61, "F3", 114, 61, "F3"},
        {115, 62, "F4", 115, 62, "F4"},
        {116, 63, "F5", 116, 63, "F5"},
        {117, 64, "F6", 117, 64, "F6"},
        {118, 65, "F7", 118, 65, "F7"},
        {119, 66, "F8", 119, 66, "F8"},
        {120, 67, "F9", 120, 67, "F9"},
        {121, 68, "F10", 121, 68, "F10"},
        {122, 87, "F11", 122, 87, "F11"},
        {123, 88, "F12", 123, 88, "F12"},
        {48, 11, "0", 48, 11, "0"},
    };
    // These are the 43 special keys of a layout plus the "no key" row.
    static_assert(std::size(specials) == 44);
    for (const SpecialRow& row : specials) {
        // The English name labels the row in failure output, also when a French value is the one
        // that differs.
        SCOPED_TRACE(row.englishName);
        EXPECT_EQ(KeyCodeFromVirtualKey(row.englishVirtualKey, kEn), row.englishCode);
        EXPECT_EQ(KeyName(row.englishCode, kEn), row.englishName);
        EXPECT_EQ(KeyCodeFromVirtualKey(row.frenchVirtualKey, kFr), row.frenchCode);
        EXPECT_EQ(KeyName(row.frenchCode, kFr), row.frenchName);
    }
}

// A stored modifier and key with the full text in each layout. Modifier 1 is Shift, 2 is Ctrl and
// 3 is both.
struct TextCase {
    std::int32_t modifier;
    std::int32_t key;
    const char* english;
    const char* french;
};

TEST(AssignmentText, PrefixAndName) {
    // The modifier is matched as a whole value and not bit by bit: 7 contains the bits of 3 and
    // still gives no prefix, like 4 and -1. The prefix does not depend on the key, so it also
    // stands before "No key defined" and "?".
    const TextCase cases[] = {
        {3, 20, "SHIFT + CTRL + T", "SHIFT + CTRL + T"},
        {0, 0, "No key defined", "No key defined"},
        {1, 0, "SHIFT + No key defined", "SHIFT + No key defined"},
        {2, 79, "CTRL + 1 (NUMPAD)", "CTRL + 1 (PAVE NUM.)"},
        {7, 20, "T", "T"},
        {-1, 20, "T", "T"},
        {4, 30, "A", "Q"},
        {2, 50, "CTRL + M", "CTRL + ,"},
        {1, 1, "SHIFT + ?", "SHIFT + ?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AssignmentText(c.modifier, c.key, kEn), c.english) << c.modifier << "/" << c.key;
        EXPECT_EQ(AssignmentText(c.modifier, c.key, kFr), c.french) << c.modifier << "/" << c.key;
    }
}

TEST(AssignmentText, LongestTextIs29Characters) {
    std::size_t longest = 0;
    for (KeyLayout layout : {kEn, kFr}) {
        // Modifier 3 has the longest prefix, "SHIFT + CTRL + " with 15 characters. The longest
        // name is "No key defined" with 14, which makes 29; a French pad digit has 13 and reaches
        // 28. The size in bytes is the number of characters because Windows-1252 uses one byte for
        // each.
        for (std::int32_t code = 0; code < 256; ++code)
            longest = std::max(longest, AssignmentText(3, code, layout).size());
    }
    EXPECT_EQ(longest, 29u);
}

// One captured combination and the pair to be stored for it; the text only labels failures.
struct CaptureCase {
    const char* what;
    int virtualKey;
    bool shift, ctrl;
    std::int32_t modifier, key;
};

TEST(ApplyCapture, ModifierFromShiftAndCtrl) {
    // Shift adds 1 and Ctrl adds 2. A key without a code is still accepted and keeps its
    // modifiers, so Ctrl with the space bar gives modifier 2 and key 0. An empty capture gives 0
    // and 0, which is how an assignment is cleared.
    const CaptureCase cases[] = {
        {"Ctrl+Shift+T", 84, true, true, 3, 20},         {"Shift+1 on the digit row", 49, true, false, 1, 2},
        {"Ctrl+numeric pad 5", 101, false, true, 2, 76}, {"empty capture clears", 0, false, false, 0, 0},
        {"space bar is no key", 32, false, true, 2, 0},  {"F5 alone", 116, false, false, 0, 63},
    };
    for (const auto& c : cases) {
        const CaptureResult r = ApplyCapture(c.virtualKey, c.shift, c.ctrl, false, kEn);
        EXPECT_TRUE(r.accepted) << c.what;
        EXPECT_EQ(r.modifier, c.modifier) << c.what;
        EXPECT_EQ(r.key, c.key) << c.what;
        // An accepted capture has nothing to report, so a caller can show the message only on
        // refusal.
        EXPECT_TRUE(r.message.empty()) << c.what;
    }
}

TEST(ApplyCapture, FollowsTheLayout) {
    // The same virtual key must be stored under the code of the layout in use, or the assignment
    // would land on another physical key.
    EXPECT_EQ(ApplyCapture(65, false, true, false, kFr).key, 16);
    EXPECT_EQ(ApplyCapture(65, false, true, false, kEn).key, 30);
}

TEST(ApplyCapture, AltIsRefused) {
    // Alt decides alone: no mix of Shift and Ctrl turns the refusal into an accepted capture.
    for (bool shift : {false, true}) {
        for (bool ctrl : {false, true}) {
            const CaptureResult r = ApplyCapture(84, shift, ctrl, true, kEn);
            EXPECT_FALSE(r.accepted);
            EXPECT_EQ(r.message, "ALT modifier is not authorized, please use another.");
        }
    }
}

TEST(ApplyCapture, OnlyTheLowByteOfTheVirtualKeyCounts) {
    // 84 + 256 is 340, whose low byte is 84 again, the "T" with code 20. This cut is narrower than
    // the 16 bits KeyCodeFromVirtualKey looks at.
    EXPECT_EQ(ApplyCapture(84 + 256, false, false, false, kEn).key, 20);
}

}  // namespace
}  // namespace quorvane::config
