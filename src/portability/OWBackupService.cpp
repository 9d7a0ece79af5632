/*
 * Runs backups and restores against one fixed set of live locations. A backup is handed straight
 * to the writer, while a restore goes through a staging folder: the archive is unpacked and
 * verified there, then the caller is asked, and only after that is the live data replaced. A
 * failure or refusal before that last step leaves the live store and attachments as they were.
 */
#include "portability/OWBackupService.h"

#include "portability/OWBackupReader.h"
#include "portability/OWBackupWriter.h"
#include "portability/OWLeftoverFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

OWBackupService::OWBackupService(OWStoreLocations live) : m_live(std::move(live)) {}

OWBackupOutcome OWBackupService::backUp(const QString &destination,
                                        const OWBackupProgress &progress, QString *error,
                                        OWBackupManifest *written) const
{
    // Filled by position, so the order must match the fields of OWBackupRequest: two swapped paths
    // would still compile.
    return OWBackupWriter::writeBackup({m_live.storePath, m_live.attachmentsFolder, destination},
                                       progress, error, written);
}

OWBackupOutcome
OWBackupService::restore(const QString &archive, const OWBackupProgress &progress,
                         const std::function<bool(const OWBackupManifest &)> &confirm,
                         QStringList *keptCopies, QString *error) const
{
    // Unpacked beside the live data, on the same file system, so that putting it in place is
    // a handful of renames.
    const QString dataFolder = QFileInfo(m_live.attachmentsFolder).absolutePath();
    // Also succeeds when the folder exists already; an attachments folder /a/b/files gives /a/b
    // here.
    if (!QDir().mkpath(dataFolder)) {
        if (error)
            *error =
                QCoreApplication::translate("OWBackupService", "The folder “%1” cannot be made.")
                    .arg(QDir::toNativeSeparators(dataFolder));
        return OWBackupOutcome::Failed;
    }
    // The destructor deletes this folder on every return below, so it has to outlive putInPlace,
    // which takes the unpacked files from it.
    QTemporaryDir staging(OWLeftoverFolders::restoreTemplate(dataFolder));
    if (!staging.isValid()) {
        if (error)
            *error = QCoreApplication::translate("OWBackupService",
                                                 "You don’t have permission to write in “%1”.")
                         .arg(QDir::toNativeSeparators(dataFolder));
        return OWBackupOutcome::Failed;
    }
    OWBackupContents contents;
    const OWBackupOutcome verified =
        OWBackupReader::verifyAndExtract(archive, staging.path(), progress, &contents, error);
    if (verified != OWBackupOutcome::Done)
        return verified;
    // An empty `confirm` counts as consent.
    if (confirm && !confirm(contents.manifest))
        return OWBackupOutcome::Canceled;
    if (!OWStoreRestorer::putInPlace(contents, m_live, QDateTime::currentDateTime(), keptCopies,
                                     error))
        return OWBackupOutcome::Failed;
    return OWBackupOutcome::Done;
}
