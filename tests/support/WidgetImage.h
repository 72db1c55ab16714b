// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A widget painted into an image at a pixel ratio, on a background of its own,
// for comparing two looks pixel for pixel.
#include <QColor>
#include <QImage>

class QWidget;

namespace quorvane::test {

QImage PaintedAt(QWidget& widget, qreal ratio, const QColor& background);

}  // namespace quorvane::test
