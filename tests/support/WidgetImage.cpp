// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/WidgetImage.h"

#include <QWidget>

namespace quorvane::test {

QImage PaintedAt(QWidget& widget, qreal ratio, const QColor& background) {
    // A 100x40 widget at ratio 2 gets 200x80 pixels.
    QImage image(widget.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(background);
    // Without DrawWindowBackground, the fill stays visible wherever the widget paints nothing.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace quorvane::test
