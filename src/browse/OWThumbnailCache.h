#pragma once

#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QThreadPool>

class Item;

// Thumbnails of item photos for the photo grid. A thumbnail is made only when a cell asks for
// it: the photo's bytes are read from the store, decoded and scaled on a worker thread, and
// only the small picture is kept, in a cache of bounded size. Until it is ready the cell gets
// a null image and `thumbnailReady` follows.
class OWThumbnailCache : public QObject
{
    Q_OBJECT

public:
    static constexpr int thumbnailSize = 128;

    explicit OWThumbnailCache(QObject *parent = nullptr);
    ~OWThumbnailCache() override;

    // The cached thumbnail, or a null image while it is made (or when the item has no photo).
    QImage thumbnail(Item *item);
    bool isPending(const Item *item) const { return m_pending.contains(item); }
    // Forgets every thumbnail, for instance after photos changed.
    void clear();
    // Waits for the decodes in progress (tests and shutdown).
    void waitForDone();

signals:
    void thumbnailReady(Item *item);

private:
    void startNext();
    void finished(Item *item, quint64 generation, const QImage &image);

    QCache<const Item *, QImage> m_cache;
    QSet<const Item *> m_pending;
    QList<Item *> m_queue;
    QThreadPool m_pool;
    int m_running = 0;
    quint64 m_generation = 0;
};
