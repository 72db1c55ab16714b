// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The process environment, read in one place.
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace quorvane {

// The variable's value, or nothing when it is not set.
inline std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

// How a check reads the environment: EnvironmentValue in the programs, a map in tests.
using EnvironmentLookup = std::function<std::optional<std::string>(const char* name)>;

// True when a Qt platform is named (QT_QPA_PLATFORM) or a display is set, so
// that a program with windows can say at once that it has nowhere to show them.
inline bool DisplayConfigured(const EnvironmentLookup& environment) {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const auto value = environment(name);
        if (value && !value->empty()) return true;
    }
    return false;
}

}  // namespace quorvane
