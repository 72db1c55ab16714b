// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders the load manager and the fuel planner after an OFP import to PNG
// files (the screenshot tool and the README use them).
#include <QString>

namespace quorvane::config {

struct AppState;

// Writes load_manager_a320_ofp.png and fuel_planner_a320_ofp.png into dir
// (created when missing), each after importing a made-up A320 flight plan.
// The A320's aircraft file under the state's simulator root is read, never
// written. False when a window could not be rendered or saved.
bool SaveOfpScreenshots(const QString& dir, AppState& state);

}  // namespace quorvane::config
