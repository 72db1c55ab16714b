#include "QuorvaneConfig/fuel/ui/FuelPlanner.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/CColorField.h"
#include "common/ui/ControlNames.h"
#include "common/ui/DialogControls.h"
#include "common/ui/MessageBox.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

const QColor kOuterTank(255, 255, 128);
const QColor kInnerTank(255, 200, 130);
const QColor kCenterTank(192, 255, 192);
const QColor kFobBackground(0, 0, 150);
const QColor kFobText(255, 255, 255);

constexpr int kFieldWidth = 76;
constexpr int kTankWidth = 104;
constexpr int kTankHeight = 26;

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ToStd(const QString& text) { return text.toStdString(); }

std::int32_t SavedZeroFuelWeight(const AppState& state) {
    const auto index = AircraftTypeIndex(state.selectedAircraft);
    return index ? state.savedZeroFuelWeightKg[static_cast<std::size_t>(*index)] : 0;
}

void SetTextIfChanged(QLineEdit* field, const std::string& text) {
    const QString value = QString::fromStdString(text);
    if (field->text() != value) field->setText(value);
}

}  // namespace

FuelPlanner::FuelPlanner(AppState& state, QWidget* parent)
    : QDialog(parent), model_(state.selectedAircraft, SavedZeroFuelWeight(state)) {
    BuildControls();

    fob_->SetBkColour(kFobBackground);
    fob_->SetTextColour(kFobText);
    leftOuter_->SetBkColour(kOuterTank);
    rightOuter_->SetBkColour(kOuterTank);
    leftInner_->SetBkColour(kInnerTank);
    rightInner_->SetBkColour(kInnerTank);
    center_->SetBkColour(kCenterTank);

    metric_->setChecked(true);
    ShowUnitLabels();
    ShowFields(model_.InitialFields());
}

