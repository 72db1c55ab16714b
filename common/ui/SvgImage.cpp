#include "common/ui/SvgImage.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

namespace quorvane::ui {

QPixmap Render(const QString& resource, QSize logicalSize, qreal devicePixelRatio) {
    QSvgRenderer renderer(resource);
    if (!renderer.isValid()) return {};
    if (logicalSize.isEmpty()) logicalSize = renderer.defaultSize();
    if (logicalSize.isEmpty()) return {};
    if (devicePixelRatio <= 0) devicePixelRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    const QSize pixels(static_cast<int>(std::ceil(logicalSize.width() * devicePixelRatio)),
                       static_cast<int>(std::ceil(logicalSize.height() * devicePixelRatio)));
    QPixmap pixmap(pixels);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon Icon(const QString& resource, QSize logicalSize) {
    // Rendered once per run; later windows reuse the icon. The pixmaps go
    // with the application object, not after it.
    static QHash<QString, QIcon> cache;
    static const bool cleared = [] {
        qAddPostRoutine([] { cache.clear(); });
        return true;
    }();
    (void)cleared;
    const QString key = resource + QLatin1Char('@') + QString::number(logicalSize.width()) + QLatin1Char('x') +
                        QString::number(logicalSize.height());
    if (const auto found = cache.constFind(key); found != cache.constEnd()) return *found;
    QIcon icon;
    QList<qreal> ratios{1.0, 2.0};
    const qreal appRatio = qApp ? qApp->devicePixelRatio() : 1.0;
    if (!ratios.contains(appRatio)) ratios.append(appRatio);
    for (qreal ratio : ratios) {
        const QPixmap pixmap = Render(resource, logicalSize, ratio);
        if (pixmap.isNull()) return {};
        icon.addPixmap(pixmap);
    }
    cache.insert(key, icon);
    return icon;
}

QRectF ElementBounds(const QString& resource, const QString& elementId) {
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

}  // namespace quorvane::ui
