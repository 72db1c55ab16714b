// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/CommandTable.h"
#include "QuorvaneConfig/keys/KeyNames.h"

#include <gtest/gtest.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace quorvane::config {
namespace {

// Pins down the default command table slot by slot, so that a moved, renamed or reassigned command
// fails a test. The table is indexed by slot number, and an entry holds a name, a modifier and a
// key. The first test checks the names and that the slots behind the named ones are empty. The
// second checks the built-in keys, passes each pair through AssignmentText for the English and the
// French layout, and requires every other slot to have no key. Both build a fresh table and share
// no state.
TEST(DefaultCommandTable, NamesBySlot) {
    const CommandTable table = DefaultCommandTable();
    // Every named slot: the slot number is part of the preferences entries.
    const std::pair<int, const char*> names[] = {
        {0, "T.O CONFIG"},
        {1, "Panel Flood Light"},
        {2, "Reset Flight"},
        {3, "[MCDU] INIT Key"},
        {4, "[MCDU] DIR Key"},
        {5, "[MCDU] PERF Key"},
        {6, "[MCDU] PROG Key"},
        {7, "[MCDU] DATA Key"},
        {8, "[MCDU] FPLN Key"},
        {9, "[MCDU] RAD NAV Key"},
        {10, "[MCDU] FUEL PRED Key"},
        {11, "[MCDU] MENU Key"},
        {12, "[MCDU] NEXT PAGE Key"},
        {13, "[MCDU] Up Arrow Key"},
        {14, "[MCDU] Down Arrow Key"},
        {15, "[BARO] Toggle Barometric Setting"},
        {16, "[BARO] Set Barometric Unit to InHg"},
        {17, "[BARO] Set Barometric Unit to hPa"},
        {18, "[BARO] Set Barometric Standard Mode"},
        {19, "[BARO] Set Barometric QNH Mode"},
        {20, "[BARO] Increase Barometric Pressure"},
        {21, "[BARO] Decrease Barometric Pressure"},
        {22, "[FCU] Decrease Speed/Mach"},
        {23, "[FCU] Increase Speed/Mach"},
        {24, "[FCU] Decrease Speed/Mach Quickly"},
        {25, "[FCU] Increase Speed/Mach Quickly"},
        {26, "[FCU] Decrease Heading/Track"},
        {27, "[FCU] Increase Heading/Track"},
        {28, "[FCU] Decrease Heading/Track Quickly"},
        {29, "[FCU] Increase Heading/Track Quickly"},
        {30, "[FCU] Decrease Altitude"},
        {31, "[FCU] Increase Altitude"},
        {32, "[FCU] Decrease Altitude Quickly"},
        {33, "[FCU] Increase Altitude Quickly"},
        {34, "[FCU] Decrease V/S"},
        {35, "[FCU] Increase V/S"},
        {36, "[FCU] Decrease V/S Quickly"},
        {37, "[FCU] Increase V/S Quickly"},
        {38, "[FCU] Toggle AP1"},
        {39, "[FCU] Toggle AP2"},
        {40, "[FCU] Toggle EXPED"},
        {41, "[FCU] Toggle LOC mode"},
        {42, "[FCU] Toggle APPR mode"},
        {43, "[FCU] Speed Selected (Pull speed knob)"},
        {44, "[FCU] Speed Managed (Push speed knob)"},
        {45, "[FCU] Heading Selected (Pull heading knob)"},
        {46, "[FCU] Heading Managed (Push heading knob)"},
        {47, "[FCU] Open Climb/Descent (Pull altitude knob)"},
        {48, "[FCU] Managed Climb/Descent (Push altitude knob)"},
        {49, "[FCU] V/S Mode (Pull V/S knob)"},
        {50, "[FCU] Level Off (Push V/S knob)"},
        {51, "[FCU] Speed/Mach display"},
        {52, "[FCU] HDG-VS/TRK-FPA display"},
        {53, "[FCU] Metric Alt display"},
        {54, "[FCU] Altitude variation by 100 feet"},
        {55, "[FCU] Altitude variation by 1000 feet"},
        {56, "[EFIS] Show/Hide Airports on ND"},
        {57, "[EFIS] Show/Hide NDB on ND"},
        {58, "[EFIS] Show/Hide VOR/DME on ND"},
        {59, "[EFIS] Show/Hide Waypoints on ND"},
        {60, "[EFIS] Show/Hide Constraints on ND"},
        {61, "[EFIS] Set NAV1 Switch to ADF mode"},
        {62, "[EFIS] Set NAV1 Switch to OFF"},
        {63, "[EFIS] Set NAV1 Switch to VOR mode"},
        {64, "[EFIS] Set NAV2 Switch to ADF mode"},
        {65, "[EFIS] Set NAV2 Switch to OFF"},
        {66, "[EFIS] Set NAV2 Switch to VOR mode"},
        {67, "[EFIS] Toggle ILS display"},
        {68, "[ECAM] Engine Page (ENG)"},
        {69, "[ECAM] Bleed Page (BLEED)"},
        {70, "[ECAM] Pressure Page (PRESS)"},
        {71, "[ECAM] AC Electricity Page (EL/AC)"},
        {72, "[ECAM] DC Electricity Page (EL/DC)"},
        {73, "[ECAM] Hydraulic Page (HYD)"},
        {74, "[ECAM] Auxiliary Power Unit Page (APU)"},
        {75, "[ECAM] Air Conditioning Page (COND)"},
        {76, "[ECAM] Door Page (DOOR)"},
        {77, "[ECAM] Wheel Page (WHEEL)"},
        {78, "[ECAM] Flight Controls Page (F/CTL)"},
        {79, "[ECAM] Fuel Page (FUEL)"},
        {80, "[ECAM] System Page (STS)"},
        {81, "[ECAM] Circuit Breaker Page (CB)"},
        {82, "Aircraft Cold & Dark"},
        {83, "Clear ECAM Alerts"},
        {84, "Recall cleared ECAM Alerts"},
    };
    // Stops the build when the number of named commands changes without this list. With slots 0 to
    // 84 listed, the count has to be 85.
    static_assert(std::size(names) == kNamedCommandCount);
    for (const auto& [slot, name] : names) EXPECT_EQ(table[static_cast<std::size_t>(slot)].name, name) << slot;

    // Collects the names of the named slots; a name used twice goes in once and leaves the set
    // smaller than the count checked at the end.
    std::set<std::string> distinct;
    // Runs over the whole table, not just the list above, so the unnamed slots at the end are
    // checked too.
    for (int slot = 0; slot < kCommandSlotCount; ++slot) {
        const auto& entry = table[static_cast<std::size_t>(slot)];
        // Holds for every slot: a name has at most 99 characters.
        EXPECT_LT(entry.name.size(), 100u);
        if (slot < kNamedCommandCount) {
            EXPECT_FALSE(entry.name.empty()) << slot;
            distinct.insert(entry.name);
        } else {
            // A slot behind the named ones has to be entirely blank; a leftover key there would be
            // an assignment without a command.
            EXPECT_TRUE(entry.name.empty()) << slot;
            EXPECT_EQ(entry.modifier, 0) << slot;
            EXPECT_EQ(entry.key, 0) << slot;
        }
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kNamedCommandCount));
}

