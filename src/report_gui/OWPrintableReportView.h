#pragma once

#include "report/OWReportPagination.h"
#include "report/OWReportPrintable.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>
#include <QRectF>

class OWReportCellView;
class OWReportTableDataSource;

// The report's table: one column of rows, drawn by their row views, that chooses its page
// breaks so that no row is cut and draws a line along the rows at every recorded break.
class OWPrintableReportView : public QAbstractScrollArea, public OWReportPrintable
{
    Q_OBJECT

public:
    static inline const QString kColumn = QStringLiteral("ReportColumn");

    explicit OWPrintableReportView(QWidget *parent);
    ~OWPrintableReportView() override;

    void setDataSource(OWReportTableDataSource *dataSource) { m_dataSource = dataSource; }
    // Asks the data source for the rows again.
    void reloadData();
    qsizetype numberOfRows() const { return m_rows.size(); }
    QRectF rectOfRow(qsizetype row) const;
    const QList<QRectF> &rowRects() const override { return m_rows; }
    qreal reportHeight() const override;
    // The width rows are laid out at: the page's while printing, else the view's (never less
    // than kMinimumLayoutWidth). Texts wrap at it, so the rows' heights follow it.
    qreal layoutWidth() const;
    static constexpr qreal kMinimumLayoutWidth = 480;
    // Lays the rows out again at the width given (0: the view's own).
    void setLayoutWidth(qreal width);
    void layOutForWidth(qreal width) override { setLayoutWidth(width); }

    // A row view with that identifier from the reuse queue, made when there is none yet.
    OWReportCellView *makeViewWithIdentifier(const QString &identifier, QObject *owner);

    // Pagination and its page-edge lines.
    const QList<qsizetype> &topBorderRows() const { return m_borders.topBorderRows; }
    const QList<qsizetype> &bottomBorderRows() const { return m_borders.bottomBorderRows; }
    OWReportBorderRows &borders() override { return m_borders; }
    void clearBorderRows();
    void adjustPageHeightNew(qreal *newBottom, qreal top, qreal proposedBottom, qreal limit);
    // Draws the row into the painter, whose coordinates are the report's, then its lines.
    void drawRow(QPainter &painter, qsizetype row, const QRectF &clipRect, qreal width,
                 bool forPrint) override;

    // True while a print job draws: row views are then filled for paper.
    bool isPrinting() const { return m_printing; }
    void beginPrinting(qreal devicePixelsPerUnit) override;
    // The rows the print job draws next, so that their photos can be made ready.
    void willPrintRows(qsizetype first, qsizetype last) override;
    void endPrinting() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void updateScrollBars();

    OWReportTableDataSource *m_dataSource = nullptr;
    QList<QRectF> m_rows;
    QHash<QString, OWReportCellView *> m_reuseQueue;
    OWReportBorderRows m_borders;
    bool m_printing = false;
    qreal m_fixedWidth = 0;
    qreal m_laidOutWidth = -1;
};
