// SPDX-License-Identifier: GPL-3.0-or-later
// fuel trip|plan: the trip fuel model and the fuel planner's Validate.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/fuel/FuelModel.h"
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/OfpOption.h"
#include "cli/SimulatorRoot.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using config::AircraftType;
using config::FuelPlannerFields;
using config::FuelPlannerModel;
using config::WeightUnit;

// Answers `fuel trip` and `fuel plan`. RunFuel finds the form by its verb, parses the options that
// form lists, reads the aircraft type and hands over to RunTrip or RunPlan. RunTrip feeds four
// numbers straight to the trip model. RunPlan fills the planner's text fields from the options, an
// optional flight plan and the opening texts, runs Validate, then reads the results from the model
// and the same fields. The order counts there: the unit is switched before the options go in, and
// results are read after Validate. Both print one JSON object or aligned lines.
std::string Line(const std::string& label, const std::string& value) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%-22s %18s\n", label.c_str(), value.c_str());
    return buffer;
}

// Two decimals, a space and the unit: 12.5 with "NM" gives "12.50 NM".
std::string Fixed(double value, const char* unit) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f %s", value, unit);
    return buffer;
}

// Reads the required and optional whole-number options; a usage message on failure.
std::optional<std::string> ReadNumbers(const ParsedArgs& parsed, const std::vector<std::string>& names, bool required,
                                       std::vector<std::optional<std::int32_t>>& values) {
    // Each name adds one slot, in the order of the names, so callers can pick a value by position.
    // On an error the vector stops short of the failing name, which is why callers must return at
    // once instead of indexing it.
    for (const auto& name : names) {
        const auto text = parsed.Get(name);
        if (!text) {
            if (required) return "--" + name + " is required";
            // An empty slot stands for an option not given; without it the later values would move
            // up and be taken for the wrong option.
            values.emplace_back();
            continue;
        }
        const auto n = ParseNumber(*text);
        // A malformed value is refused even for an optional name, so a typing error doesn't
        // quietly turn into the default.
        if (!n) return "--" + name + " takes a whole number, not '" + *text + "'";
        values.push_back(n);
    }
    return std::nullopt;
}

// One limit check as a JSON object. The text is the model's own wording, the same that the plain
// output prints, so the two modes don't drift apart.
Json LimitJson(const config::LimitCheck& check, const std::string& text) {
    return Json::MakeObject()
        .Set("weightKg", static_cast<long long>(check.weightKg))
        .Set("limitKg", check.limitKg)
        .Set("marginKg", static_cast<long long>(check.marginKg))
        .Set("level", std::string(config::LimitLevelName(check.level)))
        .Set("text", text);
}

int RunTrip(Context& ctx, AircraftType type, const ParsedArgs& parsed) {
    std::vector<std::optional<std::int32_t>> v;
    // The order of the names here is the order of the arguments to ComputeTripFuel below: v[0] is
    // the distance, v[3] the weight. Changing one without the other would swap figures and still
    // compile.
    if (auto error = ReadNumbers(parsed, {"distance", "altitude", "cost-index", "weight"}, true, v))
        return ctx.Usage(*error);
    // Dereferencing is sound because all four were read as required: a missing one has already
    // ended the command. This form has no --unit, so the weight is taken in kilograms.
    const config::TripFuelBreakdown b = config::ComputeTripFuel(*v[0], *v[1], *v[2], *v[3], type);
    if (ctx.json) {
        ctx.Emit(Json::MakeObject()
                     .Set("type", std::string(config::AircraftTypeLabel(type)))
                     .Set("climbSpeedKt", b.climbSpeedKt)
                     .Set("descentSpeedKt", b.descentSpeedKt)
                     .Set("climbDistanceNm", b.climbDistanceNm)
                     .Set("climbFuelKg", b.climbFuelKg)
                     .Set("topOfClimbWeightKg", b.topOfClimbWeightKg)
                     .Set("firstCruiseFuelKg", b.firstCruiseFuelKg)
                     .Set("topOfDescentWeightKg", b.topOfDescentWeightKg)
                     .Set("descentDistanceNm", b.descentDistanceNm)
                     .Set("descentFuelKg", b.descentFuelKg)
                     .Set("cruiseDistanceNm", b.cruiseDistanceNm)
                     .Set("cruiseTimeMin", b.cruiseTimeMin)
                     .Set("cruiseFuelKg", b.cruiseFuelKg)
                     .Set("tripFuelKg", b.tripFuelKg));
        return kDone;
    }
    // The lines leave out firstCruiseFuelKg, which only the JSON carries.
    ctx.Text(Line("Climb speed", std::to_string(b.climbSpeedKt) + " kt") +
             Line("Descent speed", std::to_string(b.descentSpeedKt) + " kt") +
             Line("Climb distance", Fixed(b.climbDistanceNm, "NM")) + Line("Climb fuel", Fixed(b.climbFuelKg, "kg")) +
             Line("Top of climb weight", std::to_string(b.topOfClimbWeightKg) + " kg") +
             Line("Top of descent weight", std::to_string(b.topOfDescentWeightKg) + " kg") +
             Line("Descent distance", Fixed(b.descentDistanceNm, "NM")) +
             Line("Descent fuel", Fixed(b.descentFuelKg, "kg")) +
             Line("Cruise distance", Fixed(b.cruiseDistanceNm, "NM")) +
             Line("Cruise time", Fixed(b.cruiseTimeMin, "min")) + Line("Cruise fuel", Fixed(b.cruiseFuelKg, "kg")) +
             Line("Trip fuel", std::to_string(b.tripFuelKg) + " kg"));
    return kDone;
}

