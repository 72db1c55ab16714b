// SPDX-License-Identifier: GPL-3.0-or-later
// An image button looks exactly as a push button styled by the style sheets
// it replaces, pixel for pixel, in every state and at 1x and 2x; and it is a
// push button in all else (clicks, checking, sizes).
#include "common/ui/ImageButton.h"

#include "tests/support/WidgetImage.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSignalSpy>
#include <QStyle>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <memory>

namespace quorvane::ui {
namespace {

// The reference looks: the style sheets these buttons had.
constexpr const char* kCommandSheet =
    "QPushButton { border: 2px solid transparent; border-radius: 9px; padding: 1px; background: transparent; }"
    "QPushButton:hover { border-color: palette(highlight); }"
    "QPushButton:focus { border-color: palette(mid); }"
    "QPushButton:pressed { border-color: palette(highlight); background: palette(highlight); }";
constexpr const char* kChoiceSheet =
    "QPushButton { border: 2px solid transparent; border-radius: 9px; padding: 2px; background: transparent; }"
    "QPushButton:hover { border-color: palette(mid); }"
    "QPushButton:focus { border-color: palette(mid); }"
    "QPushButton:checked { border-color: palette(highlight); background: palette(highlight); }";

// An image with soft edges and see-through parts, as the artwork has.
QIcon TestIcon(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 80, 160));
    painter.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(size)).adjusted(2, 2, -2, -2), 6, 6);
    painter.setBrush(QColor(240, 170, 60, 200));
    painter.drawEllipse(QRectF(4, 4, size.height() - 8, size.height() - 8));
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

enum State : unsigned { kPlain = 0, kHover = 1, kFocus = 2, kDown = 4, kChecked = 8 };

struct Pair {
    std::unique_ptr<QWidget> styledWindow, paintedWindow;
    QPushButton* styled = nullptr;
    ImageButton* painted = nullptr;
};

// Each button in a window of its own (focus is one per window), as wide as
// the window's layout makes it; the windows apart, so that the pointer is
// over one at a time.
std::unique_ptr<QWidget> Window(QPushButton* button, int width, int top) {
    auto window = std::make_unique<QWidget>();
    button->setParent(window.get());
    (new QVBoxLayout(window.get()))->addWidget(button);
    window->setFixedWidth(width);
    window->move(0, top);
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    return window;
}

Pair MakePair(ImageButtonLook look, QSize iconSize, int width) {
    Pair pair;
    const QIcon icon = TestIcon(iconSize);
    pair.styled = new QPushButton;
    pair.styled->setIcon(icon);
    pair.styled->setIconSize(iconSize);
    pair.styled->setCheckable(look == ImageButtonLook::kChoice);
    pair.styled->setStyleSheet(QString::fromLatin1(look == ImageButtonLook::kCommand ? kCommandSheet : kChoiceSheet));
    pair.styledWindow = Window(pair.styled, width, 0);
    pair.painted = new ImageButton(icon, iconSize, look);
    pair.paintedWindow = Window(pair.painted, width, 300);
    return pair;
}

// The state set on the button, its window the active one (as when a user
// points at it or tabs to it).
void SetState(QPushButton* button, unsigned state) {
    QWidget* window = button->window();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    // In, or to the window's corner, outside the button.
    QTest::mouseMove(window, (state & kHover) != 0 ? button->geometry().center() : QPoint(1, 1));
    if (state & kFocus)
        button->setFocus();
    else
        button->clearFocus();
    button->setDown((state & kDown) != 0);
    if (button->isCheckable()) button->setChecked((state & kChecked) != 0);
}

QImage Render(QWidget* button, qreal ratio) { return test::PaintedAt(*button, ratio, QColor(200, 200, 200)); }

