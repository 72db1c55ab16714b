// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/ui/InstallerRootChoice.h"

#include "QuorvaneUpgrade2/CommandLine.h"
#include "common/discovery/FolderChoice.h"
#include "common/ui/SimulatorChooser.h"

#include <vector>

namespace quorvane::upgrade {
namespace {

// Settles which simulator folder the installer works on, asking the user only when the plan gives
// no single answer. Both entry points take a fresh search environment and pass the folders found
// through ChooserRows, which drops those without an installed target gauge.
std::vector<ui::ChooserRow> ChooserRows(const std::vector<InstallerCandidate>& candidates,
                                        const discovery::SearchEnvironment& env) {
    std::vector<ui::ChooserRow> rows;
    for (const InstallerCandidate& c : candidates)
        if (c.installedGauges > 0)
            rows.push_back(
                {c.candidate.folder, discovery::ChooserRowText(c.candidate, InstalledGaugesText(c.installedGauges),
                                                               env.home.value_or(""))});
    return rows;
}

}  // namespace

std::optional<std::string> FindOrAskInstallerRoot() {
    const auto env = discovery::SearchEnvironment::FromProcess();
    const InstallerRootPlan plan = PlanInstallerRoot(env);
    // A root settled by the plan skips the chooser altogether.
    if (plan.root) return plan.root;
    return ui::AskAndRememberSimulatorFolder(discovery::Edition::kFs2004, env, ChooserRows(plan.installed, env));
}

std::optional<std::string> ChangeInstallerRoot(QWidget* parent) {
    const auto env = discovery::SearchEnvironment::FromProcess();
    auto chosen = ui::AskForAndRememberSimulatorFolder(discovery::Edition::kFs2004, env,
                                                       ChooserRows(ListInstallerCandidates(env), env), parent);
    if (!chosen) return std::nullopt;
    // The choice is returned in its on-disk form, since it becomes the window's root and the base
    // of a new procedure.
    return discovery::FolderAsOnDisk(*chosen);
}

}  // namespace quorvane::upgrade
