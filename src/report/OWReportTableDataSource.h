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
};
