// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/ui/CLoadManagerBase.h"

#include "QuorvaneConfig/ofp/OfpImport.h"
#include "QuorvaneConfig/ofp/ui/OfpImportRow.h"
#include "QuorvaneConfig/payload/ui/LoadBar.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/CColorField.h"
#include "common/ui/DialogControls.h"
#include "common/ui/LimitLine.h"
#include "common/ui/MessageBox.h"
#include "common/ui/SvgImage.h"
#include "common/ui/ValueLabel.h"

#include <QApplication>
#include <QFile>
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
#include <random>

namespace quorvane::config {
namespace {

// Shows the payload of one aircraft type as sliders, number fields and bars, and saves it on OK.
// The constructor makes just the window; the first setVisible builds the controls, and the first
// showEvent sets their ranges and opens the model. From then on the model holds the payload:
// sliders, quick loads and the OFP import change it, and RefreshPayload copies it back to the
// fields and bars. RecomputeWeights then updates the weights, the limit line and the zero fuel
// weight in the shared state. A change of unit needs that last step alone.
const QColor kPaxCountColour(255, 255, 128);
const QColor kPaxWeightColour(255, 200, 130);
const QColor kCargoPercentColour(192, 255, 192);
const QColor kCargoWeightColour(128, 255, 128);
const QColor kZeroFuelWeightBackground(0, 0, 150);
const QColor kZeroFuelWeightText(255, 255, 255);

constexpr int kSliderWidth = 100;
constexpr int kCountWidth = 42;
constexpr int kWeightWidth = 60;

QLabel* ColumnHeader(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    // Changes a copy of the label's own font, so the header keeps the family and size of the other
    // labels.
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
    // Steers the substitute to a sans face when none of the listed families is installed.
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(9);
    font.setWeight(QFont::Bold);
    return font;
}

// Warms the two fonts that differ from the dialog's normal one, with the characters they will
// draw: digits for the ZFW field, and the letters of the column headers. It uses the same
// ZeroFuelWeightFont as the field, and has to follow if ColumnHeader changes its font or texts.
void CLoadManagerBase::PrepareFirstOpening() {
    ui::WarmFont(ZeroFuelWeightFont(), QStringLiteral("0123456789"));
    QFont bold = QApplication::font("QLabel");
    bold.setBold(true);
    ui::WarmFont(bold, QStringLiteral("Pax%Weight"));
}

// Sets up the model and the window's name, title and icon. The control pointers are filled in
// later by BuildControls, so code that can run before the first show must not use them.
CLoadManagerBase::CLoadManagerBase(AircraftType type, AppState& state, QWidget* parent)
    : QDialog(parent), m_state(state), m_model(type, state.simulatorRoot) {
    setObjectName(QStringLiteral("loadManager"));
    setWindowTitle(ui::FromView(AircraftTypeLabel(m_model.Type())) + QStringLiteral(" Load Manager"));
    setAccessibleName(windowTitle());
    setWindowIcon(images::ApplicationIcon());
}

CLoadManagerBase::~CLoadManagerBase() = default;

// Builds everything from top to bottom. The order matters: BuildPayloadControls makes the sliders
// and fields, while LayOutPayloadBlocks and BuildTotals merely place them, and the tab order needs
// the controls of each part.
void CLoadManagerBase::BuildControls() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->setSpacing(10);
    // Ties the window to the layout's size hint, so the user cannot resize it and the bars keep
    // their place on the pictures.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    auto* header = new QLabel(this);
    ui::BindControl(header, 0, "headerImage", QStringLiteral("Load Manager"));
    header->setPixmap(ui::Render(images::kLoadManagerHeader, images::kHeaderSize));
    header->setFixedSize(images::kHeaderSize);
    outer->addWidget(header);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(8, 0, 8, 0);
    body->setSpacing(10);
    outer->addLayout(body);