// Each field has up to three sources, the later one winning: the model's opening text, the flight
// plan's figure, the option. With --ofp and --zfw 60000, the distance, altitude and cost index
// come from the plan and the zero fuel weight is 60000 in the unit asked for.
int RunPlan(Context& ctx, AircraftType type, const ParsedArgs& parsed) {
    std::vector<std::optional<std::int32_t>> mandatory;
    std::vector<std::optional<std::int32_t>> optional;
    // With a flight plan the four are its figures unless given.
    const bool required = !parsed.Has("ofp");
    // The slots are distance, altitude, cost index and zero fuel weight; the refusal check and the
    // field assignments below index them in that order. With --ofp any of them may be empty.
    if (auto error = ReadNumbers(parsed, {"distance", "altitude", "cost-index", "zfw"}, required, mandatory))
        return ctx.Usage(*error);
    // Same scheme: 0 taxi, 1 reserve, 2 final, 3 alternate, 4 extra. The reserve is a percentage,
    // the other four are weights in the chosen unit.
    if (auto error = ReadNumbers(parsed, {"taxi", "reserve", "final", "alternate", "extra"}, false, optional))
        return ctx.Usage(*error);
    // Settled before the flight plan and the simulator folder are looked at, so a wrong unit is
    // reported as a usage error ahead of any trouble with those.
    const std::string unitOption = parsed.Get("unit").value_or("kg");
    if (unitOption != "kg" && unitOption != "lb") return ctx.Usage("--unit is kg or lb");
    int ofpFailed = kDone;
    // An empty result alone doesn't mean failure, since --ofp may simply be absent. The exit code
    // passed by reference tells the two apart and is returned as it stands.
    const std::optional<config::OfpData> ofp = ReadOfpOption(ctx, parsed, type, ofpFailed);
    if (ofpFailed != kDone) return ofpFailed;
    // A plan figure that would leave a mandatory field at 0 is named, unless the option replaces it.
    if (ofp) {
        // Each flag is true when the plan's figure will be used. With --zfw given the fourth is
        // false, so a zero weight in the plan is no reason to refuse.
        const config::OfpMandatoryFields taken{!mandatory[0], !mandatory[1], !mandatory[2], !mandatory[3]};
        if (const std::optional<std::string> refusal = config::OfpZeroMandatoryField(*ofp, taken))
            return ctx.Fail(*refusal);
    }

    // As the dialog: opened, switched to the unit, then every field typed in that unit
    // (the allowances default to the dialog's opening texts).
    FuelPlannerModel model(type, 0);
    // The MTOW the simulator enforces, when the aircraft file gives one; with
    // no simulator folder the table's.
    bool rootFailed = false;
    // Finding no folder is not an error here: rootFailed separates that case, which goes on with
    // an empty list of aircraft files, from a lookup that failed and ends the command.
    const auto root = FoundSimulatorRoot(ctx, discovery::Edition::kFsx, rootFailed);
    if (rootFailed) return kFailed;
    model.SetWeightLimits(config::ReadWeightLimits(
        type, root ? config::AircraftFilePaths(root->folder, type) : std::vector<std::string>{}));
    FuelPlannerFields fields = model.InitialFields();
    // The switch comes while the fields still hold only opening texts. Options are put in
    // afterwards and so are not converted: --unit lb --zfw 130000 means 130000 lb. Switching later
    // would treat that number as kilograms.
    if (unitOption == "lb") model.SetUnit(WeightUnit::kPounds, fields);
    // The opening texts as the switch left them, in the unit asked for.
    FuelPlannerFields opening = fields;
    // The plan's figures go into the copy, in the model's current unit, so this has to follow
    // SetUnit. From here the copy holds the defaults for every option not given.
    if (ofp) config::FillFuelFields(*ofp, model.Unit(), opening);
    // What counts is whether the option was given, not its value: --alternate 0 replaces the
    // plan's alternate fuel with 0 and doesn't fall back to it.
    const auto typed = [](const std::optional<std::int32_t>& value, const std::string& otherwise) {
        return value ? std::to_string(*value) : otherwise;
    };
    fields.distance = typed(mandatory[0], opening.distance);
    fields.altitude = typed(mandatory[1], opening.altitude);
    fields.costIndex = typed(mandatory[2], opening.costIndex);
    fields.zeroFuelWeight = typed(mandatory[3], opening.zeroFuelWeight);
    fields.taxiFuel = typed(optional[0], opening.taxiFuel);
    fields.routeReserve = typed(optional[1], opening.routeReserve);
    fields.finalFuel = typed(optional[2], opening.finalFuel);
    fields.alternateFuel = typed(optional[3], opening.alternateFuel);
    fields.extraFuel = typed(optional[4], opening.extraFuel);

    // --block: the plan's ramp fuel or a weight in the unit shown, loaded instead of the computed block.
    std::optional<std::int32_t> loadedBlockKg;
    if (const std::optional<std::string> block = parsed.Get("block")) {
        // The word "plan" is tested before the number, as ParseNumber would turn it down. The ramp
        // fuel is already in kilograms and skips the conversion that a typed weight needs.
        if (*block == "plan") {
            if (!ofp) return ctx.Usage("--block plan needs --ofp FILE");
            loadedBlockKg = ofp->rampFuelKg;
        } else {
            const std::optional<std::int32_t> shown = ParseNumber(*block);
            // Negative weights are refused; 0 passes and counts as a block that was given.
            if (!shown || *shown < 0) return ctx.Usage("--block is plan or a weight, not '" + *block + "'");
            // The typed weight is in the unit of the model, so the conversion relies on SetUnit
            // having run: 10000 with --unit lb is about 4536 kg.
            loadedBlockKg = model.ShownToKilograms(*shown);
        }
    }
    // The trip fuel, FOB and tank texts printed below are not set in this function: they are read
    // from fields after this call. An empty loadedBlockKg means that no --block was given.
    const config::ValidateOutcome outcome = model.Validate(fields, loadedBlockKg);
    // A missing mandatory field ends the command before any result is printed. A shortfall does
    // not: it goes on to the output and is reported after it.
    if (outcome == config::ValidateOutcome::kMissingMandatory)
        return ctx.Fail(std::string(config::kMandatoryFieldsMessage));

    const config::FuelPlan& p = model.Plan();
    const std::string unitText(model.WeightUnitLabel());
    // Stays empty without a flight plan, so the plain output needs no test of its own: its loop
    // over the rows adds nothing.
    std::vector<config::FuelComponentRow> rows;
    if (ofp) {
        // The computed block is passed along with the plan because --block may have loaded a
        // different one.
        const auto all = config::FuelComponentRows(*ofp, model.Input(), p, model.ComputedBlockFuelKg());
        rows.assign(all.begin(), all.end());
    }
    std::vector<std::string> notices;
    if (ofp)
        if (std::optional<std::string> notice = config::OfpRampFuelNotice(*ofp, model.Unit()))
            notices.push_back(std::move(*notice));
    // In the JSON, keys ending in Kg are in kilograms whatever --unit says, while "shown" repeats
    // the planner's field texts. Scripts can rely on the former without looking at "unit".
    if (ctx.json) {
        Json out = Json::MakeObject();
        out.Set("type", std::string(config::AircraftTypeLabel(type)))
            .Set("unit", unitText)
            .Set("zeroFuelWeightKg", model.Input().zeroFuelWeightKg)
            .Set("taxiFuelKg", model.Input().taxiFuelKg)
            .Set("routeReservePercent", model.Input().routeReservePercent)
            .Set("finalFuelKg", model.Input().finalFuelKg)
            .Set("firstPassTripKg", p.firstPassTripKg)
            .Set("tripFuelKg", p.tripFuelKg)
            .Set("reserveFuelKg", p.reserveFuelKg)
            .Set("blockFuelKg", p.blockFuelKg)
            .Set("innerTankKg", p.innerTankKg)
            .Set("outerTankKg", p.outerTankKg)
            .Set("centerTankKg", p.centerTankKg)
            .Set("innerFill", static_cast<double>(p.innerFill))
            .Set("outerFill", static_cast<double>(p.outerFill))
            .Set("centerFill", static_cast<double>(p.centerFill))
            .Set("shortfallKg", p.shortfallKg)
            .Set("shown", Json::MakeObject()
                              .Set("zeroFuelWeight", fields.zeroFuelWeight)
                              .Set("tripFuel", fields.tripFuel)
                              .Set("fob", fields.fob)
                              .Set("leftOuter", fields.leftOuter)
                              .Set("leftInner", fields.leftInner)
                              .Set("center", fields.center)
                              .Set("rightInner", fields.rightInner)
                              .Set("rightOuter", fields.rightOuter))
            .Set("takeoffLimit", LimitJson(model.TakeoffCheck(), model.TakeoffLimitText()))
            .Set("landingLimit", LimitJson(model.LandingCheck(), model.LandingLimitText()))
            .Set("alternateFuelKg", model.Input().alternateFuelKg)
            .Set("extraFuelKg", model.Input().extraFuelKg)
            .Set("computedBlockFuelKg", model.ComputedBlockFuelKg());
        // These three keys exist only with a flight plan; a reader has to test for them.
        if (ofp) {
            Json planFigures = Json::MakeObject();
            Json differences = Json::MakeObject();
            for (const config::FuelComponentRow& row : rows) {
                const std::string key(row.key);
                // A component for which the plan has no figure keeps its key with null, so "plan"
                // and "difference" have the same keys.
                planFigures.Set(key, row.planKg ? Json(*row.planKg) : Json());
                // Ours minus the plan's, so positive means that we carry more: 5200 against 5000
                // gives 200. Widening the first operand makes the whole subtraction 64-bit, and
                // two 32-bit figures can't overflow it.
                differences.Set(key, row.planKg ? Json(static_cast<long long>(row.oursKg) - *row.planKg) : Json());
            }
            out.Set("plan", std::move(planFigures));
            out.Set("difference", std::move(differences));
            Json noticeList = Json::MakeArray();
            for (const std::string& notice : notices) noticeList.Push(notice);
            out.Set("notices", std::move(noticeList));
        }
        ctx.Emit(out);
    } else {
        ctx.Text(
            Line("Zero Fuel Weight", fields.zeroFuelWeight + " " + unitText) +
            Line("Taxi Fuel", fields.taxiFuel + " " + unitText) + Line("Route Reserve", fields.routeReserve + " %") +
            Line("Final Fuel", fields.finalFuel + " " + unitText) +
            Line("Alternate Fuel", fields.alternateFuel + " " + unitText) +
            Line("Extra Fuel", fields.extraFuel + " " + unitText) +
            Line("Trip Fuel", fields.tripFuel + " " + unitText) + Line("FOB", fields.fob + " " + unitText) +
            Line("Left outer tank", fields.leftOuter) + Line("Left inner tank", fields.leftInner) +
            Line("Center tank", fields.center) + Line("Right inner tank", fields.rightInner) +
            Line("Right outer tank", fields.rightOuter) + Line("Shortfall", std::to_string(p.shortfallKg) + " kg") +
            Line("TOW limit", model.TakeoffLimitText()) + Line("LW limit", model.LandingLimitText()));
        std::string planLines;
        for (const config::FuelComponentRow& row : rows) {
            // The plain output drops a component without a plan figure, where the JSON shows null.
            if (!row.planKg) continue;
            std::string caption(row.caption);
            // Lowers the first letter to follow "Plan": "Trip fuel" becomes "Plan trip fuel". The
            // cast to unsigned char is needed because std::tolower is undefined for negative
            // values other than EOF.
            caption[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(caption[0])));
            planLines += Line("Plan " + caption, config::PlanFigureText(row, model.Unit()) + " " + unitText);
            // The line just added ends in a newline; inserting at size() - 1 puts the difference
            // in front of it, on the same line as the plan's figure.
            planLines.insert(planLines.size() - 1,
                             "   difference " + config::DifferenceText(row, model.Unit()) + " " + unitText);
        }
        ctx.Text(planLines);
        for (const std::string& notice : notices) ctx.Text("Notice: " + notice + "\n");
    }
    // The plan is complete all the same: the message follows the results.
    if (outcome == config::ValidateOutcome::kShortfall) ctx.Warn(std::string(config::kFuelShortfallMessage));
    // A shortfall exits with 0 as well, so a script has to look at shortfallKg, not at the exit
    // status.
    return kDone;
}

