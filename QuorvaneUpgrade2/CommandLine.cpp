// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/CommandLine.h"

#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/discovery/RememberedChoice.h"

#include <filesystem>
#include <system_error>

namespace quorvane::upgrade {

// Reads the installer's arguments and settles which simulator folder to upgrade. RequestOf and
// RootFromArguments interpret the words, and CheckSimulatorRoot gives the message for a folder
// that cannot be used. PlanInstallerRoot prefers a named folder, then the remembered one, then a
// search, whose result is taken only when exactly one folder holds gauges to upgrade.
std::string RootFromArguments(const std::vector<std::string>& arguments) {
    std::string root;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Puts a folder name split by the shell together again: "Flight" and "Simulator" give
        // "Flight Simulator".
        if (i > 0) root += ' ';
        // One leading dash is dropped from each word, so "-Games" becomes "Games" and "--Games"
        // becomes "-Games"; dashes further in stay.
        root += argument.starts_with('-') ? argument.substr(1) : argument;
    }
    return root;
}

InstallerRequest RequestOf(const std::vector<std::string>& arguments) {
    // A switch counts only when it stands alone: "--help" with a second word is a normal run, as
    // is an empty command line.
    if (arguments.size() != 1) return InstallerRequest::kRun;
    if (arguments[0] == "--help" || arguments[0] == "-h") return InstallerRequest::kHelp;
    if (arguments[0] == "--version") return InstallerRequest::kVersion;
    return InstallerRequest::kRun;
}

std::string InstallerUsageText() {
    return "Usage: QuorvaneUpgrade2 [SIMULATOR_FOLDER]\n"
           "\n"
           "Upgrades the Quorvane aircraft of an FS2004 folder from Upgrade v1 to\n"
           "Upgrade v2.\n"
           "\n"
           "  SIMULATOR_FOLDER  the FS2004 folder (default: the one chosen last time,\n"
           "                    else the one found, else asked for); the words of the\n"
           "                    command line are joined by single blanks\n"
           "  --help            show this text and exit\n"
           "  --version         show the version and exit\n";
}

std::optional<std::string> CheckSimulatorRoot(const std::string& root) {
    if (root.empty()) return std::string("No simulator folder was given on the command line.");
    std::error_code ec;
    // With ec passed, a failed lookup such as a denied access gives false instead of throwing, and
    // so ends in the same message as a missing folder.
    if (!std::filesystem::is_directory(paths::Resolve(root), ec)) return "The simulator folder was not found:\n" + root;
    return std::nullopt;
}

std::vector<std::string> InstalledTargetNames(const std::string& root) {
    std::vector<std::string> names;
    // The gauge file alone decides whether a target counts as installed, and the names keep the
    // order of UpgradeTargets.
    for (const UpgradeTarget& target : UpgradeTargets())
        if (fs::FileExists(PathsOf(root, target).gauge)) names.emplace_back(target.displayName);
    return names;
}

int InstalledGaugeCount(const std::string& root) { return static_cast<int>(InstalledTargetNames(root).size()); }

std::string InstalledGaugesText(int installedGauges) {
    return std::to_string(installedGauges) + " of " + std::to_string(UpgradeTargets().size()) +
           " gauges to upgrade found";
}

std::vector<InstallerCandidate> ListInstallerCandidates(const discovery::SearchEnvironment& env,
                                                        const std::optional<std::string>& named) {
    using discovery::Source;
    std::vector<discovery::Candidate> found;
    // Candidates are added in order of preference: the named folder, the remembered one, then
    // those a search finds.
    if (named) discovery::AddCandidate(found, {*named, discovery::Simulator::kFs2004, Source::kOption, "--root", {}});
    if (auto remembered = discovery::RememberedFolder(env, discovery::Edition::kFs2004))
        discovery::AddCandidate(found,
                                {*remembered, discovery::Simulator::kFs2004, Source::kRemembered, "Remembered", {}});
    for (discovery::Candidate& c : discovery::ForEdition(discovery::FindSimulators(env), discovery::Edition::kFs2004))
        discovery::AddCandidate(found, std::move(c));
    std::vector<InstallerCandidate> candidates;
    for (discovery::Candidate& c : found) {
        // Counted before c is moved into the result, since its folder can no longer be relied on
        // after the move.
        const int gauges = InstalledGaugeCount(c.folder);
        candidates.push_back({std::move(c), gauges});
    }
    return candidates;
}

InstallerRootPlan PlanInstallerRoot(const discovery::SearchEnvironment& env, const std::optional<std::string>& named) {
    InstallerRootPlan plan;
    // A named folder settles the plan at once, without a search or a look for gauges, and
    // installed stays empty.
    if (named) {
        plan.root = discovery::FolderAsOnDisk(*named);
        plan.source = discovery::Source::kOption;
        return plan;
    }
    if (auto remembered = discovery::RememberedFolder(env, discovery::Edition::kFs2004)) {
        // A remembered folder that gives no canonical path is passed over, and the search below
        // decides.
        if (auto folder = discovery::CanonicalFolder(*remembered)) {
            plan.root = *folder;
            plan.source = discovery::Source::kRemembered;
            return plan;
        }
    }
    // Folders without a gauge are dropped. Two with gauges leave root at its default and both in
    // installed, to choose from; none leaves the list empty.
    for (InstallerCandidate& c : ListInstallerCandidates(env))
        if (c.installedGauges > 0) plan.installed.push_back(std::move(c));
    if (plan.installed.size() == 1) {
        // The single folder also stays in installed, so the plan still carries its gauge count.
        plan.root = plan.installed.front().candidate.folder;
        plan.source = plan.installed.front().candidate.source;
    }
    return plan;
}

}  // namespace quorvane::upgrade
