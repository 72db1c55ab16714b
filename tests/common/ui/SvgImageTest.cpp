// SPDX-License-Identifier: GPL-3.0-or-later
// Images drawn from SVG: an icon draws exactly what Render draws, at the size
// and pixel ratio it is painted at, and draws each of them once.
#include "common/ui/SvgImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <limits>

namespace quorvane::ui {
namespace {

// Shapes that show any scaling, offset or aspect error in the result.
constexpr char kSvg[] =
    "<svg xmlns='http://www.w3.org/2000/svg' width='45' height='7' viewBox='0 0 90 14'>"
    "<rect width='90' height='14' fill='#1a4d80'/><circle cx='10' cy='7' r='6' fill='#f0a030'/>"
    "<path d='M30 2 L88 12' stroke='white' stroke-width='1.5'/></svg>";

class SvgImageTest : public ::testing::Test {
protected:
    // Writes the drawing again at each call, so the tests call it once and keep the path.
    // GoogleTest builds a new fixture, and so a new m_dir, for each test.
    QString Image() { return QString::fromStdString(m_dir.Write("art.svg", kSvg)); }

private:
    test::TempDir m_dir;
};

TEST_F(SvgImageTest, IconDrawsWhatRenderDrawsAtEachRatio) {
    const QString image = Image();
    // Twice the drawing's own 45 by 7, so the comparison also covers scaling.
    const QSize size(90, 14);
    const QIcon icon = Icon(image, size);
    ASSERT_FALSE(icon.isNull());
    for (qreal ratio : {1.0, 1.5, 2.0}) {
        const QPixmap fromIcon = icon.pixmap(size, ratio);
        const QPixmap rendered = Render(image, size, ratio);
        EXPECT_EQ(fromIcon.size(), rendered.size()) << ratio;
        EXPECT_EQ(fromIcon.devicePixelRatio(), ratio);
        // Both are converted to one format, because QImage's comparison can also fail on the
        // format alone.
        EXPECT_EQ(fromIcon.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  rendered.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied))
            << ratio;
    }
    // Its own size when none is given.
    EXPECT_EQ(Icon(image).availableSizes(), QList<QSize>{QSize(45, 7)});
    // An empty size stands for the drawing's own: 45 by 7 at ratio 2 is 90 by 14 device pixels,
    // which is what QPixmap::size counts.
    EXPECT_EQ(Render(image, {}, 2.0).size(), QSize(90, 14));
}

TEST_F(SvgImageTest, EachSizeAndRatioDrawnOnce) {
    const QString image = Image();
    const QIcon icon = Icon(image, QList<QSize>{QSize(16, 16), QSize(32, 32)});
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    // A pixmap drawn anew would have a new cache key, so equal keys show that the first one was
    // handed out again. The next check shows that each ratio has its own.
    EXPECT_EQ(icon.pixmap(QSize(32, 32), 2.0).cacheKey(), icon.pixmap(QSize(32, 32), 2.0).cacheKey());
    EXPECT_NE(icon.pixmap(QSize(32, 32), 2.0).cacheKey(), icon.pixmap(QSize(32, 32), 1.0).cacheKey());
    // A later window asking for the same icon gets the same one.
    EXPECT_EQ(Icon(image, QList<QSize>{QSize(16, 16), QSize(32, 32)}).cacheKey(), icon.cacheKey());
    EXPECT_EQ(Render(image, QSize(20, 20), 1.0).cacheKey(), Render(image, QSize(20, 20), 1.0).cacheKey());
}

TEST_F(SvgImageTest, DisabledLookComesFromTheStyle) {
    const QIcon icon = Icon(Image(), QSize(90, 14));
    const QImage normal = icon.pixmap(QSize(90, 14), 1.0, QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(90, 14), 1.0, QIcon::Disabled).toImage();
    EXPECT_EQ(disabled.size(), normal.size());
    // Only the pixels may differ: the size is checked above and the format is made the same here.
    EXPECT_NE(disabled.convertToFormat(QImage::Format_ARGB32), normal.convertToFormat(QImage::Format_ARGB32));
}

// The limit applies to device pixels, size times ratio: 40000 x 1 and 20000 x 2 are refused, while
// 16000 x 2 = 32000 is still drawn.
TEST_F(SvgImageTest, SizesNoPixmapCanHoldAreNull) {
    const QString image = Image();
    EXPECT_TRUE(Render(image, QSize(40000, 10), 1.0).isNull());
    EXPECT_TRUE(Render(image, QSize(20000, 10), 2.0).isNull());
    // Four times the largest int does not fit an int, so the size must be refused rather than wrap
    // round to a small one.
    EXPECT_TRUE(Render(image, QSize(std::numeric_limits<int>::max(), 10), 4.0).isNull());
    EXPECT_FALSE(Render(image, QSize(16000, 10), 2.0).isNull());
}

TEST_F(SvgImageTest, MissingOrBrokenImagesAreNull) {
    test::TempDir dir;
    const QString broken = QString::fromStdString(dir.Write("broken.svg", "<svg"));
    for (const QString& image : {QStringLiteral(":/images/missing.svg"), broken}) {
        EXPECT_TRUE(Icon(image, QSize(10, 10)).isNull()) << image.toStdString();
        // Without a size the icon needs the one in the file, and neither file can give it.
        EXPECT_TRUE(Icon(image).isNull()) << image.toStdString();
        EXPECT_TRUE(Render(image, QSize(10, 10)).isNull()) << image.toStdString();
    }
}

}  // namespace
}  // namespace quorvane::ui
