#pragma once

#include <QByteArray>
#include <QImage>

// Converts an item's photo to the bytes kept in the store (PNG) and back.
class ItemImageToDataTransformer
{
public:
    static bool allowsReverseTransformation() { return true; }
    // PNG bytes of the image; empty for a null image.
    QByteArray transformedValue(const QImage &image) const;
    // The image decoded from stored bytes in any format Qt reads; null when undecodable.
    QImage reverseTransformedValue(const QByteArray &data) const;
};
