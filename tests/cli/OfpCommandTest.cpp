// SPDX-License-Identifier: GPL-3.0-or-later
// ofp show, and --ofp of payload set and fuel plan: the plan's figures as
// defaults, explicit options over them, refusals that change nothing.
#include "tests/support/ProcessRunner.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace quorvane::test {
namespace {

// Checks how a flight plan file feeds the commands. ofp show prints the figures read from it;
// payload set and fuel plan take them as defaults, which options on the command line replace one
// by one. Sample names the plans in the source tree, and EditedSample writes a changed copy into a
// temporary folder when a test needs a figure no sample has. Refused plans give exit code 1 and
// leave the aircraft file alone, while wrong use of the options gives 2. This path is the aircraft
// file that the payload tests write and read back.
constexpr const char* kCfm = "SimObjects/Airplanes/Halvorn ZKT A320/Aircraft.cfg";

std::string Sample(const std::string& name) { return std::string(QUORVANE_SOURCE_DIR) + "/tests/data/ofp/" + name; }

// Binary mode keeps the line breaks as they are in the file. A file that cannot be opened gives an
// empty string, which then shows up as a failed search in the callers.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A sample with one piece of text replaced, written into dir.
std::string EditedSample(const TempDir& dir, const std::string& name, const std::string& from, const std::string& to) {
    std::string text = ReadText(Sample(name));
    // Replaces the first match only, so the text passed in should include enough of the
    // surrounding tags to be unambiguous.
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // replace would throw for npos; with this guard the failed EXPECT above reports the text that
    // was not found.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return dir.Write(name, text);
}

TEST(OfpCommand, ShowsTheFiguresReadInKilograms) {
    auto json = RunCli({"--json", "ofp", "show", Sample("a319_lbs.xml")});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // The whole object is compared, which fixes the order of the members too. The plan is in
    // pounds and units says so, while the weights are kilograms. The parts add up to the ramp
    // fuel: 200 + 1247 + 1048 + 227 + 10501 + 525 = 13748.
    EXPECT_EQ(json.out,
              "{\"type\":\"A319\",\"icaoCode\":\"A319\",\"name\":\"A319-100 IAE\",\"units\":\"lbs\",\"costIndex\":45,"
              "\"initialAltitudeFt\":37000,\"distanceNm\":1642,\"distanceField\":\"air_distance\",\"passengers\":110,"
              "\"cargoKg\":2101,\"estimatedZeroFuelWeightKg\":51680,\"taxiFuelKg\":200,\"rampFuelKg\":13748,"
              "\"reserveFuelKg\":1247,\"alternateFuelKg\":1048,\"extraFuelKg\":227,\"enrouteBurnKg\":10501,"
              "\"contingencyFuelKg\":525}\n");
    auto text = RunCli({"ofp", "show", Sample("a318_kgs_route_distance.xml")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // distanceField tells which field of the plan supplied the distance: route_distance here,
    // air_distance in the sample above.
    EXPECT_TRUE(Has(text.out, "distanceField              route_distance\n")) << text.out;
    EXPECT_TRUE(Has(text.out, "distanceNm                 389\n")) << text.out;
}

TEST(OfpCommand, ATypeOfAnotherFamilyIsNamedAsSuch) {
    TempDir dir;
    std::string plan = ReadText(Sample("a320_kgs.xml"));
    const auto at = plan.find("<icaocode>A320</icaocode>");
    ASSERT_NE(at, std::string::npos);
    // 25 is the length of the tag with its four-letter code, so the whole element is exchanged.
    plan.replace(at, 25, "<icaocode>B738</icaocode>");
    plan.replace(plan.find("A320-200 CFM"), 12, "B737-800");
    dir.Write("b738.xml", plan);
    auto json = RunCli({"--json", "ofp", "show", dir / "b738.xml"});
    ASSERT_EQ(json.exitCode, 0) << json.err;
    // Showing a plan does not need a supported aircraft: the type is null, the code from the plan
    // is still printed and the command succeeds.
    EXPECT_TRUE(Has(json.out, "{\"type\":null,\"icaoCode\":\"B738\"")) << json.out;
    auto text = RunCli({"ofp", "show", dir / "b738.xml"});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Has(text.out, "type                       not supported\n")) << text.out;
}

TEST(OfpCommand, RefusalsAndUsage) {
    auto broken = RunCli({"--json", "ofp", "show", Sample("missing_zfw.xml")});
    EXPECT_EQ(broken.exitCode, 1);
    // The message names the absent field by its path in the plan, and --json repeats it on
    // standard output.
    EXPECT_EQ(broken.err, "The flight plan has no field weights/est_zfw.\n");
    EXPECT_EQ(broken.out, "{\"error\":\"The flight plan has no field weights/est_zfw.\"}\n");
    auto missing = RunCli({"ofp", "show", "/nonexistent/plan.xml"});
    EXPECT_EQ(missing.exitCode, 1);
    // The comparison stops at the parenthesis, because the system's reason follows it.
    EXPECT_TRUE(Has(missing.err, "The flight plan could not be read: /nonexistent/plan.xml (")) << missing.err;
    // No subcommand, an unknown one, no file, two files and an unknown option: each is refused
    // before a plan matters.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"ofp"}, {"ofp", "load", "x"}, {"ofp", "show"}, {"ofp", "show", "a", "b"}, {"ofp", "show", "--x", "a"}})
        EXPECT_EQ(RunCli(args).exitCode, 2) << args.back();
}

TEST(OfpCommand, PayloadSetTakesThePlansLoadUnlessGiven) {
    TempDir root;
    root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\n");
    auto r = RunCli({"--root", root.Path(), "--json", "payload", "set", "A320", "--ofp", Sample("a320_kgs.xml")});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // 142 passengers as 11 + 131; 2365 kg of cargo as 30 % of each hold.
    EXPECT_TRUE(Has(r.out, "\"payload\":{\"first\":11,\"second\":131,\"forward\":30,\"aft\":30}")) << r.out;

    auto over = RunCli({"--root", root.Path(), "--json", "payload", "set", "A320", "--ofp", Sample("a320_kgs.xml"),
                        "--first", "2", "--aft", "90"});
    ASSERT_EQ(over.exitCode, 0) << over.err;
    // The two options replace their own sliders; second and forward still come from the plan.
    EXPECT_TRUE(Has(over.out, "\"payload\":{\"first\":2,\"second\":131,\"forward\":30,\"aft\":90}")) << over.out;

    // Another type's plan, or a broken one: the file stays as it was.
    const std::string before = root.Read(kCfm);
    auto other = RunCli({"--root", root.Path(), "payload", "set", "A320", "--ofp", Sample("a321_lbs.xml")});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.err, "This flight plan is for the A321; the aircraft chosen is the A320. Nothing was changed.\n");
    auto broken = RunCli({"--root", root.Path(), "payload", "set", "A320", "--ofp", Sample("not_xml.xml")});
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_TRUE(Has(broken.err, "The file is not a flight plan (OFP): it is not XML")) << broken.err;
    EXPECT_EQ(root.Read(kCfm), before);
    // payload show does not accept --ofp, so this is a usage error although the plan itself fits
    // the aircraft.
    EXPECT_EQ(RunCli({"--root", root.Path(), "payload", "show", "A320", "--ofp", Sample("a320_kgs.xml")}).exitCode, 2);
}

TEST(OfpCommand, FuelPlanTakesThePlansFlightUnlessGiven) {
    auto plan = RunCli({"--json", "fuel", "plan", "A320", "--ofp", Sample("a320_kgs.xml")});
    ASSERT_EQ(plan.exitCode, 0) << plan.err;
    // The zero fuel weight is the plan's estimate, the same 55,426 kg that payload set shows for
    // comparison.
    EXPECT_TRUE(Has(plan.out, "{\"type\":\"A320\",\"unit\":\"kg\",\"zeroFuelWeightKg\":55426,\"taxiFuelKg\":200,"))
        << plan.out;
    // The same flight and allowances typed by hand give the same plan; the plan's own figures follow it.
    auto typed = RunCli({"--json",  "fuel",         "plan",        "A320",  "--distance", "742",    "--altitude",
                         "35000",   "--cost-index", "30",          "--zfw", "55426",      "--taxi", "200",
                         "--final", "1120",         "--alternate", "1190",  "--reserve",  "5"});
    // Cuts the closing "}\n" from the run typed by hand and requires the other output to start
    // with the rest and go on with a comma, since the plan's own members are appended there. An
    // empty byHand makes the length wrap, which substr accepts, and the comma test then fails.
    const auto samePlan = [](const std::string& withOfp, const std::string& byHand) {
        const std::string head = byHand.substr(0, byHand.size() - 2);  // without "}\n"
        return withOfp.compare(0, head.size(), head) == 0 && withOfp[head.size()] == ',';
    };
    EXPECT_TRUE(samePlan(plan.out, typed.out)) << plan.out << "\n" << typed.out;

    // Explicit options win; weights in the unit asked for.
    auto lb = RunCli({"--json", "fuel", "plan", "ACJ", "--ofp", Sample("acj_kgs.xml"), "--unit", "lb", "--distance",
                      "500", "--taxi", "0"});
    ASSERT_EQ(lb.exitCode, 0) << lb.err;
    // Distance and taxi repeat the two overrides; the other figures are the plan's. The weights
    // are written in pounds, because typed weights are read in the unit asked for.
    auto lbTyped = RunCli({"--json", "fuel", "plan", "ACJ", "--unit", "lb", "--distance", "500", "--altitude", "41000",
                           "--cost-index", "80", "--zfw", "101190", "--taxi", "0", "--final", "3086"});
    EXPECT_TRUE(samePlan(lb.out, lbTyped.out)) << lb.out << "\n" << lbTyped.out;

    // The ACJ and the A319 count as different types, so the plan of one is refused for the other.
    auto other = RunCli({"fuel", "plan", "A319", "--ofp", Sample("acj_kgs.xml")});
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.err, "This flight plan is for the ACJ; the aircraft chosen is the A319. Nothing was changed.\n");
    EXPECT_TRUE(other.out.empty());
    // fuel trip has no --ofp option; fuel plan is the fuel command that takes a plan.
    EXPECT_EQ(RunCli({"fuel", "trip", "A320", "--ofp", Sample("a320_kgs.xml")}).exitCode, 2);
}

