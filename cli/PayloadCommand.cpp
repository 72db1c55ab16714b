// payload show|set: the load manager of one aircraft type, from opening to OK.
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/payload/LoadManagerModel.h"
#include "QuorvaneConfig/shell/AircraftCatalogue.h"
#include "QuorvaneConfig/shell/AircraftType.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "cli/OfpOption.h"
#include "cli/WeightFiguresJson.h"
#include "common/FileSystem.h"

#include <cstdio>
#include <string>
#include <vector>

namespace quorvane::cli {
namespace {

using config::LoadManagerModel;
using config::WeightFigures;
using config::WeightUnit;

// Paths can be long: padded by hand rather than through a fixed buffer.
std::string Line(const std::string& label, const std::string& value) {
    std::string line = label;
    if (line.size() < 26) line.append(26 - line.size(), ' ');
    return line + " " + value + "\n";
}

std::string Right(const std::string& value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%12s", value.c_str());
    return buffer;
}

void Report(const Context& ctx, const LoadManagerModel& model, const std::vector<std::string>* written) {
    const WeightFigures& f = model.Figures();
    const config::AircraftCatalogueEntry& aircraft = *model.Aircraft();
    const std::string unitText = model.Unit() == WeightUnit::Pounds ? "lb" : "kg";
    if (ctx.json) {
        Json files = Json::MakeArray();
        for (const auto& path : model.AircraftFiles())
            files.Push(Json::MakeObject().Set("path", path).Set("present", fs::FileExists(path)));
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
        SetWeightFigures(result, f);
        if (written) {
            Json list = Json::MakeArray();
            for (const auto& path : *written) list.Push(path);
            result.Set("written", list);
        }
        ctx.Emit(result);
        return;
    }
    const auto w = [&](std::uint32_t v) { return Right(std::to_string(v) + " " + unitText); };
    const auto station = [&](std::string_view label, std::uint32_t count, const char* what, std::uint32_t weight) {
        return Line(std::string(label), Right(std::to_string(count) + " " + what) + w(weight));
    };
    std::string text = Line("Aircraft", std::string(config::AircraftTypeLabel(model.Type())));
    for (const auto& path : model.AircraftFiles()) text += Line(fs::FileExists(path) ? "File" : "File (absent)", path);
    text += station(aircraft.firstStationLabel, model.FirstPax(), "pax", f.firstWeight);
    text += station(aircraft.secondStationLabel, model.SecondPax(), "pax", f.secondWeight);
    text += station("Forward Cargo", model.ForwardPercent(), "%", f.forwardWeight);
    text += station("Aft Cargo", model.AftPercent(), "%", f.aftWeight);
    text += Line("Pax Weight", Right("") + w(f.paxTotal));
    text += Line("Cargo Weight", Right("") + w(f.cargoTotal));
    text += Line("Aircraft Weight", Right("") + w(f.aircraftWeight));
    text += Line("ZFW", Right("") + w(f.zeroFuelWeightShown));
    if (written)
        for (const auto& path : *written) text += Line("Written", path);
    ctx.Text(text);
}

int RunPayload(Context& ctx, const std::vector<std::string>& args) {
    if (args.empty()) return ctx.Usage("payload needs show or set");
    const std::string verb = args[0];
    const bool set = verb == "set";
    if (!set && verb != "show") return ctx.Usage("unknown payload command '" + verb + "'");
    ParsedArgs parsed;
    std::vector<OptionSpec> specs = {{"unit"}};
    if (set) specs = {{"first"}, {"second"}, {"forward"}, {"aft"}};
    if (set) specs.push_back({"ofp"});
    if (auto error = ParseArgs(std::vector<std::string>(args.begin() + 1, args.end()), specs, parsed))
        return ctx.Usage(*error);
    if (parsed.positional.size() != 1)
        return ctx.Usage(set ? "usage: payload set TYPE [--first N] [--second N] [--forward P] [--aft P] [--ofp FILE]"
                             : "usage: payload show TYPE [--unit kg|lb]");
    const auto type = config::ParseAircraftType(parsed.positional[0]);
    if (!type) return ctx.Usage("TYPE is A318, A319, A320, A321, ACJ or 1 to 5, not '" + parsed.positional[0] + "'");

    WeightUnit unit = WeightUnit::Kilograms;
    if (auto u = parsed.Get("unit")) {
        if (*u == "lb")
            unit = WeightUnit::Pounds;
        else if (*u != "kg")
            return ctx.Usage("--unit is kg or lb");
    }
    // Slider moves, checked before anything is opened.
    struct Move {
        const char* name;
        void (LoadManagerModel::*apply)(std::int64_t);
        std::optional<std::int32_t> value;
    };
    Move moves[] = {{"first", &LoadManagerModel::SetFirstPax, {}},
                    {"second", &LoadManagerModel::SetSecondPax, {}},
                    {"forward", &LoadManagerModel::SetForwardPercent, {}},
                    {"aft", &LoadManagerModel::SetAftPercent, {}}};
    for (Move& m : moves) {
        if (auto text = parsed.Get(m.name)) {
            m.value = ParseNumber(*text);
            if (!m.value) return ctx.Usage(std::string("--") + m.name + " takes a whole number, not '" + *text + "'");
        }
    }

    // A flight plan's payload: the defaults that the explicit moves override.
    int ofpFailed = kDone;
    const std::optional<config::OfpData> ofp = ReadOfpOption(ctx, parsed, *type, ofpFailed);
    if (ofpFailed != kDone) return ofpFailed;

    const config::RootResult root = config::DiscoverSimulatorRoot(config::RootEnvironment::FromProcess(ctx.root));
    LoadManagerModel model(*type, root.simulatorRoot);
    if (!set) {
        // The load manager would not open; what it would read is shown all the same.
        model.Open();
        model.SetUnit(unit);
        Report(ctx, model, nullptr);
        if (model.Installed()) return kDone;
        ctx.Warn(config::kNotInstalledMessage);
        return kFailed;
    }
    if (!model.Installed()) return ctx.Fail(config::kNotInstalledMessage);
    model.Open();
    if (ofp) {
        const config::OfpPayload payload = config::PayloadFromOfp(*ofp, *model.Aircraft());
        model.SetFirstPax(payload.firstPax);
        model.SetSecondPax(payload.secondPax);
        model.SetForwardPercent(payload.forwardPercent);
        model.SetAftPercent(payload.aftPercent);
    }
    for (const Move& m : moves)
        if (m.value) (model.*m.apply)(*m.value);
    const config::PayloadSaveResult saved = model.SavePayload();
    if (!saved.Ok()) {
        std::string message = config::PayloadNotSavedText(saved);
        if (!saved.written.empty()) {
            message += "\nIt was saved in:";
            for (const auto& path : saved.written) message += "\n" + path;
        }
        return ctx.Fail(message);
    }
    // As the dialog shows it after the save: read again from the first file.
    LoadManagerModel after(*type, root.simulatorRoot);
    after.Open();
    Report(ctx, after, &saved.written);
    return kDone;
}

const Registration registration{"payload",
                                "payload show TYPE [--unit kg|lb] | payload set TYPE [--first N] [--second N] "
                                "[--forward P] [--aft P] [--ofp FILE]",
                                &RunPayload};

}  // namespace
}  // namespace quorvane::cli
