// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/ConfiguratorCommandLine.h"

#ifndef QUORVANE_VERSION
// Used when the build defines no version: VersionText then gives "QuorvaneConfig 0" and a line
// break.
#define QUORVANE_VERSION "0"
#endif

namespace quorvane::config {

// Reads from left to right and stops at the first error, so an empty error means that every
// argument was understood. Fields set before an error keep their values, and a repeated --root
// replaces the earlier one.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--root") {
            if (i + 1 >= arguments.size()) {
                line.error = "--root needs a folder";
                return line;
            }
            // Takes the next argument whatever it looks like and steps past it: in "--root --help"
            // the folder becomes "--help" and no help is asked for.
            line.root = arguments[++i];
        } else if (arg.rfind("--root=", 0) == 0) {
            line.root = arg.substr(7);
        } else {
            line.error = "unknown argument '" + arg + "'";
            return line;
        }
        // Catches both "--root=" and a separate empty argument, so a root returned without an
        // error is never the empty text.
        if (line.root && line.root->empty()) {
            line.error = "--root needs a folder";
            return line;
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: QuorvaneConfig [--root DIR]\n"
           "\n"
           "Configurator of the aircraft family: payload, fuel plan, aircraft options\n"
           "and key assignments.\n"
           "\n"
           "  --root DIR   the simulator's root folder (default: the folder chosen last\n"
           "               time, else the one found in Wine prefixes and Steam, else\n"
           "               asked for)\n"
           "  --help       show this text and exit\n"
           "  --version    show the version and exit\n";
}

std::string_view ConfiguratorVersion() { return QUORVANE_VERSION; }

std::string VersionText() { return "QuorvaneConfig " + std::string(ConfiguratorVersion()) + "\n"; }

}  // namespace quorvane::config
