// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/ui/LoadBar.h"

#include "common/ui/RoundedFrame.h"

#include <QPainter>

namespace quorvane::config {
namespace {

constexpr ui::RoundedFrame kFrame{1, 2};
constexpr ui::RoundedFrame kChunk{0, 1};  // no line, round corners
const QColor kFrameColour(0x24, 0x36, 0x4d);

}  // namespace

LoadBar::LoadBar(const QColor& colour, QWidget* parent) : QProgressBar(parent), m_colour(colour) {
    setTextVisible(false);
}

void LoadBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    kFrame.Fill(painter, rect(), Qt::white);
    kFrame.Draw(painter, rect(), kFrameColour);
    // The filled part from the left, in whole pixels of the inside.
    const QRect inside = rect().adjusted(kFrame.width, kFrame.width, -kFrame.width, -kFrame.width);
    const qint64 steps = qMax<qint64>(1, qint64{maximum()} - minimum());
    const qint64 done = qint64{qMax(value(), minimum())} - minimum();
    const int filled = static_cast<int>(done * inside.width() / steps);
    if (filled > 0) kChunk.Fill(painter, QRect(inside.x(), inside.y(), filled, inside.height()), m_colour);
}

}  // namespace quorvane::config
