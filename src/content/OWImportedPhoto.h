#pragma once

#include <QByteArray>
#include <QFuture>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <map>

// A photo of a version-one item, made ready for the store: decoded, fitted into
// 512 × 512 pixels with its proportions kept (as a chosen or dropped photo is), and encoded
// as the store keeps photos. Loading touches only the one file and can run on any thread.
struct OWImportedPhoto
{
    static constexpr int MaxSize = 512;
    // Pictures larger than this are not decoded: the import must not run out of memory on a
    // hostile or broken file.
    static constexpr qint64 MaxPixels = 80'000'000;
    static constexpr qint64 MaxFileBytes = 256ll * 1024 * 1024;

    QSize size;       // of the fitted photo; empty when there is none
    QByteArray bytes; // the store's bytes of it; empty when there is none
    QString error;    // why there is none

    bool isNull() const { return bytes.isEmpty(); }

    static OWImportedPhoto load(const QString &path);
    // The size `size` takes when fitted into MaxSize × MaxSize; smaller sizes stay.
    static QSize fittedSize(const QSize &size);
};

// Loads photos ahead of the import on worker threads, so that decoding and encoding them
// overlaps with the store's work. Requests are answered by key, in any order.
class OWPhotoPrefetcher
{
public:
    OWPhotoPrefetcher();
    // Waits for the loads still running.
    ~OWPhotoPrefetcher();
    OWPhotoPrefetcher(const OWPhotoPrefetcher &) = delete;
    OWPhotoPrefetcher &operator=(const OWPhotoPrefetcher &) = delete;

    // How many photos may be asked for ahead of the one being taken.
    int lookahead() const { return m_lookahead; }
    bool isRequested(quint64 key) const { return m_pending.count(key) != 0; }
    // Photos asked for and not yet taken.
    int pendingCount() const { return int(m_pending.size()); }
    void request(quint64 key, const QString &path);
    // The photo of `key`, waiting for it if needed; loaded here when it was not requested.
    OWImportedPhoto take(quint64 key, const QString &path);

private:
    QThreadPool m_pool;
    int m_lookahead = 0;
    std::map<quint64, QFuture<OWImportedPhoto>> m_pending;
};
