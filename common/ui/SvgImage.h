// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// SVG images rendered at the screen's pixel density, so they stay crisp on
// high-DPI screens. Each is rendered once per size and ratio in a run. A
// compiled-in image may come with renderings drawn at build time
// (":/rendered/<name>@<width>x<height>.rgba", see StoredRenderingName); those
// are taken as they are instead of drawing the SVG again.
#include <QByteArray>
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QString>

namespace quorvane::ui {

// The image at its own size (or the size given), for a widget on a screen of
// the given pixel ratio (0: the application's). Null when the resource is
// missing or not an SVG.
QPixmap Render(const QString& resource, QSize logicalSize = {}, qreal devicePixelRatio = 0);
// An icon rendered only when first painted, at the size and pixel ratio it is
// painted at, and kept for the rest of the run. Null when the resource is
// missing or not an SVG.
QIcon Icon(const QString& resource, QSize logicalSize = {});
// The same for an icon offered in several sizes (a window icon).
QIcon Icon(const QString& resource, const QList<QSize>& sizes);

// "menu_configuration@900x138.rgba": the name of the stored rendering of an
// image at this many pixels.
QString StoredRenderingName(const QString& resource, QSize pixels);
// A rendering as stored: its premultiplied 0xAARRGGBB pixels as little-endian
// words, rows top to bottom without padding. Loading them gives back exactly
// what was drawn, without an image decoder or a conversion.
QByteArray ToStoredRendering(const QPixmap& rendered);

// Bounds of the element with this id in the image's own coordinates (its
// view box), or an empty rectangle when the image or the element is missing.
// Read once per image and element in a run; a compiled-in image may come with
// them found at build time (":/rendered/<name>.<id>.bounds"), taken as they are.
QRectF ElementBounds(const QString& resource, const QString& elementId);
// The same, always read from the SVG.
QRectF ReadElementBounds(const QString& resource, const QString& elementId);

// "top_a320.bar-first.bounds", and the bounds as stored there: the four
// numbers x, y, width, height as text, exact to the last bit.
QString StoredBoundsName(const QString& resource, const QString& elementId);
QByteArray ToStoredBounds(const QRectF& bounds);

}  // namespace quorvane::ui
