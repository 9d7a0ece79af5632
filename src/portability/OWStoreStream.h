#pragma once

#include <QByteArray>
#include <QString>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct sqlite3;
class OWCoalescingVfs;

// What a backup records of the store it copied.
struct OWStoreFacts
{
    qint64 size = 0; // bytes of the copy
    int schemaVersion = 0;
    qint64 buildings = 0;
    qint64 rooms = 0;
    qint64 items = 0;
    qint64 attachments = 0;

    // Reads them from an open database, in the transaction it has open, if any; a table that
    // is missing counts 0. False when the database cannot be read.
    static bool read(sqlite3 *db, OWStoreFacts *facts);
};

// A consistent snapshot of a store made with SQLite's online backup API, handed over as a
// stream of blocks instead of being written to a file: the copy runs on a thread of its own,
// and whoever reads the stream (the archive writer) goes on beside it, which saves writing the
// store's bytes twice and the disk space of a second copy.
//
// A copy writes its first page last, but the stream must begin with it. So the stream begins
// with the first page as the copy is bound to write it, worked out from the store's own first
// page as the copy's read transaction sees it; when the copy is done, the page it wrote is
// compared with that. A difference, or anything else the stream cannot follow, ends it as
// Unusable: whatever was read of it must be thrown away and the snapshot made another way.
class OWStoreStream
{
public:
    enum class Status
    {
        Running,
        Complete, // every block was handed over, and the first one was right
        Unusable, // the copy could not be streamed; make it another way
        Canceled,
        Failed // the store could not be read: failure() says why
    };

    explicit OWStoreStream(const QString &storePath);
    ~OWStoreStream(); // stops the copy if it is still running
    OWStoreStream(const OWStoreStream &) = delete;
    OWStoreStream &operator=(const OWStoreStream &) = delete;

    // Opens the store and the read transaction that the copy will see, and learns its facts.
    // False when it cannot stream this store (status() tells whether the store is unreadable
    // or merely needs copying another way).
    bool open();
    const OWStoreFacts &facts() const { return m_facts; }

    // Starts the copy, on a thread of its own.
    void start();
    // The next block of the copy, the first page first; false at its end or when it stopped.
    bool next(QByteArray *block);
    // Stops the copy; next() answers false from then on.
    void cancel();
    // After next() answered false: how the copy ended.
    Status status() const;
    QString failure() const;

    // The first page that a copy of a store with `sourceFirstPage` and `pageCount` pages
    // through OWStreamingVfs writes: the source's page, with the header fields that a new
    // copy writes afresh (change counter, page count, schema cookie, SQLite version) and
    // marked as a file with a rollback journal.
    static QByteArray expectedFirstPage(const QByteArray &sourceFirstPage, quint32 pageCount);

    // For tests: what the stream will begin with instead of the worked-out first page.
    void replaceExpectedFirstPage(const QByteArray &page) { m_expectedFirstPage = page; }

private:
    void run();
    bool push(const QByteArray &block); // waits while the queue is full
    void end(Status status, const QString &failure = {});

    QString m_storePath;
    std::unique_ptr<OWCoalescingVfs> m_sourceLayer;
    sqlite3 *m_source = nullptr;
    int m_pageSize = 0;
    OWStoreFacts m_facts;
    QByteArray m_expectedFirstPage;
    bool m_firstHandedOver = false;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_blocks;
    Status m_status = Status::Running;
    bool m_canceled = false;
    QString m_failure;
    std::thread m_thread;
};
