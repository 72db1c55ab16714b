// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/PayloadFile.h"
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// Runs the command-line program as a separate process and pins its output, its exit codes and what
// it does to the aircraft files. The weights command works from its arguments and refuses a figure
// out of range, while payload reads and writes files under the folder given by --root and clamps
// such figures instead. Exit code 2 stands for a usage error, and 1 for an aircraft that is not
// installed or a file that cannot be saved. The payload tests first build a small simulator folder
// in a TempDir; an aircraft counts as missing when its file was not written there.
constexpr const char* kCfm = "SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg";
constexpr const char* kIae = "SimObjects/Airplanes/Halvorn ZKT A320IAE/Aircraft.cfg";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(WeightsCommand, FiguresAsJsonAndAsLines) {
    auto kg = RunCli({"--json", "weights", "a320", "--first", "12", "--second", "138", "--forward", "100", "--aft",
                      "100", "--empty", "42411"});
    ASSERT_EQ(kg.exitCode, 0) << kg.err;
    // A passenger counts 75 kg, so 12 and 138 give 900 and 10350. With both holds full the cargo
    // is 3402 + 4536 = 7938, and 42411 + 11250 + 7938 makes 61599.
    EXPECT_TRUE(Has(kg.out,
                    "\"firstWeight\":900,\"secondWeight\":10350,\"paxTotal\":11250,\"forwardWeight\":3402,"
                    "\"aftWeight\":4536,\"cargoTotal\":7938,\"aircraftWeight\":42411,\"zeroFuelWeightKg\":61599,"
                    "\"zeroFuelWeightShown\":61599}"))
        << kg.out;

    auto lb = RunCli({"weights", "3", "--first", "12", "--second", "138", "--forward", "100", "--aft", "100", "--empty",
                      "42411", "--unit", "lb"});
    ASSERT_EQ(lb.exitCode, 0) << lb.err;
    EXPECT_TRUE(Has(lb.out, "135798 lb")) << lb.out;
    // The same load ends one kilogram below the 61599 of the JSON run, so the two totals are
    // pinned apart.
    EXPECT_TRUE(Has(lb.out, "61598 kg")) << lb.out;
}

