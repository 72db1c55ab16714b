// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/ui/InstallerRootChoice.h"

#include "QuorvaneUpgrade2/CommandLine.h"
#include "common/discovery/FolderChoice.h"
#include "common/discovery/RememberedChoice.h"
#include "common/ui/SimulatorChooser.h"

#include <cstdio>
#include <vector>

namespace quorvane::upgrade {
namespace {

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
    if (plan.root) return plan.root;
    return ui::AskAndRememberSimulatorFolder(discovery::Edition::kFs2004, env, ChooserRows(plan.installed, env));
}

std::optional<std::string> ChangeInstallerRoot(QWidget* parent) {
    const auto env = discovery::SearchEnvironment::FromProcess();
    auto chosen =
        ui::AskForSimulatorFolder(discovery::Edition::kFs2004, ChooserRows(ListInstallerCandidates(env), env), parent);
    if (!chosen) return std::nullopt;
    fs::SaveFailure failure;
    // Not remembering costs only the question next time.
    if (!discovery::RememberFolder(env, discovery::Edition::kFs2004, *chosen, &failure))
        std::fprintf(stderr, "The chosen folder could not be remembered: %s\n", fs::CauseText(failure).c_str());
    return discovery::FolderAsOnDisk(*chosen);
}

}  // namespace quorvane::upgrade
