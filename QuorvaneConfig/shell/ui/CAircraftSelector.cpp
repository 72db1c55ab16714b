// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/shell/ui/CAircraftSelector.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/res/StoredRenderings.h"
#include "common/ui/DialogControls.h"
#include "common/ui/ImageButton.h"
#include "common/ui/SvgImage.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvane::config {

// Builds one checkable button per catalogue row, in table order, and the close button below them.
// The dialog keeps a reference to the state, which must therefore outlive it. No button starts out
// checked, even when the state already holds a type.
CAircraftSelector::CAircraftSelector(AppState& state, QWidget* parent) : QDialog(parent), m_state(state) {
    setObjectName(QStringLiteral("aircraftSelector"));
    setWindowTitle(QStringLiteral("Aircraft Selector"));
    // Must come before the first icon is asked for, so that the window icon and the type images
    // can come from the stored renderings.
    images::UseStoredRenderings();
    setWindowIcon(images::ApplicationIcon());
    setAccessibleName(windowTitle());

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(14, 14, 14, 14);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    for (const AircraftCatalogueEntry& aircraft : AircraftCatalogue()) {
        const QString label = ui::FromView(aircraft.label);
        // "a318Button" ... "acjButton"
        const QByteArray objectName = label.toLower().toLatin1() + "Button";
        // The chosen type stays visibly chosen: a bright frame around its image.
        const QIcon icon = ui::Icon(images::SelectorImage(aircraft.type), images::kSelectorImageSize);
        QPushButton* button = nullptr;
        // Without an image the type stays selectable through a plain text button, which has to be
        // made checkable to take part in the exclusive group.
        if (icon.isNull()) {
            button = new QPushButton(label, this);
            button->setCheckable(true);
        } else {
            button = new ui::ImageButton(icon, images::kSelectorImageSize, ui::ImageButtonLook::kChoice, this);
        }
        ui::BindControl(button, aircraft.selectorButtonId, objectName.constData(), label);
        button->setToolTip(label);
        // An auto-default button would take Enter as a click while it has the focus; without that,
        // the key reaches keyPressEvent and closes the selector.
        button->setAutoDefault(false);
        button->setCursor(Qt::PointingHandCursor);
        // The catalogue's id is the key by which TypeButton finds the button again.
        m_group->addButton(button, aircraft.selectorButtonId);
        layout->addWidget(button, 0, Qt::AlignHCenter);
        const AircraftType type = aircraft.type;
        ui::OnChecked(button, this, [this, type] { m_state.selectedAircraft = type; });
    }

    layout->addSpacing(6);
    auto* close = new QPushButton(QStringLiteral("Select an aircraft..."), this);
    ui::BindControl(close, kClose, "closeButton", close->text());
    close->setAutoDefault(false);
    close->setMinimumHeight(30);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
    ui::SettleSize(this);
}

QAbstractButton* CAircraftSelector::TypeButton(AircraftType type) const {
    const AircraftCatalogueEntry* aircraft = FindCatalogueEntry(type);
    return aircraft != nullptr ? m_group->button(aircraft->selectorButtonId) : nullptr;
}

// Accepting, rejecting and the close box all end here, so this one override sees each way of
// closing. A modal loop ended from elsewhere does not pass through it and leaves the flag false.
void CAircraftSelector::done(int result) {
    m_closedByUser = true;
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
    // The result code is not needed: the choice is already in the state, and the flag tells how
    // the run ended.
    selector.exec();
    return selector.ClosedByUser();
}

bool EnsureAircraftSelected(AppState& state, QWidget* parent, const ShowSelectorFn& show) {
    while (state.selectedAircraft == AircraftType::kNone) {
        // Closing without a choice returns true and shows the selector again. A false return ends
        // the loop, and the state is read once more in case a type was picked before the run was
        // cut short.
        if (!show(state, parent)) return state.selectedAircraft != AircraftType::kNone;
    }
    return true;
}

}  // namespace quorvane::config
