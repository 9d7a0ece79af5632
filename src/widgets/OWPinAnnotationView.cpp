/*
 * Draws a map pin and takes its tooltip and accessible texts from an annotation. The texts are
 * read when setAnnotation is called, so a later change of title shows only after another call. The
 * annotation is borrowed, and its owner has to set null here before destroying it. anchorPoint and
 * paintEvent must agree on where the tip is, or pins stand beside their coordinates.
 */
#include "widgets/OWPinAnnotationView.h"

#include "widgets/OWMapAnnotation.h"

#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int pinWidth = 22;
constexpr int pinHeight = 34;
} // namespace

OWPinAnnotationView::OWPinAnnotationView(OWMapAnnotation *annotation,
                                         const QString &reuseIdentifier, QWidget *mapView)
    : QWidget(mapView), m_reuseIdentifier(reuseIdentifier)
{
    setObjectName(QStringLiteral("pinAnnotationView"));
    setAttribute(Qt::WA_TranslucentBackground);
    resize(sizeHint());
    setAnnotation(annotation);
}

void OWPinAnnotationView::setAnnotation(OWMapAnnotation *annotation)
{
    m_annotation = annotation;
    if (!annotation) {
        setToolTip({});
        setAccessibleName({});
        return;
    }
    const QString title = annotation->title();
    const QString subtitle = annotation->subtitle();
    setToolTip(subtitle.isEmpty() ? title : title + QLatin1Char('\n') + subtitle);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
}

QPoint OWPinAnnotationView::anchorPoint() const
{
    // The middle of the bottom pixel row: a pin of 22 by 34 gives (11, 33), which is where
    // paintEvent starts its path.
    return {width() / 2, height() - 1};
}

QSize OWPinAnnotationView::sizeHint() const
{
    return {pinWidth, pinHeight};
}

void OWPinAnnotationView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    // The 1.5 pixels keep the outline of the head inside the widget. At a width of 22 the radius
    // is 9.5 and the head's centre is (11, 11).
    const double radius = w / 2 - 1.5;
    const QPointF head(w / 2, radius + 1.5);

    // A drop shadow at the tip, then the pin: a round head tapering to a point.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 60));
    painter.drawEllipse(QPointF(w / 2, h - 2), 4, 1.5);

    QPainterPath pin;
    pin.moveTo(w / 2, h - 1);
    pin.cubicTo(w / 2 - radius * 0.35, h - radius * 1.2, head.x() - radius, head.y() + radius * 0.9,
                head.x() - radius, head.y());
    // Angle 180 is the left end of the head, and a negative sweep runs clockwise, so the arc
    // passes over the top to the right end. The next curve mirrors the first one back to the tip.
    pin.arcTo(QRectF(head.x() - radius, head.y() - radius, 2 * radius, 2 * radius), 180, -180);
    pin.cubicTo(head.x() + radius, head.y() + radius * 0.9, w / 2 + radius * 0.35, h - radius * 1.2,
                w / 2, h - 1);
    const QColor red = isEnabled() ? QColor(0xe5, 0x39, 0x35) : QColor(0xa0, 0xa0, 0xa0);
    painter.setPen(QPen(red.darker(150), 1));
    painter.setBrush(red);
    painter.drawPath(pin);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawEllipse(head, radius * 0.38, radius * 0.38);
}
