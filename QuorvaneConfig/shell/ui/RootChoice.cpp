// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/ui/RootChoice.h"

#include "common/discovery/FolderChoice.h"
#include "common/ui/SimulatorChooser.h"

namespace quorvane::config {
namespace {

// Turns the folders found into chooser rows, leaving out those without an installed type, and
// writes the folder picked into AppState. At start SettleSimulatorRoot takes the planned root or
// asks for one; later ChangeSimulatorRoot asks again, fed by the rows that FoundRootFolders keeps.
// Both end in UseRoot, so that the root and the preferences path change together.
std::vector<ui::ChooserRow> ChooserRows(const std::vector<RootCandidate>& candidates, const RootEnvironment& env) {
    std::vector<ui::ChooserRow> rows;
    for (const RootCandidate& c : candidates)
        if (c.installedTypes > 0)
            rows.push_back(
                {c.folder, discovery::ChooserRowText(c, InstalledTypesText(c.installedTypes), env.home.value_or(""))});
    return rows;
}

void UseRoot(AppState& state, const std::string& root) {
    // The preferences path below is derived from the root as stored here, so this assignment has
    // to come first.
    state.simulatorRoot = discovery::FolderAsOnDisk(root);
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
}

}  // namespace

bool SettleSimulatorRoot(AppState& state, const RootEnvironment& env) {
    const RootPlan plan = PlanSimulatorRoot(env);
    std::string root = plan.root.simulatorRoot;
    if (plan.action != RootAction::kUse) {
        auto chosen =
            ui::AskAndRememberSimulatorFolder(discovery::Edition::kFsx, env.Search(), ChooserRows(plan.installed, env));
        if (!chosen) return false;
        root = *chosen;
    }
    UseRoot(state, root);
    return true;
}

const std::vector<ui::ChooserRow>& FoundRootFolders::Search(const RootEnvironment& env) {
    // The assignment gives back the optional, which now holds a value. The reference returned
    // points into m_rows, so the next search replaces the rows behind it.
    return *(m_rows = ChooserRows(ListRootCandidates(env), env));
}

const std::vector<ui::ChooserRow>& FoundRootFolders::Rows(const RootEnvironment& env) {
    return m_rows ? *m_rows : Search(env);
}

bool ChangeSimulatorRoot(AppState& state, const RootEnvironment& env, QWidget* parent, FoundRootFolders& found) {
    auto chosen = ui::AskForAndRememberSimulatorFolder(discovery::Edition::kFsx, env.Search(), found.Rows(env), parent,
                                                       [&] { return found.Search(env); });
    if (!chosen) return false;
    UseRoot(state, *chosen);
    return true;
}

}  // namespace quorvane::config
