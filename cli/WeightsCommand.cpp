// SPDX-License-Identifier: GPL-3.0-or-later
// weights: the load manager's weight figures for a payload given on the command line.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/WeightFiguresJson.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using config::AircraftCatalogueEntry;
using config::AircraftType;
using config::WeightFigures;
using config::WeightUnit;

// Works out the load manager's weights from values on the command line, without reading a file.
// RunWeights takes the aircraft type first, because the seat limits come from its catalogue entry,
// then checks the unit and the five required numbers before it hands them to RecomputeWeights. The
// resulting figures go out either through SetWeightFigures as JSON or as a table built with Line.
// The unit sets both the display factor and the text printed after the numbers, so the two must
// agree.
std::optional<WeightUnit> ParseUnit(const ParsedArgs& parsed) {
    const std::string unit = parsed.Get("unit").value_or("kg");
    if (unit == "kg") return WeightUnit::kKilograms;
    if (unit == "lb") return WeightUnit::kPounds;
    // The comparison is exact, so KG or an empty value ends here and RunWeights answers with a
    // usage error.
    return std::nullopt;
}

// Pads the label on the right to 26 characters and the value on the left to 12, so a label of 3
// characters such as ZFW is followed by 23 spaces of padding and the values line up at their right
// edge.
std::string Line(const std::string& label, const std::string& value) {
    char buffer[160];
    // The size passed keeps an overlong label or value within the buffer by cutting the text
    // short.
    std::snprintf(buffer, sizeof buffer, "%-26s %12s\n", label.c_str(), value.c_str());
    return buffer;
}

int RunWeights(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, FindCommand("weights")->forms.front().options, parsed)) return ctx.Usage(*error);
    if (parsed.positional.size() != 1)
        return ctx.Usage("usage: weights TYPE --first N --second N --forward P --aft P --empty KG [--unit kg|lb]");
    const auto type = config::ParseAircraftType(parsed.positional[0]);
    if (!type) return ctx.Usage("TYPE is A318, A319, A320, A321, ACJ or 1 to 5, not '" + parsed.positional[0] + "'");
    // The entry is used without a test, so each type that ParseAircraftType accepts must have one
    // in the catalogue.
    const AircraftCatalogueEntry& aircraft = *config::FindCatalogueEntry(*type);
    const auto unit = ParseUnit(parsed);
    if (!unit) return ctx.Usage("--unit is kg or lb");

    // Each value must lie within its slider's range.
    struct Input {
        const char* name;
        std::int64_t maximum;
        std::uint32_t value = 0;
    };
    // The entries are read by position in the call to RecomputeWeights, so their order must match
    // its arguments. The names must match the options registered below, since each is looked up by
    // name. The seat limits differ by type; the holds take a percentage.
    Input inputs[] = {{"first", aircraft.firstStationSeats},
                      {"second", aircraft.secondStationSeats},
                      {"forward", 100},
                      {"aft", 100},
                      {"empty", 2147483647}};
    // Stops at the first value that is missing or out of range, so one error is reported at a
    // time, in the order of the table. With --forward 101 the limit of 100 is exceeded and the
    // message names both numbers.
    for (Input& in : inputs) {
        const auto text = parsed.Get(in.name);
        if (!text) return ctx.Usage(std::string("--") + in.name + " is required");
        const auto n = ParseNumber(*text);
        if (!n || *n < 0 || *n > in.maximum)
            return ctx.Usage(std::string("--") + in.name + " takes a whole number from 0 to " +
                             std::to_string(in.maximum) + " for the " + std::string(config::AircraftTypeLabel(*type)) +
                             ", not '" + *text + "'");
        // The value is between 0 and at most 2147483647 here, so the conversion loses nothing.
        in.value = static_cast<std::uint32_t>(*n);
    }
    const WeightFigures f = config::RecomputeWeights(aircraft, inputs[0].value, inputs[1].value, inputs[2].value,
                                                     inputs[3].value, inputs[4].value, config::DisplayFactor(*unit));
    const std::string unitText = *unit == WeightUnit::kPounds ? "lb" : "kg";
    if (ctx.json) {
        Json result = Json::MakeObject();
        result.Set("type", std::string(config::AircraftTypeLabel(*type))).Set("unit", unitText);
        // The JSON figures are plain numbers, which is why the unit is set beside them.
        ctx.Emit(SetWeightFigures(result, f));
        return kDone;
    }
    // Adds the chosen unit to a figure: with --unit lb, 500 becomes "500 lb".
    const auto w = [&](std::uint32_t v) { return std::to_string(v) + " " + unitText; };
    // The last row shows the zero fuel weight in kilograms whatever the unit, so with --unit lb
    // the table gives it in both.
    ctx.Text(Line(std::string(aircraft.firstStationLabel), w(f.firstWeight)) +
             Line(std::string(aircraft.secondStationLabel), w(f.secondWeight)) + Line("Pax Weight", w(f.paxTotal)) +
             Line("Forward Cargo", w(f.forwardWeight)) + Line("Aft Cargo", w(f.aftWeight)) +
             Line("Cargo Weight", w(f.cargoTotal)) + Line("Aircraft Weight", w(f.aircraftWeight)) +
             Line("ZFW", w(f.zeroFuelWeightShown)) + Line("ZFW (kg)", std::to_string(f.zeroFuelWeightKg) + " kg"));
    return kDone;
}

// RunWeights reads its options from this entry. The five marked true are the ones its input table
// asks for; --unit may be left out and then means kg.
const Registration registration{{"weights",
                                 "the load manager's weight arithmetic alone, without a file",
                                 {{"",
                                   "TYPE",
                                   "The load manager's weights for the payload given.",
                                   {{"first", "N", "passengers in the first cabin", true},
                                    {"second", "N", "passengers in the second cabin", true},
                                    {"forward", "P", "the fill of the forward hold in per cent", true},
                                    {"aft", "P", "the fill of the aft hold in per cent", true},
                                    {"empty", "KG", "the empty weight in kilograms", true},
                                    {"unit", "kg|lb", "the unit of the weights shown (kg)"}}}},
                                 &RunWeights}};

}  // namespace
}  // namespace quorvane::cli
