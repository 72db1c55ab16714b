// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/ImageButton.h"

#include "common/ui/RoundedFrame.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace quorvane::ui {
namespace {

// A 2-pixel line with corners of 9.
constexpr RoundedFrame kFrame{2, 9};

int PaddingOf(ImageButtonLook look) { return look == ImageButtonLook::kCommand ? 1 : 2; }

}  // namespace

ImageButton::ImageButton(const QIcon& icon, QSize iconSize, ImageButtonLook look, QWidget* parent)
    : QPushButton(parent), m_look(look) {
    setIcon(icon);
    setIconSize(iconSize);
    setCheckable(look == ImageButtonLook::kChoice);
    // Repainted as the pointer comes and goes: the frame shows it.
    setAttribute(Qt::WA_Hover);
}

int ImageButton::Inset() const { return kFrame.width + PaddingOf(m_look); }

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
    if (filled) kFrame.Fill(painter, rect(), highlight);
    kFrame.DrawCached(painter, rect(), frame);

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
