// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer's input: the simulator folder on its command line, else the
// FS2004 folder found on the machine (or chosen by the user).
#include "common/discovery/SimulatorSearch.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvane::upgrade {

// The arguments after the program name joined by single blanks, so a folder
// with blanks arrives whole whether or not it was quoted. One leading "-" is
// removed from an argument that has one; a leading "/" starts an absolute
// path and stays.
std::string RootFromArguments(const std::vector<std::string>& arguments);

// Only a lone option is one ("--help", "-h" or "--version"); any other
// command line is (a part of) the folder.
enum class InstallerRequest { kRun, kHelp, kVersion };
InstallerRequest RequestOf(const std::vector<std::string>& arguments);
std::string InstallerUsageText();
inline constexpr const char* kInstallerNoDisplayMessage =
    "QuorvaneUpgrade2: cannot open a display (set DISPLAY or use QT_QPA_PLATFORM=offscreen).";

inline constexpr const char* kRootErrorCaption = "ERROR";

// The box text when the installer cannot work on `root` (empty, or not an
// existing folder); nothing when it can.
std::optional<std::string> CheckSimulatorRoot(const std::string& root);

// How many of the targets' gauges are under the root, and the targets' names.
int InstalledGaugeCount(const std::string& root);
std::vector<std::string> InstalledTargetNames(const std::string& root);
// "3 of 10 gauges to upgrade found".
std::string InstalledGaugesText(int installedGauges);

// Every FS2004 folder the installer could work on, each once by its canonical
// path, strongest source first: the folder named (when it exists), the
// remembered one, then the FS2004 folders found.
struct InstallerCandidate {
    discovery::Candidate candidate;
    int installedGauges = 0;
};
std::vector<InstallerCandidate> ListInstallerCandidates(const discovery::SearchEnvironment& env,
                                                        const std::optional<std::string>& named = std::nullopt);

// Where the installer works: the folder named, else the remembered FS2004
// folder while it exists, else the one FS2004 folder found that holds a target
// gauge (as on disk). With several such folders (`installed`, in the order
// found) or none, the window asks and the command line stops.
struct InstallerRootPlan {
    std::optional<std::string> root;
    discovery::Source source = discovery::Source::kOption;  // of root
    std::vector<InstallerCandidate> installed;
};
InstallerRootPlan PlanInstallerRoot(const discovery::SearchEnvironment& env,
                                    const std::optional<std::string>& named = std::nullopt);

}  // namespace quorvane::upgrade
