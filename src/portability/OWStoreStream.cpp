#include "portability/OWStoreStream.h"

#include "portability/OWCoalescingVfs.h"
#include "portability/OWSqliteQuery.h"
#include "portability/OWStreamingVfs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <atomic>

namespace {

// Blocks handed over are about this large; a few wait at most.
constexpr qsizetype kBlockBytes = 1 << 20;
constexpr size_t kMaxWaiting = 8;

// The integer that `sql` answers; clears `ok` when there is none.
qint64 singleValue(sqlite3 *db, const QByteArray &sql, bool *ok)
{
    const QVariant value = OWSqliteQuery::scalar(db, sql);
    if (!value.isValid())
        *ok = false;
    return value.toLongLong();
}

// The rows of `table`; 0 when there is no such table (a file of another application).
qint64 countRows(sqlite3 *db, const char *table)
{
    bool ok = true;
    return singleValue(db, QByteArray("SELECT count(*) FROM \"") + table + '"', &ok);
}

void put32(QByteArray &page, int offset, quint32 value)
{
    page[offset] = char(value >> 24);
    page[offset + 1] = char(value >> 16);
    page[offset + 2] = char(value >> 8);
    page[offset + 3] = char(value);
}

// The page size that a database file's header records, or 0 when it is no database file.
int pageSizeOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return 0;
    const int size = (quint8(header[16]) << 8) | quint8(header[17]);
    return size == 1 ? 65536 : size;
}

std::atomic<int> streamsMade{0};

} // namespace

bool OWStoreFacts::read(sqlite3 *db, OWStoreFacts *facts)
{
    bool ok = true;
    facts->schemaVersion = int(singleValue(db, "PRAGMA user_version", &ok));
    facts->buildings = countRows(db, "Building");
    facts->rooms = countRows(db, "Room");
    facts->items = countRows(db, "Item");
    facts->attachments = countRows(db, "Attachment");
    return ok;
}

QByteArray OWStoreStream::expectedFirstPage(const QByteArray &sourceFirstPage, quint32 pageCount)
{
    QByteArray page = sourceFirstPage;
    if (page.size() < 100)
        return {};
    // A new file is marked as one with a rollback journal (write and read versions 1).
    if (page[18] == 2 && page[19] == 2) {
        page[18] = 1;
        page[19] = 1;
    }
    // The copy's transaction is the new file's first: its change counter, and the counter the
    // page count is valid for, become 1; the schema cookie becomes the new file's 0 plus 1.
    put32(page, 24, 1);
    put32(page, 28, pageCount);
    put32(page, 40, 1);
    put32(page, 92, 1);
    put32(page, 96, quint32(sqlite3_libversion_number()));
    return page;
}

OWStoreStream::OWStoreStream(const QString &storePath) : m_storePath(storePath) {}

OWStoreStream::~OWStoreStream()
{
    cancel();
    if (m_thread.joinable())
        m_thread.join();
    if (m_source)
        sqlite3_close_v2(m_source);
}

