#include "browse/OWThumbnailCache.h"

#include "model/Item.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

namespace {
constexpr int maxRunning = 4;
constexpr int maxQueued = 256;

QImage decodeThumbnail(const QByteArray &bytes, int size)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > size || full.height() > size))
        reader.setScaledSize(full.scaled(size, size, Qt::KeepAspectRatio));
    QImage image = reader.read();
    if (!image.isNull() && (image.width() > size || image.height() > size))
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}
} // namespace

OWThumbnailCache::OWThumbnailCache(QObject *parent) : QObject(parent)
{
    // About 500 thumbnails of 128 x 128 pixels.
    m_cache.setMaxCost(qsizetype(32) * 1024 * 1024);
    m_pool.setMaxThreadCount(maxRunning);
}

OWThumbnailCache::~OWThumbnailCache()
{
    m_pool.clear();
    m_pool.waitForDone();
}

QImage OWThumbnailCache::thumbnail(Item *item)
{
    if (const QImage *cached = m_cache.object(item))
        return *cached;
    if (!item->hasImage() || m_pending.contains(item))
        return {};
    m_pending.insert(item);
    m_queue.append(item);
    // Cells scrolled past long ago: forget them, they ask again when they come back.
    while (m_queue.size() > maxQueued)
        m_pending.remove(m_queue.takeFirst());
    startNext();
    return {};
}

void OWThumbnailCache::startNext()
{
    while (m_running < maxRunning && !m_queue.isEmpty()) {
        // The newest requests are for the cells on screen now.
        Item *item = m_queue.takeLast();
        if (!m_pending.contains(item))
            continue;
        const QByteArray bytes = item->imageData(); // read here: the store is not thread-safe
        const quint64 generation = m_generation;
        ++m_running;
        // The destructor waits for the pool, so `this` outlives every job.
        m_pool.start([this, item, generation, bytes] {
            const QImage image = decodeThumbnail(bytes, thumbnailSize);
            QMetaObject::invokeMethod(
                this, [this, item, generation, image] { finished(item, generation, image); },
                Qt::QueuedConnection);
        });
    }
}

void OWThumbnailCache::finished(Item *item, quint64 generation, const QImage &image)
{
    --m_running;
    if (generation == m_generation && m_pending.remove(item)) {
        m_cache.insert(item, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes()));
        emit thumbnailReady(item);
    }
    startNext();
}

void OWThumbnailCache::clear()
{
    ++m_generation; // results still on their way are for the old photos
    m_cache.clear();
    m_pending.clear();
    m_queue.clear();
}

void OWThumbnailCache::waitForDone()
{
    while (m_running > 0 || !m_queue.isEmpty()) {
        m_pool.waitForDone();
        QCoreApplication::sendPostedEvents(this);
    }
}
