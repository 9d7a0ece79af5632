/*
 * Unpacks a backup into a staging folder and hands out the result once archive, manifest and store
 * agree. The manifest is read first, the archive's entries are then matched to it by name, and
 * each member is written to disk while being counted and hashed. Last, the unpacked store is
 * opened read-only and its identity, layout, integrity and row counts are checked. Cheap checks
 * come before costly ones. After a failure or a cancel the staging folder may hold part of the
 * files, so its content counts for something only when the outcome is Done.
 */
#include "portability/OWBackupReader.h"

#include "model/SqliteDatabase.h"
#include "model/StoreSchema.h"
#include "portability/OWBlockWriter.h"
#include "portability/OWSha256.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <sqlite3.h>
#include <zip.h>

#include <cstring>
#include <memory>
#include <optional>

namespace {

// The largest block read at once, 1 MiB. It bounds the memory of a block and the work between two
// looks at the cancel flag.
constexpr qint64 kChunk = 1 << 20;
// 64 MiB. The manifest is read into memory in one piece, so its stated size needs a ceiling before
// the buffer is made.
constexpr qint64 kLargestManifest = 64 << 20;

struct ZipCloser
{
    // Closes the archive without writing anything back, which suits one opened for reading.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

// Returns the outcome as well, so that a failed check can set its text and leave in one statement.
// A null `error` is allowed.
OWBackupOutcome fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return OWBackupOutcome::Failed;
}

QString damaged(const QString &why)
{
    return QCoreApplication::translate("OWBackupReader", "The backup is damaged: %1").arg(why);
}

QString tookTooLong(int seconds)
{
    return QCoreApplication::translate("OWBackupReader",
                                       "The backup’s store could not be checked within %n "
                                       "second(s); it is not what Belvane writes. Choose another "
                                       "backup.",
                                       nullptr, seconds);
}

// Interrupts a check query when the user cancels or when it runs past its time limit.
struct CheckBudget
{
    const OWBackupProgress *progress;
    QDeadlineTimer deadline;
    // Tells a check that ran out of time from one that failed by itself, since both leave the
    // query without a usable result.
    bool timedOut = false;

    // SQLite calls this while a statement runs, with the pointer given at registration. A non-zero
    // answer aborts the statement.
    static int interrupt(void *budget)
    {
        auto *self = static_cast<CheckBudget *>(budget);
        // Cancel is asked first, so a user who cancels after the limit has passed is not shown the
        // time-out text.
        if (self->progress->canceled())
            return 1;
        if (self->deadline.hasExpired()) {
            self->timedOut = true;
            return 1;
        }
        return 0;
    }
};

} // namespace

// The division is on whole numbers: a store of 80 MiB gets 60 + 10 = 70 seconds, one of 7 MiB just
// the 60.
std::chrono::milliseconds OWBackupReader::checkTimeLimit(qint64 storeBytes)
{
    // A minute, and a further second for every 8 MiB: far more than our own layout needs.
    return std::chrono::milliseconds(60000 + storeBytes / (8 << 20) * 1000);
}