// A plan figure that would leave a mandatory field at 0 is refused naming it, unless an option replaces it; a plan
// whose fuel does not add up to its ramp fuel is planned with a notice in the text and the JSON.
TEST(OfpCommand, FuelPlanRefusesAZeroFigureAndNotesARampFuelGap) {
    TempDir dir;
    // The opening bracket after the number makes the match cover the complete value, so 30 is not
    // found inside a longer number.
    const std::string zeroCi = EditedSample(dir, "a320_kgs.xml", "<costindex>30<", "<costindex>0<");
    auto refused = RunCli({"fuel", "plan", "A320", "--ofp", zeroCi});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err, "The flight plan's general/costindex is 0; the fuel planner needs a cost index from 1.\n");
    EXPECT_TRUE(refused.out.empty());
    // The same plan works once an option supplies the cost index: the check applies to the figure
    // that will be used, not to the one in the file.
    EXPECT_EQ(RunCli({"fuel", "plan", "A320", "--ofp", zeroCi, "--cost-index", "40"}).exitCode, 0);

    auto text = RunCli({"fuel", "plan", "ACJ", "--ofp", Sample("acj_kgs.xml")});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    // The gap is 20,100 - 17,480 = 2,620 kg. It is a notice and not a refusal, so the exit code
    // stays 0.
    EXPECT_TRUE(Has(text.out,
                    "Notice: The flight plan's fuel components add up to 17,480 kg, 2,620 kg less than "
                    "its ramp fuel of 20,100 kg.\n"))
        << text.out;
    auto json = RunCli({"--json", "fuel", "plan", "ACJ", "--ofp", Sample("acj_kgs.xml")});
    EXPECT_TRUE(Has(json.out, "\"notices\":[\"The flight plan's fuel components add up to 17,480 kg")) << json.out;
    auto none = RunCli({"--json", "fuel", "plan", "A320", "--ofp", Sample("a320_kgs.xml")});
    // This plan's parts match its ramp fuel (5420 + 271 + 1190 + 1120 + 0 + 200 = 8201), and the
    // list is then present but empty.
    EXPECT_TRUE(Has(none.out, "\"notices\":[]")) << none.out;
}

