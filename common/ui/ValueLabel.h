// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A label whose text is a value: a figure, a unit, a limit or comparison line,
// a folder. Screen readers on the desktop's accessibility bus read a label by
// its accessible name alone (a label's text reaches them only as that name),
// so the name carries the caption and the value together, follows every
// change, and each change is announced (a name-change event) to a screen
// reader already running:
//
//     auto* weight = new QLabel(parent);
//     ui::BindValueLabel(weight, kAircraftWeight, "aircraftWeightField", QStringLiteral("Aircraft Weight"));
//     ui::ShowValue(weight, QStringLiteral("42389"), QStringLiteral("kg"));
//     // shows "42389", is read as "Aircraft Weight: 42389 kg"
//
// Set such a label's text only through ShowValue; setText() would leave the
// name behind. The accessible description stays free for what the value
// means (a limit line's "near the limit").
#include <QString>

class QLabel;

namespace quorvane::ui {

// BindControl for a value label: object name, control id (0 for none), and
// the caption that leads its accessible name.
void BindValueLabel(QLabel* label, int controlId, const char* objectName, const QString& caption);

// Shows text and names the label "caption: text unit". The unit is heard, not
// shown: for a figure whose unit stands elsewhere on the window (a unit
// radio). Without text the name is the caption alone.
void ShowValue(QLabel* label, const QString& text, const QString& unit = {});

// The accessible name ShowValue gives.
QString ValueLabelName(const QString& caption, const QString& text, const QString& unit = {});

// True for a label made by BindValueLabel (tests walk a window's value labels).
bool IsValueLabel(const QLabel* label);

}  // namespace quorvane::ui
