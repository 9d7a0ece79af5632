#pragma once

#include <QString>

class OWPrintableReportView;
class QWidget;

// What the report table asks of its data source and delegate.
class OWReportTableDataSource
{
public:
    virtual ~OWReportTableDataSource() = default;
    virtual qsizetype numberOfRowsInTableView(OWPrintableReportView *tableView) = 0;
    // The filled view of a row, taken from the table's reuse queue.
    virtual QWidget *viewForTableColumn(OWPrintableReportView *tableView, const QString &column,
                                        qsizetype row) = 0;
    virtual qreal heightOfRow(OWPrintableReportView *tableView, qsizetype row) = 0;

    // Printing: a job starts at `devicePixelsPerUnit` device pixels per report unit, is about
    // to draw the rows from `first` to `last`, and ends. Row views are then filled for paper.
    virtual void tableViewWillStartPrinting(OWPrintableReportView *, qreal devicePixelsPerUnit)
    {
        (void)devicePixelsPerUnit;
    }
    virtual void tableViewWillPrintRows(OWPrintableReportView *, qsizetype first, qsizetype last)
    {
        (void)first;
        (void)last;
    }
    virtual void tableViewDidEndPrinting(OWPrintableReportView *) {}
};
