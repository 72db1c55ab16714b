#include "QuorvaneConfig/payload/ui/CLoadManagerBase.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/CColorField.h"
#include "common/ui/ControlNames.h"
#include "common/ui/DialogControls.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

const QColor kPaxCount(255, 255, 128);
const QColor kPaxWeight(255, 200, 130);
const QColor kCargoPercent(192, 255, 192);
const QColor kCargoWeight(128, 255, 128);
const QColor kZfwBackground(0, 0, 150);
const QColor kZfwText(255, 255, 255);

constexpr int kSliderWidth = 100;
constexpr int kCountWidth = 42;
constexpr int kWeightWidth = 60;

QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString BarStyle(const QColor& colour) {
    return QStringLiteral(
               "QProgressBar { background: white; border: 1px solid #24364d; border-radius: 2px; }"
               "QProgressBar::chunk { background: %1; border-radius: 1px; }")
        .arg(colour.name());
}

QLabel* ColumnHeader(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

}  // namespace

QFont CLoadManagerBase::ZeroFuelWeightFont() {
    QFont font;
    // Tahoma where installed, else the nearest bold sans face.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    return font;
}

CLoadManagerBase::CLoadManagerBase(AircraftType type, AppState& state, QWidget* parent)
    : QDialog(parent), state_(state), model_(type, state.simulatorRoot) {
    BuildControls();
}

CLoadManagerBase::~CLoadManagerBase() = default;

