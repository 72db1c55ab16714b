// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The option parsing of one quorvane-cli command.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

// One option of a command, as parsed and as its help shows it: the name
// without dashes, the word for its value (none for a flag), one line saying
// what it does, and whether the command needs it.
struct OptionSpec {
    std::string name;
    std::string value;
    std::string help;
    bool required = false;
    bool TakesValue() const { return !value.empty(); }
};

// Parsed arguments of one command. Arguments that begin with "-" are values
// where a value is expected; "--" ends the options.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // flags map to ""
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::optional<std::string> Get(const std::string& name) const;
};

// Fills `parsed`, or returns a usage message.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                     ParsedArgs& parsed);

// A whole number given on the command line (optional sign, digits only, 32-bit).
std::optional<std::int32_t> ParseNumber(const std::string& text);

}  // namespace quorvane::cli