void FuelPlanner::BuildControls() {
    setObjectName(QStringLiteral("fuelPlanner"));
    setWindowTitle(QStringLiteral("Fuel Planner"));
    setAccessibleName(windowTitle());
    setWindowIcon(images::ApplicationIcon());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    outer->setSpacing(10);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* banner = new QLabel(this);
    gui::BindControl(banner, 0, "headerImage", QStringLiteral("Fuel Planner"));
    banner->setPixmap(images::Render(images::kMenuFuelPlanner, images::kMenuBannerSize));
    banner->setFixedSize(images::kMenuBannerSize);
    outer->addWidget(banner, 0, Qt::AlignHCenter);

    // Only digits from the keyboard; pasted or programmatic text still goes
    // through the model's lenient reading.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);

    // --- Flight information: mandatory flight data left, fuel allowances right.
    auto* flight = new QGroupBox(QStringLiteral("Flight Information"), this);
    flight->setObjectName(QStringLiteral("flightInformationGroup"));
    auto* grid = new QGridLayout(flight);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(7);
    grid->setColumnMinimumWidth(3, 18);
    outer->addWidget(flight);

    auto makeInput = [&](const char* objectName, const QString& caption, int id, bool readOnly) {
        auto* field = new QLineEdit(this);
        gui::BindControl(field, id, objectName, caption);
        field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        field->setValidator(digits);
        field->setFixedWidth(kFieldWidth);
        if (readOnly) {
            field->setReadOnly(true);
            field->setFocusPolicy(Qt::ClickFocus);
            // An output looks like one: the window's colour behind the text, not the inputs' white.
            QPalette palette = field->palette();
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                palette.setColor(group, QPalette::Base, palette.color(group, QPalette::Window));
            field->setPalette(palette);
        }
        return field;
    };
    auto makeUnit = [&](const char* objectName, const QString& caption, int id) {
        auto* label = new QLabel(this);
        gui::BindControl(label, id, objectName, caption);
        label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("100lb/h")) + 2);
        return label;
    };
    auto addRow = [&](int row, int column, const QString& caption, QLineEdit* field, QLabel* unit) {
        auto* label = new QLabel(caption, flight);
        label->setBuddy(field);
        grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1);
        grid->addWidget(unit, row, column + 2);
    };
    auto fixedUnit = [&](const QString& text) {
        auto* label = new QLabel(text, flight);
        label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("100lb/h")) + 2);
        return label;
    };

    distance_ = makeInput("distanceField", QStringLiteral("Flying Distance"), IDC_DISTANCE, false);
    altitude_ = makeInput("altitudeField", QStringLiteral("Cruising Altitude"), IDC_ALTITUDE, false);
    costIndex_ = makeInput("costIndexField", QStringLiteral("Cost Index"), IDC_COST_INDEX, false);
    zeroFuelWeight_ = makeInput("zeroFuelWeightField", QStringLiteral("Zero Fuel Weight"), IDC_ZFW, false);
    taxiFuel_ = makeInput("taxiFuelField", QStringLiteral("Taxi Fuel"), IDC_TAXI, false);
    tripFuel_ = makeInput("tripFuelField", QStringLiteral("Trip Fuel"), IDC_TRIP, true);
    routeReserve_ = makeInput("routeReserveField", QStringLiteral("Route Reserve"), IDC_RESERVE, false);
    finalFuel_ = makeInput("finalFuelField", QStringLiteral("Final Fuel"), IDC_FINAL, false);

    zfwUnit_ = makeUnit("zeroFuelWeightUnit", QStringLiteral("Zero Fuel Weight unit"), IDC_ZFW_UNIT);
    costIndexUnit_ = makeUnit("costIndexUnit", QStringLiteral("Cost Index unit"), IDC_COST_INDEX_UNIT);
    taxiUnit_ = makeUnit("taxiFuelUnit", QStringLiteral("Taxi Fuel unit"), IDC_TAXI_UNIT);
    tripUnit_ = makeUnit("tripFuelUnit", QStringLiteral("Trip Fuel unit"), IDC_TRIP_UNIT);
    finalUnit_ = makeUnit("finalFuelUnit", QStringLiteral("Final Fuel unit"), IDC_FINAL_UNIT);

    addRow(0, 0, QStringLiteral("Flying Distance *"), distance_, fixedUnit(QStringLiteral("NM")));
    addRow(1, 0, QStringLiteral("Cruising Altitude *"), altitude_, fixedUnit(QStringLiteral("feet")));
    addRow(2, 0, QStringLiteral("Cost Index *"), costIndex_, costIndexUnit_);
    addRow(3, 0, QStringLiteral("Zero Fuel Weight *"), zeroFuelWeight_, zfwUnit_);
    addRow(0, 4, QStringLiteral("Taxi Fuel"), taxiFuel_, taxiUnit_);
    addRow(1, 4, QStringLiteral("Trip Fuel"), tripFuel_, tripUnit_);
    addRow(2, 4, QStringLiteral("Route Reserve"), routeReserve_, fixedUnit(QStringLiteral("%")));
    addRow(3, 4, QStringLiteral("Final Fuel"), finalFuel_, finalUnit_);

    // --- Unit system and Validate.
    auto* middle = new QHBoxLayout;
    middle->setSpacing(10);
    outer->addLayout(middle);
    auto* unitBox = new QGroupBox(QStringLiteral("Unit System"), this);
    unitBox->setObjectName(QStringLiteral("unitSystemGroup"));
    auto* unitLayout = new QHBoxLayout(unitBox);
    unitLayout->setSpacing(18);
    metric_ = new QRadioButton(QStringLiteral("Metric (kg)"), unitBox);
    gui::BindControl(metric_, IDC_METRIC, "metricRadio", metric_->text());
    imperial_ = new QRadioButton(QStringLiteral("Imperial (lbs)"), unitBox);
    gui::BindControl(imperial_, IDC_IMPERIAL, "imperialRadio", imperial_->text());
    unitLayout->addWidget(metric_);
    unitLayout->addWidget(imperial_);
    unitLayout->addStretch(1);
    middle->addWidget(unitBox, 1);
    validate_ = new QPushButton(QStringLiteral("Validate"), this);
    gui::BindControl(validate_, IDC_VALIDATE, "validateButton", validate_->text());
    validate_->setDefault(true);
    validate_->setMinimumSize(110, 34);
    middle->addWidget(validate_, 0, Qt::AlignBottom);

    // --- Fuel management: FOB, then the tanks laid out like a pair of wings.
    auto* fuel = new QGroupBox(QStringLiteral("Fuel Management"), this);
    fuel->setObjectName(QStringLiteral("fuelManagementGroup"));
    auto* fuelLayout = new QVBoxLayout(fuel);
    fuelLayout->setSpacing(8);
    outer->addWidget(fuel);

    auto makeTank = [&](const char* objectName, const QString& caption, int id, QWidget* parent) {
        auto* field = new CColorField(parent);
        gui::BindControl(field, id, objectName, caption);
        field->setFixedSize(kTankWidth, kTankHeight);
        return field;
    };
    auto* fobRow = new QHBoxLayout;
    fobRow->addStretch(1);
    auto* fobLabel = new QLabel(QStringLiteral("FOB"), fuel);
    QFont bold = fobLabel->font();
    bold.setBold(true);
    fobLabel->setFont(bold);
    fob_ = makeTank("fobField", QStringLiteral("FOB"), IDC_FOB, fuel);
    fob_->setFixedSize(kTankWidth + 20, kTankHeight + 4);
    fob_->setFont(bold);
    fobLabel->setBuddy(fob_);
    fobUnit_ = makeUnit("fobUnit", QStringLiteral("FOB unit"), IDC_FOB_UNIT);
    // The double frame: a frame of its own around the field's frame.
    auto* fobFrame = new QFrame(fuel);
    fobFrame->setObjectName(QStringLiteral("fobFrame"));
    fobFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    fobFrame->setStyleSheet(QStringLiteral("#fobFrame { border: 1px solid #24364d; border-radius: 3px; }"));
    auto* fobFrameLayout = new QHBoxLayout(fobFrame);
    fobFrameLayout->setContentsMargins(2, 2, 2, 2);
    fobFrameLayout->addWidget(fob_);
    fobRow->addWidget(fobLabel);
    fobRow->addWidget(fobFrame);
    fobRow->addWidget(fobUnit_);
    fobRow->addStretch(1);
    fuelLayout->addLayout(fobRow);

    auto* tanks = new QLabel(fuel);
    tanks->setObjectName(QStringLiteral("tankPanel"));
    tanks->setAccessibleName(QStringLiteral("Fuel tanks"));
    const QPixmap wings = images::Render(images::kFuelWings);
    const QSize panelSize = wings.isNull() ? QSize(480, 140) : wings.deviceIndependentSize().toSize();
    tanks->setPixmap(wings);
    tanks->setFixedSize(panelSize);
    fuelLayout->addWidget(tanks, 0, Qt::AlignHCenter);

    leftOuter_ = makeTank("leftOuterTank", QStringLiteral("LEFT outer tank"), IDC_LEFT_OUTER, tanks);
    leftInner_ = makeTank("leftInnerTank", QStringLiteral("LEFT inner tank"), IDC_LEFT_INNER, tanks);
    center_ = makeTank("centerTank", QStringLiteral("CENTER tank"), IDC_CENTER, tanks);
    rightInner_ = makeTank("rightInnerTank", QStringLiteral("RIGHT inner tank"), IDC_RIGHT_INNER, tanks);
    rightOuter_ = makeTank("rightOuterTank", QStringLiteral("RIGHT outer tank"), IDC_RIGHT_OUTER, tanks);
    // Outer tanks highest, inner lower, the center tank lowest: the wings seen from the front.
    const int w = panelSize.width();
    const int cx = w / 2;
    auto place = [&](QWidget* box, int centreX, int top) { box->move(centreX - kTankWidth / 2, top); };
    place(leftOuter_, 8 + kTankWidth / 2, 30);
    place(leftInner_, cx - 118, 58);
    place(center_, cx, 102);
    place(rightInner_, cx + 118, 58);
    place(rightOuter_, w - 8 - kTankWidth / 2, 30);
    for (auto [text, centreX] : {std::pair{"LEFT", cx - 150}, std::pair{"CENTER", cx}, std::pair{"RIGHT", cx + 150}}) {
        auto* label = new QLabel(QString::fromLatin1(text), tanks);
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: #24364d;"));
        label->adjustSize();
        label->move(centreX - label->width() / 2, 6);
    }

    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    close_ = new QPushButton(QStringLiteral("Close"), this);
    gui::BindControl(close_, IDC_CLOSE, "closeButton", close_->text());
    close_->setAutoDefault(false);
    close_->setMinimumWidth(90);
    bottom->addWidget(close_);
    outer->addLayout(bottom);

    connect(validate_, &QPushButton::clicked, this, &FuelPlanner::OnValidate);
    connect(metric_, &QRadioButton::clicked, this, &FuelPlanner::OnMetric);
    connect(imperial_, &QRadioButton::clicked, this, &FuelPlanner::OnImperial);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // Tab moves through the seven input fields only.
    for (QWidget* widget : {static_cast<QWidget*>(metric_), static_cast<QWidget*>(imperial_),
                            static_cast<QWidget*>(validate_), static_cast<QWidget*>(close_)})
        widget->setFocusPolicy(Qt::ClickFocus);
    QWidget* const chain[] = {distance_, altitude_, costIndex_, zeroFuelWeight_, taxiFuel_, routeReserve_, finalFuel_};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) setTabOrder(chain[i], chain[i + 1]);
    distance_->setFocus();
    NameCaptionControls(this);
}