    // Payload: sliders and fields on the left, the aircraft views on the right.
    auto* payload = new QGroupBox(QStringLiteral("Payload"), this);
    payload->setObjectName(QStringLiteral("payloadGroup"));
    auto* payloadLayout = new QGridLayout(payload);
    payloadLayout->setHorizontalSpacing(8);
    payloadLayout->setVerticalSpacing(8);
    body->addWidget(payload);
    // These controls start as children of the dialog; they move into their group box when its
    // layout takes them over.
    BuildPayloadControls();
    LayOutPayloadBlocks(payload, payloadLayout);
    BuildAircraftViews(payload, payloadLayout);

    body->addLayout(BuildQuickLoadRow());
    BuildOfpRow(body);

    // Totals, unit and the buttons.
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    body->addLayout(bottom);
    // Places the ZFW, passenger and cargo totals made with the payload controls. The stretch of 1
    // gives this group the spare width of the row.
    bottom->addWidget(BuildTotals(), 1);
    bottom->addWidget(BuildUnitGroup());
    bottom->addLayout(BuildOkCancel());

    // Each call puts the second control after the first, so the pairs have to be linked in this
    // sequence to form one chain.
    setTabOrder(m_firstSlider, m_secondSlider);
    setTabOrder(m_secondSlider, m_forwardSlider);
    setTabOrder(m_forwardSlider, m_aftSlider);
    // The unit group sits left of the buttons; Tab enters it at its checked radio.
    setTabOrder(m_aftSlider, m_metric);
    setTabOrder(m_metric, m_imperial);
    setTabOrder(m_imperial, m_ok);
    setTabOrder(m_ok, m_cancel);
    m_firstSlider->setFocus();
    ui::NameCaptionControls(this);
}

// The four sliders share one slot, which reads them together. Because of this connection, code
// that sets a slider's value or range must block its signals first.
QSlider* CLoadManagerBase::MakeSlider(const char* objectName, const QString& caption, int id) {
    auto* slider = new QSlider(Qt::Horizontal, this);
    ui::BindControl(slider, id, objectName, caption);
    slider->setTickPosition(QSlider::NoTicks);
    slider->setFixedWidth(kSliderWidth);
    connect(slider, &QSlider::valueChanged, this, &CLoadManagerBase::OnSliderMoved);
    return slider;
}

// Colours and fonts go on before the first polish, which
// would otherwise run again for each.
ui::CColorField* CLoadManagerBase::MakeField(const char* objectName, const QString& caption, int id, int width,
                                             const QColor& background) {
    auto* field = new ui::CColorField(background, this);
    ui::BindControl(field, id, objectName, caption);
    field->setFixedWidth(width);
    return field;
}

// Each bar lies on its view, where PlaceBars puts it.
QProgressBar* CLoadManagerBase::MakeBar(QLabel* view, const char* objectName, const QString& caption, int id,
                                        const QColor& colour) {
    // The view is the bar's parent, so the bar's geometry counts from the corner of the picture
    // and moves with it.
    auto* bar = new LoadBar(colour, view);
    ui::BindControl(bar, id, objectName, caption);
    bar->setFocusPolicy(Qt::NoFocus);
    return bar;
}

// A model without a catalogue row gives empty captions, and the dialog can still be built.
QString CLoadManagerBase::StationLabel(bool first) const {
    const AircraftCatalogueEntry* aircraft = m_model.Aircraft();
    if (aircraft == nullptr) return {};
    return ui::FromView(first ? aircraft->firstStationLabel : aircraft->secondStationLabel);
}

// The four sliders and the eleven display fields.
void CLoadManagerBase::BuildPayloadControls() {
    const QString firstLabel = StationLabel(true);
    const QString secondLabel = StationLabel(false);
    m_firstSlider = MakeSlider("firstStationSlider", firstLabel, kFirstSlider);
    m_secondSlider = MakeSlider("secondStationSlider", secondLabel, kSecondSlider);
    m_forwardSlider = MakeSlider("forwardCargoSlider", QStringLiteral("Forward Cargo"), kForwardSlider);
    m_aftSlider = MakeSlider("aftCargoSlider", QStringLiteral("Aft Cargo"), kAftSlider);

    m_firstPax =
        MakeField("firstPaxField", firstLabel + QStringLiteral(" Pax"), kFirstPax, kCountWidth, kPaxCountColour);
    m_zeroFuelWeight =
        MakeField("zfwField", QStringLiteral("ZFW"), kZeroFuelWeight, kWeightWidth + 12, kZeroFuelWeightBackground);
    m_zeroFuelWeight->SetTextColour(kZeroFuelWeightText);
    // Must stay the font that PrepareFirstOpening warms, or that preparation is wasted.
    m_zeroFuelWeight->setFont(ZeroFuelWeightFont());
    m_secondPax =
        MakeField("secondPaxField", secondLabel + QStringLiteral(" Pax"), kSecondPax, kCountWidth, kPaxCountColour);
    m_firstWeight = MakeField("firstWeightField", firstLabel + QStringLiteral(" Weight"), kFirstWeight, kWeightWidth,
                              kPaxWeightColour);
    m_secondWeight = MakeField("secondWeightField", secondLabel + QStringLiteral(" Weight"), kSecondWeight,
                               kWeightWidth, kPaxWeightColour);
    m_forwardPercent = MakeField("forwardPercentField", QStringLiteral("Forward Cargo %"), kForwardPercent, kCountWidth,
                                 kCargoPercentColour);
    m_aftPercent =
        MakeField("aftPercentField", QStringLiteral("Aft Cargo %"), kAftPercent, kCountWidth, kCargoPercentColour);
    m_forwardWeight = MakeField("forwardWeightField", QStringLiteral("Forward Cargo Weight"), kForwardWeight,
                                kWeightWidth, kCargoWeightColour);
    m_aftWeight =
        MakeField("aftWeightField", QStringLiteral("Aft Cargo Weight"), kAftWeight, kWeightWidth, kCargoWeightColour);
    m_paxWeight =
        MakeField("paxWeightField", QStringLiteral("Pax Weight"), kPaxWeight, kWeightWidth + 12, kPaxWeightColour);
    m_cargoWeight = MakeField("cargoWeightField", QStringLiteral("Cargo Weight"), kCargoWeight, kWeightWidth + 12,
                              kCargoWeightColour);
}

// One block of rows per view: the cabin stations beside the top view, the
// holds beside the side view. Fixed column widths keep both blocks aligned.
void CLoadManagerBase::LayOutPayloadBlocks(QGroupBox* payload, QGridLayout* payloadLayout) {
    const QString firstLabel = StationLabel(true);
    const QString secondLabel = StationLabel(false);
    const QFontMetrics metrics(font());
    // The widest of the four captions plus 4 pixels sets the first column of both blocks. With
    // widths of 92, 88, 84 and 55 that is 96. The blocks are separate grids, so without a common
    // width their sliders would not line up.
    int labelWidth = 0;
    for (const QString& text : {firstLabel, secondLabel, QStringLiteral("Forward Cargo"), QStringLiteral("Aft Cargo")})
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(text));
    labelWidth += 4;

