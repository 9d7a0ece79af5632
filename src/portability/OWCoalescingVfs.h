#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>

// An SQLite file layer over the default one, for writing a new database file fast: the page
// writes to a main database file are gathered into large sequential writes, which cuts the
// system calls of copying a store page by page from one per page to one per 64 KiB.
// Every flush tells `onWrite` how many bytes reached the file so far; when it answers false
// the write fails with SQLITE_INTERRUPT, which ends the statement or backup step in progress.
//
// Each instance registers a file layer of its own name for its lifetime, so that two copies
// can run at once; open a database with it by passing name() to sqlite3_open_v2, and close
// that database before the instance goes away.
class OWCoalescingVfs
{
public:
    explicit OWCoalescingVfs(std::function<bool(qint64 written)> onWrite = {});
    ~OWCoalescingVfs();
    OWCoalescingVfs(const OWCoalescingVfs &) = delete;
    OWCoalescingVfs &operator=(const OWCoalescingVfs &) = delete;

    // Empty when SQLite has no default file layer to build on.
    const char *name() const { return m_registered ? m_name.c_str() : nullptr; }

    // Bytes handed to the file below so far; used by the files that this layer opens.
    bool noteWritten(qint64 bytes);

    // From now on, keeps a copy of the database's first page each time a connection through
    // this layer reads it whole, from the main file or from a frame of its write-ahead log.
    // A connection's first read transaction reads that page, so right after it firstPageRead()
    // holds the page as that transaction sees it. Not for reading through a memory map, which
    // bypasses the layer.
    void watchFirstPage(int pageSize);
    QByteArray firstPageRead() const { return m_firstPage; }
    void stopWatching() { m_watchedPageSize = 0; }
    // Used by the files that this layer opens.
    int watchedPageSize() const { return m_watchedPageSize; }
    void noteFirstPage(const void *data, int size);

    // The registered file layer: a copy of the default one with its own open call.
    struct Layer
    {
        sqlite3_vfs vfs; // first, so that SQLite's pointer to it is a pointer to the Layer
        sqlite3_vfs *lower;
        OWCoalescingVfs *owner;
    };

private:
    std::string m_name;
    std::function<bool(qint64)> m_onWrite;
    qint64 m_written = 0;
    std::unique_ptr<Layer> m_layer;
    bool m_registered = false;
    int m_watchedPageSize = 0;
    QByteArray m_firstPage;
};
