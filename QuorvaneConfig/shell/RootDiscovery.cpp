#include "QuorvaneConfig/shell/RootDiscovery.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/Environment.h"
#include "common/Paths.h"
#include "common/discovery/RememberedChoice.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quorvane::config {
namespace {

// A variable set to the empty text counts as not set.
std::optional<std::string> NonEmptyEnvironmentValue(const char* name) {
    std::optional<std::string> value = EnvironmentValue(name);
    if (value && value->empty()) return std::nullopt;
    return value;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(paths::Resolve(path), ec) && !ec;
}

RootSource SourceOf(discovery::Source source) {
    switch (source) {
        case discovery::Source::kWinePrefix:
            return RootSource::WinePrefix;
        case discovery::Source::kLutris:
            return RootSource::Lutris;
        case discovery::Source::kBottles:
            return RootSource::Bottles;
        case discovery::Source::kSteam:
            return RootSource::Steam;
    }
    return RootSource::WinePrefix;
}

std::string WorkingFolderRoot(const RootEnvironment& env) { return paths::Append(env.workingFolder, "\\..\\.."); }

}  // namespace

RootEnvironment RootEnvironment::FromProcess(std::optional<std::string> explicitRoot) {
    RootEnvironment env;
    env.explicitRoot = std::move(explicitRoot);
    env.winePrefix = NonEmptyEnvironmentValue("WINEPREFIX");
    env.home = NonEmptyEnvironmentValue("HOME");
    env.xdgConfigHome = NonEmptyEnvironmentValue("XDG_CONFIG_HOME");
    std::error_code error;
    auto cwd = std::filesystem::current_path(error);
    if (!error) env.workingFolder = cwd.string();
    return env;
}

discovery::SearchEnvironment RootEnvironment::Search() const { return {home, winePrefix, xdgConfigHome}; }

std::vector<RootCandidate> ListRootCandidates(const RootEnvironment& env) {
    std::vector<RootCandidate> candidates;
    const auto found = discovery::ForEdition(discovery::FindSimulators(env.Search()), discovery::Edition::kFsx);
    for (const discovery::Candidate& c : found)
        candidates.push_back({c.folder, SourceOf(c.source), c.simulator, c.where, InstalledTypeCount(c.folder)});
    // Started from inside the simulator (its add-on folder), the root is two
    // levels up; a guess, so it counts only when it holds an aircraft.
    if (!env.workingFolder.empty()) {
        const std::string root = WorkingFolderRoot(env);
        std::error_code ec;
        const auto canonical = std::filesystem::canonical(paths::Resolve(root), ec);
        const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const RootCandidate& c) {
            std::error_code other;
            return std::filesystem::canonical(paths::Resolve(c.folder), other) == canonical && !other;
        });
        const int installedTypes = ec || known ? 0 : InstalledTypeCount(root);
        if (installedTypes > 0)
            candidates.push_back(
                {root, RootSource::WorkingFolder, discovery::Simulator::kFsx, "Working folder", installedTypes});
    }
    return candidates;
}

RootPlan PlanSimulatorRoot(const RootEnvironment& env) {
    RootPlan plan;
    if (env.explicitRoot) {
        plan.action = RootAction::kUse;
        plan.root = {*env.explicitRoot, RootSource::Option};
        return plan;
    }
    if (auto remembered = discovery::RememberedFolder(env.Search(), discovery::Edition::kFsx);
        remembered && IsFolder(*remembered)) {
        plan.action = RootAction::kUse;
        plan.root = {*remembered, RootSource::Remembered};
        return plan;
    }
    for (RootCandidate& c : ListRootCandidates(env))
        if (c.installedTypes > 0) plan.installed.push_back(std::move(c));
    if (plan.installed.size() == 1) {
        plan.action = RootAction::kUse;
        plan.root = {plan.installed.front().folder, plan.installed.front().source};
    } else {
        plan.action = plan.installed.empty() ? RootAction::kPick : RootAction::kChoose;
    }
    return plan;
}

RootResult DiscoverSimulatorRoot(const RootEnvironment& env) {
    const RootPlan plan = PlanSimulatorRoot(env);
    if (plan.action == RootAction::kUse) return plan.root;
    if (!plan.installed.empty()) return {plan.installed.front().folder, plan.installed.front().source};
    return {WorkingFolderRoot(env), RootSource::WorkingFolder};
}

int InstalledTypeCount(std::string_view simulatorRoot) {
    int count = 0;
    for (const AircraftCatalogueEntry& entry : AircraftCatalogue())
        if (IsInstalled(AircraftFilePaths(simulatorRoot, entry.type))) ++count;
    return count;
}

std::string InstalledTypesText(int installedTypes) {
    return std::to_string(installedTypes) + " of " + std::to_string(AircraftCatalogue().size()) +
           " aircraft types installed";
}

std::string PrefsFilePath(std::string_view simulatorRoot) {
    return paths::Append(simulatorRoot, "\\Halvorn\\Quorvane\\Prefs.cfg");
}

std::string_view RootSourceName(RootSource source) {
    switch (source) {
        case RootSource::Option:
            return "option";
        case RootSource::Registry:
            return "registry";
        case RootSource::WinePrefix:
            return "wine-prefix";
        case RootSource::WorkingFolder:
            return "working-folder";
        case RootSource::Remembered:
            return "remembered";
        case RootSource::Lutris:
            return "lutris";
        case RootSource::Bottles:
            return "bottles";
        case RootSource::Steam:
            return "steam";
    }
    return "working-folder";
}

}  // namespace quorvane::config
