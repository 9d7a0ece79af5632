#pragma once

#include "report/OWReportEntry.h"

#include <QImage>
#include <QList>
#include <QSize>

#include <memory>

class Item;
class OWReportPhotoPrefetch;

// The photos of a report while it prints: each stored photo fitted into the device pixels it
// covers on the page, the rows about to be printed decoded ahead on other threads.
class OWReportPrintPhotos
{
public:
    OWReportPrintPhotos();
    ~OWReportPrintPhotos();
    OWReportPrintPhotos(const OWReportPrintPhotos &) = delete;
    OWReportPrintPhotos &operator=(const OWReportPrintPhotos &) = delete;

    void begin(qreal devicePixelsPerUnit);
    void willPrintRows(const QList<OWReportEntry> &entries, qsizetype first, qsizetype last);
    void end();

    // The item's photo for the page; a null image when it has none.
    QImage photoFor(Item *item);

private:
    std::unique_ptr<OWReportPhotoPrefetch> m_prefetch;
    QSize m_pixels;
};
