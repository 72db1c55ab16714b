// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/ofp/ui/OfpImportRow.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/CColorField.h"
#include "common/ui/DialogControls.h"
#include "common/ui/DigitsValidator.h"
#include "common/ui/LimitLine.h"
#include "common/ui/MessageBox.h"
#include "common/ui/RoundedFrame.h"
#include "common/ui/SvgImage.h"
#include "common/ui/ValueLabel.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cctype>

namespace quorvane::config {
namespace {

// Builds the fuel planner dialog and carries texts between its widgets and FuelPlannerModel, which
// does the reading, planning and unit conversion. An action collects the widgets into a
// FuelPlannerFields, lets the model change that copy, and shows it again. Plan serves both the
// Validate button and the loading of an imported plan's block, while SwitchUnit only converts what
// is shown. Importing a flight plan stores it in m_ofp, builds the comparison group on first use,
// fills the inputs and then validates. The comparison and limit lines are derived from the model's
// last plan, so they are refreshed after it changes.
const QColor kOuterTank(255, 255, 128);
const QColor kInnerTank(255, 200, 130);
const QColor kCenterTank(192, 255, 192);
const QColor kFobBackground(0, 0, 150);
const QColor kFobText(255, 255, 255);
const QColor kTankCaption(0x24, 0x36, 0x4d);

// Shared by the input fields and the comparison figures, so changing it resizes both.
constexpr int kFieldWidth = 76;
// Tank width and height also enter the hand-made positions in BuildTankPanel; a larger value can
// make the boxes overlap.
constexpr int kTankWidth = 104;
constexpr int kTankHeight = 26;

std::string ToStd(const QString& text) { return text.toStdString(); }

// A type without an index gives 0, which the model treats as nothing saved and leaves the field
// blank.
std::int32_t SavedZeroFuelWeight(const AppState& state) {
    const auto index = AircraftTypeIndex(state.selectedAircraft);
    return index ? state.savedZeroFuelWeightKg[static_cast<std::size_t>(*index)] : 0;
}

// Setting a QLineEdit's text moves the cursor and drops the selection and undo history, so an
// unchanged field is left alone.
void SetTextIfChanged(QLineEdit* field, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (field->text() != value) field->setText(value);
}

}  // namespace

// The model is made first because BuildControls takes the window title from its type. The fields
// can be filled only once BuildControls has created them.
FuelPlanner::FuelPlanner(AppState& state, QWidget* parent)
    : QDialog(parent), m_model(state.selectedAircraft, SavedZeroFuelWeight(state)) {
    // Replaces the table limits the model's constructor set with those read for this simulator
    // folder.
    m_model.SetWeightLimits(
        ReadWeightLimits(state.selectedAircraft, AircraftFilePaths(state.simulatorRoot, state.selectedAircraft)));
    BuildControls();

    m_fob->SetTextColour(kFobText);

    {
        // The opening unit is the model's already.
        const QSignalBlocker blockMetric(m_metric), blockImperial(m_imperial);
        // Both blockers last to the end of this scope, so checking the button sends no signal to
        // the handlers connected in BuildControls.
        m_metric->setChecked(true);
    }
    ShowUnitLabels();
    ShowFields(m_model.InitialFields());
    ui::SettleSize(this);
}

// Needs no dialog. The string covers the bold captions FOB, LEFT, CENTER and RIGHT plus the digits
// and signs of a figure such as "5000 (83.3%)", so a new bold caption may need its letters added.
void FuelPlanner::PrepareFirstOpening() {
    QFont bold = QApplication::font("QLabel");
    bold.setBold(true);
    ui::WarmFont(bold, QStringLiteral("FOBLEFTCENTERIGHT0123456789(.%)"));
}

// The unit label width must be computed before the group builders run, because MakeUnit and the
// fixed unit labels use it. Signals are connected after the builders have created the buttons.
void FuelPlanner::BuildControls() {
    setObjectName(QStringLiteral("fuelPlanner"));
    // Named after the type, as the load manager is.
    setWindowTitle(ui::FromView(AircraftTypeLabel(m_model.Type())) + QStringLiteral(" Fuel Planner"));
    setAccessibleName(windowTitle());
    setWindowIcon(images::ApplicationIcon());

    // Every unit label is as wide as the widest unit text, in the dialog's font.
    m_unitLabelWidth = QFontMetrics(font()).horizontalAdvance(QStringLiteral("100lb/h")) + 2;

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);
    // The dialog always takes its layout's preferred size: it grows when the plan comparison
    // appears, and the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* banner = new QLabel(this);
    ui::BindControl(banner, 0, "headerImage", QStringLiteral("Fuel Planner"));
    banner->setPixmap(ui::Render(images::kMenuFuelPlanner, images::kMenuBannerSize));
    banner->setFixedSize(images::kMenuBannerSize);
    outer->addWidget(banner, 0, Qt::AlignHCenter);

