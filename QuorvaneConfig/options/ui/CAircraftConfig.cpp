// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/ui/CAircraftConfig.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/shell/AppState.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"
#include "common/ui/SvgImage.h"
#include "common/ui/ValueLabel.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

// Id 0: a group box that carries no resource id of its own.
void Bind(QWidget* widget, int controlId, const char* objectName, const QString& accessibleName) {
    if (controlId != 0)
        ui::BindControl(widget, controlId, objectName, accessibleName);
    else
        ui::NameControl(widget, objectName, accessibleName);
}

// The caption serves both as the visible title and as the accessible name. The parent owns the
// box.
QGroupBox* Group(QWidget* parent, int controlId, const QString& caption, const char* objectName) {
    auto* group = new QGroupBox(caption, parent);
    Bind(group, controlId, objectName, caption);
    return group;
}

// Tab enters a radio group on its checked radio, or on its first one when none
// is checked. Qt moves the group's tab stop only to a radio that takes the
// focus, so a radio checked any other way (a rule, the accessibility toggle)
// would leave the stop behind on another radio.
void MoveTabStopToChecked(QButtonGroup* group) {
    // An empty group leaves stop null, and the loop below then has nothing to do.
    const QList<QAbstractButton*> buttons = group->buttons();
    QAbstractButton* stop = group->checkedButton();
    if (stop == nullptr && !buttons.isEmpty()) stop = buttons.front();
    for (QAbstractButton* button : buttons) {
        // Only the Tab bit changes, so a radio taken out of the Tab order can still get the focus
        // from a click: Qt::StrongFocus (11) becomes 10. Exactly one radio of the group keeps the
        // bit.
        const int policy =
            button == stop ? button->focusPolicy() | Qt::TabFocus : button->focusPolicy() & ~Qt::TabFocus;
        button->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy));
    }
}

// Checks the radio of that id, or none of the group's radios.
void CheckRadio(QButtonGroup* group, std::optional<int> controlId) {
    // An id that is not in the group gives a null button, and so clears the group just as an empty
    // controlId does.
    QAbstractButton* button = controlId ? group->button(*controlId) : nullptr;
    if (button) {
        button->setChecked(true);
    } else {
        // An exclusive group refuses to uncheck its checked radio. Exclusivity is therefore lifted
        // while all are cleared, and must be restored, or several radios could be checked together
        // later.
        group->setExclusive(false);
        for (QAbstractButton* other : group->buttons()) other->setChecked(false);
        group->setExclusive(true);
    }
    MoveTabStopToChecked(group);
}

QSlider* Slider(QWidget* parent, int controlId, int minimum, int maximum, const QString& caption,
                const char* objectName) {
    // The range has to be in place before ShowModel sets a position, since QSlider pulls a value
    // outside its current range to the nearest end.
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(minimum, maximum);
    slider->setTickPosition(QSlider::NoTicks);
    Bind(slider, controlId, objectName, caption);
    return slider;
}

// Read as "caption: value" (ui::ShowValue), as a sighted user reads it.
QLabel* ValueLabel(QWidget* parent, int controlId, const QString& caption, const char* objectName) {
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(80);
    ui::BindValueLabel(label, controlId, objectName, caption);
    return label;
}

// The first line names what could not be saved; the path is followed by why.
QString SaveFailedText(const char* what, const std::string& path, const fs::SaveFailure& why) {
    // The fixed message is Latin-1, while the path text is decoded as UTF-8; taking both as
    // Latin-1 would garble a path with accented letters.
    return QString::fromLatin1(what) + QString::fromStdString(fs::FailedPathText(path, why));
}

}  // namespace

