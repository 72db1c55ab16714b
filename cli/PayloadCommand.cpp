// SPDX-License-Identifier: GPL-3.0-or-later
// payload show|set: the load manager of one aircraft type, from opening to OK.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/OfpOption.h"
#include "cli/SimulatorRoot.h"
#include "cli/WeightFiguresJson.h"
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Paths.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using config::LoadManagerModel;
using config::WeightFigures;
using config::WeightUnit;

// Paths can be long: padded by hand rather than through a fixed buffer.
std::string Line(const std::string& label, const std::string& value) {
    // The label is filled up to 26 characters and one space follows, so values line up after 27
    // characters. A longer label is kept whole and still gets its space.
    std::string line = label;
    if (line.size() < 26) line.append(26 - line.size(), ' ');
    return line + " " + value + "\n";
}

// Sets a short value flush right in 12 characters: "120 pax" has 7, so 5 spaces go in front. The
// buffer holds at most 63 characters and snprintf cuts the rest, which is why paths go through
// Line alone. An empty value gives 12 blanks, used as an empty column.
std::string Right(const std::string& value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%12s", value.c_str());
    return buffer;
}

// A random load as it was drawn, so that the seed can repeat it.
struct RandomLoadUsed {
    std::uint32_t seed = 0;
    // The percentages that were really loaded. With --load-factor the given value has replaced the
    // drawn one, so repeating such a load takes both the seed and the load factor.
    config::RandomLoadDraw draw;
};