    outer->addWidget(BuildFlightInformation());
    BuildOfpRow(outer);
    outer->addLayout(BuildUnitAndValidate());
    outer->addWidget(BuildFuelManagement());

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    m_close = new QPushButton(QStringLiteral("Close"), this);
    ui::BindControl(m_close, kClose, "closeButton", m_close->text());
    // Keeps Enter on Validate, the default button, even when Close has been clicked and holds the
    // focus.
    m_close->setAutoDefault(false);
    m_close->setMinimumWidth(90);
    bottom->addWidget(m_close);
    outer->addLayout(bottom);

    connect(m_validate, &QPushButton::clicked, this, &FuelPlanner::OnValidate);
    ui::OnChecked(m_metric, this, [this] { OnMetric(); });
    ui::OnChecked(m_imperial, this, [this] { OnImperial(); });
    // Closing goes through reject, the same path as Escape in a QDialog.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);

    // Tab moves through the input fields only.
    for (QWidget* widget : {static_cast<QWidget*>(m_metric), static_cast<QWidget*>(m_imperial),
                            static_cast<QWidget*>(m_validate), static_cast<QWidget*>(m_close)})
        widget->setFocusPolicy(Qt::ClickFocus);
    // In reading order, left column then right. Trip fuel is left out because it is a result, not
    // an input.
    QWidget* const chain[] = {m_distance,     m_altitude,  m_costIndex,     m_zeroFuelWeight, m_taxiFuel,
                              m_routeReserve, m_finalFuel, m_alternateFuel, m_extraFuel};
    // Links neighbouring pairs, so nine fields need eight calls; the condition stops before
    // reading past the last one.
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
    m_distance->setFocus();
    ui::NameCaptionControls(this);
}

// Only digits from the keyboard for the inputs; a read-only one is an output.
QLineEdit* FuelPlanner::MakeInput(QValidator* digits, const char* objectName, const QString& caption, int id,
                                  bool readOnly) {
    auto* field = new QLineEdit(this);
    ui::BindControl(field, id, objectName, caption);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The field does not take ownership of the validator, so one instance can serve all the
    // fields; the dialog owns it.
    field->setValidator(digits);
    field->setFixedWidth(kFieldWidth);
    if (readOnly) {
        ui::ShowAsOutput(field);
        // An output is skipped by Tab but can still be clicked, for instance to select and copy
        // its text.
        field->setFocusPolicy(Qt::ClickFocus);
    }
    return field;
}

// The label starts without text; ShowUnitLabels supplies it and must know of every label that
// depends on the unit. The dialog is only the first parent, as adding the label to a layout moves
// it to the widget that layout manages.
QLabel* FuelPlanner::MakeUnit(const char* objectName, const QString& caption, int id) {
    auto* label = new QLabel(this);
    ui::BindValueLabel(label, id, objectName, caption);
    label->setMinimumWidth(m_unitLabelWidth);
    return label;
}

// The parent is passed in because the tank boxes are placed by hand, with no layout to move them
// to the right widget.
ui::CColorField* FuelPlanner::MakeTank(const char* objectName, const QString& caption, int id, const QColor& background,
                                       QWidget* parent) {
    auto* field = new ui::CColorField(background, parent);
    ui::BindControl(field, id, objectName, caption);
    field->setFixedSize(kTankWidth, kTankHeight);
    return field;
}

