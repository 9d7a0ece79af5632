#pragma once

#include <QFuture>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QThreadPool>

class Item;

// Decodes the photos of the rows about to be printed on other threads, each scaled down to the
// pixels it will cover on the page, so that printing a long report neither waits for every
// decoding nor holds every decoded photo at once.
class OWReportPhotoPrefetch
{
public:
    // `pixels`: the box, in device pixels, that a photo is drawn into.
    explicit OWReportPhotoPrefetch(QSize pixels);
    ~OWReportPhotoPrefetch();
    OWReportPhotoPrefetch(const OWReportPhotoPrefetch &) = delete;
    OWReportPhotoPrefetch &operator=(const OWReportPhotoPrefetch &) = delete;

    // Starts decoding the item's photo (its bytes are read here, on the calling thread).
    void request(const Item *item);
    // The photo asked for earlier, waiting for it when needed; a null image when it was not.
    QImage take(const Item *item);
    qsizetype pending() const { return m_jobs.size(); }

    // The stored photo's bytes decoded and fitted into `pixels` when larger.
    static QImage decode(const QByteArray &bytes, QSize pixels);

private:
    QSize m_pixels;
    QThreadPool m_pool;
    QHash<const Item *, QFuture<QImage>> m_jobs;
};
