// SPDX-License-Identifier: GPL-3.0-or-later
// payload set's quick loads and the limit lines of payload and fuel plan.
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// Covers two things the command line reports: the quick loads of payload set (presets, load
// factor, seed) and the weight limit lines of payload and fuel plan. The fixture gives each test
// its own root holding one A320 aircraft file at this path, and Set runs payload set against it.
// Tests then read the printed sliders and limits, or compare the file itself to see what was
// written. Tests that need other weights overwrite the file first, since limits such as the
// takeoff weight can come from it.
constexpr const char* kCfm = "SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg";

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Trailing line breaks are cut first, otherwise the last line would be empty. Both searches rely
// on npos + 1 being 0: text made only of line breaks gives an empty string, and a single line is
// returned whole.
std::string LastLine(const std::string& text) {
    const std::string trimmed = text.substr(0, text.find_last_not_of('\n') + 1);
    return trimmed.substr(trimmed.find_last_of('\n') + 1);
}

// GoogleTest builds a new fixture for each test, so a payload saved by one test is not seen by the
// next.
class LimitsCommand : public ::testing::Test {
protected:
    LimitsCommand() { root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\n"); }
    // Global options stand before the command, so --json is inserted at the front, while the
    // payload options follow the aircraft type.
    ProcessResult Set(std::vector<std::string> options, bool json = true) {
        std::vector<std::string> args = {"--root", root.Path(), "payload", "set", "A320"};
        if (json) args.insert(args.begin(), "--json");
        args.insert(args.end(), options.begin(), options.end());
        return RunCli(args);
    }
    TempDir root;
};

TEST_F(LimitsCommand, PresetsMoveTheSlidersBeforeTheGivenOnes) {
    // Full is 12 + 138 seats. At 81 % that is 9.72 and 111.78, rounded to 10 and 112; at 80 % it
    // is 9.6 and 110.4, rounded to 10 and 110. An explicit --first replaces that one slider and
    // leaves the rest of the preset. --load-factor works here without --preset.
    const struct {
        std::vector<std::string> options;
        const char* payload;
    } cases[] = {
        {{"--preset", "full"}, "\"payload\":{\"first\":12,\"second\":138,\"forward\":100,\"aft\":100}"},
        {{"--preset", "full", "--first", "2"}, "\"payload\":{\"first\":2,\"second\":138,\"forward\":100,\"aft\":100}"},
        {{"--preset", "empty"}, "\"payload\":{\"first\":0,\"second\":0,\"forward\":0,\"aft\":0}"},
        // Seed 1 draws 81 % and 26 % extra cargo; the given factor replaces the 81 %.
        {{"--preset", "random", "--seed", "1"}, "\"payload\":{\"first\":10,\"second\":112,\"forward\":50,\"aft\":50}"},
        {{"--load-factor", "80", "--seed", "1"}, "\"payload\":{\"first\":10,\"second\":110,\"forward\":49,\"aft\":49}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options[0] + " " + c.options[1]);
        const ProcessResult r = Set(c.options);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(Has(r.out, c.payload)) << r.out;
    }
    const ProcessResult random = Set({"--preset", "random", "--seed", "1"});
    // The drawn numbers are reported next to the seed, so a load can be explained as well as
    // repeated.
    EXPECT_TRUE(Has(random.out, "\"randomLoad\":{\"seed\":1,\"loadFactorPercent\":81,\"extraCargoPercent\":26}"))
        << random.out;
}

TEST_F(LimitsCommand, TheSameSeedWritesTheSameFile) {
    ASSERT_EQ(Set({"--preset", "random", "--seed", "4242"}).exitCode, 0);
    const std::string first = root.Read(kCfm);
    // Emptying the payload in between makes sure the last run really writes the load, instead of
    // finding it left over from the first.
    ASSERT_EQ(Set({"--preset", "empty"}).exitCode, 0);
    ASSERT_EQ(Set({"--preset", "random", "--seed", "4242"}).exitCode, 0);
    EXPECT_EQ(root.Read(kCfm), first);
    // Without a seed one is drawn and reported, so that it can be repeated.
    const ProcessResult drawn = Set({"--preset", "random"}, false);
    ASSERT_EQ(drawn.exitCode, 0) << drawn.err;
    EXPECT_TRUE(Has(LastLine(drawn.out), "Random load")) << drawn.out;
}

TEST_F(LimitsCommand, QuickLoadOptionsThatDoNotFitAreUsageErrors) {
    // The rows cover unknown presets, options that clash with the preset, and numbers out of range
    // or malformed. 4294967296 is one above the largest accepted seed.
    const struct {
        std::vector<std::string> options;
        const char* message;
    } cases[] = {
        {{"--preset", "half"}, "--preset is empty, full or random, not 'half'"},
        {{"--preset", "full", "--seed", "3"}, "--seed goes with --preset random"},
        {{"--seed", "3"}, "--seed goes with --preset random"},
        {{"--preset", "empty", "--load-factor", "80"}, "--load-factor goes with --preset random"},
        {{"--load-factor", "101"}, "--load-factor is a percentage from 0 to 100, not '101'"},
        {{"--load-factor", "-1"}, "--load-factor is a percentage from 0 to 100, not '-1'"},
        {{"--preset", "random", "--seed", "-1"}, "--seed takes a whole number from 0 to 4294967295, not '-1'"},
        {{"--preset", "random", "--seed", "4294967296"}, "not '4294967296'"},
        {{"--preset", "random", "--seed", "7x"}, "not '7x'"},
        {{"--preset", "random", "--seed", ""}, "not ''"},
    };
    // Taken before the loop and compared after it, so a single write by one of the refused
    // commands is noticed.
    const std::string before = root.Read(kCfm);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const ProcessResult r = Set(c.options, false);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(Has(r.err, c.message)) << r.err;
    }
    EXPECT_EQ(root.Read(kCfm), before) << "nothing written";
}

TEST_F(LimitsCommand, PayloadShowsTheMzfwLineLast) {
    // 110230 lb is 50000 kg empty weight, heavy enough that a full load passes the 62,500 kg limit
    // by 6,688 kg. max_gross_weight supplies the takeoff limit, which the JSON below marks with
    // takeoffFromFile.
    root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nempty_weight=110230\r\nmax_gross_weight=170000\r\n");
    const ProcessResult text = Set({"--preset", "full"}, false);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_EQ(LastLine(text.out), "ZFW limit                  MZFW 62,500 kg \xC2\xB7 above MZFW by 6,688 kg");
    // Set has saved the full load, so payload show reads the same weights back from the file, now
    // in pounds.
    const ProcessResult pounds = RunCli({"--root", root.Path(), "payload", "show", "A320", "--unit", "lb"});
    EXPECT_EQ(LastLine(pounds.out), "ZFW limit                  MZFW 137,787 lb \xC2\xB7 above MZFW by 14,744 lb");
    const ProcessResult json = RunCli({"--json", "--root", root.Path(), "payload", "show", "A320"});
    // The text says "above" with a positive number; the JSON gives the same excess as a negative
    // margin.
    EXPECT_TRUE(Has(json.out,
                    "\"limits\":{\"maxZeroFuelWeightKg\":62500,\"maxTakeoffWeightKg\":77112,"
                    "\"maxLandingWeightKg\":66000,\"takeoffFromFile\":true},"
                    "\"zfwLimit\":{\"marginKg\":-6688,\"level\":\"red\","))
        << json.out;
}

TEST_F(LimitsCommand, FuelPlanEndsWithTheTakeoffAndLandingLines) {
    const std::vector<std::string> flight = {"fuel",  "plan",         "A320", "--distance", "500",  "--altitude",
                                             "33000", "--cost-index", "50",   "--zfw",      "55000"};
    std::vector<std::string> args = {"--root", root.Path()};
    args.insert(args.end(), flight.begin(), flight.end());
    const ProcessResult text = RunCli(args);
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // Takeoff weight is 55000 + 5383 block - 200 taxi = 60183 kg, and landing weight is that less
    // the 3984 kg trip, 56199 kg. The fixture's file sets no max_gross_weight, so the takeoff
    // limit here is 78,000 kg.
    EXPECT_TRUE(Has(text.out,
                    "Shortfall                            0 kg\n"
                    "TOW limit              TOW 60,183 kg \xC2\xB7 MTOW 78,000 kg \xC2\xB7 margin 17,817 kg\n"
                    "LW limit               LW 56,199 kg \xC2\xB7 MLW 66,000 kg \xC2\xB7 margin 9,801 kg\n"))
        << text.out;

    // The aircraft file's MTOW: 132000 lb is 59875 kg.
    root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nmax_gross_weight=132000\r\n");
    args.insert(args.begin(), "--json");
    const ProcessResult json = RunCli(args);
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The lower limit from the file turns the takeoff margin into 59875 - 60183 = -308 kg, yet the
    // command still succeeds. The landing limit does not change with it.
    EXPECT_TRUE(Has(json.out,
                    "\"takeoffLimit\":{\"weightKg\":60183,\"limitKg\":59875,\"marginKg\":-308,\"level\":\"red\","
                    "\"text\":\"TOW 60,183 kg \xC2\xB7 MTOW 59,875 kg \xC2\xB7 above MTOW by 308 kg: the block fuel "
                    "cannot be loaded without passing MTOW\"},"
                    "\"landingLimit\":{\"weightKg\":56199,\"limitKg\":66000,\"marginKg\":9801,\"level\":\"normal\","))
        << json.out;
}

}  // namespace
}  // namespace quorvane::test
