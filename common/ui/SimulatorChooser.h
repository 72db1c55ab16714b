// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Asking the user for the simulator folder: a chooser over the folders found,
// and a folder picker when none is wanted or none was found. Both programs
// ask this way, each for its edition.
#include "common/discovery/SimulatorSearch.h"

#include <QDialog>

#include <functional>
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

    bool operator==(const ChooserRow&) const = default;
};

// The search that gives the chooser's rows, run again once the chooser shows.
using SearchAgain = std::function<std::vector<ChooserRow>()>;

// One row per folder found; "Use this folder", "Choose another folder…" or Cancel.
class SimulatorChooser : public QDialog {
    Q_OBJECT

public:
    enum ControlId : int { kOk = 1, kCancel = 2, kFolderList = 1000, kChooseAnother = 1001 };
    // exec() result of "Choose another folder…".
    static constexpr int kAnotherFolder = 2;

    // With searchAgain, the rows given are the last ones found: the chooser
    // shows them at once and, after its first paint, lists what the search
    // finds now.
    SimulatorChooser(discovery::Edition edition, const std::vector<ChooserRow>& rows, QWidget* parent = nullptr,
                     SearchAgain searchAgain = {});

    // The rows listed now.
    const std::vector<ChooserRow>& Rows() const { return m_rows; }
    // Lists rows instead, the chosen folder still chosen when it is among them
    // (else the first row). Rows equal to those listed change nothing.
    void ShowRows(const std::vector<ChooserRow>& rows);
    // The folder of the row chosen (the first until another is selected);
    // nothing when no row is.
    std::optional<std::string> ChosenFolder() const;

protected:
    bool event(QEvent* event) override;

private:
    std::vector<ChooserRow> m_rows;
    SearchAgain m_searchAgain;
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
// back to the chooser. Nothing when the user cancels. With searchAgain, each
// time the chooser opens it looks again (see SimulatorChooser).
std::optional<std::string> AskForSimulatorFolder(discovery::Edition edition, std::vector<ChooserRow> rows,
                                                 QWidget* parent = nullptr, const SearchAgain& searchAgain = {});

// AskForSimulatorFolder; the folder chosen is remembered for the edition (a
// failure to remember is said on stderr and changes nothing else). The
// windows' "Change…".
std::optional<std::string> AskForAndRememberSimulatorFolder(discovery::Edition edition,
                                                            const discovery::SearchEnvironment& env,
                                                            const std::vector<ChooserRow>& rows,
                                                            QWidget* parent = nullptr,
                                                            const SearchAgain& searchAgain = {});

// AskForAndRememberSimulatorFolder at start: when the user chose nothing, says
// that the program ends (a box and a line on stderr) and gives nothing.
std::optional<std::string> AskAndRememberSimulatorFolder(discovery::Edition edition,
                                                         const discovery::SearchEnvironment& env,
                                                         const std::vector<ChooserRow>& rows);

}  // namespace quorvane::ui