// Mandatory flight data left, fuel allowances right.
QGroupBox* FuelPlanner::BuildFlightInformation() {
    // Only digits from the keyboard; pasted or programmatic text still goes
    // through the model's lenient reading.
    auto* digits = new ui::DigitsValidator(this);

    auto* flight = new QGroupBox(QStringLiteral("Flight Information"), this);
    flight->setObjectName(QStringLiteral("flightInformationGroup"));
    auto* grid = new QGridLayout(flight);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    // Column 3 stays empty as a gap between the two blocks of caption, field and unit in columns 0
    // to 2 and 4 to 6.
    grid->setColumnMinimumWidth(3, 18);

    auto addRow = [&](int row, int column, const QString& caption, QLineEdit* field, QLabel* unit) {
        auto* label = new QLabel(caption, flight);
        // Ties the caption to its field, so a mnemonic or an accessibility tool can lead from one
        // to the other.
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(unit, row, column + 2);
    };
    // For units that stay the same in kilograms and pounds. These labels are not kept in members,
    // so ShowUnitLabels leaves them alone.
    auto fixedUnit = [&](const QString& text) {
        auto* label = new QLabel(text, flight);
        label->setMinimumWidth(m_unitLabelWidth);
        return label;
    };

    m_distance = MakeInput(digits, "distanceField", QStringLiteral("Flying Distance"), kDistance, false);
    m_altitude = MakeInput(digits, "altitudeField", QStringLiteral("Cruising Altitude"), kAltitude, false);
    m_costIndex = MakeInput(digits, "costIndexField", QStringLiteral("Cost Index"), kCostIndex, false);
    m_zeroFuelWeight =
        MakeInput(digits, "zeroFuelWeightField", QStringLiteral("Zero Fuel Weight"), kZeroFuelWeight, false);
    m_taxiFuel = MakeInput(digits, "taxiFuelField", QStringLiteral("Taxi Fuel"), kTaxiFuel, false);
    // The one read-only field of this group: Validate writes it, and a unit switch converts it
    // like the weights around it.
    m_tripFuel = MakeInput(digits, "tripFuelField", QStringLiteral("Trip Fuel"), kTripFuel, true);
    m_routeReserve = MakeInput(digits, "routeReserveField", QStringLiteral("Route Reserve"), kRouteReserve, false);
    m_finalFuel = MakeInput(digits, "finalFuelField", QStringLiteral("Final Fuel"), kFinalFuel, false);
    m_alternateFuel = MakeInput(digits, "alternateFuelField", QStringLiteral("Alternate Fuel"), kAlternateFuel, false);
    m_extraFuel = MakeInput(digits, "extraFuelField", QStringLiteral("Extra Fuel"), kExtraFuel, false);

    m_zeroFuelWeightUnit = MakeUnit("zeroFuelWeightUnit", QStringLiteral("Zero Fuel Weight unit"), kZeroFuelWeightUnit);
    m_costIndexUnit = MakeUnit("costIndexUnit", QStringLiteral("Cost Index unit"), kCostIndexUnit);
    m_taxiFuelUnit = MakeUnit("taxiFuelUnit", QStringLiteral("Taxi Fuel unit"), kTaxiFuelUnit);
    m_tripFuelUnit = MakeUnit("tripFuelUnit", QStringLiteral("Trip Fuel unit"), kTripFuelUnit);
    m_finalFuelUnit = MakeUnit("finalFuelUnit", QStringLiteral("Final Fuel unit"), kFinalFuelUnit);
    m_alternateFuelUnit = MakeUnit("alternateFuelUnit", QStringLiteral("Alternate Fuel unit"), kAlternateFuelUnit);
    m_extraFuelUnit = MakeUnit("extraFuelUnit", QStringLiteral("Extra Fuel unit"), kExtraFuelUnit);

    // The asterisk marks the four values without which Validate refuses; blank, zero and negative
    // all count as missing. Blank fields on the right are read as 0.
    addRow(0, 0, QStringLiteral("Flying Distance *"), m_distance, fixedUnit(QStringLiteral("NM")));
    addRow(1, 0, QStringLiteral("Cruising Altitude *"), m_altitude, fixedUnit(QStringLiteral("feet")));
    addRow(2, 0, QStringLiteral("Cost Index *"), m_costIndex, m_costIndexUnit);
    addRow(3, 0, QStringLiteral("Zero Fuel Weight *"), m_zeroFuelWeight, m_zeroFuelWeightUnit);
    addRow(0, 4, QStringLiteral("Taxi Fuel"), m_taxiFuel, m_taxiFuelUnit);
    addRow(1, 4, QStringLiteral("Trip Fuel"), m_tripFuel, m_tripFuelUnit);
    addRow(2, 4, QStringLiteral("Route Reserve"), m_routeReserve, fixedUnit(QStringLiteral("%")));
    addRow(3, 4, QStringLiteral("Final Fuel"), m_finalFuel, m_finalFuelUnit);
    addRow(4, 4, QStringLiteral("Alternate Fuel"), m_alternateFuel, m_alternateFuelUnit);
    addRow(5, 4, QStringLiteral("Extra Fuel"), m_extraFuel, m_extraFuelUnit);
    return flight;
}

