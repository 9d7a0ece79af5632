#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

// An SQLite file layer for a database that is written once, front to back, and never kept:
// what the online backup API writes into a new database. Its main file exists nowhere: every
// byte from the second page on goes to `sink` in file order, and only the first page, which a
// copy writes last, is kept (firstPage()). Holes the copy leaves (the lock-byte page) are
// emitted as zeros, as a new file would read.
//
// A copy that writes out of order, or reads back what it has written beyond the first page,
// cannot be served: the call fails, the copy with it, and failed() tells why. When `sink`
// answers false the write fails with SQLITE_INTERRUPT, which ends the copy.
//
// Only the main database file can be opened through it, so the database needs
// journal_mode=OFF. Each instance registers a file layer of its own name for its lifetime;
// close the database before the instance goes away. Not thread-safe: one connection uses it.
class OWStreamingVfs
{
public:
    using Emit = std::function<bool(const char *data, qint64 size)>;

    OWStreamingVfs(int pageSize, Emit sink);
    ~OWStreamingVfs();
    OWStreamingVfs(const OWStreamingVfs &) = delete;
    OWStreamingVfs &operator=(const OWStreamingVfs &) = delete;

    // Empty when SQLite has no default file layer to build on.
    const char *name() const { return m_registered ? m_name.c_str() : nullptr; }

    // The first page as written last. A file made from a store in write-ahead-log mode carries
    // that mode in its header; the page comes back marked as a file with a rollback journal,
    // as `PRAGMA journal_mode=DELETE` would mark it, so that it stands on its own.
    QByteArray firstPage() const;
    // Emits the zeros of a file that was made longer than what was written, when the copy
    // is done; false when `sink` refused them.
    bool finish();
    // How long the file is: its first page and everything emitted.
    qint64 size() const { return m_pageSize + m_emitted; }
    // Empty, or what the layer could not do.
    const QString &failure() const { return m_failure; }
    bool failed() const { return !m_failure.isEmpty(); }

    // Used by the file that this layer opens.
    struct Layer
    {
        sqlite3_vfs vfs; // first, so that SQLite's pointer to it is a pointer to the Layer
        OWStreamingVfs *owner;
    };
    int write(const void *data, int amount, sqlite3_int64 offset);
    int read(void *data, int amount, sqlite3_int64 offset);
    int truncate(sqlite3_int64 size);
    qint64 fileSize() const;

private:
    bool emitZeros(qint64 size);
    int fail(const QString &why, int code);

    std::string m_name;
    int m_pageSize;
    Emit m_emit;
    QByteArray m_firstPage;
    qint64 m_firstPageWritten = 0; // bytes of the first page written so far, from its start
    qint64 m_emitted = 0;          // bytes after the first page
    qint64 m_truncatedTo = 0;      // a size set by truncating beyond what was written
    QString m_failure;
    std::unique_ptr<Layer> m_layer;
    bool m_registered = false;
};
