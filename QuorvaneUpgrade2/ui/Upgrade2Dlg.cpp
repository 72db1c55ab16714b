// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/ui/Upgrade2Dlg.h"

#include "QuorvaneUpgrade2/CommandLine.h"
#include "QuorvaneUpgrade2/ProgramRunner.h"
#include "QuorvaneUpgrade2/UpgradeCheck.h"
#include "QuorvaneUpgrade2/ui/InstallerRootChoice.h"
#include "common/Environment.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"
#include "common/ui/SimulatorFolderLine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

// The window's icon lives in a static library: its resources need an explicit start.
static void InitUpgradeResources() { Q_INIT_RESOURCE(QuorvaneUpgrade2); }

namespace quorvane::upgrade {
namespace {

// Shows the upgrade in a window and drives it from a timer. The constructor builds the controls
// and opens a procedure for the root; START starts the timer, and each timeout runs one step
// through Tick. The procedure answers through the UpgradeHost methods, which fill the list, move
// the bar, show boxes and run the patching program. RunEnded stops the timer and turns the button
// into "End", the way out of the window. Before START, the folder can be changed, which replaces
// the procedure, or checked without a run.
QString FromText(const std::string& text) { return QString::fromStdString(text); }

// A root that is no existing folder gets one box; true when it was refused.
bool RefuseRoot(QWidget* parent, const std::string& root) {
    // Used for the root given at the start and for one chosen later, so both meet the same test
    // and the same box.
    const auto error = CheckSimulatorRoot(root);
    if (error)
        ui::ShowMessage(parent, FromText(*error), QString::fromLatin1(kRootErrorCaption), ui::MessageIcon::kError);
    return error.has_value();
}

}  // namespace

Upgrade2Dlg::Upgrade2Dlg(const std::string& root, QWidget* parent, int tickIntervalMs) : QDialog(parent), m_root(root) {
    // Must come before the icon is loaded from the resources below.
    InitUpgradeResources();
    setObjectName(QStringLiteral("Upgrade2Dlg"));
    setWindowTitle(QStringLiteral("Quorvane Upgrade v2 Installer"));
    setAccessibleName(windowTitle());
    setWindowIcon(QIcon(QStringLiteral(":/QuorvaneUpgrade2/icon.svg")));
    // A fixed frame with a close box but no help or resize.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    m_intro = new QLabel(
        QStringLiteral("This application installs the Quorvane Upgrade v2 and upgrades all the aircrafts accordingly."),
        this);
    m_intro->setObjectName(QStringLiteral("introText"));
    m_intro->setAccessibleName(m_intro->text());

    m_list = new QListWidget(this);
    // "Progress" names the bar below it.
    ui::BindControl(m_list, kProgressList, "progressList", QStringLiteral("Progress lines"));
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    // The lines are a record of the run and must stay in the order they arrive.
    m_list->setSortingEnabled(false);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_list->setFixedSize(570, 246);

    m_progress = new QProgressBar(this);
    ui::BindControl(m_progress, kProgressBar, "progressBar", QStringLiteral("Progress"));
    m_progress->setFixedWidth(m_list->width());
    // An idle, empty bar until the first ShowProgress. A range of 0 to 0 would make Qt show a
    // moving busy bar instead.
    m_progress->setRange(0, 1);
    m_progress->setValue(0);
    m_progress->setFormat(QString());

    m_folderLine = new ui::SimulatorFolderLine(m_root, EnvironmentValue("HOME").value_or(""), this);
    m_folderLine->setFixedWidth(m_list->width());

    m_checkButton = new QPushButton(QStringLiteral("Check"), this);
    ui::BindControl(m_checkButton, kCheckButton, "checkButton", m_checkButton->text());
    m_checkButton->setAutoDefault(false);
    m_checkButton->setDefault(false);
    m_checkButton->setFixedWidth(116);

    m_button = new QPushButton(QStringLiteral("START"), this);
    ui::BindControl(m_button, kActionButton, "actionButton", m_button->text());
    // Not a default button: Enter must not press it behind the user's back.
    m_button->setAutoDefault(false);
    m_button->setDefault(false);
    m_button->setFixedWidth(116);

    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(m_checkButton);
    buttonRow->addWidget(m_button);
    buttonRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_intro);
    layout->addWidget(m_list, 0, Qt::AlignHCenter);
    layout->addWidget(m_progress, 0, Qt::AlignHCenter);
    layout->addWidget(m_folderLine, 0, Qt::AlignHCenter);
    layout->addLayout(buttonRow);
    // Ties the window to the layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_timer.setInterval(tickIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Upgrade2Dlg::OnTimer);
    connect(m_button, &QPushButton::clicked, this, &Upgrade2Dlg::OnActionButton);
    connect(m_checkButton, &QPushButton::clicked, this, &Upgrade2Dlg::OnCheckButton);
    connect(m_folderLine->ChangeButton(), &QPushButton::clicked, this, &Upgrade2Dlg::OnChangeFolder);
    // The real chooser and, below, the real program runner; SetFolderChooser and SetProgramRunner
    // replace them.
    m_chooser = [](QWidget* parent) { return ChangeInstallerRoot(parent); };

    m_runner = [](const std::vector<std::string>& argv) {
        // Keep painting and answering while the program works; the procedure
        // ignores the ticks that arrive meanwhile, so the steps keep their order.
        return RunProgramAndWait(argv, [] { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); });
    };

    // Only now, with the controls in place: Open sends its opening lines through ShowLine, which
    // writes to the list.
    OpenProcedure();
    m_button->setFocus();
    ui::SettleSize(this);
}

