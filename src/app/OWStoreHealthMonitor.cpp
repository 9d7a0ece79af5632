/*
 * Decides when the open store needs a full check, runs it in the background and deals with the
 * result. Both the launch check and the one a failed save asks for end in checkFinished, which
 * records an intact file or stops saving and asks the user what to do. Repair copies the file,
 * rebuilds its indexes and only then saves the pending changes. The context is held by a QPointer,
 * so each step first tests whether it still exists, and one flag keeps damage reports from piling
 * up while a damage alert is open.
 */
#include "app/OWStoreHealthMonitor.h"

#include "model/OWClock.h"
#include "model/OWLog.h"
#include "model/OWStoreLock.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWStoreSave.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// "<store key> <inode> <date>" of the last check that found the store intact.
const QString kLastCheck = QStringLiteral("BVLastStoreCheck");

// Names the file itself and not just its path: a restored file put at the same path normally has
// another inode, so the old record no longer fits it. When the file cannot be read by stat, the
// inode part is -1.
QString identity(const QString &path)
{
    struct stat status;
    const qint64 inode =
        ::stat(QFile::encodeName(path).constData(), &status) == 0 ? qint64(status.st_ino) : -1;
    return OWStoreLock::key(path) + QLatin1Char(' ') + QString::number(inode);
}

} // namespace

// For store.sqlite the name is "store damaged", the local time and ".sqlite"; if that is taken, "
// (2)" goes before the suffix, then " (3)" and so on. The time is written with dots because some
// file systems allow no colons in names.
QString OWStoreHealthMonitor::damagedCopyPath(const QString &storePath, const QDateTime &now)
{
    const QFileInfo info(storePath);
    const QString stamp = now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString candidate = info.dir().filePath(
        QStringLiteral("%1 damaged %2.%3").arg(info.completeBaseName(), stamp, info.suffix()));
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = info.dir().filePath(QStringLiteral("%1 damaged %2 (%3).%4")
                                            .arg(info.completeBaseName(), stamp)
                                            .arg(n)
                                            .arg(info.suffix()));
    return candidate;
}

OWStoreHealthMonitor::OWStoreHealthMonitor(QObject *parent) : QObject(parent)
{
    // Connected once for the monitor's lifetime, so whichever check was started reports to the
    // same place.
    connect(&m_check, &OWStoreIntegrityCheck::finished, this, &OWStoreHealthMonitor::checkFinished);
}

bool OWStoreHealthMonitor::checkIsDue(const QString &path, bool uncleanExit, const QDateTime &now)
{
    if (uncleanExit)
        return true;
    const QString record = OWUserDefaults::standardUserDefaults().value(kLastCheck).toString();
    // The closing space makes the inode match as a whole: without it, inode 12 would also fit a
    // record made for inode 123.
    const QString prefix = identity(path) + QLatin1Char(' ');
    // Another file (a restored one takes the place of the old) has not been checked yet.
    if (!record.startsWith(prefix))
        return true;
    const QDateTime last = QDateTime::fromString(record.mid(prefix.size()), Qt::ISODate);
    // An unreadable date or one in the future, as after the clock was set back, counts as due;
    // otherwise a wrong date could put off the check for a long time. daysTo compares calendar
    // dates, so 6 days is not due and 7 is, whatever the hour.
    return !last.isValid() || last > now || last.daysTo(now) >= checkIntervalDays;
}

// There is one record for all stores, so recording a second store makes the first one due again.
// The time is kept in UTC, which a change of time zone does not disturb.
void OWStoreHealthMonitor::recordIntact(const QString &path, const QDateTime &now)
{
    OWUserDefaults::standardUserDefaults().setValue(
        kLastCheck, identity(path) + QLatin1Char(' ') + now.toUTC().toString(Qt::ISODate));
}

void OWStoreHealthMonitor::checkInBackground(ObjectContext *context, bool uncleanExit)
{
    // A second call with the same context would connect the signal twice.
    if (!context || m_context == context)
        return;
    m_context = context;
    // Queued: the save that met the damage presents its own error first.
    connect(context, &ObjectContext::saveMetDamage, this, &OWStoreHealthMonitor::saveMetDamage,
            Qt::QueuedConnection);
    if (checkIsDue(context->storePath(), uncleanExit, OWClock::now()))
        m_check.start(context->storePath(), OWStoreIntegrityCheck::Depth::Full);
}

void OWStoreHealthMonitor::saveMetDamage()
{
    if (!m_context || m_handlingDamage || m_check.isRunning())
        return; // the check under way or the alert on screen answers this one too
    OWLog(QStringLiteral("A save found the store damaged; checking all of it"));
    // No look at checkIsDue here: the record may still call this file intact from a few days ago.
    m_check.start(m_context->storePath(), OWStoreIntegrityCheck::Depth::Full);
}

