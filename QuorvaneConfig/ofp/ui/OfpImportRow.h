// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the two windows' "Import OFP…" share: the row of the button and its
// comparison line, and the choice and reading of the plan.
#include "QuorvaneConfig/ofp/OfpFile.h"

#include <optional>
#include <string>
#include <vector>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace quorvane::config {

struct OfpImportRow {
    QPushButton* button = nullptr;  // "importOfpButton", "Import OFP…"
    QLabel* comparison = nullptr;   // "ofpComparison", a value label: set it with ui::ShowValue
    QHBoxLayout* layout = nullptr;  // the caller adds it to its layout
};

// The button, reached by Alt+I and kept out of the Tab chain (both windows
// fix their Tab order), and the empty comparison line beside it.
OfpImportRow MakeOfpImportRow(QWidget* dialog, int buttonId, int comparisonId);

// The notice lines under the row ("ofpNotices", read as a value), hidden
// until ShowOfpNotices gives it some.
QLabel* MakeOfpNotices(QWidget* dialog, int id);
void ShowOfpNotices(QLabel* label, const std::vector<std::string>& notices);

// The chooser, then the plan read; a plan that is broken or for another type
// than `type` is refused in a box. Nothing when cancelled or refused.
std::optional<OfpData> ChooseOfp(QWidget* dialog, AircraftType type);

}  // namespace quorvane::config
