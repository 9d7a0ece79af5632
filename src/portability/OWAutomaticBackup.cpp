/*
 * Makes dated backups in one folder and prunes old ones, using the file name as the sole record of
 * when a backup was made. Listing, the due check and pruning all read the time back from the name,
 * so writing and parsing must agree on prefix, stamp and suffix.
 */
#include "portability/OWAutomaticBackup.h"

#include "portability/OWBackupService.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

namespace {
// Changing one of these three would hide the backups already in the folder from the due check and
// from pruning.
const QString kPrefix = QStringLiteral("Belvane Backup ");
const QString kSuffix = QStringLiteral(".zip");
const QString kStampFormat = QStringLiteral("yyyy-MM-dd HHmmss");
} // namespace

QString OWAutomaticBackup::fileNameFor(const QDateTime &now)
{
    return kPrefix + now.toLocalTime().toString(kStampFormat) + kSuffix;
}

QDateTime OWAutomaticBackup::timeOf(const QString &fileName)
{
    if (!fileName.startsWith(kPrefix) || !fileName.endsWith(kSuffix))
        return {};
    return QDateTime::fromString(fileName.mid(kPrefix.size()).chopped(kSuffix.size()),
                                 kStampFormat);
}

QStringList OWAutomaticBackup::backups() const
{
    const QStringList names =
        QDir(m_folder).entryList({kPrefix + QLatin1Char('*') + kSuffix}, QDir::Files);
    QList<std::pair<QDateTime, QString>> dated;
    for (const QString &name : names) {
        // The wildcard also matches names such as "Belvane Backup old.zip". They have no valid
        // time and are left out, so pruning does not touch them.
        const QDateTime time = timeOf(name);
        if (time.isValid())
            dated.append({time, QDir(m_folder).filePath(name)});
    }
    // isDue takes the first entry as the newest and run deletes from the tail, so both depend on
    // this order.
    std::sort(dated.begin(), dated.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList paths;
    for (const auto &entry : dated)
        paths.append(entry.second);
    return paths;
}

bool OWAutomaticBackup::isDue(const QDateTime &now) const
{
    const QStringList existing = backups();
    if (existing.isEmpty())
        return true;
    const QDateTime newest = timeOf(QFileInfo(existing.first()).fileName());
    return newest.date() != now.toLocalTime().date();
}

OWBackupOutcome OWAutomaticBackup::run(const OWBackupService &service, const QDateTime &now,
                                       const OWBackupProgress &progress, QString *error) const
{
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error =
                QCoreApplication::translate("OWAutomaticBackup", "The folder “%1” cannot be made.")
                    .arg(QDir::toNativeSeparators(m_folder));
        return OWBackupOutcome::Failed;
    }
    const OWBackupOutcome outcome =
        service.backUp(QDir(m_folder).filePath(fileNameFor(now)), progress, error);
    // Pruning waits for success, so a failed or canceled backup costs no older one.
    if (outcome != OWBackupOutcome::Done)
        return outcome;
    const QStringList existing = backups();
    // With nine backups, indexes 7 and 8 go, the two oldest.
    for (qsizetype i = kept; i < existing.size(); ++i)
        QFile::remove(existing[i]);
    return outcome;
}
