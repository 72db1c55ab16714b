// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/ui/SvgImage.h"

#include <QApplication>
#include <QHash>
#include <QIconEngine>
#include <QPainter>
#include <QResource>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QtEndian>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

namespace quorvane::ui {
namespace {

// Holds its entries until the application object goes: pixmaps must not
// outlive it.
template <typename Value>
QHash<QString, Value>& RunCache() {
    static QHash<QString, Value> cache;
    static const bool cleared = [] {
        qAddPostRoutine([] { cache.clear(); });
        return true;
    }();
    (void)cleared;
    return cache;
}

QString SizeKey(const QString& resource, QSize size) {
    return resource + QLatin1Char('@') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height());
}

// A cache key: the text, then each number's bits as UTF-16 units. Exact, and
// without formatting numbers on every lookup (windows look up their images
// each time they open, their icons each time they paint).
class CacheKey {
public:
    explicit CacheKey(const QString& text, qsizetype numbers = 4) {
        m_key.reserve(text.size() + 1 + 4 * numbers);
        m_key += text;
        m_key += QChar(u'\0');
    }
    CacheKey& Add(QSize size) { return Add(size.width()).Add(size.height()); }
    CacheKey& Add(int n) { return AddBits(static_cast<quint32>(n), 2); }
    CacheKey& Add(qreal x) {
        quint64 bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        return AddBits(bits, 4);
    }
    const QString& Text() const { return m_key; }

private:
    CacheKey& AddBits(quint64 bits, int units) {
        for (int i = 0; i < units; ++i, bits >>= 16) m_key += QChar(static_cast<char16_t>(bits & 0xFFFF));
        return *this;
    }
    QString m_key;
};

// Exactly this many pixels of the image.
QPixmap RenderPixels(QSvgRenderer& renderer, QSize pixels) {
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return pixmap;
}

QString StoredRenderingPath(const QString& resource, QSize pixels) {
    return QStringLiteral(":/rendered/") + StoredRenderingName(resource, pixels);
}

bool HasStoredRendering(const QString& resource, QSize pixels) {
    return resource.startsWith(QLatin1String(":/")) && QResource(StoredRenderingPath(resource, pixels)).isValid();
}

// The rendering drawn at build time for exactly these pixels, or null.
QPixmap StoredRendering(const QString& resource, QSize pixels) {
    // The stored bytes are the pixels' little-endian words, as painting holds
    // them on such a machine; elsewhere the SVG is drawn.
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) return {};
    if (!resource.startsWith(QLatin1String(":/"))) return {};
    const QResource stored(StoredRenderingPath(resource, pixels));
    if (!stored.isValid()) return {};
    const QByteArray bytes = stored.uncompressedData();
    const qsizetype rowBytes = qsizetype{pixels.width()} * 4;
    if (bytes.size() != rowBytes * pixels.height()) return {};
    // Copied row by row into an image of its own: the resource's bytes need
    // not be aligned as pixels must, and go away with `bytes`.
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    for (int y = 0; y < pixels.height(); ++y)
        std::memcpy(image.scanLine(y), bytes.constData() + rowBytes * y, static_cast<std::size_t>(rowBytes));
    return QPixmap::fromImage(std::move(image));
}

// Exactly this many pixels of the image: its stored rendering when there is
// one, else drawn now (the SVG read on first need and kept in `renderer`).
QPixmap Draw(const QString& resource, QSize pixels, std::unique_ptr<QSvgRenderer>& renderer) {
    if (QPixmap stored = StoredRendering(resource, pixels); !stored.isNull()) return stored;
    if (!renderer) renderer = std::make_unique<QSvgRenderer>(resource);
    if (!renderer->isValid()) return {};
    return RenderPixels(*renderer, pixels);
}

