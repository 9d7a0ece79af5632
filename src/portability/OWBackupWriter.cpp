#include "portability/OWBackupWriter.h"

#include "portability/OWBlockWriter.h"
#include "portability/OWCoalescingVfs.h"
#include "portability/OWSha256.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

#ifndef BELVANE_VERSION
#define BELVANE_VERSION "0"
#endif

namespace {

constexpr qint64 kChunk = 1 << 20;

struct SqliteCloser
{
    void operator()(sqlite3 *db) const { sqlite3_close_v2(db); }
};
using SqliteHandle = std::unique_ptr<sqlite3, SqliteCloser>;

SqliteHandle openDatabase(const QString &path, int flags, QString *error, const char *vfs = nullptr)
{
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, vfs);
    SqliteHandle handle(db);
    if (rc != SQLITE_OK) {
        if (error)
            *error = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    return handle;
}

qint64 countRows(sqlite3 *db, const char *table)
{
    const QByteArray sql = QByteArray("SELECT count(*) FROM \"") + table + '"';
    sqlite3_stmt *stmt = nullptr;
    qint64 count = 0;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return count;
}

// A member streamed from a file into the archive, hashed on the way. The file is read a large
// block at a time, and each block is hashed on another thread while the archive writer takes
// it in the pieces it asks for.
struct HashedFile
{
    QString path;
    OWBackupMember *member = nullptr;
    const OWBackupProgress *progress = nullptr;
    QFile file;
    std::unique_ptr<OWBackgroundSha256> hash;
    QByteArray block;
    qint64 blockOffset = 0;
    qint64 read = 0;
    zip_error_t error;
    bool finished = false;
    // A scratch file of ours (the store's snapshot) is removed as soon as it has been read,
    // on a thread of its own: freeing gigabytes of pages takes a while.
    bool removeWhenRead = false;
    std::thread remover;

