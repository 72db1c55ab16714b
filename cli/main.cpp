// quorvane-cli: the configurator's and the installer's core from a terminal.
#include "cli/CommandRegistry.h"
#include "cli/Context.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

void PrintHelp(std::ostream& out) {
    std::vector<quorvane::cli::CommandInfo> commands = quorvane::cli::Commands();
    std::sort(commands.begin(), commands.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    out << "Usage: quorvane-cli [--root DIR] [--prefs FILE] [--layout en|fr] [--json] COMMAND [ARGS...]\n\n"
           "The Quorvane configurator and upgrade installer from the command line.\n\n"
           "Global options:\n"
           "  --root DIR       the simulator folder (else found as the configurator finds it)\n"
           "  --prefs FILE     the preferences file (else <root>/Halvorn/Quorvane/Prefs.cfg)\n"
           "  --layout en|fr   the keyboard layout for key names and codes\n"
           "  --json           print exactly one JSON object on standard output\n"
           "  --help           show this help\n"
           "  --version        show the version\n\n"
           "Commands:\n";
    for (const auto& command : commands) out << "  " << command.usage << "\n";
    out << "\nExit status: 0 done, 1 the operation failed or was refused, 2 usage error.\n";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace quorvane::cli;
    Context ctx;
    ctx.out = &std::cout;
    ctx.err = &std::cerr;

    std::vector<std::string> rest;
    bool optionsEnded = false;
    std::string commandName;
    // Global options may stand anywhere before "--"; everything else belongs to the command.
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
            if (arg == "--help" || arg == "-h") {
                PrintHelp(std::cout);
                return kDone;
            }
            if (arg == "--version") {
                std::cout << "quorvane-cli " QUORVANE_VERSION "\n";
                return kDone;
            }
            if (arg == "--json") {
                ctx.json = true;
                continue;
            }
            auto takeValue = [&](std::optional<std::string>& slot) -> bool {
                if (i + 1 >= argc) return false;
                slot = argv[++i];
                return true;
            };
            if (arg == "--root" || arg == "--prefs" || arg == "--layout") {
                auto& slot = arg == "--root" ? ctx.root : arg == "--prefs" ? ctx.prefs : ctx.layout;
                if (!takeValue(slot)) return ctx.Usage("option '" + arg + "' needs a value");
                continue;
            }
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
            if (!optionsEnded && arg.size() > 1 && arg[0] == '-') return ctx.Usage("unknown option '" + arg + "'");
            commandName = arg;
        } else {
            rest.push_back(arg);
        }
    }
    if (ctx.layout && *ctx.layout != "en" && *ctx.layout != "fr") return ctx.Usage("--layout takes en or fr");
    if (commandName.empty()) return ctx.Usage("no command given");
    for (const auto& command : Commands()) {
        if (command.name == commandName) return command.fn(ctx, rest);
    }
    return ctx.Usage("unknown command '" + commandName + "'");
}