// --block plan loads the plan's ramp fuel, split like any block of that weight; the computed figures and the plan's
// beside them stay in the output.
TEST(OfpCommand, FuelPlanLoadsThePlansBlockFuelAndShowsThePlanBesideOurs) {
    auto plan = RunCli({"--json", "fuel", "plan", "A320", "--ofp", Sample("a320_kgs.xml"), "--block", "plan"});
    ASSERT_EQ(plan.exitCode, 0) << plan.err;
    // Two inner tanks of 4100 kg hold 8200 kg, and the odd kilogram goes into the center tank.
    EXPECT_TRUE(Has(plan.out, "\"blockFuelKg\":8201,\"innerTankKg\":4100,\"outerTankKg\":0,\"centerTankKg\":1,"))
        << plan.out;
    EXPECT_TRUE(Has(plan.out, "\"computedBlockFuelKg\":8045,")) << plan.out;
    // A difference is our figure less the plan's. Our trip is 5272 kg, 148 less than 5420, and 5 %
    // of it is 263 kg, 8 less than 271. Together they make up the 156 kg between the computed 8045
    // and the plan's 8201.
    EXPECT_TRUE(Has(plan.out,
                    "\"plan\":{\"tripFuelKg\":5420,\"contingencyFuelKg\":271,\"alternateFuelKg\":1190,"
                    "\"finalFuelKg\":1120,\"extraFuelKg\":0,\"taxiFuelKg\":200,\"blockFuelKg\":8201},"
                    "\"difference\":{\"tripFuelKg\":-148,\"contingencyFuelKg\":-8,\"alternateFuelKg\":0,"
                    "\"finalFuelKg\":0,\"extraFuelKg\":0,\"taxiFuelKg\":0,\"blockFuelKg\":-156}"))
        << plan.out;
    // The same block typed as a weight loads the same tanks.
    auto typed = RunCli({"--json", "fuel", "plan", "A320", "--ofp", Sample("a320_kgs.xml"), "--block", "8201"});
    EXPECT_TRUE(Has(typed.out, "\"blockFuelKg\":8201,\"innerTankKg\":4100,\"outerTankKg\":0,\"centerTankKg\":1,"))
        << typed.out;
    // Without a plan the plan's figures are absent.
    auto none = RunCli({"--json", "fuel", "plan", "A320", "--distance", "500", "--altitude", "33000", "--cost-index",
                        "50", "--zfw", "55000", "--block", "20000"});
    ASSERT_EQ(none.exitCode, 0);
    // The block keeps the requested 20000 kg even though the warning below says the aircraft
    // cannot take enough fuel.
    EXPECT_TRUE(Has(none.out, "\"blockFuelKg\":20000,")) << none.out;
    EXPECT_FALSE(Has(none.out, "\"plan\":")) << none.out;
    EXPECT_EQ(none.err, "This aircraft can not take enough fuel for this trip !!\n");

    auto text = RunCli({"fuel", "plan", "A320", "--ofp", Sample("a320_kgs.xml")});
    EXPECT_TRUE(Has(text.out, "Plan trip fuel                    5420 kg   difference -148 kg\n")) << text.out;
    EXPECT_TRUE(Has(text.out, "Plan block fuel                   8201 kg   difference -156 kg\n")) << text.out;

    // --block plan has nothing to refer to without --ofp, which makes it a usage error and not a
    // refused plan.
    EXPECT_EQ(RunCli({"fuel", "plan", "A320", "--distance", "500", "--altitude", "33000", "--cost-index", "50", "--zfw",
                      "55000", "--block", "plan"})
                  .exitCode,
              2);
    // The value must be a weight or the word plan.
    EXPECT_EQ(RunCli({"fuel", "plan", "A320", "--ofp", Sample("a320_kgs.xml"), "--block", "lots"}).exitCode, 2);
}

