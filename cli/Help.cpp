// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Help.h"

#include <algorithm>

namespace quorvane::cli {

namespace {

// Lays out the help as strings and leaves the printing to the caller. GlobalHelp and CommandHelp
// share OptionLine, so option texts start at the same column, set here, in both; FormUsage writes
// the call line of one form. AsksForHelp goes through the same option tables to tell a request for
// help from the value of an option.
constexpr std::size_t kOptionColumn = 24;

std::string OptionWords(const OptionSpec& option) {
    return "--" + option.name + (option.TakesValue() ? " " + option.value : std::string());
}

std::string OptionLine(const OptionSpec& option) {
    std::string line = "  " + OptionWords(option);
    // "  --root DIR" has 12 characters and gets 12 spaces. Words that reach the column get a
    // single space; the test also keeps the unsigned subtraction from wrapping round.
    line.append(line.size() < kOptionColumn ? kOptionColumn - line.size() : 1, ' ');
    return line + option.help + (option.required ? " (required)" : "") + "\n";
}

std::string FormUsage(const CommandInfo& command, const CommandForm& form) {
    std::string usage = "quorvane-cli " + command.name;
    if (!form.verb.empty()) usage += " " + form.verb;
    if (!form.arguments.empty()) usage += " " + form.arguments;
    const bool required =
        std::any_of(form.options.begin(), form.options.end(), [](const OptionSpec& option) { return option.required; });
    // Brackets mean that the options may be left out altogether: `fuel trip` shows OPTIONS because
    // some are required, `fuel plan` shows [OPTIONS].
    if (!form.options.empty()) usage += required ? " OPTIONS" : " [OPTIONS]";
    return usage;
}

}  // namespace

const std::vector<OptionSpec>& GlobalOptions() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::vector<OptionSpec> options = {
        {"root", "DIR", "the simulator folder (else the configurator's choice)"},
        {"prefs", "FILE", "the preferences file (else the simulator folder's)"},
        {"layout", "en|fr", "the keyboard layout of key names and codes"},
        {"json", "", "print exactly one JSON object on standard output"},
        {"help", "", "show this help, or a command's with COMMAND --help"},
        {"version", "", "show the version"},
    };
    return options;
}

std::string GlobalHelp() {
    std::string text =
        "Usage: quorvane-cli [GLOBAL OPTIONS] COMMAND [ARGS...]\n"
        "       quorvane-cli help [COMMAND]\n"
        "\n"
        "The Quorvane configurator and upgrade installer from the command line.\n"
        "\n"
        "Global options:\n";
    for (const OptionSpec& option : GlobalOptions()) text += OptionLine(option);
    text += "\nCommands:\n";
    // The longest name has to be known before the first line is written. If it were "digest" (6),
    // "fuel" would get 6 - 4 + 3 = 5 spaces.
    std::size_t width = 0;
    for (const CommandInfo& command : Commands()) width = std::max(width, command.name.size());
    for (const CommandInfo& command : Commands())
        text += "  " + command.name + std::string(width - command.name.size() + 3, ' ') + command.summary + "\n";
    text +=
        "\n"
        "'quorvane-cli help COMMAND' shows the forms and options of a command.\n"
        "Exit status: 0 done, 1 the operation failed or was refused, 2 usage error.\n";
    return text;
}

std::string CommandHelp(const CommandInfo& command) {
    std::string text = command.name + ": " + command.summary + "\n";
    // Collected over all forms so that the note on TYPE appears once at the end, however many
    // forms take it.
    bool mentionsType = false;
    for (const CommandForm& form : command.forms) {
        text += "\nUsage: " + FormUsage(command, form) + "\n" + form.summary + "\n";
        for (const OptionSpec& option : form.options) text += OptionLine(option);
        mentionsType = mentionsType || form.arguments.find("TYPE") != std::string::npos;
    }
    text += "\n";
    if (mentionsType) text += "TYPE is A318, A319, A320, A321, ACJ or a number from 1 to 5.\n";
    text += "The global options (quorvane-cli --help) stand before the command.\n";
    return text;
}

bool AsksForHelp(const CommandInfo& command, const std::vector<std::string>& args) {
    // An option that takes a value in any form of the command takes the next word.
    auto takesValue = [&](const std::string& name) {
        for (const CommandForm& form : command.forms)
            for (const OptionSpec& option : form.options)
                if (option.name == name && option.TakesValue()) return true;
        return false;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") return false;
        if (arg == "--help" || arg == "-h") return true;
        // Steps over the value: in `--ofp --help` the second word is a file name and doesn't count
        // as a request. `--ofp=FILE` carries its value in the same word, so nothing is skipped.
        if (arg.rfind("--", 0) == 0 && arg.find('=') == std::string::npos && takesValue(arg.substr(2))) ++i;
    }
    return false;
}

}  // namespace quorvane::cli
