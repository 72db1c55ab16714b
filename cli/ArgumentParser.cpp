// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ArgumentParser.h"

#include <algorithm>

namespace quorvane::cli {

// ParseArgs walks the arguments once, sorting them into positionals and option values by the
// command's own OptionSpec list, and stops at the first error with its message. Values stay text;
// a command that wants a number passes the text on to ParseNumber.
std::optional<std::string> ParsedArgs::Get(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                     ParsedArgs& parsed) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Anything shorter than 3 characters or without a leading "--" is positional, so "-5" and
        // "-" need no escaping.
        if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
                continue;
            }
            parsed.positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first "=" splits: "--default=a=b" gives the value "a=b", and "--default=" gives
        // an empty one.
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
        if (spec == specs.end()) return "unknown option '--" + name + "'";
        if (!spec->TakesValue()) {
            if (inlineValue) return "option '--" + name + "' takes no value";
            parsed.values[name] = "";
            continue;
        }
        if (inlineValue) {
            parsed.values[name] = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return "option '--" + name + "' needs a value";
            // Takes the next argument whatever it looks like, so "--default -5" works. A repeated
            // option keeps its last value.
            parsed.values[name] = args[++i];
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> ParseNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checking after each digit keeps the 64-bit value from overflowing on long input.
        // 2147483648 itself passes here because it is valid after a minus sign; the check below
        // refuses it without one.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

}  // namespace quorvane::cli
