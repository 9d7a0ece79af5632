/*
 * Brings the four version-one folders of a chosen folder into the default place. The names found
 * in the chosen folder are listed first, and both the test for version-one data and the transfer
 * work on such a list. The transfer moves folders already there to “Old” names before it copies
 * the new ones, because the copy refuses a target that exists. Links are followed only to files
 * inside the chosen folder. A failed copy ends that folder only, and the others are still tried.
 */
#include "content/OWVersionOneTransfer.h"

#include "content/OWVersionOneFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kNone = QStringLiteral("(null)");

const char *const kFolders[] = {"Data", "Attachments", "Collections", "Images"};

// Copies the contents of one folder into another that must already exist, calling itself for
// subfolders. The first failure stops it with the error set and leaves what was copied so far;
// entries added to skipped are no failure.
bool copyEntries(const QString &from, const QString &to, const QString &root, QString *error,
                 QStringList *skipped)
{
    // Without the System filter, pipes, sockets and broken links would not be listed and so would
    // be missing from skipped.
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo &entry : entries) {
        const QString target = QDir(to).filePath(entry.fileName());
        QFileInfo source = entry;
        if (entry.isSymLink()) {
            // A link is copied as the file it leads to, and only when that file is inside
            // the chosen folder; links to folders could loop and are left out.
            const QString linked = entry.canonicalFilePath();
            // The canonical path is empty for a broken link, and for a chain of links it names the
            // final file, which is what must lie inside root.
            if (linked.isEmpty() || !OWVersionOneFolder::isInside(linked, root) ||
                !QFileInfo(linked).isFile()) {
                skipped->append(entry.filePath());
                continue;
            }
            // The contents come from the linked file, but target keeps the link's own name.
            source = QFileInfo(linked);
        }
        if (source.isDir()) {
            if (!QDir().mkdir(target)) {
                *error = QStringLiteral("“%1” could not be created.").arg(target);
                return false;
            }
            if (!copyEntries(source.filePath(), target, root, error, skipped))
                return false;
        } else if (source.isFile()) {
            QFile file(source.filePath());
            if (!file.copy(target)) {
                *error = QStringLiteral("“%1” could not be copied to “%2”: %3")
                             .arg(entry.filePath(), target, file.errorString());
                return false;
            }
        } else {
            skipped->append(entry.filePath()); // a pipe, a socket, a device
        }
    }
    return true;
}

// A name beside `name` in `folder` that is not taken: "<name> <date and time>[ <n>]".
QString keptName(const QDir &folder, const QString &name)
{
    const QString stamped =
        name + QLatin1Char(' ') +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString candidate = stamped;
    // A check with exists follows links and is false for a broken one, so isSymLink is asked as
    // well. If the stamped name is taken, “ 2”, “ 3” and so on are tried.
    for (int n = 2; QFileInfo::exists(folder.filePath(candidate)) ||
                    QFileInfo(folder.filePath(candidate)).isSymLink();
         ++n)
        candidate = stamped + QLatin1Char(' ') + QString::number(n);
    return candidate;
}

} // namespace

QStringList OWVersionOneTransfer::listEntries(const QString &chosenFolder)
{
    return QDir(chosenFolder)
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                   QDir::Unsorted);
}

bool OWVersionOneTransfer::holdsVersionOneData(const QStringList &entries)
{
    // One matching name is enough. The comparison is case-sensitive and does not ask whether the
    // entry is a folder.
    for (const char *folder : kFolders) {
        if (entries.contains(QLatin1String(folder)))
            return true;
    }
    return false;
}

bool OWVersionOneTransfer::copyFolder(const QString &from, const QString &to, const QString &root,
                                      QString *error, QStringList *skipped)
{
    const QFileInfo source(from);
    const QString resolved = source.canonicalFilePath();
    if (resolved.isEmpty() || !source.isDir()) {
        *error = QStringLiteral("“%1” is not a folder.").arg(from);
        return false;
    }
    // The root must be a canonical path, since it is compared with one. This catches a top-level
    // “Data” that is itself a link leading elsewhere, which copyEntries would not notice.
    if (resolved != root && !OWVersionOneFolder::isInside(resolved, root)) {
        *error = QStringLiteral("“%1” leads out of the chosen folder.").arg(from);
        return false;
    }
    if (QFileInfo::exists(to) || QFileInfo(to).isSymLink()) {
        *error =
            QStringLiteral("“%1” could not be copied because “%2” already exists.").arg(from, to);
        return false;
    }
    if (!QDir().mkdir(to)) {
        *error = QStringLiteral("“%1” could not be created.").arg(to);
        return false;
    }
    return copyEntries(resolved, to, root, error, skipped);
}

