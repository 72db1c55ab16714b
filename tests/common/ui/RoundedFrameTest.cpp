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

}  // namespace
}  // namespace quorvane::ui
