#pragma once
// The process environment, read in one place.
#include <cstdlib>
#include <optional>
#include <string>

namespace quorvane {

// The variable's value, or nothing when it is not set.
inline std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace quorvane
