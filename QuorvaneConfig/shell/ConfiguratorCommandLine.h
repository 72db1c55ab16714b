// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configurator's command line, its texts and the display check made
// before any window opens.
#include "common/Environment.h"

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

using quorvane::DisplayConfigured;
using quorvane::EnvironmentLookup;
inline constexpr const char* kNoDisplayMessage =
    "QuorvaneConfig: cannot open a display (set DISPLAY or use QT_QPA_PLATFORM=offscreen).";

}  // namespace quorvane::config
