// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/keys/CommandTable.h"

namespace quorvane::config {
namespace {

// Builds the default key bindings from two constant arrays joined by slot number: a name's
// position in the first array is the slot that a row of the second refers to. DefaultCommandTable
// writes the names first, lays the built-in bindings over them and returns a new table by value,
// so calls share no state. Since saved entries are also identified by slot, inserting or
// reordering names would move later bindings, built-in and saved, onto other commands; a new name
// belongs at the end.
constexpr const char* kCommandNames[kNamedCommandCount] = {
    "T.O CONFIG",
    "Panel Flood Light",
    "Reset Flight",
    "[MCDU] INIT Key",
    "[MCDU] DIR Key",
    "[MCDU] PERF Key",
    "[MCDU] PROG Key",
    "[MCDU] DATA Key",
    "[MCDU] FPLN Key",
    "[MCDU] RAD NAV Key",
    "[MCDU] FUEL PRED Key",
    "[MCDU] MENU Key",
    "[MCDU] NEXT PAGE Key",
    "[MCDU] Up Arrow Key",
    "[MCDU] Down Arrow Key",
    "[BARO] Toggle Barometric Setting",
    "[BARO] Set Barometric Unit to InHg",
    "[BARO] Set Barometric Unit to hPa",
    "[BARO] Set Barometric Standard Mode",
    "[BARO] Set Barometric QNH Mode",
    "[BARO] Increase Barometric Pressure",
    "[BARO] Decrease Barometric Pressure",
    "[FCU] Decrease Speed/Mach",
    "[FCU] Increase Speed/Mach",
    "[FCU] Decrease Speed/Mach Quickly",
    "[FCU] Increase Speed/Mach Quickly",
    "[FCU] Decrease Heading/Track",
    "[FCU] Increase Heading/Track",
    "[FCU] Decrease Heading/Track Quickly",
    "[FCU] Increase Heading/Track Quickly",
    "[FCU] Decrease Altitude",
    "[FCU] Increase Altitude",
    "[FCU] Decrease Altitude Quickly",
    "[FCU] Increase Altitude Quickly",
    "[FCU] Decrease V/S",
    "[FCU] Increase V/S",
    "[FCU] Decrease V/S Quickly",
    "[FCU] Increase V/S Quickly",
    "[FCU] Toggle AP1",
    "[FCU] Toggle AP2",
    "[FCU] Toggle EXPED",
    "[FCU] Toggle LOC mode",
    "[FCU] Toggle APPR mode",
    "[FCU] Speed Selected (Pull speed knob)",
    "[FCU] Speed Managed (Push speed knob)",
    "[FCU] Heading Selected (Pull heading knob)",
    "[FCU] Heading Managed (Push heading knob)",
    "[FCU] Open Climb/Descent (Pull altitude knob)",
    "[FCU] Managed Climb/Descent (Push altitude knob)",
    "[FCU] V/S Mode (Pull V/S knob)",
    "[FCU] Level Off (Push V/S knob)",
    "[FCU] Speed/Mach display",
    "[FCU] HDG-VS/TRK-FPA display",
    "[FCU] Metric Alt display",
    "[FCU] Altitude variation by 100 feet",
    "[FCU] Altitude variation by 1000 feet",
    "[EFIS] Show/Hide Airports on ND",
    "[EFIS] Show/Hide NDB on ND",
    "[EFIS] Show/Hide VOR/DME on ND",
    "[EFIS] Show/Hide Waypoints on ND",
    "[EFIS] Show/Hide Constraints on ND",
    "[EFIS] Set NAV1 Switch to ADF mode",
    "[EFIS] Set NAV1 Switch to OFF",
    "[EFIS] Set NAV1 Switch to VOR mode",
    "[EFIS] Set NAV2 Switch to ADF mode",
    "[EFIS] Set NAV2 Switch to OFF",
    "[EFIS] Set NAV2 Switch to VOR mode",
    "[EFIS] Toggle ILS display",
    "[ECAM] Engine Page (ENG)",
    "[ECAM] Bleed Page (BLEED)",
    "[ECAM] Pressure Page (PRESS)",
    "[ECAM] AC Electricity Page (EL/AC)",
    "[ECAM] DC Electricity Page (EL/DC)",
    "[ECAM] Hydraulic Page (HYD)",
    "[ECAM] Auxiliary Power Unit Page (APU)",
    "[ECAM] Air Conditioning Page (COND)",
    "[ECAM] Door Page (DOOR)",
    "[ECAM] Wheel Page (WHEEL)",
    "[ECAM] Flight Controls Page (F/CTL)",
    "[ECAM] Fuel Page (FUEL)",
    "[ECAM] System Page (STS)",
    "[ECAM] Circuit Breaker Page (CB)",
    "Aircraft Cold & Dark",
    "Clear ECAM Alerts",
    "Recall cleared ECAM Alerts",
};

// One sparse override of the empty defaults; modifier and key use the same codes as CommandEntry.
struct BuiltInAssignment {
    int slot;
    std::int32_t modifier;
    std::int32_t key;
};

// Slots not listed here start with no key. A key may recur as long as the modifier differs: key 32
// is D on both layouts, so CTRL + D goes to slot 4 and SHIFT + CTRL + D to slot 82. No modifier
// and key pair occurs twice, which a new row should preserve.
constexpr BuiltInAssignment kBuiltInAssignments[] = {
    {0, 3, 20},   {1, 3, 33},  {2, 3, 19},  {3, 2, 23},  {4, 2, 32},  {5, 2, 25},   {6, 2, 24},
    {7, 2, 30},   {8, 2, 49},  {9, 2, 19},  {10, 2, 22}, {11, 2, 50}, {12, 2, 209}, {13, 2, 200},
    {14, 2, 208}, {15, 3, 48}, {22, 2, 79}, {23, 2, 80}, {26, 2, 75}, {27, 2, 76},  {30, 2, 71},
    {31, 2, 72},  {34, 2, 81}, {35, 2, 77}, {43, 3, 63}, {44, 3, 64}, {45, 3, 65},  {46, 3, 66},
    {47, 3, 67},  {48, 3, 68}, {49, 3, 87}, {50, 3, 88}, {82, 3, 32},
};

}  // namespace

CommandTable DefaultCommandTable() {
    CommandTable table{};
    // Slots 85 to 90 are passed over and keep an empty name. The list and kNamedCommandCount must
    // change together: too many names fail to compile, but too few leave null pointers, which a
    // std::string cannot be assigned from.
    for (int slot = 0; slot < kNamedCommandCount; ++slot)
        table[static_cast<std::size_t>(slot)].name = kCommandNames[slot];
    for (const auto& assignment : kBuiltInAssignments) {
        // The slot indexes the table unchecked, so each row must stay within 0 to 90.
        auto& entry = table[static_cast<std::size_t>(assignment.slot)];
        entry.modifier = assignment.modifier;
        entry.key = assignment.key;
    }
    return table;
}

}  // namespace quorvane::config
