// SPDX-License-Identifier: GPL-3.0-or-later
// What an imported flight plan does to the load manager and the fuel planner.
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace quorvane::config {
namespace {

OfpData Ofp(AircraftType type, std::int32_t passengers, std::int32_t cargoKg) {
    OfpData ofp;
    ofp.type = type;
    ofp.icaoCode = std::string(AircraftTypeLabel(type));
    ofp.passengers = passengers;
    ofp.cargoKg = cargoKg;
    ofp.distanceNm = 742;
    ofp.initialAltitudeFt = 35000;
    ofp.costIndex = 30;
    ofp.estimatedZeroFuelWeightKg = 55426;
    ofp.taxiFuelKg = 200;
    return ofp;
}

TEST(OfpImport, SplitsPassengersBySeatsWithLargestRemainders) {
    // passengers, first seats, second seats -> first, second
    const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t> cases[] = {
        {0, 12, 138, 0, 0},
        {142, 12, 138, 11, 131},   // 11.36 and 130.64: the larger remainder takes the last one
        {7, 12, 138, 1, 6},        // 0.56 and 6.44: here the first cabin's
        {149, 12, 138, 12, 137},   // one seat short of full
        {150, 12, 138, 12, 138},   // full
        {200, 12, 138, 12, 138},   // more than the seats: each cabin full, no more
        {32, 8, 99, 2, 30},        // A318
        {110, 8, 116, 7, 103},     // A319
        {22, 6, 36, 3, 19},        // ACJ
        {1000, 16, 169, 16, 169},  // A321, the largest count a plan may hold
        // Equal remainders: the cabin with more seats, then the first.
        {2, 10, 30, 0, 2},
        {2, 30, 10, 2, 0},
        {1, 8, 8, 1, 0},
        {3, 8, 8, 2, 1},
        {5, 0, 10, 0, 5},
        {5, 0, 0, 0, 0},
    };
    for (const auto& [passengers, firstSeats, secondSeats, first, second] : cases) {
        const CabinSplit split = SplitPassengers(passengers, firstSeats, secondSeats);
        EXPECT_EQ(split.first, first) << passengers << " over " << firstSeats << "+" << secondSeats;
        EXPECT_EQ(split.second, second) << passengers << " over " << firstSeats << "+" << secondSeats;
    }
}

TEST(OfpImport, SpreadsCargoAsOneWholePercentOfBothHolds) {
    // cargo, forward capacity, aft capacity -> percent of each hold
    const std::tuple<std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t> cases[] = {
        {0, 3402, 4536, 0},        {2365, 3402, 4536, 30},    // 29.79 %
        {39, 3402, 4536, 0},                                  // 0.49 %
        {3969, 3402, 4536, 50},                               // exactly half
        {7938, 3402, 4536, 100},   {20000, 3402, 4536, 100},  // more than the holds take
        {1, 100, 100, 1},                                     // 0.5 %: halves go up
        {3, 100, 100, 2},                                     // 1.5 %
        {199, 100, 100, 100},                                 // 99.5 %
        {500000, 5670, 5670, 100}, {10, 0, 0, 0},
    };
    for (const auto& [cargo, forward, aft, percent] : cases)
        EXPECT_EQ(CargoPercent(cargo, forward, aft), percent) << cargo << " kg in " << forward << "+" << aft;
}

TEST(OfpImport, PayloadOfEachTypeFromItsCatalogueRow) {
    const std::tuple<AircraftType, std::int32_t, std::int32_t, OfpPayload> cases[] = {
        {AircraftType::kA320, 142, 2365, {11, 131, 30, 30}},
        {AircraftType::kA318, 32, 310, {2, 30, 8, 8}},   // 310 kg of 3745: 8.28 %
        {AircraftType::kACJ, 22, 600, {3, 19, 11, 11}},  // 600 of 5280: 11.36 %
        {AircraftType::kA321, 1000, 500000, {16, 169, 100, 100}},
    };
    for (const auto& [type, passengers, cargo, expected] : cases) {
        SCOPED_TRACE(std::string(AircraftTypeLabel(type)));
        const OfpPayload payload = PayloadFromOfp(Ofp(type, passengers, cargo), *FindCatalogueEntry(type));
        EXPECT_EQ(payload, expected);
    }
}

// Passengers at our 75 kg, everything else the plan counts for them into the holds: our payload is then the plan's
// within one hold percent; what does not fit is named.
TEST(OfpImport, PayloadAsThePlanWeighsIt) {
    struct Case {
        const char* what;
        std::int32_t passengers, cargoKg;
        std::optional<std::int32_t> payloadKg, passengerWeightKg;
        std::int64_t holdKg;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        // Bags in the cargo (newer plans): payload = 142 x 75 + 2365.
        {"bags in the cargo", 142, 2365, 13015, 75, 2365, {}},
        // Bags in a passenger weight of 100 kg (older plans): 25 kg each into the holds.
        {"bags in the passenger weight", 142, 400, 14600, 100, 3950, {}},
        {"no payload field, passenger weight", 142, 400, std::nullopt, 100, 3950, {}},
        {"no payload field, no passenger weight", 142, 400, std::nullopt, std::nullopt, 400, {}},
        {"164 passengers",
         164,
         2000,
         164 * 100 + 2000,
         100,
         164 * 25 + 2000,
         {"14 passengers of the plan have no seat on the A320"}},
        {"one passenger too many",
         151,
         0,
         std::nullopt,
         std::nullopt,
         0,
         {"1 passenger of the plan has no seat on the A320"}},
        {"cargo beyond the holds",
         100,
         9178,
         100 * 75 + 9178,
         75,
         9178,
         {"1,240 kg of the plan's cargo do not fit in the holds"}},
        {"payload below our passengers", 100, 0, 7000, std::nullopt, 0, {}},
    };
    const AircraftCatalogueEntry& a320 = *FindCatalogueEntry(AircraftType::kA320);
    const std::int64_t holds = std::int64_t{a320.forwardCapacityKg} + a320.aftCapacityKg;
    ASSERT_EQ(holds, 7938);
    ASSERT_EQ(a320.firstStationSeats + a320.secondStationSeats, 150u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OfpData ofp = Ofp(AircraftType::kA320, c.passengers, c.cargoKg);
        ofp.payloadKg = c.payloadKg;
        ofp.passengerWeightKg = c.passengerWeightKg;
        EXPECT_EQ(OfpHoldLoadKg(ofp), c.holdKg);
        EXPECT_EQ(OfpPayloadNotices(ofp, a320), c.notices);
        const OfpPayload payload = PayloadFromOfp(ofp, a320);
        if (c.notices.empty() && c.payloadKg && *c.payloadKg >= c.passengers * 75) {
            const std::int64_t ours =
                (payload.firstPax + payload.secondPax) * 75 + payload.forwardPercent * holds / 100;
            EXPECT_NEAR(static_cast<double>(ours), *c.payloadKg, holds / 100.0);
        }
    }
}

TEST(OfpImport, AnotherTypeIsRefusedNamingBoth) {
    EXPECT_FALSE(OfpTypeMismatch(Ofp(AircraftType::kA320, 0, 0), AircraftType::kA320));
    EXPECT_FALSE(OfpTypeMismatch(Ofp(AircraftType::kACJ, 0, 0), AircraftType::kACJ));
    EXPECT_EQ(OfpTypeMismatch(Ofp(AircraftType::kA321, 0, 0), AircraftType::kA320).value_or(""),
              "This flight plan is for the A321; the aircraft chosen is the A320. Nothing was changed.");
    // An A319 plan is not one for the ACJ, nor the other way round.
    EXPECT_EQ(OfpTypeMismatch(Ofp(AircraftType::kA319, 0, 0), AircraftType::kACJ).value_or(""),
              "This flight plan is for the A319; the aircraft chosen is the ACJ. Nothing was changed.");
    OfpData other = Ofp(AircraftType::kNone, 0, 0);
    other.icaoCode = "B738";
    EXPECT_EQ(OfpTypeMismatch(other, AircraftType::kA318).value_or(""),
              "This flight plan is for the B738; the aircraft chosen is the A318. Nothing was changed.");
    other.icaoCode = std::string(40, 'X');
    EXPECT_EQ(OfpTypeMismatch(other, AircraftType::kA318).value_or(""),
              "This flight plan is for the XXXXXXXXXXXXXXXX; the aircraft chosen is the A318. Nothing was changed.");
}

TEST(OfpImport, FuelFieldsInTheWindowsUnit) {
    OfpData ofp = Ofp(AircraftType::kA320, 142, 2365);
    FuelPlannerFields fields = FuelPlannerModel(AircraftType::kA320, 0).InitialFields();
    fields.routeReserve = "7";
    fields.finalFuel = "1100";
    FillFuelFields(ofp, WeightUnit::kKilograms, fields);
    EXPECT_EQ(fields.distance, "742");
    EXPECT_EQ(fields.altitude, "35000");
    EXPECT_EQ(fields.costIndex, "30");
    EXPECT_EQ(fields.zeroFuelWeight, "55426");
    EXPECT_EQ(fields.taxiFuel, "200");
    // Final, alternate and extra fuel are the plan's reserve, alternate and extra (0 when it has none).
    EXPECT_EQ(fields.finalFuel, "0");
    EXPECT_EQ(fields.alternateFuel, "0");
    EXPECT_EQ(fields.extraFuel, "0");
    // Without a trip and a contingency in the plan the route reserve keeps the pilot's text.
    EXPECT_EQ(fields.routeReserve, "7");

    ofp.reserveFuelKg = 1120;
    ofp.alternateFuelKg = 1190;
    ofp.extraFuelKg = 470;
    ofp.enrouteBurnKg = 5420;
    ofp.contingencyFuelKg = 271;
    FillFuelFields(ofp, WeightUnit::kKilograms, fields);
    EXPECT_EQ(fields.finalFuel, "1120");
    EXPECT_EQ(fields.alternateFuel, "1190");
    EXPECT_EQ(fields.extraFuel, "470");
    EXPECT_EQ(fields.routeReserve, "5");
    // In pounds the weights are truncated as the window's own conversions are.
    FillFuelFields(ofp, WeightUnit::kPounds, fields);
    EXPECT_EQ(fields.zeroFuelWeight, "122191");
    EXPECT_EQ(fields.taxiFuel, "440");
    EXPECT_EQ(fields.finalFuel, "2469");
    EXPECT_EQ(fields.alternateFuel, "2623");
    EXPECT_EQ(fields.extraFuel, "1036");
    EXPECT_EQ(fields.distance, "742");
}

TEST(OfpImport, RouteReserveIsTheContingencyOverTheTripInWholePercentHalvesUp) {
    struct Case {
        std::optional<std::int32_t> contingencyKg, enrouteKg, percent;
    };
    const Case cases[] = {
        {271, 5420, 5},
        {1158, 23150, 5},
        {300, 2000, 15},
        {250, 10000, 3},  // 2.5 % is 3
        {249, 10000, 2},
        {0, 5420, 0},
        {271, 0, std::nullopt},
        {271, std::nullopt, std::nullopt},
        {std::nullopt, 5420, std::nullopt},
        {500000, 1, 50000000},
    };
    for (const Case& c : cases) {
        OfpData ofp;
        ofp.contingencyFuelKg = c.contingencyKg;
        ofp.enrouteBurnKg = c.enrouteKg;
        EXPECT_EQ(OfpRouteReservePercent(ofp), c.percent)
            << c.contingencyKg.value_or(-1) << " of " << c.enrouteKg.value_or(-1);
    }
}

TEST(OfpImport, AZeroMandatoryFigureIsRefusedNamingThePlansField) {
    const OfpData good = Ofp(AircraftType::kA320, 142, 2365);
    EXPECT_EQ(OfpZeroMandatoryField(good), std::nullopt);
    struct Case {
        std::int32_t OfpData::*field;
        bool routeDistance;
        std::string message;
    };
    const Case cases[] = {
        {&OfpData::costIndex, false,
         "The flight plan's general/costindex is 0; the fuel planner needs a cost index from 1."},
        {&OfpData::distanceNm, false,
         "The flight plan's general/air_distance is 0; the fuel planner needs a flying distance from 1 NM."},
        {&OfpData::distanceNm, true,
         "The flight plan's general/route_distance is 0; the fuel planner needs a flying distance from 1 NM."},
        {&OfpData::initialAltitudeFt, false,
         "The flight plan's general/initial_altitude is 0; the fuel planner needs a cruising altitude from 1 ft."},
        {&OfpData::estimatedZeroFuelWeightKg, false,
         "The flight plan's weights/est_zfw is 0; the fuel planner needs a zero fuel weight from 1 kg."},
    };
    for (const Case& c : cases) {
        OfpData ofp = good;
        ofp.*c.field = 0;
        ofp.distanceIsRouteDistance = c.routeDistance;
        EXPECT_EQ(OfpZeroMandatoryField(ofp).value_or(""), c.message);
    }
    // A figure the caller takes from elsewhere (an explicit option) is not the plan's to refuse.
    OfpData noCostIndex = good;
    noCostIndex.costIndex = 0;
    EXPECT_EQ(OfpZeroMandatoryField(noCostIndex, {true, true, false, true}), std::nullopt);
}

TEST(OfpImport, RampFuelNoticeWhenTheComponentsDoNotAddUp) {
    OfpData ofp = Ofp(AircraftType::kA320, 142, 2365);
    // 200 + 5420 + 271 + 1190 + 1120 + 0 = 8201.
    ofp.enrouteBurnKg = 5420;
    ofp.contingencyFuelKg = 271;
    ofp.alternateFuelKg = 1190;
    ofp.reserveFuelKg = 1120;
    ofp.fuelComponents = 6;
    struct Case {
        std::int32_t rampKg;
        WeightUnit unit;
        std::string notice;
    };
    const Case cases[] = {
        {8201, WeightUnit::kKilograms, ""},
        // One kilogram per component for the rounding of each.
        {8207, WeightUnit::kKilograms, ""},
        {8195, WeightUnit::kKilograms, ""},
        {8208, WeightUnit::kKilograms,
         "The flight plan's fuel components add up to 8,201 kg, 7 kg less than its ramp fuel of 8,208 kg."},
        {7000, WeightUnit::kKilograms,
         "The flight plan's fuel components add up to 8,201 kg, 1,201 kg more than its ramp fuel of 7,000 kg."},
        {7000, WeightUnit::kPounds,
         "The flight plan's fuel components add up to 18,079 lb, 2,647 lb more than its ramp fuel of 15,432 lb."},
    };
    for (const Case& c : cases) {
        ofp.rampFuelKg = c.rampKg;
        EXPECT_EQ(OfpRampFuelNotice(ofp, c.unit).value_or(""), c.notice) << c.rampKg;
    }
    // Without the plan's trip fuel there is nothing to add up.
    ofp.enrouteBurnKg.reset();
    EXPECT_EQ(OfpRampFuelNotice(ofp, WeightUnit::kKilograms), std::nullopt);
}

TEST(OfpImport, ComparisonLines) {
    EXPECT_EQ(ZeroFuelWeightComparison(55426, 59144, WeightUnit::kKilograms),
              "OFP est. ZFW 55,426 kg \u00b7 ours 59,144 kg \u00b7 difference +3,718 kg");
    EXPECT_EQ(ZeroFuelWeightComparison(61599, 61599, WeightUnit::kKilograms),
              "OFP est. ZFW 61,599 kg \u00b7 ours 61,599 kg \u00b7 difference 0 kg");
    // The plan's figure rounded as the window rounds its ZFW; ours as the window shows it.
    EXPECT_EQ(ZeroFuelWeightComparison(61000, 135798, WeightUnit::kPounds),
              "OFP est. ZFW 134,480 lb \u00b7 ours 135,798 lb \u00b7 difference +1,318 lb");
    EXPECT_EQ(RampFuelComparison(8201, 5383, WeightUnit::kKilograms),
              "OFP ramp fuel 8,201 kg \u00b7 our block fuel 5,383 kg \u00b7 difference -2,818 kg");
    EXPECT_EQ(RampFuelComparison(8201, 5383, WeightUnit::kPounds),
              "OFP ramp fuel 18,079 lb \u00b7 our block fuel 11,867 lb \u00b7 difference -6,212 lb");
}

TEST(OfpImport, ChooserStartsInDownloadsWhenThereIsOne) {
    test::TempDir home;
    test::EnvironmentScope env("HOME", home.Path());
    EXPECT_EQ(OfpStartFolder(), home.Path());
    home.MakeDir("Downloads");
    EXPECT_EQ(OfpStartFolder(), home / "Downloads");
    env.Set("HOME", home / "gone");
    EXPECT_EQ(OfpStartFolder(), "");
    env.Unset("HOME");
    EXPECT_EQ(OfpStartFolder(), "");
}

}  // namespace
}  // namespace quorvane::config