void FuelPlanner::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!initialised_) {
        initialised_ = true;
        distance_->setFocus();
    }
}

FuelPlannerFields FuelPlanner::ReadFields() const {
    FuelPlannerFields fields;
    fields.distance = ToStd(distance_->text());
    fields.altitude = ToStd(altitude_->text());
    fields.costIndex = ToStd(costIndex_->text());
    fields.zeroFuelWeight = ToStd(zeroFuelWeight_->text());
    fields.taxiFuel = ToStd(taxiFuel_->text());
    fields.routeReserve = ToStd(routeReserve_->text());
    fields.finalFuel = ToStd(finalFuel_->text());
    fields.tripFuel = ToStd(tripFuel_->text());
    fields.fob = ToStd(fob_->text());
    fields.leftOuter = ToStd(leftOuter_->text());
    fields.leftInner = ToStd(leftInner_->text());
    fields.center = ToStd(center_->text());
    fields.rightInner = ToStd(rightInner_->text());
    fields.rightOuter = ToStd(rightOuter_->text());
    return fields;
}

void FuelPlanner::ShowFields(const FuelPlannerFields& fields) {
    SetTextIfChanged(distance_, fields.distance);
    SetTextIfChanged(altitude_, fields.altitude);
    SetTextIfChanged(costIndex_, fields.costIndex);
    SetTextIfChanged(zeroFuelWeight_, fields.zeroFuelWeight);
    SetTextIfChanged(taxiFuel_, fields.taxiFuel);
    SetTextIfChanged(routeReserve_, fields.routeReserve);
    SetTextIfChanged(finalFuel_, fields.finalFuel);
    SetTextIfChanged(tripFuel_, fields.tripFuel);
    SetTextIfChanged(fob_, fields.fob);
    SetTextIfChanged(leftOuter_, fields.leftOuter);
    SetTextIfChanged(leftInner_, fields.leftInner);
    SetTextIfChanged(center_, fields.center);
    SetTextIfChanged(rightInner_, fields.rightInner);
    SetTextIfChanged(rightOuter_, fields.rightOuter);
}

