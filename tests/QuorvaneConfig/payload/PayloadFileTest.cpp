// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/PayloadFile.h"
#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "tests/support/FaultInjection.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace quorvane::config {
namespace {

using quorvane::test::TempDir;

// Checks how payload figures travel from an aircraft.cfg to kilograms, passenger counts and hold
// percentages, and back again. The file tests work on real files in a temporary folder, and the
// catalogue entry supplies the default empty weight and the hold capacities. ReadPayload turns
// stored pounds into counts and percentages, PayloadStationEntries formats the four station texts,
// and WritePayload merges such texts into a file whose other lines must survive byte for byte.
// Writing cuts weights down to whole pounds, so reading has to round; the last test runs both
// directions together to hold them to that.
std::string Cfg(std::string_view body) { return "[WEIGHT_AND_BALANCE]\r\n" + std::string(body); }

TEST(ReadPayload, ConvertsEachEntry) {
    struct Case {
        const char* name;
        std::string body;
        // Order of the figures: empty weight in kilograms, passengers of station 4, passengers of
        // station 5, percent of the hold in station 2, percent of the hold in station 3.
        PayloadValues expected;
    };
    // A320: default 93500 lb, holds 3402 and 4536 kg.
    const Case cases[] = {
        {"quoted First format",
         Cfg("empty_weight=93500\r\nstation_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n"),
         {42412, 8, 0, 0, 0}},
        {"same without quotes", Cfg("station_load.4=1322,   26.0, 0.0, 0.0, First\r\n"), {42411, 8, 0, 0, 0}},
        {"every station",
         Cfg("station_load.4=1984\r\nstation_load.5=16369\r\nstation_load.2=3749\r\nstation_load.3=2499\r\n"),
         {42411, 12, 99, 50, 25}},
        // Only the present key gets the added half.
        {"empty weight missing", Cfg(""), {42411, 0, 0, 0, 0}},
        {"empty weight present", Cfg("empty_weight=93500\r\n"), {42412, 0, 0, 0, 0}},
        {"empty weight zero", Cfg("empty_weight=0\r\n"), {42412, 0, 0, 0, 0}},
        {"empty weight text", Cfg("empty_weight=heavy\r\n"), {42412, 0, 0, 0, 0}},
        {"empty weight negative", Cfg("empty_weight=-5\r\n"), {42412, 0, 0, 0, 0}},
        {"empty weight empty value", Cfg("empty_weight=\r\n"), {42412, 0, 0, 0, 0}},
        {"empty weight of another aircraft", Cfg("empty_weight=100000\r\n"), {45360, 0, 0, 0, 0}},
        {"stations zero, negative, text, empty",
         Cfg("station_load.4=0\r\nstation_load.5=-400\r\nstation_load.2=abc\r\nstation_load.3=\r\n"),
         {42411, 0, 0, 0, 0}},
        // The quotes stay when a comment follows them, so no number begins the text.
        {"quoted value with a comment",
         Cfg("station_load.4=\"1322, 26.0, 0.0, 0.0, First\" ; note\r\n"),
         {42411, 0, 0, 0, 0}},
        {"text after a semicolon is part of the value", Cfg("station_load.4=1322;First\r\n"), {42411, 8, 0, 0, 0}},
        {"more than the seats", Cfg("station_load.4=3307\r\n"), {42411, 20, 0, 0, 0}},
        {"hold above its capacity",
         Cfg("station_load.2=10000\r\nstation_load.3=\"100000\"\r\n"),
         {42411, 0, 0, 133, 1000}},
        {"key and section names in another case",
         "[weight_and_balance]\r\nSTATION_LOAD.4=1322\r\nEmpty_Weight=93500\r\n",
         {42412, 8, 0, 0, 0}},
        {"other section only", "[GENERAL]\r\nstation_load.4=1322\r\n", {42411, 0, 0, 0, 0}},
        {"a number beyond 32 bits saturates", Cfg("station_load.5=99999999999\r\n"), {42411, 0, 12987981, 0, 0}},
        // A value that only begins with the default text of a missing key is a value.
        {"value beginning like the missing marker", Cfg("station_load.4=<UNDEFINED>x\r\n"), {42411, 0, 0, 0, 0}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case reuses the same file name, so the write must replace the previous body
        // completely or one case would leak into the next.
        const std::string path = dir.Write("aircraft.cfg", c.body);
        const PayloadValues v = ReadPayload(path, *FindCatalogueEntry(AircraftType::kA320));
        EXPECT_EQ(v, c.expected);
    }
}

// An unreadable path is not an error for the caller: it gives the same result as a file without
// the keys. The default 93500 lb is 42411.6 kg and is cut to 42411, because the half is added only
// for a key that is present.
TEST(ReadPayload, MissingFileOrFolderGivesTheDefaults) {
    TempDir dir;
    for (const std::string& path : {dir / "aircraft.cfg", dir / "no folder/aircraft.cfg"}) {
        const PayloadValues v = ReadPayload(path, *FindCatalogueEntry(AircraftType::kA320));
        EXPECT_EQ(v.emptyWeightKg, 42411);
        EXPECT_EQ(v.firstPax + v.secondPax + v.forwardPercent + v.aftPercent, 0);
    }
    // The profiles whose two conversions agree.
    EXPECT_EQ(ReadPayload(dir / "x.cfg", *FindCatalogueEntry(AircraftType::kA318)).emptyWeightKg, 39304);
    EXPECT_EQ(ReadPayload(dir / "x.cfg", *FindCatalogueEntry(AircraftType::kA319)).emptyWeightKg, 40597);
    EXPECT_EQ(ReadPayload(dir / "x.cfg", *FindCatalogueEntry(AircraftType::kA321)).emptyWeightKg, 48217);
}

// The file is stored under lower-case names and asked for in mixed case, so on a case-sensitive
// file system every folder of the path has to be matched without regard to case, not just the file
// name.
TEST(ReadPayload, FindsTheFileWhateverItsLetterCase) {
    TempDir dir;
    dir.Write("simobjects/airplanes/a320/aircraft.cfg", Cfg("station_load.4=1322\r\n"));
    EXPECT_EQ(
        ReadPayload(dir / "SimObjects/Airplanes/A320/Aircraft.cfg", *FindCatalogueEntry(AircraftType::kA320)).firstPax,
        8);
}

TEST(PayloadStationEntries, FormatsInWriteOrder) {
    const AircraftCatalogueEntry& a320 = *FindCatalogueEntry(AircraftType::kA320);
    // The capacities turn the percentages into kilograms before the change to pounds: 50 percent
    // of 3402 kg is 1701 kg, and 25 percent of 4536 kg is 1134 kg.
    const auto entries = PayloadStationEntries(8, 99, 50, 25, a320.forwardCapacityKg, a320.aftCapacityKg);
    EXPECT_EQ(entries[0].key, "station_load.4");
    // 8 passengers are 600 kg or 1322.75 lb, and the fraction is cut off, not rounded. The blanks
    // after the comma are part of the format and differ for Coach, so the whole text is compared.
    EXPECT_EQ(entries[0].value, "\"1322,   26.0, 0.0, 0.0, First\"");
    EXPECT_EQ(entries[1].key, "station_load.5");
    EXPECT_EQ(entries[1].value, "\"16369,  0.0, 0.0, 0.0, Coach\"");
    EXPECT_EQ(entries[2].key, "station_load.2");
    // 1701 kg is 3749.9999999999995 lb in double precision.
    EXPECT_EQ(entries[2].value, "\"3749,   16.0, 0.0, 0.0, Baggage\"");
    EXPECT_EQ(entries[3].key, "station_load.3");
    // 1134 kg is 2500 lb on paper, but the double result falls just below it and is cut to 2499.
    EXPECT_EQ(entries[3].value, "\"2499,   0.0, 0.0, 0.0, Cargo\"");

    // Products wrap as unsigned 32-bit numbers; weights beyond 32 bits saturate.
    const auto wrapped = PayloadStationEntries(57266231, 4294967295u, 0, 4294967295u, 0, 4294967295u);
    // 57266231 * 75 wraps to 29 kg, which is 63.9 lb and is cut to 63.
    EXPECT_EQ(wrapped[0].value, "\"63,   26.0, 0.0, 0.0, First\"");
    // 4294967295 * 75 wraps to 4294967221 kg. That is still too many pounds for a signed 32-bit
    // number, so the text stops at 2147483647.
    EXPECT_EQ(wrapped[1].value, "\"2147483647,  0.0, 0.0, 0.0, Coach\"");
    // The percentage times the capacity wraps to 1, and the whole-number division by 100 leaves 0.
    EXPECT_EQ(wrapped[3].value, "\"0,   0.0, 0.0, 0.0, Cargo\"");
}

// Keys already in the section keep their line and their spelling, as Station_Load.5 does, though
// the blanks around its equals sign go. The missing stations 4 and 3 follow the last entry of the
// section, ahead of the blank line that separates it from the next one. Everything else, the empty
// weight included, stays as it was.
TEST(WritePayload, ExactBytesInPlaceAndAppended) {
    TempDir dir;
    const std::string path = dir.Write("aircraft.cfg",
                                       "[fltsim.0]\r\n"
                                       "title=Halvorn ZKT A320\r\n"
                                       "\r\n"
                                       "[WEIGHT_AND_BALANCE]\r\n"
                                       "empty_weight=93500\r\n"
                                       "station_load.2=\"100,   16.0, 0.0, 0.0, Baggage\"\r\n"
                                       "max_number_of_stations=50\r\n"
                                       "Station_Load.5 = 7\r\n"
                                       "\r\n"
                                       "[GeneralEngineData]\r\n"
                                       "engine_type=1\r\n");
    ASSERT_TRUE(WritePayload(path, *FindCatalogueEntry(AircraftType::kA320), 8, 99, 50, 25));
    EXPECT_EQ(dir.Read("aircraft.cfg"),
              "[fltsim.0]\r\n"
              "title=Halvorn ZKT A320\r\n"
              "\r\n"
              "[WEIGHT_AND_BALANCE]\r\n"
              "empty_weight=93500\r\n"
              "station_load.2=\"3749,   16.0, 0.0, 0.0, Baggage\"\r\n"
              "max_number_of_stations=50\r\n"
              "Station_Load.5=\"16369,  0.0, 0.0, 0.0, Coach\"\r\n"
              "station_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n"
              "station_load.3=\"2499,   0.0, 0.0, 0.0, Cargo\"\r\n"
              "\r\n"
              "[GeneralEngineData]\r\n"
              "engine_type=1\r\n");
}

// Real aircraft files give their stations other positions and names, often a
// comment too: only the weight is replaced, so the centre of gravity stays put.
TEST(WritePayload, KeepsThePositionNameAndCommentOfEachStation) {
    // The old text is kept only when it starts with a number followed by a comma; that number
    // alone is swapped, with the blanks around it left in place. A bare weight, a leading word or
    // an empty value has no position to keep, so the complete default text is written instead.
    const struct {
        const char* name;
        std::string line;      // station_load.4 as the file holds it
        std::string expected;  // after writing 8 first-class passengers (1322 lb)
    } cases[] = {
        {"quoted with a comment", "station_load.4 = \"250.5, -12.3, 0.0, 1.0, Front Row\" // forward cabin",
         "station_load.4=\"1322, -12.3, 0.0, 1.0, Front Row\" // forward cabin"},
        {"unquoted, name in the comment", "station_load.4=170, 24.0, -1.5, 0.0 //Pilot",
         "station_load.4=1322, 24.0, -1.5, 0.0 //Pilot"},
        {"blanks before the comma", "station_load.4=\"  0 , 40.0, 0.0, 0.0, Seats\"",
         "station_load.4=\"  1322 , 40.0, 0.0, 0.0, Seats\""},
        {"the add-on's own line", "station_load.4=\"1984,   26.0, 0.0, 0.0, First\"",
         "station_load.4=\"1322,   26.0, 0.0, 0.0, First\""},
        {"a bare weight", "station_load.4=170", "station_load.4=\"1322,   26.0, 0.0, 0.0, First\""},
        {"no weight first", "station_load.4=\"Pilot, 24.0\"", "station_load.4=\"1322,   26.0, 0.0, 0.0, First\""},
        {"empty", "station_load.4=", "station_load.4=\"1322,   26.0, 0.0, 0.0, First\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        // These three stations already hold what 99 passengers, 50 and 25 percent produce, so the
        // write leaves them unchanged and any difference in the file comes from station 4.
        const std::string rest =
            "station_load.5=\"16369,  0.0, 0.0, 0.0, Coach\"\r\n"
            "station_load.2=\"3749,   16.0, 0.0, 0.0, Baggage\"\r\n"
            "station_load.3=\"2499,   0.0, 0.0, 0.0, Cargo\"\r\n";
        const std::string path = dir.Write("aircraft.cfg", "[WEIGHT_AND_BALANCE]\r\n" + c.line + "\r\n" + rest);
        ASSERT_TRUE(WritePayload(path, *FindCatalogueEntry(AircraftType::kA320), 8, 99, 50, 25));
        EXPECT_EQ(dir.Read("aircraft.cfg"), "[WEIGHT_AND_BALANCE]\r\n" + c.expected + "\r\n" + rest);
    }
}

// The new section goes straight after the last line, with no blank line between. In the A318's
// 1614 kg hold, 3 percent is 48.42 kg, cut to 48 kg, then 105.8 lb, cut to 105.
TEST(WritePayload, MissingSectionIsAppendedWithTheKeysInWriteOrder) {
    TempDir dir;
    const std::string path = dir.Write("aircraft.cfg", "[fltsim.0]\r\ntitle=Halvorn ZKT A318\r\n");
    ASSERT_TRUE(WritePayload(path, *FindCatalogueEntry(AircraftType::kA318), 1, 2, 3, 4));
    EXPECT_EQ(dir.Read("aircraft.cfg"),
              "[fltsim.0]\r\n"
              "title=Halvorn ZKT A318\r\n"
              "[WEIGHT_AND_BALANCE]\r\n"
              "station_load.4=\"165,   26.0, 0.0, 0.0, First\"\r\n"
              "station_load.5=\"330,  0.0, 0.0, 0.0, Coach\"\r\n"
              "station_load.2=\"105,   16.0, 0.0, 0.0, Baggage\"\r\n"
              "station_load.3=\"187,   0.0, 0.0, 0.0, Cargo\"\r\n");
}

TEST(WritePayload, FailuresAreReportedAndLeaveTheFile) {
    TempDir dir;
    const std::string original = Cfg("station_load.4=\"1,   26.0, 0.0, 0.0, First\"\r\n");
    const std::string path = dir.Write("aircraft.cfg", original);

    // A file without write permission has to be refused, even though the folder around it is still
    // writable.
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(WritePayload(path, *FindCatalogueEntry(AircraftType::kA320), 8, 99, 50, 25));
    EXPECT_EQ(dir.Read("aircraft.cfg"), original);
    // Write permission comes back first, so that the next failure can only come from the rename.
    ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

    {
        quorvane::test::ScopedFaults faults;
        faults.failRename = true;
        EXPECT_FALSE(WritePayload(path, *FindCatalogueEntry(AircraftType::kA320), 8, 99, 50, 25));
    }
    EXPECT_EQ(dir.Read("aircraft.cfg"), original);

    // A missing folder is not created; the write reports failure.
    EXPECT_FALSE(
        WritePayload(dir / "missing folder/aircraft.cfg", *FindCatalogueEntry(AircraftType::kA320), 8, 99, 50, 25));
}

// Every value written reads back as the count or percent that was written.
TEST(WritePayload, RoundTripOfEveryCountAndPercent) {
    TempDir dir;
    // No file exists yet, so the first write must create it, section included, and the later ones
    // update it in place.
    const std::string path = dir / "aircraft.cfg";
    for (AircraftType type : {AircraftType::kA318, AircraftType::kA319, AircraftType::kA320, AircraftType::kA321}) {
        const AircraftCatalogueEntry& p = *FindCatalogueEntry(type);
        // 200 steps take both passenger counts through 0 to 199 in opposite directions. Since 101
        // is prime, the step of 37 brings the aft percentage through all of 0 to 100 as well, in
        // another order than the forward one: 50, 87, 23 and so on.
        for (std::uint32_t i = 0; i < 200; ++i) {
            const std::uint32_t first = i;
            const std::uint32_t second = 199 - i;
            const std::uint32_t forward = i % 101;
            const std::uint32_t aft = (i * 37 + 50) % 101;
            ASSERT_TRUE(WritePayload(path, p, first, second, forward, aft));
            const PayloadValues v = ReadPayload(path, p);
            // The empty weight is copied from the result because WritePayload does not store it;
            // only the four written figures are really compared. One percent of 1614 kg shows the
            // tightest kind of case: 16 kg becomes 35 lb, which is 15.88 kg or 0.98 percent, and
            // must round back to 1.
            const PayloadValues written{v.emptyWeightKg, static_cast<std::int32_t>(first),
                                        static_cast<std::int32_t>(second), static_cast<std::int32_t>(forward),
                                        static_cast<std::int32_t>(aft)};
            ASSERT_EQ(v, written) << p.label << ' ' << first << ' ' << second << ' ' << forward << ' ' << aft;
        }
    }
}

}  // namespace
}  // namespace quorvane::config