void CLoadManagerBase::BuildControls() {
    const LoadProfile* profile = model_.Profile();
    const QString typeLabel = FromView(AircraftTypeLabel(model_.Type()));
    const QString firstLabel = profile ? FromView(profile->firstStationLabel) : QString();
    const QString secondLabel = profile ? FromView(profile->secondStationLabel) : QString();

    setObjectName(QStringLiteral("loadManager"));
    setWindowTitle(typeLabel + QStringLiteral(" Load Manager"));
    setAccessibleName(windowTitle());
    setWindowIcon(images::ApplicationIcon());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->setSpacing(10);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* header = new QLabel(this);
    gui::BindControl(header, 0, "headerImage", QStringLiteral("Load Manager"));
    header->setPixmap(images::Render(images::kLoadManagerHeader, images::kHeaderSize));
    header->setFixedSize(images::kHeaderSize);
    outer->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->setSpacing(10);
    outer->addLayout(body);

    // --- Payload: sliders and fields on the left, the aircraft views on the right.
    auto* payload = new QGroupBox(QStringLiteral("Payload"), this);
    payload->setObjectName(QStringLiteral("payloadGroup"));
    auto* payloadLayout = new QGridLayout(payload);
    payloadLayout->setHorizontalSpacing(8);
    payloadLayout->setVerticalSpacing(8);
    body->addWidget(payload);

    const QFontMetrics metrics(font());
    int labelWidth = 0;
    for (const QString& text : {firstLabel, secondLabel, QStringLiteral("Forward Cargo"), QStringLiteral("Aft Cargo")})
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(text));
    labelWidth += 4;

    auto makeSlider = [this](const char* objectName, const QString& caption, int id) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        gui::BindControl(slider, id, objectName, caption);
        slider->setTickPosition(QSlider::NoTicks);
        slider->setFixedWidth(kSliderWidth);
        connect(slider, &QSlider::valueChanged, this, &CLoadManagerBase::OnSliderMoved);
        return slider;
    };
    auto makeField = [this](const char* objectName, const QString& caption, int id, int width) {
        auto* field = new CColorField(this);
        gui::BindControl(field, id, objectName, caption);
        field->setFixedWidth(width);
        return field;
    };
    auto makeBar = [this](const char* objectName, const QString& caption, int id) {
        auto* bar = new QProgressBar(this);
        gui::BindControl(bar, id, objectName, caption);
        bar->setTextVisible(false);
        bar->setFocusPolicy(Qt::NoFocus);
        return bar;
    };

    firstSlider_ = makeSlider("firstStationSlider", firstLabel, IDC_FIRST_SLIDER);
    secondSlider_ = makeSlider("secondStationSlider", secondLabel, IDC_SECOND_SLIDER);
    forwardSlider_ = makeSlider("forwardCargoSlider", QStringLiteral("Forward Cargo"), IDC_FORWARD_SLIDER);
    aftSlider_ = makeSlider("aftCargoSlider", QStringLiteral("Aft Cargo"), IDC_AFT_SLIDER);

    firstPax_ = makeField("firstPaxField", firstLabel + QStringLiteral(" Pax"), IDC_FIRST_PAX, kCountWidth);
    zfw_ = makeField("zfwField", QStringLiteral("ZFW"), IDC_ZFW, kWeightWidth + 12);
    secondPax_ = makeField("secondPaxField", secondLabel + QStringLiteral(" Pax"), IDC_SECOND_PAX, kCountWidth);
    firstWeight_ =
        makeField("firstWeightField", firstLabel + QStringLiteral(" Weight"), IDC_FIRST_WEIGHT, kWeightWidth);
    secondWeight_ =
        makeField("secondWeightField", secondLabel + QStringLiteral(" Weight"), IDC_SECOND_WEIGHT, kWeightWidth);
    forwardPercent_ =
        makeField("forwardPercentField", QStringLiteral("Forward Cargo %"), IDC_FORWARD_PERCENT, kCountWidth);
    aftPercent_ = makeField("aftPercentField", QStringLiteral("Aft Cargo %"), IDC_AFT_PERCENT, kCountWidth);
    forwardWeight_ =
        makeField("forwardWeightField", QStringLiteral("Forward Cargo Weight"), IDC_FORWARD_WEIGHT, kWeightWidth);
    aftWeight_ = makeField("aftWeightField", QStringLiteral("Aft Cargo Weight"), IDC_AFT_WEIGHT, kWeightWidth);
    paxWeight_ = makeField("paxWeightField", QStringLiteral("Pax Weight"), IDC_PAX_WEIGHT, kWeightWidth + 12);
    cargoWeight_ = makeField("cargoWeightField", QStringLiteral("Cargo Weight"), IDC_CARGO_WEIGHT, kWeightWidth + 12);

    secondBar_ = makeBar("secondStationBar", secondLabel, IDC_SECOND_BAR);
    firstBar_ = makeBar("firstStationBar", firstLabel, IDC_FIRST_BAR);
    forwardBar_ = makeBar("forwardCargoBar", QStringLiteral("Forward Cargo"), IDC_FORWARD_BAR);
    aftBar_ = makeBar("aftCargoBar", QStringLiteral("Aft Cargo"), IDC_AFT_BAR);

    // One block of rows per view: the cabin stations beside the top view, the
    // holds beside the side view. Fixed column widths keep both blocks aligned.
    auto addBlock = [&](int gridRow, const QString& countHeader, QSlider* s1, const QString& l1, CColorField* c1,
                        CColorField* w1, QSlider* s2, const QString& l2, CColorField* c2, CColorField* w2) {
        auto* block = new QGridLayout;
        block->setHorizontalSpacing(6);
        block->setVerticalSpacing(6);
        block->setColumnMinimumWidth(0, labelWidth);
        block->addWidget(ColumnHeader(countHeader, payload), 0, 2);
        block->addWidget(ColumnHeader(QStringLiteral("Weight"), payload), 0, 3);
        int row = 1;
        for (auto [slider, label, count, weight] : {std::tuple{s1, l1, c1, w1}, std::tuple{s2, l2, c2, w2}}) {
            auto* caption = new QLabel(label, payload);
            caption->setBuddy(slider);
            block->addWidget(caption, row, 0);
            block->addWidget(slider, row, 1);
            block->addWidget(count, row, 2);
            block->addWidget(weight, row, 3);
            ++row;
        }
        auto* wrap = new QVBoxLayout;
        wrap->addStretch(1);
        wrap->addLayout(block);
        wrap->addStretch(1);
        payloadLayout->addLayout(wrap, gridRow, 0);
    };
    addBlock(0, QStringLiteral("Pax"), firstSlider_, firstLabel, firstPax_, firstWeight_, secondSlider_, secondLabel,
             secondPax_, secondWeight_);
    addBlock(1, QStringLiteral("%"), forwardSlider_, QStringLiteral("Forward Cargo"), forwardPercent_, forwardWeight_,
             aftSlider_, QStringLiteral("Aft Cargo"), aftPercent_, aftWeight_);

    auto* topView = new QLabel(payload);
    gui::BindControl(topView, IDC_TOP_VIEW, "topViewImage", typeLabel + QStringLiteral(" top view"));
    topView->setPixmap(images::Render(images::TopView(model_.Type())));
    auto* sideView = new QLabel(payload);
    gui::BindControl(sideView, IDC_SIDE_VIEW, "sideViewImage", typeLabel + QStringLiteral(" side view"));
    sideView->setPixmap(images::Render(images::SideView(model_.Type())));
    for (QLabel* view : {topView, sideView}) {
        const QPixmap pixmap = view->pixmap();
        if (!pixmap.isNull()) view->setFixedSize(pixmap.deviceIndependentSize().toSize());
    }
    payloadLayout->addWidget(topView, 0, 1, Qt::AlignCenter);
    payloadLayout->addWidget(sideView, 1, 1, Qt::AlignCenter);
    PlaceBars(topView, images::TopView(model_.Type()), firstBar_, "bar-first", secondBar_, "bar-second");
    PlaceBars(sideView, images::SideView(model_.Type()), forwardBar_, "bar-forward", aftBar_, "bar-aft");

    // --- Totals, unit and the buttons.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    body->addLayout(bottom);

    auto* totals = new QGroupBox(QStringLiteral("Total Weight"), this);
    totals->setObjectName(QStringLiteral("totalWeightGroup"));
    auto* totalsLayout = new QGridLayout(totals);
    totalsLayout->setHorizontalSpacing(8);
    aircraftWeight_ = new QLabel(this);
    gui::BindControl(aircraftWeight_, IDC_AIRCRAFT_WEIGHT, "aircraftWeightField", QStringLiteral("Aircraft Weight"));
    aircraftWeight_->setAlignment(Qt::AlignCenter);
    aircraftWeight_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    aircraftWeight_->setFixedWidth(kWeightWidth + 12);
    aircraftWeight_->setMinimumHeight(paxWeight_->sizeHint().height());
    aircraftWeight_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto addTotal = [&](int row, int column, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, totals);
        label->setBuddy(field);
        totalsLayout->addWidget(label, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        totalsLayout->addWidget(field, row, column * 2 + 1);
    };
    addTotal(0, 0, QStringLiteral("Pax Weight"), paxWeight_);
    addTotal(0, 1, QStringLiteral("Cargo Weight"), cargoWeight_);
    addTotal(1, 0, QStringLiteral("Aircraft Weight"), aircraftWeight_);
    addTotal(1, 1, QStringLiteral("ZFW"), zfw_);
    totalsLayout->setColumnStretch(4, 1);
    bottom->addWidget(totals, 1);

    auto* unit = new QGroupBox(QStringLiteral("Weight Unit"), this);
    unit->setObjectName(QStringLiteral("weightUnitGroup"));
    auto* unitLayout = new QVBoxLayout(unit);
    metric_ = new QRadioButton(QStringLiteral("Metric (KG)"), unit);
    gui::BindControl(metric_, IDC_METRIC, "metricRadio", metric_->text());
    imperial_ = new QRadioButton(QStringLiteral("Imperial (LBS)"), unit);
    gui::BindControl(imperial_, IDC_IMPERIAL, "imperialRadio", imperial_->text());
    unitLayout->addWidget(metric_);
    unitLayout->addWidget(imperial_);
    bottom->addWidget(unit);
    connect(metric_, &QRadioButton::clicked, this, &CLoadManagerBase::OnMetric);
    connect(imperial_, &QRadioButton::clicked, this, &CLoadManagerBase::OnImperial);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    gui::BindControl(ok_, IDC_OK, "okButton", ok_->text());
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    gui::BindControl(cancel_, IDC_CANCEL, "cancelButton", cancel_->text());
    cancel_->setAutoDefault(false);
    for (QPushButton* button : {ok_, cancel_}) button->setMinimumWidth(84);
    buttons->addStretch(1);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    bottom->addLayout(buttons);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    setTabOrder(firstSlider_, secondSlider_);
    setTabOrder(secondSlider_, forwardSlider_);
    setTabOrder(forwardSlider_, aftSlider_);
    setTabOrder(aftSlider_, metric_);
    setTabOrder(metric_, ok_);
    setTabOrder(ok_, cancel_);
    firstSlider_->setFocus();
    NameCaptionControls(this);
}

