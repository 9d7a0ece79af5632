/*
 * Turns an image name into the path of an SVG in the application's resources and loads it as an
 * image or icon; resourcePath() decides for the other functions whether a picture exists.
 */
#include "model/OWImageLibrary.h"

#include <QFile>
#include <QImageReader>

QString OWImageLibrary::resourcePath(const QString &name)
{
    if (name.isEmpty())
        return {};
    QString base = name;
    // "room-general.png" leads to :/images/room-general.svg.
    if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        base.chop(4);
    // Keeps the lookup directly inside the images folder.
    if (base.contains(QLatin1Char('/')) || base.startsWith(QLatin1Char('.')))
        return {};
    const QString path = QStringLiteral(":/images/%1.svg").arg(base);
    return QFile::exists(path) ? path : QString();
}

bool OWImageLibrary::hasImage(const QString &name)
{
    return !resourcePath(name).isEmpty();
}

QImage OWImageLibrary::image(const QString &name, int size)
{
    const QString path = resourcePath(name);
    if (path.isEmpty())
        return {};
    QImageReader reader(path);
    // Has to come before read(), which renders at this size.
    reader.setScaledSize(QSize(size, size));
    return reader.read();
}

QIcon OWImageLibrary::icon(const QString &name)
{
    const QString path = resourcePath(name);
    return path.isEmpty() ? QIcon() : QIcon(path);
}