    ~HashedFile()
    {
        if (remover.joinable())
            remover.join();
    }
};

zip_int64_t hashedFileCallback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto *source = static_cast<HashedFile *>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        source->file.setFileName(source->path);
        if (!source->file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
            zip_error_set(&source->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        source->hash = std::make_unique<OWBackgroundSha256>();
        source->block.clear();
        source->blockOffset = 0;
        source->read = 0;
        source->finished = false;
        return 0;
    case ZIP_SOURCE_READ: {
        if (source->progress->canceled()) {
            zip_error_set(&source->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        if (source->blockOffset == source->block.size()) {
            // A new block each time: the one before may still be hashed.
            QByteArray next(kChunk, Qt::Uninitialized);
            const qint64 n = source->file.read(next.data(), next.size());
            if (n < 0) {
                zip_error_set(&source->error, ZIP_ER_READ, errno);
                return -1;
            }
            next.truncate(n);
            source->hash->addBlock(next);
            source->block = next;
            source->blockOffset = 0;
            source->read += n;
        }
        const qint64 n = std::min(qint64(length), source->block.size() - source->blockOffset);
        memcpy(data, source->block.constData() + source->blockOffset, size_t(n));
        source->blockOffset += n;
        if (n == 0 && !source->finished) {
            source->finished = true;
            source->member->size = source->read;
            source->member->sha256 = source->hash->hexDigest();
        }
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        source->file.close();
        if (source->removeWhenRead && source->finished && !source->remover.joinable())
            source->remover = std::thread([path = source->path] { QFile::remove(path); });
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        const QFileInfo info(source->path);
        st->size = zip_uint64_t(info.size());
        st->mtime = time_t(info.lastModified().toSecsSinceEpoch());
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The manifest, made when the archive writer asks for it: it is the last member, so every
// other member has been read (and hashed) by then.
struct ManifestSource
{
    OWBackupManifest *manifest = nullptr;
    const std::vector<std::unique_ptr<HashedFile>> *files = nullptr;
    QByteArray bytes;
    qint64 offset = 0;
    zip_error_t error;
};

zip_int64_t manifestCallback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto *source = static_cast<ManifestSource *>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        for (const auto &file : *source->files) {
            if (!file->finished) {
                zip_error_set(&source->error, ZIP_ER_INTERNAL, 0);
                return -1;
            }
        }
        source->bytes = source->manifest->toJson();
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        const qint64 n = std::min(qint64(length), source->bytes.size() - source->offset);
        memcpy(data, source->bytes.constData() + source->offset, size_t(n));
        source->offset += n;
        return n;
    }
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto *st = static_cast<zip_stat_t *>(data);
        zip_stat_init(st);
        st->mtime = time(nullptr);
        st->valid |= ZIP_STAT_MTIME;
        return sizeof(*st);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&source->error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// The archive file as libzip writes it. Its many small writes are gathered into large blocks,
// which a thread of their own writes out while libzip goes on; committing waits for them and
// syncs the file to the disk.
struct ArchiveFile
{
    QString path;
    int fd = -1;
    std::unique_ptr<OWBlockWriter> writer;
    QByteArray pending;
    zip_int64_t pendingStart = 0; // where `pending` goes in the file
    zip_error_t error;

    ~ArchiveFile()
    {
        writer.reset();
        if (fd >= 0)
            ::close(fd);
        zip_error_fini(&error);
    }

    bool failed(int failure)
    {
        if (failure)
            zip_error_set(&error, ZIP_ER_WRITE, failure);
        return failure != 0;
    }

    // Hands the gathered bytes to the writer.
    bool flush()
    {
        if (failed(writer->error()))
            return false;
        writer->write(pendingStart, pending);
        pendingStart += pending.size();
        pending = QByteArray();
        pending.reserve(kChunk);
        return true;
    }

    // Waits until everything handed over is in the file.
    bool drain() { return flush() && !failed(writer->drain()); }
};

zip_int64_t archiveFileCallback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    auto *target = static_cast<ArchiveFile *>(state);
    switch (cmd) {
    case ZIP_SOURCE_STAT:
        // There is no archive yet: libzip starts a new one.
        zip_error_set(&target->error, ZIP_ER_READ, ENOENT);
        return -1;
    case ZIP_SOURCE_BEGIN_WRITE:
        target->fd = ::open(QFile::encodeName(target->path).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (target->fd < 0) {
            zip_error_set(&target->error, ZIP_ER_OPEN, errno);
            return -1;
        }
        target->writer = std::make_unique<OWBlockWriter>(target->fd);
        target->pending.reserve(kChunk);
        target->pendingStart = 0;
        return 0;
    case ZIP_SOURCE_WRITE:
        if (target->pending.size() + qint64(length) > kChunk && !target->flush())
            return -1;
        target->pending.append(static_cast<const char *>(data), qsizetype(length));
        return zip_int64_t(length);
    case ZIP_SOURCE_SEEK_WRITE: {
        // The file's end is asked of the file itself, so everything must be in it.
        if (!target->drain())
            return -1;
        const auto *seek = static_cast<const zip_source_args_seek_t *>(data);
        if (!seek || length < sizeof(*seek)) {
            zip_error_set(&target->error, ZIP_ER_INVAL, 0);
            return -1;
        }
        zip_int64_t base = 0;
        if (seek->whence == SEEK_CUR) {
            base = target->pendingStart;
        } else if (seek->whence == SEEK_END) {
            struct stat info;
            if (::fstat(target->fd, &info) != 0) {
                zip_error_set(&target->error, ZIP_ER_SEEK, errno);
                return -1;
            }
            base = zip_int64_t(info.st_size);
        }
        if (base + seek->offset < 0) {
            zip_error_set(&target->error, ZIP_ER_INVAL, 0);
            return -1;
        }
        target->pendingStart = base + seek->offset;
        return 0;
    }
    case ZIP_SOURCE_TELL_WRITE:
        return target->pendingStart + target->pending.size();
    case ZIP_SOURCE_COMMIT_WRITE:
        if (!target->drain())
            return -1;
        target->writer.reset();
        if (::fsync(target->fd) != 0 || ::close(target->fd) != 0) {
            target->fd = -1;
            zip_error_set(&target->error, ZIP_ER_WRITE, errno);
            return -1;
        }
        target->fd = -1;
        return 0;
    case ZIP_SOURCE_ROLLBACK_WRITE:
        target->writer.reset();
        if (target->fd >= 0)
            ::close(target->fd);
        target->fd = -1;
        target->pending.clear();
        QFile::remove(target->path);
        return 0;
    case ZIP_SOURCE_REMOVE:
        QFile::remove(target->path);
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&target->error, data, length);
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(
            ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR,
            ZIP_SOURCE_FREE, ZIP_SOURCE_SEEK, ZIP_SOURCE_TELL, ZIP_SOURCE_BEGIN_WRITE,
            ZIP_SOURCE_COMMIT_WRITE, ZIP_SOURCE_ROLLBACK_WRITE, ZIP_SOURCE_WRITE,
            ZIP_SOURCE_SEEK_WRITE, ZIP_SOURCE_TELL_WRITE, ZIP_SOURCE_REMOVE, -1);
    default:
        // Reading: a new archive has nothing to read.
        zip_error_set(&target->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

struct ProgressState
{
    const OWBackupProgress *progress;
    double start;
    double span;
};

void zipProgress(zip_t *, double done, void *state)
{
    auto *s = static_cast<ProgressState *>(state);
    s->progress->report(s->start + s->span * done);
}

int zipCancel(zip_t *, void *state)
{
    return static_cast<ProgressState *>(state)->progress->canceled() ? 1 : 0;
}

QString zipErrorText(zip_t *archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

OWBackupOutcome OWBackupWriter::snapshotStore(const QString &source, const QString &destination,
                                              const OWBackupProgress &progress, QString *error)
{
    QString why;
    SqliteHandle from = openDatabase(source, SQLITE_OPEN_READONLY, &why);
    if (!from) {
        setError(
            error,
            QCoreApplication::translate("OWBackupWriter", "The store cannot be read: %1").arg(why));
        return OWBackupOutcome::Failed;
    }
    // Reading the store through a memory map saves a system call per page.
    sqlite3_exec(from.get(), "PRAGMA mmap_size=2147418112", nullptr, nullptr, nullptr);

    // The copy is written through a layer that gathers its page writes, and that reports how
    // far it got and stops it when canceled.
    const double expected = double(std::max<qint64>(
        1, QFileInfo(source).size() + QFileInfo(source + QStringLiteral("-wal")).size()));
    bool canceled = false;
    OWCoalescingVfs layer([&](qint64 written) {
        if (progress.canceled()) {
            canceled = true;
            return false;
        }
        progress.report(std::min(1.0, double(written) / expected));
        return true;
    });
    SqliteHandle to =
        openDatabase(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &why, layer.name());
    if (!to) {
        setError(error,
                 QCoreApplication::translate("OWBackupWriter", "The snapshot cannot be written: %1")
                     .arg(why));
        return OWBackupOutcome::Failed;
    }
    // A scratch file: it need not survive a crash, the archive made from it is synced.
    sqlite3_exec(to.get(), "PRAGMA synchronous=OFF; PRAGMA journal_mode=OFF", nullptr, nullptr,
                 nullptr);
    sqlite3_backup *backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(to.get())));
        return OWBackupOutcome::Failed;
    }
    // Every page in one step, so in one read transaction: a save made meanwhile by the
    // application goes to the write-ahead log and does not restart the copy, as it would
    // between steps.
    int rc = SQLITE_OK;
    while (true) {
        if (progress.canceled()) {
            canceled = true;
            break;
        }
        rc = sqlite3_backup_step(backup, -1);
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            QThread::msleep(20);
            continue;
        }
        break;
    }
    sqlite3_backup_finish(backup);
    if (canceled)
        return OWBackupOutcome::Canceled;
    if (rc != SQLITE_DONE) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "The snapshot of the store failed: %1")
                            .arg(QString::fromUtf8(sqlite3_errstr(rc))));
        return OWBackupOutcome::Failed;
    }
    // A self-contained file: the copy carries the source's journal mode, so switch it back.
    if (sqlite3_exec(to.get(), "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
        setError(error, QString::fromUtf8(sqlite3_errmsg(to.get())));
        return OWBackupOutcome::Failed;
    }
    to.reset();
    progress.report(1.0);
    return OWBackupOutcome::Done;
}

OWBackupOutcome OWBackupWriter::writeBackup(const OWBackupRequest &request,
                                            const OWBackupProgress &progress, QString *error,
                                            OWBackupManifest *written)
{
    if (!QFileInfo(request.storePath).isFile()) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "There is no inventory store at “%1”.")
                            .arg(QDir::toNativeSeparators(request.storePath)));
        return OWBackupOutcome::Failed;
    }
    const QFileInfo destination(request.destination);
    if (destination.fileName().isEmpty() || !destination.absoluteDir().exists()) {
        setError(error,
                 QCoreApplication::translate("OWBackupWriter", "The folder “%1” does not exist.")
                     .arg(QDir::toNativeSeparators(destination.absolutePath())));
        return OWBackupOutcome::Failed;
    }
    QTemporaryDir work(
        destination.absoluteDir().filePath(QStringLiteral(".belvane-backup-XXXXXX")));
    if (!work.isValid()) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "You don’t have permission to save in “%1”.")
                            .arg(QDir::toNativeSeparators(destination.absolutePath())));
        return OWBackupOutcome::Failed;
    }

    // The attachment copies, in a stable order.
    QStringList attachmentFiles;
    QStringList attachmentFolders;
    qint64 attachmentBytes = 0;
    const QDir attachments(request.attachmentsFolder);
    if (!request.attachmentsFolder.isEmpty() && attachments.exists()) {
        QDirIterator it(attachments.absolutePath(),
                        QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                            QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            const QString relative = attachments.relativeFilePath(info.absoluteFilePath());
            if (info.isDir() && !info.isSymLink()) {
                attachmentFolders.append(relative);
            } else if (info.isFile()) {
                attachmentFiles.append(relative);
                attachmentBytes += info.size();
            }
        }
        attachmentFiles.sort();
        attachmentFolders.sort();
    }

    const qint64 storeBytes = QFileInfo(request.storePath).size() +
                              QFileInfo(request.storePath + QStringLiteral("-wal")).size();
    const double total = double(std::max<qint64>(1, 2 * storeBytes + attachmentBytes));
    const double snapshotShare = double(storeBytes) / total;

    const QString snapshot = work.filePath(OWBackupManifest::storeMember);
    OWBackupProgress snapshotProgress{progress.isCanceled,
                                      [&](double done) { progress.report(done * snapshotShare); }};
    const OWBackupOutcome snapped =
        snapshotStore(request.storePath, snapshot, snapshotProgress, error);
    if (snapped != OWBackupOutcome::Done)
        return snapped;

    OWBackupManifest manifest;
    manifest.applicationVersion = QStringLiteral(BELVANE_VERSION);
    manifest.created = QDateTime::currentDateTimeUtc();
    {
        QString why;
        SqliteHandle db = openDatabase(snapshot, SQLITE_OPEN_READONLY, &why);
        if (!db) {
            setError(error, QCoreApplication::translate("OWBackupWriter",
                                                        "The snapshot cannot be read: %1")
                                .arg(why));
            return OWBackupOutcome::Failed;
        }
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db.get(), "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            manifest.schemaVersion = sqlite3_column_int(stmt, 0);
        sqlite3_finalize(stmt);
        manifest.buildings = countRows(db.get(), "Building");
        manifest.rooms = countRows(db.get(), "Room");
        manifest.items = countRows(db.get(), "Item");
        manifest.attachments = countRows(db.get(), "Attachment");
    }

    const QString temporaryArchive = work.filePath(QStringLiteral("backup.zip"));
    ArchiveFile target;
    target.path = temporaryArchive;
    zip_error_init(&target.error);
    zip_error_t openError;
    zip_error_init(&openError);
    zip_source_t *targetSource =
        zip_source_function_create(archiveFileCallback, &target, &openError);
    zip_t *archive =
        targetSource ? zip_open_from_source(targetSource, ZIP_CREATE, &openError) : nullptr;
    if (!archive) {
        if (targetSource)
            zip_source_free(targetSource);
        setError(error,
                 QCoreApplication::translate("OWBackupWriter", "The archive cannot be created: %1")
                     .arg(QString::fromUtf8(zip_error_strerror(&openError))));
        zip_error_fini(&openError);
        return OWBackupOutcome::Failed;
    }
    zip_error_fini(&openError);

    // Members: the store first, then the attachments, the manifest last.
    manifest.members.reserve(attachmentFiles.size() + 1);
    std::vector<std::unique_ptr<HashedFile>> files;
    auto addFile = [&](const QString &path, const QString &name) -> bool {
        manifest.members.append({name, 0, {}});
        auto file = std::make_unique<HashedFile>();
        file->path = path;
        file->member = &manifest.members.last();
        file->progress = &progress;
        zip_error_init(&file->error);
        zip_source_t *source = zip_source_function(archive, hashedFileCallback, file.get());
        if (!source)
            return false;
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 request.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 request.compress ? 1 : 0);
        files.push_back(std::move(file));
        return true;
    };
    bool added = addFile(snapshot, OWBackupManifest::storeMember);
    if (added)
        files.back()->removeWhenRead = true;
    for (const QString &folder : std::as_const(attachmentFolders)) {
        if (!added)
            break;
        added = zip_dir_add(archive,
                            (OWBackupManifest::attachmentsPrefix + folder).toUtf8().constData(),
                            ZIP_FL_ENC_UTF_8) >= 0;
    }
    for (const QString &relative : std::as_const(attachmentFiles)) {
        if (!added)
            break;
        added =
            addFile(attachments.filePath(relative), OWBackupManifest::attachmentsPrefix + relative);
    }
    ManifestSource manifestSource;
    manifestSource.manifest = &manifest;
    manifestSource.files = &files;
    zip_error_init(&manifestSource.error);
    if (added) {
        zip_source_t *source = zip_source_function(archive, manifestCallback, &manifestSource);
        const zip_int64_t index =
            source ? zip_file_add(archive, OWBackupManifest::fileName.toUtf8().constData(), source,
                                  ZIP_FL_ENC_UTF_8)
                   : -1;
        if (index < 0 && source)
            zip_source_free(source);
        added = index >= 0;
        if (added)
            zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_DEFLATE, 6);
    }
    if (!added) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "The archive cannot be assembled: %1")
                            .arg(zipErrorText(archive)));
        zip_discard(archive);
        return OWBackupOutcome::Failed;
    }

    ProgressState state{&progress, snapshotShare, 1.0 - snapshotShare};
    zip_register_progress_callback_with_state(archive, 0.001, zipProgress, nullptr, &state);
    zip_register_cancel_callback_with_state(archive, zipCancel, nullptr, &state);
    if (zip_close(archive) != 0) {
        const bool canceled = progress.canceled();
        setError(error,
                 QCoreApplication::translate("OWBackupWriter", "The archive cannot be written: %1")
                     .arg(zipErrorText(archive)));
        zip_discard(archive);
        QFile::remove(temporaryArchive);
        return canceled ? OWBackupOutcome::Canceled : OWBackupOutcome::Failed;
    }
    for (const auto &file : files)
        zip_error_fini(&file->error);
    zip_error_fini(&manifestSource.error);

    if (progress.canceled())
        return OWBackupOutcome::Canceled;
    // The archive was synced when libzip committed it.
    if (std::rename(QFile::encodeName(temporaryArchive).constData(),
                    QFile::encodeName(destination.absoluteFilePath()).constData()) != 0) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "The archive cannot be saved as “%1”.")
                            .arg(QDir::toNativeSeparators(destination.absoluteFilePath())));
        return OWBackupOutcome::Failed;
    }
    progress.report(1.0);
    if (written)
        *written = manifest;
    return OWBackupOutcome::Done;
}