// Prints the state of an opened model as JSON or as text. The pointers are optional parts: a null
// written means that nothing was saved, as with show, and a null random or ofp leaves out the
// lines for it. They are only read during the call.
void Report(const Context& ctx, const LoadManagerModel& model, const std::vector<std::string>* written,
            const RandomLoadUsed* random = nullptr, const config::OfpData* ofp = nullptr) {
    // With a flight plan: the window's comparison line and what of the plan's load found no room.
    const std::string comparison =
        ofp ? config::ZeroFuelWeightComparison(ofp->estimatedZeroFuelWeightKg, model.Figures().zeroFuelWeightShown,
                                               model.Unit())
            : std::string();
    // Stays empty without a plan, so the loop at the end of the text output needs no test of its
    // own.
    const std::vector<std::string> notices =
        ofp ? config::OfpPayloadNotices(*ofp, *model.Aircraft()) : std::vector<std::string>();
    const WeightFigures& f = model.Figures();
    const config::LimitCheck zfw = model.ZeroFuelWeightCheck();
    const config::WeightLimits& limits = model.Limits();
    const config::AircraftCatalogueEntry& aircraft = *model.Aircraft();
    const std::string unitText = model.Unit() == WeightUnit::kPounds ? "lb" : "kg";
    if (ctx.json) {
        // Every file of the type is listed, also those that do not exist; "present" tells them
        // apart.
        Json files = Json::MakeArray();
        for (const auto& path : model.AircraftFiles())
            files.Push(Json::MakeObject().Set("path", paths::Resolve(path)).Set("present", fs::FileExists(path)));
        // "read" holds the values from ReadValues and "payload" the model's current settings, so a
        // script can compare the two.
        const config::PayloadValues& r = model.ReadValues();
        Json result = Json::MakeObject();
        result.Set("type", std::string(config::AircraftTypeLabel(model.Type())))
            .Set("installed", model.Installed())
            .Set("files", files)
            .Set("unit", unitText)
            .Set("read", Json::MakeObject()
                             .Set("emptyWeightKg", r.emptyWeightKg)
                             .Set("first", r.firstPax)
                             .Set("second", r.secondPax)
                             .Set("forward", r.forwardPercent)
                             .Set("aft", r.aftPercent))
            .Set("payload", Json::MakeObject()
                                .Set("first", model.FirstPax())
                                .Set("second", model.SecondPax())
                                .Set("forward", model.ForwardPercent())
                                .Set("aft", model.AftPercent()))
            .Set("emptyWeightKg", model.EmptyWeightKg());
        // Adds its members to result in place. Since Json keeps the order of adding, the point of
        // this call decides where the figures stand in the output.
        SetWeightFigures(result, f);
        // Depends on the pointer and not on the list, so a save that names no file would still
        // give an empty array, while show has no such member.
        if (written) {
            Json list = Json::MakeArray();
            for (const auto& path : *written) list.Push(path);
            result.Set("written", list);
        }
        result
            .Set("limits", Json::MakeObject()
                               .Set("maxZeroFuelWeightKg", limits.maxZeroFuelWeightKg)
                               .Set("maxTakeoffWeightKg", limits.maxTakeoffWeightKg)
                               .Set("maxLandingWeightKg", limits.maxLandingWeightKg)
                               .Set("takeoffFromFile", limits.takeoffFromFile))
            .Set("zfwLimit", Json::MakeObject()
                                 .Set("marginKg", static_cast<long long>(zfw.marginKg))
                                 .Set("level", std::string(config::LimitLevelName(zfw.level)))
                                 .Set("text", model.ZeroFuelWeightLimitText()));
        if (random)
            result.Set("randomLoad", Json::MakeObject()
                                         .Set("seed", random->seed)
                                         .Set("loadFactorPercent", random->draw.loadFactorPercent)
                                         .Set("extraCargoPercent", random->draw.extraCargoPercent));
        // With a plan, "notices" is present even when it is empty, so a script can rely on it.
        if (ofp) {
            Json list = Json::MakeArray();
            for (const std::string& notice : notices) list.Push(notice);
            result.Set("ofpComparison", comparison).Set("notices", std::move(list));
        }
        ctx.Emit(result);
        return;
    }
    // unitText is only a label and nothing is converted here: the figures have to be in
    // model.Unit() already, which is why RunPayload sets the unit before it calls Report.
    const auto w = [&](std::uint32_t v) { return Right(std::to_string(v) + " " + unitText); };
    // One row with two columns of 12 characters, count and weight. A count of 120 and a weight of
    // 10080 in kg give "120 pax" after 5 spaces and "10080 kg" after 4.
    const auto station = [&](std::string_view label, std::uint32_t count, const char* what, std::uint32_t weight) {
        return Line(std::string(label), Right(std::to_string(count) + " " + what) + w(weight));
    };
    std::string text = Line("Aircraft", std::string(config::AircraftTypeLabel(model.Type())));
    for (const auto& path : model.AircraftFiles())
        text += Line(fs::FileExists(path) ? "File" : "File (absent)", paths::Resolve(path));
    text += station(aircraft.firstStationLabel, model.FirstPax(), "pax", f.firstWeight);
    text += station(aircraft.secondStationLabel, model.SecondPax(), "pax", f.secondWeight);
    text += station("Forward Cargo", model.ForwardPercent(), "%", f.forwardWeight);
    text += station("Aft Cargo", model.AftPercent(), "%", f.aftWeight);
    // The totals have no count, so a blank column keeps their weights under those of the stations.
    text += Line("Pax Weight", Right("") + w(f.paxTotal));
    text += Line("Cargo Weight", Right("") + w(f.cargoTotal));
    text += Line("Aircraft Weight", Right("") + w(f.aircraftWeight));
    text += Line("ZFW", Right("") + w(f.zeroFuelWeightShown));
    if (written)
        for (const auto& path : *written) text += Line("Written", path);
    text += Line("ZFW limit", model.ZeroFuelWeightLimitText());
    if (random)
        text += Line("Random load", "seed " + std::to_string(random->seed) + ", load factor " +
                                        std::to_string(random->draw.loadFactorPercent) + " %, extra cargo " +
                                        std::to_string(random->draw.extraCargoPercent) + " %");
    if (ofp) text += Line("OFP comparison", comparison);
    for (const std::string& notice : notices) text += "Notice: " + notice + "\n";
    ctx.Text(text);
}

// The quick load asked for on the command line. Once ReadQuickLoad has succeeded, a seed or a load
// factor is set only when preset is "random".
struct QuickLoadChoice {
    std::string preset;  // empty when none
    std::optional<std::uint32_t> seed;
    std::optional<std::uint32_t> loadFactorPercent;
};

