// SPDX-License-Identifier: GPL-3.0-or-later
// A rounded frame box looks exactly as a frame styled by the style sheet it
// replaces, with what it holds, at 1x and 2x. (The image buttons' and the load
// bars' tests check the frame in their looks.)
#include "common/ui/RoundedFrame.h"

#include "tests/support/WidgetImage.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QtTest/QTest>
#include <memory>

namespace quorvane::ui {
namespace {

QImage Render(QWidget& widget, qreal ratio) { return test::PaintedAt(widget, ratio, QColor(230, 225, 215)); }

// A read-only figure in a box, as the fuel planner's fuel on board.
void Fill(QFrame& box, const QString& figure) {
    auto* layout = new QHBoxLayout(&box);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* field = new QLineEdit(figure, &box);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);  // neither shows the focus
    field->setFixedSize(144, 24);
    layout->addWidget(field);
}

TEST(RoundedFrameTest, BoxLooksAsTheStyleSheet) {
    const QColor colour(0x24, 0x36, 0x4d);
    const struct {
        RoundedFrame frame;
        const char* sheet;
    } cases[] = {
        {{1, 3}, "#box { border: 1px solid #24364d; border-radius: 3px; }"},
        {{2, 9}, "#box { border: 2px solid #24364d; border-radius: 9px; }"},
    };
    for (const auto& c : cases) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* styled = new QFrame(&window);
        styled->setObjectName(QStringLiteral("box"));
        styled->setFrameStyle(QFrame::Box | QFrame::Plain);
        styled->setStyleSheet(QString::fromLatin1(c.sheet));
        auto* painted = new RoundedFrameBox(c.frame, colour, &window);
        for (QFrame* box : {styled, static_cast<QFrame*>(painted)}) {
            Fill(*box, QStringLiteral("12,480"));
            row->addWidget(box);
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(painted->size(), styled->size());
        for (const qreal ratio : {1.0, 2.0})
            EXPECT_TRUE(Render(*painted, ratio) == Render(*styled, ratio)) << c.sheet << ", ratio " << ratio;
    }
}

// The kept rendering gives the very pixels Draw does, wherever the frame sits
// on the image, at 1x and 2x, in both image formats windows paint into, for an
// opaque and a translucent line; over a background of more than one colour it
// draws.
TEST(RoundedFrameTest, DrawCachedPaintsWhatDrawPaints) {
    const QColor background(230, 225, 215);
    struct Case {
        RoundedFrame frame;
        QSize size;
        QColor colour;
    };
    const Case cases[] = {
        {{2, 9}, {130, 90}, QColor(0x30, 0x8c, 0xc6)},
        {{2, 9}, {112, 62}, QColor(0x80, 0x80, 0x80, 160)},
        {{1, 3}, {40, 20}, QColor(0x24, 0x36, 0x4d)},
        {{2, 9}, {12, 12}, QColor(0x24, 0x36, 0x4d)},  // too small for round corners
    };
    for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        for (const int scale : {1, 2}) {
            for (const Case& c : cases) {
                for (const QPoint offset : {QPoint(0, 0), QPoint(3, 5), QPoint(17, 23), QPoint(41, 8)}) {
                    for (const bool plain : {true, false}) {
                        auto paint = [&](bool cached) {
                            QImage image(QSize(200, 140) * scale, format);
                            image.setDevicePixelRatio(scale);
                            image.fill(background);
                            QPainter painter(&image);
                            // A stripe across the frame's edge: not one colour beneath it.
                            if (!plain) painter.fillRect(QRect(offset + QPoint(0, 4), QSize(6, 2)), Qt::white);
                            painter.translate(offset);
                            const QRect rect(QPoint(0, 0), c.size);
                            if (cached)
                                c.frame.DrawCached(painter, rect, c.colour);
                            else
                                c.frame.Draw(painter, rect, c.colour);
                            painter.end();
                            return image;
                        };
                        // Twice: the first draws and keeps, the second copies.
                        const QImage expected = paint(false);
                        for (int round = 0; round < 2; ++round)
                            ASSERT_TRUE(paint(true) == expected)
                                << "format " << format << ", scale " << scale << ", size " << c.size.width() << "x"
                                << c.size.height() << ", offset " << offset.x() << "," << offset.y()
                                << (plain ? "" : ", striped") << ", round " << round;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace quorvane::ui
