/*
 * Turns a picture into 8-bit grey and gathers the text of each valid code ZXing finds in it.
 */
#include "labels/OWCodeReader.h"

#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

QStringList OWCodeReader::read(const QImage &image)
{
    QStringList texts;
    if (image.isNull())
        return texts;
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    // The view only points at the pixels of `gray`, and QImage pads its rows, so the stride goes
    // along.
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryRotate(true);
    for (const ZXing::Result &result : ZXing::ReadBarcodes(view, hints)) {
        if (result.isValid())
            texts.append(QString::fromStdString(result.text()));
    }
    return texts;
}
