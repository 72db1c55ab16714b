#include "QuorvaneUpgrade2/CommandLine.h"

#include "QuorvaneUpgrade2/UpgradeTargets.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/discovery/RememberedChoice.h"

#include <filesystem>
#include <system_error>

namespace quorvane::upgrade {

std::string RootFromArguments(const std::vector<std::string>& arguments) {
    std::string root;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (i > 0) root += ' ';
        root += argument.starts_with('-') ? argument.substr(1) : argument;
    }
    return root;
}

InstallerRequest RequestOf(const std::vector<std::string>& arguments) {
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
    if (!std::filesystem::is_directory(paths::Resolve(root), ec)) return "The simulator folder was not found:\n" + root;
    return std::nullopt;
}

int InstalledGaugeCount(const std::string& root) {
    int count = 0;
    for (const UpgradeTarget& target : UpgradeTargets())
        if (fs::FileExists(PathsOf(root, target).gauge)) ++count;
    return count;
}

std::string InstalledGaugesText(int installedGauges) {
    return std::to_string(installedGauges) + " of " + std::to_string(UpgradeTargets().size()) +
           " gauges to upgrade found";
}

InstallerRootPlan PlanInstallerRoot(const discovery::SearchEnvironment& env) {
    InstallerRootPlan plan;
    if (auto remembered = discovery::RememberedFolder(env, discovery::Edition::kFs2004)) {
        std::error_code ec;
        if (std::filesystem::is_directory(paths::Resolve(*remembered), ec)) {
            plan.root = *remembered;
            return plan;
        }
    }
    for (discovery::Candidate& c : discovery::ForEdition(discovery::FindSimulators(env), discovery::Edition::kFs2004)) {
        const int gauges = InstalledGaugeCount(c.folder);
        if (gauges > 0) plan.installed.push_back({std::move(c), gauges});
    }
    if (plan.installed.size() == 1) plan.root = plan.installed.front().candidate.folder;
    return plan;
}

}  // namespace quorvane::upgrade
