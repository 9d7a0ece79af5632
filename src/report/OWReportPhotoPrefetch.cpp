/*
 * Decodes item photos on a private thread pool: request queues a decoding that touches no members,
 * and take waits for it, hands the image over and forgets the job, so a second take answers a null
 * image.
 */
#include "report/OWReportPhotoPrefetch.h"

#include "model/Item.h"

#include <QtConcurrent/QtConcurrentRun>

OWReportPhotoPrefetch::OWReportPhotoPrefetch(QSize pixels) : m_pixels(pixels) {}

OWReportPhotoPrefetch::~OWReportPhotoPrefetch()
{
    // Drops queued decodings first, so the wait covers only those already running.
    m_pool.clear();
    m_pool.waitForDone();
}

QImage OWReportPhotoPrefetch::decode(const QByteArray &bytes, QSize pixels)
{
    QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return image;
    // A 3000 by 2000 photo for a 225-pixel box becomes 225 by 150; smaller ones are not enlarged.
    if (image.width() > pixels.width() || image.height() > pixels.height())
        image = image.scaled(pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

void OWReportPhotoPrefetch::request(const Item *item)
{
    if (!item || m_jobs.contains(item) || !item->hasImage())
        return;
    const QByteArray bytes = item->imageData();
    if (bytes.isEmpty())
        return;
    m_jobs.insert(item,
                  QtConcurrent::run(&m_pool, &OWReportPhotoPrefetch::decode, bytes, m_pixels));
}

QImage OWReportPhotoPrefetch::take(const Item *item)
{
    auto job = m_jobs.find(item);
    if (job == m_jobs.end())
        return {};
    QImage image = job->result();
    m_jobs.erase(job);
    return image;
}
