// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/RoundedFrame.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>

#include <cstring>
#include <map>
#include <tuple>

namespace quorvane::ui {
namespace {

bool IsRounded(const QRect& rect, int radius) {
    return radius > 0 && rect.width() >= 2 * radius && rect.height() >= 2 * radius;
}

// How far past rect the line's antialiased ends may put a pixel.
int Margin(const RoundedFrame& frame) { return frame.width + 1; }

// Where the line of frame may put a pixel, in the area of its rect grown by
// the margin, at scale: all but what lies farther inside than the corner
// radius, the width and a pixel.
QRegion Reach(const RoundedFrame& frame, QSize grown, int scale) {
    const QRect area(QPoint(0, 0), grown * scale);
    const int inset = (Margin(frame) + frame.radius + frame.width + 1) * scale;
    QRegion region(area);
    const QRect inner = area.adjusted(inset, inset, -inset, -inset);
    if (inner.isValid()) region -= QRegion(inner);
    return region;
}

// The line drawn once over the plain pixel value, in the image format and at
// the scale it is copied to, with the margin around it; a few are kept (a
// window's looks).
const QImage& KeptRendering(const RoundedFrame& frame, QSize size, int scale, QImage::Format format, QRgb plain,
                            const QColor& colour) {
    using Key = std::tuple<int, int, int, int, int, int, QRgb, quint64>;
    static std::map<Key, QImage> kept;
    const Key key{frame.width, frame.radius,   size.width(), size.height(), scale, static_cast<int>(format),
                  plain,       colour.rgba64()};
    if (const auto found = kept.find(key); found != kept.end()) return found->second;
    if (kept.size() >= 32) kept.clear();
    const int margin = Margin(frame);
    QImage image((size + QSize(2 * margin, 2 * margin)) * scale, format);
    image.fill(plain);
    image.setDevicePixelRatio(scale);
    QPainter painter(&image);
    frame.Draw(painter, QRect(QPoint(margin, margin), size), colour);
    painter.end();
    image.setDevicePixelRatio(1);  // copied pixel for pixel
    return kept.emplace(key, std::move(image)).first->second;
}

// Copies the kept rendering when every condition for the same pixels holds:
// a raster image of 32-bit pixels, whole device pixels at a scale the copy
// undoes exactly, no clip of the painter's own, and one opaque pixel value
// wherever the line may reach and the paint may change pixels. False when it
// copied nothing.
bool CopyKept(const RoundedFrame& frame, QPainter& painter, const QRect& rect, const QColor& colour) {
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping()) return false;
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0) return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image) return false;
    const QImage& image = *static_cast<const QImage*>(device);
    const QImage::Format format = image.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) return false;
    const QTransform transform = painter.deviceTransform();
    const qreal ratio = transform.m11();
    if (transform.type() > QTransform::TxScale || transform.m22() != ratio || (ratio != 1.0 && ratio != 2.0))
        return false;
    const int scale = static_cast<int>(ratio);
    const int margin = Margin(frame);
    const QRect grown = rect.adjusted(-margin, -margin, margin, margin);
    const QPointF origin = transform.map(QPointF(grown.topLeft()));
    const QPoint at = origin.toPoint();
    if (origin.x() != at.x() || origin.y() != at.y()) return false;  // exactly, not as QPointF compares
    QRegion changed = Reach(frame, grown.size(), scale).translated(at) & image.rect();
    if (const QRegion system = engine->systemClip(); !system.isEmpty()) changed &= system;
    if (changed.isEmpty()) return false;
    const QPoint first = changed.begin()->topLeft();
    const QRgb plain = reinterpret_cast<const QRgb*>(image.constScanLine(first.y()))[first.x()];
    if (qAlpha(plain) != 255) return false;
    for (const QRect& part : changed) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = part.left(); x <= part.right(); ++x)
                if (line[x] != plain) return false;
        }
    }
    const QImage& kept = KeptRendering(frame, rect.size(), scale, format, plain, colour);
    // Straight into the pixels the engine paints (a clipped image drawn
    // through the painter takes its slow path): only where it may paint and
    // the line may reach, as drawing would.
    for (const QRect& part : changed) {
        const auto bytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
        for (int y = part.top(); y <= part.bottom(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(y)));
            const auto* from = reinterpret_cast<const QRgb*>(kept.constScanLine(y - at.y()));
            std::memcpy(line + part.left(), from + (part.left() - at.x()), bytes);
        }
    }
    return true;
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

void RoundedFrame::DrawCached(QPainter& painter, const QRect& rect, const QColor& colour) const {
    if (colour.alpha() == 0 || width <= 0) return;
    if (!CopyKept(*this, painter, rect, colour)) Draw(painter, rect, colour);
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
