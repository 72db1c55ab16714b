// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Sets or unsets environment variables for the life of the object; on
// destruction every variable it touched is as it was before.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quorvane::test {

class EnvironmentScope {
public:
    EnvironmentScope() = default;
    // One variable: set to value, or unset when value is std::nullopt.
    EnvironmentScope(const std::string& name, const std::optional<std::string>& value);
    ~EnvironmentScope();
    EnvironmentScope(const EnvironmentScope&) = delete;
    EnvironmentScope& operator=(const EnvironmentScope&) = delete;

    void Set(const std::string& name, const std::string& value);
    void Unset(const std::string& name);

private:
    void Remember(const std::string& name);

    // The first value seen of each variable touched (nothing: it was not set).
    std::vector<std::pair<std::string, std::optional<std::string>>> m_before;
};

}  // namespace quorvane::test