// Checks one store file against this build's schema and the manifest's counts. The order matters:
// the version must be known and in range before a layout can be built to compare with, and the
// tables must be known to exist before their rows are counted.
OWBackupOutcome OWBackupReader::verifyStore(const QString &path, const OWBackupManifest &manifest,
                                            const OWBackupProgress &progress,
                                            std::chrono::milliseconds timeLimit, QString *error)
{
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly))
        return fail(error, damaged(QCoreApplication::translate("OWBackupReader",
                                                               "its store cannot be opened.")));
    // Nothing the file holds may run here: no trigger, no view, no function its schema names.
    sqlite3 *raw = db.handle();
    // These settings belong to the connection, so they have to be made before the first query
    // below reads the schema. The null argument means that the resulting value is not wanted back.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(raw, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // One deadline covers the checks below together, not each query on its own.
    CheckBudget budget{&progress, QDeadlineTimer(timeLimit)};
    // The handler runs about every 100 virtual machine instructions, so even a single long query
    // can be stopped midway.
    sqlite3_progress_handler(raw, 100, &CheckBudget::interrupt, &budget);
    // To be asked after a query and before its value is judged. An aborted query gives no usable
    // value, and without this a cancel would be reported as a damaged store.
    const auto interrupted = [&]() -> std::optional<OWBackupOutcome> {
        if (progress.canceled())
            return OWBackupOutcome::Canceled;
        if (budget.timedOut)
            return fail(error, tookTooLong(int(timeLimit.count() / 1000)));
        return std::nullopt;
    };

    const QVariant applicationId = db.scalar(QStringLiteral("PRAGMA application_id"));
    if (const auto stop = interrupted())
        return *stop;
    // SQLite can open a file without reading it, so one that is not a database may first show
    // itself at this query.
    if (!applicationId.isValid())
        return fail(error, damaged(QCoreApplication::translate("OWBackupReader",
                                                               "its store is not a database.")));
    if (applicationId.toLongLong() != StoreSchema::applicationId)
        return fail(error, QCoreApplication::translate(
                               "OWBackupReader", "The backup does not hold a Belvane inventory."));
    const qint64 version = db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong();
    // There are no migration steps beyond currentVersion, so the layout of a later version could
    // not be built for comparison.
    if (version > StoreSchema::currentVersion)
        return fail(error,
                    QCoreApplication::translate("OWBackupReader",
                                                "The backup was made by a newer version of Belvane "
                                                "(store version %1); this version reads up to %2.")
                        .arg(version)
                        .arg(StoreSchema::currentVersion));
    // A value that could not be read turns into 0 and is refused here too.
    if (version < 1)
        return fail(error, QCoreApplication::translate("OWBackupReader",
                                                       "The backup’s store has no known version."));
    // Only a layout this version of Belvane makes: a missing table, a foreign trigger or
    // view, or an altered column would break or subvert every later launch.
    const QString difference = StoreSchema::layoutDifference(db, int(version));
    if (const auto stop = interrupted())
        return *stop;
    if (!difference.isEmpty())
        return fail(error, QCoreApplication::translate(
                               "OWBackupReader",
                               "The backup’s store is not one that Belvane writes: %1 Restoring "
                               "it would leave an inventory that cannot be opened. Choose "
                               "another backup.")
                               .arg(difference));
    // The integrity check reads through the whole file, which is why it comes after the cheaper
    // tests and why the time limit grows with the store's size. A sound file yields the single
    // text "ok".
    const QString integrity = db.scalar(QStringLiteral("PRAGMA integrity_check")).toString();
    if (const auto stop = interrupted())
        return *stop;
    if (integrity != QLatin1String("ok"))
        return fail(error,
                    damaged(QCoreApplication::translate("OWBackupReader",
                                                        "its store fails the integrity check (%1).")
                                .arg(integrity)));
    struct Count
    {
        const char *sql;
        qint64 expected;
    };
    // The counts tie the store to this manifest: a sound store with 8 rooms is still refused when
    // the manifest says 9.
    const Count counts[] = {{"SELECT count(*) FROM Building", manifest.buildings},
                            {"SELECT count(*) FROM Room", manifest.rooms},
                            {"SELECT count(*) FROM Item", manifest.items},
                            {"SELECT count(*) FROM Attachment", manifest.attachments}};
    for (const Count &count : counts) {
        const QVariant found = db.scalar(QString::fromLatin1(count.sql));
        if (const auto stop = interrupted())
            return *stop;
        // An invalid value means that the query itself failed.
        if (!found.isValid() || found.toLongLong() != count.expected)
            return fail(error, damaged(QCoreApplication::translate(
                                   "OWBackupReader", "its store does not hold what its "
                                                     "manifest counts.")));
    }
    return OWBackupOutcome::Done;
}

