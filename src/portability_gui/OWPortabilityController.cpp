/*
 * Runs the backup, restore, CSV and calendar commands from the file dialog to the closing alert,
 * and the automatic backup at quit. Each command asks the delegate for the window, store or
 * building it needs, leaves quietly when the user cancels the file dialog, hands the real work to
 * a service class and reports the result through an alert. Long backup work goes through
 * OWProgressRunner, while CSV work stays on the main thread under a busy cursor. storeDidOpen and
 * backUpAutomaticallyIfDue work as a pair: the first records the change count the second compares
 * with, and shows the failure the second stored.
 */
#include "portability_gui/OWPortabilityController.h"

#include "model/OWClock.h"
#include "upkeep/OWCalendarWriter.h"

#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "portability/OWAutomaticBackup.h"
#include "portability/OWBackupReader.h"
#include "portability/OWBackupService.h"
#include "portability/OWCsvReader.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWLeftoverFolders.h"
#include "portability/OWStoreInUse.h"
#include "portability_gui/OWCsvImportDialog.h"
#include "portability_gui/OWPortabilityDelegate.h"
#include "portability_gui/OWProgressRunner.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Takes the request by value so that it can stamp an object name on it; every file request of this
// controller carries the same one.
OWFileAnswer askForFile(QWidget *window, OWFileRequest request)
{
    request.objectName = QStringLiteral("portabilityFileDialog");
    return OWFileDialogs::ask(window, request);
}

const QString kBackupFilter = QObject::tr("Belvane Backups (*.zip)");
const QString kCsvFilter = QObject::tr("CSV Files (*.csv)");