TEST(WeightsCommand, UsageErrors) {
    // These A318 figures sit on the ends of their ranges, 8 and 99 seats, 0 and 100 percent, so
    // the accepted limits are proved before the values just outside them.
    const std::vector<std::string> good = {"weights",   "A318", "--first", "8",   "--second", "99",
                                           "--forward", "0",    "--aft",   "100", "--empty",  "39304"};
    ASSERT_EQ(RunCli(good).exitCode, 0);
    struct Case {
        std::size_t index;  // argument replaced
        std::string value;
    };
    // Index 1 is the aircraft, 3 and 5 are the seats, 7 and 9 the holds and 11 the empty weight.
    // Changing the order of the good line means changing these too.
    const Case cases[] = {
        {1, "A322"}, {1, "0"},   {3, "9"},  {3, "-1"},  {5, "100"},         {7, "101"},
        {9, "-5"},   {11, "-1"}, {11, "x"}, {3, "8.5"}, {9, "99999999999"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = good;
        args[c.index] = c.value;
        auto r = RunCli(args);
        EXPECT_EQ(r.exitCode, 2) << c.value;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(RunCli({"weights", "A318", "--first", "8"}).exitCode, 2);
    std::vector<std::string> badUnit = good;
    badUnit.insert(badUnit.end(), {"--unit", "st"});
    EXPECT_EQ(RunCli(badUnit).exitCode, 2);
}

TEST(PayloadCommand, ShowReadsTheFirstFileAndClamps) {
    TempDir root;
    root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\nstation_load.4=3307\r\nstation_load.2=10000\r\n");
    auto r = RunCli({"--root", root.Path(), "--json", "payload", "show", "A320"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "\"installed\":true")) << r.out;
    // The file is in pounds: 3307 lb is about 1500 kg, or 20 passengers of 75 kg, and 10000 lb is
    // about 4536 kg, 133 percent of the 3402 kg forward hold. This part reports the figures before
    // clamping.
    EXPECT_TRUE(Has(r.out, "\"read\":{\"emptyWeightKg\":42412,\"first\":20,\"second\":0,\"forward\":133,\"aft\":0}"))
        << r.out;
    EXPECT_TRUE(Has(r.out, "\"payload\":{\"first\":12,\"second\":0,\"forward\":100,\"aft\":0}")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"present\":false")) << r.out;
    // The total follows the clamped figures: 42412 + 12 * 75 + 3402 = 46714.
    EXPECT_TRUE(Has(r.out, "\"zeroFuelWeightKg\":46714")) << r.out;

    auto lb = RunCli({"--root", root.Path(), "payload", "show", "a320", "--unit", "lb"});
    ASSERT_EQ(lb.exitCode, 0) << lb.err;
    EXPECT_TRUE(Has(lb.out, "Business Class")) << lb.out;
    EXPECT_TRUE(Has(lb.out, "1984 lb")) << lb.out;
}

TEST(PayloadCommand, SetMovesOnlyTheGivenSlidersAndWritesEveryPresentFile) {
    TempDir root;
    root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nstation_load.4=1322\r\nstation_load.3=2499\r\n");
    root.Write(kIae, "[fltsim.0]\r\ntitle=IAE\r\n");
    auto r = RunCli({"--root", root.Path(), "--json", "payload", "set", "A320", "--second", "500", "--forward", "-3"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Sliders not named keep what the first file holds: 1322 lb is about 600 kg, or 8 passengers,
    // and 2499 lb is about 25 percent of 4536 kg.
    EXPECT_TRUE(Has(r.out, "\"payload\":{\"first\":8,\"second\":138,\"forward\":0,\"aft\":25}")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"written\":[\"" + root / kCfm + "\",\"" + root / kIae + "\"]")) << r.out;
    // This file had no stations, so the section is added at its end with the values taken from the
    // other file. The 138 passengers weigh 10350 kg, written as 22817 lb.
    EXPECT_EQ(root.Read(kIae),
              "[fltsim.0]\r\ntitle=IAE\r\n[WEIGHT_AND_BALANCE]\r\n"
              "station_load.4=\"1322,   26.0, 0.0, 0.0, First\"\r\n"
              "station_load.5=\"22817,  0.0, 0.0, 0.0, Coach\"\r\n"
              "station_load.2=\"0,   16.0, 0.0, 0.0, Baggage\"\r\n"
              "station_load.3=\"2499,   0.0, 0.0, 0.0, Cargo\"\r\n");
}

TEST(PayloadCommand, NotInstalledAndFailedWrites) {
    TempDir root;
    auto missing = RunCli({"--root", root.Path(), "payload", "set", "ACJ", "--first", "2"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(Has(missing.err, "Sorry, this aircraft is not installed on your system"));
    auto show = RunCli({"--root", root.Path(), "--json", "payload", "show", "5"});
    EXPECT_EQ(show.exitCode, 1);
    // The JSON is printed even though the command fails, so a caller can read the state as well as
    // the exit code.
    EXPECT_TRUE(Has(show.out, "\"installed\":false")) << show.out;
    EXPECT_TRUE(Has(show.out, "\"read\":{\"emptyWeightKg\":40597,")) << show.out;
    EXPECT_TRUE(Has(show.err, "Sorry, this aircraft is not installed on your system"));

    const std::string original = "[WEIGHT_AND_BALANCE]\r\nstation_load.4=1322\r\n";
    const std::string cfm = root.Write(kCfm, original);
    ASSERT_EQ(::chmod(cfm.c_str(), 0444), 0);
    auto failed = RunCli({"--root", root.Path(), "payload", "set", "A320", "--first", "1"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(Has(failed.err, "The new payload could not be saved in the aircraft file (aircraft.cfg):"))
        << failed.err;
    EXPECT_TRUE(Has(failed.err, cfm)) << failed.err;
    EXPECT_EQ(root.Read(kCfm), original);

    EXPECT_EQ(RunCli({"--root", root.Path(), "payload", "set", "A320", "--first", "x"}).exitCode, 2);
    EXPECT_EQ(RunCli({"--root", root.Path(), "payload", "move", "A320"}).exitCode, 2);
    EXPECT_EQ(RunCli({"--root", root.Path(), "payload", "show"}).exitCode, 2);
}

}  // namespace
}  // namespace quorvane::test
