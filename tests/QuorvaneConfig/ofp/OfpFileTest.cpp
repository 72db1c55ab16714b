// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a flight plan: every sample, every refusal, the file's own failures.
#include "QuorvaneConfig/ofp/OfpFile.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace quorvane::config {
namespace {

// Checks how the text of a flight plan becomes an OfpData or a message saying why it was refused.
// Sample gives the path of a file in the source tree's test data, SampleText loads it, and Edited
// swaps one piece of it, so that a test can break a single field and pass the text straight to
// ParseOfp. ReadOfpFile is used where the file itself is the subject. Both return the same kind of
// result: ofp set and error empty on success, ofp unset and error filled on refusal. Expected
// weights are in kilograms even when the plan is in pounds.
std::string Sample(const std::string& name) { return std::string(QUORVANE_SOURCE_DIR) + "/tests/data/ofp/" + name; }

std::string SampleText(const std::string& name) {
    // Binary mode keeps the bytes as they are on disk, which matters where the text's size is used
    // to pad a file to an exact length. A file that cannot be opened gives an empty string here,
    // and Edited then reports the text it could not find.
    std::ifstream in(Sample(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sample with one piece of text replaced; the replaced text must be there.
std::string Edited(const std::string& name, const std::string& from, const std::string& to) {
    std::string text = SampleText(name);
    // Only the first occurrence is replaced, so the piece searched for has to include enough of
    // its tag to be unique.
    const auto at = text.find(from);
    // An ASSERT cannot be used in a function that returns a value. The failure is recorded here
    // and the text goes back unedited, because replace would throw if given npos as a position.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(OfpFile, ReadsEverySampleInKilograms) {
    struct Case {
        const char* file;
        AircraftType type;
        bool pounds;
        // True when the distance was taken from general/route_distance, as in the A318 sample,
        // instead of general/air_distance.
        bool routeDistance;
        std::int32_t costIndex, altitudeFt, distanceNm, passengers, cargoKg, zfwKg, taxiKg, rampKg, reserveKg;
    };
    // Pounds times 0.4536, to the nearest kilogram: 113932 lbs is 51679.56 kg.
    const Case cases[] = {
        {"a320_kgs.xml", AircraftType::kA320, false, false, 30, 35000, 742, 142, 2365, 55426, 200, 8201, 1120},
        {"a319_lbs.xml", AircraftType::kA319, true, false, 45, 37000, 1642, 110, 2101, 51680, 200, 13748, 1247},
        {"a318_kgs_route_distance.xml", AircraftType::kA318, false, true, 20, 27000, 389, 32, 310, 42014, 150, 4770,
         980},
        {"a321_lbs.xml", AircraftType::kA321, true, false, 60, 33000, 2087, 200, 4445, 70399, 218, 20267, 1497},
        {"acj_kgs.xml", AircraftType::kACJ, false, false, 80, 41000, 3125, 22, 600, 45900, 180, 20100, 1400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const OfpReadResult read = ReadOfpFile(Sample(c.file));
        // The fields below are read through the optional, so a sample that is refused has to end
        // the test here, with its error shown.
        ASSERT_TRUE(read.ofp) << read.error;
        EXPECT_EQ(read.error, "");
        const OfpData& o = *read.ofp;
        EXPECT_EQ(o.type, c.type);
        EXPECT_EQ(o.weightsInPounds, c.pounds);
        EXPECT_EQ(o.distanceIsRouteDistance, c.routeDistance);
        EXPECT_EQ(o.costIndex, c.costIndex);
        EXPECT_EQ(o.initialAltitudeFt, c.altitudeFt);
        EXPECT_EQ(o.distanceNm, c.distanceNm);
        EXPECT_EQ(o.passengers, c.passengers);
        EXPECT_EQ(o.cargoKg, c.cargoKg);
        EXPECT_EQ(o.estimatedZeroFuelWeightKg, c.zfwKg);
        EXPECT_EQ(o.taxiFuelKg, c.taxiKg);
        EXPECT_EQ(o.rampFuelKg, c.rampKg);
        EXPECT_EQ(o.reserveFuelKg, c.reserveKg);
    }
    // Dereferenced without a check because the loop above has already read this sample, and its
    // ASSERT would have ended the test otherwise.
    const OfpData acj = *ReadOfpFile(Sample("acj_kgs.xml")).ofp;
    // The code stays A319 as the plan gives it; only the type and the label turn the aircraft into
    // an ACJ.
    EXPECT_EQ(acj.icaoCode, "A319");
    EXPECT_EQ(acj.aircraftName, "A319 ACJ");
    EXPECT_EQ(OfpAircraftLabel(acj), "ACJ");
}

// The code decides the type, ignoring case and surrounding white space, and has to match as a
// whole: A3200 gives kNone. The name matters only for an A319, so "ACJ318" with code A318 stays an
// A318, while "A319CJ" and a lower case "acj" both make an A319 an ACJ.
TEST(OfpFile, TellsTheTypeFromTheCodeAndTheAcjFromItsName) {
    const struct {
        const char* code;
        const char* name;
        AircraftType type;
    } cases[] = {
        {"A320", "", AircraftType::kA320},
        {" a321\n", "A321-200", AircraftType::kA321},
        {"A318", "ACJ318", AircraftType::kA318},
        {"A319", "A319-100", AircraftType::kA319},
        {"A319", "A319 ACJ", AircraftType::kACJ},
        {"A319", "ACJ319neo", AircraftType::kACJ},
        {"A319", "A319CJ", AircraftType::kACJ},
        {"a319", "corporate acj", AircraftType::kACJ},
        {"A20N", "A320neo", AircraftType::kNone},
        {"B738", "", AircraftType::kNone},
        {"", "", AircraftType::kNone},
        {"A3200", "", AircraftType::kNone},
    };
    for (const auto& c : cases) EXPECT_EQ(OfpAircraftType(c.code, c.name), c.type) << c.code << " / " << c.name;
}

// Every field refused names itself; the first fault found is the one reported.
// The allowances a plan may leave out: absent or empty is 0 (or nothing), present and malformed is refused.
TEST(OfpFile, OptionalFuelFieldsPresentAbsentAndMalformed) {
    struct Case {
        const char* from;
        const char* to;
        // extraKg is the sum of fuel/extra and fuel/etops: 150 and 320 give 470, and etops without
        // extra gives 320.
        std::int32_t alternateKg, extraKg;
        // Unlike the two figures above, which fall back to 0, these stay unset when the field is
        // missing or blank, so an unknown burn differs from a burn of zero.
        std::optional<std::int32_t> enrouteKg, contingencyKg;
        // Counts the fuel fields that are present with a value, even a value of 0. The sample has
        // 6 with its extra of 0; adding etops makes 7, and emptying extra leaves 5.
        int components;
        const char* error;  // empty: read
    };
    const Case cases[] = {
        {"<extra>0</extra>", "<extra>0</extra>", 1190, 0, 5420, 271, 6, ""},
        {"<extra>0</extra>", "<extra>150</extra><etops>320</etops>", 1190, 470, 5420, 271, 7, ""},
        {"<extra>0</extra>", "<etops>320</etops>", 1190, 320, 5420, 271, 6, ""},
        {"<extra>0</extra>", "<extra/>", 1190, 0, 5420, 271, 5, ""},
        {"<alternate_burn>1190</alternate_burn>", "", 0, 0, 5420, 271, 5, ""},
        {"<enroute_burn>5420</enroute_burn>", "", 1190, 0, std::nullopt, 271, 5, ""},
        {"<contingency>271</contingency>", "<contingency> </contingency>", 1190, 0, 5420, std::nullopt, 5, ""},
        {"<alternate_burn>1190",
         "<alternate_burn>-1190",
         0,
         0,
         {},
         {},
         0,
         "The flight plan's field fuel/alternate_burn is negative: -1190."},
        {"<extra>0</extra>",
         "<extra>0</extra><etops>n/a</etops>",
         0,
         0,
         {},
         {},
         0,
         "The flight plan's field fuel/etops is not a number: \"n/a\"."},
        {"<extra>0</extra>",
         "<extra>600000</extra>",
         0,
         0,
         {},
         {},
         0,
         "The flight plan's field fuel/extra is above 500,000 kg: 600000 kgs."},
        {"<contingency>271",
         "<contingency>5%",
         0,
         0,
         {},
         {},
         0,
         "The flight plan's field fuel/contingency is not a number: \"5%\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const OfpReadResult read = ParseOfp(Edited("a320_kgs.xml", c.from, c.to));
        EXPECT_EQ(read.error, c.error);
        // For a refused row the error compared above is the whole check; the figures in its table
        // row are only fillers.
        if (!read.ofp) continue;
        EXPECT_EQ(read.ofp->alternateFuelKg, c.alternateKg);
        EXPECT_EQ(read.ofp->extraFuelKg, c.extraKg);
        EXPECT_EQ(read.ofp->enrouteBurnKg, c.enrouteKg);
        EXPECT_EQ(read.ofp->contingencyFuelKg, c.contingencyKg);
        EXPECT_EQ(read.ofp->fuelComponents, c.components);
    }
    // Pounds are turned into kilograms like every weight: 2310 and 500 lbs.
    const OfpData lbs = *ReadOfpFile(Sample("a319_lbs.xml")).ofp;
    // 2310 x 0.4536 = 1047.816, which rounds up to 1048; the 500 lbs below give 226.8 and so 227.
    EXPECT_EQ(lbs.alternateFuelKg, 1048);
    EXPECT_EQ(lbs.extraFuelKg, 227);
    EXPECT_EQ(lbs.enrouteBurnKg, 10501);
    EXPECT_EQ(lbs.contingencyFuelKg, 525);
    // The payload and the weight per passenger, for the holds: 25532 and 190 lbs.
    EXPECT_EQ(lbs.payloadKg, 11581);
    // 190 x 0.4536 = 86.184, rounded down to 86.
    EXPECT_EQ(lbs.passengerWeightKg, 86);
    // Without a payload the plan is still accepted. The payload is left unset rather than 0, and
    // the passenger weight is read independently of it.
    const OfpData noPayload = *ParseOfp(Edited("a320_kgs.xml", "<payload>13015</payload>", "")).ofp;
    EXPECT_EQ(noPayload.payloadKg, std::nullopt);
    EXPECT_EQ(noPayload.passengerWeightKg, 75);
}

// Each row breaks one field of a good sample and expects the message to name it and quote the
// value as written, in the plan's own unit. A blank required field is refused as empty, where a
// blank optional one passes. A number with 41 digits is reported as above the limit, not as
// malformed. Without either distance field, the message asks for air_distance. In the last row the
// stray "<" wins over the bad cost index, since the text has to be XML before its fields are
// looked at.
TEST(OfpFile, RefusesEachBrokenFieldNamingIt) {
    const struct {
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"a320_kgs.xml", "<units>kgs</units>", "<units>tonnes</units>",
         "The flight plan's field params/units is neither kgs nor lbs: \"tonnes\"."},
        {"a320_kgs.xml", "<units>kgs</units>", "", "The flight plan has no field params/units."},
        {"a320_kgs.xml", "<icaocode>A320</icaocode>", "", "The flight plan has no field aircraft/icaocode."},
        {"a320_kgs.xml", "<costindex>30</costindex>", "<costindex>AUTO</costindex>",
         "The flight plan's field general/costindex is not a number: \"AUTO\"."},
        {"a320_kgs.xml", "<costindex>30</costindex>", "<costindex> </costindex>",
         "The flight plan's field general/costindex is empty."},
        {"a320_kgs.xml", "<costindex>30</costindex>", "<costindex>1500</costindex>",
         "The flight plan's field general/costindex is above 999: 1500."},
        {"a320_kgs.xml", "<initial_altitude>35000", "<initial_altitude>47000",
         "The flight plan's field general/initial_altitude is above 45,000 ft: 47000."},
        {"a320_kgs.xml", "<air_distance>742", "<air_distance>12000",
         "The flight plan's field general/air_distance is above 10,000 NM: 12000."},
        {"a320_kgs.xml", "<air_distance>742</air_distance>", "<air_distance>7e2</air_distance>",
         "The flight plan's field general/air_distance is not a number: \"7e2\"."},
        {"a318_kgs_route_distance.xml", "<route_distance>389", "<route_distance>10001",
         "The flight plan's field general/route_distance is above 10,000 NM: 10001."},
        {"a318_kgs_route_distance.xml", "<route_distance>389</route_distance>", "",
         "The flight plan has no field general/air_distance."},
        {"a320_kgs.xml", "<pax_count>142", "<pax_count>1200",
         "The flight plan's field weights/pax_count is above 1,000 passengers: 1200."},
        {"a320_kgs.xml", "<pax_count>142", "<pax_count>142 pax",
         "The flight plan's field weights/pax_count is not a number: \"142 pax\"."},
        {"a320_kgs.xml", "<pax_count>142", "<pax_count>-142",
         "The flight plan's field weights/pax_count is negative: -142."},
        {"a320_kgs.xml", "<taxi>200", "<taxi>-200", "The flight plan's field fuel/taxi is negative: -200."},
        {"a320_kgs.xml", "<cargo>2365", "<cargo>600000",
         "The flight plan's field weights/cargo is above 500,000 kg: 600000 kgs."},
        {"a319_lbs.xml", "<est_zfw>113932", "<est_zfw>1200000",
         "The flight plan's field weights/est_zfw is above 500,000 kg: 1200000 lbs."},
        {"a320_kgs.xml", "<plan_ramp>8201", "<plan_ramp>99999999999999999999999999999999999999999",
         "The flight plan's field fuel/plan_ramp is above 500,000 kg: 99999999999999999999999999999999999999999 "
         "kgs."},
        {"a320_kgs.xml", "<plan_ramp>8201</plan_ramp>", "<plan_ramp>nan</plan_ramp>",
         "The flight plan's field fuel/plan_ramp is not a number: \"nan\"."},
        {"a320_kgs.xml", "<reserve>1120</reserve>", "", "The flight plan has no field fuel/reserve."},
        {"a320_kgs.xml", "<costindex>30</costindex>", "<costindex>AUTO</costindex><",
         "The file is not a flight plan (OFP): it is not XML ("},
    };
    for (const auto& c : cases) {
        // The trace names the replacement, because many rows edit the same sample and the file
        // name would not tell them apart.
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const OfpReadResult read = ParseOfp(Edited(c.file, c.from, c.to));
        EXPECT_FALSE(read.ofp);
        // Only the start is compared: the message for text that is not XML goes on after the
        // parenthesis with the parser's own details.
        EXPECT_EQ(read.error.substr(0, std::string(c.message).size()), c.message);
        EXPECT_FALSE(read.error.empty());
    }
}

TEST(OfpFile, WholeFiguresAndOneMillionPoundsStillFit) {
    // Fractions round to the nearest; a plan in pounds is checked against the kilogram limit.
    const OfpReadResult read = ParseOfp(Edited("a319_lbs.xml", "<est_zfw>113932", "<est_zfw>1000000.5"));
    ASSERT_TRUE(read.ofp) << read.error;
    // 1000000.5 x 0.4536 = 453600.2268. The figure in pounds is above 500,000, so the plan would
    // be refused if the limit were applied before the conversion.
    EXPECT_EQ(read.ofp->estimatedZeroFuelWeightKg, 453600);
    const OfpReadResult signs = ParseOfp(Edited("a320_kgs.xml", "<taxi>200", "<taxi>+199.5"));
    ASSERT_TRUE(signs.ofp) << signs.error;
    // A leading plus sign is accepted, and 199.5 becomes 200.
    EXPECT_EQ(signs.ofp->taxiFuelKg, 200);
}

// These samples are refused at successive stages: the text is not XML, the root element is a
// different one, a required field is missing, or a field holds something that is not a number.
TEST(OfpFile, RefusesFilesThatAreNoFlightPlan) {
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"not_xml.xml", "The file is not a flight plan (OFP): it is not XML ("},
        {"not_ofp.xml", "The file is not a flight plan (OFP): its root element is <flightplan>, not <OFP>."},
        {"missing_zfw.xml", "The flight plan has no field weights/est_zfw."},
        // The entity is never fetched: the field holds its reference, which is no number.
        {"external_entity.xml", "The flight plan's field weights/pax_count is not a number: \"&pax;\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const OfpReadResult read = ReadOfpFile(Sample(c.file));
        EXPECT_FALSE(read.ofp);
        EXPECT_EQ(read.error.substr(0, std::string(c.message).size()), c.message);
    }
    // Empty text takes the same path as any other text that is not XML. Here the message is
    // compared in full, including the parser's part.
    EXPECT_EQ(ParseOfp("").error,
              "The file is not a flight plan (OFP): it is not XML (No document element found at byte 0).");
}

TEST(OfpFile, RefusesWhatCannotBeReadAndWhatIsTooLarge) {
    test::TempDir dir;
    const OfpReadResult missing = ReadOfpFile(dir / "nowhere.xml");
    EXPECT_FALSE(missing.ofp);
    // rfind with position 0 finds the text only at the very start, so this is a prefix test; the
    // reason in parentheses is left open. The slash binds tighter than the plus signs, so the path
    // is built before the pieces are joined.
    EXPECT_EQ(missing.error.rfind("The flight plan could not be read: " + dir / "nowhere.xml" + " (", 0), 0u)
        << missing.error;

    // A directory exists but holds no text to read, and it has to be refused as well.
    EXPECT_FALSE(ReadOfpFile(dir.Path()).ofp);

    // Just above the limit: refused before it is parsed, whatever it holds.
    const std::string text = SampleText("a320_kgs.xml");
    // The padding brings the file to kOfpMaxFileBytes + 1 bytes. White space after the root
    // element is still valid XML, so size is the only ground for refusal. The sample has to stay
    // smaller than the limit for this subtraction to work.
    const std::string big = dir.Write("big.xml", text + std::string(kOfpMaxFileBytes - text.size() + 1, ' '));
    const OfpReadResult large = ReadOfpFile(big);
    EXPECT_FALSE(large.ofp);
    EXPECT_EQ(large.error, "The file is too large for a flight plan (more than 8 MB): " + big);
    // At the limit it is still read.
    const std::string fits = dir.Write("fits.xml", text + std::string(kOfpMaxFileBytes - text.size(), ' '));
    // The same padding with one space less gives exactly kOfpMaxFileBytes, so the limit itself is
    // included. The second read runs only if the expectation fails, to supply the error text.
    EXPECT_TRUE(ReadOfpFile(fits).ofp) << ReadOfpFile(fits).error;
}

}  // namespace
}  // namespace quorvane::config
