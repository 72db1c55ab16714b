// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Solid frames with round corners, painted directly, pixel for pixel as Qt's
// style sheets paint "border: Npx solid; border-radius: Rpx" and the
// background inside such a border. Style sheets cost every widget that has one
// a style of its own and a slower polish and paint; the image buttons, the
// load bars and the fuel figure's frame draw their frames with these instead.
#include <QBrush>
#include <QColor>
#include <QFrame>
#include <QRect>

class QPainter;

namespace quorvane::ui {

struct RoundedFrame {
    int width = 1;   // of the line, in pixels
    int radius = 0;  // of the corners; none on a rectangle too small for two

    // The inside up to the middle of the line, antialiased where round.
    void Fill(QPainter& painter, const QRect& rect, const QBrush& brush) const;
    // The line along the edges of rect.
    void Draw(QPainter& painter, const QRect& rect, const QColor& colour) const;
    // The same pixels as Draw, copied from a rendering kept for the line's
    // size, colour and background when all the painter's image holds where the
    // line may reach is one opaque colour (a window's plain background): the
    // antialiased corners cost more to draw than to copy. Elsewhere it draws.
    void DrawCached(QPainter& painter, const QRect& rect, const QColor& colour) const;
};

// A box drawn with such a line around what it holds (its contents sit inside
// the line, as in any frame of that width).
class RoundedFrameBox : public QFrame {
public:
    RoundedFrameBox(RoundedFrame frame, const QColor& colour, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RoundedFrame m_frame;
    QColor m_colour;
};

}  // namespace quorvane::ui
