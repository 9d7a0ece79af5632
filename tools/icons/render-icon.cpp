// render-icon: draws an SVG picture as square PNG files, one per size.
//
//     render-icon <picture.svg> <output folder> <size>...
//
// Writes <output folder>/<size>x<size>.png for every size. Used at build time for the
// application's launcher icons, so that every size is drawn from the vector art and none is a
// scaled bitmap.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 4) {
        std::fprintf(stderr, "usage: render-icon <picture.svg> <output folder> <size>...\n");
        return 2;
    }
    QSvgRenderer renderer(arguments.at(1));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", qPrintable(arguments.at(1)));
        return 1;
    }
    const QDir output(arguments.at(2));
    if (!QDir().mkpath(output.path())) {
        std::fprintf(stderr, "render-icon: cannot make %s\n", qPrintable(output.path()));
        return 1;
    }
    for (qsizetype index = 3; index < arguments.size(); ++index) {
        bool ok = false;
        const int size = arguments.at(index).toInt(&ok);
        if (!ok || size < 1 || size > 4096) {
            std::fprintf(stderr, "render-icon: not a size: %s\n", qPrintable(arguments.at(index)));
            return 2;
        }
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, size, size));
        painter.end();
        const QString file = output.filePath(QStringLiteral("%1x%1.png").arg(size));
        if (!image.save(file, "PNG")) {
            std::fprintf(stderr, "render-icon: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
