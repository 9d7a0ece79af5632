/*
 * Holds a picture and paints it centred in the widget, keeping its proportions. The drawing is a
 * static function that needs only a painter and a rectangle, so report rows can paint photos onto
 * paper through it too.
 */
#include "report/OWReportImageView.h"

#include <QPainter>

#include <cmath>

OWReportImageView::OWReportImageView(QWidget *parent) : QWidget(parent) {}

void OWReportImageView::setImage(const QImage &image)
{
    m_image = image;
    update();
}

void OWReportImageView::drawImageFitted(QPainter &painter, const QRectF &target,
                                        const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    // A 400 x 200 picture in a 72 x 72 square becomes 72 x 36 and is placed 18 below the top.
    QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF placed(target.left() + (target.width() - size.width()) / 2,
                        target.top() + (target.height() - size.height()) / 2, size.width(),
                        size.height());
    // The pixels the picture covers on the device (a printer page, a PDF, the screen).
    const QTransform toDevice = painter.deviceTransform();
    // The square root of the area's scale gives the scale of a side. At 12.5 device pixels a unit,
    // a side of 72 covers 900 pixels.
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const QSize devicePixels(std::max(1, int(std::ceil(placed.width() * scale))),
                             std::max(1, int(std::ceil(placed.height() * scale))));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pixel of rounding is not worth resampling for.
    if (image.width() > devicePixels.width() + 1 || image.height() > devicePixels.height() + 1) {
        painter.drawImage(
            placed, image.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        painter.drawImage(placed, image);
    }
    painter.restore();
}

void OWReportImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawImageFitted(painter, rect(), m_image);
}
