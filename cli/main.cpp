// SPDX-License-Identifier: GPL-3.0-or-later
// quorvane-cli: the configurator's and the installer's core from a terminal.
#include "cli/CommandRegistry.h"
#include "cli/Context.h"
#include "cli/Help.h"

#include <iostream>
#include <string>
#include <vector>

// Sorts the arguments into global options, a command name and the rest, then runs the command with
// the context filled from those options. The loop reads everything before acting, except that
// --help before the command and errors answer at once. After it come the checks in order: version,
// layout, missing command, help, then the lookup in the registry. The command's return value
// becomes the exit status.
int main(int argc, char** argv) {
    using namespace quorvane::cli;
    Context ctx;
    ctx.out = &std::cout;
    ctx.err = &std::cerr;

    std::vector<std::string> rest;
    bool optionsEnded = false;
    bool version = false;
    std::string commandName;
    // Global options may stand anywhere before "--"; everything else belongs to the command.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // A "--" before the command is dropped, so that the next argument is taken as the command
        // name. One after the command is passed on below, because the command's own parser needs
        // to see it.
        if (!optionsEnded && commandName.empty() && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded) {
            if (arg == "--") {
                optionsEnded = true;
                rest.push_back(arg);
                continue;
            }
            // After the command, the command's own help.
            if ((arg == "--help" || arg == "-h") && commandName.empty()) {
                std::cout << GlobalHelp();
                return kDone;
            }
            if (arg == "--version") {
                // Answered once the options are read, so that --json after it counts too.
                version = true;
                continue;
            }
            if (arg == "--json") {
                ctx.json = true;
                continue;
            }
            // Moves i past the value, so the loop does not read it again as an option or a
            // command. The value is taken as it stands: --root --json makes "--json" the folder.
            auto takeValue = [&](std::optional<std::string>& slot) -> bool {
                if (i + 1 >= argc) return false;
                slot = argv[++i];
                return true;
            };
            if (arg == "--root" || arg == "--prefs" || arg == "--layout") {
                // A reference, so the value lands in the context member itself.
                auto& slot = arg == "--root" ? ctx.root : arg == "--prefs" ? ctx.prefs : ctx.layout;
                if (!takeValue(slot)) return ctx.Usage("option '" + arg + "' needs a value");
                continue;
            }
            // Tests for a prefix; the 7 below is the length of "--root=". An empty value after the
            // equals sign still counts as given.
            if (arg.rfind("--root=", 0) == 0) {
                ctx.root = arg.substr(7);
                continue;
            }
            if (arg.rfind("--prefs=", 0) == 0) {
                ctx.prefs = arg.substr(8);
                continue;
            }
            if (arg.rfind("--layout=", 0) == 0) {
                ctx.layout = arg.substr(9);
                continue;
            }
        }
        if (commandName.empty()) {
            // A lone "-" is let through as a command name, and after "--" so is a name that starts
            // with a dash. Unknown options after the command go to rest for its own parser to
            // judge.
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-') return ctx.Usage("unknown option '" + arg + "'");
            commandName = arg;
        } else {
            rest.push_back(arg);
        }
    }
    // Comes before the other checks, so --version needs no command.
    if (version) {
        if (ctx.json)
            ctx.Emit(Json::MakeObject().Set("version", QUORVANE_VERSION));
        else
            std::cout << "quorvane-cli " QUORVANE_VERSION "\n";
        return kDone;
    }
    // Checked once after the loop, which covers both spellings of the option.
    if (ctx.layout && *ctx.layout != "en" && *ctx.layout != "fr") return ctx.Usage("--layout takes en or fr");
    if (commandName.empty()) return ctx.Usage("no command given");
    if (commandName == "help") {
        if (rest.empty()) {
            std::cout << GlobalHelp();
            return kDone;
        }
        // Stays null for more than one argument too, and the message below tells the two cases
        // apart.
        const CommandInfo* command = rest.size() == 1 ? FindCommand(rest[0]) : nullptr;
        if (!command)
            return ctx.Usage(rest.size() == 1 ? "unknown command '" + rest[0] + "'" : "usage: help [COMMAND]");
        std::cout << CommandHelp(*command);
        return kDone;
    }
    const CommandInfo* command = FindCommand(commandName);
    if (!command) return ctx.Usage("unknown command '" + commandName + "'");
    // Asked before the command runs, so a request for help has none of its effects.
    if (AsksForHelp(*command, rest)) {
        std::cout << CommandHelp(*command);
        return kDone;
    }
    return command->fn(ctx, rest);
}
