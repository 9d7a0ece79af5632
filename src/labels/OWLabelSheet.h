#pragma once

#include "labels/OWLabelLayout.h"

#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

class Item;
class QPagedPaintDevice;
class QPainter;
class Room;

// What one label shows: the QR code's text, the name, the room and the label code.
struct OWLabelContent
{
    QString qrText;
    QString name;
    QString place; // the room (and building) of an item, the building of a room
    QString code;

    static OWLabelContent forItem(const Item *item);
    static OWLabelContent forRoom(const Room *room);
};

// Paints labels: one label into a rectangle, or a run of labels onto the pages of a printer
// or PDF writer in a layout.
class OWLabelSheet
{
public:
    OWLabelSheet(OWLabelLayout layout, QList<OWLabelContent> labels, int startAt = 1);

    // Pages the labels fill; the first `startAt - 1` places of the first sheet stay empty.
    int pageCount() const;
    // Paints page `page` (from 0) with `painter`, whose device has `dotsPerMm` resolution and
    // whose origin is the page's top-left corner.
    void paintPage(QPainter &painter, int page, double dotsPerMm) const;
    // Paints every page on `device` (a QPdfWriter or a QPrinter set to this layout's page, full
    // page, no margins). False when the device couldn't be painted on.
    bool print(QPagedPaintDevice &device) const;
    // Writes the labels as a PDF file; false with `error` filled when it can't.
    bool writePdf(const QString &path, QString *error) const;

    // Paints one label's content into `rect`; the text shrinks and wraps to fit and is cut
    // with an ellipsis only when even the smallest size doesn't hold it.
    static void paintLabel(QPainter &painter, const QRectF &rect, const OWLabelContent &label,
                           double dotsPerMm);

    const OWLabelLayout &layout() const { return m_layout; }
    // The page of a layout, without margins, for a PDF writer or a printer.
    static QPageLayout pageLayout(const OWLabelLayout &layout);

private:
    OWLabelLayout m_layout;
    QList<OWLabelContent> m_labels;
    int m_skip = 0;
};
