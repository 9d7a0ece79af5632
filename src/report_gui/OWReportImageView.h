#pragma once

#include <QImage>
#include <QWidget>

// The photo of a report row. It keeps the image it is given and draws it fitted into its
// rectangle, scaled from that image to the pixels of whatever it is drawn on.
class OWReportImageView : public QWidget
{
    Q_OBJECT

public:
    explicit OWReportImageView(QWidget *parent);

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);

    // Draws `image` centred in `target` (in the painter's coordinates) with its proportions
    // kept, resampled to the device pixels that `target` covers when it has more than those.
    static void drawImageFitted(QPainter &painter, const QRectF &target, const QImage &image);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