TEST(ImageButtonTest, LooksAsTheStyleSheetsInEveryState) {
    const struct {
        ImageButtonLook look;
        QSize iconSize;
        int width;
    } buttons[] = {
        {ImageButtonLook::kCommand, QSize(450, 69), 520},
        {ImageButtonLook::kChoice, QSize(200, 65), 300},
        {ImageButtonLook::kCommand, QSize(31, 9), 60},  // too low for round corners
    };
    const unsigned states[] = {kPlain,
                               kHover,
                               kFocus,
                               kHover | kFocus,
                               kDown,
                               kDown | kFocus,
                               kDown | kHover,
                               kChecked,
                               kChecked | kFocus,
                               kChecked | kHover,
                               kChecked | kDown | kFocus};
    for (const auto& b : buttons) {
        Pair pair = MakePair(b.look, b.iconSize, b.width);
        ASSERT_EQ(pair.painted->sizeHint(), pair.styled->sizeHint());
        ASSERT_EQ(pair.painted->size(), pair.styled->size());
        for (const unsigned state : states) {
            for (const qreal ratio : {1.0, 2.0}) {
                SetState(pair.styled, state);
                const QImage expected = Render(pair.styled, ratio);
                SetState(pair.painted, state);
                const QImage actual = Render(pair.painted, ratio);
                EXPECT_TRUE(actual == expected) << "look " << static_cast<int>(b.look) << ", icon "
                                                << b.iconSize.width() << ", state " << state << ", ratio " << ratio;
                if (actual != expected && qEnvironmentVariableIsSet("QUORVANE_KEEP_IMAGES")) {
                    const QString name = QStringLiteral("/tmp/imagebutton-%1-%2-%3-%4")
                                             .arg(static_cast<int>(b.look))
                                             .arg(b.iconSize.width())
                                             .arg(state)
                                             .arg(ratio);
                    expected.save(name + QStringLiteral("-expected.png"));
                    actual.save(name + QStringLiteral("-actual.png"));
                }
            }
        }
    }
}

// A desktop whose colours differ between active and inactive windows: the
// frame keeps the active ones.
TEST(ImageButtonTest, LooksAsTheStyleSheetsInAnInactiveWindow) {
    const QPalette desktop = QApplication::palette();
    QPalette palette = desktop;
    palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(200, 40, 40));
    palette.setColor(QPalette::Inactive, QPalette::Mid, QColor(40, 200, 40));
    palette.setColor(QPalette::Active, QPalette::Highlight, QColor(40, 40, 200));
    QApplication::setPalette(palette);
    Pair pair = MakePair(ImageButtonLook::kChoice, QSize(200, 65), 300);
    QWidget other;
    other.move(400, 0);
    other.show();
    for (const unsigned state : {unsigned{kChecked}, kChecked | kHover, unsigned{kHover}}) {
        SetState(pair.styled, state);
        QApplication::setActiveWindow(&other);
        const QImage expected = Render(pair.styled, 1.0);
        SetState(pair.painted, state);
        QApplication::setActiveWindow(&other);
        EXPECT_FALSE(pair.painted->window()->isActiveWindow());
        EXPECT_TRUE(Render(pair.painted, 1.0) == expected) << "state " << state;
    }
    QApplication::setPalette(desktop);
}

TEST(ImageButtonTest, ClicksAndChecksAsAPushButton) {
    Pair pair = MakePair(ImageButtonLook::kChoice, QSize(40, 20), 120);
    EXPECT_TRUE(pair.painted->isCheckable());
    QSignalSpy clicked(pair.painted, &QAbstractButton::clicked);
    QTest::mouseClick(pair.painted, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_TRUE(pair.painted->isChecked());
    pair.painted->setFocus();
    QTest::keyClick(pair.painted, Qt::Key_Space);
    EXPECT_EQ(clicked.count(), 2);

    ImageButton command(TestIcon(QSize(40, 20)), QSize(40, 20), ImageButtonLook::kCommand);
    EXPECT_FALSE(command.isCheckable());
}

}  // namespace
}  // namespace quorvane::ui