// Creates the radio buttons and Validate but connects and checks nothing; BuildControls connects
// them and the constructor picks the opening unit.
QLayout* FuelPlanner::BuildUnitAndValidate() {
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    auto* unitBox = new QGroupBox(QStringLiteral("Unit System"), this);
    unitBox->setObjectName(QStringLiteral("unitSystemGroup"));
    auto* unitLayout = new QHBoxLayout(unitBox);
    unitLayout->setSpacing(18);
    // Both radio buttons have the group box as parent, which makes them exclusive without a button
    // group.
    m_metric = new QRadioButton(QStringLiteral("Metric (kg)"), unitBox);
    ui::BindControl(m_metric, kMetric, "metricRadio", m_metric->text());
    m_imperial = new QRadioButton(QStringLiteral("Imperial (lbs)"), unitBox);
    ui::BindControl(m_imperial, kImperial, "imperialRadio", m_imperial->text());
    unitLayout->addWidget(m_metric);
    unitLayout->addWidget(m_imperial);
    unitLayout->addStretch(1);
    middle->addWidget(unitBox, 1);
    m_validate = new QPushButton(QStringLiteral("Validate"), this);
    ui::BindControl(m_validate, kValidate, "validateButton", m_validate->text());
    // Enter in an input field therefore validates.
    m_validate->setDefault(true);
    m_validate->setMinimumSize(110, 34);
    middle->addWidget(m_validate, 0, Qt::AlignBottom);

    return middle;
}

// FOB and the limit lines, then the tanks laid out like a pair of wings.
QGroupBox* FuelPlanner::BuildFuelManagement() {
    auto* fuel = new QGroupBox(QStringLiteral("Fuel Management"), this);
    fuel->setObjectName(QStringLiteral("fuelManagementGroup"));
    auto* fuelLayout = new QVBoxLayout(fuel);
    fuelLayout->setSpacing(8);

    auto* fobRow = new QHBoxLayout;
    fobRow->addStretch(1);
    auto* fobLabel = new QLabel(QStringLiteral("FOB"), fuel);
    QFont bold = fobLabel->font();
    bold.setBold(true);
    fobLabel->setFont(bold);
    m_fob = MakeTank("fobField", QStringLiteral("FOB"), kFob, kFobBackground, fuel);
    // Overrides the size MakeTank has just set: the FOB box is 124 by 30 instead of 104 by 26.
    m_fob->setFixedSize(kTankWidth + 20, kTankHeight + 4);
    m_fob->setFont(bold);
    fobLabel->setBuddy(m_fob);
    m_fobUnit = MakeUnit("fobUnit", QStringLiteral("FOB unit"), kFobUnit);
    // The double frame: a frame of its own around the field's frame.
    auto* fobFrame = new ui::RoundedFrameBox({1, 3}, QColor(0x24, 0x36, 0x4d), fuel);
    fobFrame->setObjectName(QStringLiteral("fobFrame"));
    auto* fobFrameLayout = new QHBoxLayout(fobFrame);
    fobFrameLayout->setContentsMargins(2, 2, 2, 2);
    fobFrameLayout->addWidget(m_fob);
    fobRow->addWidget(fobLabel);
    fobRow->addWidget(fobFrame);
    fobRow->addWidget(m_fobUnit);
    fobRow->addStretch(1);
    fuelLayout->addLayout(fobRow);
    // Both lines have no text to show until a first plan exists.
    m_takeoffLimit = new ui::LimitLine(fuel);
    ui::BindValueLabel(m_takeoffLimit, kTakeoffLimit, "towLimitLine", QStringLiteral("TOW limit"));
    m_landingLimit = new ui::LimitLine(fuel);
    ui::BindValueLabel(m_landingLimit, kLandingLimit, "lwLimitLine", QStringLiteral("LW limit"));
    for (ui::LimitLine* line : {m_takeoffLimit, m_landingLimit}) {
        line->setAlignment(Qt::AlignCenter);
        // Above the MTOW the take-off line gains an extra clause, so it may need a second row.
        line->setWordWrap(true);
        fuelLayout->addWidget(line);
    }

    fuelLayout->addWidget(BuildTankPanel(fuel, bold), 0, Qt::AlignHCenter);
    return fuel;
}

