/*
 * Passes what SQLite writes into a new database on to a callback, with no file underneath. The
 * constructor registers a copy of the default layer whose xOpen hands out a StreamedFile, and the
 * io methods of that file lead back to the owning instance. There write() keeps the first page in
 * memory and emits the rest front to back, with m_emitted as the position that write(),
 * truncate(), fileSize() and finish() measure against. finish() belongs after the last write,
 * because a longer truncated size is padded there and not before.
 */
#include "portability/OWStreamingVfs.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <utility>

namespace {

// The zeros of a hole are emitted this much at a time.
constexpr qint64 kZeroBlock = 64 * 1024;

struct StreamedFile
{
    sqlite3_file base; // first, so that SQLite's pointer to it is a pointer to this
    OWStreamingVfs *owner;
};

OWStreamingVfs *ownerOf(sqlite3_file *file)
{
    return reinterpret_cast<StreamedFile *>(file)->owner;
}

int fileClose(sqlite3_file *)
{
    return SQLITE_OK;
}

int fileRead(sqlite3_file *file, void *data, int amount, sqlite3_int64 offset)
{
    return ownerOf(file)->read(data, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    return ownerOf(file)->write(data, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return ownerOf(file)->truncate(size);
}

int fileSync(sqlite3_file *, int)
{
    return SQLITE_OK; // nothing is kept, so nothing needs to reach a disk
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    *size = ownerOf(file)->fileSize();
    return SQLITE_OK;
}

// One connection, no other process: locks always succeed.
int fileLock(sqlite3_file *, int)
{
    return SQLITE_OK;
}

int fileCheckReservedLock(sqlite3_file *, int *reserved)
{
    *reserved = 0;
    return SQLITE_OK;
}

int fileControl(sqlite3_file *, int, void *)
{
    return SQLITE_NOTFOUND;
}

int fileSectorSize(sqlite3_file *)
{
    return 4096;
}

int fileDeviceCharacteristics(sqlite3_file *)
{
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

const sqlite3_io_methods kStreamedMethods = {
    1,
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileLock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

int layerOpen(sqlite3_vfs *vfs, const char *, sqlite3_file *file, int flags, int *outFlags)
{
    // SQLite closes a file whose pMethods is set even when opening it failed, so this stays null
    // on the refusal below.
    file->pMethods = nullptr;
    // Journals, logs and temporary files would have to be kept somewhere; the copy needs none.
    if (!(flags & SQLITE_OPEN_MAIN_DB))
        return SQLITE_CANTOPEN;
    auto *streamed = reinterpret_cast<StreamedFile *>(file);
    streamed->owner = reinterpret_cast<OWStreamingVfs::Layer *>(vfs)->owner;
    streamed->base.pMethods = &kStreamedMethods;
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

std::atomic<int> layersMade{0};

} // namespace

OWStreamingVfs::OWStreamingVfs(int pageSize, Emit sink)
    : m_name("belvane-streaming-" + std::to_string(++layersMade)), m_pageSize(pageSize),
      m_emit(std::move(sink)), m_firstPage(pageSize, '\0')
{
    sqlite3_vfs *lower = sqlite3_vfs_find(nullptr);
    if (!lower || pageSize <= 0)
        return;
    // Names, access checks, randomness and time are the default layer's own.
    m_layer = std::make_unique<Layer>(Layer{*lower, this});
    // The copied struct still carries the default layer's list link, which registration sets anew.
    // zName points into m_name, so that string must not change while the layer is registered.
    m_layer->vfs.pNext = nullptr;
    m_layer->vfs.zName = m_name.c_str();
    // SQLite allocates this many bytes before it calls layerOpen(), so it must cover the whole
    // StreamedFile.
    m_layer->vfs.szOsFile = int(sizeof(StreamedFile));
    m_layer->vfs.xOpen = layerOpen;
    m_registered = sqlite3_vfs_register(&m_layer->vfs, 0) == SQLITE_OK;
}

OWStreamingVfs::~OWStreamingVfs()
{
    if (m_registered)
        sqlite3_vfs_unregister(&m_layer->vfs);
}

QByteArray OWStreamingVfs::firstPage() const
{
    QByteArray page = m_firstPage;
    // Bytes 18 and 19 are the write and read versions: 2 for write-ahead logging, 1 for legacy.
    if (page.size() > 19 && page[18] == 2 && page[19] == 2) {
        page[18] = 1;
        page[19] = 1;
    }
    return page;
}

int OWStreamingVfs::fail(const QString &why, int code)
{
    if (m_failure.isEmpty())
        m_failure = why;
    return code;
}

bool OWStreamingVfs::emitZeros(qint64 size)
{
    static const QByteArray zeros(kZeroBlock, '\0');
    // A hole of 150000 bytes goes out as 65536, 65536 and 18928; m_emitted grows with each piece,
    // so it stays right when the sink refuses one midway.
    while (size > 0) {
        const qint64 n = std::min(size, kZeroBlock);
        if (!m_emit(zeros.constData(), n))
            return false;
        m_emitted += n;
        size -= n;
    }
    return true;
}

int OWStreamingVfs::write(const void *data, int amount, sqlite3_int64 offset)
{
    const auto *bytes = static_cast<const char *>(data);
    if (offset < 0 || amount < 0)
        return fail(QStringLiteral("a write at %1").arg(offset), SQLITE_IOERR_WRITE);
    // A write may cross the page's end: with 4096-byte pages, 8192 bytes at 0 put 4096 into
    // m_firstPage and leave 4096 at offset 4096, which is position 0 of the stream.
    if (offset < m_pageSize) {
        const qint64 n = std::min<qint64>(amount, m_pageSize - offset);
        std::memcpy(m_firstPage.data() + offset, bytes, size_t(n));
        m_firstPageWritten = std::max(m_firstPageWritten, offset + n);
        bytes += n;
        amount -= int(n);
        offset += n;
        if (amount == 0)
            return SQLITE_OK;
    }
    const qint64 at = offset - m_pageSize;
    // With 4096-byte pages and 8192 bytes emitted, a write at 12288 continues the stream, one at
    // 16384 first needs 4096 zeros, and one at 8192 comes too late.
    if (at < m_emitted)
        return fail(QStringLiteral("a write at %1 after %2 were emitted").arg(offset).arg(size()),
                    SQLITE_IOERR_WRITE);
    // A refusing sink leaves m_failure empty, so failed() tells a stopped copy from one that the
    // layer could not serve.
    if (!emitZeros(at - m_emitted) || !m_emit(bytes, amount))
        return SQLITE_INTERRUPT;
    m_emitted += amount;
    return SQLITE_OK;
}

qint64 OWStreamingVfs::fileSize() const
{
    // Unlike size(), this is 0 until something is written, so that SQLite takes the file for a
    // new, empty database.
    qint64 size = std::max(m_firstPageWritten, m_truncatedTo);
    if (m_emitted > 0)
        size = std::max(size, m_pageSize + m_emitted);
    return size;
}

int OWStreamingVfs::read(void *data, int amount, sqlite3_int64 offset)
{
    if (offset < 0 || amount < 0)
        return fail(QStringLiteral("a read at %1").arg(offset), SQLITE_IOERR_READ);
    const qint64 end = fileSize();
    // The first page is kept whole, with zeros where nothing was written yet, as in a file.
    if (offset + amount <= m_pageSize || offset >= end) {
        const qint64 available =
            std::clamp<qint64>(std::min<qint64>(end, m_pageSize) - offset, 0, amount);
        if (available > 0)
            std::memcpy(data, m_firstPage.constData() + offset, size_t(available));
        if (available == amount)
            return SQLITE_OK;
        // Reading 100 bytes of a file not yet written gives 100 zeros and a short read, which
        // SQLite accepts as an empty file.
        std::memset(static_cast<char *>(data) + available, 0, size_t(amount - available));
        return SQLITE_IOERR_SHORT_READ;
    }
    return fail(QStringLiteral("a read back at %1").arg(offset), SQLITE_IOERR_READ);
}

int OWStreamingVfs::truncate(sqlite3_int64 size)
{
    if (size < m_pageSize + m_emitted && m_emitted > 0)
        return fail(QStringLiteral("a truncation to %1").arg(size), SQLITE_IOERR_TRUNCATE);
    if (size < m_firstPageWritten)
        return fail(QStringLiteral("a truncation to %1").arg(size), SQLITE_IOERR_TRUNCATE);
    // Growing emits nothing yet: with 12288 bytes in the file and a size of 16384 set here,
    // finish() sends the 4096 missing zeros.
    m_truncatedTo = size;
    return SQLITE_OK;
}

bool OWStreamingVfs::finish()
{
    return m_truncatedTo <= size() || emitZeros(m_truncatedTo - size());
}