    // Lays out two stations as rows 1 and 2 of a small grid: caption, slider, count, weight. Row 0
    // has headers over the last two columns only.
    auto addBlock = [&](int gridRow, const QString& countHeader, QSlider* s1, const QString& l1, ui::CColorField* c1,
                        ui::CColorField* w1, QSlider* s2, const QString& l2, ui::CColorField* c2, ui::CColorField* w2) {
        auto* block = new QGridLayout;
        block->setHorizontalSpacing(6);
        block->setVerticalSpacing(6);
        block->setColumnMinimumWidth(0, labelWidth);
        block->addWidget(ColumnHeader(countHeader, payload), 0, 2);
        block->addWidget(ColumnHeader(QStringLiteral("Weight"), payload), 0, 3);
        int row = 1;
        for (auto [slider, label, count, weight] : {std::tuple{s1, l1, c1, w1}, std::tuple{s2, l2, c2, w2}}) {
            auto* caption = new QLabel(label, payload);
            // Ties the caption to its slider, which also lets assistive software name the slider
            // from it.
            caption->setBuddy(slider);
            block->addWidget(caption, row, 0);
            block->addWidget(slider, row, 1);
            block->addWidget(count, row, 2);
            block->addWidget(weight, row, 3);
            ++row;
        }
        auto* wrap = new QVBoxLayout;
        // Equal stretches above and below centre the block beside its taller view.
        wrap->addStretch(1);
        wrap->addLayout(block);
        wrap->addStretch(1);
        payloadLayout->addLayout(wrap, gridRow, 0);
    };
    // The grid rows match those in BuildAircraftViews: cabins beside the top view in row 0, holds
    // beside the side view in row 1.
    addBlock(0, QStringLiteral("Pax"), m_firstSlider, firstLabel, m_firstPax, m_firstWeight, m_secondSlider,
             secondLabel, m_secondPax, m_secondWeight);
    addBlock(1, QStringLiteral("%"), m_forwardSlider, QStringLiteral("Forward Cargo"), m_forwardPercent,
             m_forwardWeight, m_aftSlider, QStringLiteral("Aft Cargo"), m_aftPercent, m_aftWeight);
}

