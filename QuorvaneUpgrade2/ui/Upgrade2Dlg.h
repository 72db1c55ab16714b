// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer window: the intro text, the list of progress lines, the
// progress bar, the folder it upgrades with "Change…" (until START), "Check"
// (what START would do) and the START/End button over the upgrade procedure,
// which a timer drives one step per tick. It cannot be closed except through
// "End".
#include "QuorvaneUpgrade2/UpgradeProcedure.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCloseEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace quorvane::ui {
class SimulatorFolderLine;
}

namespace quorvane::upgrade {

class Upgrade2Dlg : public QDialog, private UpgradeHost {
    Q_OBJECT

public:
    static constexpr int kDefaultTickIntervalMs = 500;  // between two steps
    enum ControlId : int { kProgressList = 1000, kActionButton = 1001, kCheckButton = 1002, kProgressBar = 1003 };
    using ProgramRunner = std::function<bool(const std::vector<std::string>& argv)>;
    // Asks for another simulator folder; nothing when the user chose none.
    using FolderChooser = std::function<std::optional<std::string>(QWidget* parent)>;

    // `root` must be an existing folder (see CheckSimulatorRoot). Opening the
    // window shows and logs the intro lines.
    explicit Upgrade2Dlg(const std::string& root, QWidget* parent = nullptr,
                         int tickIntervalMs = kDefaultTickIntervalMs);
    ~Upgrade2Dlg() override;

    UpgradeProcedure& Procedure() { return *m_procedure; }
    const std::string& Root() const { return m_root; }
    // Test seam: replaces the start of the patching program. The default
    // starts it and keeps the window painted while it runs.
    void SetProgramRunner(ProgramRunner runner);
    // Test seam: replaces the chooser behind "Change…" (ChangeInstallerRoot).
    void SetFolderChooser(FolderChooser chooser);

    // The cancel command (Escape, close box, window manager): refused with a box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnActionButton();
    void OnTimer();
    void OnCheckButton();
    // "Change…" before START: the chosen folder gets a fresh procedure, whose
    // intro lines start the list and that folder's log again.
    void OnChangeFolder();
    void OpenProcedure();
    void ShowAbortBox();

    // UpgradeHost
    void ShowLine(const std::string& text) override;
    void ShowError(const std::string& text, const std::string& caption) override;
    void PlayInformationSound() override;
    bool RunProgram(const std::vector<std::string>& argv) override;
    void RunEnded() override;
    void ShowProgress(const UpgradeProgress& progress) override;

    QLabel* m_intro = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_button = nullptr;
    QPushButton* m_checkButton = nullptr;
    QProgressBar* m_progress = nullptr;
    ui::SimulatorFolderLine* m_folderLine = nullptr;
    std::string m_root;
    QTimer m_timer;
    std::unique_ptr<UpgradeProcedure> m_procedure;
    ProgramRunner m_runner;
    FolderChooser m_chooser;
    bool m_closing = false;
};

// The program after its start: refuses a root that is no existing folder with
// one box (and writes nothing), else runs the window until "End". Needs the
// application object. Returns the program's exit code.
int RunInstaller(const std::string& root, int tickIntervalMs = Upgrade2Dlg::kDefaultTickIntervalMs);

}  // namespace quorvane::upgrade