// The wing picture is a label that also acts as the parent of the tank boxes and captions. They
// are positioned in its coordinates and move with it.
QLabel* FuelPlanner::BuildTankPanel(QGroupBox* fuel, const QFont& bold) {
    auto* tanks = new QLabel(fuel);
    tanks->setObjectName(QStringLiteral("tankPanel"));
    tanks->setAccessibleName(QStringLiteral("Fuel tanks"));
    const QPixmap wings = ui::Render(images::kFuelWings, images::kFuelWingsSize);
    // Logical size, not device pixels, because the boxes are placed in logical coordinates. If the
    // picture cannot be rendered, a 480 by 140 panel still leaves room for every box.
    const QSize panelSize = wings.isNull() ? QSize(480, 140) : wings.deviceIndependentSize().toSize();
    tanks->setPixmap(wings);
    tanks->setFixedSize(panelSize);

    m_leftOuter = MakeTank("leftOuterTank", QStringLiteral("LEFT outer tank"), kLeftOuter, kOuterTank, tanks);
    m_leftInner = MakeTank("leftInnerTank", QStringLiteral("LEFT inner tank"), kLeftInner, kInnerTank, tanks);
    m_center = MakeTank("centerTank", QStringLiteral("CENTER tank"), kCenter, kCenterTank, tanks);
    m_rightInner = MakeTank("rightInnerTank", QStringLiteral("RIGHT inner tank"), kRightInner, kInnerTank, tanks);
    m_rightOuter = MakeTank("rightOuterTank", QStringLiteral("RIGHT outer tank"), kRightOuter, kOuterTank, tanks);
    // Outer tanks highest, inner lower, the center tank lowest: the wings seen from the front.
    const int w = panelSize.width();
    const int cx = w / 2;
    // Takes the horizontal centre and the top edge. On a 480-wide panel the left outer box is
    // centred at 60, so it starts at 8; the left inner one is centred at 122 and starts at 70.
    auto place = [&](QWidget* box, int centreX, int top) { box->move(centreX - kTankWidth / 2, top); };
    place(m_leftOuter, 8 + kTankWidth / 2, 30);
    // These two boxes overlap sideways on a narrow panel, so the tops must keep them apart: an
    // outer box ends at 30 + 26 = 56 and an inner one starts at 58.
    place(m_leftInner, cx - 118, 58);
    place(m_center, cx, 102);
    place(m_rightInner, cx + 118, 58);
    place(m_rightOuter, w - 8 - kTankWidth / 2, 30);
    // The captions' colour as a palette: a style sheet per label would cost a
    // style of its own and a second polish each.
    QPalette captionPalette = tanks->palette();
    captionPalette.setColor(QPalette::WindowText, kTankCaption);
    for (auto [text, centreX] : {std::pair{"LEFT", cx - 150}, std::pair{"CENTER", cx}, std::pair{"RIGHT", cx + 150}}) {
        auto* label = new QLabel(QString::fromLatin1(text), tanks);
        label->setFont(bold);
        label->setPalette(captionPalette);
        // Needed after the font is set and before the width is read, or the caption would be
        // centred by a width that is not its text's.
        label->adjustSize();
        label->move(centreX - label->width() / 2, 6);
    }

    return tanks;
}

// The flag limits this to the first showing, so hiding and showing the dialog again does not pull
// the focus away from where the user left it.
void FuelPlanner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_initialised) {
        m_initialised = true;
        m_distance->setFocus();
    }
}

// Outputs are read as well as inputs: SetUnit converts the trip fuel and FOB texts, and ShowFields
// writes back every text, so one left out here would be blanked on screen.
FuelPlannerFields FuelPlanner::ReadFields() const {
    FuelPlannerFields fields;
    fields.distance = ToStd(m_distance->text());
    fields.altitude = ToStd(m_altitude->text());
    fields.costIndex = ToStd(m_costIndex->text());
    fields.zeroFuelWeight = ToStd(m_zeroFuelWeight->text());
    fields.taxiFuel = ToStd(m_taxiFuel->text());
    fields.routeReserve = ToStd(m_routeReserve->text());
    fields.finalFuel = ToStd(m_finalFuel->text());
    fields.alternateFuel = ToStd(m_alternateFuel->text());
    fields.extraFuel = ToStd(m_extraFuel->text());
    fields.tripFuel = ToStd(m_tripFuel->text());
    fields.fob = ToStd(m_fob->text());
    fields.leftOuter = ToStd(m_leftOuter->text());
    fields.leftInner = ToStd(m_leftInner->text());
    fields.center = ToStd(m_center->text());
    fields.rightInner = ToStd(m_rightInner->text());
    fields.rightOuter = ToStd(m_rightOuter->text());
    return fields;
}