// The top and side views with the load bars on them.
void CLoadManagerBase::BuildAircraftViews(QGroupBox* payload, QGridLayout* payloadLayout) {
    const QString typeLabel = ui::FromView(AircraftTypeLabel(m_model.Type()));
    const QString firstLabel = StationLabel(true);
    const QString secondLabel = StationLabel(false);
    auto* topView = new QLabel(payload);
    ui::BindControl(topView, kTopView, "topViewImage", typeLabel + QStringLiteral(" top view"));
    topView->setPixmap(ui::Render(images::TopView(m_model.Type()), images::kTopViewSize));
    auto* sideView = new QLabel(payload);
    ui::BindControl(sideView, kSideView, "sideViewImage", typeLabel + QStringLiteral(" side view"));
    sideView->setPixmap(ui::Render(images::SideView(m_model.Type()), images::kSideViewSize));
    // Each label gets exactly the size of its picture, so that positions in the artwork are
    // positions in the label. The size is in device-independent units: a pixmap 800 pixels wide at
    // a ratio of 2 gives 400. A picture that could not be drawn leaves the label as it is.
    for (QLabel* view : {topView, sideView}) {
        const QPixmap pixmap = view->pixmap();
        if (!pixmap.isNull()) view->setFixedSize(pixmap.deviceIndependentSize().toSize());
    }
    m_firstBar = MakeBar(topView, "firstStationBar", firstLabel, kFirstBar, kPaxWeightColour);
    m_secondBar = MakeBar(topView, "secondStationBar", secondLabel, kSecondBar, kPaxWeightColour);
    m_forwardBar =
        MakeBar(sideView, "forwardCargoBar", QStringLiteral("Forward Cargo"), kForwardBar, kCargoWeightColour);
    m_aftBar = MakeBar(sideView, "aftCargoBar", QStringLiteral("Aft Cargo"), kAftBar, kCargoWeightColour);
    payloadLayout->addWidget(topView, 0, 1, Qt::AlignCenter);
    payloadLayout->addWidget(sideView, 1, 1, Qt::AlignCenter);
    // Has to follow the fixing of the sizes, because PlaceBars uses the view's height when an
    // element is not found.
    PlaceBars(topView, images::TopView(m_model.Type()), m_firstBar, images::kFirstCabinBar, m_secondBar,
              images::kSecondCabinBar);
    PlaceBars(sideView, images::SideView(m_model.Type()), m_forwardBar, images::kForwardHoldBar, m_aftBar,
              images::kAftHoldBar);
}

