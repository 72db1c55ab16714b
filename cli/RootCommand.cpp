// root: the simulator folder and preferences file the configurator would use;
// every folder it could use (--list); the folder remembered for the next start
// (--remember DIR, --forget).
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"
#include "cli/Json.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/discovery/FolderChoice.h"
#include "common/discovery/RememberedChoice.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace quorvane::cli {
namespace {

constexpr const char* kRootUsage = "usage: root [--list | --remember DIR | --forget]";

Json CandidateJson(const std::string& folder, config::RootSource source, discovery::Simulator simulator,
                   const std::string& where, int installedTypes) {
    return Json::MakeObject()
        .Set("path", paths::Resolve(folder))
        .Set("source", std::string(config::RootSourceName(source)))
        .Set("where", where)
        .Set("simulator", std::string(discovery::SimulatorId(simulator)))
        .Set("installedTypes", installedTypes);
}

int RunList(Context& ctx, const config::RootEnvironment& env) {
    std::vector<config::RootCandidate> candidates;
    if (env.explicitRoot)
        candidates.push_back({*env.explicitRoot, config::RootSource::Option, discovery::Simulator::kFsx, "--root",
                              config::InstalledTypeCount(*env.explicitRoot)});
    if (auto remembered = discovery::RememberedFolder(env.Search(), discovery::Edition::kFsx)) {
        std::error_code ec;
        if (std::filesystem::is_directory(paths::Resolve(*remembered), ec))
            candidates.push_back({*remembered, config::RootSource::Remembered, discovery::Simulator::kFsx,
                                  "Chosen last time", config::InstalledTypeCount(*remembered)});
    }
    for (auto& c : config::ListRootCandidates(env)) candidates.push_back(std::move(c));

    Json list = Json::MakeArray();
    std::string lines;
    for (const config::RootCandidate& c : candidates) {
        list.Push(CandidateJson(c.folder, c.source, c.simulator, c.where, c.installedTypes));
        lines += paths::Resolve(c.folder) + "\n    " + std::string(discovery::SimulatorName(c.simulator)) + ", " +
                 c.where + ", " + config::InstalledTypesText(c.installedTypes) + "\n";
    }
    if (candidates.empty()) lines = "No simulator folder was found.\n";
    if (ctx.json)
        ctx.Emit(Json::MakeObject().Set("candidates", std::move(list)));
    else
        ctx.Text(lines);
    return kDone;
}

int RunRemember(Context& ctx, const config::RootEnvironment& env, const std::string& folder) {
    const auto search = env.Search();
    std::error_code ec;
    if (!std::filesystem::is_directory(paths::Resolve(folder), ec))
        return ctx.Fail("The folder was not found: " + folder);
    // Remembered all the same: the user named it on purpose.
    if (discovery::PickedFolderWarning(discovery::Edition::kFsx, folder))
        ctx.Warn("Note: this folder holds no " + discovery::ChoiceTexts(discovery::Edition::kFsx).requiredFolder +
                 " folder.");
    fs::SaveFailure failure;
    if (!discovery::RememberFolder(search, discovery::Edition::kFsx, paths::Resolve(folder), &failure)) {
        const auto file = discovery::RememberedChoiceFile(search);
        return ctx.Fail("The choice could not be remembered: " +
                        (file ? fs::FailedPathText(*file, failure) : std::string("no home folder (HOME is not set)")));
    }
    ctx.Emit(Json::MakeObject().Set("remembered",
                                    discovery::RememberedFolder(search, discovery::Edition::kFsx).value_or(folder)));
    return kDone;
}

int RunForget(Context& ctx, const config::RootEnvironment& env) {
    const auto search = env.Search();
    const auto before = discovery::RememberedFolder(search, discovery::Edition::kFsx);
    fs::SaveFailure failure;
    if (!discovery::ForgetFolder(search, discovery::Edition::kFsx, &failure))
        return ctx.Fail("The choice could not be forgotten: " +
                        fs::FailedPathText(discovery::RememberedChoiceFile(search).value_or(""), failure));
    if (before || ctx.json)
        ctx.Emit(Json::MakeObject().Set("forgotten", before ? Json(*before) : Json(nullptr)));
    else
        ctx.Text("Nothing was remembered.\n");
    return kDone;
}

int RunRoot(Context& ctx, const std::vector<std::string>& args) {
    ParsedArgs parsed;
    if (auto error = ParseArgs(args, FindCommand("root")->forms.front().options, parsed)) return ctx.Usage(*error);
    if (!parsed.positional.empty() || parsed.values.size() > 1) return ctx.Usage(kRootUsage);

    const auto env = config::RootEnvironment::FromProcess(ctx.root);
    if (parsed.Has("list")) return RunList(ctx, env);
    if (auto folder = parsed.Get("remember")) return RunRemember(ctx, env, *folder);
    if (parsed.Has("forget")) return RunForget(ctx, env);

    const auto found = config::DiscoverSimulatorRoot(env);
    const std::string prefs = ctx.prefs ? *ctx.prefs : config::PrefsFilePath(found.simulatorRoot);
    ctx.Emit(Json::MakeObject()
                 .Set("simulatorRoot", paths::Resolve(found.simulatorRoot))
                 .Set("prefsFile", paths::Resolve(prefs))
                 .Set("source", std::string(config::RootSourceName(found.source))));
    return kDone;
}

const Registration registration{{"root",
                                 "the simulator folder in use, every one found, the one remembered",
                                 {{"",
                                   "",
                                   "The simulator folder and preferences file in use, and how they were found.",
                                   {{"list", "", "every folder found, with its source and installed types"},
                                    {"remember", "DIR", "keep DIR as the folder chosen for the next start"},
                                    {"forget", "", "drop the remembered folder"}}}},
                                 &RunRoot}};

}  // namespace
}  // namespace quorvane::cli
