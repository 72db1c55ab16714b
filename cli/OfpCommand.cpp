// SPDX-License-Identifier: GPL-3.0-or-later
// ofp show FILE: the figures of a downloaded flight plan as an import reads them.
#include "QuorvaneConfig/ofp/OfpFile.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"

#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

// The only verb is show, and it has no options, hence the empty list for ParseArgs. Unlike
// ReadOfpOption, it does not compare the plan with an aircraft type, so a plan for another family
// is still printed.
int RunOfp(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return ctx.Usage("ofp needs show");
    if (args[0] != "show") return ctx.Usage("unknown ofp command '" + args[0] + "'");
    ParsedArgs parsed;
    if (auto error = ParseArgs(std::vector<std::string>(args.begin() + 1, args.end()), {}, parsed))
        return ctx.Usage(*error);
    if (parsed.positional.size() != 1) return ctx.Usage("usage: ofp show FILE");

    const config::OfpReadResult read = config::ReadOfpFile(parsed.positional[0]);
    // An empty read.ofp means that the read failed, and read.error then holds the text to print.
    if (!read.ofp) return ctx.Fail(read.error);
    // Refers into read, which therefore has to live until the output is done.
    const config::OfpData& o = *read.ofp;
    // A type of another family: null for scripts, words for a reader.
    const Json type = o.type != config::AircraftType::kNone ? Json(std::string(config::AircraftTypeLabel(o.type)))
                      : ctx.json                            ? Json()
                                                            : Json("not supported");
    // No weight is converted here: "units" tells the plan's own unit, while the Kg members are
    // passed on as OfpData holds them. The two optional fuels become null when absent, so every
    // member is present in each result and a script can tell "not in the plan" from 0.
    ctx.Emit(Json::MakeObject()
                 .Set("type", type)
                 .Set("icaoCode", o.icaoCode)
                 .Set("name", o.aircraftName)
                 .Set("units", o.weightsInPounds ? "lbs" : "kgs")
                 .Set("costIndex", o.costIndex)
                 .Set("initialAltitudeFt", o.initialAltitudeFt)
                 .Set("distanceNm", o.distanceNm)
                 .Set("distanceField", o.distanceIsRouteDistance ? "route_distance" : "air_distance")
                 .Set("passengers", o.passengers)
                 .Set("cargoKg", o.cargoKg)
                 .Set("estimatedZeroFuelWeightKg", o.estimatedZeroFuelWeightKg)
                 .Set("taxiFuelKg", o.taxiFuelKg)
                 .Set("rampFuelKg", o.rampFuelKg)
                 .Set("reserveFuelKg", o.reserveFuelKg)
                 .Set("alternateFuelKg", o.alternateFuelKg)
                 .Set("extraFuelKg", o.extraFuelKg)
                 .Set("enrouteBurnKg", o.enrouteBurnKg ? Json(*o.enrouteBurnKg) : Json())
                 .Set("contingencyFuelKg", o.contingencyFuelKg ? Json(*o.contingencyFuelKg) : Json()));
    return kDone;
}

// The verb is compared as text in RunOfp, so a verb added here needs a branch there too.
const Registration registration{{"ofp",
                                 "the figures of a downloaded flight plan (OFP)",
                                 {{"show", "FILE", "The fields an import reads from a flight plan, in kilograms.", {}}},
                                 &RunOfp}};

}  // namespace
}  // namespace quorvane::cli
