#include "portability/OWStoreRestorer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <cstdio>
#include <vector>

namespace {

bool moveEntry(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Attachment paths name the copies where they lived when the backup was made; point them at
// the folder the copies are restored into (where a copy did not come with the backup, at the
// place it would have: it shows as missing).
bool repointAttachments(const QString &storePath, const QString &liveAttachments, QString *error)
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
    bool ok = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_stmt *select = nullptr;
    sqlite3_stmt *update = nullptr;
    ok = ok &&
         sqlite3_prepare_v2(db, "SELECT id, uid, name FROM Attachment", -1, &select, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(db, "UPDATE Attachment SET path = ?1 WHERE id = ?2", -1, &update,
                            nullptr) == SQLITE_OK;
    const QDir live(liveAttachments);
    while (ok && sqlite3_step(select) == SQLITE_ROW) {
        const auto text = [select](int column) {
            return QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(select, column)));
        };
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
    QString why;
    if (!repointAttachments(staged.storePath, live.attachmentsFolder, &why)) {
        if (error)
            *error = why;
        return false;
    }
    QDir().mkpath(QFileInfo(live.storePath).absolutePath());
    QDir().mkpath(QFileInfo(live.attachmentsFolder).absolutePath());

    struct Move
    {
        QString from;
        QString to;
    };
    std::vector<Move> done;
    auto rollBack = [&done] {
        for (auto it = done.rbegin(); it != done.rend(); ++it)
            moveEntry(it->to, it->from);
    };
    auto step = [&](const QString &from, const QString &to) {
        if (!moveEntry(from, to)) {
            if (error)
                *error = QStringLiteral("“%1” cannot be moved to “%2”.")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
            rollBack();
            return false;
        }
        done.push_back({from, to});
        return true;
    };

    // What is there now is kept under dated names; the store's log files go with the store.
    QStringList kept;
    if (QFileInfo::exists(live.storePath)) {
        const QString copy = keptCopyPath(live.storePath, now, false);
        if (!step(live.storePath, copy))
            return false;
        kept.append(copy);
        for (const char *suffix : {"-wal", "-shm", "-journal"}) {
            const QString companion = live.storePath + QLatin1String(suffix);
            if (QFileInfo::exists(companion) && !step(companion, copy + QLatin1String(suffix)))
                return false;
        }
    }
    if (QFileInfo::exists(live.attachmentsFolder)) {
        const QString copy = keptCopyPath(live.attachmentsFolder, now, true);
        if (!step(live.attachmentsFolder, copy))
            return false;
        kept.append(copy);
    }
    if (!step(staged.storePath, live.storePath) ||
        !step(staged.attachmentsFolder, live.attachmentsFolder))
        return false;
    if (keptCopies)
        *keptCopies = kept;
    return true;
}
