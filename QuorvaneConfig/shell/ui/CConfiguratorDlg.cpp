// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/res/StoredRenderings.h"
#include "QuorvaneConfig/shell/ui/RootChoice.h"
#include "common/ui/DialogControls.h"
#include "common/ui/ImageButton.h"
#include "common/ui/MessageBox.h"
#include "common/ui/SimulatorFolderLine.h"
#include "common/ui/SvgImage.h"

#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"

#include <QEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

// The Load Manager and Fuel Planner commands work on a type chosen for them
// alone: the choice is dropped however the command ends.
class SelectionReset {
public:
    // Builds the main menu and runs its commands, each as a modal dialog over the one AppState the
    // menu refers to, which must outlive it. The Load Manager and Fuel Planner commands first
    // settle an aircraft type in that state, then check that the aircraft is installed, then open
    // their window; this guard sets the type back to kNone on every way out. Paint events trigger
    // the preparation work, which is queued so that it runs from the event loop once the menu has
    // been drawn.
    explicit SelectionReset(AppState& state) : m_state(state) {}
    ~SelectionReset() { m_state.selectedAircraft = AircraftType::kNone; }
    // Copying is barred because a copy would clear the selection at the end of its own life,
    // possibly while the command still needs it.
    SelectionReset(const SelectionReset&) = delete;
    SelectionReset& operator=(const SelectionReset&) = delete;

private:
    AppState& m_state;
};

}  // namespace

CConfiguratorDlg::CConfiguratorDlg(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("mainMenu"));
    setWindowTitle(QStringLiteral("FSX Quorvane Config"));
    setAccessibleName(windowTitle());
    // SetUpApplication does this too, but the menu can also be built without it, as the screenshot
    // tool does.
    images::UseStoredRenderings();
    setWindowIcon(images::ApplicationIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(8);
    // Ties the dialog to its size hint: the user cannot resize it, and it follows its contents
    // when their size changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each call appends to the layout installed above, so the order of the calls is the order on
    // the screen.
    auto* configuration = AddCommandButton("configurationButton", QStringLiteral("Configuration"),
                                           images::kMenuConfiguration, kConfiguration);
    auto* loadManager =
        AddCommandButton("loadManagerButton", QStringLiteral("Load Manager"), images::kMenuLoadManager, kLoadManager);
    auto* fuelPlanner =
        AddCommandButton("fuelPlannerButton", QStringLiteral("Fuel Planner"), images::kMenuFuelPlanner, kFuelPlanner);
    auto* keyConfig =
        AddCommandButton("keyConfigButton", QStringLiteral("Key Config"), images::kMenuKeyConfig, kKeyConfig);
    connect(configuration, &QPushButton::clicked, this, &CConfiguratorDlg::OnConfiguration);
    connect(loadManager, &QPushButton::clicked, this, &CConfiguratorDlg::OnLoadManager);
    connect(fuelPlanner, &QPushButton::clicked, this, &CConfiguratorDlg::OnFuelPlanner);
    connect(keyConfig, &QPushButton::clicked, this, &CConfiguratorDlg::OnKeyConfig);

    // Only the home folder is needed here, so no root option is passed; an unset home becomes an
    // empty string.
    const RootEnvironment env = RootEnvironment::FromProcess();
    m_folderLine = new ui::SimulatorFolderLine(m_state.simulatorRoot, env.home.value_or(""), this);
    connect(m_folderLine->ChangeButton(), &QPushButton::clicked, this, &CConfiguratorDlg::OnChangeFolder);
    layout->addWidget(m_folderLine);

    layout->addSpacing(6);
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), this);
    ui::BindControl(exitButton, kExit, "exitButton", exitButton->text());
    // Push buttons in a dialog are auto-default unless told otherwise. Turning it off keeps Exit
    // from becoming the button that Enter presses.
    exitButton->setAutoDefault(false);
    exitButton->setMinimumSize(110, 30);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exitButton, 0, Qt::AlignHCenter);
    configuration->setFocus();
    ui::SettleSize(this);
}

// Makes one banner button. When the image yields no icon, a plain button with the caption and the
// same minimum size takes its place, so the command stays within reach. It uses layout(), so the
// constructor must install the layout before the first call.
QPushButton* CConfiguratorDlg::AddCommandButton(const char* objectName, const QString& caption, const QString& image,
                                                int id) {
    const QIcon icon = ui::Icon(image, images::kMenuBannerSize);
    QPushButton* button = nullptr;
    if (icon.isNull()) {
        button = new QPushButton(caption, this);
        button->setMinimumSize(images::kMenuBannerSize);
    } else {
        button = new ui::ImageButton(icon, images::kMenuBannerSize, ui::ImageButtonLook::kCommand, this);
    }
    // An image button is built without its caption, which is therefore handed over here and again
    // as the tooltip.
    ui::BindControl(button, id, objectName, caption);
    button->setToolTip(caption);
    button->setAutoDefault(true);  // Enter runs the command of the focused button
    button->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(button);
    return button;
}

