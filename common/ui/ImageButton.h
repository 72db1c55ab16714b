// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A push button that is its image: no bevel, only a rounded 2-pixel frame
// that shows hover, focus and the pressed (or, for a choice, checked) state,
// painted directly. Style sheets gave the same look, but set up a style of
// their own per button and made every opening of the windows that show many
// of them several times dearer.
#include <QPushButton>

namespace quorvane::ui {

enum class ImageButtonLook {
    kCommand,  // runs a command: the frame fills while pressed
    kChoice,   // one of several (checkable): the frame fills while chosen
};

class ImageButton : public QPushButton {
    Q_OBJECT
public:
    ImageButton(const QIcon& icon, QSize iconSize, ImageButtonLook look, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int Inset() const;  // frame and padding, on each side

    ImageButtonLook m_look;
};

}  // namespace quorvane::ui
