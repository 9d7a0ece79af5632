#pragma once

#include "report/OWReportEntry.h"
#include "report/OWReportPrintPhotos.h"
#include "report_gui/OWReportTableDataSource.h"

#include <QCache>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointer>

class Item;
class OWPrintableReportView;

// The report table's data source and delegate: it holds the report's rows and fills their
// views.
class OWReportViewDelegate : public QObject, public OWReportTableDataSource
{
    Q_OBJECT

public:
    static inline const QString kCellIdentifier = QStringLiteral("ReportCell");

    explicit OWReportViewDelegate(QObject *parent);
    ~OWReportViewDelegate() override;

    const QList<OWReportEntry> &dataSource() const { return m_dataSource; }
    OWPrintableReportView *reportTable() const;
    void setReportTable(OWPrintableReportView *table);

    // Takes the rows and reloads the table; page-edge lines of an earlier report go.
    void loadReportWithDataSource(const QList<OWReportEntry> &dataSource);

    qsizetype numberOfRowsInTableView(OWPrintableReportView *tableView) override;
    QWidget *viewForTableColumn(OWPrintableReportView *tableView, const QString &column,
                                qsizetype row) override;
    qreal heightOfRow(OWPrintableReportView *tableView, qsizetype row) override;
    void tableViewWillStartPrinting(OWPrintableReportView *tableView,
                                    qreal devicePixelsPerUnit) override;
    void tableViewWillPrintRows(OWPrintableReportView *tableView, qsizetype first,
                                qsizetype last) override;
    void tableViewDidEndPrinting(OWPrintableReportView *tableView) override;

    // Row heights in the report's units.
    static qreal heightOfEntry(const OWReportEntry &entry);

private:
    QImage photoForItem(Item *item, bool forPrint);

    QList<OWReportEntry> m_dataSource;
    QPointer<OWPrintableReportView> m_reportTable;
    // Screen-sized photos of the rows shown last; printing decodes the stored photo each time.
    QCache<const Item *, QImage> m_screenPhotos;
    // While printing: the stored photos, those of the rows about to be printed decoded ahead.
    OWReportPrintPhotos m_printPhotos;
};
