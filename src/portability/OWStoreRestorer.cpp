#include "portability/OWStoreRestorer.h"

#include "model/StoreSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

namespace {

int g_interruptAfter = -1;

struct Move
{
    QString from;
    QString to;
};

// Flushes a file or a folder (its entries) to the disk.
bool syncEntry(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Everything under `folder` and the folder itself, files before the folders that name them.
bool syncTree(const QString &folder)
{
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    bool ok = true;
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        if (!entry.isSymLink())
            ok = syncEntry(entry.filePath()) && ok;
    }
    return syncEntry(folder) && ok;
}

bool writeJournal(const QString &path, const std::vector<Move> &moves)
{
    QJsonArray list;
    for (const Move &move : moves)
        list.append(
            QJsonObject{{QStringLiteral("from"), move.from}, {QStringLiteral("to"), move.to}});
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("moves"), list}}).toJson());
    if (!file.commit())
        return false;
    return syncEntry(path) && syncEntry(QFileInfo(path).absolutePath());
}

std::vector<Move> readJournal(const QString &path, bool *readable)
{
    std::vector<Move> moves;
    QFile file(path);
    *readable = false;
    if (!file.open(QIODevice::ReadOnly))
        return moves;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1 << 20));
    if (!document.isObject())
        return moves;
    const QJsonArray list = document.object().value(QStringLiteral("moves")).toArray();
    for (const auto &value : list) {
        const QString from = value.toObject().value(QStringLiteral("from")).toString();
        const QString to = value.toObject().value(QStringLiteral("to")).toString();
        if (from.isEmpty() || to.isEmpty())
            return {};
        moves.push_back({from, to});
    }
    *readable = !moves.empty();
    return moves;
}

bool moveEntry(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// The folders whose entries the moves changed, flushed so that the renames last.
void syncFolders(const std::vector<Move> &moves)
{
    QStringList folders;
    for (const Move &move : moves)
        for (const QString &path : {move.from, move.to}) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!folders.contains(folder))
                folders << folder;
        }
    for (const QString &folder : std::as_const(folders))
        syncEntry(folder);
}

// Attachment paths name the copies where they lived when the backup was made; point them at
// the folder the copies are restored into (where a copy did not come with the backup, at the
// place it would have: it shows as missing).
// Whether `path` names a place strictly inside `folder`, also once links are resolved.
bool isInside(const QString &path, const QString &folder)
{
    const auto strictlyInside = [](const QString &candidate, const QString &root) {
        return !candidate.isEmpty() && !root.isEmpty() &&
               candidate.startsWith(root.endsWith(QLatin1Char('/')) ? root
                                                                    : root + QLatin1Char('/'));
    };
    if (!strictlyInside(QDir::cleanPath(QFileInfo(path).absoluteFilePath()),
                        QDir::cleanPath(QFileInfo(folder).absoluteFilePath())))
        return false;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() || canonicalFolder.isEmpty() ||
           strictlyInside(canonical, canonicalFolder);
}

enum class Repoint
{
    Every,      // after a restore: every path names the restored folder
    OutsideOnly // at open: only paths that lead out of the folder are changed
};

