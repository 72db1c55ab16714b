#pragma once
// The configurator's command line, its texts and the display check made
// before any window opens.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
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
// "QuorvaneConfig 2.0.0\n": the project's version.
std::string VersionText();
// The project's version alone.
std::string_view ConfiguratorVersion();

// What the display check looks at; the process environment in the program, a map in tests.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;
// True when a platform is named (QT_QPA_PLATFORM) or a display is set.
bool DisplayConfigured(const EnvironmentLookup& environment);
inline constexpr const char* kNoDisplayMessage =
    "QuorvaneConfig: cannot open a display (set DISPLAY or use QT_QPA_PLATFORM=offscreen).";

}  // namespace quorvane::config