// The order of the steps matters: the radio groups come first because the columns fill them, the
// model is opened before it is shown, and the handlers are connected once the controls hold their
// first values. The dialog works on its own PreferencesFile, made from the path in state.
CAircraftConfig::CAircraftConfig(AppState& state, QWidget* parent)
    : QDialog(parent),

      m_prefs(state.prefsFilePath),
      m_model(state.aircraftOptions, state.rememberedIrsTimeSeconds, state.rememberedVolume) {
    setObjectName(QStringLiteral("aircraftConfig"));
    setWindowTitle(QStringLiteral("Configuration"));

    // AddRadio uses these groups while the columns are built, so they must exist by then. The
    // dialog is their parent and deletes them.
    m_unitGroup = new QButtonGroup(this);
    m_realismGroup = new QButtonGroup(this);
    m_modifierGroup = new QButtonGroup(this);
    m_lockGroup = new QButtonGroup(this);
    m_pushbackGroup = new QButtonGroup(this);

    // This layout has no parent yet; it gets its owner when it is added to the body, which in turn
    // joins the dialog's layout. The equal stretch of 1 shares out spare width evenly.
    auto* columns = new QHBoxLayout;
    columns->addLayout(BuildLeftColumn(), 1);
    columns->addLayout(BuildRightColumn(), 1);

    const ui::OkCancelRow buttons = ui::MakeOkCancelRow(this, QStringLiteral("Ok"), kOk, kCancel);
    m_ok = buttons.ok;
    m_cancel = buttons.cancel;

    auto* body = new QVBoxLayout;
    body->setContentsMargins(9, 9, 9, 9);
    body->setSpacing(10);
    body->addLayout(columns);
    body->addLayout(buttons.layout);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The dialog keeps to its layout's size hint, so the user cannot resize it and it follows a
    // change in the contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(BuildHeader(), 0, Qt::AlignHCenter);
    layout->addLayout(body);

    // ShowModel takes every value from the model, so without this call it would show a model that
    // has not yet read the preferences.
    m_model.Open(m_prefs);
    ShowModel();
    ConnectControls();

    m_ok->setFocus(Qt::OtherFocusReason);
    ui::SettleSize(this);
}

// Realism, IRS alignment, units, volume and the network option.
QVBoxLayout* CAircraftConfig::BuildLeftColumn() {
    // Radios are created with the dialog as parent; adding them to the layout installed on a group
    // box makes that box their parent. Their exclusivity comes from the QButtonGroup instead, and
    // does not depend on the box.
    auto* realism = Group(this, kRealismGroup, QStringLiteral("User Experience (Realism)"), "realismGroup");
    auto* realismRow = new QHBoxLayout(realism);
    realismRow->addWidget(AddRadio(m_realismGroup, kBeginner, QStringLiteral("Beginner"), "beginnerRadio"));
    realismRow->addWidget(AddRadio(m_realismGroup, kIntermediate, QStringLiteral("Intermediate"), "intermediateRadio"));
    realismRow->addWidget(AddRadio(m_realismGroup, kExpert, QStringLiteral("Expert"), "expertRadio"));

    const QString irsCaption = QStringLiteral("IRS Alignment Time");
    auto* irs = Group(this, 0, irsCaption, "irsGroup");
    // The slider works in whole seconds, the unit in which SlidersMoved receives it and ShowModel
    // sets it. The label beside it does not format that number itself: its text comes from the
    // model.
    m_irsSlider = Slider(irs, kIrsSlider, kIrsSliderMinSeconds, kIrsSliderMaxSeconds, irsCaption, "irsSlider");
    m_irsLabel = ValueLabel(irs, kIrsLabel, irsCaption, "irsLabel");
    auto* irsRow = new QHBoxLayout(irs);
    irsRow->addWidget(m_irsSlider, 1);
    irsRow->addWidget(m_irsLabel);

    auto* unit = Group(this, kUnitGroup, QStringLiteral("Unit System"), "unitGroup");
    auto* unitRow = new QHBoxLayout(unit);
    unitRow->addWidget(AddRadio(m_unitGroup, kMetric, QStringLiteral("Metric System (KG)"), "metricRadio"));
    unitRow->addWidget(AddRadio(m_unitGroup, kImperial, QStringLiteral("Imperial System (Lbs)"), "imperialRadio"));

    const QString volumeCaption = QStringLiteral("Panel Sound Volume");
    auto* volume = Group(this, 0, volumeCaption, "volumeGroup");
    m_volumeSlider =
        Slider(volume, kVolumeSlider, kVolumeSliderMinPercent, kVolumeSliderMaxPercent, volumeCaption, "volumeSlider");
    m_volumeLabel = ValueLabel(volume, kVolumeLabel, volumeCaption, "volumeLabel");
    auto* volumeRow = new QHBoxLayout(volume);
    volumeRow->addWidget(m_volumeSlider, 1);
    volumeRow->addWidget(m_volumeLabel);

    auto* network = Group(this, 0, QStringLiteral("Network Flight"), "networkGroup");
    m_fsuipc = new QCheckBox(QStringLiteral("Use FSUIPC for Squawk Box 3 support"), network);
    Bind(m_fsuipc, kFsuipc, "fsuipcCheck", m_fsuipc->text());
    (new QVBoxLayout(network))->addWidget(m_fsuipc);

    // Returned without a parent: the constructor adds it to the columns, which then own it. The
    // stretch after the last group takes up spare height, so the groups stay together at the top.
    auto* left = new QVBoxLayout;
    for (QWidget* group : {static_cast<QWidget*>(realism), static_cast<QWidget*>(irs), static_cast<QWidget*>(unit),
                           static_cast<QWidget*>(volume), static_cast<QWidget*>(network)})
        left->addWidget(group);
    left->addStretch(1);
    return left;
}

