#include "model/ItemImageToDataTransformer.h"

#include <QBuffer>

QByteArray ItemImageToDataTransformer::transformedValue(const QImage &image) const
{
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

QImage ItemImageToDataTransformer::reverseTransformedValue(const QByteArray &data) const
{
    if (data.isEmpty())
        return {};
    return QImage::fromData(data);
}
