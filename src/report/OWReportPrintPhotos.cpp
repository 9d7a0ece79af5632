/*
 * Supplies row photos at page resolution: begin sizes the pixel box and creates the prefetch,
 * willPrintRows queues the coming rows, photoFor collects each result, and end drops the prefetch
 * with the photos nobody took.
 */
#include "report/OWReportPrintPhotos.h"

#include "model/Item.h"
#include "report/OWReportPhotoPrefetch.h"
#include "report/OWReportRowLayout.h"

#include <cmath>

OWReportPrintPhotos::OWReportPrintPhotos() = default;

OWReportPrintPhotos::~OWReportPrintPhotos() = default;

void OWReportPrintPhotos::begin(qreal devicePixelsPerUnit)
{
    // At 3.125 pixels per unit the 72-unit square needs 225 pixels a side.
    const int side = int(std::ceil(OWReportRowLayout::kPhotoSide * devicePixelsPerUnit));
    m_pixels = QSize(side, side);
    m_prefetch = std::make_unique<OWReportPhotoPrefetch>(m_pixels);
}

void OWReportPrintPhotos::willPrintRows(const QList<OWReportEntry> &entries, qsizetype first,
                                        qsizetype last)
{
    if (!m_prefetch)
        return;
    for (qsizetype row = std::max<qsizetype>(0, first); row <= last && row < entries.size();
         ++row) {
        if (Item *item = entries[row].item())
            m_prefetch->request(item);
    }
}

void OWReportPrintPhotos::end()
{
    m_prefetch.reset();
    m_pixels = QSize();
}

QImage OWReportPrintPhotos::photoFor(Item *item)
{
    if (!item || !item->hasImage())
        return {};
    // The stored photo, fitted into the pixels it covers on the page.
    QImage photo = m_prefetch ? m_prefetch->take(item) : QImage();
    // The prefetch hands a photo over once, so a row drawn on two pages is decoded here the second
    // time. Before begin and after end the box is empty and the item's own image is used.
    if (photo.isNull())
        photo = m_pixels.isEmpty() ? item->image()
                                   : OWReportPhotoPrefetch::decode(item->imageData(), m_pixels);
    return photo;
}