bool OWVersionOneTransfer::isInDefaultPlace(const QString &chosenFolder,
                                            const QString &defaultPlace)
{
    // Canonical paths make a relative path or a link compare equal to the folder it leads to. They
    // are empty for a folder that does not exist, and the answer is then false.
    const QString place = QFileInfo(defaultPlace).canonicalFilePath();
    const QString chosen = QFileInfo(chosenFolder).canonicalFilePath();
    if (chosen.isEmpty() || place.isEmpty())
        return false;
    return chosen == place || OWVersionOneFolder::isInside(chosen, place);
}

QStringList OWVersionOneTransfer::bringIntoDefaultPlace(const QString &chosenFolder,
                                                        const QStringList &entries,
                                                        const QString &defaultPlace)
{
    QStringList log;
    QString lastError;
    // A success does not clear lastError, so a numbered log line shows the latest failure so far,
    // which can concern another folder: with no “Images” to move, that message still stands after
    // “Data” was copied.
    const auto lastErrorText = [&] { return lastError.isEmpty() ? kNone : lastError; };

    if (!QDir().mkpath(defaultPlace))
        lastError = QStringLiteral("The folder “%1” could not be created.").arg(defaultPlace);
    log.append(QStringLiteral("0 %1").arg(lastErrorText()));

    const QString chosen = QFileInfo(chosenFolder).canonicalFilePath();
    // When the chosen folder lies in the default place, the renames below could move the source
    // itself away, so nothing is touched.
    if (chosen.isEmpty() || QFileInfo(defaultPlace).canonicalFilePath().isEmpty() ||
        isInDefaultPlace(chosenFolder, defaultPlace)) {
        log.append(QStringLiteral("Importing In Place: %1").arg(defaultPlace));
        return log;
    }

    const QDir target(defaultPlace);
    // All four are moved aside, even those the chosen folder lacks: bringing only “Data” still
    // turns an existing “Images” into “OldImages”, so old and new data do not mix.
    for (const char *folder : kFolders) {
        const QString name = QString::fromLatin1(folder);
        const QString old = QStringLiteral("Old") + name;
        if (!QFileInfo::exists(target.filePath(name))) {
            lastError = QStringLiteral("“%1” could not be moved to “%2” because it does not exist.")
                            .arg(target.filePath(name), old);
            continue;
        }
        // An earlier import's "Old" folder keeps its data under a dated name, so that this
        // move can go ahead: otherwise the copy below would fail too, and the import would
        // bring in the data that was already there instead of the chosen folder's.
        if (QFileInfo::exists(target.filePath(old)) ||
            QFileInfo(target.filePath(old)).isSymLink()) {
            if (!QDir().rename(target.filePath(old), target.filePath(keptName(target, old)))) {
                lastError = QStringLiteral("“%1” could not be moved to “%2” because an item with "
                                           "that name already exists.")
                                .arg(target.filePath(name), old);
                continue;
            }
        }
        if (!QDir().rename(target.filePath(name), target.filePath(old)))
            lastError =
                QStringLiteral("“%1” could not be moved to “%2”.").arg(target.filePath(name), old);
    }

    for (const QString &entry : entries) {
        bool known = false;
        for (const char *folder : kFolders)
            known = known || entry == QLatin1String(folder);
        if (!known)
            continue;
        QString error;
        QStringList skipped;
        if (!copyFolder(QDir(chosenFolder).filePath(entry), target.filePath(entry), chosen, &error,
                        &skipped))
            lastError = error;
        for (const QString &left : std::as_const(skipped))
            log.append(QStringLiteral("Not Copied: %1").arg(left));
        if (entry == QLatin1String("Data"))
            log.append(QStringLiteral("5 %1").arg(lastErrorText()));
        else if (entry == QLatin1String("Attachments"))
            log.append(QStringLiteral("6 %1").arg(lastErrorText()));
    }
    return log;
}