// The counterpart of ReadFields; a field added to one must be added to the other.
void FuelPlanner::ShowFields(const FuelPlannerFields& fields) {
    SetTextIfChanged(m_distance, fields.distance);
    SetTextIfChanged(m_altitude, fields.altitude);
    SetTextIfChanged(m_costIndex, fields.costIndex);
    SetTextIfChanged(m_zeroFuelWeight, fields.zeroFuelWeight);
    SetTextIfChanged(m_taxiFuel, fields.taxiFuel);
    SetTextIfChanged(m_routeReserve, fields.routeReserve);
    SetTextIfChanged(m_finalFuel, fields.finalFuel);
    SetTextIfChanged(m_alternateFuel, fields.alternateFuel);
    SetTextIfChanged(m_extraFuel, fields.extraFuel);
    SetTextIfChanged(m_tripFuel, fields.tripFuel);
    SetTextIfChanged(m_fob, fields.fob);
    SetTextIfChanged(m_leftOuter, fields.leftOuter);
    SetTextIfChanged(m_leftInner, fields.leftInner);
    SetTextIfChanged(m_center, fields.center);
    SetTextIfChanged(m_rightInner, fields.rightInner);
    SetTextIfChanged(m_rightOuter, fields.rightOuter);
}

// Takes its texts from the model, so after a unit change it must run once SetUnit has succeeded.
void FuelPlanner::ShowUnitLabels() {
    const QString weight = ui::FromView(m_model.WeightUnitLabel());
    for (QLabel* label : {m_zeroFuelWeightUnit, m_taxiFuelUnit, m_tripFuelUnit, m_finalFuelUnit, m_alternateFuelUnit,
                          m_extraFuelUnit, m_fobUnit})
        ui::ShowValue(label, weight);
    ui::ShowValue(m_costIndexUnit, ui::FromView(m_model.CostIndexUnitLabel()));
}

// Passing no block loads the computed one, so this also undoes an earlier choice of the imported
// plan's block.
void FuelPlanner::OnValidate() { Plan(std::nullopt); }

// Plans again from the current fields, then loads the imported block in place of the computed one,
// so edits made since the last Validate count too.
void FuelPlanner::OnLoadPlanBlock() {
    if (m_ofp) Plan(m_ofp->rampFuelKg);
}

// Validate works on a copy of the texts, and the widgets change only if it accepts them.
void FuelPlanner::Plan(std::optional<std::int32_t> loadedBlockFuelKg) {
    FuelPlannerFields fields = ReadFields();
    const ValidateOutcome outcome = m_model.Validate(fields, loadedBlockFuelKg);
    const QString caption = ui::FromView(kFuelPlannerErrorCaption);
    if (outcome == ValidateOutcome::kMissingMandatory) {
        ui::ShowMessage(this, ui::FromView(kMandatoryFieldsMessage), caption, ui::MessageIcon::kError);
        // Earlier results stay on screen, as the model has kept its previous plan too.
        return;
    }
    // Must come before ShowOfpComparison, which looks at the FOB widget to decide whether there is
    // a block to compare.
    ShowFields(fields);
    ShowOfpComparison();

    ShowLimitLines();
    // Comes last so the figures are already shown when the message appears; a shortfall still
    // leaves a complete plan.
    if (outcome == ValidateOutcome::kShortfall)
        ui::ShowMessage(this, ui::FromView(kFuelShortfallMessage), caption, ui::MessageIcon::kError);
}

// Converts the texts and redraws the derived lines without planning again, so inputs edited since
// the last Validate are converted but not yet planned.
void FuelPlanner::SwitchUnit(WeightUnit unit) {
    FuelPlannerFields fields = ReadFields();
    // With the unit already in force the model changed nothing, so there is nothing to redraw.
    if (!m_model.SetUnit(unit, fields)) return;
    ShowUnitLabels();
    ShowFields(fields);
    ShowOfpComparison();

    ShowLimitLines();
}