// Accepts the store, the manifest and paths below the attachments folder. "Attachments/a/b.jpg"
// passes, "Attachments/../b.jpg" fails on its ".." part, and "notes.txt" fails the last test
// because it lies in no known folder.
bool OWBackupReader::isAcceptableMemberName(const QString &name)
{
    // Backslashes and colons are ordinary characters on some systems, but on Windows they separate
    // folders and mark drives, so a name with one could lead elsewhere there.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0)) || name.contains(QLatin1Char(':')))
        return false;
    // Folder entries end in a slash, which would otherwise leave an empty last part and be refused
    // below.
    QString path = name;
    if (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const QStringList parts = path.split(QLatin1Char('/'));
    for (const QString &part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    }
    if (path == OWBackupManifest::storeMember || path == OWBackupManifest::fileName)
        return true;
    return parts.size() >= 2 &&
           parts.first() + QLatin1Char('/') == OWBackupManifest::attachmentsPrefix;
}

// Runs the whole check and fills `contents` on success alone. `contents` may be null when the
// caller just wants the verdict.
OWBackupOutcome OWBackupReader::verifyAndExtract(const QString &archivePath,
                                                 const QString &stagingFolder,
                                                 const OWBackupProgress &progress,
                                                 OWBackupContents *contents, QString *error)
{
    if (!QFileInfo(archivePath).isFile())
        return fail(error,
                    QCoreApplication::translate("OWBackupReader", "The file “%1” does not exist.")
                        .arg(QDir::toNativeSeparators(archivePath)));
    int zipError = 0;
    // ZIP_CHECKCONS has libzip compare the archive's own records with each other on opening, so an
    // inconsistent archive fails here, before anything is unpacked.
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(archivePath).constData(),
                                                       ZIP_RDONLY | ZIP_CHECKCONS, &zipError));
    if (!archive) {
        // There is no archive to ask for its error after a failed open, so the text comes from the
        // bare code. It is copied into a QString before the error object is released.
        zip_error_t e;
        zip_error_init_with_code(&e, zipError);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(
            error, QCoreApplication::translate("OWBackupReader",
                                               "The file is not a Belvane backup, or it is damaged "
                                               "(%1).")
                       .arg(why));
    }
    zip_t *za = archive.get();

    // The manifest.
    zip_stat_t manifestStat;
    if (zip_stat(za, OWBackupManifest::fileName.toUtf8().constData(), 0, &manifestStat) != 0)
        return fail(error, QCoreApplication::translate(
                               "OWBackupReader", "The file is not a Belvane backup: it has no "
                                                 "manifest."));
    // The size is the archive's own claim and decides how much memory is reserved next, so an
    // unknown or excessive one is refused first.
    if (!(manifestStat.valid & ZIP_STAT_SIZE) || qint64(manifestStat.size) > kLargestManifest)
        return fail(error, damaged(QCoreApplication::translate("OWBackupReader",
                                                               "its manifest is too large.")));
    QByteArray manifestBytes(qsizetype(manifestStat.size), Qt::Uninitialized);
    {
        std::unique_ptr<zip_file_t, ZipFileCloser> file(zip_fopen_index(za, manifestStat.index, 0));
        // A short read counts as a failure, because the rest of the buffer would be uninitialized.
        if (!file || zip_fread(file.get(), manifestBytes.data(), manifestStat.size) !=
                         zip_int64_t(manifestStat.size))
            return fail(error, damaged(QCoreApplication::translate(
                                   "OWBackupReader", "its manifest cannot be read.")));
    }
    QString why;
    const std::optional<OWBackupManifest> manifest =
        OWBackupManifest::fromJson(manifestBytes, &why);
    if (!manifest)
        return fail(error, QCoreApplication::translate(
                               "OWBackupReader", "The file is not a usable Belvane backup. %1")
                               .arg(why));
    // This must come before the members are used: for a newer format the list is empty, and the
    // archive's files would be reported as not in the manifest.
    if (manifest->isNewerFormat())
        return fail(error,
                    QCoreApplication::translate("OWBackupReader",
                                                "The backup was made by a newer version of Belvane "
                                                "(%1); this version cannot read it.")
                        .arg(manifest->applicationVersion));
    // This is what the manifest claims. Refusing here saves the unpacking, and verifyStore later
    // reads the version from the store itself.
    if (manifest->schemaVersion > StoreSchema::currentVersion)
        return fail(error,
                    QCoreApplication::translate("OWBackupReader",
                                                "The backup was made by a newer version of Belvane "
                                                "(store version %1); this version reads up to %2.")
                        .arg(manifest->schemaVersion)
                        .arg(StoreSchema::currentVersion));

    // Every entry is listed and named within the archive's folders; every listed file is there.
    QHash<QString, const OWBackupMember *> listed;
    qint64 totalBytes = 0;
    for (const OWBackupMember &member : manifest->members) {
        // The manifest may not list itself. The walk over the entries skips it, so it would be
        // left over and reported as missing.
        if (!isAcceptableMemberName(member.path) || member.path == OWBackupManifest::fileName)
            return fail(error, damaged(QCoreApplication::translate(
                                   "OWBackupReader", "it names a file outside its folders.")));
        // The pointers lead into the manifest's member list, which is not changed for the rest of
        // this function.
        listed.insert(member.path, &member);
        totalBytes += member.size;
    }
    struct Entry
    {
        zip_uint64_t index;
        const OWBackupMember *member;
    };
    QList<Entry> entries;
    QStringList folders;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // With this flag libzip hands out names as UTF-8, converting older encodings by guess. An
        // entry without a name becomes an empty text and is refused below.
        const char *raw = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        const QString name = raw ? QString::fromUtf8(raw) : QString();
        if (name == OWBackupManifest::fileName)
            continue;
        if (!isAcceptableMemberName(name))
            return fail(error, damaged(QCoreApplication::translate(
                                           "OWBackupReader", "it holds a file outside its folders "
                                                             "(“%1”).")
                                           .arg(name)));
        // Folders are not listed in the manifest. They are collected so that empty ones are made
        // again too.
        if (name.endsWith(QLatin1Char('/'))) {
            folders.append(name);
            continue;
        }
        // Taking the member out of `listed` does two jobs. A second entry of the same name finds
        // nothing and is refused, and what remains after the loop is missing from the archive.
        // With A and B listed, an archive holding A twice fails at the second A, and one holding A
        // alone leaves B.
        const OWBackupMember *member = listed.take(name);
        if (!member)
            return fail(error, damaged(QCoreApplication::translate("OWBackupReader",
                                                                   "“%1” is not in its manifest.")
                                           .arg(name)));
        entries.append({zip_uint64_t(i), member});
    }
    if (!listed.isEmpty())
        return fail(error, damaged(QCoreApplication::translate("OWBackupReader", "“%1” is missing.")
                                       .arg(listed.begin().key())));

    // Unpack and check every member.
    const QDir staging(stagingFolder);
    // Made even when the backup has no attachments, so that the folder named in `contents` exists.
    // It also creates the staging folder itself.
    if (!staging.mkpath(OWBackupManifest::attachmentsPrefix))
        return fail(error, QCoreApplication::translate("OWBackupReader",
                                                       "The backup cannot be unpacked into “%1”.")
                               .arg(QDir::toNativeSeparators(stagingFolder)));
    for (const QString &folder : std::as_const(folders))
        staging.mkpath(folder);
    qint64 doneBytes = 0;
    // At least 1, so that a backup whose members are all empty does not divide by zero.
    const double total = double(std::max<qint64>(1, totalBytes));
    for (const Entry &entry : std::as_const(entries)) {
        // This relies on the name check above: a path with ".." in it would otherwise be written
        // outside the staging folder.
        const QString target = staging.filePath(entry.member->path);
        if (!staging.mkpath(QFileInfo(target).path()))
            return fail(error, QCoreApplication::translate(
                                   "OWBackupReader", "The backup cannot be unpacked into “%1”.")
                                   .arg(QDir::toNativeSeparators(stagingFolder)));
        QFile out(target);
        // The blocks are written through the raw file handle, so QFile should hold no buffer of
        // its own.
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            return fail(error, QCoreApplication::translate("OWBackupReader",
                                                           "The backup cannot be unpacked: %1")
                                   .arg(out.errorString()));
        // The size the archive declares must be the manifest's, and no more is unpacked than
        // the manifest lists: a member that says 10 bytes and inflates to gigabytes stops at
        // the first byte over.
        const auto tooLarge = [&] {
            return fail(error, damaged(QCoreApplication::translate(
                                           "OWBackupReader", "“%1” is larger than its manifest "
                                                             "says.")
                                           .arg(entry.member->path)));
        };
        zip_stat_t stat;
        // This catches a wrong size before anything is inflated. When the archive states no size,
        // the count kept in the loop still decides.
        if (zip_stat_index(za, entry.index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_SIZE) &&
            qint64(stat.size) != entry.member->size)
            return fail(error,
                        damaged(QCoreApplication::translate(
                                    "OWBackupReader", "“%1” is not the size its manifest says.")
                                    .arg(entry.member->path)));
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(za, entry.index, 0));
        if (!in)
            return fail(
                error,
                damaged(QCoreApplication::translate("OWBackupReader", "“%1” cannot be read (%2).")
                            .arg(entry.member->path, QString::fromUtf8(zip_strerror(za)))));
        // Reading (and the archive's own checksum) here, hashing and writing on threads of
        // their own: each block is shared by the three.
        OWBackgroundSha256 hash;
        // The bytes accepted so far, which is also the file offset of the next block.
        qint64 size = 0;
        {
            // The inner scope ends the writer before out.close(), because it works on a handle
            // that the file owns.
            OWBlockWriter writer(out.handle());
            while (true) {
                if (progress.canceled())
                    return OWBackupOutcome::Canceled;
                // One byte more than is left to come, so that a longer member shows itself.
                const qint64 wanted = std::min<qint64>(kChunk, entry.member->size - size + 1);
                // A new block for each round, since the hashing and writing threads may still be
                // using the earlier ones. For a member of 10 bytes the first round asks for 11. If
                // 10 arrive, the next round asks for 1 and gets 0, which ends the loop. If 11
                // arrive, the member is too large.
                QByteArray block(qsizetype(wanted), Qt::Uninitialized);
                const zip_int64_t n = zip_fread(in.get(), block.data(), zip_uint64_t(block.size()));
                if (n < 0)
                    return fail(error,
                                damaged(QCoreApplication::translate("OWBackupReader",
                                                                    "“%1” cannot be read (%2).")
                                            .arg(entry.member->path,
                                                 QString::fromUtf8(zip_file_strerror(in.get())))));
                // The loop ends at the end of the data, not at the expected size, so that libzip
                // reaches the point where it compares its own checksum.
                if (n == 0)
                    break;
                // Tested before the block is hashed or written, so no part of an oversized block
                // reaches the disk.
                if (size + n > entry.member->size)
                    return tooLarge();
                // Cuts off the uninitialized tail of a short read, which would otherwise be hashed
                // and written.
                block.truncate(qsizetype(n));
                hash.addBlock(block);
                writer.write(size, block);
                size += n;
                doneBytes += n;
                // The last twentieth is kept back for the check of the store. With 50 of 100 bytes
                // done, this reports 0.475.
                progress.report(0.95 * double(doneBytes) / total);
            }
            // The writes run on another thread, so their errors are collected here, before the
            // file is closed and its content judged.
            if (const int failure = writer.drain(); failure != 0)
                return fail(error, QCoreApplication::translate("OWBackupReader",
                                                               "The backup cannot be unpacked: %1")
                                       .arg(QString::fromLocal8Bit(std::strerror(failure))));
        }
        out.close();
        // A longer member has already left the loop, so the size test here finds one that ended
        // early.
        if (size != entry.member->size || hash.hexDigest() != entry.member->sha256)
            return fail(
                error,
                damaged(
                    QStringLiteral("“%1” does not match its checksum.").arg(entry.member->path)));
    }

    const QString store = staging.filePath(OWBackupManifest::storeMember);
    // The store is checked as it lies on disk after unpacking, and the time limit follows from its
    // unpacked size.
    const OWBackupOutcome storeChecked =
        verifyStore(store, *manifest, progress, checkTimeLimit(QFileInfo(store).size()), error);
    if (storeChecked != OWBackupOutcome::Done)
        return storeChecked;
    progress.report(1.0);
    // The paths handed out point into the staging folder, so they hold as long as the caller keeps
    // it.
    if (contents)
        *contents = {*manifest, store, staging.filePath(QStringLiteral("Attachments"))};
    return OWBackupOutcome::Done;
}
