#pragma once

#include "report/OWReportPagination.h"

#include <QList>
#include <QRectF>

class QPainter;

// What a print job asks of a report: its rows in the report's units, the page breaks it records,
// and the drawing of one row. The report window's table is one; a report laid out without a
// window (the command line's) is another.
class OWReportPrintable
{
public:
    virtual ~OWReportPrintable() = default;

    // Lays the rows out again for a page `width` units wide (0: the report's own width), since
    // long texts wrap and make their rows taller.
    virtual void layOutForWidth(qreal width) = 0;
    virtual const QList<QRectF> &rowRects() const = 0;
    virtual qreal reportHeight() const = 0;
    virtual OWReportBorderRows &borders() = 0;

    // A job starts at `devicePixelsPerUnit` device pixels per report unit, is about to draw the
    // rows from `first` to `last`, and ends. Rows are then drawn for paper.
    virtual void beginPrinting(qreal devicePixelsPerUnit) = 0;
    virtual void willPrintRows(qsizetype first, qsizetype last) = 0;
    virtual void endPrinting() = 0;

    // Draws the row into the painter, whose coordinates are the report's, then its lines.
    virtual void drawRow(QPainter &painter, qsizetype row, const QRectF &clipRect, qreal width,
                         bool forPrint) = 0;
};
