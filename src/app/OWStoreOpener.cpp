/*
 * Takes the store from a path on disk to an open ObjectContext in a fixed order: the folder, the
 * claim, an interrupted restore, the attachment paths, then the open itself. The steps that may
 * change the store's files come after the claim, so a launch that finds another process on the
 * store leaves before it reaches them. A store reported as corrupt sends control round a loop of
 * restoring a backup and opening again. The outcome of the claim stays in members, so claim() may
 * be called ahead of open() and gives the same answer again.
 */
#include "app/OWStoreOpener.h"

#include "app/OWSingleInstance.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/StoreError.h"
#include "portability/OWAutomaticBackup.h"
#include "portability/OWBackupService.h"
#include "portability/OWStoreRestorer.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"

#include <QDir>
#include <QFileInfo>

OWStoreOpener::OWStoreOpener(QObject *parent) : QObject(parent) {}

OWStoreOpener::~OWStoreOpener() = default;

std::unique_ptr<ObjectContext> OWStoreOpener::open()
{
    const QString folder = OWDataLocations::applicationFilesFolder();
    const QFileInfo info(folder);
    if (!info.exists()) {
        // mkpath also makes missing parent folders. On failure the message names the last part and
        // its parent: for “/home/u/data” it speaks of “data” and of “/home/u”.
        if (!QDir().mkpath(folder)) {
            OWAlerts::current().presentError(
                {StoreErrors::fileDomain, 513,
                 tr("The folder “%1” couldn’t be created.").arg(info.fileName()),
                 tr("You don’t have permission to save in %1.")
                     .arg(QDir::toNativeSeparators(info.absolutePath()))});
            return nullptr;
        }
    } else if (!info.isDir()) {
        OWAlerts::current().presentError(
            {StoreErrors::domain,
             StoreErrors::FileWhereFolderExpected,
             tr("Expected a folder to store application data, found a file (%1).").arg(folder),
             {}});
        return nullptr;
    }
    const QString storeFile = OWDataLocations::storePath();
    // claim() has already presented or logged the reason, so null goes back without a second
    // message; claimedElsewhere() lets the caller tell this from a failed open.
    if (!claim(storeFile))
        return nullptr;
    // This works on the live files, so it has to run before a context holds them. It also precedes
    // the path check, which then sees the store that the recovery left in place.
    finishInterruptedRestore();
    // An attachment path that leads out of the attachments folder (a restored or hand-made
    // store may hold any) would let Duplicate and Back Up copy files from anywhere.
    QString why;
    // Above zero is the number of paths changed, zero means there was nothing to change, and below
    // zero the check failed with its reason in `why`. A failure is logged and does not stop the
    // open.
    const int confined = OWStoreRestorer::confineAttachmentPaths(OWDataLocations::live(), &why);
    if (confined > 0)
        OWLog(QStringLiteral("Pointed %1 attachment path(s) that led out of the attachments "
                             "folder at their copies there")
                  .arg(confined));
    else if (confined < 0)
        OWLog(QStringLiteral("The attachment paths could not be checked: %1").arg(why));
    StoreError error;
    // Only the corrupt-file code leads to the offer of a backup; another error goes straight to
    // the alert below. If the restored file turns out to be corrupt too, the loop asks again,
    // until an open succeeds, the error is of another kind or the user declines.
    std::unique_ptr<ObjectContext> context = ObjectContext::open(storeFile, &error);
    // A damaged or cut-short store: a backup can take its place, the damaged file kept.
    while (!context && error.code == StoreErrors::FileReadCorruptFile && restoreInPlaceOf(error))
        context = ObjectContext::open(storeFile, &error);
    if (!context)
        OWAlerts::current().presentError(error);
    return context;
}

// The result says whether to try the open again, not whether a backup was restored: false comes
// only from Quit or a cancelled file dialog.
bool OWStoreOpener::restoreInPlaceOf(const StoreError &error)
{
    const OWStoreLocations live = OWDataLocations::live();
    const QStringList automatic = OWAutomaticBackup(OWDataLocations::backupsFolder()).backups();
    // The first entry is taken as the newest, so this relies on backups() listing the newest
    // first.
    const QString newest = automatic.isEmpty() ? QString() : automatic.constFirst();
    // Both values go in through one arg() call, so a file name that itself contains “%2” is not
    // filled in a second time.
    const QString which =
        newest.isEmpty() ? tr("Choose a backup you made with File ▸ Back Up Inventory….")
                         : tr("The newest automatic backup is “%1” in “%2”.")
                               .arg(QFileInfo(newest).fileName(),
                                    QDir::toNativeSeparators(OWDataLocations::backupsFolder()));
    const int choice = OWAlerts::current().runAlert(
        {error.description,
         tr("%1\n\nBelvane can put a backup in its place; the file as it is now is kept beside "
            "it, so nothing is lost. %2")
             .arg(error.failureReason, which),
         {tr("Restore from Backup…"), tr("Quit")},
         false,
         true});
    // The answer is an index into the button list above: 0 is Restore from Backup…, and whatever
    // else comes back counts as Quit.
    if (choice != 0)
        return false;
    const OWFileAnswer answer =
        OWFileDialogs::ask(nullptr, {OWFileRequest::Open,
                                     tr("Restore from Backup"),
                                     newest.isEmpty() ? OWDataLocations::backupsFolder() : newest,
                                     {tr("Belvane Backups (*.zip)"), tr("All Files (*)")}});
    if (answer.path.isEmpty())
        return false;
    QStringList kept;
    QString why;
    // `kept` receives what was set aside, for the log, and `why` the reason shown when the outcome
    // is not Done.
    const OWBackupOutcome outcome = OWBackupService(live).restore(answer.path, {}, {}, &kept, &why);
    if (outcome != OWBackupOutcome::Done) {
        OWAlerts::current().runAlert(
            {tr("“%1” cannot be restored.").arg(QFileInfo(answer.path).fileName()),
             why,
             {tr("OK")},
             false,
             true});
        return true; // asked again, with the store as it still is
    }
    OWLog(QStringLiteral("Restored %1 in place of a store that could not be opened; kept %2")
              .arg(answer.path, kept.join(QStringLiteral(", "))));
    // Whether the restored store can be read is decided by the next open in the loop, not here.
    return true;
}

