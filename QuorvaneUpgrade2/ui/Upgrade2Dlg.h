#pragma once
// The installer window: the intro text, the list of progress lines and the
// START/End button over the upgrade procedure, which a timer drives one step
// per tick. It cannot be closed except through "End".
#include "QuorvaneUpgrade2/UpgradeProcedure.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

class QCloseEvent;
class QLabel;
class QListWidget;
class QPushButton;

namespace quorvane::upgrade {

class Upgrade2Dlg : public QDialog, private UpgradeHost {
    Q_OBJECT

public:
    static constexpr int kDefaultTickIntervalMs = 500;  // between two steps
    using ProgramRunner = std::function<bool(const std::vector<std::string>& argv)>;

    // `root` must be an existing folder (see CheckSimulatorRoot). Opening the
    // window shows and logs the intro lines.
    explicit Upgrade2Dlg(const std::string& root, QWidget* parent = nullptr,
                         int tickIntervalMs = kDefaultTickIntervalMs);
    ~Upgrade2Dlg() override;

    UpgradeProcedure& Procedure() { return m_procedure; }
    // Test seam: replaces the start of the patching program. The default
    // starts it and keeps the window painted while it runs.
    void SetProgramRunner(ProgramRunner runner);

    // The cancel command (Escape, close box, window manager): refused with a box.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnActionButton();
    void OnTimer();
    void ShowAbortBox();

    // UpgradeHost
    void ShowLine(const std::string& text) override;
    void ShowError(const std::string& text, const std::string& caption) override;
    void PlayInformationSound() override;
    bool RunProgram(const std::vector<std::string>& argv) override;
    void RunEnded() override;

    QLabel* m_intro = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_button = nullptr;
    QTimer m_timer;
    UpgradeProcedure m_procedure;
    ProgramRunner m_runner;
    bool m_closing = false;
};

// The program after its start: refuses a root that is no existing folder with
// one box (and writes nothing), else runs the window until "End". Needs the
// application object. Returns the program's exit code.
int RunInstaller(const std::string& root, int tickIntervalMs = Upgrade2Dlg::kDefaultTickIntervalMs);

}  // namespace quorvane::upgrade
