/*
 * Keeps a queue of wanted tiles moving through a few download slots. setWanted replaces the queue,
 * pump fills free slots, and finished sorts each outcome, frees the slot and calls pump again
 * through the event loop. Two kinds of clock steer this: one per failed tile, which keeps it out
 * of the queue for a time, and one for the network, during which pump serves from the disk cache
 * only. Whoever wants the held-back tiles has to call setWanted again after resumed.
 */
#include "map/OWTileLoader.h"

#include "map/OWMapEndpoints.h"
#include "map/OWReplyGuard.h"
#include "model/OWDataLocations.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr qint64 cacheSize = 256LL * 1024 * 1024;
// Limits silence, not the whole download: it runs out when no bytes move for 20 s. Qt then ends
// the reply with OperationCanceledError, which is why that error counts as a network failure
// below.
constexpr int transferTimeout = 20000;

// Failures of the connection rather than answers of the server.
bool isNetworkFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::SslHandshakeFailedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return true;
    default:
        return false;
    }
}
} // namespace

OWTileLoader::OWTileLoader(const QString &cacheFolder, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)),
      m_cache(new QNetworkDiskCache(this))
{
    m_cache->setCacheDirectory(cacheFolder);
    m_cache->setMaximumCacheSize(cacheSize);
    m_network->setCache(m_cache); // the manager does not take it: it stays this object's child
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &OWTileLoader::resumed);
}

OWTileLoader::~OWTileLoader()
{
    setEnabled(false);
}

QString OWTileLoader::defaultCacheFolder()
{
    return OWDataLocations::cacheFolder() + QStringLiteral("/map-tiles");
}

void OWTileLoader::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        return;
    // Off, then on again: a fresh start.
    m_failed.clear();
    m_networkFailed.invalidate();
    m_resume.stop();
    m_queue.clear();
    // The table is emptied first and each reply disconnected before abort(), which emits finished
    // at once; otherwise finished() would report a failure and queue another pump. That handler's
    // deleteLater is then due here.
    const auto underWay = std::exchange(m_underWay, {});
    for (QNetworkReply *reply : underWay) {
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool OWTileLoader::recentlyFailed(const OWTileKey &key) const
{
    auto it = m_failed.find(key);
    return it != m_failed.end() && it->elapsed() < failedTileDelay;
}

void OWTileLoader::setWanted(const QList<Tile> &tiles)
{
    if (!m_enabled)
        return;
    m_queue.clear();
    for (const Tile &tile : tiles) {
        if (!m_underWay.contains(tile.key) && !recentlyFailed(tile.key))
            m_queue.append(tile);
    }
    pump();
}

void OWTileLoader::pump()
{
    if (m_networkFailed.isValid() && m_networkFailed.elapsed() < networkFailureDelay) {
        // Offline: the cache may still have the tiles, from however long ago.
        const QList<Tile> queue = std::exchange(m_queue, {});
        for (const Tile &tile : queue) {
            if (m_underWay.size() >= maximumDownloads)
                break;
            // A tile without a stored copy is dropped and the timer armed instead. With the
            // failure 3000 ms ago it runs 8000 - 3000 + 50 = 5050 ms, just past the delay, so that
            // the next pump may use the network.
            if (m_cache->metaData(tile.url).isValid())
                start(tile, true);
            else if (!m_resume.isActive())
                m_resume.start(int(networkFailureDelay - m_networkFailed.elapsed()) + 50);
        }
        return;
    }
    while (!m_queue.isEmpty() && m_underWay.size() < maximumDownloads)
        start(m_queue.takeFirst(), false);
}

void OWTileLoader::start(const Tile &tile, bool fromCacheOnly)
{
    QNetworkRequest request(tile.url);
    request.setHeader(QNetworkRequest::UserAgentHeader, OWMapEndpoints::userAgent());
    request.setTransferTimeout(transferTimeout);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         fromCacheOnly ? QNetworkRequest::AlwaysCache
                                       : QNetworkRequest::PreferNetwork);
    OWReplyGuard::prepare(request);
    QNetworkReply *reply = m_network->get(request);
    OWReplyGuard::watch(reply, maximumTileBytes, m_deadline);
    m_underWay.insert(tile.key, reply);
    connect(reply, &QNetworkReply::finished, this,
            [this, reply, tile, fromCacheOnly] { finished(reply, tile, fromCacheOnly); });
}

void OWTileLoader::finished(QNetworkReply *reply, const Tile &tile, bool fromCacheOnly)
{
    // The slot is freed first, so that the retry from the cache below can take it under the same
    // key.
    m_underWay.remove(tile.key);
    reply->deleteLater();
    const QNetworkReply::NetworkError error = reply->error();
    // Asked before the error code: the guard's abort() also ends in OperationCanceledError and
    // would otherwise count as a failure of the network, holding back the other tiles too.
    if (const QString stopped = OWReplyGuard::stopReason(reply); !stopped.isEmpty()) {
        // Stopped for its size, its slowness or its redirect: the server's fault, not the
        // network's, and nothing of it was cached.
        m_failed[tile.key].start();
        emit tileFailed(tile.key, stopped);
    } else if (error == QNetworkReply::NoError) {
        QImage image;
        if (image.loadFromData(reply->readAll())) {
            if (!fromCacheOnly &&
                !reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool())
                keepFreshWithoutHeaders(tile.url);
            m_failed.remove(tile.key);
            emit tileLoaded(tile.key, image);
        } else {
            m_failed[tile.key].start();
            emit tileFailed(tile.key, tr("The map picture could not be read."));
        }
    } else if (!fromCacheOnly && isNetworkFailure(error) && m_cache->metaData(tile.url).isValid()) {
        m_networkFailed.start();
        // This cannot loop: the second attempt has fromCacheOnly set and misses this branch. It
        // also occupies the slot just freed, so the pump is left to its own finish.
        start(tile, true); // an old copy is better than none
        return;
    } else {
        if (isNetworkFailure(error))
            m_networkFailed.start();
        m_failed[tile.key].start();
        emit tileFailed(tile.key, reply->errorString());
    }
    QTimer::singleShot(0, this, &OWTileLoader::pump);
}

// Gives a stored tile an expiry only where the server set none, so that PreferNetwork can serve it
// from disk meanwhile. A reply the cache did not store has invalid metadata and is left out.
void OWTileLoader::keepFreshWithoutHeaders(const QUrl &url)
{
    QNetworkCacheMetaData meta = m_cache->metaData(url);
    if (!meta.isValid() || meta.expirationDate().isValid())
        return;
    for (const auto &[name, value] : meta.rawHeaders()) {
        const QByteArray lower = name.toLower();
        if (lower == "cache-control" || lower == "expires")
            return; // the server said how long; its word holds
    }
    meta.setExpirationDate(QDateTime::currentDateTimeUtc().addSecs(defaultFreshness));
    m_cache->updateMetaData(meta);
}
