// SPDX-License-Identifier: GPL-3.0-or-later
// The renderings drawn at build time: each is its own image at its size, and
// an image or ratio without one is still drawn from the SVG.
#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "QuorvaneConfig/res/ConfigImages.h"
#include "QuorvaneConfig/res/StoredRenderings.h"
#include "common/ui/SvgImage.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QResource>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quorvane::test {
namespace {

namespace images = config::images;

// Text in the art may be anti-aliased a shade differently from one drawing to
// the next; any other difference (another image, a channel swapped, a shift)
// moves far more than this.
constexpr int kTextShade = 8;

int LargestDifference(const QPixmap& a, const QPixmap& b) {
    const QImage left = a.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage right = b.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (left.size() != right.size()) return 256;
    int largest = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto* l = reinterpret_cast<const QRgb*>(left.constScanLine(y));
        const auto* r = reinterpret_cast<const QRgb*>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x)
            largest = std::max({largest, std::abs(qRed(l[x]) - qRed(r[x])), std::abs(qGreen(l[x]) - qGreen(r[x])),
                                std::abs(qBlue(l[x]) - qBlue(r[x])), std::abs(qAlpha(l[x]) - qAlpha(r[x]))});
    }
    return largest;
}

class StoredRenderingsTest : public ::testing::Test {
protected:
    void SetUp() override { images::UseStoredRenderings(); }

    // The same SVG outside the resources, where nothing is stored for it.
    QString PlainCopy(const QString& resource) {
        QFile file(resource);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << resource.toStdString();
        const QByteArray svg = file.readAll();
        const QString name = resource.mid(resource.lastIndexOf(QLatin1Char('/')) + 1);
        return QString::fromStdString(m_dir.Write(name.toStdString(), svg.toStdString()));
    }

private:
    TempDir m_dir;
};

TEST_F(StoredRenderingsTest, EachShownImageIsStoredAtOneAndTwoTimes) {
    for (const images::ShownImage& image : images::ShownImages()) {
        const QString plain = PlainCopy(image.resource);
        for (const qreal ratio : {1.0, 2.0}) {
            const QPixmap drawn = ui::Render(plain, image.logicalSize, ratio);
            const QString stored =
                QStringLiteral(":/rendered/") + ui::StoredRenderingName(image.resource, drawn.size());
            SCOPED_TRACE(stored.toStdString());
            EXPECT_TRUE(QResource(stored).isValid());
            const QPixmap shown = ui::Render(image.resource, image.logicalSize, ratio);
            EXPECT_EQ(shown.devicePixelRatio(), ratio);
            EXPECT_LE(LargestDifference(shown, drawn), kTextShade);
            const QPixmap fromIcon = ui::Icon(image.resource, image.logicalSize).pixmap(image.logicalSize, ratio);
            EXPECT_EQ(fromIcon.toImage(), shown.toImage());
        }
    }
}

// Where the load bars sit was found at build time, to the bit, and is what
// reading the SVG finds.
TEST_F(StoredRenderingsTest, EachBarPlaceIsStoredAsTheSvgHasIt) {
    for (const images::PlacedElement& element : images::PlacedElements()) {
        SCOPED_TRACE((element.resource + QLatin1Char('#') + element.elementId).toStdString());
        const QString stored =
            QStringLiteral(":/rendered/") + ui::StoredBoundsName(element.resource, element.elementId);
        EXPECT_TRUE(QResource(stored).isValid());
        const QRectF read = ui::ReadElementBounds(PlainCopy(element.resource), element.elementId);
        EXPECT_FALSE(read.isEmpty());
        const QRectF found = ui::ElementBounds(element.resource, element.elementId);
        EXPECT_EQ(std::memcmp(&found, &read, sizeof read), 0)
            << found.x() << " " << found.y() << " " << found.width() << " " << found.height();
    }
}

// The views and the wings are shown at their own size, written down for the
// windows so that finding their stored renderings reads no SVG.
TEST_F(StoredRenderingsTest, OwnSizesAreTheSvgSizes) {
    QList<images::ShownImage> ownSize{{images::kFuelWings, images::kFuelWingsSize}};
    for (const config::AircraftCatalogueEntry& aircraft : config::AircraftCatalogue()) {
        ownSize.append({images::TopView(aircraft.type), images::kTopViewSize});
        ownSize.append({images::SideView(aircraft.type), images::kSideViewSize});
    }
    for (const images::ShownImage& image : ownSize)
        EXPECT_EQ(QSvgRenderer(image.resource).defaultSize(), image.logicalSize) << image.resource.toStdString();
}

TEST_F(StoredRenderingsTest, OtherRatiosAndImagesAreDrawnFromTheSvg) {
    // 1.5x is never stored, nor a size no window shows.
    const struct {
        QString resource;
        QSize size;
        qreal ratio;
    } cases[] = {{images::kMenuConfiguration, images::kMenuBannerSize, 1.5},
                 {images::kConfigHeader, images::kHeaderSize / 2, 1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resource.toStdString());
        const QPixmap shown = ui::Render(c.resource, c.size, c.ratio);
        ASSERT_FALSE(shown.isNull());
        EXPECT_FALSE(
            QResource(QStringLiteral(":/rendered/") + ui::StoredRenderingName(c.resource, shown.size())).isValid());
        EXPECT_LE(LargestDifference(shown, ui::Render(PlainCopy(c.resource), c.size, c.ratio)), kTextShade);
    }
}

}  // namespace
}  // namespace quorvane::test
