#include "portability/OWBackupWriter.h"

#include "config/OWBuildSettings.h"
#include "model/OWLog.h"
#include "model/SqliteDatabase.h"
#include "portability/OWBlockWriter.h"
#include "portability/OWCoalescingVfs.h"
#include "portability/OWLeftoverFolders.h"
#include "portability/OWSha256.h"
#include "portability/OWStoreStream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>
#include <zip.h>

#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 kChunk = 1 << 20;

// How far the archive got, told by its members as they are read: the share of `span` after
// `start` that the bytes read so far are of `total`.
struct ArchiveProgress
{
    const OWBackupProgress *progress;
    double start = 0;
    double span = 1;
    double total = 1;
    qint64 read = 0;

    bool canceled() const { return progress->canceled(); }
    void advance(qint64 bytes)
    {
        read += bytes;
        progress->report(start + span * std::min(1.0, double(read) / total));
    }
};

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

// What the three read-only sources below share: handing out bytes, stating, the rest.
zip_int64_t copyOut(const QByteArray &from, qint64 &offset, void *data, zip_uint64_t length)
{
    const qint64 n = std::min(qint64(length), from.size() - offset);
    memcpy(data, from.constData() + offset, size_t(n));
    offset += n;
    return n;
}

zip_int64_t statReply(void *data, std::optional<qint64> size, time_t modified)
{
    auto *st = static_cast<zip_stat_t *>(data);
    zip_stat_init(st);
    st->mtime = modified;
    st->valid |= ZIP_STAT_MTIME;
    if (size) {
        st->size = zip_uint64_t(*size);
        st->valid |= ZIP_STAT_SIZE;
    }
    return sizeof(*st);
}