// --preset, --seed and --load-factor; a usage message when they do not fit together.
std::optional<std::string> ReadQuickLoad(const ParsedArgs& parsed, QuickLoadChoice& choice) {
    // An absent --preset and one with an empty value are treated alike: no preset.
    choice.preset = parsed.Get("preset").value_or("");
    if (!choice.preset.empty() && choice.preset != "empty" && choice.preset != "full" && choice.preset != "random")
        return "--preset is empty, full or random, not '" + choice.preset + "'";
    // Has to be read before --seed, because it may set the preset to random. So "--load-factor 80
    // --seed 7" is accepted, while "--seed 7" alone is refused for want of a random preset.
    if (auto text = parsed.Get("load-factor")) {
        const auto percent = ParseNumber(*text);
        if (!percent || *percent < 0 || *percent > 100)
            return "--load-factor is a percentage from 0 to 100, not '" + *text + "'";
        // A given load factor is a random load whose factor is not drawn.
        if (choice.preset.empty()) choice.preset = "random";
        if (choice.preset != "random") return "--load-factor goes with --preset random";
        choice.loadFactorPercent = static_cast<std::uint32_t>(*percent);
    }
    // Seeds reach 4294967295, more than a signed 32-bit number holds, so the text is read straight
    // into an unsigned one. from_chars takes no sign or leading space for it and reports
    // 4294967296 as out of range; the test of ptr refuses trailing characters, as in "12x".
    if (auto text = parsed.Get("seed")) {
        std::uint32_t seed = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, seed);
        if (text->empty() || ec != std::errc() || ptr != end)
            return "--seed takes a whole number from 0 to 4294967295, not '" + *text + "'";
        if (choice.preset != "random") return "--seed goes with --preset random";
        choice.seed = seed;
    }
    // Empty means that the options fit together.
    return std::nullopt;
}

// Arguments are checked first, then the flight plan is read, and only then is the simulator folder
// looked for. For set, the load is built up in layers on an opened model (file, plan, preset,
// single moves), saved, and shown from a second model.
int RunPayload(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return ctx.Usage("payload needs show or set");
    const std::string verb = args[0];
    const bool set = verb == "set";
    if (!set && verb != "show") return ctx.Usage("unknown payload command '" + verb + "'");
    ParsedArgs parsed;
    // Neither pointer is checked: the verb is show or set by now, and both must stay registered
    // under "payload" below.
    const CommandForm& form = *FindCommand("payload")->Form(verb);
    if (auto error = ParseArgs(std::vector<std::string>(args.begin() + 1, args.end()), form.options, parsed))
        return ctx.Usage(*error);
    if (parsed.positional.size() != 1)
        return ctx.Usage("usage: payload " + verb + " TYPE" + (form.options.empty() ? "" : " [OPTIONS]"));
    const auto type = config::ParseAircraftType(parsed.positional[0]);
    if (!type) return ctx.Usage("TYPE is A318, A319, A320, A321, ACJ or 1 to 5, not '" + parsed.positional[0] + "'");

    // Only show offers --unit and only its branch applies it; set leaves both of its models in the
    // unit they start with.
    WeightUnit unit = WeightUnit::kKilograms;
    if (auto u = parsed.Get("unit")) {
        if (*u == "lb")
            unit = WeightUnit::kPounds;
        else if (*u != "kg")
            return ctx.Usage("--unit is kg or lb");
    }
    // Slider moves, checked before anything is opened.
    struct Move {
        // The option's name without dashes, which must match the registration, since it is used
        // both for the lookup and in the message.
        const char* name;
        void (LoadManagerModel::*apply)(std::int64_t);
        // Empty when the option was not given, which keeps "--first 0" apart from no --first at
        // all.
        std::optional<std::int32_t> value;
    };
    // The order of the rows is the order in which the setters run later.
    Move moves[] = {{"first", &LoadManagerModel::SetFirstPax, {}},
                    {"second", &LoadManagerModel::SetSecondPax, {}},
                    {"forward", &LoadManagerModel::SetForwardPercent, {}},
                    {"aft", &LoadManagerModel::SetAftPercent, {}}};
    for (Move& m : moves) {
        if (auto text = parsed.Get(m.name)) {
            // Only the form of the number is checked here; the value goes on to the setter as
            // typed.
            m.value = ParseNumber(*text);
            if (!m.value) return ctx.Usage(std::string("--") + m.name + " takes a whole number, not '" + *text + "'");
        }
    }

    QuickLoadChoice quick;
    if (auto error = ReadQuickLoad(parsed, quick)) return ctx.Usage(*error);

    // A flight plan's payload: the defaults that a preset and the explicit moves override.
    int ofpFailed = kDone;
    const std::optional<config::OfpData> ofp = ReadOfpOption(ctx, parsed, *type, ofpFailed);
    // ReadOfpOption has already printed the message, so only the exit code is passed on. An empty
    // ofp with kDone simply means that no plan was named.
    if (ofpFailed != kDone) return ofpFailed;

    const auto root = DecideSimulatorRoot(ctx, discovery::Edition::kFsx);
    if (!root) return kFailed;
    LoadManagerModel model(*type, root->folder);
    if (!set) {
        // The load manager would not open; what it would read is shown all the same.
        model.Open();
        // Set before Report, which labels and prints the figures in the model's unit.
        model.SetUnit(unit);
        Report(ctx, model, nullptr);
        // The report goes out in either case; for an aircraft that is not installed a warning and
        // the failure code follow it, so scripts still get the figures.
        if (model.Installed()) return kDone;
        ctx.Warn(config::kNotInstalledMessage);
        return kFailed;
    }
    // Unlike show, set stops here, before the model is opened or changed.
    if (!model.Installed()) return ctx.Fail(config::kNotInstalledMessage);
    model.Open();
    // Comes after Open and before the preset and the moves, because the last call to set a value
    // wins. With a plan and "--first 20", SetFirstPax(20) runs after the plan's load is in place.
    if (ofp) config::LoadOfpPayload(*ofp, model);
    // The preset next, as its button would; the sliders given explicitly then move from there.
    std::optional<RandomLoadUsed> random;
    if (quick.preset == "empty") {
        model.LoadEmpty();
    } else if (quick.preset == "full") {
        model.LoadFull();
    } else if (quick.preset == "random") {
        // Without --seed one is drawn from random_device. It is kept in random so that Report can
        // show it and the user can ask for the same load again.
        random = RandomLoadUsed{quick.seed ? *quick.seed : std::random_device{}(), {}};
        random->draw = config::DrawRandomLoad(random->seed);
        // Replaces the factor only after the draw, so the extra cargo is still the one belonging
        // to the seed: "--seed 7" has the same extra cargo with and without "--load-factor 80".
        if (quick.loadFactorPercent) random->draw.loadFactorPercent = *quick.loadFactorPercent;
        model.LoadRandom(random->draw);
    }
    // Calls the setter through its member pointer, and only for options that were given; the
    // others keep what the file, plan or preset set.
    for (const Move& m : moves)
        if (m.value) (model.*m.apply)(*m.value);
    std::optional<ini::Document> firstSaved;
    const config::PayloadSaveResult saved = model.SavePayload(&firstSaved);
    // A failed save can still have written some of the files, so the message lists those: the user
    // has to know which ones already hold the new load.
    if (!saved.Ok()) {
        std::string message = config::PayloadNotSavedText(saved);
        if (!saved.written.empty()) {
            message += "\nIt was saved in:";
            for (const auto& path : saved.written) message += "\n" + path;
        }
        return ctx.Fail(message);
    }
    // As the dialog shows it after the save: from the first file as saved.
    LoadManagerModel after(*type, root->folder);
    // Reads from the document that SavePayload handed back, if there is one; otherwise Open gets
    // null, the same as no saved document. The new model carries over nothing from the sliders of
    // the first.
    after.Open(firstSaved ? &*firstSaved : nullptr);
    // The optionals become pointers, null when empty, which is how Report knows what to leave out.
    Report(ctx, after, &saved.written, random ? &*random : nullptr, ofp ? &*ofp : nullptr);
    return kDone;
}

