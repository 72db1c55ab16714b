// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer's simulator folder when none is named: found, chosen among
// several, or picked by the user; and the window's "Change…".
#include <optional>
#include <string>

class QWidget;

namespace quorvane::upgrade {

// The remembered or the one folder found; else the user's choice, which is
// remembered. Nothing when the user chose none (the program then ends,
// having said why).
std::optional<std::string> FindOrAskInstallerRoot();

// "Change…": the chooser over every FS2004 folder holding a target gauge (or
// the picker), the choice remembered. Nothing when the user chose none.
std::optional<std::string> ChangeInstallerRoot(QWidget* parent);

}  // namespace quorvane::upgrade
