// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Renders the configuration dialog and the two key assignment dialogs to PNG
// files (the screenshot tool and the README use them).
#include <QString>

namespace quorvane::config {

struct AppState;

// Writes configuration.png, key_assignments.png and key_assignment.png into
// dir (created when missing). The dialogs read the preferences file of state
// as they do when opened by the user.
void SaveOptionsKeysScreenshots(const QString& dir, AppState& state);

}  // namespace quorvane::config
