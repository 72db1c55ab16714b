#pragma once
// The aircraft selector: five image buttons, one per type, in one radio group.
// A click only records the type; the selector closes with its button,
// Escape, Enter or the close box.
#include "QuorvaneConfig/shell/AircraftType.h"
#include "QuorvaneConfig/shell/AppState.h"

#include <QDialog>
#include <functional>

class QAbstractButton;
class QButtonGroup;

namespace quorvane::config {

class CAircraftSelector : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDC_A318 = 1008;
    static constexpr int IDC_A319 = 1009;
    static constexpr int IDC_A320 = 1010;
    static constexpr int IDC_A321 = 1011;
    static constexpr int IDC_ACJ = 1012;
    static constexpr int IDC_CLOSE = 2;

    explicit CAircraftSelector(AppState& state, QWidget* parent = nullptr);

    // The type button of a type (tests, screenshots); nullptr for None.
    QAbstractButton* TypeButton(AircraftType type) const;
    // True once the selector was closed by the user (button, keys, close box);
    // false when its modal run ended without that.
    bool ClosedByUser() const { return closedByUser_; }

    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    AppState& state_;
    QButtonGroup* group_ = nullptr;
    bool closedByUser_ = false;
};

// Shows one selector modally; returns whether it ran and was closed by the user.
using ShowSelectorFn = std::function<bool(AppState& state, QWidget* parent)>;
bool ShowAircraftSelector(AppState& state, QWidget* parent);

// Shows the selector again and again while no type is selected. Returns false
// (and leaves the selection empty) when a selector could not run at all, so a
// command never loops without end.
bool EnsureAircraftSelected(AppState& state, QWidget* parent, const ShowSelectorFn& show = ShowAircraftSelector);

}  // namespace quorvane::config
