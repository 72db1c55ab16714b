// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/RootDiscovery.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/Environment.h"
#include "common/Paths.h"
#include "common/discovery/RememberedChoice.h"

#include <sys/stat.h>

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

std::string WorkingFolderRoot(const RootEnvironment& env) { return paths::Append(env.workingFolder, "\\..\\.."); }

// The root's folder that holds every type's files ("\\SimObjects"), when they
// all share one, else empty.
std::string_view SharedAircraftFolder() {
    std::string_view shared;
    for (const AircraftCatalogueEntry& entry : AircraftCatalogue()) {
        for (const std::string_view suffix : {entry.firstFileSuffix, entry.secondFileSuffix}) {
            if (suffix.empty()) continue;
            // The search starts at 1 to pass over the leading backslash: in
            // "\SimObjects\Airplanes\..." the next one is at 11, so the first 11 characters,
            // "\SimObjects", are the folder.
            const std::size_t end = suffix.find('\\', 1);
            // One suffix without a leading folder, or one in a different folder, is enough to give
            // up: the empty result makes InstalledTypeLabels test the files of every type instead
            // of trusting a single folder.
            if (suffix.front() != '\\' || end == std::string_view::npos) return {};
            const std::string_view folder = suffix.substr(0, end);
            if (!shared.empty() && folder != shared) return {};
            shared = folder;
        }
    }
    return shared;
}

}  // namespace

RootEnvironment RootEnvironment::FromProcess(std::optional<std::string> explicitRoot) {
    RootEnvironment env;
    env.explicitRoot = std::move(explicitRoot);
    env.winePrefix = NonEmptyEnvironmentValue("WINEPREFIX");
    env.home = NonEmptyEnvironmentValue("HOME");
    env.xdgConfigHome = NonEmptyEnvironmentValue("XDG_CONFIG_HOME");
    // With an error_code the call reports failure instead of throwing; workingFolder then stays
    // empty and ListRootCandidates leaves that guess out.
    std::error_code error;
    auto cwd = std::filesystem::current_path(error);
    if (!error) env.workingFolder = cwd.string();
    return env;
}

discovery::SearchEnvironment RootEnvironment::Search() const { return {home, winePrefix, xdgConfigHome}; }

// Adds the folders from the strongest source to the weakest, then counts the types in each. The
// order is kept in the result, and PlanSimulatorRoot passes it on to the chooser. Candidates with
// a count of 0 are listed too; leaving them out is up to the caller.
std::vector<RootCandidate> ListRootCandidates(const RootEnvironment& env) {
    using discovery::Source;
    std::vector<discovery::Candidate> found;
    if (env.explicitRoot)
        discovery::AddCandidate(found, {*env.explicitRoot, discovery::Simulator::kFsx, Source::kOption, "--root", {}});
    if (auto remembered = discovery::RememberedFolder(env.Search(), discovery::Edition::kFsx))
        discovery::AddCandidate(found,
                                {*remembered, discovery::Simulator::kFsx, Source::kRemembered, "Remembered", {}});
    for (discovery::Candidate& c :
         discovery::ForEdition(discovery::FindSimulators(env.Search()), discovery::Edition::kFsx))
        discovery::AddCandidate(found, std::move(c));
    // Started from inside the simulator (its add-on folder), the root is two
    // levels up; a guess, so it counts only when it holds an aircraft.
    if (!env.workingFolder.empty()) {
        const std::string root = WorkingFolderRoot(env);
        if (InstalledTypeCount(root) > 0)
            discovery::AddCandidate(found,
                                    {root, discovery::Simulator::kFsx, Source::kWorkingFolder, "Working folder", {}});
    }
    std::vector<RootCandidate> candidates;
    for (discovery::Candidate& c : found) {
        // Counted before the move on the next line, which may leave c.folder empty.
        const int installedTypes = InstalledTypeCount(c.folder);
        candidates.push_back({std::move(c), installedTypes});
    }
    return candidates;
}

// Tries the sources in turn and returns at the first that settles the matter. The explicit root
// and the remembered folder are taken without counting aircraft, so a folder with none can still
// be the root; only the search below them asks for an installed type.
RootPlan PlanSimulatorRoot(const RootEnvironment& env) {
    RootPlan plan;
    if (env.explicitRoot) {
        plan.action = RootAction::kUse;
        plan.root = {discovery::FolderAsOnDisk(*env.explicitRoot), RootSource::kOption};
        return plan;
    }
    if (auto remembered = discovery::RememberedFolder(env.Search(), discovery::Edition::kFsx)) {
        // A remembered folder that no longer resolves is no error: the plan falls through to the
        // search.
        if (auto folder = discovery::CanonicalFolder(*remembered)) {
            plan.action = RootAction::kUse;
            plan.root = {*folder, RootSource::kRemembered};
            return plan;
        }
    }
    for (RootCandidate& c : ListRootCandidates(env))
        if (c.installedTypes > 0) plan.installed.push_back(std::move(c));
    // One folder left is used without asking. With two or more the action is kChoose, with none
    // kPick, and in both cases plan.root stays empty, so callers must look at the action first.
    if (plan.installed.size() == 1) {
        plan.action = RootAction::kUse;
        plan.root = {plan.installed.front().folder, plan.installed.front().source};
    } else {
        plan.action = plan.installed.empty() ? RootAction::kPick : RootAction::kChoose;
    }
    return plan;
}

std::vector<std::string> InstalledTypeLabels(std::string_view simulatorRoot) {
    std::vector<std::string> labels;
    // A folder without the shared one holds none: one look instead of one per file.
    static const std::string_view shared = SharedAircraftFolder();
    // The view points into the catalogue's string literals, so keeping it in a static is sound.
    // When it is empty, this quick test is skipped and each type's files are looked up.
    if (!shared.empty()) {
        struct stat st;
        const std::string folder = paths::Resolve(paths::Append(simulatorRoot, shared));
        // A plain file of that name counts as a missing folder: either way the list is returned
        // empty.
        if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return labels;
    }
    for (const AircraftCatalogueEntry& entry : AircraftCatalogue())
        if (IsInstalled(AircraftFilePaths(simulatorRoot, entry.type)))
            labels.emplace_back(AircraftTypeLabel(entry.type));
    return labels;
}

// Looks at the disk again on each call, so the count follows files that come and go during a run.
int InstalledTypeCount(std::string_view simulatorRoot) {
    return static_cast<int>(InstalledTypeLabels(simulatorRoot).size());
}

// The total comes from the catalogue, so a new row there changes the text as well: 3 gives "3 of 5
// aircraft types installed" with today's five rows.
std::string InstalledTypesText(int installedTypes) {
    return std::to_string(installedTypes) + " of " + std::to_string(AircraftCatalogue().size()) +
           " aircraft types installed";
}

std::string PrefsFilePath(std::string_view simulatorRoot) {
    return paths::Append(simulatorRoot, "\\Halvorn\\Quorvane\\Prefs.cfg");
}

}  // namespace quorvane::config