// Empty when the image would be empty or larger than any pixmap can be.
QSize PixelsAt(QSize logicalSize, qreal devicePixelRatio) {
    constexpr double kMostPixels = 32767;
    const double width = std::ceil(logicalSize.width() * devicePixelRatio);
    const double height = std::ceil(logicalSize.height() * devicePixelRatio);
    if (!(width >= 1 && width <= kMostPixels && height >= 1 && height <= kMostPixels)) return {};
    return {static_cast<int>(width), static_cast<int>(height)};
}

// Draws the image when a pixmap of a size is first asked for, and keeps it.
class SvgIconEngine : public QIconEngine {
public:
    SvgIconEngine(const QString& resource, QList<QSize> sizes, std::unique_ptr<QSvgRenderer> renderer = nullptr)
        : m_resource(resource), m_sizes(std::move(sizes)), m_renderer(std::move(renderer)) {}

    QIconEngine* clone() const override { return new SvgIconEngine(m_resource, m_sizes); }
    QString key() const override { return QStringLiteral("quorvane-svg"); }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return m_sizes; }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    bool isNull() override { return m_sizes.isEmpty(); }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override { return Pixels(size, mode, 1.0); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        painter->drawPixmap(rect, Pixels(rect.size() * ratio, mode, ratio));
    }

    void virtual_hook(int id, void* data) override {
        if (id == QIconEngine::ScaledPixmapHook) {
            // The size asked for is in device pixels already.
            auto* argument = static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            argument->pixmap = Pixels(argument->size, argument->mode, argument->scale);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    QPixmap Pixels(QSize pixels, QIcon::Mode mode, qreal ratio) {
        if (pixels.isEmpty()) return {};
        const QString key = CacheKey(QString()).Add(static_cast<int>(mode)).Add(pixels).Add(ratio).Text();
        if (const auto found = m_pixmaps.constFind(key); found != m_pixmaps.constEnd()) return *found;
        QPixmap pixmap;
        if (mode == QIcon::Normal || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
            pixmap = Draw(m_resource, pixels, m_renderer);
        } else {
            // Disabled, active and selected looks come from the style, as for any icon.
            const QPixmap normal = Pixels(pixels, QIcon::Normal, ratio);
            if (normal.isNull()) return {};
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            pixmap = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        }
        if (pixmap.isNull()) return {};
        pixmap.setDevicePixelRatio(ratio);
        m_pixmaps.insert(key, pixmap);
        return pixmap;
    }

    QString m_resource;
    QList<QSize> m_sizes;
    std::unique_ptr<QSvgRenderer> m_renderer;
    QHash<QString, QPixmap> m_pixmaps;
};

}  // namespace

