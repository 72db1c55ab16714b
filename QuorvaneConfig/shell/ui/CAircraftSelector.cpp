#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"

#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/DialogControls.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::config {
namespace {

struct TypeButtonSpec {
    AircraftType type;
    int id;
    const char* objectName;
};

constexpr TypeButtonSpec kTypeButtons[] = {
    {AircraftType::A318, CAircraftSelector::IDC_A318, "a318Button"},
    {AircraftType::A319, CAircraftSelector::IDC_A319, "a319Button"},
    {AircraftType::A320, CAircraftSelector::IDC_A320, "a320Button"},
    {AircraftType::A321, CAircraftSelector::IDC_A321, "a321Button"},
    {AircraftType::ACJ, CAircraftSelector::IDC_ACJ, "acjButton"},
};

// The pressed type stays visibly pressed: a bright frame around its image.
constexpr const char* kTypeButtonStyle =
    "QPushButton { border: 2px solid transparent; border-radius: 9px; padding: 2px; background: transparent; }"
    "QPushButton:hover { border-color: palette(mid); }"
    "QPushButton:focus { border-color: palette(mid); }"
    "QPushButton:checked { border-color: palette(highlight); background: palette(highlight); }";

}  // namespace

CAircraftSelector::CAircraftSelector(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("aircraftSelector"));
    setWindowTitle(QStringLiteral("Aircraft Selector"));
    setWindowIcon(images::ApplicationIcon());
    setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    group_ = new QButtonGroup(this);
    group_->setExclusive(true);
    for (const TypeButtonSpec& spec : kTypeButtons) {
        const QString label = QString::fromLatin1(AircraftTypeLabel(spec.type).data(),
                                                  static_cast<qsizetype>(AircraftTypeLabel(spec.type).size()));
        auto* button = new QPushButton(this);
        gui::BindControl(button, spec.id, spec.objectName, label);
        button->setToolTip(label);
        button->setCheckable(true);
        button->setAutoDefault(false);
        const QIcon icon = images::Icon(images::SelectorImage(spec.type), images::kSelectorImageSize);
        if (icon.isNull()) {
            button->setText(label);
        } else {
            button->setIcon(icon);
            button->setIconSize(images::kSelectorImageSize);
        }
        button->setStyleSheet(QString::fromLatin1(kTypeButtonStyle));
        button->setCursor(Qt::PointingHandCursor);
        group_->addButton(button, spec.id);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        const AircraftType type = spec.type;
        connect(button, &QPushButton::clicked, this, [this, type] { state_.selectedAircraft = type; });
    }

    layout->addSpacing(6);
    auto* close = new QPushButton(QStringLiteral("Select an aircraft..."), this);
    gui::BindControl(close, IDC_CLOSE, "closeButton", close->text());
    close->setAutoDefault(false);
    close->setMinimumHeight(30);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
}

QAbstractButton* CAircraftSelector::TypeButton(AircraftType type) const {
    for (const TypeButtonSpec& spec : kTypeButtons)
        if (spec.type == type) return group_->button(spec.id);
    return nullptr;
}

void CAircraftSelector::done(int result) {
    closedByUser_ = true;
    QDialog::done(result);
}

void CAircraftSelector::keyPressEvent(QKeyEvent* event) {
    // With no OK button, Enter simply closes the selector, as Escape does.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ShowAircraftSelector(AppState& state, QWidget* parent) {
    CAircraftSelector selector(state, parent);
    selector.exec();
    return selector.ClosedByUser();
}

bool EnsureAircraftSelected(AppState& state, QWidget* parent, const ShowSelectorFn& show) {
    while (state.selectedAircraft == AircraftType::None) {
        if (!show(state, parent)) return state.selectedAircraft != AircraftType::None;
    }
    return true;
}

}  // namespace quorvane::config