// Returns nothing because open() goes on after each outcome, Failed included; the alerts only tell
// the user which inventory is about to be opened.
void OWStoreOpener::finishInterruptedRestore()
{
    const OWStoreLocations live = OWDataLocations::live();
    const OWStoreRestorer::Recovery recovery = OWStoreRestorer::finishInterruptedSwap(live);
    const QString folder = QDir::toNativeSeparators(QFileInfo(live.storePath).absolutePath());
    switch (recovery.outcome) {
    case OWStoreRestorer::Recovery::NothingToDo:
        return;
    case OWStoreRestorer::Recovery::Completed:
        OWLog(QStringLiteral("Finished the interrupted restore"));
        OWAlerts::current().runAlert(
            {tr("The last restore was interrupted, and Belvane has finished it."),
             tr("Your inventory is now the one from the backup. The inventory that was there "
                "before is kept in “%1” under a name ending in “before restore” and the date.")
                 .arg(folder),
             {tr("OK")},
             false,
             false});
        return;
    case OWStoreRestorer::Recovery::RolledBack:
        OWLog(QStringLiteral("Rolled back the interrupted restore"));
        OWAlerts::current().runAlert(
            {tr("The last restore was interrupted, and Belvane has undone it."),
             tr("Part of the backup was no longer there, so Belvane put back the inventory and "
                "attachments you had before the restore: nothing was changed. To restore the "
                "backup, choose File ▸ Restore from Backup… again."),
             {tr("OK")},
             false,
             false});
        return;
    case OWStoreRestorer::Recovery::Failed:
        OWLog(QStringLiteral("The interrupted restore could not be finished: %1")
                  .arg(recovery.detail));
        OWAlerts::current().runAlert(
            {tr("The last restore was interrupted, and Belvane could not finish it."),
             tr("%1\n\nNothing was deleted: your inventory, the copy kept before the restore "
                "and the unpacked backup are in “%2”. Restore the backup again with File ▸ "
                "Restore from Backup…, or move the copy ending in “before restore” back to "
                "“%3”.")
                 .arg(recovery.detail, folder, QFileInfo(live.storePath).fileName()),
             {tr("OK")},
             false,
             true});
        return;
    }
}

// False until claim() has succeeded, and also when another process has the store, since only a
// successful claim sets m_singleInstance.
bool OWStoreOpener::lastRunEndedUncleanly() const
{
    return m_singleInstance && m_singleInstance->lastRunEndedUncleanly();
}

bool OWStoreOpener::claim(const QString &storeFile)
{
    // The first claim settles the matter for the life of this object: later calls return the
    // remembered answer and do not look at `storeFile`.
    if (m_claimedElsewhere)
        return false;
    if (m_singleInstance)
        return true;
    auto instance = std::make_unique<OWSingleInstance>(storeFile);
    switch (instance->claim()) {
    case OWSingleInstance::Outcome::First:
    case OWSingleInstance::Outcome::NoLock: // the open reports the folder that refuses it
        connect(instance.get(), &OWSingleInstance::activationRequested, this,
                &OWStoreOpener::activationRequested);
        // Moving the pointer leaves the object where it is, so the connection made above stays
        // valid. In the other outcomes the instance is destroyed when this function returns.
        m_singleInstance = std::move(instance);
        return true;
    case OWSingleInstance::Outcome::HandedOver:
        OWLog(QStringLiteral("The store is open in a running Belvane, which comes to the front"));
        m_handedOver = true;
        break;
    case OWSingleInstance::Outcome::InUse:
        OWAlerts::current().presentError(
            {StoreErrors::fileDomain, StoreErrors::FileReadNoPermission,
             tr("The file “%1” couldn’t be opened.").arg(QFileInfo(storeFile).fileName()),
             tr("Another Belvane process (number %1) is using it: a backup or an export "
                "from the command line, or a Belvane window that did not answer within a few "
                "seconds. Wait until it has finished, or switch to that window, then open "
                "Belvane again.")
                 .arg(instance->holderProcessId())});
        break;
    }
    // Reached by both HandedOver and InUse, so handedOver() implies claimedElsewhere() but not the
    // reverse.
    m_claimedElsewhere = true;
    return false;
}
