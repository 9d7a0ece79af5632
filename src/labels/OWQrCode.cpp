/*
 * Wraps libqrencode: encode() copies its module grid into a plain object, and paint() scales that
 * grid to the area it is given. An empty text or a failed encoding leaves the width at 0, and
 * paint() then draws nothing.
 */
#include "labels/OWQrCode.h"

#include <QPainter>
#include <QPainterPath>

#include <qrencode.h>

#include <memory>

OWQrCode OWQrCode::encode(const QString &text)
{
    OWQrCode code;
    const QByteArray utf8 = text.toUtf8();
    if (utf8.isEmpty())
        return code;
    // The 0 lets the library pick the smallest version that holds the data; the deleter frees its
    // result on each way out.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> encoded(
        QRcode_encodeData(int(utf8.size()), reinterpret_cast<const unsigned char *>(utf8.data()), 0,
                          QR_ECLEVEL_M),
        &QRcode_free);
    if (!encoded)
        return code;
    code.m_width = encoded->width;
    code.m_modules.resize(qsizetype(code.m_width) * code.m_width);
    // Only the lowest bit says dark or light; the other bits mark what a module is for.
    for (int i = 0; i < code.m_modules.size(); ++i)
        code.m_modules[i] = encoded->data[i] & 1;
    return code;
}

void OWQrCode::paint(QPainter &painter, const QRectF &area) const
{
    if (isEmpty())
        return;
    const double side = std::min(area.width(), area.height());
    const QRectF square(area.center().x() - side / 2, area.center().y() - side / 2, side, side);
    painter.save();
    painter.fillRect(square, Qt::white);
    // A code 21 modules wide counts as 21 + 8 = 29 with its quiet zone, so a 29 mm square gives
    // modules of 1 mm.
    const double module = side / (m_width + 2 * quietZone);
    const QPointF origin = square.topLeft() + QPointF(quietZone * module, quietZone * module);
    // One path of runs of dark modules, so that neighbouring modules leave no hairline gaps.
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (int y = 0; y < m_width; ++y) {
        int x = 0;
        while (x < m_width) {
            if (!isDark(x, y)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < m_width && isDark(x, y))
                ++x;
            path.addRect(QRectF(origin.x() + start * module, origin.y() + y * module,
                                (x - start) * module, module));
        }
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(path);
    painter.restore();
}
