// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/RoundedFrame.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvane::ui {
namespace {

bool IsRounded(const QRect& rect, int radius) {
    return radius > 0 && rect.width() >= 2 * radius && rect.height() >= 2 * radius;
}

}  // namespace

void RoundedFrame::Fill(QPainter& painter, const QRect& rect, const QBrush& brush) const {
    if (!IsRounded(rect, radius)) {
        painter.fillRect(rect, brush);
        return;
    }
    // Clockwise from the top edge, through the middle of the line.
    const QRectF r(rect);
    const qreal half = width / 2.0;
    const qreal arc = 2.0 * radius - width;
    QPainterPath path;
    path.moveTo(r.left() + radius, r.top() + half);
    path.lineTo(r.right() - radius, r.top() + half);
    path.arcTo(r.right() - half - arc, r.top() + half, arc, arc, 90, -90);
    path.lineTo(r.right() - half, r.bottom() - radius);
    path.arcTo(r.right() - half - arc, r.bottom() - half - arc, arc, arc, 0, -90);
    path.lineTo(r.left() + radius, r.bottom() - half);
    path.arcTo(r.left() + half, r.bottom() - half - arc, arc, arc, 270, -90);
    path.lineTo(r.left() + half, r.top() + radius);
    path.arcTo(r.left() + half, r.top() + half, arc, arc, 180, -90);
    path.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(path, brush);
    painter.restore();
}

void RoundedFrame::Draw(QPainter& painter, const QRect& rect, const QColor& colour) const {
    if (colour.alpha() == 0 || width <= 0) return;
    const bool rounded = IsRounded(rect, radius);
    const qreal corner = rounded ? radius : 0;
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height(), line = width;
    // Each corner's arc is a quarter of a circle through the middle of the line.
    const qreal half = line / 2.0;
    const qreal arc = 2.0 * radius - line;
    const QRectF topLeft(x + half, y + half, arc, arc);
    const QRectF topRight(x + w - half - arc, y + half, arc, arc);
    const QRectF bottomLeft(x + half, y + h - half - arc, arc, arc);
    const QRectF bottomRight(x + w - half - arc, y + h - half - arc, arc, arc);
    struct Arc {
        const QRectF& circle;
        int startDegrees, spanDegrees;
    };
    // Bottom, right, left, top: each straight band, then the halves of the two
    // corner arcs it meets; the antialiased ends overlap as in a style sheet's
    // frame, so the order is part of the look.
    struct Band {
        QRectF band;
        Arc first, second;
    };
    const Band bands[] = {
        {{x + corner, y + h - line, w - 2 * corner, line}, {bottomLeft, -90, -45}, {bottomRight, -90, 45}},
        {{x + w - line, y + corner, line, h - 2 * corner}, {topRight, 45, -45}, {bottomRight, 315, 45}},
        {{x, y + corner, line, h - 2 * corner}, {topLeft, 135, 45}, {bottomLeft, 180, 45}},
        {{x + corner, y, w - 2 * corner, line}, {topLeft, 135, -45}, {topRight, 45, 45}},
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPen pen(QBrush(colour), line, Qt::SolidLine, Qt::SquareCap);
    for (const Band& band : bands) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRect(band.band);
        if (!rounded) continue;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen);
        for (const Arc& a : {band.first, band.second})
            painter.drawArc(a.circle, a.startDegrees * 16, a.spanDegrees * 16);
    }
    painter.restore();
}

RoundedFrameBox::RoundedFrameBox(RoundedFrame frame, const QColor& colour, QWidget* parent)
    : QFrame(parent), m_frame(frame), m_colour(colour) {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(frame.width);
}

void RoundedFrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_frame.Draw(painter, rect(), m_colour);
}

}  // namespace quorvane::ui