void CLoadManagerBase::PlaceBars(QLabel* view, const QString& image, QProgressBar* first, const char* firstId,
                                 QProgressBar* second, const char* secondId) {
    for (auto [bar, id] : {std::pair{first, firstId}, std::pair{second, secondId}}) {
        const QRectF bounds = images::ElementBounds(image, QString::fromLatin1(id));
        bar->setParent(view);
        if (bounds.isEmpty()) {
            // Without the artwork the bar still shows, along the bottom of the view.
            bar->setGeometry(4, view->height() - 10, 80, 8);
        } else {
            bar->setGeometry(bounds.toAlignedRect());
        }
        bar->show();
    }
}

void CLoadManagerBase::showEvent(QShowEvent* event) {
    if (!initialised_) {
        initialised_ = true;
        InitDialog();
    }
    QDialog::showEvent(event);
}

void CLoadManagerBase::InitDialog() {
    InitPayloadControls();
    // The payload of the first aircraft file, already clamped to the slider ranges.
    model_.Open();
    const QSignalBlocker b1(firstSlider_), b2(secondSlider_), b3(forwardSlider_), b4(aftSlider_);
    firstSlider_->setValue(static_cast<int>(model_.FirstPax()));
    secondSlider_->setValue(static_cast<int>(model_.SecondPax()));
    forwardSlider_->setValue(static_cast<int>(model_.ForwardPercent()));
    aftSlider_->setValue(static_cast<int>(model_.AftPercent()));
    RefreshPayload();
}

