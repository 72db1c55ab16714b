#include "QuorvaneConfig/shell/ui/RootChoice.h"

#include "common/discovery/FolderChoice.h"
#include "common/ui/SimulatorChooser.h"

namespace quorvane::config {

bool SettleSimulatorRoot(AppState& state, const RootEnvironment& env) {
    const RootPlan plan = PlanSimulatorRoot(env);
    std::string root = plan.root.simulatorRoot;
    if (plan.action != RootAction::kUse) {
        std::vector<ui::ChooserRow> rows;
        for (const RootCandidate& c : plan.installed)
            rows.push_back(
                {c.folder, discovery::ChooserRowText(c, InstalledTypesText(c.installedTypes), env.home.value_or(""))});
        auto chosen = ui::AskAndRememberSimulatorFolder(discovery::Edition::kFsx, env.Search(), rows);
        if (!chosen) return false;
        root = *chosen;
    }
    state.simulatorRoot = root;
    state.prefsFilePath = PrefsFilePath(state.simulatorRoot);
    return true;
}

}  // namespace quorvane::config
