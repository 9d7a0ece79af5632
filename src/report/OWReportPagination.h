#pragma once

#include <QList>
#include <QRectF>

#include <span>

// The page breaks of a printed report. Rows are rectangles in the report's coordinates, which
// grow downwards; a row's rectangle holds its top edge and not its bottom edge. A page break
// is recorded as a pair: the first row of the new page (it gets a line along its top) and the
// row before it (a line along its bottom).
struct OWReportBorderRows
{
    QList<qsizetype> topBorderRows;
    QList<qsizetype> bottomBorderRows;

    bool isEmpty() const { return topBorderRows.isEmpty(); }
    void clear()
    {
        topBorderRows.clear();
        bottomBorderRows.clear();
    }
};

namespace OWReportPagination {

// The row whose rectangle holds the vertical position y, or -1 (below the last row, or in a gap
// between rows). `rows` are sorted by their top edges.
qsizetype rowAtY(std::span<const QRectF> rows, qreal y);

// Answers the bottom edge of the page that begins at `top`, given the proposed bottom edge:
// a row that the proposed edge would cut, or that begins exactly at it, moves whole to the next
// page and the break is recorded in `borders` (once, however often the same break is asked).
// A row that begins at or above the page's top cannot move to a next page without leaving this
// one empty: it is split at `limit`, the lowest bottom edge the page may take (or at the
// proposed edge when `limit` allows no progress), and no break is recorded for it.
qreal adjustPageHeight(std::span<const QRectF> rows, qreal top, qreal proposedBottom, qreal limit,
                       OWReportBorderRows &borders);

// One page: the part of the report from `top` (included) to `bottom` (excluded).
struct Page
{
    qreal top = 0;
    qreal bottom = 0;
};

// Cuts a report of the given height into pages of `pageHeight`, every page break chosen by
// adjustPageHeight with the whole page as its limit. The border lists start empty.
QList<Page> paginate(std::span<const QRectF> rows, qreal reportHeight, qreal pageHeight,
                     OWReportBorderRows &borders);

} // namespace OWReportPagination