QPixmap Render(const QString& resource, QSize logicalSize, qreal devicePixelRatio) {
    if (devicePixelRatio <= 0) devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    auto& cache = RunCache<QPixmap>();
    const QString key = CacheKey(resource).Add(logicalSize).Add(devicePixelRatio).Text();
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    std::unique_ptr<QSvgRenderer> renderer;
    if (logicalSize.isEmpty()) {
        renderer = std::make_unique<QSvgRenderer>(resource);
        if (!renderer->isValid()) return {};
        logicalSize = renderer->defaultSize();
        if (logicalSize.isEmpty()) return {};
    }
    const QSize pixels = PixelsAt(logicalSize, devicePixelRatio);
    if (pixels.isEmpty()) return {};
    QPixmap pixmap = Draw(resource, pixels, renderer);
    if (pixmap.isNull()) return {};
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon Icon(const QString& resource, QSize logicalSize) {
    if (logicalSize.isEmpty()) {
        const QSvgRenderer renderer(resource);
        if (!renderer.isValid()) return {};
        logicalSize = renderer.defaultSize();
    }
    return Icon(resource, QList<QSize>{logicalSize});
}

QIcon Icon(const QString& resource, const QList<QSize>& sizes) {
    // Later windows reuse the icon and the pixmaps it has drawn.
    auto& cache = RunCache<QIcon>();
    CacheKey keyText(resource, 2 * sizes.size());
    for (const QSize& size : sizes) keyText.Add(size);
    const QString& key = keyText.Text();
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    if (sizes.isEmpty()) return {};
    // Only whether the resource is an image is checked now; drawing waits. A
    // stored rendering of it says so without reading the SVG.
    std::unique_ptr<QSvgRenderer> renderer;
    if (!HasStoredRendering(resource, sizes.front())) {
        renderer = std::make_unique<QSvgRenderer>(resource);
        if (!renderer->isValid()) return {};
    }
    QIcon icon(new SvgIconEngine(resource, sizes, std::move(renderer)));
    cache.insert(key, icon);
    return icon;
}

namespace {

// "menu_configuration" for ":/images/menu_configuration.svg": what the stored
// files of an image are named after.
QString ImageName(const QString& resource) {
    QString name = resource.mid(resource.lastIndexOf(QLatin1Char('/')) + 1);
    if (name.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

}  // namespace

QString StoredRenderingName(const QString& resource, QSize pixels) {
    return SizeKey(ImageName(resource), pixels) + QLatin1String(".rgba");
}

QByteArray ToStoredRendering(const QPixmap& rendered) {
    const QImage image = rendered.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QByteArray bytes;
    bytes.reserve(qsizetype{image.width()} * image.height() * 4);
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 word = qToLittleEndian(quint32{row[x]});
            bytes.append(reinterpret_cast<const char*>(&word), sizeof word);
        }
    }
    return bytes;
}

QString StoredBoundsName(const QString& resource, const QString& elementId) {
    return ImageName(resource) + QLatin1Char('.') + elementId + QLatin1String(".bounds");
}

QByteArray ToStoredBounds(const QRectF& bounds) {
    QByteArray text;
    for (const qreal value : {bounds.x(), bounds.y(), bounds.width(), bounds.height()}) {
        if (!text.isEmpty()) text += ' ';
        text += QByteArray::number(value, 'g', 17);
    }
    return text;
}

namespace {

// Found at build time, or nothing (also for stored text that is not four numbers).
std::optional<QRectF> StoredBounds(const QString& resource, const QString& elementId) {
    if (!resource.startsWith(QLatin1String(":/"))) return std::nullopt;
    const QResource stored(QStringLiteral(":/rendered/") + StoredBoundsName(resource, elementId));
    if (!stored.isValid()) return std::nullopt;
    const QList<QByteArray> numbers = stored.uncompressedData().split(' ');
    if (numbers.size() != 4) return std::nullopt;
    qreal values[4] = {};
    for (qsizetype i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = numbers[i].toDouble(&ok);
        if (!ok) return std::nullopt;
    }
    return QRectF(values[0], values[1], values[2], values[3]);
}

}  // namespace

QRectF ReadElementBounds(const QString& resource, const QString& elementId) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid() || !renderer.elementExists(elementId)) return {};
    const QRectF bounds = renderer.transformForElement(elementId).mapRect(renderer.boundsOnElement(elementId));
    // The view box is in pixels of the image's own size.
    const QRectF box = renderer.viewBoxF();
    const QSizeF size = renderer.defaultSize();
    if (box.isEmpty() || size.isEmpty()) return bounds;
    return QRectF((bounds.x() - box.x()) * size.width() / box.width(),
                  (bounds.y() - box.y()) * size.height() / box.height(), bounds.width() * size.width() / box.width(),
                  bounds.height() * size.height() / box.height());
}

QRectF ElementBounds(const QString& resource, const QString& elementId) {
    // Each reading parses the whole image: later windows reuse the answer.
    auto& cache = RunCache<QRectF>();
    const QString key = resource + QLatin1Char('#') + elementId;
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    const std::optional<QRectF> stored = StoredBounds(resource, elementId);
    const QRectF bounds = stored ? *stored : ReadElementBounds(resource, elementId);
    cache.insert(key, bounds);
    return bounds;
}

}  // namespace quorvane::ui