void FuelPlanner::ShowUnitLabels() {
    const QString weight = FromView(model_.WeightUnitLabel());
    for (QLabel* label : {zfwUnit_, taxiUnit_, tripUnit_, finalUnit_, fobUnit_}) label->setText(weight);
    costIndexUnit_->setText(FromView(model_.CostIndexUnitLabel()));
}

void FuelPlanner::OnValidate() {
    FuelPlannerFields fields = ReadFields();
    const ValidateOutcome outcome = model_.Validate(fields);
    const QString caption = FromView(kFuelPlannerErrorCaption);
    if (outcome == ValidateOutcome::MissingMandatory) {
        gui::ShowMessage(this, FromView(kMandatoryFieldsMessage), caption, gui::MessageIcon::Error);
        return;
    }
    ShowFields(fields);
    if (outcome == ValidateOutcome::Shortfall)
        gui::ShowMessage(this, FromView(kFuelShortfallMessage), caption, gui::MessageIcon::Error);
}

void FuelPlanner::SwitchUnit(WeightUnit unit) {
    FuelPlannerFields fields = ReadFields();
    if (!model_.SetUnit(unit, fields)) return;
    ShowUnitLabels();
    ShowFields(fields);
}

void FuelPlanner::OnMetric() { SwitchUnit(WeightUnit::Kilograms); }
void FuelPlanner::OnImperial() { SwitchUnit(WeightUnit::Pounds); }

}  // namespace quorvane::config