// The commands of a read-only source that are answered the same way by each.
zip_int64_t commonReply(zip_error_t *error, void *data, zip_uint64_t length, zip_source_cmd_t cmd)
{
    switch (cmd) {
    case ZIP_SOURCE_CLOSE:
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(error, data, length);
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              -1);
    default:
        zip_error_set(error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

// What the source of a member hashed on its way into the archive keeps: the block it hands
// out, and the hash of every block so far, computed on another thread.
struct HashedMember
{
    OWBackupMember *member = nullptr;
    ArchiveProgress *progress = nullptr;
    std::unique_ptr<OWBackgroundSha256> hash;
    QByteArray block;
    qint64 blockOffset = 0; // what of `block` was handed out
    qint64 read = 0;
    zip_error_t error;
    bool finished = false;

    void begin()
    {
        hash = std::make_unique<OWBackgroundSha256>();
        block.clear();
        blockOffset = 0;
        read = 0;
        finished = false;
    }
    bool blockHandedOut() const { return blockOffset == block.size(); }
    // The next block: shared with the hash, so it must not be changed afterwards.
    void take(const QByteArray &next)
    {
        hash->addBlock(next);
        block = next;
        blockOffset = 0;
        read += next.size();
        progress->advance(next.size());
    }
    void finish()
    {
        finished = true;
        member->size = read;
        member->sha256 = hash->hexDigest();
    }
};

// A member streamed from a file into the archive, hashed on the way. The file is read a large
// block at a time, and each block is hashed on another thread while the archive writer takes
// it in the pieces it asks for.
struct HashedFile : HashedMember
{
    QString path;
    QFile file;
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
        source->begin();
        return 0;
    case ZIP_SOURCE_READ: {
        if (source->progress->canceled()) {
            zip_error_set(&source->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        if (source->blockHandedOut()) {
            // A new block each time: the one before may still be hashed.
            QByteArray next(kChunk, Qt::Uninitialized);
            const qint64 n = source->file.read(next.data(), next.size());
            if (n < 0) {
                zip_error_set(&source->error, ZIP_ER_READ, errno);
                return -1;
            }
            next.truncate(n);
            source->take(next);
        }
        const zip_int64_t n = copyOut(source->block, source->blockOffset, data, length);
        if (n == 0 && !source->finished)
            source->finish();
        return n;
    }
    case ZIP_SOURCE_CLOSE:
        source->file.close();
        if (source->removeWhenRead && source->finished && !source->remover.joinable())
            source->remover = std::thread([path = source->path] { QFile::remove(path); });
        return 0;
    case ZIP_SOURCE_STAT: {
        const QFileInfo info(source->path);
        return statReply(data, info.size(), time_t(info.lastModified().toSecsSinceEpoch()));
    }
    default:
        return commonReply(&source->error, data, length, cmd);
    }
}

// The store member, read from a snapshot that is being made meanwhile (OWStoreStream) and
// hashed on the way. When the stream turns out unusable the member fails, and so does the
// archive; `unusable` tells the caller to make the snapshot another way.
struct StreamedStore : HashedMember
{
    OWStoreStream *stream = nullptr;
    bool unusable = false;
};

zip_int64_t streamedStoreCallback(void *state, void *data, zip_uint64_t length,
                                  zip_source_cmd_t cmd)
{
    auto *source = static_cast<StreamedStore *>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // The stream has one reading only.
        if (source->hash) {
            zip_error_set(&source->error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
        source->begin();
        source->stream->start();
        return 0;
    case ZIP_SOURCE_READ: {
        if (source->progress->canceled()) {
            source->stream->cancel();
            zip_error_set(&source->error, ZIP_ER_CANCELLED, 0);
            return -1;
        }
        if (source->blockHandedOut() && !source->finished) {
            QByteArray next;
            if (source->stream->next(&next)) {
                source->take(next);
            } else if (source->stream->status() == OWStoreStream::Status::Complete) {
                source->finish();
            } else {
                const bool canceled = source->stream->status() == OWStoreStream::Status::Canceled;
                source->unusable = !canceled;
                zip_error_set(&source->error, canceled ? ZIP_ER_CANCELLED : ZIP_ER_INTERNAL, 0);
                return -1;
            }
        }
        return copyOut(source->block, source->blockOffset, data, length);
    }
    case ZIP_SOURCE_STAT:
        return statReply(data, source->stream->facts().size, time(nullptr));
    default:
        return commonReply(&source->error, data, length, cmd);
    }
}

// The manifest, made when the archive writer asks for it: it is the last member, so every
// other member has been read (and hashed) by then.
struct ManifestSource
{
    OWBackupManifest *manifest = nullptr;
    const std::vector<std::unique_ptr<HashedFile>> *files = nullptr;
    const StreamedStore *store = nullptr; // when the store is streamed rather than a file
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
        if (source->store && !source->store->finished) {
            zip_error_set(&source->error, ZIP_ER_INTERNAL, 0);
            return -1;
        }
        source->bytes = source->manifest->toJson();
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ:
        return copyOut(source->bytes, source->offset, data, length);
    case ZIP_SOURCE_STAT:
        return statReply(data, std::nullopt, time(nullptr));
    default:
        return commonReply(&source->error, data, length, cmd);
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

int zipCancel(zip_t *, void *state)
{
    return static_cast<const OWBackupProgress *>(state)->canceled() ? 1 : 0;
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

// A file name as the user can read it: bytes that are not valid UTF-8 are shown as "\xNN".
QString readableName(const QByteArray &raw)
{
    QString shown;
    int i = 0;
    while (i < raw.size()) {
        const auto lead = uchar(raw[i]);
        const int length = lead < 0x80                   ? 1
                           : lead >= 0xC2 && lead < 0xE0 ? 2
                           : lead >= 0xE0 && lead < 0xF0 ? 3
                           : lead >= 0xF0 && lead < 0xF5 ? 4
                                                         : 0;
        const QByteArray part = length > 0 ? raw.mid(i, length) : QByteArray();
        const QString decoded = QString::fromUtf8(part);
        if (length > 0 && part.size() == length && decoded.toUtf8() == part &&
            !decoded.contains(QChar::ReplacementCharacter)) {
            shown += decoded;
            i += length;
        } else {
            shown += QStringLiteral("\\x%1").arg(uint(lead), 2, 16, QLatin1Char('0'));
            ++i;
        }
    }
    return shown;
}

// What goes into the archive besides the store: the attachment copies, in a stable order.
// The folder is read by its raw names: an entry whose name is not valid text (the archive's
// names are UTF-8, as are the store's), a link that leads out of the folder and anything that
// is not a file or a folder are not carried, and are named in `leftOut`.
struct AttachmentPlan
{
    QDir folder;
    QStringList files;
    QStringList folders;
    QStringList leftOut;
    qint64 bytes = 0;

    explicit AttachmentPlan(const QString &path)
    {
        if (path.isEmpty() || !QDir(path).exists())
            return;
        folder = QDir(path);
        walk(QFile::encodeName(folder.absolutePath()), QString());
        files.sort();
        folders.sort();
        leftOut.sort();
    }

private:
    void walk(const QByteArray &rawFolder, const QString &relativeFolder)
    {
        DIR *dir = ::opendir(rawFolder.constData());
        if (!dir)
            return;
        while (const dirent *entry = ::readdir(dir)) {
            const QByteArray raw(entry->d_name);
            if (raw == "." || raw == "..")
                continue;
            const QByteArray rawPath = rawFolder + '/' + raw;
            const QString name = QFile::decodeName(raw);
            const QString relative =
                relativeFolder.isEmpty() ? name : relativeFolder + QLatin1Char('/') + name;
            if (QFile::encodeName(name) != raw || QString::fromUtf8(raw).toUtf8() != raw) {
                leftOut.append(relativeFolder.isEmpty()
                                   ? readableName(raw)
                                   : relativeFolder + QLatin1Char('/') + readableName(raw));
                continue;
            }
            struct stat status;
            if (::lstat(rawPath.constData(), &status) != 0)
                continue;
            if (S_ISDIR(status.st_mode)) {
                folders.append(relative);
                walk(rawPath, relative);
            } else if (S_ISREG(status.st_mode)) {
                files.append(relative);
                bytes += status.st_size;
            } else if (S_ISLNK(status.st_mode)) {
                // A link is carried as the file it names, when that is one of ours.
                const QFileInfo target(QFile::decodeName(rawPath));
                const QString canonical = target.canonicalFilePath();
                const QString root = QFileInfo(folder.absolutePath()).canonicalFilePath();
                if (target.isFile() && !canonical.isEmpty() &&
                    canonical.startsWith(root + QLatin1Char('/'))) {
                    files.append(relative);
                    bytes += target.size();
                } else {
                    leftOut.append(relative);
                }
            } else {
                leftOut.append(relative);
            }
        }
        ::closedir(dir);
    }
};

// Where the archive's store member comes from: a stream, or a snapshot file of ours.
struct StoreMemberSource
{
    OWStoreStream *stream = nullptr;
    QString snapshot;
};

OWBackupManifest manifestFor(const OWStoreFacts &facts)
{
    OWBackupManifest manifest;
    manifest.applicationVersion = QStringLiteral(BELVANE_VERSION);
    manifest.created = QDateTime::currentDateTimeUtc();
    manifest.schemaVersion = facts.schemaVersion;
    manifest.buildings = facts.buildings;
    manifest.rooms = facts.rooms;
    manifest.items = facts.items;
    manifest.attachments = facts.attachments;
    return manifest;
}

// Writes the archive under `temporaryArchive`, store first, then the attachments, the manifest
// last. Sets `streamUnusable` when the store's stream could not be followed to its end.
OWBackupOutcome writeArchive(const QString &temporaryArchive, const StoreMemberSource &store,
                             const AttachmentPlan &attachments, OWBackupManifest &manifest,
                             ArchiveProgress &progress, bool compress, QString *error,
                             bool *streamUnusable)
{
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

    manifest.members.reserve(attachments.files.size() + 1);
    auto addSource = [&](zip_source_t *source, const QString &name, bool compressed) -> bool {
        if (!source)
            return false;
        const zip_int64_t index =
            zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            return false;
        }
        zip_set_file_compression(archive, zip_uint64_t(index),
                                 compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, compressed ? 1 : 0);
        return true;
    };
    std::vector<std::unique_ptr<HashedFile>> files;
    auto addFile = [&](const QString &path, const QString &name) -> HashedFile * {
        manifest.members.append({name, 0, {}});
        auto file = std::make_unique<HashedFile>();
        file->path = path;
        file->member = &manifest.members.last();
        file->progress = &progress;
        zip_error_init(&file->error);
        if (!addSource(zip_source_function(archive, hashedFileCallback, file.get()), name,
                       compress))
            return nullptr;
        files.push_back(std::move(file));
        return files.back().get();
    };
    StreamedStore streamed;
    zip_error_init(&streamed.error);
    bool added = false;
    if (store.stream) {
        manifest.members.append({OWBackupManifest::storeMember, 0, {}});
        streamed.stream = store.stream;
        streamed.member = &manifest.members.last();
        streamed.progress = &progress;
        added = addSource(zip_source_function(archive, streamedStoreCallback, &streamed),
                          OWBackupManifest::storeMember, compress);
    } else if (HashedFile *file = addFile(store.snapshot, OWBackupManifest::storeMember)) {
        file->removeWhenRead = true;
        added = true;
    }
    for (const QString &folder : std::as_const(attachments.folders)) {
        if (!added)
            break;
        added = zip_dir_add(archive,
                            (OWBackupManifest::attachmentsPrefix + folder).toUtf8().constData(),
                            ZIP_FL_ENC_UTF_8) >= 0;
    }
    for (const QString &relative : std::as_const(attachments.files)) {
        if (!added)
            break;
        added = addFile(attachments.folder.filePath(relative),
                        OWBackupManifest::attachmentsPrefix + relative) != nullptr;
    }
    ManifestSource manifestSource;
    manifestSource.manifest = &manifest;
    manifestSource.files = &files;
    manifestSource.store = store.stream ? &streamed : nullptr;
    zip_error_init(&manifestSource.error);
    if (added)
        added = addSource(zip_source_function(archive, manifestCallback, &manifestSource),
                          OWBackupManifest::fileName, true);
    if (!added) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "The archive cannot be assembled: %1")
                            .arg(zipErrorText(archive)));
        zip_discard(archive);
        return OWBackupOutcome::Failed;
    }

    zip_register_cancel_callback_with_state(archive, zipCancel, nullptr,
                                            const_cast<OWBackupProgress *>(progress.progress));
    const bool closed = zip_close(archive) == 0;
    if (!closed) {
        const bool canceled = progress.canceled();
        *streamUnusable = streamed.unusable && !canceled;
        setError(error,
                 QCoreApplication::translate("OWBackupWriter", "The archive cannot be written: %1")
                     .arg(zipErrorText(archive)));
        zip_discard(archive);
        QFile::remove(temporaryArchive);
        return canceled ? OWBackupOutcome::Canceled : OWBackupOutcome::Failed;
    }
    for (const auto &file : files)
        zip_error_fini(&file->error);
    zip_error_fini(&streamed.error);
    zip_error_fini(&manifestSource.error);
    return progress.canceled() ? OWBackupOutcome::Canceled : OWBackupOutcome::Done;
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

namespace {

int stopWhenCanceled(void *progress)
{
    return static_cast<const OWBackupProgress *>(progress)->canceled() ? 1 : 0;
}

// SQLite's full integrity check of the store; a file it cannot read as a database is left to
// the snapshot, which names the problem.
OWBackupOutcome checkStore(const QString &path, const OWBackupProgress &progress, QString *error)
{
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly))
        return OWBackupOutcome::Done;
    sqlite3_progress_handler(db.handle(), 1000, &stopWhenCanceled,
                             const_cast<OWBackupProgress *>(&progress));
    SqliteStatement check = db.prepare(QStringLiteral("PRAGMA integrity_check(5)"));
    QStringList findings;
    const bool ran = check.forEachRow([&] { findings << check.text(0); });
    if (progress.canceled())
        return OWBackupOutcome::Canceled;
    if (!ran || findings == QStringList{QStringLiteral("ok")})
        return OWBackupOutcome::Done;
    setError(
        error,
        QCoreApplication::translate(
            "OWBackupWriter",
            "The inventory file “%1” is damaged (%2), so no backup was made: it would not "
            "restore. Open Belvane to repair it, or restore an earlier backup.")
            .arg(QDir::toNativeSeparators(path),
                 findings.join(QStringLiteral("; ")).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return OWBackupOutcome::Failed;
}

} // namespace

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
    // A damaged store makes no backup: the archive would not restore, and an automatic one
    // would push a good backup out of the seven kept.
    if (const OWBackupOutcome checked = checkStore(request.storePath, progress, error);
        checked != OWBackupOutcome::Done)
        return checked;
    QTemporaryDir work(OWLeftoverFolders::backupTemplate(destination.absolutePath()));
    if (!work.isValid()) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "You don’t have permission to save in “%1”.")
                            .arg(QDir::toNativeSeparators(destination.absolutePath())));
        return OWBackupOutcome::Failed;
    }
    const AttachmentPlan attachments(request.attachmentsFolder);
    const QString temporaryArchive = work.filePath(QStringLiteral("backup.zip"));

    OWBackupManifest manifest;
    OWBackupOutcome outcome = OWBackupOutcome::Failed;
    bool streamed = false;
    {
        // The snapshot streamed straight into the archive while it is being made.
        OWStoreStream stream(request.storePath);
        if (stream.open()) {
            if (streamHookForTests())
                streamHookForTests()(stream);
            manifest = manifestFor(stream.facts());
            ArchiveProgress archiveProgress{&progress};
            archiveProgress.total =
                double(std::max<qint64>(1, stream.facts().size + attachments.bytes));
            bool unusable = false;
            outcome = writeArchive(temporaryArchive, {&stream, {}}, attachments, manifest,
                                   archiveProgress, request.compress, error, &unusable);
            streamed = !unusable;
        }
    }
    if (!streamed) {
        // Otherwise a snapshot file first, then the archive from it; what went wrong with the
        // stream does not matter any more.
        setError(error, {});
        const qint64 storeBytes = QFileInfo(request.storePath).size() +
                                  QFileInfo(request.storePath + QStringLiteral("-wal")).size();
        const double snapshotShare =
            double(storeBytes) / double(std::max<qint64>(1, 2 * storeBytes + attachments.bytes));
        const QString snapshot = work.filePath(OWBackupManifest::storeMember);
        OWBackupProgress snapshotProgress{
            progress.isCanceled, [&](double done) { progress.report(done * snapshotShare); }};
        const OWBackupOutcome snapped =
            snapshotStore(request.storePath, snapshot, snapshotProgress, error);
        if (snapped != OWBackupOutcome::Done)
            return snapped;
        OWStoreFacts facts;
        {
            QString why;
            SqliteHandle db = openDatabase(snapshot, SQLITE_OPEN_READONLY, &why);
            if (!db || !OWStoreFacts::read(db.get(), &facts)) {
                setError(error, QCoreApplication::translate("OWBackupWriter",
                                                            "The snapshot cannot be read: %1")
                                    .arg(db ? QString::fromUtf8(sqlite3_errmsg(db.get())) : why));
                return OWBackupOutcome::Failed;
            }
        }
        manifest = manifestFor(facts);
        ArchiveProgress archiveProgress{
            &progress, snapshotShare, 1.0 - snapshotShare,
            double(std::max<qint64>(1, storeBytes + attachments.bytes))};
        bool unusable = false;
        outcome = writeArchive(temporaryArchive, {nullptr, snapshot}, attachments, manifest,
                               archiveProgress, request.compress, error, &unusable);
    }
    if (outcome != OWBackupOutcome::Done)
        return outcome;

    // The archive was synced when libzip committed it.
    if (std::rename(QFile::encodeName(temporaryArchive).constData(),
                    QFile::encodeName(destination.absoluteFilePath()).constData()) != 0) {
        setError(error, QCoreApplication::translate("OWBackupWriter",
                                                    "The archive cannot be saved as “%1”.")
                            .arg(QDir::toNativeSeparators(destination.absoluteFilePath())));
        return OWBackupOutcome::Failed;
    }
    // The new name goes to the disk as well, so that a crash right after does not lose it.
    const int folder = ::open(QFile::encodeName(destination.absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    progress.report(1.0);
    if (written)
        *written = manifest;
    if (written)
        written->leftOut = attachments.leftOut;
    for (const QString &name : std::as_const(attachments.leftOut))
        OWLog(QStringLiteral("Left out of the backup: %1").arg(name));
    return OWBackupOutcome::Done;
}

std::function<void(OWStoreStream &)> &OWBackupWriter::streamHookForTests()
{
    static std::function<void(OWStoreStream &)> hook;
    return hook;
}
