// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/ProcessRunner.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorvane::test {
namespace {

// Runs the fuel trip and fuel plan commands and looks for fragments of their output with Has, a
// plain substring search. The trip test feeds a weight straight into the trip calculation; the
// plan tests start from a zero fuel weight and add reserve, taxi and final fuel to reach the block
// fuel and its split over the tanks. Weights typed in pounds become whole kilograms, so the
// expected figures depend on where fractions are dropped. Exit code 0 includes a plan with a fuel
// shortfall, 1 means mandatory figures were refused, and 2 means the command line itself was
// wrong.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(FuelCommand, Trip) {
    // The weight is the one the plan test below arrives at: 55000 kg zero fuel weight plus a
    // first-pass trip of 4214 kg is 59214 kg. Both tests therefore end at 3984 kg of trip fuel,
    // and a change in one should show in the other.
    auto r = RunCli({"--json", "fuel", "trip", "a320", "--distance", "500", "--altitude", "33000", "--cost-index", "50",
                     "--weight", "59214"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(Has(r.out, "\"climbSpeedKt\":300,\"descentSpeedKt\":300")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"topOfClimbWeightKg\":57623")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"topOfDescentWeightKg\":55467")) << r.out;
    // The closing brace in the fragment pins tripFuelKg as the last member of the object.
    EXPECT_TRUE(Has(r.out, "\"tripFuelKg\":3984}")) << r.out;

    // The aircraft is chosen by number here, and the 100 NM distance leads to a negative distance
    // figure that is printed instead of refused.
    auto text = RunCli(
        {"fuel", "trip", "3", "--distance", "100", "--altitude", "33000", "--cost-index", "50", "--weight", "50000"});
    ASSERT_EQ(text.exitCode, 0);
    EXPECT_TRUE(Has(text.out, "1462 kg")) << text.out;
    EXPECT_TRUE(Has(text.out, "-53.20 NM")) << text.out;

    // Negative numbers are numbers.
    EXPECT_EQ(RunCli({"fuel", "trip", "A318", "--distance", "-5", "--altitude", "-100", "--cost-index", "-1",
                      "--weight", "-7"})
                  .exitCode,
              0);
    // Leaving options out is a usage error, unlike the odd values above, which are computed.
    EXPECT_EQ(RunCli({"fuel", "trip", "A318", "--distance", "5"}).exitCode, 2);
}

