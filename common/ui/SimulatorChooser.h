// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asking the user for the simulator folder: a chooser over the folders found,
// and a folder picker when none is wanted or none was found. Both programs
// ask this way, each for its edition.
#include "common/discovery/SimulatorSearch.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace quorvane::ui {

struct ChooserRow {
    std::string folder;
    std::string text;  // discovery::ChooserRowText
};

// One row per folder found; "Use this folder", "Choose another folder…" or Cancel.
class SimulatorChooser : public QDialog {
    Q_OBJECT

public:
    enum ControlId : int { kOk = 1, kCancel = 2, kFolderList = 1000, kChooseAnother = 1001 };
    // exec() result of "Choose another folder…".
    static constexpr int kAnotherFolder = 2;

    SimulatorChooser(discovery::Edition edition, const std::vector<ChooserRow>& rows, QWidget* parent = nullptr);

    // The row chosen (the first until another is selected).
    int ChosenRow() const;

private:
    QListWidget* m_list = nullptr;
    QPushButton* m_another = nullptr;
};

// The explanation, a folder field with "Browse…", "Use this folder" and
// Cancel. A folder that cannot be the simulator's gets a warning and the
// picker stays open for another one.
class SimulatorFolderPicker : public QDialog {
    Q_OBJECT

public:
    enum ControlId : int { kOk = 1, kCancel = 2, kFolderField = 1000, kBrowse = 1001 };

    // With nothingFound, it first says that the search found nothing.
    explicit SimulatorFolderPicker(discovery::Edition edition, QWidget* parent = nullptr, bool nothingFound = false);

    std::string Folder() const;
    void accept() override;

private:
    void Browse();

    discovery::Edition m_edition;
    QLineEdit* m_folder = nullptr;
};

// The chooser over the rows (when there are any), then the picker when the
// user wants another folder or nothing was found; Cancel in the picker goes
// back to the chooser. Nothing when the user cancels.
std::optional<std::string> AskForSimulatorFolder(discovery::Edition edition, const std::vector<ChooserRow>& rows,
                                                 QWidget* parent = nullptr);

// AskForSimulatorFolder; the folder chosen is remembered for the edition (a
// failure to remember is said on stderr and changes nothing else). The
// windows' "Change…".
std::optional<std::string> AskForAndRememberSimulatorFolder(discovery::Edition edition,
                                                            const discovery::SearchEnvironment& env,
                                                            const std::vector<ChooserRow>& rows,
                                                            QWidget* parent = nullptr);

// AskForAndRememberSimulatorFolder at start: when the user chose nothing, says
// that the program ends (a box and a line on stderr) and gives nothing.
std::optional<std::string> AskAndRememberSimulatorFolder(discovery::Edition edition,
                                                         const discovery::SearchEnvironment& env,
                                                         const std::vector<ChooserRow>& rows);

}  // namespace quorvane::ui
