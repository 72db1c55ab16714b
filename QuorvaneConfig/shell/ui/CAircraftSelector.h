// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The aircraft selector: five image buttons, one per type, in one radio group.
// A click only records the type; the selector closes with its button,
// Escape, Enter or the close box.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QButtonGroup;

namespace quorvane::config {

class CAircraftSelector : public QDialog {
    Q_OBJECT
public:
    // The type buttons take their ids from the aircraft catalogue (selectorButtonId).
    enum ControlId : int { kClose = 2 };

    explicit CAircraftSelector(AppState& state, QWidget* parent = nullptr);

    // The type button of a type (tests, screenshots); nullptr for None.
    QAbstractButton* TypeButton(AircraftType type) const;
    // True once the selector was closed by the user (button, keys, close box);
    // false when its modal run ended without that.
    bool ClosedByUser() const { return m_closedByUser; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppState& m_state;
    QButtonGroup* m_group = nullptr;
    bool m_closedByUser = false;
};

// Shows one selector modally; returns whether it ran and was closed by the user.
using ShowSelectorFn = std::function<bool(AppState& state, QWidget* parent)>;
bool ShowAircraftSelector(AppState& state, QWidget* parent);

// Shows the selector again and again while no type is selected. Returns false
// (and leaves the selection empty) when a selector could not run at all, so a
// command never loops without end.
bool EnsureAircraftSelected(AppState& state, QWidget* parent, const ShowSelectorFn& show = ShowAircraftSelector);

}  // namespace quorvane::config
