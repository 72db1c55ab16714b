// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Finding the simulator root folder and the preferences file under it.
#include "common/discovery/SimulatorSearch.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::config {

// Where the simulator root came from.
using RootSource = discovery::Source;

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
    RootSource source = RootSource::kWorkingFolder;
};

// A folder that may be the simulator root, and how many of the five types it holds.
struct RootCandidate : discovery::Candidate {
    int installedTypes = 0;
};

// Every folder the configurator could work on, each once by its canonical
// path, strongest source first: the folder of --root and the remembered one
// (when they exist), every FSX folder found (discovery::FindSimulators), then
// the working folder followed by "\..\.." when it holds one of the types.
std::vector<RootCandidate> ListRootCandidates(const RootEnvironment& env);

// How the programs settle their root: the explicit root, else the remembered
// folder while it exists, else the one installed candidate; with several the
// windows ask with the chooser and the command line stops, with none the
// windows ask with the folder picker and the command line stops.
enum class RootAction { kUse, kChoose, kPick };
struct RootPlan {
    RootAction action = RootAction::kPick;
    RootResult root;                       // kUse, the folder as on disk
    std::vector<RootCandidate> installed;  // kChoose: the rows of the chooser, in order
};
RootPlan PlanSimulatorRoot(const RootEnvironment& env);

// How many of the five types have an aircraft file under the root, and their labels.
int InstalledTypeCount(std::string_view simulatorRoot);
std::vector<std::string> InstalledTypeLabels(std::string_view simulatorRoot);
// "3 of 5 aircraft types installed".
std::string InstalledTypesText(int installedTypes);

// simulatorRoot + "\Halvorn\Quorvane\Prefs.cfg" (paths::Append).
std::string PrefsFilePath(std::string_view simulatorRoot);

}  // namespace quorvane::config