// RunPayload takes the option lists from here. The names are looked up as text in several places:
// the four moves in RunPayload, preset, seed and load-factor in ReadQuickLoad, and ofp in
// ReadOfpOption, so a renamed option has to change there as well.
const Registration registration{{"payload",
                                 "the load manager: show or set passengers and cargo",
                                 {{"show",
                                   "TYPE",
                                   "The load manager's figures, read from the type's first aircraft file.",
                                   {{"unit", "kg|lb", "the unit of the weights shown (kg)"}}},
                                  {"set",
                                   "TYPE",
                                   "Sets cabins and holds and saves every aircraft file, as OK does.",
                                   {{"first", "N", "passengers in the first cabin"},
                                    {"second", "N", "passengers in the second cabin"},
                                    {"forward", "P", "the fill of the forward hold in per cent"},
                                    {"aft", "P", "the fill of the aft hold in per cent"},
                                    {"preset", "empty|full|random", "start from an empty, full or random load"},
                                    {"seed", "N", "the random load of this seed (with --preset random)"},
                                    {"load-factor", "P", "the cabins' load factor in per cent (with random)"},
                                    {"ofp", "FILE", "start from the load of a flight plan"}}}},
                                 &RunPayload}};

}  // namespace
}  // namespace quorvane::cli