QGroupBox* CLoadManagerBase::BuildTotals() {
    auto* totals = new QGroupBox(QStringLiteral("Total Weight"), this);
    totals->setObjectName(QStringLiteral("totalWeightGroup"));
    auto* totalsLayout = new QGridLayout(totals);
    totalsLayout->setHorizontalSpacing(8);
    m_aircraftWeight = new QLabel(this);
    ui::BindValueLabel(m_aircraftWeight, kAircraftWeight, "aircraftWeightField", QStringLiteral("Aircraft Weight"));
    m_aircraftWeight->setAlignment(Qt::AlignCenter);
    m_aircraftWeight->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_aircraftWeight->setFixedWidth(kWeightWidth + 12);
    // Takes its height from a neighbouring field, so that the plain label lines up with the
    // coloured ones. The passenger total must therefore exist already.
    m_aircraftWeight->setMinimumHeight(m_paxWeight->sizeHint().height());
    m_aircraftWeight->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A caption and its field take two grid columns, so logical column 1 uses grid columns 2 and
    // 3.
    auto addTotal = [&](int row, int column, const QString& caption, QWidget* field) {
        auto* label = new QLabel(caption, totals);
        label->setBuddy(field);
        totalsLayout->addWidget(label, row, column * 2, Qt::AlignRight | Qt::AlignVCenter);
        totalsLayout->addWidget(field, row, column * 2 + 1);
    };
    addTotal(0, 0, QStringLiteral("Pax Weight"), m_paxWeight);
    addTotal(0, 1, QStringLiteral("Cargo Weight"), m_cargoWeight);
    addTotal(1, 0, QStringLiteral("Aircraft Weight"), m_aircraftWeight);
    addTotal(1, 1, QStringLiteral("ZFW"), m_zeroFuelWeight);
    m_zeroFuelWeightLimit = new ui::LimitLine(totals);
    ui::BindValueLabel(m_zeroFuelWeightLimit, kZeroFuelWeightLimit, "zfwLimitLine", QStringLiteral("ZFW limit"));
    // Spans five columns. The fifth holds no field and takes the spare width, so a long limit text
    // does not pull the fields apart.
    totalsLayout->addWidget(m_zeroFuelWeightLimit, 2, 0, 1, 5);
    totalsLayout->setColumnStretch(4, 1);
    return totals;
}

// Both radios have the group box as parent, which makes Qt treat them as exclusive: checking one
// unchecks the other. Neither is checked here; InitPayloadControls does that.
QGroupBox* CLoadManagerBase::BuildUnitGroup() {
    auto* unit = new QGroupBox(QStringLiteral("Weight Unit"), this);
    unit->setObjectName(QStringLiteral("weightUnitGroup"));
    auto* unitLayout = new QVBoxLayout(unit);
    m_metric = new QRadioButton(QStringLiteral("Metric (KG)"), unit);
    ui::BindControl(m_metric, kMetric, "metricRadio", m_metric->text());
    m_imperial = new QRadioButton(QStringLiteral("Imperial (LBS)"), unit);
    ui::BindControl(m_imperial, kImperial, "imperialRadio", m_imperial->text());
    unitLayout->addWidget(m_metric);
    unitLayout->addWidget(m_imperial);
    ui::OnChecked(m_metric, this, [this] { OnMetric(); });
    ui::OnChecked(m_imperial, this, [this] { OnImperial(); });

    return unit;
}

QLayout* CLoadManagerBase::BuildOkCancel() {
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(6);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    ui::BindControl(m_ok, kOk, "okButton", m_ok->text());
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    ui::BindControl(m_cancel, kCancel, "cancelButton", m_cancel->text());
    // With the focus on Cancel, Enter still goes to the default button, OK. Space presses Cancel.
    m_cancel->setAutoDefault(false);
    for (QPushButton* button : {m_ok, m_cancel}) button->setMinimumWidth(84);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // accept is virtual, so this connection runs the override below, which saves before it closes.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    return buttons;
}

