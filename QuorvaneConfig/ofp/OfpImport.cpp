// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/ofp/OfpImport.h"

#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "common/Environment.h"
#include "common/WholeNumbers.h"

#include <sys/stat.h>
#include <algorithm>

namespace quorvane::config {
namespace {

// Carries a flight plan's figures into the load manager and the fuel planner, and words the texts
// that set the plan beside the program's own results. The payload path splits passengers over the
// cabins, works out the hold load and writes both into the model; the fuel path fills the
// planner's text fields and later lines up plan and computed fuel. Plan weights stay in whole
// kilograms until they are shown, when they are converted to the chosen unit. Nothing is
// remembered between calls, and mismatches and notices come back as text.
bool IsFolder(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Signed(std::int64_t value) { return (value > 0 ? "+" : "") + GroupThousands(value); }

// Both figures must already be in the display unit. The difference is taken from them as shown,
// ours minus the plan's, so the line adds up for the reader.
std::string Comparison(std::string_view ofpLabel, std::int64_t ofpShown, std::string_view oursLabel,
                       std::int64_t oursShown, WeightUnit unit) {
    const std::string u = " " + std::string(WeightUnitSymbol(unit));
    return std::string(ofpLabel) + " " + GroupThousands(ofpShown) + u + " \u00b7 " + std::string(oursLabel) + " " +
           GroupThousands(oursShown) + u + " \u00b7 difference " + Signed(oursShown - ofpShown) + u;
}

// The plan's figures as each window shows its own: the load manager rounds
// its ZFW, the fuel planner truncates.
std::int64_t Rounded(std::int32_t kg, WeightUnit unit) {
    // The added half rounds to the nearest only for weights of zero or more, which is what
    // ParseOfp delivers.
    return TruncateSaturated<std::int32_t>(kg * static_cast<double>(DisplayFactor(unit)) + 0.5);
}
std::int64_t Truncated(std::int32_t kg, WeightUnit unit) {
    return TruncateSaturated<std::int32_t>(kg * static_cast<double>(DisplayFactor(unit)));
}

}  // namespace

std::optional<std::string> OfpTypeMismatch(const OfpData& ofp, AircraftType chosen) {
    // kNone never counts as a match, not even against kNone: an aircraft outside the family cannot
    // be loaded.
    if (ofp.type == chosen && chosen != AircraftType::kNone) return std::nullopt;
    return "This flight plan is for the " + OfpAircraftLabel(ofp) + "; the aircraft chosen is the " +
           std::string(AircraftTypeLabel(chosen)) + ". Nothing was changed.";
}

// Shares passengers in proportion to the seats. With 100 passengers for 50 and 130 seats, the
// quotients are 5000 / 180 = 27 rest 140 and 13000 / 180 = 72 rest 40; the one left over goes to
// the larger rest, giving 28 and 72.
CabinSplit SplitPassengers(std::uint32_t passengers, std::uint32_t firstSeats, std::uint32_t secondSeats) {
    const std::uint64_t seats = std::uint64_t{firstSeats} + secondSeats;
    // Passengers beyond the seats are dropped here; OfpPayloadNotices reports them. This also
    // catches zero seats, which would otherwise divide by zero below.
    if (passengers >= seats) return {firstSeats, secondSeats};
    // Exact shares: passengers * cabin seats / seats, as quotient and remainder.
    const std::uint64_t firstShare = std::uint64_t{passengers} * firstSeats;
    const std::uint64_t secondShare = std::uint64_t{passengers} * secondSeats;
    CabinSplit split{static_cast<std::uint32_t>(firstShare / seats), static_cast<std::uint32_t>(secondShare / seats)};
    // The two remainders add up to a multiple of seats below 2 * seats: at most one passenger is left.
    if (split.first + split.second < passengers) {
        const std::uint64_t firstRest = firstShare % seats;
        const std::uint64_t secondRest = secondShare % seats;
        // On equal rests the larger cabin takes the passenger, and the first one when both are the
        // same size.
        const bool toFirst = firstRest != secondRest ? firstRest > secondRest : firstSeats >= secondSeats;
        // There is a seat for this passenger: with fewer passengers than seats, each quotient is
        // below its cabin's seat count.
        ++(toFirst ? split.first : split.second);
    }
    return split;
}

// Fill level of both holds taken together. For 3000 kg in holds of 3400 and 6000 kg: (600000 +
// 9400) / 18800 gives 32.
std::uint32_t CargoPercent(std::uint32_t cargoKg, std::uint32_t forwardCapacityKg, std::uint32_t aftCapacityKg) {
    const std::uint64_t capacity = std::uint64_t{forwardCapacityKg} + aftCapacityKg;
    if (capacity == 0) return 0;
    // Nearest whole percent, halves up, in whole numbers.
    const std::uint64_t percent = (std::uint64_t{cargoKg} * 200 + capacity) / (2 * capacity);
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(percent, 100));
}

// The plan may count more per passenger than kPassengerMassKg, so the surplus goes into the holds
// to keep the total payload. If that mass were 80 kg, 150 passengers and a payload of 15000 kg
// would leave 3000 kg.
std::int64_t OfpHoldLoadKg(const OfpData& ofp) {
    constexpr std::int64_t kOurPassengerKg = kPassengerMassKg;
    const std::int64_t passengers = std::max(ofp.passengers, 0);
    const std::int64_t ours = passengers * kOurPassengerKg;
    // A given payload takes precedence over the cargo and passenger weight fields, even when it is
    // 0.
    if (ofp.payloadKg) return std::max<std::int64_t>(*ofp.payloadKg - ours, 0);
    // A missing or lighter passenger weight adds nothing; it never reduces the cargo.
    const std::int64_t above = std::max<std::int64_t>(ofp.passengerWeightKg.value_or(0) - kOurPassengerKg, 0);
    return std::max<std::int64_t>(ofp.cargoKg, 0) + passengers * above;
}

std::vector<std::string> OfpPayloadNotices(const OfpData& ofp, const AircraftCatalogueEntry& aircraft) {
    std::vector<std::string> notices;
    const std::int64_t seats = std::int64_t{aircraft.firstStationSeats} + aircraft.secondStationSeats;
    const std::int64_t unseated = ofp.passengers - seats;
    if (unseated > 0)
        notices.push_back(GroupThousands(unseated) +
                          (unseated == 1 ? " passenger of the plan has" : " passengers of the plan have") +
                          " no seat on the " + std::string(AircraftTypeLabel(aircraft.type)));
    // Measured on the same hold load that sets the percentages, so it can include passenger
    // surplus as well as weights/cargo.
    const std::int64_t beyond =
        OfpHoldLoadKg(ofp) - (std::int64_t{aircraft.forwardCapacityKg} + aircraft.aftCapacityKg);
    if (beyond > 0) notices.push_back(GroupThousands(beyond) + " kg of the plan's cargo do not fit in the holds");
    return notices;
}

OfpPayload PayloadFromOfp(const OfpData& ofp, const AircraftCatalogueEntry& aircraft) {
    const CabinSplit cabins = SplitPassengers(static_cast<std::uint32_t>(std::max(ofp.passengers, 0)),
                                              aircraft.firstStationSeats, aircraft.secondStationSeats);
    // CargoPercent caps at 100 % whatever lies beyond the holds.
    const std::int64_t holdKg = std::min<std::int64_t>(OfpHoldLoadKg(ofp), kOfpMaxWeightKg);
    const std::uint32_t percent =
        CargoPercent(static_cast<std::uint32_t>(holdKg), aircraft.forwardCapacityKg, aircraft.aftCapacityKg);
    // One percentage for both holds spreads the load in proportion to their capacities.
    return {cabins.first, cabins.second, percent, percent};
}

void LoadOfpPayload(const OfpData& ofp, LoadManagerModel& model) {
    // Without a chosen aircraft there are no seats or capacities to work from, so the model stays
    // untouched.
    if (model.Aircraft() == nullptr) return;
    const OfpPayload payload = PayloadFromOfp(ofp, *model.Aircraft());
    model.SetFirstPax(payload.firstPax);
    model.SetSecondPax(payload.secondPax);
    model.SetForwardPercent(payload.forwardPercent);
    model.SetAftPercent(payload.aftPercent);
}

std::optional<std::int32_t> OfpRouteReservePercent(const OfpData& ofp) {
    // A trip fuel of 0 has to be refused here, since it is the divisor below.
    if (!ofp.contingencyFuelKg || !ofp.enrouteBurnKg || *ofp.enrouteBurnKg <= 0) return std::nullopt;
    const std::int64_t trip = *ofp.enrouteBurnKg;
    // Nearest whole percent, halves up: 180 kg on a trip of 5200 kg is (36000 + 5200) / 10400 = 3.
    return static_cast<std::int32_t>((std::int64_t{*ofp.contingencyFuelKg} * 200 + trip) / (2 * trip));
}

// Writes plain digits without thousands separators, weights in the given unit.
void FillFuelFields(const OfpData& ofp, WeightUnit unit, FuelPlannerFields& fields) {
    fields.distance = std::to_string(ofp.distanceNm);
    fields.altitude = std::to_string(ofp.initialAltitudeFt);
    fields.costIndex = std::to_string(ofp.costIndex);
    fields.zeroFuelWeight = std::to_string(Truncated(ofp.estimatedZeroFuelWeightKg, unit));
    fields.taxiFuel = std::to_string(Truncated(ofp.taxiFuelKg, unit));
    fields.finalFuel = std::to_string(Truncated(ofp.reserveFuelKg, unit));
    fields.alternateFuel = std::to_string(Truncated(ofp.alternateFuelKg, unit));
    fields.extraFuel = std::to_string(Truncated(ofp.extraFuelKg, unit));
    // When no percentage can be derived, the route reserve keeps the text it had.
    if (const std::optional<std::int32_t> percent = OfpRouteReservePercent(ofp))
        fields.routeReserve = std::to_string(*percent);
}

// Reports the first zero among the figures the caller marks as taken. ParseOfp refuses negative
// figures but lets 0 through.
std::optional<std::string> OfpZeroMandatoryField(const OfpData& ofp, const OfpMandatoryFields& taken) {
    struct Mandatory {
        bool taken;
        std::int32_t value;
        const char* field;
        const char* need;
    };
    const Mandatory fields[] = {
        {taken.distance, ofp.distanceNm,
         ofp.distanceIsRouteDistance ? "general/route_distance" : "general/air_distance",
         "a flying distance from 1 NM"},
        {taken.altitude, ofp.initialAltitudeFt, "general/initial_altitude", "a cruising altitude from 1 ft"},
        {taken.costIndex, ofp.costIndex, "general/costindex", "a cost index from 1"},
        {taken.zeroFuelWeight, ofp.estimatedZeroFuelWeightKg, "weights/est_zfw", "a zero fuel weight from 1 kg"},
    };
    for (const Mandatory& m : fields)
        if (m.taken && m.value <= 0)
            return "The flight plan's " + std::string(m.field) + " is 0; the fuel planner needs " + m.need + ".";
    return std::nullopt;
}

std::optional<std::string> OfpRampFuelNotice(const OfpData& ofp, WeightUnit unit) {
    // Without the trip fuel the sum would fall short by its largest missing part and say nothing
    // about the plan.
    if (!ofp.enrouteBurnKg) return std::nullopt;
    // Absent optional parts count as 0; extraFuelKg already includes the ETOPS fuel.
    const std::int64_t sum = std::int64_t{ofp.taxiFuelKg} + *ofp.enrouteBurnKg + ofp.contingencyFuelKg.value_or(0) +
                             ofp.alternateFuelKg + ofp.reserveFuelKg + ofp.extraFuelKg;
    const std::int64_t gap = sum - ofp.rampFuelKg;
    // Each part was rounded to whole kilograms, so one kilogram per given part is tolerated: with
    // four parts, a gap of 4 passes and 5 is reported.
    if (gap <= ofp.fuelComponents && gap >= -ofp.fuelComponents) return std::nullopt;
    const std::string u = unit == WeightUnit::kPounds ? " lb" : " kg";
    const std::int64_t sumShown = Truncated(Saturate<std::int32_t>(sum), unit);
    const std::int64_t rampShown = Truncated(ofp.rampFuelKg, unit);
    // Taken again from the converted figures, so that the three numbers in the message agree in
    // pounds too.
    const std::int64_t gapShown = sumShown - rampShown;
    return "The flight plan's fuel components add up to " + GroupThousands(sumShown) + u + ", " +
           GroupThousands(gapShown < 0 ? -gapShown : gapShown) + u + (gapShown < 0 ? " less" : " more") +
           " than its ramp fuel of " + GroupThousands(rampShown) + u + ".";
}

std::array<FuelComponentRow, kFuelComponentRows> FuelComponentRows(const OfpData& ofp, const FuelPlanInput& input,
                                                                   const FuelPlan& plan,
                                                                   std::int32_t computedBlockFuelKg) {
    // The names cross over: plan.reserveFuelKg is set against the contingency, while
    // ofp.reserveFuelKg is the final reserve. Only the plan's trip and contingency fuel can be
    // missing; absent alternate or extra fuel appears as 0.
    return {{
        {"Trip fuel", "tripFuelKg", plan.tripFuelKg, ofp.enrouteBurnKg},
        {"Contingency fuel", "contingencyFuelKg", plan.reserveFuelKg, ofp.contingencyFuelKg},
        {"Alternate fuel", "alternateFuelKg", input.alternateFuelKg, ofp.alternateFuelKg},
        {"Final fuel", "finalFuelKg", input.finalFuelKg, ofp.reserveFuelKg},
        {"Extra fuel", "extraFuelKg", input.extraFuelKg, ofp.extraFuelKg},
        {"Taxi fuel", "taxiFuelKg", input.taxiFuelKg, ofp.taxiFuelKg},
        {"Block fuel", "blockFuelKg", computedBlockFuelKg, ofp.rampFuelKg},
    }};
}

std::string PlanFigureText(const FuelComponentRow& row, WeightUnit unit) {
    // Empty text marks a figure the plan does not give, as distinct from a given 0.
    return row.planKg ? std::to_string(Truncated(*row.planKg, unit)) : std::string();
}

std::string OurFigureText(const FuelComponentRow& row, WeightUnit unit) {
    return std::to_string(Truncated(row.oursKg, unit));
}

std::string DifferenceText(const FuelComponentRow& row, WeightUnit unit) {
    if (!row.planKg) return {};
    // Both sides are truncated before subtracting, so the difference matches the two figures shown
    // beside it.
    const std::int64_t difference = Truncated(row.oursKg, unit) - Truncated(*row.planKg, unit);
    return (difference > 0 ? "+" : "") + std::to_string(difference);
}

// Our figure arrives in the display unit, whereas the plan's is still in kilograms and is
// converted here.
std::string ZeroFuelWeightComparison(std::int32_t ofpKg, std::int64_t oursShown, WeightUnit unit) {
    return Comparison("OFP est. ZFW", Rounded(ofpKg, unit), "ours", oursShown, unit);
}

// Takes both weights in kilograms, unlike ZeroFuelWeightComparison.
std::string RampFuelComparison(std::int32_t ofpKg, std::int32_t oursKg, WeightUnit unit) {
    return Comparison("OFP ramp fuel", Truncated(ofpKg, unit), "our block fuel", Truncated(oursKg, unit), unit);
}

// Falls back from the Downloads folder to the home folder, then to empty text when neither exists
// or HOME is not set.
std::string OfpStartFolder() {
    const std::optional<std::string> home = EnvironmentValue("HOME");
    if (!home || home->empty()) return {};
    const std::string downloads = *home + "/Downloads";
    if (IsFolder(downloads)) return downloads;
    return IsFolder(*home) ? *home : std::string();
}

}  // namespace quorvane::config
