#pragma once

#include "report/OWReportPagination.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QPainter>
#include <QString>

class OWReportPrintable;
class QPagedPaintDevice;

// What every printed page carries besides its rows.
struct OWReportPageDecoration
{
    QString buildingName;
    QString title;
    QDateTime printedAt;
};

// Prints a report table onto a paged device (a printer, a print preview, a PDF writer), one page
// at a time so that a caller can keep its window responsive and offer to cancel. Every kind of
// output goes through the same pagination: a PDF page breaks where paper would.
class OWReportPrintJob
{
    Q_DECLARE_TR_FUNCTIONS(OWReportPrintJob)

public:
    OWReportPrintJob(OWReportPrintable &report, const OWReportPageDecoration &decoration);
    ~OWReportPrintJob();
    OWReportPrintJob(const OWReportPrintJob &) = delete;
    OWReportPrintJob &operator=(const OWReportPrintJob &) = delete;

    // Prints only the pages from `first` to `last` (counted from 1; 0: no bound), as a
    // printer's page range asks. Call before begin.
    void setPageRange(int first, int last);
    // Paginates the report for the device's page and starts painting on it. The border lists
    // of the report start afresh. False (with a message) when the device cannot be painted on.
    bool begin(QPagedPaintDevice *device, QString *error);
    // The pages of the report, and the ones this job prints (a printer's page range).
    qsizetype pageCount() const { return m_pages.size(); }
    qsizetype pagesToPrint() const { return m_last - m_first + 1; }
    qsizetype pagesPrinted() const { return m_printed; }
    const QList<OWReportPagination::Page> &pages() const { return m_pages; }
    bool isDone() const { return m_next > m_last; }
    // Prints the next page; false when there is none or painting failed.
    bool printNextPage();
    // Ends painting: true when every page was printed and the device took them.
    bool end();

    // The page layout in the report's units: header, body and footer heights.
    static constexpr qreal kHeaderHeight = 40;
    static constexpr qreal kFooterHeight = 36;

private:
    void drawDecoration(qsizetype pageIndex);
    void announceRows(qsizetype pageIndex);

    OWReportPrintable &m_view;
    int m_fromPage = 0; // the page range asked for, counted from 1; 0: no bound
    int m_toPage = 0;
    OWReportPageDecoration m_decoration;
    QPainter m_painter;
    QPagedPaintDevice *m_device = nullptr;
    QList<OWReportPagination::Page> m_pages;
    qreal m_scale = 1; // device pixels per report unit
    qreal m_width = 0; // page width in report units
    qreal m_bodyHeight = 0;
    qsizetype m_first = 0; // first and last page to print
    qsizetype m_last = -1;
    qsizetype m_next = 0;
    qsizetype m_printed = 0;
    qsizetype m_announcedRow = -1; // the last row announced to the table before printing
    bool m_failed = false;
};
