// SPDX-License-Identifier: GPL-3.0-or-later
// A load bar looks exactly as a progress bar styled by the style sheet it
// replaces, at every value of its range, at 1x and 2x.
#include "QuorvaneConfig/payload/ui/LoadBar.h"

#include "tests/support/WidgetImage.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QProgressBar>
#include <QtTest/QTest>

namespace quorvane::config {
namespace {

QString ReferenceSheet(const QColor& colour) {
    return QStringLiteral(
               "QProgressBar { background: white; border: 1px solid #24364d; border-radius: 2px; }"
               "QProgressBar::chunk { background: %1; border-radius: 1px; }")
        .arg(colour.name());
}

QImage Render(QWidget& bar, qreal ratio) { return test::PaintedAt(bar, ratio, QColor(90, 120, 150)); }

TEST(LoadBarTest, LooksAsTheStyleSheetAtEveryValue) {
    const QColor colour(0xe0, 0x60, 0x20);
    const struct {
        QSize size;
        int maximum;
    } bars[] = {
        {QSize(100, 10), 100},
        {QSize(126, 9), 174},
        {QSize(80, 8), 3},  // the fallback place
        {QSize(3, 3), 10},  // too small to round
    };
    for (const auto& b : bars) {
        QWidget window;
        window.resize(300, 100);
        QProgressBar styled(&window);
        styled.setTextVisible(false);
        styled.setStyleSheet(ReferenceSheet(colour));
        LoadBar painted(colour, &window);
        for (QProgressBar* bar : {&styled, static_cast<QProgressBar*>(&painted)}) {
            bar->setRange(0, b.maximum);
            bar->setGeometry(QRect(QPoint(4, 4), b.size));
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int value = 0; value <= b.maximum; ++value) {
            styled.setValue(value);
            painted.setValue(value);
            for (const qreal ratio : {1.0, 2.0})
                ASSERT_TRUE(Render(painted, ratio) == Render(styled, ratio))
                    << b.size.width() << "x" << b.size.height() << " of " << b.maximum << " at " << value << ", ratio "
                    << ratio;
        }
    }
}

// A station without seats has nothing to show: an empty bar, where a progress
// bar would run its busy animation.
TEST(LoadBarTest, AnEmptyRangeShowsAnEmptyBar) {
    const QColor colour(0xe0, 0x60, 0x20);
    QProgressBar styled;
    styled.setTextVisible(false);
    styled.setStyleSheet(ReferenceSheet(colour));
    styled.setRange(0, 1);
    styled.setValue(0);
    LoadBar painted(colour);
    painted.setRange(0, 0);
    painted.setValue(0);
    for (QProgressBar* bar : {&styled, static_cast<QProgressBar*>(&painted)}) {
        bar->resize(57, 14);
        bar->ensurePolished();
    }
    EXPECT_TRUE(Render(painted, 1.0) == Render(styled, 1.0));
}

}  // namespace
}  // namespace quorvane::config