// MCDU keys, the cold and dark start, pushback and auto-pause.
QVBoxLayout* CAircraftConfig::BuildRightColumn() {
    // One box holds two independent choices: modifiers in column 0 and locks in column 1, each
    // with its own button group. Checking Caps Lock therefore does not uncheck Shift by itself;
    // any link between the two comes from the model.
    auto* mcdu = Group(this, kMcduGroup, QStringLiteral("MCDU Keyboard Input"), "mcduGroup");
    auto* mcduGrid = new QGridLayout(mcdu);
    auto* modifiersTitle = new QLabel(QStringLiteral("Key Modifiers"), mcdu);
    modifiersTitle->setObjectName(QStringLiteral("keyModifiersLabel"));
    auto* locksTitle = new QLabel(QStringLiteral("Key Locks"), mcdu);
    locksTitle->setObjectName(QStringLiteral("keyLocksLabel"));
    mcduGrid->addWidget(modifiersTitle, 0, 0);
    mcduGrid->addWidget(locksTitle, 0, 1);
    mcduGrid->addWidget(AddRadio(m_modifierGroup, kShift, QStringLiteral("Shift"), "shiftRadio"), 1, 0);
    mcduGrid->addWidget(AddRadio(m_modifierGroup, kControl, QStringLiteral("Control"), "controlRadio"), 2, 0);
    mcduGrid->addWidget(AddRadio(m_modifierGroup, kControlShift, QStringLiteral("Control-Shift"), "controlShiftRadio"),
                        3, 0);
    mcduGrid->addWidget(AddRadio(m_modifierGroup, kWindows, QStringLiteral("Windows"), "windowsRadio"), 4, 0);
    mcduGrid->addWidget(AddRadio(m_lockGroup, kNoLock, QStringLiteral("None"), "noLockRadio"), 1, 1);
    mcduGrid->addWidget(AddRadio(m_lockGroup, kScrollLock, QStringLiteral("Scroll Lock"), "scrollLockRadio"), 2, 1);
    mcduGrid->addWidget(AddRadio(m_lockGroup, kCapsLock, QStringLiteral("Caps Lock"), "capsLockRadio"), 3, 1);
    mcduGrid->addWidget(AddRadio(m_lockGroup, kNumLock, QStringLiteral("Num Lock"), "numLockRadio"), 4, 1);

    auto* startup = Group(this, 0, QStringLiteral("Startup"), "startupGroup");
    // In a button text "&&" shows as one ampersand, where a single one would mark a shortcut
    // letter. The accessible name is no button text and takes the plain character.
    m_coldAndDark = new QPushButton(QStringLiteral("Cold && Dark"), startup);
    Bind(m_coldAndDark, kColdAndDark, "coldAndDarkButton", QStringLiteral("Cold & Dark"));
    auto* startupRow = new QHBoxLayout(startup);
    startupRow->addStretch(1);
    startupRow->addWidget(m_coldAndDark);
    startupRow->addStretch(1);

    // ConnectControls leaves this group out, so no handler runs for it; ShowModel still checks the
    // radio the model names.
    auto* pushback = Group(this, 0, QStringLiteral("Pushback"), "pushbackGroup");
    auto* pushbackRow = new QHBoxLayout(pushback);
    pushbackRow->addWidget(
        AddRadio(m_pushbackGroup, kPushbackStandard, QStringLiteral("Standard"), "pushbackStandardRadio"));
    pushbackRow->addWidget(AddRadio(m_pushbackGroup, kPushbackPpu, QStringLiteral("PPU"), "pushbackPpuRadio"));
    // The pushback type is fixed: the radios only show it.
    for (QAbstractButton* button : m_pushbackGroup->buttons()) button->setEnabled(false);

    auto* autoPause = Group(this, 0, QStringLiteral("Auto-Pause"), "autoPauseGroup");
    m_autoPause = new QCheckBox(QStringLiteral("Pause 20 NM before Top of Descent"), autoPause);
    Bind(m_autoPause, kAutoPause, "autoPauseCheck", m_autoPause->text());
    (new QVBoxLayout(autoPause))->addWidget(m_autoPause);

    auto* right = new QVBoxLayout;
    for (QWidget* group : {static_cast<QWidget*>(mcdu), static_cast<QWidget*>(startup), static_cast<QWidget*>(pushback),
                           static_cast<QWidget*>(autoPause)})
        right->addWidget(group);
    right->addStretch(1);
    return right;
}

