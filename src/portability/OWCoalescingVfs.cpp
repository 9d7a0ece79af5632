/*
 * Builds an SQLite file layer on top of the default one. The constructor registers a copy of the
 * default layer whose open call puts a LayeredFile in front of the lower file, and SQLite then
 * reaches the layer functions through kLayerMethods. Writes to a main database file collect in its
 * Pending buffer until flush sends them down and reports the total through noteWritten. Calls that
 * depend on the waiting bytes flush first, so SQLite sees the file as if the writes had already
 * been made. Reads can also be watched for the database's first page.
 */
#include "portability/OWCoalescingVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Gathered writes are flushed when this much is waiting or the next write is not adjacent.
constexpr size_t kGatherBytes = 1 << 20;
// The unix file layer writes at most 128 KiB in one call; stay well inside that.
constexpr size_t kSliceBytes = 64 * 1024;

// The writes waiting for one main database file.
struct Pending
{
    OWCoalescingVfs *owner = nullptr;
    std::vector<char> bytes;
    // File offset of bytes[0]; it has a meaning only while bytes is not empty.
    sqlite3_int64 start = 0;
};

// What SQLite allocates for each open file: our header, then the file below it. It stays a
// standard-layout struct, so that SQLite's sqlite3_file pointer is a pointer to it.
struct LayeredFile
{
    sqlite3_file base;
    // Points just behind this struct, into the same allocation, so it is closed but not freed on
    // its own.
    sqlite3_file *below;
    OWCoalescingVfs *owner;
    int flags;        // as opened: which kind of file this is
    Pending *pending; // null for journals, temporary files and the like
};

// The write-ahead log starts with a 32-byte header; each frame is a 24-byte header, whose first
// four bytes are the page number, then the page.
constexpr sqlite3_int64 kWalHeaderBytes = 32;
constexpr sqlite3_int64 kWalFrameHeaderBytes = 24;

LayeredFile *layered(sqlite3_file *file)
{
    return reinterpret_cast<LayeredFile *>(file);
}

sqlite3_file *below(sqlite3_file *file)
{
    return layered(file)->below;
}

const sqlite3_io_methods *methodsBelow(sqlite3_file *file)
{
    return below(file)->pMethods;
}

// Sends the waiting bytes down in slices of at most 64 KiB and stops at the first slice that
// fails: 150,000 bytes go as 65,536, 65,536 and 18,928. With no Pending or nothing waiting it
// answers SQLITE_OK.
int flush(sqlite3_file *file)
{
    Pending *pending = layered(file)->pending;
    if (!pending || pending->bytes.empty())
        return SQLITE_OK;
    size_t done = 0;
    int rc = SQLITE_OK;
    while (done < pending->bytes.size() && rc == SQLITE_OK) {
        const size_t n = std::min(kSliceBytes, pending->bytes.size() - done);
        rc = methodsBelow(file)->xWrite(below(file), pending->bytes.data() + done, int(n),
                                        pending->start + sqlite3_int64(done));
        done += n;
    }
    // The size is taken before the buffer is emptied. It is emptied after a failed write too, so a
    // later flush does not send the same bytes again; the error goes to the call that caused this
    // flush.
    const qint64 flushed = qint64(pending->bytes.size());
    pending->bytes.clear();
    if (rc == SQLITE_OK && !pending->owner->noteWritten(flushed))
        rc = SQLITE_INTERRUPT;
    return rc;
}

// The file below is closed even when the flush fails, so its handle is released; the flush error
// then takes precedence over the result of closing. Pending can go only after the flush, which
// reads it.
int layerClose(sqlite3_file *file)
{
    const int flushed = flush(file);
    const int closed = methodsBelow(file)->xClose(below(file));
    delete layered(file)->pending;
    layered(file)->pending = nullptr;
    return flushed != SQLITE_OK ? flushed : closed;
}

// Whether a whole-page read at `offset` is of the database's first page.
bool readsFirstPage(sqlite3_file *file, int pageSize, sqlite3_int64 offset)
{
    const int flags = layered(file)->flags;
    if (flags & SQLITE_OPEN_MAIN_DB)
        return offset == 0;
    if (!(flags & SQLITE_OPEN_WAL))
        return false;
    // With 4096-byte pages a frame takes 4120 bytes, so page data starts at 56, 4176, 8296 and so
    // on. An offset that is not one of these is not a read of a frame's page.
    const sqlite3_int64 frame = kWalFrameHeaderBytes + pageSize;
    if (offset < kWalHeaderBytes + kWalFrameHeaderBytes ||
        (offset - kWalHeaderBytes - kWalFrameHeaderBytes) % frame != 0)
        return false;
    // The page number is stored in the 24 bytes just before the page, most significant byte first,
    // so page 1 reads as 0, 0, 0, 1. This extra read goes straight to the file below.
    unsigned char header[4];
    if (methodsBelow(file)->xRead(below(file), header, sizeof header,
                                  offset - kWalFrameHeaderBytes) != SQLITE_OK)
        return false;
    return header[0] == 0 && header[1] == 0 && header[2] == 0 && header[3] == 1;
}

