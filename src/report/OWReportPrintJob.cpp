/*
 * Turns a report into painted pages. begin derives the scale from the device, lays the rows out at
 * the page's width, paginates them and opens the painter. Each printNextPage then announces coming
 * rows so their photos can be prepared, draws header and footer, and draws the rows that touch the
 * page. m_next moves through the page indices m_first to m_last, counted from 0. The destructor
 * puts the report back to its own width.
 */
#include "report/OWReportPrintJob.h"

#include "model/OWFormatting.h"
#include "report/OWReportPrintable.h"
#include "report/OWReportRowLayout.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QThread>

OWReportPrintJob::OWReportPrintJob(OWReportPrintable &report,
                                   const OWReportPageDecoration &decoration)
    : m_view(report), m_decoration(decoration)
{
}

void OWReportPrintJob::setPageRange(int first, int last)
{
    m_fromPage = std::max(0, first);
    m_toPage = std::max(0, last);
}

OWReportPrintJob::~OWReportPrintJob()
{
    // The painter has to end while its device still exists. endPrinting also runs here after end
    // or after a begin that failed, so a report must bear repeated calls.
    if (m_painter.isActive())
        m_painter.end();
    m_view.endPrinting();
    m_view.layOutForWidth(0); // back to the report's own width
}

bool OWReportPrintJob::begin(QPagedPaintDevice *device, QString *error)
{
    m_device = device;
    const int dpi = device->logicalDpiY();
    const QRect paintRect = device->pageLayout().paintRectPixels(dpi);
    // On a 300 dpi Letter page with half-inch margins the scale is 300 / 96 = 3.125, the width
    // 2250 / 3.125 = 720 units and the body 960 - 40 - 36 = 884 units.
    m_scale = qreal(dpi) / OWReportRowLayout::kUnitsPerInch;
    m_width = paintRect.width() / m_scale;
    m_bodyHeight = paintRect.height() / m_scale - kHeaderHeight - kFooterHeight;
    if (m_width < 100 || m_bodyHeight < 100) {
        if (error)
            *error = tr("The page is too small for the report.");
        return false;
    }
    // Rows are laid out at the page's width: their texts wrap there.
    m_view.layOutForWidth(m_width);
    m_pages = OWReportPagination::paginate(m_view.rowRects(), m_view.reportHeight(), m_bodyHeight,
                                           m_view.borders());
    m_first = 0;
    m_last = m_pages.size() - 1;
    if (m_fromPage > 0) {
        // Pages 3 to 5 become indices 2 to 4; numbers past the end fall back to the last page.
        m_first = std::min<qsizetype>(m_fromPage - 1, m_last);
        if (m_toPage > 0)
            m_last = std::min<qsizetype>(m_toPage - 1, m_last);
    }
    m_next = m_first;
    if (!m_painter.begin(device)) {
        if (error)
            *error = tr("The report could not be printed on this device.");
        return false;
    }
    m_view.beginPrinting(m_scale);
    // Rows before the first page to print need no photos.
    const qsizetype firstRow = OWReportPagination::rowAtY(m_view.rowRects(), m_pages[m_first].top);
    m_announcedRow = std::max<qsizetype>(0, firstRow) - 1;
    return true;
}

bool OWReportPrintJob::printNextPage()
{
    if (!m_painter.isActive() || isDone())
        return false;
    const qsizetype index = m_next++;
    // The device starts with a page open, so newPage comes only before the second and later pages
    // printed. m_printed tells this even when the range starts further in.
    if (m_printed > 0 && !m_device->newPage()) {
        m_failed = true;
        return false;
    }
    announceRows(index);
    const OWReportPagination::Page &page = m_pages[index];
    m_painter.save();
    m_painter.scale(m_scale, m_scale);
    drawDecoration(index);
    const QRectF body(0, page.top, m_width, page.bottom - page.top);
    // Report y page.top lands right under the header: for a page starting at 884 the shift is
    // -844, so 884 becomes 40. The clip, set after it, is in report coordinates and cuts rows that
    // straddle a page edge.
    m_painter.translate(0, kHeaderHeight - page.top);
    m_painter.setClipRect(body);
    const QList<QRectF> &rows = m_view.rowRects();
    qsizetype row = OWReportPagination::rowAtY(rows, page.top);
    if (row < 0)
        row = 0;
    for (; row < rows.size() && rows[row].top() < page.bottom; ++row) {
        if (rows[row].bottom() > page.top)
            m_view.drawRow(m_painter, row, body, m_width, true);
    }
    m_painter.restore();
    ++m_printed;
    return true;
}

void OWReportPrintJob::announceRows(qsizetype pageIndex)
{
    // The rows of this page and enough after it to keep every core decoding photos.
    const qsizetype ahead = std::max(32, 8 * QThread::idealThreadCount());
    const QList<QRectF> &rows = m_view.rowRects();
    qsizetype last =
        std::max<qsizetype>(0, OWReportPagination::rowAtY(rows, m_pages[pageIndex].top));
    while (last + 1 < rows.size() && rows[last + 1].top() < m_pages[pageIndex].bottom)
        ++last;
    const qsizetype until = std::min(rows.size() - 1, last + ahead);
    if (until <= m_announcedRow)
        return;
    // m_announcedRow keeps the ranges from overlapping. With 8 threads, a first page ending at row
    // 9 announces rows 0 to 73, and a next page ending at row 19 only 74 to 83.
    m_view.willPrintRows(m_announcedRow + 1, until);
    m_announcedRow = until;
}

bool OWReportPrintJob::end()
{
    m_view.endPrinting();
    const bool ended = m_painter.isActive() ? m_painter.end() : false;
    return ended && !m_failed && isDone();
}

void OWReportPrintJob::drawDecoration(qsizetype pageIndex)
{
    // Point sizes already grow with the device's dpi and the painter scales again, so one factor
    // is cancelled: at 300 dpi, 9 points become 2.88, or 12 pixels, which the painter scales by
    // 3.125 to 37.5, the size of 9 points there.
    const qreal fontScale =
        OWReportRowLayout::kUnitsPerInch / qreal(m_painter.device()->logicalDpiY());
    QFont font = QGuiApplication::font();
    font.setPointSizeF(9 * fontScale);
    QFont bold = font;
    bold.setBold(true);
    m_painter.setPen(Qt::black);

    const QRectF header(0, 0, m_width, kHeaderHeight - 12);
    m_painter.setFont(bold);
    m_painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom, m_decoration.buildingName);
    m_painter.setFont(font);
    m_painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, m_decoration.title);
    QPen rule(QColor(Qt::darkGray));
    rule.setWidthF(OWReportRowLayout::kUnitsPerInch / 144.0); // half a point
    m_painter.setPen(rule);
    m_painter.drawLine(QPointF(0, kHeaderHeight - 6), QPointF(m_width, kHeaderHeight - 6));

    const qreal footerTop = kHeaderHeight + m_bodyHeight;
    m_painter.drawLine(QPointF(0, footerTop + 6), QPointF(m_width, footerTop + 6));
    m_painter.setPen(Qt::black);
    const QRectF footer(0, footerTop + 12, m_width, kFooterHeight - 12);
    m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop,
                       tr("Printed %1").arg(OWFormatting::longDate(m_decoration.printedAt)));
    m_painter.drawText(footer, Qt::AlignRight | Qt::AlignTop,
                       tr("Page %1 of %2").arg(pageIndex + 1).arg(m_pages.size()));
}