int RunFuel(Context& ctx, const std::vector<std::string>& args) {
    // Must come first: the verb is read from args[0] and the parser gets everything after it.
    if (args.empty()) return ctx.Usage("fuel needs trip or plan");
    const std::string verb = args[0];
    // Looks up its own entry in the command table, so the options accepted are the very ones that
    // the help lists. The lookup isn't tested because this function is reached through that entry.
    const CommandForm* form = FindCommand("fuel")->Form(verb);
    if (!form) return ctx.Usage("unknown fuel command '" + verb + "'");
    ParsedArgs parsed;
    if (auto error = ParseArgs(std::vector<std::string>(args.begin() + 1, args.end()), form->options, parsed))
        return ctx.Usage(*error);
    // Exactly one word may remain beside the options, the aircraft type; a second one is refused,
    // not ignored.
    if (parsed.positional.size() != 1) return ctx.Usage("usage: fuel " + verb + " TYPE ...");
    const auto type = config::ParseAircraftType(parsed.positional[0]);
    if (!type) return ctx.Usage("TYPE is A318, A319, A320, A321, ACJ or 1 to 5, not '" + parsed.positional[0] + "'");
    // Form has already turned away unknown verbs, so anything but "trip" is "plan" here. A third
    // form in the table would need its own branch, or it would run as a plan.
    return verb == "trip" ? RunTrip(ctx, *type, parsed) : RunPlan(ctx, *type, parsed);
}