void OWStoreHealthMonitor::checkFinished(const OWStoreIntegrityCheck::Result &result)
{
    // The record stays as it was, so a check that was due is still due at the next launch.
    if (result.outcome == OWStoreIntegrityCheck::Result::NotChecked) {
        OWLog(QStringLiteral("The store could not be checked for damage: %1")
                  .arg(result.findings.join(QStringLiteral("; "))));
        return;
    }
    // The context can be gone by the time a background check ends; its result then concerns
    // nobody.
    if (!m_context)
        return;
    if (result.outcome == OWStoreIntegrityCheck::Result::Intact) {
        recordIntact(m_context->storePath(), OWClock::now());
        return;
    }
    // Line breaks within the findings become spaces, which keeps the log entry on one line.
    OWLog(QStringLiteral("The store is damaged: %1")
              .arg(result.findings.join(QStringLiteral("; "))
                       .replace(QLatin1Char('\n'), QLatin1Char(' '))));
    const QString file = QFileInfo(m_context->storePath()).fileName();
    // First of all, nothing more goes into the damaged file.
    m_context->stopSaving(
        tr("Belvane found damage in “%1” and stopped saving to it, so that what it holds does "
           "not get worse. Changes made now are kept in memory until it is repaired; quitting "
           "loses them.")
            .arg(file));
    // While this is set, saveMetDamage returns at once, so a failed save reported during the alert
    // starts no further check.
    m_handlingDamage = true;
    // The answer is compared with Choice, so the buttons must keep that order: Quit is 1 and
    // Repair is 2. Anything else leaves the store read-only, since saving has already been
    // stopped.
    const int choice = OWAlerts::current().runAlert(
        {tr("Your inventory file is damaged."),
         tr("Belvane checked “%1” and found parts of it that cannot be read correctly, as after "
            "a disk fault or a crash. To protect what is still there, Belvane will not save "
            "anything more into it.\n\n"
            "Repair keeps a copy of the file as it is, rebuilds the damaged indexes from your "
            "data and then saves your changes. "
            "You can also keep working read-only: look things up, print and export, but changes "
            "you make will not be kept. Or quit now and restore a backup.")
             .arg(file),
         {tr("Keep Working Read-Only"), tr("Quit"), tr("Repair")},
         false,
         true});
    m_handlingDamage = false;
    if (choice == Quit)
        emit quitRequested();
    else if (choice == Repair)
        repair();
}

void OWStoreHealthMonitor::repair()
{
    if (!m_context)
        return;
    const QString file = QFileInfo(m_context->storePath()).fileName();
    // The repair writes into the file: the damaged original is kept beside it first, so that
    // nothing it held can be lost by the repair.
    const QString copy = damagedCopyPath(m_context->storePath(), OWClock::now());
    QString why;
    // Without the copy the repair does not go ahead; the user can free some space and try again.
    if (!m_context->copyStoreTo(copy, &why)) {
        OWLog(QStringLiteral("No copy of the damaged store could be kept: %1").arg(why));
        m_handlingDamage = true;
        const int choice = OWAlerts::current().runAlert(
            {tr("Your inventory file was not repaired."),
             tr("Before repairing “%1”, Belvane keeps a copy of it as it is, and that copy "
                "could not be written in %2: %3\n\nFree some space there and choose Repair "
                "again, or keep working read-only, or quit.")
                 .arg(file, QDir::toNativeSeparators(QFileInfo(copy).absolutePath()), why),
             {tr("Keep Working Read-Only"), tr("Quit"), tr("Repair")},
             false,
             true});
        m_handlingDamage = false;
        if (choice == Quit)
            emit quitRequested();
        else if (choice == Repair)
            repair();
        // A retry has by now run to its end, with its own copy and alerts; going on from here
        // would repair a second time, without this call's copy.
        return;
    }
    OWLog(QStringLiteral("Kept the damaged store as %1").arg(copy));
    const QString kept = QFileInfo(copy).fileName();
    QStringList findings;
    if (m_context->repairIndexes(&findings)) {
        OWLog(QStringLiteral("The store's indexes were rebuilt; it is intact again"));
        // Recorded before the pending changes are saved, because it tells of the file's state and
        // holds even if that save fails.
        recordIntact(m_context->storePath(), OWClock::now());
        // What was changed while saving was stopped goes into the repaired file now.
        const bool saved = !m_context->hasChanges() || OWStoreSave::saveOrPresentError(*m_context);
        OWAlerts::current().runAlert(
            {tr("Your inventory file is repaired."),
             saved ? tr("Belvane rebuilt the damaged parts of “%1” from your data, which was "
                        "intact, and saved your changes into it. You can go on working as "
                        "before. The file as it was before the repair is kept beside it as "
                        "“%2”.")
                         .arg(file, kept)
                   : tr("Belvane rebuilt the damaged parts of “%1” from your data, which was "
                        "intact. Your changes are kept; save them again. The file as it was "
                        "before the repair is kept beside it as “%2”.")
                         .arg(file, kept),
             {tr("OK")},
             false,
             false});
        // Sent after the alert is closed, and also when the pending changes could not be saved.
        emit repaired();
        return;
    }
    OWLog(QStringLiteral("Rebuilding the indexes left the store damaged: %1")
              .arg(findings.join(QStringLiteral("; "))));
    m_handlingDamage = true;
    // Repair is not offered again, as rebuilding the indexes did not help; the two buttons left
    // keep their places in Choice, so Quit is still 1.
    const int choice = OWAlerts::current().runAlert(
        {tr("Your inventory file could not be repaired."),
         tr("The damage in “%1” is in the data itself, not only in its indexes, so Belvane "
            "cannot rebuild it. Keep working read-only and export what you need, or quit and "
            "restore a backup (File ▸ Restore from Backup…). Changes made since the damage was "
            "found are not kept. The file as it was before the attempt is kept beside it as "
            "“%2”.")
             .arg(file, kept),
         {tr("Keep Working Read-Only"), tr("Quit")},
         false,
         true});
    m_handlingDamage = false;
    if (choice == Quit)
        emit quitRequested();
}
