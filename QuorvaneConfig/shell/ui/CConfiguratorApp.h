#pragma once
// Program start: the command line, the display check, the simulator root and
// the main menu, shown modally until the user leaves it.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::config {

struct CommandLine {
    bool help = false;
    bool version = false;
    std::optional<std::string> root;  // --root DIR
    std::string error;                // set when the arguments make no sense
};

// The arguments after the program name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
std::string VersionText();

// What the display check looks at; getenv in the program, a map in tests.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
// True when a platform is named (QT_QPA_PLATFORM) or a display is set.
bool DisplayConfigured(const EnvironmentLookup& environment);
inline constexpr const char* kNoDisplayMessage =
    "QuorvaneConfig: cannot open a display (set DISPLAY or use QT_QPA_PLATFORM=offscreen).";

class CConfiguratorApp {
public:
    // The whole program; returns its exit status.
    int Run(int argc, char** argv);
};

}  // namespace quorvane::config