// The text and the level are both worked out from the model's last plan, so neither can lag behind
// the other.
void FuelPlanner::ShowLimitLines() {
    m_takeoffLimit->Show(ui::FromView(m_model.TakeoffLimitText()), m_model.TakeoffCheck().level);
    m_landingLimit->Show(ui::FromView(m_model.LandingLimitText()), m_model.LandingCheck().level);
}

void FuelPlanner::OnMetric() { SwitchUnit(WeightUnit::kKilograms); }
void FuelPlanner::OnImperial() { SwitchUnit(WeightUnit::kPounds); }

// The import row under the flight information.
void FuelPlanner::BuildOfpRow(QVBoxLayout* outer) {
    const OfpImportRow row = MakeOfpImportRow(this, kImportOfp, kOfpComparison);
    m_importOfp = row.button;
    m_ofpComparison = row.comparison;
    outer->addLayout(row.layout);
    // Also serves as the anchor under which BuildPlanColumn later inserts the comparison group.
    m_ofpNotices = MakeOfpNotices(this, kOfpNotices);
    outer->addWidget(m_ofpNotices);
    connect(m_importOfp, &QPushButton::clicked, this, &FuelPlanner::OnImportOfp);
}

// The plan's fuel beside ours, shown once a plan is imported: one row per
// component, read-only, in the window's unit.
void FuelPlanner::BuildPlanColumn() {
    // OnImportOfp runs this only while the pointer is null, so a second import reuses the same
    // widgets.
    m_planFuel = new QGroupBox(QStringLiteral("Flight Plan Fuel"), this);
    ui::BindControl(m_planFuel, kPlanFuelGroup, "planFuelGroup", QStringLiteral("Flight Plan Fuel"));
    auto* grid = new QGridLayout(m_planFuel);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    m_planFuelHeader = new QLabel(m_planFuel);
    ui::BindValueLabel(m_planFuelHeader, kPlanFuelHeader, "planFuelUnit", QStringLiteral("Flight Plan Fuel unit"));
    grid->addWidget(m_planFuelHeader, 0, 0);
    int column = 1;
    for (const char* heading : {"Ours", "Plan", "Difference"})
        grid->addWidget(new QLabel(QString::fromLatin1(heading), m_planFuel), 0, column++, Qt::AlignRight);
    // Makes a read-only figure that Tab skips, since the tab chain is for the inputs only.
    auto makeOutput = [&](int id, const std::string& objectName, const QString& caption) {
        auto* field = new QLineEdit(m_planFuel);
        ui::BindControl(field, id, objectName.c_str(), caption);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setFixedWidth(kFieldWidth);
        ui::ShowAsOutput(field);
        field->setFocusPolicy(Qt::ClickFocus);
        return field;
    };
    // The captions of the rows come from the model's table, with any figures.
    const auto rows = FuelComponentRows(OfpData{}, FuelPlanInput{}, FuelPlan{}, 0);
    // The row index ties everything together: it selects the widget arrays, the control ids and
    // the grid row. The arrays must hold as many entries as the table has rows.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString caption = ui::FromView(rows[i].caption);  // "Trip fuel"
        const QString lower = caption.at(0).toLower() + caption.mid(1);
        // Cuts the last two characters off the key, so a key has to be longer than that.
        const std::string key(rows[i].key.substr(0, rows[i].key.size() - 2));  // "tripFuel"
        std::string capitalised = key;
        // The cast matters because toupper is undefined for negative char values. "tripFuel"
        // becomes "TripFuel", giving the object names "ourTripFuel" and "planTripFuel".
        capitalised[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalised[0])));
        // Ids are counted up from a first value per column, so each of the three ranges needs room
        // for all rows.
        const int id = static_cast<int>(i);
        m_ourFigures[i] = makeOutput(kOurFigureFirst + id, "our" + capitalised, QStringLiteral("Our ") + lower);
        m_planFigures[i] = makeOutput(kPlanFigureFirst + id, "plan" + capitalised, QStringLiteral("Plan ") + lower);
        m_differences[i] =
            makeOutput(kDifferenceFirst + id, key + "Difference", caption + QStringLiteral(" difference"));
        // Grid row 0 holds the headings, so the first component goes into row 1.
        const int row = id + 1;
        grid->addWidget(new QLabel(caption, m_planFuel), row, 0);
        grid->addWidget(m_ourFigures[i], row, 1);
        grid->addWidget(m_planFigures[i], row, 2);
        grid->addWidget(m_differences[i], row, 3);
    }
    m_loadPlanBlock = new QPushButton(QStringLiteral("&Load the plan's block fuel"), m_planFuel);
    ui::BindControl(m_loadPlanBlock, kLoadPlanBlock, "loadPlanBlockButton",
                    QStringLiteral("Load the plan's block fuel"));
    // As with Close, Enter must stay with Validate.
    m_loadPlanBlock->setAutoDefault(false);
    m_loadPlanBlock->setFocusPolicy(Qt::ClickFocus);
    // The row after the last component, spanning the caption column and the three figures.
    grid->addWidget(m_loadPlanBlock, static_cast<int>(rows.size()) + 1, 0, 1, 4, Qt::AlignRight);
    connect(m_loadPlanBlock, &QPushButton::clicked, this, &FuelPlanner::OnLoadPlanBlock);
    // Under the notices.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    // The dialog's layout is the vertical one made in BuildControls. Looking up the notices' index
    // keeps the place right if rows are added above.
    outer->insertWidget(outer->indexOf(m_ofpNotices) + 1, m_planFuel);
}