// Flushes only when the range read overlaps the waiting bytes. With 4096 bytes waiting at 8192, a
// read of 4096 bytes at 4096 ends exactly where they start and needs no flush; the same read at
// 8192 does.
int layerRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    const Pending *pending = layered(file)->pending;
    if (pending && !pending->bytes.empty() &&
        offset < pending->start + sqlite3_int64(pending->bytes.size()) &&
        offset + amount > pending->start) {
        if (const int rc = flush(file); rc != SQLITE_OK)
            return rc;
    }
    const int rc = methodsBelow(file)->xRead(below(file), data, amount, offset);
    OWCoalescingVfs *owner = layered(file)->owner;
    const int watched = owner->watchedPageSize();
    // Only a successful read of exactly one page counts, so reading just the database header is
    // passed over. The cheap tests come first because readsFirstPage may read from the file
    // itself.
    if (rc == SQLITE_OK && watched > 0 && amount == watched &&
        readsFirstPage(file, watched, offset))
        owner->noteFirstPage(data, amount);
    return rc;
}

// Answers SQLITE_OK once the bytes are in the buffer, so an error from the file below can surface
// in a later call, the one that flushes.
int layerWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    Pending *pending = layered(file)->pending;
    if (!pending)
        return methodsBelow(file)->xWrite(below(file), data, amount, offset);
    const bool adjacent = offset == pending->start + sqlite3_int64(pending->bytes.size());
    // With 4096-byte pages, 256 adjacent writes fill the buffer to exactly 1 MiB, and the 257th
    // flushes them before it is stored. A single write larger than that still goes into the empty
    // buffer whole.
    if (!pending->bytes.empty() &&
        (!adjacent || pending->bytes.size() + size_t(amount) > kGatherBytes)) {
        if (const int rc = flush(file); rc != SQLITE_OK)
            return rc;
    }
    if (pending->bytes.empty())
        pending->start = offset;
    const auto *bytes = static_cast<const char *>(data);
    // The exception has to be caught here, because the caller is SQLite's C code.
    try {
        pending->bytes.insert(pending->bytes.end(), bytes, bytes + amount);
    } catch (const std::bad_alloc &) {
        // The vector is as it was: write out what waits, then this write as it is.
        if (const int rc = flush(file); rc != SQLITE_OK)
            return rc;
        return methodsBelow(file)->xWrite(below(file), data, amount, offset);
    }
    return SQLITE_OK;
}

// Waiting writes go first; written after the cut, they could make the file grow again.
int layerTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return methodsBelow(file)->xTruncate(below(file), size);
}

// A sync covers only what the file below has received, so the waiting bytes must reach it first.
int layerSync(sqlite3_file *file, int flags)
{
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return methodsBelow(file)->xSync(below(file), flags);
}

// Bytes still waiting may lie past the end of the file below, which would then report too small a
// size.
int layerFileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return methodsBelow(file)->xFileSize(below(file), size);
}

int layerLock(sqlite3_file *file, int level)
{
    return methodsBelow(file)->xLock(below(file), level);
}

// Once the lock is lowered another connection may read the file, so the waiting writes have to be
// in it by then.
int layerUnlock(sqlite3_file *file, int level)
{
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return methodsBelow(file)->xUnlock(below(file), level);
}

int layerCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return methodsBelow(file)->xCheckReservedLock(below(file), reserved);
}

// Some operations act on the file itself, so the file below is brought up to date before any of
// them is passed on.
int layerFileControl(sqlite3_file *file, int op, void *argument)
{
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return methodsBelow(file)->xFileControl(below(file), op, argument);
}

int layerSectorSize(sqlite3_file *file)
{
    return methodsBelow(file)->xSectorSize(below(file));
}

int layerDeviceCharacteristics(sqlite3_file *file)
{
    return methodsBelow(file)->xDeviceCharacteristics(below(file));
}

// The shared-memory and memory-map calls of the write-ahead log pass straight through.
int layerShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    // A methods table of version 1 ends before the shared-memory members, so they must not be
    // touched.
    if (methodsBelow(file)->iVersion < 2)
        return SQLITE_IOERR_SHMMAP;
    return methodsBelow(file)->xShmMap(below(file), region, size, extend, memory);
}

int layerShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    if (methodsBelow(file)->iVersion < 2)
        return SQLITE_IOERR_SHMLOCK;
    return methodsBelow(file)->xShmLock(below(file), offset, n, flags);
}

void layerShmBarrier(sqlite3_file *file)
{
    if (methodsBelow(file)->iVersion >= 2)
        methodsBelow(file)->xShmBarrier(below(file));
}

int layerShmUnmap(sqlite3_file *file, int deleteFlag)
{
    // Nothing can have been mapped through a version 1 table, so there is nothing to undo.
    if (methodsBelow(file)->iVersion < 2)
        return SQLITE_OK;
    return methodsBelow(file)->xShmUnmap(below(file), deleteFlag);
}