void CAircraftConfig::ConnectControls() {
    // A radio acts when it becomes checked, however that comes (mouse, keyboard,
    // the accessibility toggle). A click on the radio already checked changes
    // nothing, yet acts too (a realism radio sets its preset again).
    for (QButtonGroup* group : {m_unitGroup, m_realismGroup, m_modifierGroup, m_lockGroup}) {
        // The press comes before the check state changes, so this is the last moment to see
        // whether the radio was already checked. By the time of idClicked the radio is checked in
        // both cases.
        connect(group, &QButtonGroup::idPressed, this,
                [this, group](int controlId) { m_pressedRadioWasChecked = group->button(controlId)->isChecked(); });
        // Moving from Metric to Imperial toggles two radios: one reports false, the other true.
        // Acting on the true one alone gives a single model click per change.
        connect(group, &QButtonGroup::idToggled, this, [this](int controlId, bool checked) {
            if (checked) OnRadioChosen(controlId);
        });
        // With a newly checked radio the flag is false and idToggled has already acted, so acting
        // here too would apply the choice twice. With a radio that was checked before, idToggled
        // stays silent and this is the one signal that acts.
        connect(group, &QButtonGroup::idClicked, this, [this](int controlId) {
            if (m_pressedRadioWasChecked) OnRadioChosen(controlId);
        });
    }
    // The new value carried by the signal is dropped, since the slot reads both sliders. ShowModel
    // blocks these signals while it sets positions, so a refresh cannot call the slot again.
    connect(m_volumeSlider, &QSlider::valueChanged, this, &CAircraftConfig::OnSliderMoved);
    connect(m_irsSlider, &QSlider::valueChanged, this, &CAircraftConfig::OnSliderMoved);
    connect(m_autoPause, &QCheckBox::toggled, this, &CAircraftConfig::OnAutoPauseToggled);
    connect(m_fsuipc, &QCheckBox::toggled, this, &CAircraftConfig::OnFsuipcToggled);
    connect(m_coldAndDark, &QPushButton::clicked, this, &CAircraftConfig::OnColdAndDark);
    connect(m_ok, &QPushButton::clicked, this, &CAircraftConfig::OnOk);
    // Cancel saves nothing: option changes sit in the model until Ok. A cold and dark start
    // already requested through its button has been written and stays.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* CAircraftConfig::AddRadio(QButtonGroup* group, int controlId, const QString& text,
                                        const char* objectName) {
    auto* radio = new QRadioButton(text, this);
    Bind(radio, controlId, objectName, text);
    // The control id doubles as the id in the group. That lets the group's signals hand a control
    // id straight to the model, and lets CheckRadio find the radio for an id the model answers
    // with.
    group->addButton(radio, controlId);
    m_radios[controlId] = radio;
    return radio;
}

QWidget* CAircraftConfig::BuildHeader() {
    auto* header = new QLabel(this);
    header->setObjectName(QStringLiteral("headerImage"));
    header->setAccessibleName(QStringLiteral("Configuration"));
    // The size comes from the constant and not from the picture, so the dialog has the same layout
    // with or without the image.
    header->setFixedSize(images::kHeaderSize);
    // Without the image resource the header area stays empty.
    const QPixmap pixmap = ui::Render(images::kConfigHeader, images::kHeaderSize);
    if (!pixmap.isNull()) header->setPixmap(pixmap);
    return header;
}

