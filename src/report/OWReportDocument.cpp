/*
 * Stacks report rows from top to bottom and draws them on request, with no widget involved.
 * layOutForWidth() fills m_rows with one rectangle per entry, so the same index serves both lists
 * and drawRow() can rely on it. The photos are prepared between beginPrinting() and endPrinting(),
 * with willPrintRows() announcing the rows to come.
 */
#include "report/OWReportDocument.h"

#include "report/OWReportRowLayout.h"

#include <QColor>
#include <QGuiApplication>
#include <QPainter>

OWReportDocument::OWReportDocument(const QList<OWReportEntry> &entries) : m_entries(entries)
{
    // Zero selects the default width, so the row rectangles and the height are usable at once.
    layOutForWidth(0);
}

void OWReportDocument::layOutForWidth(qreal width)
{
    if (width <= 0 && m_width > 0)
        return; // a document has no width of its own to go back to
    // Without a page, the report window's usual width.
    const qreal laidOut = width > 0 ? width : OWReportRowLayout::kDefaultWidth;
    // m_width starts at -1, so the first call gets past this test and lays the rows out.
    if (laidOut == m_width)
        return;
    m_width = laidOut;
    m_rows.clear();
    m_rows.reserve(m_entries.size());
    qreal top = 0;
    for (const OWReportEntry &entry : m_entries) {
        const qreal height =
            OWReportRowLayout::heightForWidth(OWReportRowLayout::textsOfEntry(entry), laidOut,
                                              OWReportRowLayout::heightOfEntry(entry));
        // Only top and height matter here; the width of 1 is a filler that drawRow() replaces with
        // the real one. Heights of 40 and 84 give tops 0 and 40 and a report height of 124.
        m_rows.append(QRectF(0, top, 1, height));
        top += height;
    }
}

qreal OWReportDocument::reportHeight() const
{
    return m_rows.isEmpty() ? 0 : m_rows.last().bottom();
}

void OWReportDocument::beginPrinting(qreal devicePixelsPerUnit)
{
    m_photos.begin(devicePixelsPerUnit);
}

void OWReportDocument::willPrintRows(qsizetype first, qsizetype last)
{
    m_photos.willPrintRows(m_entries, first, last);
}

void OWReportDocument::endPrinting()
{
    m_photos.end();
}

void OWReportDocument::drawRow(QPainter &painter, qsizetype row, const QRectF &clipRect,
                               qreal width, bool forPrint)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const QRectF rect(0, m_rows[row].top(), width, m_rows[row].height());
    // A null clip rectangle means no clipping, so the row is drawn wherever it lies.
    if (!clipRect.isNull() && !rect.intersects(clipRect))
        return;
    const OWReportEntry &entry = m_entries[row];
    OWReportRowLayout::draw(painter, rect, rect.size(), OWReportRowLayout::textsOfEntry(entry),
                            m_photos.photoFor(entry.item()), QGuiApplication::font(),
                            QColor(Qt::black)); // black on white, on paper as in a preview
    OWReportRowLayout::drawBorders(painter, rect, row, m_borders, forPrint);
}