// Every early return comes before m_ofp is assigned, so a cancelled or refused import keeps the
// earlier plan and its comparison.
void FuelPlanner::OnImportOfp() {
    const std::optional<OfpData> ofp = ChooseOfp(this, m_model.Type());
    if (!ofp) return;
    // A plan whose figures the planner would refuse changes nothing, and says which figure.
    if (const std::optional<std::string> refusal = OfpZeroMandatoryField(*ofp)) {
        ui::ShowMessage(this, ui::FromView(*refusal), ui::FromView(kOfpErrorCaption), ui::MessageIcon::kError);
        return;
    }
    // Stored before OnValidate, whose refresh of the comparison reads it.
    m_ofp = ofp;
    // Must exist before ShowOfpComparison runs, because that writes into its widgets once a FOB is
    // shown.
    if (m_planFuel == nullptr) BuildPlanColumn();
    m_planFuel->show();
    // Starts from the current texts, so fields the imported plan does not fill keep what the user
    // typed.
    FuelPlannerFields fields = ReadFields();
    // The unit in force is passed along because Validate will read the weights in that unit.
    FillFuelFields(*ofp, m_model.Unit(), fields);
    ShowFields(fields);
    OnValidate();
    // Also when Validate refused the plan's figures: the line names this plan.
    ShowOfpComparison();
}

// Beside the block fuel shown, so only once there is one; the notices as soon as the plan is in.
void FuelPlanner::ShowOfpComparison() {
    if (!m_ofp) return;
    const std::optional<std::string> notice = OfpRampFuelNotice(*m_ofp, m_model.Unit());
    // An empty list is passed when there is no notice, so one from an earlier import or unit does
    // not stay.
    ShowOfpNotices(m_ofpNotices, notice ? std::vector<std::string>{*notice} : std::vector<std::string>{});
    if (m_fob->text().isEmpty()) return;
    // Compares with the computed block, not the loaded one; otherwise loading the plan's block
    // would make the two sides equal and hide the difference.
    ui::ShowValue(m_ofpComparison,
                  ui::FromView(RampFuelComparison(m_ofp->rampFuelKg, m_model.ComputedBlockFuelKg(), m_model.Unit())));
    ShowPlanColumn();
}

// Relies on an imported plan and on the built group; ShowOfpComparison checks the former, and
// OnImportOfp builds the latter before anything is compared.
void FuelPlanner::ShowPlanColumn() {
    const WeightUnit unit = m_model.Unit();
    ui::ShowValue(m_planFuelHeader, ui::FromView(m_model.WeightUnitLabel()));
    // The same table that BuildPlanColumn used for its captions, now with real figures, so row i
    // belongs to the widgets at index i.
    const auto rows = FuelComponentRows(*m_ofp, m_model.Input(), m_model.Plan(), m_model.ComputedBlockFuelKg());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SetTextIfChanged(m_ourFigures[i], OurFigureText(rows[i], unit));
        SetTextIfChanged(m_planFigures[i], PlanFigureText(rows[i], unit));
        SetTextIfChanged(m_differences[i], DifferenceText(rows[i], unit));
    }
}

}  // namespace quorvane::config
