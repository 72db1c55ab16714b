// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ImageButton.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

namespace quorvane::ui {
namespace {

constexpr int kFrameWidth = 2;
constexpr int kCornerRadius = 9;

int PaddingOf(ImageButtonLook look) { return look == ImageButtonLook::kCommand ? 1 : 2; }

// A button too small for two corners side by side has square ones.
bool IsRounded(const QRect& rect) { return rect.width() >= 2 * kCornerRadius && rect.height() >= 2 * kCornerRadius; }

// The inside of the frame, which the fill of the pressed state covers: a
// rounded rectangle through the middle of the frame line.
QPainterPath FrameInside(const QRectF& r) {
    constexpr qreal kHalf = kFrameWidth / 2.0;
    constexpr qreal kArc = 2.0 * kCornerRadius - kFrameWidth;
    QPainterPath path;
    path.moveTo(r.left() + kCornerRadius, r.top() + kHalf);
    path.lineTo(r.right() - kCornerRadius, r.top() + kHalf);
    path.arcTo(r.right() - kHalf - kArc, r.top() + kHalf, kArc, kArc, 90, -90);
    path.lineTo(r.right() - kHalf, r.bottom() - kCornerRadius);
    path.arcTo(r.right() - kHalf - kArc, r.bottom() - kHalf - kArc, kArc, kArc, 0, -90);
    path.lineTo(r.left() + kCornerRadius, r.bottom() - kHalf);
    path.arcTo(r.left() + kHalf, r.bottom() - kHalf - kArc, kArc, kArc, 270, -90);
    path.lineTo(r.left() + kHalf, r.top() + kCornerRadius);
    path.arcTo(r.left() + kHalf, r.top() + kHalf, kArc, kArc, 180, -90);
    path.closeSubpath();
    return path;
}

// The frame line: four straight bands, each followed by the halves of the
// corner arcs that meet it. Bottom, right, left, top, and each arc in two
// halves, so that where antialiased pieces overlap they blend as the desktop's
// other rounded frames of this kind do.
void DrawFrame(QPainter& painter, const QRect& rect, const QColor& colour) {
    const qreal x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    painter.save();
    const bool rounded = IsRounded(rect);
    const qreal radius = rounded ? kCornerRadius : 0;
    constexpr qreal kArc = 2.0 * kCornerRadius - kFrameWidth;
    constexpr qreal kHalf = kFrameWidth / 2.0;
    const QRectF topLeft(x + kHalf, y + kHalf, kArc, kArc);
    const QRectF topRight(x + w - kHalf - kArc, y + kHalf, kArc, kArc);
    const QRectF bottomLeft(x + kHalf, y + h - kHalf - kArc, kArc, kArc);
    const QRectF bottomRight(x + w - kHalf - kArc, y + h - kHalf - kArc, kArc, kArc);
    struct Arc {
        const QRectF& circle;
        int startDegrees, spanDegrees;
    };
    struct Band {
        QRectF band;
        Arc first, second;
    };
    const Band bands[] = {
        {{x + radius, y + h - kFrameWidth, w - 2 * radius, kFrameWidth},
         {bottomLeft, -90, -45},
         {bottomRight, -90, 45}},
        {{x + w - kFrameWidth, y + radius, kFrameWidth, h - 2 * radius}, {topRight, 45, -45}, {bottomRight, 315, 45}},
        {{x, y + radius, kFrameWidth, h - 2 * radius}, {topLeft, 135, 45}, {bottomLeft, 180, 45}},
        {{x + radius, y, w - 2 * radius, kFrameWidth}, {topLeft, 135, -45}, {topRight, 45, 45}},
    };
    QPen pen(QBrush(colour), kFrameWidth, Qt::SolidLine, Qt::SquareCap);
    for (const Band& band : bands) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRect(band.band);
        if (!rounded) continue;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(pen);
        for (const Arc& arc : {band.first, band.second})
            painter.drawArc(arc.circle, arc.startDegrees * 16, arc.spanDegrees * 16);
    }
    painter.restore();
}

}  // namespace

ImageButton::ImageButton(const QIcon& icon, QSize iconSize, ImageButtonLook look, QWidget* parent)
    : QPushButton(parent), m_look(look) {
    setIcon(icon);
    setIconSize(iconSize);
    setCheckable(look == ImageButtonLook::kChoice);
    // Repainted as the pointer comes and goes: the frame shows it.
    setAttribute(Qt::WA_Hover);
}

int ImageButton::Inset() const { return kFrameWidth + PaddingOf(m_look); }

QSize ImageButton::sizeHint() const {
    // As a push button with only an icon measures its contents (the icon and
    // four pixels beside it), then the frame and padding around them.
    ensurePolished();
    const QSize contents = iconSize() + QSize(4, 0);
    return contents + 2 * QSize(Inset(), Inset());
}

QSize ImageButton::minimumSizeHint() const { return sizeHint(); }

bool ImageButton::event(QEvent* event) {
    if (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverLeave) update();
    return QPushButton::event(event);
}

void ImageButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    // The active window's colours, in an inactive window too.
    const QPalette& palette = this->palette();
    const QBrush highlight = palette.brush(QPalette::Active, QPalette::Highlight);
    const QBrush mid = palette.brush(QPalette::Active, QPalette::Mid);
    const bool filled = m_look == ImageButtonLook::kCommand ? (option.state & QStyle::State_Sunken) != 0
                                                            : (option.state & QStyle::State_On) != 0;
    QColor frame(Qt::transparent);
    if (filled)
        frame = highlight.color();
    else if (option.state & QStyle::State_HasFocus)
        frame = mid.color();
    else if (option.state & QStyle::State_MouseOver)
        frame = (m_look == ImageButtonLook::kCommand ? highlight : mid).color();

    QPainter painter(this);
    if (filled) {
        if (IsRounded(rect())) {
            painter.save();
            painter.setRenderHint(QPainter::Antialiasing);
            painter.fillPath(FrameInside(QRectF(rect())), highlight);
            painter.restore();
        } else {
            painter.fillRect(rect(), highlight);
        }
    }
    if (frame.alpha() != 0) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        DrawFrame(painter, rect(), frame);
        painter.restore();
    }

    // The image in the middle of what the frame and padding leave.
    QIcon::Mode mode = option.state & QStyle::State_Enabled ? QIcon::Normal : QIcon::Disabled;
    if (mode == QIcon::Normal && (option.state & QStyle::State_HasFocus)) mode = QIcon::Active;
    const QIcon::State state = option.state & QStyle::State_On ? QIcon::On : QIcon::Off;
    const QPixmap pixmap = icon().pixmap(iconSize(), painter.device()->devicePixelRatio(), mode, state);
    if (pixmap.isNull()) return;
    const QRect contents = rect().adjusted(Inset(), Inset(), -Inset(), -Inset());
    const int width = static_cast<int>(pixmap.width() / pixmap.devicePixelRatio());
    const int height = static_cast<int>(pixmap.height() / pixmap.devicePixelRatio());
    const QRect target(contents.x() + (contents.width() - width) / 2, contents.y() + (contents.height() - height) / 2,
                       width, height);
    // An image of another pixel ratio than the screen's is scaled smoothly.
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, pixmap);
}

}  // namespace quorvane::ui
