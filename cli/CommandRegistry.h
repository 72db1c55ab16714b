// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The commands of quorvane-cli, each registered from its own *Command.cpp
// with the forms it takes: the parser and the help read the same table.
#include "cli/ArgumentParser.h"
#include "cli/Context.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::cli {

using CommandFn = std::function<int(Context&, const std::vector<std::string>& args)>;

// One way to call a command: "fuel trip TYPE" with its options.
struct CommandForm {
    std::string verb;       // "trip"; empty for a command that takes none
    std::string arguments;  // "TYPE", "FILE...", "[DIR]"
    std::string summary;    // one line: what this form does
    std::vector<OptionSpec> options;
};

struct CommandInfo {
    std::string name;
    std::string summary;  // one line in the global help
    std::vector<CommandForm> forms;
    CommandFn fn;

    // The form of `verb` (the first form when the command takes no verb); nullptr for none.
    const CommandForm* Form(std::string_view verb) const;
    // "trip or plan", for the messages of a missing or wrong verb.
    std::string VerbList() const;
};

// Commands register themselves from their own file:
//   const quorvane::cli::Registration registration{{"fuel", "summary", kFuelForms, &RunFuel}};
struct Registration {
    explicit Registration(CommandInfo info);
};

// Sorted by name.
const std::vector<CommandInfo>& Commands();
const CommandInfo* FindCommand(std::string_view name);

}  // namespace quorvane::cli
