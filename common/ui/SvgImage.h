#pragma once
// SVG images rendered at the screen's pixel density, so they stay crisp on
// high-DPI screens.
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

namespace quorvane::ui {

// The image at its own size (or the size given), for a widget on a screen of
// the given pixel ratio. Null when the resource is missing or not an SVG.
QPixmap Render(const QString& resource, QSize logicalSize = {}, qreal devicePixelRatio = 0);
// Pixmaps for 1x, 2x and the application's ratio.
QIcon Icon(const QString& resource, QSize logicalSize = {});

// Bounds of the element with this id in the image's own coordinates (its
// view box), or an empty rectangle when the image or the element is missing.
QRectF ElementBounds(const QString& resource, const QString& elementId);

}  // namespace quorvane::ui