QString withSuffix(QString path, const QString &suffix)
{
    // The user may type a bare name: "Items" becomes "Items.csv", while "Items.CSV" is kept
    // because the comparison ignores case.
    if (!path.endsWith(QLatin1Char('.') + suffix, Qt::CaseInsensitive))
        path += QLatin1Char('.') + suffix;
    return path;
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The standard location may name a folder that does not exist, so the home folder stands in
    // and the dialog still starts somewhere real.
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void showFailure(const QString &message, const QString &reason)
{
    OWAlerts::current().runAlert({message, reason, {QObject::tr("OK")}, false, true});
}

// "1 item", "2 items".
QString counted(qint64 n, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(n).arg(n == 1 ? one : many);
}

QString countsText(const OWBackupManifest &manifest)
{
    return manifest.describeCounts();
}

// Busy cursor for work on the main thread.
struct BusyCursor
{
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    // Qt keeps override cursors on a stack, so each one set must be restored exactly once; a copy
    // would restore a second time.
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

OWPortabilityController::OWPortabilityController(OWStoreLocations live, QString backupsFolder,
                                                 QObject *parent)
    : QObject(parent), m_live(std::move(live)), m_backupsFolder(std::move(backupsFolder))
{
}

// The order carries meaning: exportItemsAsCsv reads the choice back from the index. Odd indexes
// (1, 3) are with photos, and 2 and up cover all buildings. A new entry or another order has to be
// matched there, including where it drops the first two.
QStringList OWPortabilityController::exportFilters()
{
    return {tr("Items of this building (*.csv)"), tr("Items of this building, with photos (*.csv)"),
            tr("Items of all buildings (*.csv)"),
            tr("Items of all buildings, with photos (*.csv)")};
}

void OWPortabilityController::backUpInventory(QObject *)
{
    // The backup service is given file locations, not the open context, so pending edits have to
    // be on disk before it starts. A failed save has already been shown by the delegate, hence the
    // silent return.
    if (!m_delegate || !m_delegate->portabilitySaveChanges())
        return;
    QWidget *window = m_delegate->portabilityWindow();
    const QString suggested =
        QDir(documentsFolder())
            .filePath(tr("Belvane Backup %1.zip").arg(QDate::currentDate().toString(Qt::ISODate)));
    const OWFileAnswer answer = askForFile(
        window, {OWFileRequest::Save, tr("Back Up Inventory"), suggested, {kBackupFilter}});
    if (answer.path.isEmpty())
        return;
    const QString destination = withSuffix(answer.path, QStringLiteral("zip"));
    const OWBackupService service(m_live);
    QString error;
    OWBackupManifest manifest;
    // The work runs on another thread and writes to error and manifest by reference. That holds
    // because run returns only when the work has ended, so both are read here after the last
    // write.
    const OWBackupOutcome outcome = OWProgressRunner::run(
        window, tr("Backing up the inventory…"), [&](const OWBackupProgress &progress) {
            return service.backUp(destination, progress, &error, &manifest);
        });
    // A canceled backup matches neither branch and ends without an alert.
    if (outcome == OWBackupOutcome::Failed)
        showFailure(tr("The backup could not be written."), error);
    else if (outcome == OWBackupOutcome::Done)
        OWAlerts::current().runAlert(
            {tr("The inventory is backed up."),
             tr("“%1” holds %2.").arg(QDir::toNativeSeparators(destination), countsText(manifest)) +
                 leftOutText(manifest.leftOut),
             {tr("OK")},
             true});
}

QString OWPortabilityController::leftOutText(const QStringList &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    // Starts with a blank line because the caller appends it straight to the sentence with the
    // counts. The list size goes in as the number that picks the singular or plural wording.
    return QStringLiteral("\n\n") +
           tr("%n file(s) in the attachments folder could not be carried, because the name is "
              "not valid text or it leads out of the folder: %1. Rename or move them and back up "
              "again.",
              nullptr, int(leftOut.size()))
               .arg(leftOut.join(QStringLiteral(", ")));
}

void OWPortabilityController::restoreFromBackup(QObject *)
{
    if (!m_delegate)
        return;
    QWidget *window = m_delegate->portabilityWindow();
    // The automatic backups are the likeliest to be restored: the chooser starts among them.
    const QString startFolder =
        QFileInfo(m_backupsFolder).isDir() ? m_backupsFolder : documentsFolder();
    const OWFileAnswer answer = askForFile(window, {OWFileRequest::Open,
                                                    tr("Restore from Backup"),
                                                    startFolder,
                                                    {kBackupFilter, tr("All Files (*)")}});
    if (answer.path.isEmpty())
        return;

    // Everything is checked before anything changes: unpacked beside the live data.
    const QString dataFolder = QFileInfo(m_live.attachmentsFolder).absolutePath();
    // QTemporaryDir does not create missing parent folders, so the data folder has to exist before
    // the staging folder is made in it.
    QDir().mkpath(dataFolder);
    // Removes itself with its contents when this method returns, whichever way it does. It must
    // stay in scope until putInPlace is done, since the unpacked backup lies in it.
    QTemporaryDir staging(OWLeftoverFolders::restoreTemplate(dataFolder));
    if (!staging.isValid()) {
        showFailure(tr("The backup could not be restored."),
                    tr("You don’t have permission to write in “%1”.")
                        .arg(QDir::toNativeSeparators(dataFolder)));
        return;
    }
    QString error;
    OWBackupContents contents;
    const OWBackupOutcome verified = OWProgressRunner::run(
        window, tr("Checking the backup…"), [&](const OWBackupProgress &progress) {
            return OWBackupReader::verifyAndExtract(answer.path, staging.path(), progress,
                                                    &contents, &error);
        });
    // Up to the store being closed further down, a return needs no undoing: only the staging
    // folder was written, and the inventory is still open.
    if (verified == OWBackupOutcome::Canceled)
        return;
    if (verified == OWBackupOutcome::Failed) {
        showFailure(tr("“%1” cannot be restored.").arg(QFileInfo(answer.path).fileName()), error);
        return;
    }
    // The manifest is read only after the check succeeded, so the question below describes a
    // backup that can be unpacked.
    const OWBackupManifest &manifest = contents.manifest;
    const int choice = OWAlerts::current().runAlert(
        {tr("Replace the inventory with this backup?"),
         tr("The backup was made on %1 by Belvane %2 and holds %3.\n\nYour current inventory "
            "and attachments are kept beside it as a dated copy.")
             .arg(tr("%1 at %2")
                      .arg(QLocale().toString(manifest.created.toLocalTime().date(),
                                              QLocale::LongFormat),
                           QLocale().toString(manifest.created.toLocalTime().time(),
                                              QLocale::ShortFormat)),
                  manifest.applicationVersion, countsText(manifest)),
         {tr("Restore"), tr("Cancel")}});
    // runAlert gives the index of the chosen button, so 0 is Restore and anything else keeps the
    // current inventory.
    if (choice != 0)
        return;
    // On false the store is still open, so there is nothing to reopen. Once this has succeeded,
    // each way out below must call portabilityReopenStore, or the application would be left
    // without an inventory.
    if (!m_delegate->portabilityCloseStore())
        return;
    // Asked after our own store is closed and just before the files are replaced, which keeps the
    // time in which another program could open them short.
    if (OWStoreInUse::isOpenElsewhere(m_live.storePath)) {
        showFailure(tr("The backup could not be restored."),
                    tr("Another program has the inventory open. Quit it and try again."));
        m_delegate->portabilityReopenStore();
        return;
    }
    QStringList kept;
    if (!OWStoreRestorer::putInPlace(contents, m_live, QDateTime::currentDateTime(), &kept,
                                     &error)) {
        showFailure(tr("The backup could not be restored; nothing was changed."), error);
        m_delegate->portabilityReopenStore();
        return;
    }
    OWLog(QStringLiteral("Restored %1; kept %2").arg(answer.path, kept.join(QStringLiteral(", "))));
    m_delegate->portabilityReopenStore();
}

void OWPortabilityController::exportItemsAsCsv(QObject *)
{
    if (!m_delegate || !m_delegate->portabilityContext())
        return;
    Building *building = m_delegate->portabilityCurrentBuilding();
    QWidget *window = m_delegate->portabilityWindow();
    const QString base = building ? building->name() : tr("Items");
    const QString suggested = QDir(documentsFolder()).filePath(base + QStringLiteral(".csv"));
    QStringList filters = exportFilters();
    // Without a current building the two choices for "this building" make no sense, which leaves
    // the two for all buildings.
    if (!building)
        filters = filters.mid(2);
    const OWFileAnswer answer =
        askForFile(window, {OWFileRequest::Save, tr("Export Items as CSV"), suggested, filters});
    if (answer.path.isEmpty())
        return;
    // Looked up in the full list, not in the shortened one, so that the index means the same with
    // and without a building. A filter that is not in the list gives -1, which max turns into 0:
    // no photos, and this building if there is one. Index 3, for example, gives all buildings with
    // photos.
    const int choice = std::max(0, int(exportFilters().indexOf(answer.filter)));
    const bool allBuildings = !building || choice >= 2;
    const bool withPhotos = choice % 2 == 1;
    const QString path = withSuffix(answer.path, QStringLiteral("csv"));
    QString error;
    qint64 rows = 0;
    {
        // The inner block ends the busy cursor before an alert opens; otherwise the wait cursor
        // would stay over its buttons.
        BusyCursor busy;
        rows = OWItemCsvExporter::exportItems(
            *m_delegate->portabilityContext(),
            {path,
             allBuildings ? nullptr : building,
             withPhotos,
             {},
             OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::CsvByteOrderMark)},
            &error);
    }
    // A negative count means failure and 0 does not: an export without items still reports
    // "Exported 0 items".
    if (rows < 0)
        showFailure(tr("The items could not be exported."), error);
    else
        OWAlerts::current().runAlert(
            {tr("Exported %1.").arg(counted(rows, tr("item"), tr("items"))),
             withPhotos ? tr("“%1”, with the photos in “%2”.")
                              .arg(QDir::toNativeSeparators(path),
                                   QFileInfo(OWItemCsvExporter::photoFolderFor(path)).fileName())
                        : tr("“%1”.").arg(QDir::toNativeSeparators(path)),
             {tr("OK")},
             true});
}

void OWPortabilityController::exportCalendar(QObject *)
{
    // Needs an open store but no current building, unlike the CSV import.
    if (!m_delegate || !m_delegate->portabilityContext())
        return;
    const QString suggested =
        QDir(documentsFolder()).filePath(tr("Warranties and Upkeep") + QStringLiteral(".ics"));
    const OWFileAnswer answer = askForFile(
        m_delegate->portabilityWindow(),
        {OWFileRequest::Save, tr("Export Calendar"), suggested, {tr("iCalendar files (*.ics)")}});
    if (answer.path.isEmpty())
        return;
    const QString path = withSuffix(answer.path, QStringLiteral("ics"));
    QString error;
    if (!OWCalendarWriter::writeCalendar(*m_delegate->portabilityContext(), path, OWClock::now(),
                                         &error)) {
        showFailure(tr("The calendar could not be exported."), error);
        return;
    }
    OWAlerts::current().runAlert({tr("Exported the calendar."),
                                  tr("“%1”. Importing it again into a calendar application "
                                     "updates the events it made before.")
                                      .arg(QDir::toNativeSeparators(path)),
                                  {tr("OK")},
                                  true});
}

void OWPortabilityController::importItemsFromCsv(QObject *)
{
    if (!m_delegate || !m_delegate->portabilityContext())
        return;
    Building *building = m_delegate->portabilityCurrentBuilding();
    QWidget *window = m_delegate->portabilityWindow();
    // A building is required even if the file names its own, because rows that name none go into
    // the current one.
    if (!building) {
        showFailure(tr("There is no building to import into."),
                    tr("Choose a building in the overview first."));
        return;
    }
    const OWFileAnswer answer = askForFile(window, {OWFileRequest::Open,
                                                    tr("Import Items from CSV"),
                                                    documentsFolder(),
                                                    {kCsvFilter, tr("All Files (*)")}});
    if (answer.path.isEmpty())
        return;
    // One reader serves both steps: the dialog holds a reference to it and reopens it when the
    // encoding or separator changes, and the import then reads through the same object with those
    // settings. It is declared before the dialog so that it outlives it.
    OWCsvReader reader;
    if (!reader.open(answer.path)) {
        showFailure(tr("The file could not be imported."), reader.error());
        return;
    }
    ObjectContext &context = *m_delegate->portabilityContext();
    OWCsvImportDialog dialog(reader, building, context, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A reference into the dialog, valid because the dialog object lives until this method
    // returns, not just until it is closed.
    const OWCsvImportSurvey &survey = dialog.survey();
    if (!survey.error.isEmpty() || survey.readable == 0) {
        showFailure(tr("The file could not be imported."), survey.error);
        return;
    }
    QString error;
    qint64 imported = 0;
    {
        BusyCursor busy;
        // Passes on the formats the survey found instead of working them out anew, so the rows are
        // read the way the dialog presented them.
        imported = OWItemCsvImporter::importFile(reader, dialog.options(), survey.formats, context,
                                                 &error);
    }
    // As with the export, only a negative count is a failure. The delegate is told of the import
    // after this check, so a failed one does not reach it.
    if (imported < 0) {
        showFailure(tr("The items could not be imported."), error);
        return;
    }
    m_delegate->portabilityItemsWereImported();
    // The import ends by saying how many items arrived, and where.
    const OWCsvImportOptions options = dialog.options();
    // Rows choose their own building only if a column is mapped to Building or Location and the
    // one-building option is off. With a Location column and that option on, the message names
    // just the current building.
    const bool placedByRows =
        !options.oneBuilding && (options.mapping.contains(OWItemCsvColumns::Field::Building) ||
                                 options.mapping.contains(OWItemCsvColumns::Field::Location));
    QStringList where{placedByRows
                          ? tr("Into the buildings their rows name; rows naming none into “%1”.")
                                .arg(building->name())
                          : tr("Into “%1”.").arg(building->name())};
    if (placedByRows && !survey.newBuildings.isEmpty())
        where.append(
            tr("New buildings: %1.").arg(QLocale().createSeparatedList(survey.newBuildings)));
    OWAlerts::current().runAlert({tr("Imported %n items.", nullptr, int(imported)),
                                  where.join(QLatin1Char(' ')),
                                  {tr("OK")},
                                  true});
}

void OWPortabilityController::storeDidOpen()
{
    // Without a delegate or a context the count starts at 0; backUpAutomaticallyIfDue checks the
    // context again before it compares.
    ObjectContext *context = m_delegate ? m_delegate->portabilityContext() : nullptr;
    m_changeCountAtOpen = context ? context->changeCount() : 0;
    // What a restore or a backup that died half-way left behind.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const int removed =
        OWLeftoverFolders::removeDead(OWDataLocations::applicationSupportFolder(), now) +
        OWLeftoverFolders::removeDead(OWDataLocations::backupsFolder(), now);
    if (removed > 0)
        OWLog(QStringLiteral("Removed %1 folder(s) left behind by an interrupted restore or backup")
                  .arg(removed));
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    const QString failure = defaults.stringForKey(OWDefaultsKey::AutomaticBackupFailure);
    if (!failure.isEmpty()) {
        // Cleared before the alert opens, so that the message is not shown again if the program
        // ends while the alert is still up.
        defaults.setValue(OWDefaultsKey::AutomaticBackupFailure, QString());
        if (!defaults.synchronize())
            OWLog(QStringLiteral("The preferences could not be written now; they stay in memory"));
        OWAlerts::current().runAlert({tr("The last automatic backup failed."),
                                      failure + QLatin1Char('\n') +
                                          tr("Belvane tries again when you next quit after a "
                                             "change."),
                                      {tr("OK")},
                                      true});
    }
}

void OWPortabilityController::backUpAutomaticallyIfDue(bool afterImport)
{
    ObjectContext *context = m_delegate ? m_delegate->portabilityContext() : nullptr;
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    // The null check must come first, since the last test reads the context. A count of 12 at
    // opening and 12 now means no change and no backup; 13 goes on. After an import the comparison
    // is skipped, because the items may already have been counted when the store opened.
    if (!context || !defaults.boolForKey(OWDefaultsKey::BackUpAutomatically) ||
        (!afterImport && context->changeCount() == m_changeCountAtOpen))
        return;
    const OWAutomaticBackup automatic(m_backupsFolder);
    const QDateTime now = QDateTime::currentDateTime();
    if (!automatic.isDue(now))
        return;
    const OWBackupService service(m_live);
    QString error;
    QWidget *window = m_delegate->portabilityWindow();
    // Without a window there is no parent for a progress dialog, so the backup runs directly on
    // this thread, with empty progress callbacks and no way to cancel.
    const OWBackupOutcome outcome =
        window ? OWProgressRunner::run(window, tr("Making the daily backup…"),
                                       [&](const OWBackupProgress &progress) {
                                           return automatic.run(service, now, progress, &error);
                                       })
               : automatic.run(service, now, {}, &error);
    // Only the text is stored here, for storeDidOpen to show at the next launch, since an alert
    // now would hold up the quit. A canceled backup stores nothing.
    if (outcome == OWBackupOutcome::Failed) {
        OWLog(QStringLiteral("Automatic backup failed: %1").arg(error));
        defaults.setValue(OWDefaultsKey::AutomaticBackupFailure, error);
        if (!defaults.synchronize())
            OWLog(QStringLiteral("The preferences could not be written now; they stay in memory"));
    }
}
