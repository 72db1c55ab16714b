// SPDX-License-Identifier: GPL-3.0-or-later
// Renders an SVG icon into a square PNG of the given size, at build time, so
// that the bitmap icons are always drawn from the one SVG the windows show.
//
//   quorvane_render_icon INPUT.svg OUTPUT.png SIZE
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: quorvane_render_icon INPUT.svg OUTPUT.png SIZE\n", stderr);
        return 2;
    }
    char* end = nullptr;
    const long size = std::strtol(argv[3], &end, 10);
    if (end == argv[3] || *end != '\0' || size < 1 || size > 1024) {
        std::fprintf(stderr, "quorvane_render_icon: bad size '%s' (1 to 1024)\n", argv[3]);
        return 2;
    }
    // Text in the art needs the font machinery; no window is ever opened.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QGuiApplication app(qtArgc, argv);

    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "quorvane_render_icon: cannot read the SVG %s\n", argv[1]);
        return 1;
    }
    const int side = static_cast<int>(size);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        renderer.setAspectRatioMode(Qt::KeepAspectRatio);
        renderer.render(&painter, QRectF(0, 0, side, side));
    }
    if (!image.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "quorvane_render_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
