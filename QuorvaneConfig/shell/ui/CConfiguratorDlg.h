// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main menu: four image buttons, one per command, and Exit. Every command
// is a modal dialog that returns here when it closes.
#include "QuorvaneConfig/shell/AppState.h"
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"
#include "QuorvaneConfig/shell/ui/RootChoice.h"

#include <QDialog>

#include <functional>

class QPushButton;

namespace quorvane::ui {
class SimulatorFolderLine;
}

namespace quorvane::config {

// The texts of the main menu's message boxes.
inline constexpr const char* kConfigurationNote =
    "NOTE: Any change made in the configuration window will be taken into account\n"
    "           only next time the aircraft is loaded in Flight Simulator.";

class CConfiguratorDlg : public QDialog {
    Q_OBJECT
public:
    enum ControlId : int {
        kConfiguration = 1000,
        kLoadManager = 1001,
        kFuelPlanner = 1002,
        kKeyConfig = 1003,
        kExit = 2,
    };

    explicit CConfiguratorDlg(AppState& state, QWidget* parent = nullptr);

    // How the Load Manager and Fuel Planner commands ask for the aircraft type
    // (tests replace it to reach the cases a real window cannot produce).
    void SetSelectorRunner(ShowSelectorFn show) { m_showSelector = std::move(show); }

    ui::SimulatorFolderLine* FolderLine() const { return m_folderLine; }

public slots:
    void OnConfiguration();
    void OnLoadManager();
    void OnFuelPlanner();
    void OnKeyConfig();
    // "Change…" of the folder line.
    void OnChangeFolder();

protected:
    bool event(QEvent* event) override;

private:
    QPushButton* AddCommandButton(const char* objectName, const QString& caption, const QString& image, int id);

    AppState& m_state;
    ShowSelectorFn m_showSelector = ShowAircraftSelector;
    ui::SimulatorFolderLine* m_folderLine = nullptr;
    FoundRootFolders m_foundFolders;
    bool m_foldersSearched = false;
};

}  // namespace quorvane::config