// SQLITE_OK with a null pointer tells SQLite that no mapping is available and that it should use
// xRead. The flush is needed because a mapping shows the file's content without passing through
// layerRead.
int layerFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    *pointer = nullptr;
    if (methodsBelow(file)->iVersion < 3)
        return SQLITE_OK;
    if (const int rc = flush(file); rc != SQLITE_OK)
        return rc;
    return methodsBelow(file)->xFetch(below(file), offset, amount, pointer);
}

int layerUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    if (methodsBelow(file)->iVersion < 3)
        return SQLITE_OK;
    return methodsBelow(file)->xUnfetch(below(file), offset, pointer);
}

// Declares version 3 whatever the file below supports, which is why the shared-memory and mapping
// functions check the lower version themselves. The entries are positional and must keep SQLite's
// order.
const sqlite3_io_methods kLayerMethods = {
    3,
    layerClose,
    layerRead,
    layerWrite,
    layerTruncate,
    layerSync,
    layerFileSize,
    layerLock,
    layerUnlock,
    layerCheckReservedLock,
    layerFileControl,
    layerSectorSize,
    layerDeviceCharacteristics,
    layerShmMap,
    layerShmLock,
    layerShmBarrier,
    layerShmUnmap,
    layerFetch,
    layerUnfetch,
};

// SQLite hands over szOsFile bytes, which the constructor sized for a LayeredFile followed by the
// lower layer's own file structure. The lower open call gets its own sqlite3_vfs, not this one.
int layerOpen(sqlite3_vfs *vfs, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    const auto *layer = reinterpret_cast<const OWCoalescingVfs::Layer *>(vfs);
    sqlite3_vfs *lower = layer->lower;
    LayeredFile *f = layered(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the file
    // below is open.
    f->base.pMethods = nullptr;
    f->below = reinterpret_cast<sqlite3_file *>(f + 1);
    f->owner = layer->owner;
    f->flags = flags;
    f->pending = nullptr;
    std::memset(f->below, 0, size_t(lower->szOsFile));
    const int rc = lower->xOpen(lower, name, f->below, flags, outFlags);
    if (rc != SQLITE_OK) {
        // SQLite will not close the outer file after this failure, so a lower file that did set
        // its methods is closed here.
        if (f->below->pMethods)
            f->below->pMethods->xClose(f->below);
        return rc;
    }
    // Without memory for gathering, the file's writes simply pass through.
    if (flags & SQLITE_OPEN_MAIN_DB)
        f->pending = new (std::nothrow) Pending{layer->owner, {}, 0};
    f->base.pMethods = &kLayerMethods;
    return SQLITE_OK;
}

// Numbers the instances so that each registers under its own name; atomic because they may be made
// on different threads.
std::atomic<int> layersMade{0};

} // namespace

// Without a default layer, or when registering fails, m_registered stays false and name() answers
// null.
OWCoalescingVfs::OWCoalescingVfs(std::function<bool(qint64 written)> onWrite)
    : m_name("belvane-coalescing-" + std::to_string(++layersMade)), m_onWrite(std::move(onWrite))
{
    sqlite3_vfs *lower = sqlite3_vfs_find(nullptr);
    if (!lower)
        return;
    // The other calls (names, deleting, randomness, time) are the default layer's own, with
    // its own application data.
    m_layer = std::make_unique<Layer>(Layer{*lower, lower, this});
    // The copied link belongs to SQLite's list of layers. The name pointer refers to m_name, which
    // must stay unchanged while the layer is registered.
    m_layer->vfs.pNext = nullptr;
    m_layer->vfs.zName = m_name.c_str();
    m_layer->vfs.szOsFile = int(sizeof(LayeredFile)) + lower->szOsFile;
    m_layer->vfs.xOpen = layerOpen;
    // The 0 keeps this layer from becoming the default, so only connections that ask for it by
    // name use it.
    m_registered = sqlite3_vfs_register(&m_layer->vfs, 0) == SQLITE_OK;
}

OWCoalescingVfs::~OWCoalescingVfs()
{
    if (m_registered)
        sqlite3_vfs_unregister(&m_layer->vfs);
}

// The total runs over all main database files opened through this instance. Without a callback the
// answer is true and nothing is interrupted.
bool OWCoalescingVfs::noteWritten(qint64 bytes)
{
    m_written += bytes;
    return !m_onWrite || m_onWrite(m_written);
}

// The old copy is dropped first, so firstPageRead() stays empty until a matching read happens.
void OWCoalescingVfs::watchFirstPage(int pageSize)
{
    m_firstPage.clear();
    m_watchedPageSize = pageSize;
}

void OWCoalescingVfs::noteFirstPage(const void *data, int size)
{
    // Makes a deep copy, since the buffer belongs to the caller and may be reused after the read.
    m_firstPage = QByteArray(static_cast<const char *>(data), size);
}