void CAircraftConfig::ShowModel() {
    // Showing the model is no change of the user's: no handler may run for it.
    const QSignalBlocker blockers[] = {QSignalBlocker(m_unitGroup),     QSignalBlocker(m_realismGroup),
                                       QSignalBlocker(m_modifierGroup), QSignalBlocker(m_lockGroup),
                                       QSignalBlocker(m_pushbackGroup), QSignalBlocker(m_autoPause),
                                       QSignalBlocker(m_fsuipc)};
    // Blocking a button group silences the group's own signals only. The radios still change,
    // repaint and uncheck one another. The blockers last until the end of the method, so they also
    // cover the two check boxes below.
    CheckRadio(m_unitGroup, m_model.CheckedUnitRadio());
    CheckRadio(m_realismGroup, m_model.CheckedRealismRadio());
    CheckRadio(m_modifierGroup, m_model.CheckedModifierRadio());
    CheckRadio(m_lockGroup, m_model.CheckedLockRadio());
    CheckRadio(m_pushbackGroup, m_model.CheckedPushbackRadio());
    // Asked again at each refresh, because the model decides whether a modifier can be chosen.
    // Disabling a radio does not uncheck it.
    for (QAbstractButton* button : m_modifierGroup->buttons()) button->setEnabled(m_model.ModifierRadiosEnabled());
    {
        // Only the user moves the sliders; setting them here is not a move.
        const QSignalBlocker volumeBlocker(m_volumeSlider);
        // Without these blockers setValue would come back through OnSliderMoved and feed the model
        // positions it had just supplied, possibly while one slider still held its old value.
        const QSignalBlocker irsBlocker(m_irsSlider);
        m_volumeSlider->setValue(m_model.VolumeSliderPositionPercent());
        m_irsSlider->setValue(m_model.IrsSliderPositionSeconds());
    }
    ui::ShowValue(m_volumeLabel, QString::fromStdString(m_model.VolumeLabelText()));
    ui::ShowValue(m_irsLabel, QString::fromStdString(m_model.IrsLabelText()));
    m_autoPause->setChecked(m_model.AutoPauseTicked());
    m_fsuipc->setChecked(m_model.FsuipcTicked());
}

// The model applies its rules to the click, and one choice may change others, as a realism preset
// does. So the whole dialog is shown again, not just the radio's group.
void CAircraftConfig::OnRadioChosen(int controlId) {
    m_model.Click(controlId);
    ShowModel();
}

void CAircraftConfig::OnSliderMoved() {
    // Both positions go in whichever slider moved; the other one still stands where the last
    // refresh put it. The order is volume in percent, then IRS time in seconds.
    m_model.SlidersMoved(m_volumeSlider->value(), m_irsSlider->value());
    ShowModel();
}

void CAircraftConfig::OnAutoPauseToggled(bool ticked) {
    // The model takes the tick first and the refresh follows; the other way round, ShowModel would
    // put the box back to its old state.
    m_model.SetAutoPause(ticked);
    ShowModel();
}

void CAircraftConfig::OnFsuipcToggled(bool ticked) {
    m_model.SetFsuipc(ticked);
    ShowModel();
}

void CAircraftConfig::OnColdAndDark() {
    fs::SaveFailure why;
    // Acts at once on the preferences file, through a static call that cannot see this dialog's
    // pending choices. They remain unsaved, and the dialog stays open whatever the result.
    if (ConfigurationDialogModel::ColdAndDark(m_prefs, &why)) {
        ui::ShowMessage(this, QString::fromLatin1(kColdAndDarkMessage), QStringLiteral("Status"),
                        ui::MessageIcon::kInformation);
    } else {
        ui::ShowMessage(this, SaveFailedText(kColdAndDarkNotSavedMessage, m_prefs.Path(), why), QStringLiteral("ERROR"),
                        ui::MessageIcon::kError);
    }
}

void CAircraftConfig::OnOk() {
    fs::SaveFailure why;
    // The save has to succeed before the dialog closes. On failure the model and the controls keep
    // the user's choices, and why supplies the cause shown after the path.
    if (!m_model.Ok(m_prefs, &why)) {
        ui::ShowMessage(this, SaveFailedText(kConfigurationNotSavedMessage, m_prefs.Path(), why),
                        QStringLiteral("ERROR"), ui::MessageIcon::kError);
        return;  // stays open: the user may try again or cancel
    }
    accept();
}

}  // namespace quorvane::config
