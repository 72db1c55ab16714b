// SPDX-License-Identifier: GPL-3.0-or-later
// Which layout the session uses and the way from a physical key to a key code.
#include "QuorvaneConfig/keys/KeyboardLayout.h"
#include "tests/support/EnvironmentScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

namespace quorvane::config {
namespace {

using test::EnvironmentScope;

// Checks how the session's keyboard layout is chosen and how a physical key press turns into a
// stored key code. The layout comes from the override variable if it holds a known value, then
// from the display query, then from XKB_DEFAULT_LAYOUT. A press goes from evdev code to scan code,
// from there to a virtual key of the layout, and on to the key code. The session tests put
// environment variables in place first, because the layout functions read them when called. The
// scan code tests pass the layout directly and need no environment.
TEST(KeyLayoutFromXkb, OnlyFrenchAsUsedInFranceIsFrench) {
    struct Case {
        const char* layouts;
        int group;
        KeyLayout expected;
    };
    // The group picks an entry of the comma-separated list, and a group outside the list, 7 or -1,
    // picks the first. Case, surrounding blanks and a variant in parentheses do not matter, but
    // the name must match whole, so "fra" is not French. An empty first entry is not skipped:
    // ",fr" with group 0 gives English.
    const Case cases[] = {
        {"fr", 0, KeyLayout::kFrench},     {"us", 0, KeyLayout::kEnglish},     {"be", 0, KeyLayout::kEnglish},
        {"ca", 0, KeyLayout::kEnglish},    {"ch", 0, KeyLayout::kEnglish},     {"gb", 0, KeyLayout::kEnglish},
        {"us,fr", 0, KeyLayout::kEnglish}, {"us,fr", 1, KeyLayout::kFrench},   {"fr,us", 1, KeyLayout::kEnglish},
        {"us,fr", 7, KeyLayout::kEnglish},  // group beyond the list: first
        {"fr,us", -1, KeyLayout::kFrench}, {"fr(oss)", 0, KeyLayout::kFrench}, {" FR ", 0, KeyLayout::kFrench},
        {"", 0, KeyLayout::kEnglish},      {",fr", 0, KeyLayout::kEnglish},    {"fra", 0, KeyLayout::kEnglish},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyLayoutFromXkbLayouts(c.layouts, c.group), c.expected) << c.layouts << " group " << c.group;
}

TEST(KeyLayoutFromXkb, KeyboardDefaultsFile) {
    // Only the layout line counts, and the quotes around its value are removed.
    EXPECT_EQ(XkbLayoutFromKeyboardDefaults("XKBMODEL=\"pc105\"\nXKBLAYOUT=\"fr\"\nXKBVARIANT=\"\"\n"), "fr");
    // A list is returned whole, since choosing an entry needs the group. The carriage return of a
    // Windows line ending must not stay attached to the last name.
    EXPECT_EQ(XkbLayoutFromKeyboardDefaults("XKBLAYOUT=us,fr\r\n"), "us,fr");
    // Leading blanks, a shell "export", single quotes and a missing final newline are all
    // accepted.
    EXPECT_EQ(XkbLayoutFromKeyboardDefaults("  export XKBLAYOUT='be'"), "be");
    // The last assignment wins, as it would if a shell read the file.
    EXPECT_EQ(XkbLayoutFromKeyboardDefaults("XKBLAYOUT=\"us\"\nXKBLAYOUT=\"fr\"\n"), "fr");
    EXPECT_FALSE(XkbLayoutFromKeyboardDefaults("# XKBLAYOUT=\"fr\"\nXKBMODEL=pc105\n"));
    // An empty value counts as no value, just like a commented-out line or a file without the
    // variable.
    EXPECT_FALSE(XkbLayoutFromKeyboardDefaults("XKBLAYOUT=\"\"\n"));
    // The variable name must match whole; a longer name that begins the same way is ignored.
    EXPECT_FALSE(XkbLayoutFromKeyboardDefaults("XKBLAYOUTS=fr\n"));
    EXPECT_FALSE(XkbLayoutFromKeyboardDefaults(""));
}

TEST(KeyLayoutFromXkb, ABlankSettingSaysNothing) {
    EXPECT_EQ(KeyLayoutFromXkbSetting("fr"), KeyLayout::kFrench);
    EXPECT_EQ(KeyLayoutFromXkbSetting("us,fr", 1), KeyLayout::kFrench);
    EXPECT_EQ(KeyLayoutFromXkbSetting("be"), KeyLayout::kEnglish);
    // KeyLayoutFromXkbLayouts turns an empty list into English. This function gives no value
    // instead, so that a caller can tell "not set" from "English" and try the next source.
    EXPECT_EQ(KeyLayoutFromXkbSetting(""), std::nullopt);
    // Blanks, quotes and line ends alone still count as blank.
    EXPECT_EQ(KeyLayoutFromXkbSetting(" \t\"'\r\n"), std::nullopt);
}

TEST(SessionLayout, OverrideIsReadWhenSet) {
    EnvironmentScope env("QUORVANE_KEYBOARD_LAYOUT", "fr");
    EXPECT_EQ(KeyLayoutFromEnvironment(), KeyLayout::kFrench);
    env.Set("QUORVANE_KEYBOARD_LAYOUT", "en");
    EXPECT_EQ(KeyLayoutFromEnvironment(), KeyLayout::kEnglish);
    // A value other than the known ones gives no layout, the same result as an unset variable, and
    // does not fall back to English here.
    env.Set("QUORVANE_KEYBOARD_LAYOUT", "de");
    EXPECT_EQ(KeyLayoutFromEnvironment(), std::nullopt);
    env.Unset("QUORVANE_KEYBOARD_LAYOUT");
    EXPECT_EQ(KeyLayoutFromEnvironment(), std::nullopt);
}

TEST(SessionLayout, TheOverrideVariableWinsOnEveryCall) {
    {
        EnvironmentScope env("QUORVANE_KEYBOARD_LAYOUT", "fr");
        // The null query stands for having no display to ask, as on the command line.
        EXPECT_EQ(ActiveKeyLayout(nullptr), KeyLayout::kFrench);
        EXPECT_EQ(CurrentKeyLayout(nullptr), KeyLayout::kFrench);
        EXPECT_EQ(SessionAssignmentText(2, 79, nullptr), "CTRL + 1 (PAVE NUM.)");
        // Code 30 is the key that types Q on a French keyboard, so the text shows that the layout
        // reaches the key name and not only the pad suffix.
        EXPECT_EQ(SessionAssignmentText(2, 30, nullptr), "CTRL + Q");
    }
    // The second value is tested after the first in the same process, which would fail if the
    // layout were remembered from the first call.
    EnvironmentScope env("QUORVANE_KEYBOARD_LAYOUT", "en");
    EXPECT_EQ(ActiveKeyLayout(nullptr), KeyLayout::kEnglish);
    EXPECT_EQ(SessionAssignmentText(2, 79, nullptr), "CTRL + 1 (NUMPAD)");
    EXPECT_EQ(SessionAssignmentText(3, 20, nullptr), "SHIFT + CTRL + T");
}

TEST(SessionLayout, TheDisplayIsAskedBeforeTheDefaultLayoutVariable) {
    // Giving no value means the variable is unset, so an override in the tester's own environment
    // cannot decide the result.
    EnvironmentScope noOverride("QUORVANE_KEYBOARD_LAYOUT", std::nullopt);
    EnvironmentScope layout("XKB_DEFAULT_LAYOUT", "us");
    int asked = 0;
    // Captures the counter by reference so that the test can see whether the query was called, not
    // only which layout came out.
    const DisplayLayoutQuery french = [&] {
        ++asked;
        return std::optional<KeyLayout>(KeyLayout::kFrench);
    };
    EXPECT_EQ(CurrentKeyLayout(french), KeyLayout::kFrench);
    // One lookup asks the display exactly once.
    EXPECT_EQ(asked, 1);
    {
        // The override variable wins without asking the display.
        EnvironmentScope override("QUORVANE_KEYBOARD_LAYOUT", "en");
        EXPECT_EQ(CurrentKeyLayout(french), KeyLayout::kEnglish);
        EXPECT_EQ(asked, 1);
    }
    {
        // The opposite pairing: the variable says French and the display English. Together with
        // the first check it shows that the display wins whichever layout it names.
        EnvironmentScope frenchDefault("XKB_DEFAULT_LAYOUT", "fr");
        const DisplayLayoutQuery english = [] { return std::optional<KeyLayout>(KeyLayout::kEnglish); };
        EXPECT_EQ(CurrentKeyLayout(english), KeyLayout::kEnglish);
    }
}

TEST(SessionLayout, WithoutDisplayTheDefaultLayoutVariableDecides) {
    // No display query (the command line), or one that has nothing to say (no X11).
    EnvironmentScope noOverride("QUORVANE_KEYBOARD_LAYOUT", std::nullopt);
    // A query that exists but returns no value. It must lead to the same result as an empty query,
    // so both go through the same checks.
    const DisplayLayoutQuery silent = [] { return std::optional<KeyLayout>(); };
    for (const DisplayLayoutQuery& askDisplay : {DisplayLayoutQuery(), silent}) {
        {
            // The variable may hold a list, and without a group its first entry counts.
            EnvironmentScope layout("XKB_DEFAULT_LAYOUT", "fr,us");
            EXPECT_EQ(CurrentKeyLayout(askDisplay), KeyLayout::kFrench);
            EXPECT_EQ(SessionAssignmentText(2, 79, askDisplay), "CTRL + 1 (PAVE NUM.)");
        }
        {
            // A Belgian keyboard counts as English, because only "fr" selects the French tables.
            EnvironmentScope layout("XKB_DEFAULT_LAYOUT", "be");
            EXPECT_EQ(CurrentKeyLayout(askDisplay), KeyLayout::kEnglish);
        }
    }
}

TEST(ScanCodes, EvdevCodesOfThePrefixedKeys) {
    struct Case {
        int evdev;
        int scanCode;
    };
    // The first rows are keys whose scan code carries 128 on top of a main-block number. Up is
    // evdev 103 and scan code 200, which is 72 + 128, and 72 is the pad 8. Evdev numbers these
    // keys separately, so they need a table, while the main block passes through unchanged. Codes
    // with no counterpart give 0, whether they lie in a gap, below zero or far beyond the table.
    const Case cases[] = {
        {103, 200},
        {108, 208},
        {105, 203},
        {106, 205},
        {102, 199},
        {107, 207},
        {104, 201},
        {109, 209},
        {110, 210},
        {111, 211},
        {98, 181},
        {119, 197},
        {96, 156},
        {97, 157},
        {100, 184},
        {125, 219},
        {126, 220},
        {127, 221},
        {99, 183},
        // The main block and the numeric pad keep their numbers.
        {1, 1},
        {2, 2},
        {30, 30},
        {57, 57},
        {69, 69},
        {71, 71},
        {83, 83},
        {86, 86},
        {87, 87},
        {88, 88},
        // Unknown or impossible codes.
        {0, 0},
        {84, 0},
        {85, 0},
        {89, 0},
        {101, 0},
        {128, 0},
        {240, 0},
        {-5, 0},
        {100000, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ScanCodeFromEvdev(c.evdev), c.scanCode) << "evdev " << c.evdev;
}

// Physical keys that a key table of the layout covers. The stored key code
// names the physical key, so for these keys the code is the scan code itself.
std::set<int> CoveredScanCodes() {
    // The ranges leave out keys that no table holds, among them 14 (Backspace), 15 (Tab), 28
    // (Enter), 57 (space bar) and the modifiers 29, 42, 54 and 56. The set has 88 members, as many
    // as there are mapped virtual keys in a layout.
    std::set<int> covered;
    for (int code = 2; code <= 13; ++code) covered.insert(code);   // digit row, - and =
    for (int code = 16; code <= 27; ++code) covered.insert(code);  // first letter row and two keys
    for (int code = 30; code <= 41; ++code) covered.insert(code);  // second letter row and three keys
    for (int code = 43; code <= 53; ++code) covered.insert(code);  // third letter row and four keys
    covered.insert(55);                                            // numeric pad *
    for (int code = 59; code <= 83; ++code) covered.insert(code);  // F1-F10, locks, numeric pad
    for (int code : {86, 87, 88, 181, 197, 199, 200, 201, 203, 205, 207, 208, 209, 210, 211}) covered.insert(code);
    return covered;
}

TEST(ScanCodes, EveryPhysicalKeyGivesItsOwnCodeThroughTheVirtualKey) {
    const std::set<int> covered = CoveredScanCodes();
    for (KeyLayout layout : {KeyLayout::kEnglish, KeyLayout::kFrench}) {
        // Goes through all byte values, so a key that wrongly gains a code is caught as well as
        // one that loses it.
        for (int scanCode = 0; scanCode <= 255; ++scanCode) {
            int expected = covered.count(scanCode) != 0 ? scanCode : 0;
            // The English tables swap the two keys right of the letters: ' gives 41 and ` gives 40.
            if (layout == KeyLayout::kEnglish && scanCode == 40) expected = 41;
            // Traced for scan code 41 in English: the key types a backquote, its virtual key is
            // 192, and the special key table gives 192 the code 40.
            if (layout == KeyLayout::kEnglish && scanCode == 41) expected = 40;
            EXPECT_EQ(KeyCodeFromVirtualKey(VirtualKeyFromScanCode(scanCode, layout), layout), expected)
                << KeyLayoutName(layout) << " scan code " << scanCode;
        }
    }
    // A scan code outside 0 to 255 gives virtual key 0, which stands for no key.
    EXPECT_EQ(VirtualKeyFromScanCode(-1, KeyLayout::kEnglish), 0);
    EXPECT_EQ(VirtualKeyFromScanCode(256, KeyLayout::kFrench), 0);
}

TEST(ScanCodes, VirtualKeysOfTheLayouts) {
    struct Case {
        int scanCode;
        int english;
        int french;
    };
    // Scan code 39 types ";" in English and "M" in French, so it gives 186 or 'M'. The space bar,
    // Escape and Tab (57, 1 and 15) do have virtual keys although no key code exists for them,
    // which lets them be displayed but not assigned.
    const Case cases[] = {
        {16, 'Q', 'A'}, {30, 'A', 'Q'}, {17, 'W', 'Z'}, {44, 'Z', 'W'}, {39, 186, 'M'}, {50, 'M', 188},
        {2, '1', '1'},  {11, '0', '0'}, {12, 189, 219}, {53, 191, 223}, {76, 101, 101}, {181, 111, 111},
        {57, 32, 32},   {1, 27, 27},    {15, 9, 9},     {200, 38, 38},  {69, 144, 144}, {70, 145, 145},
        {197, 19, 19},  {88, 123, 123}, {74, 109, 109}, {83, 110, 110},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VirtualKeyFromScanCode(c.scanCode, KeyLayout::kEnglish), c.english) << c.scanCode;
        EXPECT_EQ(VirtualKeyFromScanCode(c.scanCode, KeyLayout::kFrench), c.french) << c.scanCode;
    }
    // What the key codes must be: the key that types A, and keys no table covers.
    EXPECT_EQ(KeyCodeFromVirtualKey(VirtualKeyFromScanCode(16, KeyLayout::kFrench), KeyLayout::kFrench), 16);
    EXPECT_EQ(KeyCodeFromVirtualKey(VirtualKeyFromScanCode(30, KeyLayout::kEnglish), KeyLayout::kEnglish), 30);
    for (int uncovered : {57, 1, 15})
        for (KeyLayout layout : {KeyLayout::kEnglish, KeyLayout::kFrench})
            EXPECT_EQ(KeyCodeFromVirtualKey(VirtualKeyFromScanCode(uncovered, layout), layout), 0) << uncovered;
}

TEST(ScanCodes, ModifierKeys) {
    // The right-hand Ctrl and Alt are the left-hand codes plus 128: 29 becomes 157 and 56 becomes
    // 184.
    for (int code : {29, 42, 54, 56, 157, 184, 219, 220}) EXPECT_TRUE(IsModifierScanCode(code)) << code;
    // Num Lock (69) and Scroll Lock (70) have key codes and can be assigned, so they must not
    // count as modifiers.
    for (int code : {0, 20, 58, 69, 70, 221}) EXPECT_FALSE(IsModifierScanCode(code)) << code;
}

TEST(KeyDisplayNames, KeysAreNamedAsTheLayoutNamesThem) {
    // A key with a key code shows the name from the layout's table, converted to UTF-8.
    EXPECT_EQ(VirtualKeyDisplayName('A', KeyLayout::kEnglish), "A");
    EXPECT_EQ(VirtualKeyDisplayName('1', KeyLayout::kFrench), "1");
    EXPECT_EQ(VirtualKeyDisplayName(38, KeyLayout::kEnglish), "Up");
    EXPECT_EQ(VirtualKeyDisplayName(38, KeyLayout::kFrench), "Haut");
    EXPECT_EQ(VirtualKeyDisplayName(145, KeyLayout::kFrench), "Arr\u00eat D\u00e9fil");
    EXPECT_EQ(VirtualKeyDisplayName(101, KeyLayout::kFrench), "5 (PAVE NUM.)");
    // Keys without a key code get a display name from elsewhere, in the language of the layout.
    // KeyName would give "?" for them.
    EXPECT_EQ(VirtualKeyDisplayName(32, KeyLayout::kEnglish), "Space");
    EXPECT_EQ(VirtualKeyDisplayName(27, KeyLayout::kFrench), "\u00c9chap");
    // With no key, or a key without any name, the result is empty and not "?", so a control can
    // show it as it is.
    EXPECT_EQ(VirtualKeyDisplayName(0, KeyLayout::kEnglish), "");
    EXPECT_EQ(VirtualKeyDisplayName(250, KeyLayout::kEnglish), "");
}

}  // namespace
}  // namespace quorvane::config