void CLoadManagerBase::InitPayloadControls() {
    const int firstSeats = static_cast<int>(model_.FirstSeats());
    const int secondSeats = static_cast<int>(model_.SecondSeats());
    const int maxPercent = static_cast<int>(LoadManagerModel::kMaxPercent);
    {
        const QSignalBlocker b1(firstSlider_), b2(secondSlider_), b3(forwardSlider_), b4(aftSlider_);
        firstSlider_->setRange(0, firstSeats);
        secondSlider_->setRange(0, secondSeats);
        forwardSlider_->setRange(0, maxPercent);
        aftSlider_->setRange(0, maxPercent);
    }
    firstBar_->setRange(0, firstSeats);
    secondBar_->setRange(0, secondSeats);
    forwardBar_->setRange(0, maxPercent);
    aftBar_->setRange(0, maxPercent);
    firstBar_->setStyleSheet(BarStyle(kPaxWeight));
    secondBar_->setStyleSheet(BarStyle(kPaxWeight));
    forwardBar_->setStyleSheet(BarStyle(kCargoWeight));
    aftBar_->setStyleSheet(BarStyle(kCargoWeight));

    metric_->setChecked(true);

    firstPax_->SetBkColour(kPaxCount);
    secondPax_->SetBkColour(kPaxCount);
    firstWeight_->SetBkColour(kPaxWeight);
    secondWeight_->SetBkColour(kPaxWeight);
    forwardPercent_->SetBkColour(kCargoPercent);
    aftPercent_->SetBkColour(kCargoPercent);
    forwardWeight_->SetBkColour(kCargoWeight);
    aftWeight_->SetBkColour(kCargoWeight);
    paxWeight_->SetBkColour(kPaxWeight);
    cargoWeight_->SetBkColour(kCargoWeight);
    zfw_->SetBkColour(kZfwBackground);
    zfw_->SetTextColour(kZfwText);
    zfw_->setFont(ZeroFuelWeightFont());
}

void CLoadManagerBase::RefreshPayload() {
    firstPax_->setText(QString::number(model_.FirstPax()));
    firstBar_->setValue(static_cast<int>(model_.FirstPax()));
    secondPax_->setText(QString::number(model_.SecondPax()));
    secondBar_->setValue(static_cast<int>(model_.SecondPax()));
    forwardPercent_->setText(QString::number(model_.ForwardPercent()));
    forwardBar_->setValue(static_cast<int>(model_.ForwardPercent()));
    aftPercent_->setText(QString::number(model_.AftPercent()));
    aftBar_->setValue(static_cast<int>(model_.AftPercent()));
    RecomputeWeights();
}

void CLoadManagerBase::RecomputeWeights() {
    const WeightFigures& figures = model_.Figures();
    firstWeight_->setText(QString::number(figures.firstWeight));
    secondWeight_->setText(QString::number(figures.secondWeight));
    paxWeight_->setText(QString::number(figures.paxTotal));
    forwardWeight_->setText(QString::number(figures.forwardWeight));
    aftWeight_->setText(QString::number(figures.aftWeight));
    cargoWeight_->setText(QString::number(figures.cargoTotal));
    aircraftWeight_->setText(QString::number(figures.aircraftWeight));
    state_.currentZeroFuelWeightKg = model_.CurrentZeroFuelWeight();
    zfw_->setText(QString::number(figures.zeroFuelWeightShown));
}

void CLoadManagerBase::OnSliderMoved() {
    model_.SetFirstPax(firstSlider_->value());
    model_.SetSecondPax(secondSlider_->value());
    model_.SetForwardPercent(forwardSlider_->value());
    model_.SetAftPercent(aftSlider_->value());
    RefreshPayload();
}

void CLoadManagerBase::OnMetric() {
    model_.SetUnit(WeightUnit::Kilograms);
    RecomputeWeights();
}

void CLoadManagerBase::OnImperial() {
    model_.SetUnit(WeightUnit::Pounds);
    RecomputeWeights();
}

}  // namespace quorvane::config
