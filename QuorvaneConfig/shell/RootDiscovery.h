#pragma once
// Finding the simulator root folder and the preferences file under it.
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::config {

// Where the simulator root came from.
enum class RootSource { Option, Registry, WinePrefix, WorkingFolder };

// What the lookup may consult; tests fill it by hand.
struct RootEnvironment {
    std::optional<std::string> explicitRoot;  // --root DIR
    std::optional<std::string> winePrefix;    // WINEPREFIX
    std::optional<std::string> home;          // HOME
    std::string workingFolder;                // current working folder

    // From the process: WINEPREFIX, HOME and the working folder.
    static RootEnvironment FromProcess(std::optional<std::string> explicitRoot = std::nullopt);
};

struct RootResult {
    std::string simulatorRoot;
    RootSource source = RootSource::WorkingFolder;
};

// In this order: the explicit root; the simulator's "SetupPath" in the Wine
// registry (WINEPREFIX, else ~/.wine), mapped through the prefix's drive
// links; the working folder followed by "\..\.." (not normalised).
RootResult DiscoverSimulatorRoot(const RootEnvironment& env);

// simulatorRoot + "\Halvorn\Quorvane\Prefs.cfg" (paths::Append).
std::string PrefsFilePath(std::string_view simulatorRoot);

// "option", "registry", "wine-prefix", "working-folder".
std::string_view RootSourceName(RootSource source);

// --- the Wine registry, exposed for tests -------------------------------

// "SetupPath" of "Software\Microsoft\Microsoft Games\Flight Simulator\10.0"
// (or its Wow6432Node twin) as stored in a system.reg text, unescaped.
std::optional<std::string> FindSetupPathInSystemReg(std::string_view systemRegText);

// A Windows path ("C:\Program Files\...") as a path under the prefix's
// dosdevices/<drive>: link. Nothing when it is not a drive-letter path.
std::optional<std::string> MapWindowsPathToPrefix(std::string_view winePrefix, std::string_view windowsPath);

}  // namespace quorvane::config
