#include "QuorvaneConfig/shell/ui/CConfiguratorDlg.h"

#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"
#include "QuorvaneConfig/payload/ui/CAircraftLoadManagers.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"

#include "QuorvaneConfig/keys/ui/CKeyConfig.h"
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"

#include <QFile>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The Load Manager and Fuel Planner commands work on a type chosen for them
// alone: the choice is dropped however the command ends.
class SelectionReset {
public:
    explicit SelectionReset(AppState& state) : state_(state) {}
    ~SelectionReset() { state_.selectedAircraft = AircraftType::None; }
    SelectionReset(const SelectionReset&) = delete;
    SelectionReset& operator=(const SelectionReset&) = delete;

private:
    AppState& state_;
};

constexpr const char* kCommandButtonStyle =
    "QPushButton { border: 2px solid transparent; border-radius: 9px; padding: 1px; background: transparent; }"
    "QPushButton:hover { border-color: palette(highlight); }"
    "QPushButton:focus { border-color: palette(mid); }"
    "QPushButton:pressed { border-color: palette(highlight); background: palette(highlight); }";

}  // namespace

CConfiguratorDlg::CConfiguratorDlg(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("mainMenu"));
    setWindowTitle(QStringLiteral("FSX Quorvane Config"));
    setAccessibleName(windowTitle());
    setWindowIcon(images::ApplicationIcon());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 14);
    layout->setSpacing(8);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* configuration = AddCommandButton("configurationButton", QStringLiteral("Configuration"),
                                           images::kMenuConfiguration, IDC_CONFIGURATION);
    auto* loadManager = AddCommandButton("loadManagerButton", QStringLiteral("Load Manager"), images::kMenuLoadManager,
                                         IDC_LOAD_MANAGER);
    auto* fuelPlanner = AddCommandButton("fuelPlannerButton", QStringLiteral("Fuel Planner"), images::kMenuFuelPlanner,
                                         IDC_FUEL_PLANNER);
    auto* keyConfig =
        AddCommandButton("keyConfigButton", QStringLiteral("Key Config"), images::kMenuKeyConfig, IDC_KEY_CONFIG);
    connect(configuration, &QPushButton::clicked, this, &CConfiguratorDlg::OnConfiguration);
    connect(loadManager, &QPushButton::clicked, this, &CConfiguratorDlg::OnLoadManager);
    connect(fuelPlanner, &QPushButton::clicked, this, &CConfiguratorDlg::OnFuelPlanner);
    connect(keyConfig, &QPushButton::clicked, this, &CConfiguratorDlg::OnKeyConfig);

    layout->addSpacing(6);
    auto* exitButton = new QPushButton(QStringLiteral("Exit"), this);
    gui::BindControl(exitButton, IDC_EXIT, "exitButton", exitButton->text());
    exitButton->setAutoDefault(false);
    exitButton->setMinimumSize(110, 30);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(exitButton, 0, Qt::AlignHCenter);
    configuration->setFocus();
}

QPushButton* CConfiguratorDlg::AddCommandButton(const char* objectName, const QString& caption, const QString& image,
                                                int id) {
    auto* button = new QPushButton(this);
    gui::BindControl(button, id, objectName, caption);
    button->setToolTip(caption);
    button->setAutoDefault(true);  // Enter runs the command of the focused button
    const QIcon icon = images::Icon(image, images::kMenuBannerSize);
    if (icon.isNull()) {
        button->setText(caption);
        button->setMinimumSize(images::kMenuBannerSize);
    } else {
        button->setIcon(icon);
        button->setIconSize(images::kMenuBannerSize);
        button->setStyleSheet(QString::fromLatin1(kCommandButtonStyle));
    }
    button->setCursor(Qt::PointingHandCursor);
    layout()->addWidget(button);
    return button;
}

void CConfiguratorDlg::OnConfiguration() {
    int result = 0;
    {
        CAircraftConfig dialog(state_, this);
        result = dialog.exec();
    }
    if (result == QDialog::Accepted)
        gui::ShowMessage(this, QString::fromLatin1(kConfigurationNote), QStringLiteral("WARNING"),
                         gui::MessageIcon::Information);
}

void CConfiguratorDlg::OnLoadManager() {
    const SelectionReset reset(state_);
    if (!EnsureAircraftSelected(state_, this, showSelector_)) return;

    auto manager = CreateLoadManager(state_.selectedAircraft, state_, this);
    if (!manager || !manager->Installed()) {
        manager.reset();
        gui::ShowMessage(this, QString::fromLatin1(kNotInstalledMessage), QStringLiteral("ERROR"),
                         gui::MessageIcon::Exclamation);
        return;
    }
    if (manager->exec() != QDialog::Accepted) return;

    const PayloadSaveResult saved = manager->SavePayload();
    manager.reset();
    if (const auto index = AircraftTypeIndex(state_.selectedAircraft))
        state_.savedZeroFuelWeightKg[static_cast<std::size_t>(*index)] = state_.currentZeroFuelWeightKg;

    if (saved.Ok()) {
        gui::ShowMessage(this, FromView(kPayloadSavedMessage), QStringLiteral("WARNING"),
                         gui::MessageIcon::Information);
        return;
    }
    QString text = FromView(kPayloadNotSavedMessage);
    for (const std::string& path : saved.failed) text += QLatin1Char('\n') + QFile::decodeName(path.c_str());
    gui::ShowMessage(this, text, QStringLiteral("ERROR"), gui::MessageIcon::Error);
}

void CConfiguratorDlg::OnFuelPlanner() {
    const SelectionReset reset(state_);
    if (!EnsureAircraftSelected(state_, this, showSelector_)) return;

    bool installed = false;
    {
        const auto manager = CreateLoadManager(state_.selectedAircraft, state_, this);
        installed = manager && manager->Installed();
    }
    if (!installed) {
        gui::ShowMessage(this, QString::fromLatin1(kNotInstalledMessage), QStringLiteral("ERROR"),
                         gui::MessageIcon::Exclamation);
        return;
    }
    FuelPlanner planner(state_, this);
    planner.exec();
}

void CConfiguratorDlg::OnKeyConfig() {
    CKeyConfig dialog(state_, this);
    dialog.exec();
}

}  // namespace quorvane::config