// Out of the Tab chain like the fields, but each has its Alt key.
QLayout* CLoadManagerBase::BuildQuickLoadRow() {
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    // The table holds the addresses of the member pointers, so the loop can store each new button
    // in its own member.
    const struct {
        QPushButton** button;
        const char* text;
        const char* objectName;
        int id;
    } buttons[] = {{&m_emptyLoad, "&Empty", "emptyButton", kEmptyLoad},
                   {&m_fullLoad, "&Full", "fullButton", kFullLoad},
                   {&m_randomLoad, "&Random", "randomButton", kRandomLoad}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromLatin1(b.text), this);
        // The ampersand marks the Alt key in the button's text and would be noise in the control's
        // name.
        ui::BindControl(button, b.id, b.objectName, QString::fromLatin1(b.text).remove(QLatin1Char('&')));
        // Keeps Enter with OK after one of these buttons was clicked and has the focus.
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::ClickFocus);
        button->setMinimumWidth(84);
        // Copied because the connected lambda outlives the table, which ends with this function.
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnQuickLoad(id); });
        row->addWidget(button);
        *b.button = button;
    }
    row->addStretch(1);
    return row;
}

void CLoadManagerBase::OnQuickLoad(int id) {
    // An id that is neither Empty nor Full counts as Random. That case takes a new seed at each
    // press, so repeated presses give different loads.
    if (id == kEmptyLoad)
        m_model.LoadEmpty();
    else if (id == kFullLoad)
        m_model.LoadFull();
    else
        m_model.LoadRandom(DrawRandomLoad(std::random_device{}()));
    // The sliders move; the fields and bars follow as after a move by hand.
    ShowModelPayload();
}

// Lays two bars over the elements of the artwork that have the given ids. No layout manages the
// bars, so the geometry set here stays.
void CLoadManagerBase::PlaceBars(QLabel* view, const QString& image, QProgressBar* first, const QString& firstId,
                                 QProgressBar* second, const QString& secondId) {
    for (auto [bar, id] : {std::pair{first, firstId}, std::pair{second, secondId}}) {
        const QRectF bounds = ui::ElementBounds(image, id);
        if (bounds.isEmpty()) {
            // Without the artwork the bar still shows, along the bottom of the view.
            bar->setGeometry(4, view->height() - 10, 80, 8);
        } else {
            // The bounds are used unscaled, so they must be in the view's own coordinates.
            // Rounding goes outwards: an element from 10.4 to 50.2 gives a bar from 10 to 51,
            // covering it fully.
            bar->setGeometry(bounds.toAlignedRect());
        }
        bar->show();
    }
}

// The main menu makes a load manager also only to ask whether the type is
// installed; the controls wait for the first show, before Qt lays them out.
void CLoadManagerBase::setVisible(bool visible) {
    if (visible && !m_built) {
        // Set before the build, so a nested call to setVisible cannot build the controls a second
        // time.
        m_built = true;
        BuildControls();
        ui::SettleSize(this);
    }
    QDialog::setVisible(visible);
}

void CLoadManagerBase::showEvent(QShowEvent* event) {
    // A dialog that is hidden and shown again gets another show event. The flag keeps the payload
    // the user had set from being replaced by the file's.
    if (!m_initialised) {
        m_initialised = true;
        // Needs the controls, which setVisible has built by the time Qt sends this event.
        InitDialog();
    }
    QDialog::showEvent(event);
}

void CLoadManagerBase::InitDialog() {
    // The ranges come before the values. A new QSlider ends at 99, so a cabin of 150 passengers
    // would be cut to 99 if its value were set first.
    InitPayloadControls();
    // The payload of the first aircraft file, already clamped to the slider ranges.
    m_model.Open();
    ShowModelPayload();
}

