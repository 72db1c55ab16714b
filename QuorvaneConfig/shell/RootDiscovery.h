#pragma once
// Finding the simulator root folder and the preferences file under it.
#include "common/discovery/SimulatorSearch.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::config {

// Where the simulator root came from.
enum class RootSource { Option, Registry, WinePrefix, WorkingFolder, Remembered, Lutris, Bottles, Steam };

// What the lookup may consult; tests fill it by hand.
struct RootEnvironment {
    std::optional<std::string> explicitRoot;   // --root DIR
    std::optional<std::string> winePrefix;     // WINEPREFIX
    std::optional<std::string> home;           // HOME
    std::optional<std::string> xdgConfigHome;  // XDG_CONFIG_HOME
    std::string workingFolder;                 // current working folder

    // From the process: WINEPREFIX, HOME, XDG_CONFIG_HOME and the working folder.
    static RootEnvironment FromProcess(std::optional<std::string> explicitRoot = std::nullopt);
    discovery::SearchEnvironment Search() const;
};

struct RootResult {
    std::string simulatorRoot;
    RootSource source = RootSource::WorkingFolder;
};

// A folder that may be the simulator root, and how many of the five types it holds.
struct RootCandidate {
    std::string folder;
    RootSource source = RootSource::WinePrefix;
    discovery::Simulator simulator = discovery::Simulator::kFsx;
    std::string where;
    int installedTypes = 0;
};

// Every FSX folder found (discovery::FindSimulators), then the working
// folder followed by "\..\.." when it holds one of the types, each with its
// installed types.
std::vector<RootCandidate> ListRootCandidates(const RootEnvironment& env);

// How the configurator settles its root: the explicit root, else the
// remembered folder while it exists, else the one installed candidate; with
// several it asks with the chooser, with none with the folder picker.
enum class RootAction { kUse, kChoose, kPick };
struct RootPlan {
    RootAction action = RootAction::kPick;
    RootResult root;                       // kUse
    std::vector<RootCandidate> installed;  // kChoose: the rows of the chooser, in order
};
RootPlan PlanSimulatorRoot(const RootEnvironment& env);

// Without asking (the command line): as PlanSimulatorRoot, the first of
// several installed candidates, and with none the working folder followed by
// "\..\.." (not normalised).
RootResult DiscoverSimulatorRoot(const RootEnvironment& env);

// How many of the five types have an aircraft file under the root.
int InstalledTypeCount(std::string_view simulatorRoot);
// "3 of 5 aircraft types installed".
std::string InstalledTypesText(int installedTypes);

// simulatorRoot + "\Halvorn\Quorvane\Prefs.cfg" (paths::Append).
std::string PrefsFilePath(std::string_view simulatorRoot);

// "option", "registry", "wine-prefix", "working-folder", "remembered",
// "lutris", "bottles", "steam", "chosen".
std::string_view RootSourceName(RootSource source);

}  // namespace quorvane::config
