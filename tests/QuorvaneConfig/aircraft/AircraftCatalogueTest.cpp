// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace quorvane::config {
namespace {

using test::TempDir;

// The parser takes a label in any letter case or a single digit from 1 to 5, and the whole text
// has to match. A leading blank, an extra digit or a leading zero gives no type, and so does
// "A319CJ", which is the ACJ's folder name and not its label.
TEST(AircraftType, Parse) {
    const std::pair<const char*, std::optional<AircraftType>> cases[] = {
        {"A318", AircraftType::kA318},
        {"a319", AircraftType::kA319},
        {"A320", AircraftType::kA320},
        {"a321", AircraftType::kA321},
        {"ACJ", AircraftType::kACJ},
        {"acj", AircraftType::kACJ},
        {"aCj", AircraftType::kACJ},
        {"1", AircraftType::kA318},
        {"5", AircraftType::kACJ},
        {"3", AircraftType::kA320},
        {"0", std::nullopt},
        {"6", std::nullopt},
        {"", std::nullopt},
        {"none", std::nullopt},
        {"A3180", std::nullopt},
        {" A318", std::nullopt},
        {"01", std::nullopt},
        {"-1", std::nullopt},
        {"A319CJ", std::nullopt},
    };
    // The quotes in the message make an empty text or a leading blank visible.
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseAircraftType(text), expected) << '"' << text << '"';
}

// Indexes count from 0 while the digits the parser takes count from 1: the A318 is index 0 but is
// written "1". Code that turns one into the other has to shift by one.
TEST(AircraftType, LabelsAndIndexes) {
    EXPECT_EQ(AircraftTypeLabel(AircraftType::kA318), "A318");
    EXPECT_EQ(AircraftTypeLabel(AircraftType::kACJ), "ACJ");
    EXPECT_EQ(AircraftTypeLabel(AircraftType::kNone), "none");
    // A value outside the enumeration gets the same label as kNone instead of reading past a
    // table; its index is likewise absent.
    EXPECT_EQ(AircraftTypeLabel(static_cast<AircraftType>(42)), "none");
    EXPECT_EQ(AircraftTypeIndex(AircraftType::kA318), 0);
    EXPECT_EQ(AircraftTypeIndex(AircraftType::kACJ), 4);
    EXPECT_EQ(AircraftTypeIndex(AircraftType::kNone), std::nullopt);
    EXPECT_EQ(AircraftTypeIndex(static_cast<AircraftType>(-3)), std::nullopt);
    // Label and parser are inverse for the real types only: "none" is a label but parses to
    // nothing.
    for (AircraftType type : kAllAircraftTypes) EXPECT_EQ(ParseAircraftType(AircraftTypeLabel(type)), type);
}

// Every per-type fact, once: the tests of the payload and fuel models take
// their seats, capacities and weights from the catalogue.
TEST(AircraftCatalogue, Entries) {
    // The expected values are written out here instead of being derived from the catalogue, so a
    // changed entry fails until this table is changed too. Holds and tanks are in kilograms, but
    // the empty weight is in pounds.
    struct Row {
        AircraftType type;
        std::string_view label;
        int selectorButtonId;
        std::string_view firstLabel;
        std::uint32_t firstSeats;
        std::string_view secondLabel;
        std::uint32_t secondSeats;
        std::uint32_t forwardKg, aftKg;
        std::int32_t innerKg, outerKg, centerKg;
        std::int32_t emptyLb;
    };
    // The rows must stand in catalogue order, because the loop compares by position. The zero for
    // the A321 is its expected outer tank capacity, not a gap in the table.
    const Row rows[] = {
        {AircraftType::kA318, "A318", 1008, "Business Class", 8, "Economy Class", 99, 1614, 2131, 4960, 590, 6375,
         86650},
        {AircraftType::kA319, "A319", 1009, "Business Class", 8, "Economy Class", 116, 2260, 3020, 5435, 691, 6476,
         89500},
        {AircraftType::kA320, "A320", 1010, "Business Class", 12, "Economy Class", 138, 3402, 4536, 5435, 691, 6476,
         93500},
        {AircraftType::kA321, "A321", 1011, "Business Class", 16, "Economy Class", 169, 5670, 5670, 6084, 0, 6437,
         106300},
        {AircraftType::kACJ, "ACJ", 1012, "Crew", 6, "Guests", 36, 2260, 3020, 5435, 691, 11718, 89500},
    };
    // Fatal, because the loop indexes the catalogue with the row numbers and would run past its
    // end if it were shorter.
    ASSERT_EQ(AircraftCatalogue().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& r = rows[i];
        SCOPED_TRACE(r.label);
        const AircraftCatalogueEntry* e = FindCatalogueEntry(r.type);
        // Fatal as well: the following lines read through the pointer.
        ASSERT_NE(e, nullptr);
        // Compares addresses: the lookup returns the catalogue's own entry and not a copy, and the
        // entries keep this order.
        EXPECT_EQ(e, &AircraftCatalogue()[i]);  // A318 first
        EXPECT_EQ(e->type, r.type);
        EXPECT_EQ(e->label, r.label);
        EXPECT_EQ(e->selectorButtonId, r.selectorButtonId);
        EXPECT_EQ(e->firstStationLabel, r.firstLabel);
        EXPECT_EQ(e->firstStationSeats, r.firstSeats);
        EXPECT_EQ(e->secondStationLabel, r.secondLabel);
        EXPECT_EQ(e->secondStationSeats, r.secondSeats);
        EXPECT_EQ(e->forwardCapacityKg, r.forwardKg);
        EXPECT_EQ(e->aftCapacityKg, r.aftKg);
        EXPECT_EQ(e->innerTankCapacityKg, r.innerKg);
        EXPECT_EQ(e->outerTankCapacityKg, r.outerKg);
        EXPECT_EQ(e->centerTankCapacityKg, r.centerKg);
        EXPECT_EQ(e->defaultEmptyWeightLb, r.emptyLb);
    }
    // A type without an entry gives a null pointer, for kNone and for values outside the
    // enumeration alike, so callers have to check before reading.
    EXPECT_EQ(FindCatalogueEntry(AircraftType::kNone), nullptr);
    EXPECT_EQ(FindCatalogueEntry(static_cast<AircraftType>(6)), nullptr);
    EXPECT_EQ(FindCatalogueEntry(static_cast<AircraftType>(-1)), nullptr);
}