// Brings the sliders in line with the model after a change that did not come from them: the
// opening, a quick load or an import.
void CLoadManagerBase::ShowModelPayload() {
    {
        // Without the blockers, the first setValue would run OnSliderMoved. That copies four
        // sliders into the model, three of them still at their old positions, and so would
        // overwrite the payload about to be shown. The braces release the signals before the
        // refresh.
        const QSignalBlocker b1(m_firstSlider), b2(m_secondSlider), b3(m_forwardSlider), b4(m_aftSlider);
        m_firstSlider->setValue(static_cast<int>(m_model.FirstPax()));
        m_secondSlider->setValue(static_cast<int>(m_model.SecondPax()));
        m_forwardSlider->setValue(static_cast<int>(m_model.ForwardPercent()));
        m_aftSlider->setValue(static_cast<int>(m_model.AftPercent()));
    }
    // Called directly, since the blocked sliders did not trigger it.
    RefreshPayload();
}

void CLoadManagerBase::InitPayloadControls() {
    const int firstSeats = static_cast<int>(m_model.FirstSeats());
    const int secondSeats = static_cast<int>(m_model.SecondSeats());
    const int maxPercent = static_cast<int>(LoadManagerModel::kMaxPercent);
    {
        // setRange can move a value into the new range and signal it, which would write to the
        // model before Open has read the file.
        const QSignalBlocker b1(m_firstSlider), b2(m_secondSlider), b3(m_forwardSlider), b4(m_aftSlider);
        m_firstSlider->setRange(0, firstSeats);
        m_secondSlider->setRange(0, secondSeats);
        m_forwardSlider->setRange(0, maxPercent);
        m_aftSlider->setRange(0, maxPercent);
    }
    // The bars get the same limits as the sliders. QProgressBar ignores a value outside its range
    // and ends at 100 by default, so a bar for 150 passengers would otherwise not move.
    m_firstBar->setRange(0, firstSeats);
    m_secondBar->setRange(0, secondSeats);
    m_forwardBar->setRange(0, maxPercent);
    m_aftBar->setRange(0, maxPercent);

    {
        // The opening unit; Open() sets the model's own.
        const QSignalBlocker blockMetric(m_metric), blockImperial(m_imperial);
        // Checked with signals blocked, so OnMetric does not run before the payload is loaded.
        m_metric->setChecked(true);
    }
}

// Reads counts and percents back from the model rather than from the sliders, so what is shown is
// what will be saved. The weights follow last, as they depend on these positions.
void CLoadManagerBase::RefreshPayload() {
    m_firstPax->setText(QString::number(m_model.FirstPax()));
    m_firstBar->setValue(static_cast<int>(m_model.FirstPax()));
    m_secondPax->setText(QString::number(m_model.SecondPax()));
    m_secondBar->setValue(static_cast<int>(m_model.SecondPax()));
    m_forwardPercent->setText(QString::number(m_model.ForwardPercent()));
    m_forwardBar->setValue(static_cast<int>(m_model.ForwardPercent()));
    m_aftPercent->setText(QString::number(m_model.AftPercent()));
    m_aftBar->setValue(static_cast<int>(m_model.AftPercent()));
    RecomputeWeights();
}

// Shows the figures that depend on the unit. The counts, percents and bars do not, so a change of
// unit calls this directly.
void CLoadManagerBase::RecomputeWeights() {
    const WeightFigures& figures = m_model.Figures();
    m_firstWeight->setText(QString::number(figures.firstWeight));
    m_secondWeight->setText(QString::number(figures.secondWeight));
    m_paxWeight->setText(QString::number(figures.paxTotal));
    m_forwardWeight->setText(QString::number(figures.forwardWeight));
    m_aftWeight->setText(QString::number(figures.aftWeight));
    m_cargoWeight->setText(QString::number(figures.cargoTotal));
    // The unit stands on the radios; a screen reader hears it with the figure.
    ui::ShowValue(m_aircraftWeight, QString::number(figures.aircraftWeight),
                  ui::FromView(WeightUnitSymbol(m_model.Unit())));
    // The shared state gets kilograms whichever unit is displayed, and is updated at each refresh,
    // not just on OK.
    m_state.currentZeroFuelWeightKg = m_model.CurrentZeroFuelWeightKg();
    m_zeroFuelWeight->setText(QString::number(figures.zeroFuelWeightShown));
    // Compares with the ZFW as now shown, so it has to be repeated here whenever the load or the
    // unit changes.
    ShowOfpComparison();

    m_zeroFuelWeightLimit->Show(ui::FromView(m_model.ZeroFuelWeightLimitText()), m_model.ZeroFuelWeightCheck().level);
}

