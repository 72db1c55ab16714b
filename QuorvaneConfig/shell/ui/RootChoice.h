// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The configurator's simulator root at start: found, chosen among several,
// or picked by the user.
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/RootDiscovery.h"
#include "common/ui/SimulatorChooser.h"

#include <optional>
#include <vector>

class QWidget;

namespace quorvane::config {

// Fills simulatorRoot and prefsFilePath as PlanSimulatorRoot says, asking with
// the chooser or the folder picker; a folder the user chose is remembered
// (--root never changes what is). False when the user chose nothing: the
// program then ends, having said why.
bool SettleSimulatorRoot(AppState& state, const RootEnvironment& env);

// The folders "Change…" offers, kept between its uses: the main menu searches
// in idle time, so that the chooser opens at once over what was found, and
// the chooser searches again as soon as it shows.
class FoundRootFolders {
public:
    // Searches now; the rows found.
    const std::vector<ui::ChooserRow>& Search(const RootEnvironment& env);
    // The rows last found; a search first when there was none.
    const std::vector<ui::ChooserRow>& Rows(const RootEnvironment& env);

private:
    std::optional<std::vector<ui::ChooserRow>> m_rows;
};

// The main menu's "Change…": the chooser over every folder holding the
// aircraft (or the picker), the choice used and remembered. False when the
// user chose nothing, which changes nothing.
bool ChangeSimulatorRoot(AppState& state, const RootEnvironment& env, QWidget* parent, FoundRootFolders& found);

}  // namespace quorvane::config