bool OWStoreStream::open()
{
    m_pageSize = pageSizeOf(m_storePath);
    if (m_pageSize <= 0) {
        end(Status::Unusable);
        return false;
    }
    m_sourceLayer = std::make_unique<OWCoalescingVfs>();
    m_sourceLayer->watchFirstPage(m_pageSize);
    if (sqlite3_open_v2(QFile::encodeName(m_storePath).constData(), &m_source, SQLITE_OPEN_READONLY,
                        m_sourceLayer->name()) != SQLITE_OK) {
        end(Status::Failed, QString::fromUtf8(m_source ? sqlite3_errmsg(m_source) : "?"));
        return false;
    }
    sqlite3_busy_timeout(m_source, 5000);
    // The read transaction stays open until the copy is done, so that the facts, the first
    // page and the copy all see the same store. Its first reads load the first page.
    bool ok = sqlite3_exec(m_source, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK &&
              OWStoreFacts::read(m_source, &m_facts);
    const qint64 pageCount = ok ? singleValue(m_source, "PRAGMA page_count", &ok) : 0;
    const qint64 pageSize = ok ? singleValue(m_source, "PRAGMA page_size", &ok) : 0;
    m_sourceLayer->stopWatching();
    if (!ok) {
        end(Status::Failed, QString::fromUtf8(sqlite3_errmsg(m_source)));
        return false;
    }
    const QByteArray first = m_sourceLayer->firstPageRead();
    if (pageSize != m_pageSize || first.size() != m_pageSize || pageCount <= 0) {
        end(Status::Unusable);
        return false;
    }
    m_facts.size = pageCount * pageSize;
    m_expectedFirstPage = expectedFirstPage(first, quint32(pageCount));
    // The rest is read through a memory map, which saves a system call per page.
    sqlite3_exec(m_source, "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);
    return true;
}

void OWStoreStream::start()
{
    if (!m_thread.joinable() && m_source)
        m_thread = std::thread([this] { run(); });
}

bool OWStoreStream::push(const QByteArray &block)
{
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_blocks.size() < kMaxWaiting || m_canceled; });
        if (m_canceled)
            return false;
        m_blocks.push_back(block);
    }
    m_changed.notify_all();
    return true;
}

void OWStoreStream::end(Status status, const QString &failure)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_status == Status::Running) {
            m_status = status;
            m_failure = failure;
        }
    }
    m_changed.notify_all();
}

bool OWStoreStream::next(QByteArray *block)
{
    if (!m_firstHandedOver && !m_expectedFirstPage.isEmpty()) {
        m_firstHandedOver = true;
        *block = m_expectedFirstPage;
        return true;
    }
    std::unique_lock lock(m_mutex);
    m_changed.wait(
        lock, [this] { return !m_blocks.empty() || m_status != Status::Running || m_canceled; });
    if (m_canceled || m_blocks.empty())
        return false;
    *block = m_blocks.front();
    m_blocks.pop_front();
    lock.unlock();
    m_changed.notify_all();
    return true;
}

void OWStoreStream::cancel()
{
    {
        const std::lock_guard lock(m_mutex);
        m_canceled = true;
        m_blocks.clear();
    }
    end(Status::Canceled);
}

OWStoreStream::Status OWStoreStream::status() const
{
    const std::lock_guard lock(m_mutex);
    return m_status;
}

QString OWStoreStream::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void OWStoreStream::run()
{
    QByteArray gathered;
    gathered.reserve(kBlockBytes);
    OWStreamingVfs layer(m_pageSize, [&](const char *data, qint64 size) {
        gathered.append(data, qsizetype(size));
        if (gathered.size() < kBlockBytes)
            return true;
        const bool taken = push(gathered);
        gathered = QByteArray();
        gathered.reserve(kBlockBytes);
        return taken;
    });
    // The copy's file exists nowhere; its name only has to be one that no other file has.
    const QString name = QDir::temp().filePath(QStringLiteral("belvane-stream-%1-%2")
                                                   .arg(QCoreApplication::applicationPid())
                                                   .arg(++streamsMade));
    sqlite3 *to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(name).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, layer.name());
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(to, "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr,
                          nullptr);
    sqlite3_backup *backup =
        rc == SQLITE_OK ? sqlite3_backup_init(to, "main", m_source, "main") : nullptr;
    if (backup) {
        // Every page in one step, in the read transaction that open() started.
        rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
    } else if (rc == SQLITE_OK) {
        rc = sqlite3_errcode(to);
    }
    sqlite3_close_v2(to);
    sqlite3_exec(m_source, "COMMIT", nullptr, nullptr, nullptr);

    if (rc == SQLITE_DONE && layer.finish() && (gathered.isEmpty() || push(gathered))) {
        if (layer.size() == m_facts.size && layer.firstPage() == m_expectedFirstPage)
            end(Status::Complete);
        else
            end(Status::Unusable);
        return;
    }
    if (layer.failed() || rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        end(Status::Unusable);
    else
        end(Status::Failed, QString::fromUtf8(sqlite3_errstr(rc)));
}