// Copies the four positions whichever slider moved. That is harmless as long as the other three
// already agree with the model, which ShowModelPayload ensures.
void CLoadManagerBase::OnSliderMoved() {
    m_model.SetFirstPax(m_firstSlider->value());
    m_model.SetSecondPax(m_secondSlider->value());
    m_model.SetForwardPercent(m_forwardSlider->value());
    m_model.SetAftPercent(m_aftSlider->value());
    RefreshPayload();
}

// The load itself is unchanged. The unit must be set first, because the figures are then read in
// it.
void CLoadManagerBase::OnMetric() {
    m_model.SetUnit(WeightUnit::kKilograms);
    RecomputeWeights();
}

void CLoadManagerBase::OnImperial() {
    m_model.SetUnit(WeightUnit::kPounds);
    RecomputeWeights();
}

// The import row under the payload.
void CLoadManagerBase::BuildOfpRow(QVBoxLayout* body) {
    // The row arrives as a layout with its button and comparison label; the members keep pointers
    // to these for the handlers below.
    const OfpImportRow row = MakeOfpImportRow(this, kImportOfp, kOfpComparison);
    m_importOfp = row.button;
    m_ofpComparison = row.comparison;
    body->addLayout(row.layout);
    m_ofpNotices = MakeOfpNotices(this, kOfpNotices);
    body->addWidget(m_ofpNotices);
    connect(m_importOfp, &QPushButton::clicked, this, &CLoadManagerBase::OnImportOfp);
}

void CLoadManagerBase::OnImportOfp() {
    const std::optional<OfpData> ofp = ChooseOfp(this, Type());
    // Without a chosen OFP the payload, the notices and an earlier comparison stay as they were.
    if (!ofp) return;
    // Stored before the payload is shown, since the refresh at the end reads it for the
    // comparison.
    m_ofpZeroFuelWeightKg = ofp->estimatedZeroFuelWeightKg;
    // The sliders move as after a move by hand: fields, bars, ZFW and the comparison follow.
    LoadOfpPayload(*ofp, m_model);
    // The notices are worked out against the catalogue row, so they are skipped for a model that
    // has none.
    if (m_model.Aircraft()) ShowOfpNotices(m_ofpNotices, OfpPayloadNotices(*ofp, *m_model.Aircraft()));
    ShowModelPayload();
}

void CLoadManagerBase::ShowOfpComparison() {
    // Nothing to compare until an import has supplied a ZFW; RecomputeWeights calls this from the
    // first opening on.
    if (!m_ofpComparison || !m_ofpZeroFuelWeightKg) return;
    ui::ShowValue(m_ofpComparison, ui::FromView(ZeroFuelWeightComparison(
                                       *m_ofpZeroFuelWeightKg, m_model.Figures().zeroFuelWeightShown, m_model.Unit())));
}

// Saves first and closes only on success. After a failure the dialog stays open with the payload
// as set, so the user can try again or cancel.
void CLoadManagerBase::accept() {
    const PayloadSaveResult saved = m_model.SavePayload();
    if (!saved.Ok()) {
        // The message is 8-bit text, and decodeName reads it in the encoding Qt uses for file
        // names.
        ui::ShowMessage(this, QFile::decodeName(PayloadNotSavedText(saved).c_str()), QStringLiteral("ERROR"),
                        ui::MessageIcon::kError);
        return;
    }
    QDialog::accept();
}

}  // namespace quorvane::config