void Upgrade2Dlg::OpenProcedure() {
    UpgradeHost& host = *this;  // a private base: seen as one only from inside
    // The root is fixed when a procedure is constructed, so another folder needs a new procedure.
    m_procedure = std::make_unique<UpgradeProcedure>(m_root, host);
    m_procedure->Open();
}

Upgrade2Dlg::~Upgrade2Dlg() { m_timer.stop(); }

void Upgrade2Dlg::SetProgramRunner(ProgramRunner runner) { m_runner = std::move(runner); }

void Upgrade2Dlg::SetFolderChooser(FolderChooser chooser) { m_chooser = std::move(chooser); }

void Upgrade2Dlg::OnChangeFolder() {
    // Once started, a procedure keeps its root to the end, so the folder can change only in the
    // ready state.
    if (m_procedure->CurrentState() != UpgradeProcedure::State::kReady || !m_chooser) return;
    const std::optional<std::string> chosen = m_chooser(this);
    if (!chosen) return;
    // Up to here nothing has changed: a cancelled choice or a refused folder leaves the root, the
    // lines and the procedure as they were.
    if (RefuseRoot(this, *chosen)) return;
    m_root = *chosen;
    m_folderLine->SetFolder(m_root);
    // Cleared before the new procedure writes its opening lines, so the list holds those of one
    // folder only.
    m_list->clear();
    OpenProcedure();
}

void Upgrade2Dlg::OnActionButton() {
    // One button serves the whole run, and the procedure's state decides what a press means.
    switch (m_procedure->CurrentState()) {
        case UpgradeProcedure::State::kReady:
            m_procedure->Start();
            // A check tells what START would do, and the folder is settled: after START
            // neither has anything left to do.
            m_checkButton->setEnabled(false);
            m_folderLine->ChangeButton()->setEnabled(false);
            // The state is read again because only a running procedure needs ticks. Otherwise the
            // button stays as it is and the timer is not started.
            if (m_procedure->CurrentState() == UpgradeProcedure::State::kRunning) {
                m_button->setEnabled(false);
                m_timer.start();
            }
            break;
        case UpgradeProcedure::State::kRunning:
            break;
        case UpgradeProcedure::State::kFinished:
            m_procedure->Finish();
            // Set before accept, so that reject and closeEvent let the window go.
            m_closing = true;
            accept();
            break;
    }
}

void Upgrade2Dlg::OnTimer() { m_procedure->Tick(); }

void Upgrade2Dlg::OnCheckButton() {
    if (m_procedure->CurrentState() != UpgradeProcedure::State::kReady) return;
    // Listed only: the check changes nothing, the log included.
    for (const std::string& line : CheckLines(CheckUpgrade(m_root))) ShowLine(line);
}

void Upgrade2Dlg::ShowAbortBox() {
    ui::ShowMessage(this,
                    QStringLiteral("You can not exit now before the aircraft gauge has \nbeen upgraded to version 2."),
                    QStringLiteral("ABORT"), ui::MessageIcon::kExclamation);
}

void Upgrade2Dlg::reject() {
    // Escape ends up here in a QDialog. The flag is set by pressing "End", so leaving is refused
    // before START as well as during the run.
    if (m_closing) {
        QDialog::reject();
        return;
    }
    ShowAbortBox();
}

void Upgrade2Dlg::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    // A close event counts as accepted unless told otherwise, so without this the window would
    // close once the box was dismissed.
    event->ignore();
    ShowAbortBox();
}

void Upgrade2Dlg::ShowLine(const std::string& text) {
    m_list->addItem(FromText(text));
    // Keeps the newest line in view while the run goes on.
    if (m_list->count() > 1) m_list->scrollToBottom();
}

void Upgrade2Dlg::ShowError(const std::string& text, const std::string& caption) {
    ui::ShowMessage(this, FromText(text), FromText(caption), ui::MessageIcon::kError);
}

void Upgrade2Dlg::PlayInformationSound() { QApplication::beep(); }

// Without a runner the answer is false, which the host contract defines as a program that could
// not be started.
bool Upgrade2Dlg::RunProgram(const std::vector<std::string>& argv) { return m_runner ? m_runner(argv) : false; }

void Upgrade2Dlg::ShowProgress(const UpgradeProgress& progress) {
    // The range comes with every report, so the bar needs no knowledge of the table. Ten targets
    // of ten steps give 0 to 100, and 25 steps done fill a quarter.
    m_progress->setRange(0, progress.totalSteps);
    m_progress->setValue(progress.stepsDone);
    const QString text = FromText(ProgressText(progress));
    m_progress->setFormat(text);
    // What the bar shows, for screen readers too.
    m_progress->setAccessibleDescription(text);
}

void Upgrade2Dlg::RunEnded() {
    // Stopped first, so no more ticks arrive while the window waits for "End".
    m_timer.stop();
    m_button->setText(QStringLiteral("End"));
    // The accessible name was bound to "START" and does not follow the text by itself.
    m_button->setAccessibleName(m_button->text());
    // Disabled since START; the next press finds the procedure finished and closes the log and the
    // window.
    m_button->setEnabled(true);
    m_button->setFocus();
}

int RunInstaller(const std::string& root, int tickIntervalMs) {
    // Tested before the window is built, because its constructor opens the procedure, which needs
    // an existing folder.
    if (RefuseRoot(nullptr, root)) return 1;
    Upgrade2Dlg window(root, nullptr, tickIntervalMs);
    window.exec();
    // The exit code tells only that the window was shown. A target that failed is reported in the
    // list and the log, not here.
    return 0;
}

}  // namespace quorvane::upgrade
