// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What an imported flight plan does to the two windows: the payload it stands
// for (passengers over the cabins, cargo over the holds), the fuel planner's
// input texts, and the lines comparing the plan's figures with ours.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"
#include "QuorvaneConfig/ofp/OfpFile.h"
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "common/WeightUnit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::config {

// The caption of the import's file chooser and its filter.
inline constexpr std::string_view kOfpChooserCaption = "Import OFP";
inline constexpr std::string_view kOfpFileFilter = "Flight plans (*.xml)";
// The caption of the box that refuses a plan.
inline constexpr std::string_view kOfpErrorCaption = "ERROR";

// The message when the plan is for another type than the one chosen; nothing
// when it is for that type.
std::optional<std::string> OfpTypeMismatch(const OfpData& ofp, AircraftType chosen);

struct CabinSplit {
    std::uint32_t first = 0;
    std::uint32_t second = 0;
};

// Passengers over the two cabins in proportion to their seats: each cabin its
// whole share, then the passengers left over one by one to the largest
// remainders (on equal remainders the cabin with more seats, then the first).
// The total is the plan's unless it exceeds the seats: each cabin is capped at
// its seats.
CabinSplit SplitPassengers(std::uint32_t passengers, std::uint32_t firstSeats, std::uint32_t secondSeats);

// The fill of both holds when the cargo is spread in proportion to their
// capacities: one whole percentage (nearest, halves up), at most 100.
std::uint32_t CargoPercent(std::uint32_t cargoKg, std::uint32_t forwardCapacityKg, std::uint32_t aftCapacityKg);

// The four slider positions an OFP stands for on this aircraft.
struct OfpPayload {
    std::uint32_t firstPax = 0;
    std::uint32_t secondPax = 0;
    std::uint32_t forwardPercent = 0;
    std::uint32_t aftPercent = 0;

    bool operator==(const OfpPayload&) const = default;
};
OfpPayload PayloadFromOfp(const OfpData& ofp, const AircraftCatalogueEntry& aircraft);
// What the plan puts in the holds: its payload less our 75 kg per passenger
// (so bags counted in the passenger weight or apart go into the holds), or,
// without weights/payload, its cargo and what it counts per passenger above 75 kg.
std::int64_t OfpHoldLoadKg(const OfpData& ofp);
// What of the plan's load has no room on this aircraft ("14 passengers of the
// plan have no seat on the A320", "1,240 kg of the plan's cargo do not fit in
// the holds"); empty when it all fits.
std::vector<std::string> OfpPayloadNotices(const OfpData& ofp, const AircraftCatalogueEntry& aircraft);
// That payload on the model's four sliders, as a hand would set them.
void LoadOfpPayload(const OfpData& ofp, LoadManagerModel& model);

// The plan's contingency as a whole percentage of its trip fuel (halves up);
// nothing when the plan gives neither or no trip fuel.
std::optional<std::int32_t> OfpRouteReservePercent(const OfpData& ofp);

// The flight and every allowance the plan has typed into the fuel planner's
// fields, the weights in the window's unit: distance, altitude, cost index,
// zero fuel weight, taxi, final (fuel/reserve), alternate (fuel/alternate_burn),
// extra (fuel/extra + fuel/etops) and the route reserve when the plan gives one.
void FillFuelFields(const OfpData& ofp, WeightUnit unit, FuelPlannerFields& fields);

// Which of the fuel planner's mandatory fields a caller takes from the plan.
struct OfpMandatoryFields {
    bool distance = true;
    bool altitude = true;
    bool costIndex = true;
    bool zeroFuelWeight = true;
};
// The refusal when one of them is 0 in the plan, naming the plan's field
// ("The flight plan's general/costindex is 0; the fuel planner needs a cost index from 1.").
std::optional<std::string> OfpZeroMandatoryField(const OfpData& ofp, const OfpMandatoryFields& taken = {});

// The notice when the plan's fuel components do not add up to its own ramp
// fuel (beyond 1 kg per component for the rounding to whole kilograms);
// nothing when they do or when the plan gives no trip fuel.
std::optional<std::string> OfpRampFuelNotice(const OfpData& ofp, WeightUnit unit);

// One component of the fuel beside the plan's: ours, the plan's (nothing when
// the plan leaves it out) and, in the texts, ours minus the plan's.
struct FuelComponentRow {
    std::string_view caption;  // "Trip fuel"
    std::string_view key;      // "tripFuelKg"
    std::int32_t oursKg = 0;
    std::optional<std::int32_t> planKg;
};
inline constexpr std::size_t kFuelComponentRows = 7;
// Trip, contingency, alternate, final, extra, taxi and block fuel of our last
// plan (block: the computed one) against the plan's enroute_burn, contingency,
// alternate_burn, reserve, extra + etops, taxi and plan_ramp.
std::array<FuelComponentRow, kFuelComponentRows> FuelComponentRows(const OfpData& ofp, const FuelPlanInput& input,
                                                                   const FuelPlan& plan,
                                                                   std::int32_t computedBlockFuelKg);
// The plan's figure and the difference as the fuel planner shows weights
// (truncated in the unit, no unit name): "5420", "-148", "+12", "0"; empty
// when the plan leaves the component out.
std::string PlanFigureText(const FuelComponentRow& row, WeightUnit unit);
std::string OurFigureText(const FuelComponentRow& row, WeightUnit unit);
std::string DifferenceText(const FuelComponentRow& row, WeightUnit unit);

// The load manager's comparison line, in the window's unit, beside the ZFW it
// shows: "OFP est. ZFW 61,200 kg · ours 61,599 kg · difference +399 kg".
std::string ZeroFuelWeightComparison(std::int32_t ofpKg, std::int64_t oursShown, WeightUnit unit);
// The fuel planner's: "OFP ramp fuel 5,600 kg · our block fuel 5,383 kg · difference -217 kg".
std::string RampFuelComparison(std::int32_t ofpKg, std::int32_t oursKg, WeightUnit unit);

// Where the file chooser starts: ~/Downloads when it exists, else the home
// folder, else nothing (the chooser's own choice).
std::string OfpStartFolder();

}  // namespace quorvane::config