// One expected assignment: the modifier and key stored in the slot, and the text each layout makes
// of that same pair.
struct BuiltIn {
    int slot;
    std::int32_t modifier, key;
    const char* english;
    const char* french;
};

// The built-in assignments with what each layout shows for them; every slot
// not listed starts with no key.
TEST(DefaultCommandTable, BuiltInAssignmentsAndTheirTexts) {
    // Modifier 2 reads as CTRL and 3 as SHIFT + CTRL. A key number stands for a position on the
    // keyboard, not a letter: 30 is A in the English layout and Q in the French one, and 50 is M
    // or a comma. The numbers do not always run on, as F10 is 68 but F11 is 87, so they cannot be
    // worked out from the key's name. A key may occur twice with different modifiers: 19 with 3 is
    // slot 2, and with 2 it is slot 9.
    const BuiltIn builtIns[] = {
        {0, 3, 20, "SHIFT + CTRL + T", "SHIFT + CTRL + T"},
        {1, 3, 33, "SHIFT + CTRL + F", "SHIFT + CTRL + F"},
        {2, 3, 19, "SHIFT + CTRL + R", "SHIFT + CTRL + R"},
        {3, 2, 23, "CTRL + I", "CTRL + I"},
        {4, 2, 32, "CTRL + D", "CTRL + D"},
        {5, 2, 25, "CTRL + P", "CTRL + P"},
        {6, 2, 24, "CTRL + O", "CTRL + O"},
        {7, 2, 30, "CTRL + A", "CTRL + Q"},
        {8, 2, 49, "CTRL + N", "CTRL + N"},
        {9, 2, 19, "CTRL + R", "CTRL + R"},
        {10, 2, 22, "CTRL + U", "CTRL + U"},
        {11, 2, 50, "CTRL + M", "CTRL + ,"},
        {12, 2, 209, "CTRL + PgDn", "CTRL + PgDn"},
        {13, 2, 200, "CTRL + Up", "CTRL + Haut"},
        {14, 2, 208, "CTRL + Down", "CTRL + Bas"},
        {15, 3, 48, "SHIFT + CTRL + B", "SHIFT + CTRL + B"},
        {22, 2, 79, "CTRL + 1 (NUMPAD)", "CTRL + 1 (PAVE NUM.)"},
        {23, 2, 80, "CTRL + 2 (NUMPAD)", "CTRL + 2 (PAVE NUM.)"},
        {26, 2, 75, "CTRL + 4 (NUMPAD)", "CTRL + 4 (PAVE NUM.)"},
        {27, 2, 76, "CTRL + 5 (NUMPAD)", "CTRL + 5 (PAVE NUM.)"},
        {30, 2, 71, "CTRL + 7 (NUMPAD)", "CTRL + 7 (PAVE NUM.)"},
        {31, 2, 72, "CTRL + 8 (NUMPAD)", "CTRL + 8 (PAVE NUM.)"},
        {34, 2, 81, "CTRL + 3 (NUMPAD)", "CTRL + 3 (PAVE NUM.)"},
        {35, 2, 77, "CTRL + 6 (NUMPAD)", "CTRL + 6 (PAVE NUM.)"},
        {43, 3, 63, "SHIFT + CTRL + F5", "SHIFT + CTRL + F5"},
        {44, 3, 64, "SHIFT + CTRL + F6", "SHIFT + CTRL + F6"},
        {45, 3, 65, "SHIFT + CTRL + F7", "SHIFT + CTRL + F7"},
        {46, 3, 66, "SHIFT + CTRL + F8", "SHIFT + CTRL + F8"},
        {47, 3, 67, "SHIFT + CTRL + F9", "SHIFT + CTRL + F9"},
        {48, 3, 68, "SHIFT + CTRL + F10", "SHIFT + CTRL + F10"},
        {49, 3, 87, "SHIFT + CTRL + F11", "SHIFT + CTRL + F11"},
        {50, 3, 88, "SHIFT + CTRL + F12", "SHIFT + CTRL + F12"},
        {82, 3, 32, "SHIFT + CTRL + D", "SHIFT + CTRL + D"},
    };
    const CommandTable table = DefaultCommandTable();
    // Slots found in the list, remembered so that the second loop can tell which ones must have no
    // key.
    std::set<int> assigned;
    for (const auto& b : builtIns) {
        const auto& entry = table[static_cast<std::size_t>(b.slot)];
        EXPECT_EQ(entry.modifier, b.modifier) << "slot " << b.slot;
        EXPECT_EQ(entry.key, b.key) << "slot " << b.slot;
        // The text is made from the values in the table, not from those in the list, so this
        // covers the path from a stored default to what is shown. Only the layout differs between
        // the two calls: slot 13 gives "CTRL + Up" and then "CTRL + Haut".
        EXPECT_EQ(AssignmentText(entry.modifier, entry.key, KeyLayout::kEnglish), b.english) << "slot " << b.slot;
        EXPECT_EQ(AssignmentText(entry.modifier, entry.key, KeyLayout::kFrench), b.french) << "slot " << b.slot;
        assigned.insert(b.slot);
    }
    // Catches a key given to a slot that the list does not mention. Slot 24, for instance, has a
    // name but no key, so both its numbers must be 0; the unnamed slots are covered as well.
    for (int slot = 0; slot < kCommandSlotCount; ++slot) {
        if (assigned.count(slot)) continue;
        const auto& entry = table[static_cast<std::size_t>(slot)];
        EXPECT_EQ(entry.modifier, 0) << "slot " << slot;
        EXPECT_EQ(entry.key, 0) << "slot " << slot;
    }
}

}  // namespace
}  // namespace quorvane::config
