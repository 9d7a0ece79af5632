#pragma once

#include "map/OWTileKey.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;

// Downloads map tiles, at most two at a time, through a disk cache that follows the server's
// caching headers (a tile sent without any is kept fresh for seven days). Without a network a
// tile comes from the cache however old it is. A tile that failed is not asked for again for a
// while, and after a failure of the network itself nothing is sent for a few seconds, so that
// an offline map never asks in a loop. Nothing is sent while disabled.
class OWTileLoader : public QObject
{
    Q_OBJECT

public:
    struct Tile
    {
        OWTileKey key;
        QUrl url;
    };

    // `cacheFolder` holds the disk cache.
    explicit OWTileLoader(const QString &cacheFolder, QObject *parent);
    ~OWTileLoader() override;

    static QString defaultCacheFolder();

    bool isEnabled() const { return m_enabled; }
    // Disabling drops the queue and stops the downloads under way.
    void setEnabled(bool enabled);
    // The tiles wanted now, most wanted first. Queued tiles that are not among them are
    // dropped; downloads under way go on and fill the cache.
    void setWanted(const QList<Tile> &tiles);
    int downloadsUnderWay() const { return int(m_underWay.size()); }

    static constexpr int maximumDownloads = 2;
    static constexpr qint64 maximumTileBytes = 1 << 20; // larger ones are stopped, not cached
    // However slowly a tile trickles in, it is given up after this long.
    static constexpr int defaultDeadline = 30000;
    void setDeadline(int milliseconds) { m_deadline = milliseconds; }
    static constexpr int failedTileDelay = 30000;    // before a failed tile is asked for again
    static constexpr int networkFailureDelay = 8000; // before anything is sent after one
    static constexpr qint64 defaultFreshness = 7 * 24 * 3600;

signals:
    void tileLoaded(const OWTileKey &key, const QImage &image);
    void tileFailed(const OWTileKey &key, const QString &error);
    // Tiles were held back after a failure of the network; they may be asked for again now.
    void resumed();

private:
    void pump();
    void start(const Tile &tile, bool fromCacheOnly);
    void finished(QNetworkReply *reply, const Tile &tile, bool fromCacheOnly);
    void keepFreshWithoutHeaders(const QUrl &url);
    bool recentlyFailed(const OWTileKey &key) const;

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_cache;
    bool m_enabled = true;
    QList<Tile> m_queue;
    QHash<OWTileKey, QNetworkReply *> m_underWay;
    QHash<OWTileKey, QElapsedTimer> m_failed;
    QElapsedTimer m_networkFailed;
    QTimer m_resume;
    int m_deadline = defaultDeadline;
};
