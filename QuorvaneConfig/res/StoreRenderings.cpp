// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the images the windows show, at 1x and 2x, at build time, finds where
// the load bars sit on the views, and lists both for the resource compiler: no
// window then reads an SVG as it opens. Each is what ui::Render and
// ui::ElementBounds find at run time, to the pixel and to the bit.
//
//   quorvane_store_renderings OUTPUT_DIR     (writes *.rgba, *.bounds and renderings.qrc)
#include "QuorvaneConfig/res/ConfigImages.h"
#include "common/ui/SvgImage.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSet>

#include <cstdio>

namespace {

// Other pixel ratios are drawn when first shown.
constexpr qreal kStoredRatios[] = {1.0, 2.0};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: quorvane_store_renderings OUTPUT_DIR\n", stderr);
        return 2;
    }
    // Text in the art needs the font machinery; no window is ever opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "quorvane_store_renderings: cannot make %s\n", argv[1]);
        return 1;
    }
    QByteArray qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n  <qresource prefix=\"/rendered\">\n";
    QSet<QString> stored;
    // 1x first: a 2x rendering of the same pixels as a 1x one is not stored twice.
    for (const qreal ratio : kStoredRatios) {
        for (const quorvane::config::images::ShownImage& image : quorvane::config::images::ShownImages()) {
            const QPixmap rendered = quorvane::ui::Render(image.resource, image.logicalSize, ratio);
            if (rendered.isNull()) {
                std::fprintf(stderr, "quorvane_store_renderings: cannot draw %s\n", qPrintable(image.resource));
                return 1;
            }
            const QString name = quorvane::ui::StoredRenderingName(image.resource, rendered.size());
            if (stored.contains(name)) continue;
            stored.insert(name);
            QFile file(output.filePath(name));
            const QByteArray bytes = quorvane::ui::ToStoredRendering(rendered);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
                std::fprintf(stderr, "quorvane_store_renderings: cannot write %s\n", qPrintable(output.filePath(name)));
                return 1;
            }
            // At 1x, the pixels are used straight from the program's file;
            // the four times larger 2x ones are worth compressing.
            qrc += ratio == 1.0 ? "    <file compression-algorithm=\"none\">" : "    <file>";
            qrc += name.toUtf8() + "</file>\n";
        }
    }
    // Where the load bars sit on the views.
    for (const quorvane::config::images::PlacedElement& element : quorvane::config::images::PlacedElements()) {
        const QRectF bounds = quorvane::ui::ReadElementBounds(element.resource, element.elementId);
        if (bounds.isEmpty()) {
            std::fprintf(stderr, "quorvane_store_renderings: %s has no element %s\n", qPrintable(element.resource),
                         qPrintable(element.elementId));
            return 1;
        }
        const QString name = quorvane::ui::StoredBoundsName(element.resource, element.elementId);
        QFile file(output.filePath(name));
        const QByteArray bytes = quorvane::ui::ToStoredBounds(bounds);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
            std::fprintf(stderr, "quorvane_store_renderings: cannot write %s\n", qPrintable(output.filePath(name)));
            return 1;
        }
        qrc += "    <file compression-algorithm=\"none\">" + name.toUtf8() + "</file>\n";
    }
    qrc += "  </qresource>\n</RCC>\n";
    QFile list(output.filePath(QStringLiteral("renderings.qrc")));
    if (!list.open(QIODevice::WriteOnly) || list.write(qrc) != qrc.size() || !list.flush()) {
        std::fprintf(stderr, "quorvane_store_renderings: cannot write %s\n", qPrintable(list.fileName()));
        return 1;
    }
    return 0;
}
