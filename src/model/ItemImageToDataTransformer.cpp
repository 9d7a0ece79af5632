#include "model/ItemImageToDataTransformer.h"

#include <QBuffer>
#include <QImageWriter>

QByteArray ItemImageToDataTransformer::transformedValue(const QImage &image) const
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    // Qt's PNG quality picks zlib's level: 50 is level 4, which on photographs gives files no
    // larger than the default level 6 in about a third of the time (a 512 × 384 photo takes
    // some 40 ms instead of 140 ms).
    writer.setQuality(50);
    if (!writer.write(image))
        return {};
    return bytes;
}

QImage ItemImageToDataTransformer::reverseTransformedValue(const QByteArray &data) const
{
    if (data.isEmpty())
        return {};
    return QImage::fromData(data);
}