bool repointAttachments(const QString &storePath, const QString &liveAttachments, QString *error,
                        Repoint which = Repoint::Every, int *changed = nullptr)
{
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(storePath).constData(), &db, SQLITE_OPEN_READWRITE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        *error =
            QCoreApplication::translate("OWStoreRestorer", "The restored store cannot be opened.");
        return false;
    }
    // The store was checked to hold only our own layout; still, nothing it holds runs here.
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // Only a Belvane store is touched, never another program's file that happens to be there.
    sqlite3_stmt *header = nullptr;
    const bool ours =
        sqlite3_prepare_v2(db, "PRAGMA application_id", -1, &header, nullptr) == SQLITE_OK &&
        sqlite3_step(header) == SQLITE_ROW &&
        sqlite3_column_int64(header, 0) == StoreSchema::applicationId;
    sqlite3_finalize(header);
    if (!ours) {
        *error = QCoreApplication::translate("OWStoreRestorer",
                                             "The restored store cannot be prepared: %1")
                     .arg(QCoreApplication::translate("OWStoreRestorer",
                                                      "It isn’t a Belvane inventory."));
        sqlite3_close_v2(db);
        return false;
    }
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *select = nullptr;
    sqlite3_stmt *update = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "SELECT id, uid, name, path FROM Attachment", -1, &select,
                            nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "UPDATE Attachment SET path = ?1 WHERE id = ?2", -1, &update,
                            nullptr) == SQLITE_OK;
    const QDir live(liveAttachments);
    while (ok && sqlite3_step(select) == SQLITE_ROW) {
        const auto text = [select](int column) {
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(select, column)));
        };
        if (which == Repoint::OutsideOnly && isInside(text(3), liveAttachments))
            continue;
        const QString uid = text(1);
        const QString name = text(2);
        // Every path names a place in the restored attachments folder: the copy that came
        // with the backup, or where it would be (shown as missing). A path from the archive
        // that points elsewhere on this computer is never kept.
        const bool sane = !uid.isEmpty() && !name.isEmpty() && !uid.contains(QLatin1Char('/')) &&
                          !name.contains(QLatin1Char('/')) && !uid.startsWith(QLatin1Char('.')) &&
                          name != QLatin1String("..") && name != QLatin1String(".");
        const QByteArray path =
            sane ? live.filePath(uid + QLatin1Char('/') + name).toUtf8()
                 : live.filePath(QStringLiteral("missing-%1").arg(sqlite3_column_int64(select, 0)))
                       .toUtf8();
        sqlite3_bind_text(update, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update, 2, sqlite3_column_int64(select, 0));
        ok = sqlite3_step(update) == SQLITE_DONE;
        sqlite3_reset(update);
        if (changed)
            ++*changed;
    }
    sqlite3_finalize(select);
    sqlite3_finalize(update);
    ok = ok && sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) {
        *error = QCoreApplication::translate("OWStoreRestorer",
                                             "The restored store cannot be prepared: %1")
                     .arg(QString::fromUtf8(sqlite3_errmsg(db)));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close_v2(db);
    return ok;
}

} // namespace

QString OWStoreRestorer::keptCopyPath(const QString &path, const QDateTime &now, bool isFolder)
{
    const QFileInfo info(path);
    const QString stamp = now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    const QString base = isFolder ? info.fileName() : info.completeBaseName();
    const QString suffix =
        isFolder || info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate =
        info.dir().filePath(QStringLiteral("%1 before restore %2%3").arg(base, stamp, suffix));
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(
            QStringLiteral("%1 before restore %2 (%3)%4").arg(base, stamp).arg(n).arg(suffix));
    return candidate;
}

bool OWStoreRestorer::putInPlace(const OWBackupContents &staged, const OWStoreLocations &live,
                                 const QDateTime &now, QStringList *keptCopies, QString *error)
{
    // A swap that died half-way is finished or undone first: its journal names what is where.
    const Recovery earlier = finishInterruptedSwap(live);
    if (earlier.outcome == Recovery::Failed) {
        if (error)
            *error = earlier.detail;
        return false;
    }
    QString why;
    if (!repointAttachments(staged.storePath, live.attachmentsFolder, &why)) {
        if (error)
            *error = why;
        return false;
    }
    QDir().mkpath(QFileInfo(live.storePath).absolutePath());
    QDir().mkpath(QFileInfo(live.attachmentsFolder).absolutePath());

    // The whole swap is planned first: what is there now is kept under dated names (the
    // store's log files go with the store), then the restored data takes its place.
    std::vector<Move> plan;
    QStringList kept;
    if (QFileInfo::exists(live.storePath)) {
        const QString copy = keptCopyPath(live.storePath, now, false);
        plan.push_back({live.storePath, copy});
        kept.append(copy);
        for (const char *suffix : {"-wal", "-shm", "-journal"}) {
            const QString companion = live.storePath + QLatin1String(suffix);
            if (QFileInfo::exists(companion))
                plan.push_back({companion, copy + QLatin1String(suffix)});
        }
    }
    if (QFileInfo::exists(live.attachmentsFolder)) {
        const QString copy = keptCopyPath(live.attachmentsFolder, now, true);
        plan.push_back({live.attachmentsFolder, copy});
        kept.append(copy);
    }
    plan.push_back({staged.storePath, live.storePath});
    plan.push_back({staged.attachmentsFolder, live.attachmentsFolder});

    // The restored files reach the disk before anything is renamed, and the journal before
    // the first rename, so that a crash at any moment leaves a swap the next launch can finish.
    const QString journal = journalPath(live);
    if (!syncEntry(staged.storePath) || !syncTree(staged.attachmentsFolder) ||
        !writeJournal(journal, plan)) {
        if (error)
            *error = QCoreApplication::translate(
                         "OWStoreRestorer",
                         "The restored files could not be written to the disk in “%1”.")
                         .arg(QDir::toNativeSeparators(QFileInfo(journal).absolutePath()));
        QFile::remove(journal);
        return false;
    }

    std::vector<Move> done;
    const int interruptAfter = std::exchange(g_interruptAfter, -1);
    for (const Move &move : plan) {
        if (int(done.size()) == interruptAfter)
            break;
        if (!moveEntry(move.from, move.to)) {
            if (error)
                *error =
                    QCoreApplication::translate("OWStoreRestorer", "“%1” cannot be moved to “%2”.")
                        .arg(QDir::toNativeSeparators(move.from),
                             QDir::toNativeSeparators(move.to));
            for (auto it = done.rbegin(); it != done.rend(); ++it)
                moveEntry(it->to, it->from);
            syncFolders(plan);
            QFile::remove(journal);
            return false;
        }
        done.push_back(move);
    }
    if (interruptAfter >= 0 && int(done.size()) == interruptAfter) {
        if (error)
            *error = QStringLiteral("interrupted for testing");
        return false;
    }
    syncFolders(plan);
    QFile::remove(journal);
    syncEntry(QFileInfo(journal).absolutePath());
    if (keptCopies)
        *keptCopies = kept;
    return true;
}

