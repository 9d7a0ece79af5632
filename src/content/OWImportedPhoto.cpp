/*
 * Loads picture files into small, store-ready photos and runs such loads ahead of time on a thread
 * pool. Each load checks file size and pixel count before decoding, so oversized files are turned
 * away cheaply. The prefetcher keeps one future per key: request() adds it, take() removes it and
 * waits. That map has no lock, so both must be called from the same thread; the workers touch only
 * their own promise.
 */
#include "content/OWImportedPhoto.h"

#include "model/ItemImageToDataTransformer.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPromise>

#include <algorithm>
#include <memory>

QSize OWImportedPhoto::fittedSize(const QSize &size)
{
    // Example: 4000 × 3000 becomes 512 × 384. A strip of 10000 × 10 would scale to a height of 0,
    // which expandedTo raises to 1.
    if (size.width() <= MaxSize && size.height() <= MaxSize)
        return size;
    return size.scaled(MaxSize, MaxSize, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

OWImportedPhoto OWImportedPhoto::load(const QString &path)
{
    OWImportedPhoto photo;
    const QFileInfo file(path);
    if (!file.isFile()) {
        photo.error = QStringLiteral("it is not a file");
        return photo;
    }
    if (file.size() > MaxFileBytes) {
        photo.error = QStringLiteral("the file is too large");
        return photo;
    }
    QImageReader reader(path);
    reader.setAutoTransform(true); // honour the camera's orientation tag
    // The limit is in megabytes, at four bytes a pixel: 320,000,000 / 1,048,576 gives 305, plus
    // one for the part rounded off, so 306.
    reader.setAllocationLimit(int(MaxPixels * 4 / (qint64(1024) * 1024)) + 1);
    if (!reader.canRead()) {
        photo.error = reader.errorString();
        return photo;
    }
    // Formats that cannot tell their size before decoding are held by the allocation limit.
    const QSize stored = reader.size();
    if (stored.isValid()) {
        if (qint64(stored.width()) * stored.height() > MaxPixels) {
            photo.error = QStringLiteral("the picture is too large to open");
            return photo;
        }
        // Decoding straight to the fitted size spares memory and time with camera-sized
        // pictures; the orientation is applied afterwards, and a square box fits either way.
        const QSize fitted = fittedSize(stored);
        if (fitted != stored && reader.supportsOption(QImageIOHandler::ScaledSize))
            reader.setScaledSize(fitted);
    }
    QImage image = reader.read();
    if (image.isNull()) {
        photo.error = reader.errorString();
        return photo;
    }
    // Still needed when the format could not scale while decoding or did not tell its size. The
    // target already has the right proportions, so they are ignored here.
    const QSize target = fittedSize(image.size());
    if (target != image.size())
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    photo.bytes = ItemImageToDataTransformer().transformedValue(image);
    if (photo.bytes.isEmpty()) {
        photo.error = QStringLiteral("the picture could not be stored");
        return photo;
    }
    photo.size = image.size();
    return photo;
}

OWPhotoPrefetcher::OWPhotoPrefetcher()
{
    // One thread is left for the caller: 8 cores give 7 workers and a lookahead of 14.
    const int threads = std::max(1, QThread::idealThreadCount() - 1);
    m_pool.setMaxThreadCount(threads);
    m_lookahead = threads * 2;
}

OWPhotoPrefetcher::~OWPhotoPrefetcher()
{
    // Drops the loads not yet begun, so that only the running ones are waited for.
    m_pool.clear();
    m_pool.waitForDone();
}

void OWPhotoPrefetcher::request(quint64 key, const QString &path)
{
    if (isRequested(key))
        return;
    // A QPromise cannot be copied, so the task shares it by pointer. It is started before the task
    // is queued because QFuture relies on that to know that work is under way.
    auto promise = std::make_shared<QPromise<OWImportedPhoto>>();
    m_pending.emplace(key, promise->future());
    promise->start();
    m_pool.start([promise, path] {
        promise->addResult(OWImportedPhoto::load(path));
        promise->finish();
    });
}

OWImportedPhoto OWPhotoPrefetcher::take(quint64 key, const QString &path)
{
    const auto found = m_pending.find(key);
    if (found == m_pending.end())
        return OWImportedPhoto::load(path);
    QFuture<OWImportedPhoto> future = found->second;
    m_pending.erase(found);
    future.waitForFinished();
    // A promise destroyed unfulfilled leaves a finished future without a result; the photo is then
    // loaded here.
    return future.resultCount() > 0 ? future.result() : OWImportedPhoto::load(path);
}
