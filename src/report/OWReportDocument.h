#pragma once

#include "report/OWReportEntry.h"
#include "report/OWReportPrintPhotos.h"
#include "report/OWReportPrintable.h"

#include <QList>
#include <QRectF>

// A report laid out for printing without a window: its rows drawn as the report window draws
// them, for a PDF written from the command line or another program.
class OWReportDocument : public OWReportPrintable
{
public:
    explicit OWReportDocument(const QList<OWReportEntry> &entries);

    const QList<OWReportEntry> &entries() const { return m_entries; }

    void layOutForWidth(qreal width) override;
    const QList<QRectF> &rowRects() const override { return m_rows; }
    qreal reportHeight() const override;
    OWReportBorderRows &borders() override { return m_borders; }
    void beginPrinting(qreal devicePixelsPerUnit) override;
    void willPrintRows(qsizetype first, qsizetype last) override;
    void endPrinting() override;
    void drawRow(QPainter &painter, qsizetype row, const QRectF &clipRect, qreal width,
                 bool forPrint) override;

private:
    QList<OWReportEntry> m_entries;
    QList<QRectF> m_rows;
    qreal m_width = -1;
    OWReportBorderRows m_borders;
    OWReportPrintPhotos m_photos;
};
