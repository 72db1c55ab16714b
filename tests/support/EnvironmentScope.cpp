// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/EnvironmentScope.h"

#include "common/Environment.h"

#include <algorithm>
#include <cstdlib>

namespace quorvane::test {

// Changes variables of the process environment and puts them back on destruction. Set() and
// Unset() both call Remember() before they touch a variable, since afterwards the earlier value
// could no longer be read.
EnvironmentScope::EnvironmentScope(const std::string& name, const std::optional<std::string>& value) {
    if (value)
        Set(name, *value);
    else
        Unset(name);
}

EnvironmentScope::~EnvironmentScope() {
    for (auto it = m_before.rbegin(); it != m_before.rend(); ++it) {
        if (it->second)
            ::setenv(it->first.c_str(), it->second->c_str(), 1);
        else
            ::unsetenv(it->first.c_str());
    }
}

void EnvironmentScope::Set(const std::string& name, const std::string& value) {
    Remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void EnvironmentScope::Unset(const std::string& name) {
    Remember(name);
    ::unsetenv(name.c_str());
}

void EnvironmentScope::Remember(const std::string& name) {
    // With X=1 at the start, Set("X", "2") and then Set("X", "3") leave one entry holding 1, which
    // the destructor writes back.
    const bool known =
        std::any_of(m_before.begin(), m_before.end(), [&](const auto& entry) { return entry.first == name; });
    if (!known) m_before.emplace_back(name, EnvironmentValue(name.c_str()));
}

}  // namespace quorvane::test
