// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The help of quorvane-cli, made from the tables the parser reads: the global
// options here, each command's forms and options in its registration.
#include "cli/ArgumentParser.h"
#include "cli/CommandRegistry.h"

#include <string>
#include <vector>

namespace quorvane::cli {

// The options that stand before the command.
const std::vector<OptionSpec>& GlobalOptions();

// `quorvane-cli --help`: the global options and one line per command.
std::string GlobalHelp();
// `quorvane-cli help COMMAND`, `quorvane-cli COMMAND --help`: each form with one line per option.
std::string CommandHelp(const CommandInfo& command);

// True when `args` (the command's arguments) ask for its help: --help or -h
// where an option may stand, not as the value of an option nor after "--".
bool AsksForHelp(const CommandInfo& command, const std::vector<std::string>& args);

}  // namespace quorvane::cli