// A trailing true marks an option as required. The plan form sets it nowhere, since --ofp can
// supply the four main figures: RunPlan makes that check itself, and the help texts say "needed
// without --ofp".
const Registration registration{{"fuel",
                                 "the trip fuel of a flight and the fuel planner's plan",
                                 {{"trip",
                                   "TYPE",
                                   "The trip fuel of one flight with its climb, cruise and descent parts.",
                                   {{"distance", "NM", "the distance to fly in nautical miles", true},
                                    {"altitude", "FT", "the cruise altitude in feet", true},
                                    {"cost-index", "CI", "the cost index", true},
                                    {"weight", "KG", "the weight at take-off in kilograms", true}}},
                                  {"plan",
                                   "TYPE",
                                   "The fuel planner's Validate: trip, reserves, fuel on board, tanks.",
                                   {{"distance", "NM", "the distance in nautical miles (needed without --ofp)"},
                                    {"altitude", "FT", "the cruise altitude in feet (needed without --ofp)"},
                                    {"cost-index", "CI", "the cost index (needed without --ofp)"},
                                    {"zfw", "W", "the zero fuel weight in --unit (needed without --ofp)"},
                                    {"taxi", "W", "the taxi fuel in --unit"},
                                    {"reserve", "P", "the route reserve in per cent of the trip fuel"},
                                    {"final", "W", "the final reserve fuel in --unit"},
                                    {"alternate", "W", "the alternate fuel in --unit (0)"},
                                    {"extra", "W", "the extra fuel in --unit (0)"},
                                    {"block", "plan|W", "load this block fuel instead of ours: the plan's or W"},
                                    {"unit", "kg|lb", "the unit of the weights in and out (kg)"},
                                    {"ofp", "FILE", "a flight plan whose figures are the defaults"}}}},
                                 &RunFuel}};

}  // namespace
}  // namespace quorvane::cli
