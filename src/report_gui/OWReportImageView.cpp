/*
 * Keeps one image and paints it over the whole widget through the fitting code of
 * OWReportRowLayout.
 */
#include "report_gui/OWReportImageView.h"

#include "report/OWReportRowLayout.h"

#include <QPainter>

OWReportImageView::OWReportImageView(QWidget *parent) : QWidget(parent) {}

void OWReportImageView::setImage(const QImage &image)
{
    m_image = image;
    // Only schedules the repaint, so several changes in a row cost one paint.
    update();
}

void OWReportImageView::drawImageFitted(QPainter &painter, const QRectF &target,
                                        const QImage &image)
{
    OWReportRowLayout::drawImageFitted(painter, target, image);
}

void OWReportImageView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawImageFitted(painter, rect(), m_image);
}