TEST(AircraftFilePaths, SuffixesUnderTheRoot) {
    // The A319, A320 and A321 have two possible folders, the plain one first and the IAE one
    // second; the A318 and ACJ have one. The ACJ lives in the folder named A319CJ, and kNone has
    // no paths at all.
    const std::pair<AircraftType, std::vector<std::string>> cases[] = {
        {AircraftType::kA318, {"/sim/SimObjects/Airplanes/Halvorn ZKT A318/Aircraft.cfg"}},
        {AircraftType::kA319,
         {"/sim/SimObjects/Airplanes/Halvorn ZKT A319/Aircraft.cfg",
          "/sim/SimObjects/Airplanes/Halvorn ZKT A319IAE/Aircraft.cfg"}},
        {AircraftType::kA320,
         {"/sim/SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg",
          "/sim/SimObjects/Airplanes/Halvorn ZKT A320IAE/Aircraft.cfg"}},
        {AircraftType::kA321,
         {"/sim/SimObjects/Airplanes/Halvorn ZKT A321/Aircraft.cfg",
          "/sim/SimObjects/Airplanes/Halvorn ZKT A321IAE/Aircraft.cfg"}},
        {AircraftType::kACJ, {"/sim/SimObjects/Airplanes/Halvorn ZKT A319CJ/Aircraft.cfg"}},
        {AircraftType::kNone, {}},
    };
    // Comparing whole vectors checks the number of paths and their order along with the text.
    for (const auto& [type, expected] : cases) EXPECT_EQ(AircraftFilePaths("/sim", type), expected);
    // Plain concatenation: a root with a trailing separator gives a doubled one.
    EXPECT_EQ(AircraftFilePaths("/sim/", AircraftType::kA318)[0],
              "/sim//SimObjects/Airplanes/Halvorn ZKT A318/Aircraft.cfg");
}

// The simulator tree as users have it: any letter case, sometimes half installed.
class InstalledTest : public ::testing::Test {
protected:
    std::string Folder(const char* name) { return std::string("SimObjects/Airplanes/") + name; }
    // Looks at the disk anew on each call, so a test can add files step by step and ask again.
    bool Installed(AircraftType type) { return IsInstalled(AircraftFilePaths(dir.Path(), type)); }
    TempDir dir;
};

// One tree grows through the whole test, so each step leaves its files for the next. It starts
// empty, where nothing may count as installed.
TEST_F(InstalledTest, Variants) {
    EXPECT_FALSE(Installed(AircraftType::kA318));

    // A319: only the IAE file, in lower case.
    dir.Write(Folder("Halvorn ZKT A319IAE") + "/aircraft.cfg", "[fltsim.0]\r\n");
    // One of the two possible files is enough, here the second, and the file name need not match
    // in case.
    EXPECT_TRUE(Installed(AircraftType::kA319));

    // A318: its folder exists but holds no aircraft file.
    dir.MakeDir(Folder("Halvorn ZKT A318"));
    EXPECT_FALSE(Installed(AircraftType::kA318));

    // A folder named like the file is not a file.
    dir.MakeDir(Folder("Halvorn ZKT A319CJ") + "/Aircraft.cfg");
    EXPECT_FALSE(Installed(AircraftType::kACJ));

    // A320: both files, the first in its exact spelling.
    dir.Write(Folder("Halvorn ZKT A320") + "/Aircraft.cfg", "");
    // With both files present the type still counts as installed, and empty files do as well: here
    // existence decides, not content.
    dir.Write(Folder("Halvorn ZKT A320IAE") + "/AIRCRAFT.CFG", "");
    EXPECT_TRUE(Installed(AircraftType::kA320));
}

// Each folder and the file are spelled in another case than the path asked for, so matching has to
// work on every level and not just on the file name. The A320 check shows that it does not match a
// neighbouring folder.
TEST(Installed, FoldersInAnyLetterCase) {
    TempDir other;
    other.Write("simobjects/AIRPLANES/halvorn zkt a321/aircraft.cfg", "");
    EXPECT_TRUE(IsInstalled(AircraftFilePaths(other.Path(), AircraftType::kA321)));
    EXPECT_FALSE(IsInstalled(AircraftFilePaths(other.Path(), AircraftType::kA320)));
}

// The second path is a folder named like the file. It would not count by itself, as the ACJ case
// above shows, and it must not spoil the result of the first.
TEST_F(InstalledTest, FirstFileIsEnoughEvenWhenTheSecondIsUnreadable) {
    dir.Write(Folder("Halvorn ZKT A319") + "/Aircraft.cfg", "");
    dir.MakeDir(Folder("Halvorn ZKT A319IAE") + "/Aircraft.cfg");
    EXPECT_TRUE(Installed(AircraftType::kA319));
}

}  // namespace
}  // namespace quorvane::config