// payload set --ofp names what of the plan's load found no room and shows the window's ZFW comparison line.
TEST(OfpCommand, PayloadSetNamesPassengersWithoutASeat) {
    TempDir root;
    root.Write(kCfm, "[WEIGHT_AND_BALANCE]\r\nempty_weight=93500\r\n");
    // A separate folder keeps the edited plan out of the aircraft tree that --root points to.
    TempDir plans;
    // The A320 seats 12 + 138 = 150, so 164 passengers leave 14 without a seat. The load is still
    // saved and the exit code is 0.
    const std::string crowded = EditedSample(plans, "a320_kgs.xml", "<pax_count>142<", "<pax_count>164<");
    auto text = RunCli({"--root", root.Path(), "payload", "set", "A320", "--ofp", crowded});
    ASSERT_EQ(text.exitCode, 0) << text.err;
    EXPECT_TRUE(Has(text.out, "Notice: 14 passengers of the plan have no seat on the A320\n")) << text.out;
    // The estimated weight is a field of its own in the plan, so it stays 55,426 kg although the
    // passenger count was edited.
    EXPECT_TRUE(Has(text.out, "OFP est. ZFW 55,426 kg")) << text.out;
    auto json = RunCli({"--root", root.Path(), "--json", "payload", "set", "A320", "--ofp", Sample("a320_kgs.xml")});
    // When the whole load fits, the JSON has an empty list of notices instead of leaving the
    // member out.
    EXPECT_TRUE(Has(json.out, "\"notices\":[]")) << json.out;
    EXPECT_TRUE(Has(json.out, "\"ofpComparison\":\"OFP est. ZFW 55,426 kg")) << json.out;
}

}  // namespace
}  // namespace quorvane::test
