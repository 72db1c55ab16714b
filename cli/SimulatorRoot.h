// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator folder a command works on, decided as the windows decide:
// --root, else the remembered folder, else the one folder that holds the
// aircraft. Where the windows would ask (several folders, or none), the
// command line stops with the reason and the folders it could choose from.
#include "cli/Context.h"
#include "cli/Json.h"
#include "common/discovery/SimulatorSearch.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane::cli {

// One folder a command could work on, with what of ours it holds.
struct SimulatorRow {
    discovery::Candidate candidate;
    std::vector<std::string> installed;  // type labels (FSX), target names (FS2004)
    std::string installedText;           // "2 of 5 aircraft types installed"
};

// Every folder of the edition, strongest source first (root --list).
std::vector<SimulatorRow> ListSimulatorRows(const Context& ctx, discovery::Edition edition);

Json SimulatorRowJson(const SimulatorRow& row);
// The folder on the first line, what it is and where it was found indented below.
std::string SimulatorRowLines(const SimulatorRow& row);

struct DecidedRoot {
    std::string folder;  // as on disk
    discovery::Source source = discovery::Source::kOption;
};

// The folder, or nothing after the reason was reported (exit status 1).
std::optional<DecidedRoot> DecideSimulatorRoot(const Context& ctx, discovery::Edition edition);

// As DecideSimulatorRoot, but finding no folder is no failure: nothing, with
// failed false (a command that can do without the simulator's files).
std::optional<DecidedRoot> FoundSimulatorRoot(const Context& ctx, discovery::Edition edition, bool& failed);

// --prefs FILE, else the preferences file under the FSX folder decided; nothing
// after the reason was reported.
std::optional<std::string> PrefsFileOf(const Context& ctx);

}  // namespace quorvane::cli
