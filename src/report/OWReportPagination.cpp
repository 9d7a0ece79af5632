/*
 * Chooses where a report is cut into pages so that rows stay whole where possible. paginate()
 * walks down the report, adjustPageHeight() pulls each proposed edge up to the top of the row it
 * would cut, and rowAtY() finds that row by binary search. The border lists are shared through
 * these calls and gain a pair for each new break between rows.
 */
#include "report/OWReportPagination.h"

#include <algorithm>

namespace OWReportPagination {

qsizetype rowAtY(std::span<const QRectF> rows, qreal y)
{
    // The first row whose top lies below y; the row before it is the only candidate.
    const auto after =
        std::upper_bound(rows.begin(), rows.end(), y,
                         [](qreal value, const QRectF &row) { return value < row.top(); });
    if (after == rows.begin())
        return -1;
    const auto candidate = after - 1;
    if (y >= candidate->top() && y < candidate->top() + candidate->height())
        return candidate - rows.begin();
    return -1;
}

qreal adjustPageHeight(std::span<const QRectF> rows, qreal top, qreal proposedBottom, qreal limit,
                       OWReportBorderRows &borders)
{
    const qsizetype row = rowAtY(rows, proposedBottom);
    if (row < 0)
        return proposedBottom;
    const QRectF &rect = rows[size_t(row)];
    if (rect.top() + rect.height() <= proposedBottom)
        return proposedBottom;
    if (rect.top() <= top) {
        // Taller than what is left of a page that it starts: split it.
        return (limit > top && limit <= proposedBottom) ? limit : proposedBottom;
    }
    // The same break was asked for before and is already recorded.
    if (!borders.topBorderRows.isEmpty() && borders.topBorderRows.last() == row)
        return rect.top();
    // The last break put this row at the end of its page. Now the row itself moves on, so its own
    // break replaces that one.
    if (!borders.bottomBorderRows.isEmpty() && borders.bottomBorderRows.last() == row) {
        borders.topBorderRows.removeLast();
        borders.bottomBorderRows.removeLast();
    }
    borders.topBorderRows.append(row);
    borders.bottomBorderRows.append(row - 1);
    return rect.top();
}

QList<Page> paginate(std::span<const QRectF> rows, qreal reportHeight, qreal pageHeight,
                     OWReportBorderRows &borders)
{
    borders.clear();
    QList<Page> pages;
    if (pageHeight <= 0)
        return pages;
    qreal top = 0;
    do {
        // With five rows of 40 and pages of 100, the edge at 100 cuts the third row, so the page
        // ends at 80. The next edge, 180, falls back to 160, and the last page ends at 200, the
        // report's height.
        const qreal proposed = top + pageHeight;
        qreal bottom = adjustPageHeight(rows, top, proposed, proposed, borders);
        if (bottom <= top)
            bottom = proposed; // never a page without progress
        pages.append({top, std::min(bottom, std::max(reportHeight, top))});
        // The loop tests at the end, so an empty report still gets one page, from 0 to 0.
        top = bottom;
    } while (top < reportHeight);
    return pages;
}

} // namespace OWReportPagination