bool CConfiguratorDlg::event(QEvent* event) {
    // The base class goes first, so the paint is dealt with before any work is queued, and its
    // answer is returned unchanged.
    const bool handled = QDialog::event(event);
    // Once the first menu is on the screen, the images and fonts of the
    // windows it opens are made ready while the user reads it: a first
    // opening then waits for none of them. So are the folders "Change…"
    // offers, once per menu.
    static bool prepared = false;
    // The flag is static, so a second menu in the same process skips this block. It is raised
    // before the timer is queued, so that further paints cannot queue the work again.
    if (event->type() == QEvent::Paint && !prepared) {
        prepared = true;
        QTimer::singleShot(0, [] {
            images::PrepareWindowImages();
            CLoadManagerBase::PrepareFirstOpening();
            FuelPlanner::PrepareFirstOpening();
        });
    }
    if (event->type() == QEvent::Paint && !m_foldersSearched) {
        m_foldersSearched = true;
        // Passing this as context drops the call if the menu is destroyed first, which matters
        // because the lambda uses m_foundFolders. The timer above captures nothing and needs no
        // such tie.
        QTimer::singleShot(0, this, [this] { m_foundFolders.Search(RootEnvironment::FromProcess()); });
    }
    return handled;
}

// The folder line keeps its old text unless a folder was chosen. By the time it is refreshed,
// m_state already holds the new root, which the next command will work on.
void CConfiguratorDlg::OnChangeFolder() {
    // --root is not asked again: the user is choosing now.
    if (ChangeSimulatorRoot(m_state, RootEnvironment::FromProcess(), this, m_foundFolders))
        m_folderLine->SetFolder(m_state.simulatorRoot);
}

void CConfiguratorDlg::OnConfiguration() {
    // Declared outside the inner scope, so that the dialog is destroyed before the note appears
    // and the result is still at hand.
    int result = 0;
    {
        CAircraftConfig dialog(m_state, this);
        result = dialog.exec();
    }
    if (result == QDialog::Accepted)
        ui::ShowMessage(this, QString::fromLatin1(kConfigurationNote), QStringLiteral("WARNING"),
                        ui::MessageIcon::kInformation);
}

// Settles a type, builds the manager for it and, once the dialog is accepted, keeps the zero fuel
// weight under that type. Each early return still runs the guard, so no selection is left behind.
void CConfiguratorDlg::OnLoadManager() {
    const SelectionReset reset(m_state);
    if (!EnsureAircraftSelected(m_state, this, m_showSelector)) return;

    auto manager = CreateLoadManager(m_state.selectedAircraft, m_state, this);
    // CreateLoadManager can return null, so the pointer is tested before Installed() is called on
    // it. The manager is then released before the message box opens.
    if (!manager || !manager->Installed()) {
        manager.reset();
        ui::ShowMessage(this, QString::fromLatin1(kNotInstalledMessage), QStringLiteral("ERROR"),
                        ui::MessageIcon::kExclamation);
        return;
    }
    // The dialog saves on OK and stays open when the save fails.
    if (manager->exec() != QDialog::Accepted) return;
    manager.reset();
    // The type is read while selectedAircraft still holds it; the guard clears it only on return.
    // A type without an index stores nothing.
    if (const auto index = AircraftTypeIndex(m_state.selectedAircraft))
        m_state.savedZeroFuelWeightKg[static_cast<std::size_t>(*index)] = m_state.currentZeroFuelWeightKg;
    ui::ShowMessage(this, ui::FromView(kPayloadSavedMessage), QStringLiteral("WARNING"), ui::MessageIcon::kInformation);
}

void CConfiguratorDlg::OnFuelPlanner() {
    const SelectionReset reset(m_state);
    if (!EnsureAircraftSelected(m_state, this, m_showSelector)) return;

    // The files are checked before the planner is built, whereas the Load Manager command builds
    // its window first and asks that.
    if (!IsInstalled(AircraftFilePaths(m_state.simulatorRoot, m_state.selectedAircraft))) {
        ui::ShowMessage(this, QString::fromLatin1(kNotInstalledMessage), QStringLiteral("ERROR"),
                        ui::MessageIcon::kExclamation);
        return;
    }
    FuelPlanner planner(m_state, this);
    planner.exec();
}

void CConfiguratorDlg::OnKeyConfig() {
    // Needs no aircraft type, so there is no selection to settle or to reset.
    CKeyConfig dialog(m_state, this);
    dialog.exec();
}

}  // namespace quorvane::config
