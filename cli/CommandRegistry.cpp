// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommandRegistry.h"

#include <algorithm>
#include <utility>

namespace quorvane::cli {

namespace {
// Keeps the commands sorted by name as their static Registration objects are constructed, in
// whatever order that happens. The list lives in a function so that it exists at the first
// registration. Lookups return pointers into it, which a later registration can invalidate.
std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> commands;
    return commands;
}
}  // namespace

const CommandForm* CommandInfo::Form(std::string_view verb) const {
    for (const CommandForm& form : forms)
        if (form.verb.empty() || form.verb == verb) return &form;
    return nullptr;
}

std::string CommandInfo::VerbList() const {
    std::string list;
    for (std::size_t i = 0; i < forms.size(); ++i) {
        // Three forms give "get, getint or set".
        if (i > 0) list += i + 1 == forms.size() ? " or " : ", ";
        list += forms[i].verb;
    }
    return list;
}

Registration::Registration(CommandInfo info) {
    auto& commands = Registry();
    // Inserting after equal names means that FindCommand finds the one registered first.
    auto at = std::upper_bound(commands.begin(), commands.end(), info.name,
                               [](const std::string& name, const CommandInfo& c) { return name < c.name; });
    commands.insert(at, std::move(info));
}

const std::vector<CommandInfo>& Commands() { return Registry(); }

const CommandInfo* FindCommand(std::string_view name) {
    for (const CommandInfo& command : Registry())
        if (command.name == name) return &command;
    return nullptr;
}

}  // namespace quorvane::cli
