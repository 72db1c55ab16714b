// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The simulator folder a window works on, shown under its buttons with the
// home written as "~" (the full path in the tooltip and the accessible
// description), and "Change…" beside it.
#include <QWidget>

#include <string>

class QLabel;
class QPushButton;

namespace quorvane::ui {

class SimulatorFolderLine : public QWidget {
public:
    enum ControlId : int { kFolderText = 1100, kChange = 1101 };

    SimulatorFolderLine(const std::string& folder, const std::string& home, QWidget* parent = nullptr);

    void SetFolder(const std::string& folder);
    QPushButton* ChangeButton() const { return m_change; }
    QLabel* FolderLabel() const { return m_text; }

private:
    std::string m_home;
    QLabel* m_text = nullptr;
    QPushButton* m_change = nullptr;
};

}  // namespace quorvane::ui