TEST(FuelCommand, PlanShowsTheDialogTexts) {
    auto r = RunCli({"--json", "fuel", "plan", "A320", "--distance", "500", "--altitude", "33000", "--cost-index", "50",
                     "--zfw", "55000"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.err.empty());
    // The block is 3984 trip + 199 reserve (5 % of the trip, fraction dropped) + 200 taxi + 1000
    // final = 5383 kg. Two inner tanks of 2691 kg leave 1 kg over, which goes into the center
    // tank.
    EXPECT_TRUE(Has(r.out,
                    "\"firstPassTripKg\":4214,\"tripFuelKg\":3984,\"reserveFuelKg\":199,\"blockFuelKg\":5383,"
                    "\"innerTankKg\":2691,\"outerTankKg\":0,\"centerTankKg\":1"))
        << r.out;
    EXPECT_TRUE(Has(r.out,
                    "\"shown\":{\"zeroFuelWeight\":\"55000\",\"tripFuel\":\"3984\",\"fob\":\"5383\","
                    "\"leftOuter\":\"0 (0.0%)\",\"leftInner\":\"2691 (49.5%)\",\"center\":\"1 (0.0%)\","
                    "\"rightInner\":\"2691 (49.5%)\",\"rightOuter\":\"0 (0.0%)\"}"))
        << r.out;
}

TEST(FuelCommand, PlanInPoundsAndAllowances) {
    // Every weight typed in pounds, the allowances too.
    auto r = RunCli({"--json",  "fuel",         "plan",      "A320",  "--distance", "500",    "--altitude",
                     "33000",   "--cost-index", "50",        "--zfw", "121253",     "--taxi", "440",
                     "--final", "2204",         "--reserve", "5",     "--unit",     "lb"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // At 2.2046 lb to the kilogram, 440 lb is about 199.6 kg and 2204 lb about 999.7 kg; both lose
    // the fraction and become 199 and 999.
    EXPECT_TRUE(
        Has(r.out, "\"zeroFuelWeightKg\":55000,\"taxiFuelKg\":199,\"routeReservePercent\":5,\"finalFuelKg\":999"))
        << r.out;
    // Block fuel is 3984 + 199 + 199 + 999 = 5381 kg, 2 kg less than in the kilogram plan, and is
    // shown as 11862 lb.
    EXPECT_TRUE(Has(r.out, "\"tripFuel\":\"8783\",\"fob\":\"11862\"")) << r.out;
    EXPECT_TRUE(Has(r.out, "\"leftInner\":\"5930 (49.5%)\"")) << r.out;

    // An allowance given as 0 counts as given and is not replaced by its default, so the block
    // equals the trip fuel.
    auto none = RunCli({"--json", "fuel", "plan", "A320", "--distance", "500", "--altitude", "33000", "--cost-index",
                        "50", "--zfw", "55000", "--taxi", "0", "--final", "0", "--reserve", "0"});
    ASSERT_EQ(none.exitCode, 0);
    EXPECT_TRUE(Has(none.out, "\"blockFuelKg\":3984")) << none.out;
}

// The allowances left out are the window's opening texts, converted as the window's unit switch converts them
// (Taxi 440 and Final 2204 lb), or the flight plan's converted the same way; those given are typed in the unit asked
// for.
TEST(FuelCommand, AllowancesInEveryUnitWithAndWithoutAPlan) {
    const std::string plan = std::string(QUORVANE_SOURCE_DIR) + "/tests/data/ofp/a320_kgs.xml";
    struct Case {
        std::string unit;
        bool explicitAllowances;
        bool withPlan;
        std::string expected;  // taxiFuelKg .. finalFuelKg in the JSON
    };
    // A default passes through whole pounds and back: a plan's 1120 kg becomes 2469 lb, which
    // returns as 1119 kg. Typed values are converted once, so 661 lb is 299 kg and 3307 lb is 1500
    // kg, with or without a plan.
    const Case cases[] = {
        {"kg", false, false, "\"taxiFuelKg\":200,\"routeReservePercent\":5,\"finalFuelKg\":1000"},
        {"lb", false, false, "\"taxiFuelKg\":199,\"routeReservePercent\":5,\"finalFuelKg\":999"},
        {"kg", true, false, "\"taxiFuelKg\":661,\"routeReservePercent\":3,\"finalFuelKg\":3307"},
        {"lb", true, false, "\"taxiFuelKg\":299,\"routeReservePercent\":3,\"finalFuelKg\":1500"},
        // The plan's taxi 200, reserve 1120 and contingency 271 of a 5420 kg trip (5 %).
        {"kg", false, true, "\"taxiFuelKg\":200,\"routeReservePercent\":5,\"finalFuelKg\":1120"},
        {"lb", false, true, "\"taxiFuelKg\":199,\"routeReservePercent\":5,\"finalFuelKg\":1119"},
        {"kg", true, true, "\"taxiFuelKg\":661,\"routeReservePercent\":3,\"finalFuelKg\":3307"},
        {"lb", true, true, "\"taxiFuelKg\":299,\"routeReservePercent\":3,\"finalFuelKg\":1500"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--json", "fuel", "plan", "A320", "--unit", c.unit};
        if (c.withPlan)
            args.insert(args.end(), {"--ofp", plan});
        else
            args.insert(args.end(),
                        {"--distance", "500", "--altitude", "33000", "--cost-index", "50", "--zfw", "121253"});
        // The same three numbers are used for both units, so a row shows whether they were read as
        // kilograms or as pounds.
        if (c.explicitAllowances) args.insert(args.end(), {"--taxi", "661", "--final", "3307", "--reserve", "3"});
        auto r = RunCli(args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(Has(r.out, c.expected))
            << c.unit << " explicit " << c.explicitAllowances << " plan " << c.withPlan << "\n"
            << r.out;
    }
}

TEST(FuelCommand, ShortfallIsAWarningAfterTheResults) {
    auto r = RunCli({"--json", "fuel", "plan", "a321", "--distance", "2500", "--altitude", "33000", "--cost-index",
                     "50", "--zfw", "70000"});
    EXPECT_EQ(r.exitCode, 0);
    // The warning goes to standard error and the exit code stays 0, so standard output still holds
    // the complete JSON.
    EXPECT_EQ(r.err, "This aircraft can not take enough fuel for this trip !!\n");
    EXPECT_TRUE(Has(r.out, "\"shortfallKg\":3000")) << r.out;
    // The A321 shows dashes for its outer tank, where the A320 above shows 0 (0.0%).
    EXPECT_TRUE(Has(r.out, "\"leftOuter\":\"---\",\"leftInner\":\"6084 (100.0%)\",\"center\":\"6437 (100.0%)\""))
        << r.out;
}

TEST(FuelCommand, MandatoryFieldsAndUsage) {
    struct Case {
        std::string distance, altitude, costIndex, zfw, unit;
    };
    // One figure per row is unusable. In the last row 1 lb is less than half a kilogram and
    // becomes 0 kg, so the field counts as not filled although the typed number is positive.
    const Case refused[] = {
        {"500", "33000", "0", "55000", "kg"},
        {"0", "33000", "50", "55000", "kg"},
        {"500", "-1", "50", "55000", "kg"},
        {"500", "33000", "50", "1", "lb"},
    };
    for (const Case& c : refused) {
        auto r = RunCli({"fuel", "plan", "A320", "--distance", c.distance, "--altitude", c.altitude, "--cost-index",
                         c.costIndex, "--zfw", c.zfw, "--unit", c.unit});
        // A complete command with refused figures gives 1; the absent options, unknown type and
        // unknown subcommand below give 2.
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, "All the mandatory fields must be filled.\n");
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_EQ(RunCli({"fuel", "plan", "A320", "--distance", "500"}).exitCode, 2);
    EXPECT_EQ(RunCli({"fuel", "plan", "B737", "--distance", "1", "--altitude", "1", "--cost-index", "1", "--zfw", "1"})
                  .exitCode,
              2);
    EXPECT_EQ(RunCli({"fuel", "refuel", "A320"}).exitCode, 2);
    EXPECT_EQ(RunCli({"fuel"}).exitCode, 2);
}

}  // namespace
}  // namespace quorvane::test