int OWStoreRestorer::confineAttachmentPaths(const OWStoreLocations &live, QString *error)
{
    if (!QFileInfo(live.storePath).isFile())
        return 0;
    int changed = 0;
    if (!repointAttachments(live.storePath, live.attachmentsFolder, error, Repoint::OutsideOnly,
                            &changed))
        return -1;
    return changed;
}

void OWStoreRestorer::interruptNextSwapForTesting(int moves)
{
    g_interruptAfter = moves;
}

QString OWStoreRestorer::journalPath(const OWStoreLocations &live)
{
    return QFileInfo(live.storePath)
        .absoluteDir()
        .filePath(QStringLiteral(".belvane-restore-swap"));
}

OWStoreRestorer::Recovery OWStoreRestorer::finishInterruptedSwap(const OWStoreLocations &live)
{
    const QString journal = journalPath(live);
    Recovery recovery;
    if (!QFileInfo::exists(journal))
        return recovery;
    bool readable = false;
    const std::vector<Move> plan = readJournal(journal, &readable);
    const auto exists = [](const QString &path) {
        struct stat status;
        return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
    };
    const auto fail = [&](const QString &detail) {
        recovery.outcome = Recovery::Failed;
        recovery.detail = detail;
        return recovery;
    };
    if (!readable)
        return fail(QCoreApplication::translate("OWStoreRestorer",
                                                "The record of the interrupted restore, “%1”, "
                                                "cannot be read.")
                        .arg(QDir::toNativeSeparators(journal)));
    // The renames ran in order, each at once or not at all, so the state on disk is the one
    // after the first `done` of them: the largest count that can be played back from here.
    // (Played through on a picture of the disk: a later rename may refill an earlier source.)
    struct Picture
    {
        QHash<QString, bool> known;
        std::function<bool(const QString &)> onDisk;
        bool has(const QString &path)
        {
            const auto it = known.constFind(path);
            return it != known.cend() ? *it : onDisk(path);
        }
        bool rename(const QString &from, const QString &to)
        {
            if (!has(from) || has(to))
                return false;
            known[from] = false;
            known[to] = true;
            return true;
        }
    };
    std::size_t done = plan.size();
    for (;; --done) {
        Picture back{{}, exists};
        bool consistent = true;
        for (std::size_t i = done; consistent && i-- > 0;)
            consistent = back.rename(plan[i].to, plan[i].from);
        if (consistent || done == 0)
            break;
    }
    Picture ahead{{}, exists};
    bool canComplete = true;
    for (std::size_t i = done; canComplete && i < plan.size(); ++i)
        canComplete = ahead.rename(plan[i].from, plan[i].to);
    QStringList stuck;
    if (canComplete) {
        for (std::size_t i = done; i < plan.size(); ++i)
            if (!moveEntry(plan[i].from, plan[i].to))
                stuck << QDir::toNativeSeparators(plan[i].from);
        recovery.outcome = Recovery::Completed;
    } else {
        for (std::size_t i = done; i-- > 0;)
            if (!QDir().mkpath(QFileInfo(plan[i].from).absolutePath()) ||
                !moveEntry(plan[i].to, plan[i].from))
                stuck << QDir::toNativeSeparators(plan[i].to);
        recovery.outcome = Recovery::RolledBack;
    }
    syncFolders(plan);
    if (!stuck.isEmpty())
        return fail(QCoreApplication::translate("OWStoreRestorer", "These could not be moved: %1.")
                        .arg(stuck.join(QStringLiteral(", "))));
    QFile::remove(journal);
    syncEntry(QFileInfo(journal).absolutePath());
    return recovery;
}
