// Backups, restore and CSV exchange through the main window's File menu, and the automatic
// backup at quit.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "ScriptedFileDialogs.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "app/OWPortabilityCoordinator.h"
#include "browse/OWBuildingViewController.h"
#include "config/OWBuildSettings.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWDataLocations.h"
#include "model/OWUserDefaults.h"
#include "model/Room.h"
#include "portability/OWAutomaticBackup.h"
#include "portability/OWBackupReader.h"
#include "portability/OWBackupService.h"
#include "portability/OWLeftoverFolders.h"
#include "portability/OWStoreRestorer.h"
#include "portability_gui/OWCsvImportDialog.h"
#include "portability_gui/OWCsvPreviewModel.h"
#include "portability_gui/OWPortabilityController.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

// Home: Kitchen with a kettle that has an attachment, Cabin: Porch with a bench.
void makeHousehold()
{
    const QString path = OWDataLocations::storePath();
    // SQLite creates a missing database file but not the folders above it, and init() has just
    // pointed the data location at an empty directory.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The context lives only as long as this function, so the store is closed again before a test
    // launches the application on it.
    auto context = ObjectContext::open(path, nullptr);
    // A failed QVERIFY leaves only this helper, but it marks the running init() as failed, and Qt
    // Test then skips the test function.
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    Building *cabin = Building::buildingWithDescription(
        {.buildingWithDescription = "Cabin", .forContext = context.get()});
    for (auto [building, room, name] :
         {std::tuple{home, "Kitchen", "Kettle"}, std::tuple{cabin, "Porch", "Bench"}}) {
        // Every item gets the same value, 24.99, which the CSV export test looks for in the
        // written file.
        Item *item = Item::itemWithName({.itemWithName = QString::fromLatin1(name),
                                         .andValue = 24.99,
                                         .inRoom = QString::fromLatin1(room),
                                         .withAttributes = {"", "", "", "", ""},
                                         .inBuilding = building,
                                         .inContext = context.get()});
        // Only the kettle gets an attachment, so a backup of this household counts 2 items and 1
        // attachment.
        if (building == home) {
            auto *attachment = context->insertNewObject<Attachment>();
            // The uid doubles as the name of the attachment's subfolder: uid ABC and name
            // manual.txt give ABC/manual.txt. attachmentPathsLeadingOutAreConfinedAtOpen() relies
            // on that layout.
            attachment->setUid(QStringLiteral("ABC"));
            attachment->setName(QStringLiteral("manual.txt"));
            attachment->setPath(OWDataLocations::attachmentsFolder() +
                                QStringLiteral("/ABC/manual.txt"));
            attachment->setForItem(item);
            writeFile(attachment->path(), "Descale monthly.");
        }
    }
    // The backup service and count() read the store file, not this context, so the household has
    // to be written out here.
    QVERIFY(context->save());
}

// Finds an action by object name under the main window and fires it. Callers look at the outcome
// straight after this returns, so scripted answers, file paths and signal spies have to be in
// place before the call. A wrong name fails the check and is printed.
void trigger(const OWAppDelegate &delegate, const char *name)
{
    QAction *action = delegate.window()->findChild<QAction *>(QLatin1String(name));
    QVERIFY2(action, name);
    action->trigger();
}

// Answers the file dialogs with `path` (and `filter`), remembering what was asked.
struct ScriptedFiles : ScriptedFileDialogs
{
    // An empty path stands for a cancelled dialog.
    QString path;
    // Left empty, the first filter that the request offers is used.
    QString filter;
    ScriptedFiles()
    {
        // The lambda reads path and filter when a dialog is asked for, so a test can change them
        // between two actions. It holds this object's address, so the object must stay where it
        // was made.
        answer = [this](const OWFileRequest &request) {
            // value(0) gives an empty string when a request has no filters, where an index would
            // be out of range.
            return OWFileAnswer{path, filter.isEmpty() ? request.filters.value(0) : filter};
        };
    }
};

// Runs a counting query on the store file through a connection of its own, so it sees what was
// saved and not what a context still holds in memory. A store that cannot be opened gives -1,
// which no real count can equal.
qint64 count(const QString &sql)
{
    SqliteDatabase db;
    if (!db.open(OWDataLocations::storePath(), SqliteDatabase::OpenMode::ReadOnly))
        return -1;
    return db.scalar(sql).toLongLong();
}

// Lists the item names as the context sees them, unsaved changes included. They are sorted so that
// tests need not depend on fetch order, and a failed fetch gives an empty list, which then fails
// the caller's comparison.
QStringList itemNames(ObjectContext &context)
{
    QStringList names;
    const QList<Item *> items = context.fetch<Item>().value_or(QList<Item *>{});
    for (const Item *item : items)
        names.append(item->name());
    names.sort();
    return names;
}

} // namespace

// Each test starts from the household made by init() and launches an application delegate in this
// process. File dialogs and alerts are answered by scripts, and results are checked in the window,
// in the context and on disk.
class TestPortability : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void backUpAndRestoreFromTheWindow();
    void restoreStartsAmongTheAutomaticBackups();
    void damagedBackupIsRefusedAndNothingChanges();
    void restoreKilledInItsSwapIsFinishedAtLaunch();
    void unreadableStoreOffersTheNewestBackupAtLaunch();
    void attachmentPathsLeadingOutAreConfinedAtOpen();
    void exportFromTheWindow();
    void importFromTheWindow();
    void automaticBackupAtQuit_data();
    void automaticBackupAtQuit();
    void automaticBackupKeepsSevenAndReportsAFailureOnce();

private:
    // One directory serves the whole run. init() makes a numbered subfolder in it for each test,
    // but files that tests put directly into it stay until the end, so
    // damagedBackupIsRefusedAndNothingChanges() saves over the backup.zip that
    // backUpAndRestoreFromTheWindow() left.
    QTemporaryDir m_home;
};

// Runs before every test function and every data row, so none of them sees the store, backups or
// preferences of the one before.
void TestPortability::init()
{
    // Static, so the number keeps growing: the first test works under 1, the next under 2.
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    // The variables have to be set before makeHousehold() asks OWDataLocations for the store path,
    // or the household would land somewhere else.
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // The defaults object is shared by the whole process and still holds what the last test set,
    // such as the automatic backup being turned off.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
    // Has to follow the clearing, which would remove it.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 0);
    makeHousehold();
}

// The starting place is worked out at each request: the same running application is asked twice,
// and only the existence of the backups folder changes in between.
void TestPortability::restoreStartsAmongTheAutomaticBackups()
{
    ScriptedFiles files; // answers with no file: the user cancels
    auto delegate = std::make_unique<OWAppDelegate>();
    QVERIFY(launchUntilLoaded(*delegate));
    // Before any backup was made, in the documents folder; then in the backups folder.
    trigger(*delegate, "restoreFromBackupAction");
    QCOMPARE(files.requests.size(), 1);
    QVERIFY(!files.requests.last().suggestedPath.startsWith(OWDataLocations::backupsFolder()));
    // An empty folder is enough; no backup has to be in it.
    QVERIFY(QDir().mkpath(OWDataLocations::backupsFolder()));
    trigger(*delegate, "restoreFromBackupAction");
    QCOMPARE(files.requests.size(), 2);
    QCOMPARE(files.requests.last().mode, OWFileRequest::Open);
    QCOMPARE(files.requests.last().suggestedPath, OWDataLocations::backupsFolder());
}

// Goes through the whole round: rename without saving, back up, change more, restore, launch
// again. The rename has to survive because it came before the backup, and the later changes have
// to vanish.
void TestPortability::backUpAndRestoreFromTheWindow()
{
    // Made before the delegate, so the scripts are in place at launch and, as locals are destroyed
    // in reverse order, outlive it.
    ScriptedAlerts alerts;
    ScriptedFiles files;
    auto delegate = std::make_unique<OWAppDelegate>();
    QVERIFY(launchUntilLoaded(*delegate));
    ObjectContext *context = delegate->managedObjectContext();

    // An unsaved change is saved before the backup, so the backup holds it.
    Item *kettle =
        context->fetch<Item>([](const Item *i) { return i->name() == "Kettle"; })->first();
    kettle->setName(QStringLiteral("Kettle (unsaved)"));
    files.path = m_home.filePath(QStringLiteral("backup")); // the suffix is added
    // An answer is the index of the button to press. This one closes the alert that reports the
    // finished backup.
    alerts.answers.enqueue(0);
    trigger(*delegate, "backUpInventoryAction");
    const QString archive = files.path + QStringLiteral(".zip");
    QVERIFY(QFileInfo::exists(archive));
    QCOMPARE(files.requests.last().mode, OWFileRequest::Save);
    QCOMPARE(alerts.alerts.last().message, QStringLiteral("The inventory is backed up."));
    QTemporaryDir check;
    OWBackupContents contents;
    QString error;
    // Unpacks into a temporary folder, so checking the archive leaves the live store alone.
    QCOMPARE(OWBackupReader::verifyAndExtract(archive, check.path(), {}, &contents, &error),
             OWBackupOutcome::Done);
    QCOMPARE(contents.manifest.items, 2);
    QCOMPARE(contents.manifest.attachments, 1);
    {
        // The manifest holds only counts, so the extracted database itself is asked whether it has
        // the unsaved name.
        SqliteDatabase db;
        QVERIFY(db.open(contents.storePath, SqliteDatabase::OpenMode::ReadOnly));
        QCOMPARE(db.scalar("SELECT count(*) FROM Item WHERE name = 'Kettle (unsaved)'").toInt(), 1);
    }

    // Later changes, then the restore: the store is replaced and the window starts over.
    Building::buildingWithDescription({.buildingWithDescription = "Later", .forContext = context});
    // No Attachment object refers to this file. It shows whether the restore replaces the whole
    // attachments folder or only the files it knows.
    writeFile(OWDataLocations::attachmentsFolder() + QStringLiteral("/NEW/later.txt"), "later");
    // A spy records only what is emitted after it is made, so it comes before the trigger.
    QSignalSpy replaced(delegate->portabilityCoordinator(),
                        &OWPortabilityCoordinator::storeWasReplaced);
    files.path = archive;
    alerts.answers.enqueue(0);
    trigger(*delegate, "restoreFromBackupAction");
    QCOMPARE(replaced.size(), 1);
    QVERIFY(alerts.alerts.last().message.contains(QLatin1String("Replace the inventory")));
    // The text describes the backup and not the live inventory, which has a third building, Later,
    // by now.
    QVERIFY(alerts.alerts.last().informativeText.contains(
        QLatin1String("2 buildings, 4 rooms, 2 items and 1 attachment")));
    // The context object still exists because the old delegate owns it, but it is closed, so
    // objects fetched from it, such as kettle, must not be used from here on.
    QVERIFY(!context->isOpen());
    QCOMPARE(count("SELECT count(*) FROM Building"), 2);
    // The replaced store is set aside next to the new one instead of being deleted, and one
    // restore leaves exactly one such entry.
    const QStringList kept = QDir(QFileInfo(OWDataLocations::storePath()).path())
                                 .entryList({QStringLiteral("BelvaneData before restore *")});
    QCOMPARE(kept.size(), 1);
    QVERIFY(!QFileInfo::exists(OWDataLocations::attachmentsFolder() + "/NEW"));
    QCOMPARE(readFile(OWDataLocations::attachmentsFolder() + "/ABC/manual.txt"),
             QByteArray("Descale monthly."));

    // As the application does on that signal: fresh windows on the restored store.
    delegate = std::make_unique<OWAppDelegate>();
    // The assignment above destroys the old delegate only after the new one has been constructed,
    // so the launch starts once the old one is gone.
    QVERIFY(launchUntilLoaded(*delegate));
    QCOMPARE(itemNames(*delegate->managedObjectContext()),
             (QStringList{"Bench", "Kettle (unsaved)"}));
    QCOMPARE(delegate->buildingViewController()->buildingListPopup()->count(), 2);
}

// Builds the state of a half-done restore by hand, without a window, and then checks that an
// ordinary launch completes it.
void TestPortability::restoreKilledInItsSwapIsFinishedAtLaunch()
{
    const QString archive = m_home.filePath(QStringLiteral("swap.zip"));
    QString error;
    QCOMPARE(OWBackupService(OWDataLocations::live()).backUp(archive, {}, &error, nullptr),
             OWBackupOutcome::Done);
    {
        // The scope closes this context before the store file is moved aside below.
        auto context = ObjectContext::open(OWDataLocations::storePath(), nullptr);
        QVERIFY(context);
        // Either item may come first. Whichever it is, its original name can return only from the
        // backup, which tells the restored store from the old one.
        context->fetch<Item>().value().first()->setName(QStringLiteral("After the backup"));
        QVERIFY(context->save());
    }
    // The process dies after the old store went aside and before the restored one came in:
    // for a moment there is no store at all.
    QTemporaryDir staging(
        OWLeftoverFolders::restoreTemplate(OWDataLocations::applicationSupportFolder()));
    // The launch below has to find this folder as a dead process would leave it, so its removal is
    // left to the end of the test.
    staging.setAutoRemove(false);
    OWBackupContents contents;
    QCOMPARE(OWBackupReader::verifyAndExtract(archive, staging.path(), {}, &contents, &error),
             OWBackupOutcome::Done);
    // Applies to one swap only: the launch runs in this same process and has to get through its
    // own.
    OWStoreRestorer::interruptNextSwapForTesting(1);
    QVERIFY(!OWStoreRestorer::putInPlace(contents, OWDataLocations::live(),
                                         QDateTime::currentDateTime(), nullptr, &error));
    // Confirms the starting point of the real test, a launch that finds no store file.
    QVERIFY(!QFileInfo::exists(OWDataLocations::storePath()));

    ScriptedAlerts alerts;
    alerts.answers.enqueue(0);
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    // Exactly one alert: finishing the restore must not also report a missing store.
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message,
             QStringLiteral("The last restore was interrupted, and Belvane has finished it."));
    QCOMPARE(itemNames(*delegate.managedObjectContext()), (QStringList{"Bench", "Kettle"}));
    QCOMPARE(readFile(OWDataLocations::attachmentsFolder() + "/ABC/manual.txt"),
             QByteArray("Descale monthly."));
    // Still one entry after the launch, so finishing the swap did not set anything aside a second
    // time.
    const QStringList kept = QDir(QFileInfo(OWDataLocations::storePath()).path())
                                 .entryList({QStringLiteral("BelvaneData before restore *")});
    QCOMPARE(kept.size(), 1);
    QVERIFY(!QFileInfo::exists(OWStoreRestorer::journalPath(OWDataLocations::live())));
    // Automatic removal was switched off, so whatever is left goes here. A folder that is already
    // gone counts as removed.
    QVERIFY(staging.remove());
}

// Damages the store after a good backup was made, then follows the offer made at launch: alert,
// file dialog, restore, and a loaded window at the end.
void TestPortability::unreadableStoreOffersTheNewestBackupAtLaunch()
{
    const QString backups = OWDataLocations::backupsFolder();
    QString error;
    QCOMPARE(OWAutomaticBackup(backups).run(OWBackupService(OWDataLocations::live()),
                                            QDateTime::currentDateTime(), {}, &error),
             OWBackupOutcome::Done);
    // The list runs from newest to oldest, so the first entry is the backup just made.
    const QString newest = OWAutomaticBackup(backups).backups().constFirst();
    // The store is cut short, as a full disk or an unfinished copy leaves it.
    QByteArray bytes = readFile(OWDataLocations::storePath());
    // An SQLite file starts with a header of 100 bytes, so 60 bytes do not even hold a complete
    // one.
    bytes.truncate(60);
    QVERIFY(writeFile(OWDataLocations::storePath(), bytes));

    ScriptedAlerts alerts;
    ScriptedFiles files;
    alerts.answers.enqueue(0); // Restore from Backup…
    files.path = newest;
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    QCOMPARE(alerts.alerts.first().message,
             QStringLiteral("The file “BelvaneData.sqlite” couldn’t be opened."));
    QVERIFY2(alerts.alerts.first().informativeText.contains(QStringLiteral("cut short")),
             qPrintable(alerts.alerts.first().informativeText));
    QVERIFY(alerts.alerts.first().informativeText.contains(QFileInfo(newest).fileName()));
    // Button 0 is the one that the queued answer presses.
    QCOMPARE(alerts.alerts.first().buttons.first(), QStringLiteral("Restore from Backup…"));
    QCOMPARE(files.requests.size(), 1);
    // The dialog starts at the newest backup itself, not merely at its folder.
    QCOMPARE(files.requests.first().suggestedPath, newest);
    // Errors are recorded apart from alerts. The unreadable store has to come as an alert with a
    // choice, not as a plain error.
    QVERIFY(alerts.errors.isEmpty());
    QCOMPARE(itemNames(*delegate.managedObjectContext()), (QStringList{"Bench", "Kettle"}));
    // The damaged file is kept as it was.
    const QStringList kept =
        QDir(QFileInfo(OWDataLocations::storePath()).path())
            .entryList({QStringLiteral("BelvaneData before restore *.sqlite")});
    QCOMPARE(kept.size(), 1);
    // The kept file equals the 60 bytes written above, so the restore neither repaired nor
    // extended it.
    QCOMPARE(readFile(QFileInfo(OWDataLocations::storePath()).dir().filePath(kept.first())), bytes);
}

void TestPortability::attachmentPathsLeadingOutAreConfinedAtOpen()
{
    // A file elsewhere on this computer, and a store (hand-made, or restored by an older
    // build) whose attachments point there and at a link out of the folder.
    const QString elsewhere = m_home.filePath(QStringLiteral("private.txt"));
    QVERIFY(writeFile(elsewhere, "not for the inventory"));
    const QString folder = OWDataLocations::attachmentsFolder();
    // The link's own path lies inside the attachments folder and only its target is outside, so
    // comparing the start of the path is not enough to catch it.
    QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("/ABC/link.txt")));
    {
        SqliteDatabase db;
        QVERIFY(db.open(OWDataLocations::storePath(), SqliteDatabase::OpenMode::ReadWrite));
        // Without a WHERE clause this changes every row, so it has to run before the second
        // attachment is inserted.
        QVERIFY(db.exec(QStringLiteral("UPDATE Attachment SET path = '%1'").arg(elsewhere)));
        // The SELECT finds the one existing row, so exactly one attachment is added, belonging to
        // the same item.
        QVERIFY(db.exec(
            QStringLiteral(
                "INSERT INTO Attachment (uid, name, path, forItem) SELECT 'XYZ', 'gone.txt', '%1', "
                "forItem FROM Attachment")
                .arg(folder + QStringLiteral("/ABC/link.txt"))));
    }
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    QList<Attachment *> attachments = delegate.managedObjectContext()->fetch<Attachment>().value();
    // Ordering by uid puts ABC at index 0 and XYZ at index 1, whatever order the fetch gives.
    std::sort(attachments.begin(), attachments.end(),
              [](const Attachment *a, const Attachment *b) { return a->uid() < b->uid(); });
    QCOMPARE(attachments.size(), 2);
    // The one with a copy in the folder names that copy; the other where its copy would be.
    QCOMPARE(attachments[0]->path(), folder + QStringLiteral("/ABC/manual.txt"));
    QCOMPARE(readFile(attachments[0]->path()), QByteArray("Descale monthly."));
    QCOMPARE(attachments[1]->path(), folder + QStringLiteral("/XYZ/gone.txt"));
    // The new path names no file: the target of the link was not copied into the folder.
    QVERIFY(!QFileInfo::exists(attachments[1]->path()));
    QVERIFY(alerts.alerts.isEmpty());
}

void TestPortability::damagedBackupIsRefusedAndNothingChanges()
{
    ScriptedAlerts alerts;
    ScriptedFiles files;
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    files.path = m_home.filePath(QStringLiteral("backup.zip"));
    alerts.answers.enqueue(0);
    trigger(delegate, "backUpInventoryAction");
    QByteArray bytes = readFile(files.path);
    // Flipping one bit always changes the byte and keeps the file's length, so only a check of the
    // contents can notice the damage.
    bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x20);
    writeFile(files.path, bytes);

    QSignalSpy replaced(delegate.portabilityCoordinator(),
                        &OWPortabilityCoordinator::storeWasReplaced);
    // Read after the backup and just before the restore, so any difference found later comes from
    // the restore.
    const QByteArray storeBefore = readFile(OWDataLocations::storePath());
    alerts.answers.enqueue(0);
    trigger(delegate, "restoreFromBackupAction");
    QCOMPARE(replaced.size(), 0);
    QVERIFY(alerts.alerts.last().critical);
    QVERIFY2(alerts.alerts.last().informativeText.contains(QLatin1String("damaged")),
             qPrintable(alerts.alerts.last().informativeText));
    QVERIFY(delegate.managedObjectContext()->isOpen());
    QCOMPARE(readFile(OWDataLocations::storePath()), storeBefore);
    // Hidden entries are listed too, so a staging folder or other remains of the refused restore
    // would show up here.
    QCOMPARE(QDir(OWDataLocations::applicationSupportFolder())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{"Attachments", BELVANE_APP_ID}));
}

void TestPortability::exportFromTheWindow()
{
    ScriptedAlerts alerts;
    ScriptedFiles files;
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    files.path = m_home.filePath(QStringLiteral("everything"));
    // The chosen filter carries the scope of the export as well as the file type: entry 2 covers
    // all buildings and entry 0 the current one.
    files.filter = OWPortabilityController::exportFilters().value(2); // all buildings
    alerts.answers.enqueue(0);
    trigger(delegate, "exportItemsAsCsvAction");
    QCOMPARE(files.requests.last().filters, OWPortabilityController::exportFilters());
    const QByteArray csv = readFile(files.path + QStringLiteral(".csv"));
    // One header line and two items make three line ends.
    QCOMPARE(csv.count("\r\n"), 3);
    QVERIFY(csv.contains("Cabin,Porch,Bench,"));
    QVERIFY(csv.contains(",24.99,"));
    QVERIFY(csv.contains(",manual.txt,"));
    QCOMPARE(alerts.alerts.last().message, QStringLiteral("Exported 2 items."));

    // This building only (the overview's current one).
    files.filter = OWPortabilityController::exportFilters().value(0);
    trigger(delegate, "exportItemsAsCsvAction");
    // The second export goes to the same file. Replaced, it has 2 line ends, a header and one
    // item; appended to, it would have 5.
    QCOMPARE(readFile(files.path + QStringLiteral(".csv")).count("\r\n"), 2);
}

void TestPortability::importFromTheWindow()
{
    ScriptedAlerts alerts;
    ScriptedFiles files;
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    files.path = m_home.filePath(QStringLiteral("other.csv"));
    writeFile(files.path, "HB.name,HB.location,HB.purchase_price,HB.tags,HB.notes\n"
                          "Laptop,Home / Upstairs / Office,1299.99,work;tech,Fast\n"
                          "Broken,Garage,twelve,,\n"
                          "Drill,Garage,49.50,,\n");
    QStringList mapping;
    QString summary;
    // Starts as true, so the check below fails if the dialog never appears and the lambda never
    // sets it.
    bool importIsDefault = true;
    QString importText;
    // The trigger below blocks in the modal dialog, so the check is queued first and runs inside
    // the dialog's event loop. Capturing locals by reference works because the trigger returns
    // only after the dialog has closed.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = QApplication::activeModalWidget()
                           ? qobject_cast<OWCsvImportDialog *>(QApplication::activeModalWidget())
                           : nullptr;
        if (!dialog)
            return;
        for (int c = 0; c < 5; ++c)
            mapping.append(dialog->previewModel()->index(0, c).data().toString());
        summary = dialog->summary()->text();
        importIsDefault = dialog->importButton()->isDefault();
        importText = dialog->importButton()->text();
        // Importing the readable rows is the user's explicit choice, never the default.
        QTest::mouseClick(dialog->importButton(), Qt::LeftButton);
    });
    // Taken before the import, as launching may already have left steps on the undo stack.
    const int stepsBefore = context->undoManager()->count();
    trigger(delegate, "importItemsFromCsvAction");
    QCOMPARE(mapping, (QStringList{"Name", "Room (last part of a “/” path)", "Value",
                                   "Tags (separated by , or ;)", "Notes"}));
    // The import ends by saying how many items arrived, and where.
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("Imported 2 items."));
    QCOMPARE(alerts.alerts.first().informativeText,
             QStringLiteral("Into the buildings their rows name; rows naming none into “%1”.")
                 .arg(delegate.currentBuilding()->name()));
    QVERIFY2(summary.contains(QLatin1String("1 row cannot be read:\nLine 3: ")),
             qPrintable(summary));
    QVERIFY(!importIsDefault);
    // Three rows less the unreadable one leave two.
    QCOMPARE(importText, QStringLiteral("Import the Other 2 Rows"));
    QCOMPARE(itemNames(*context), (QStringList{"Bench", "Drill", "Kettle", "Laptop"}));
    const Item *laptop =
        context->fetch<Item>([](const Item *i) { return i->name() == "Laptop"; })->first();
    QCOMPARE(laptop->inRoom()->name(), QStringLiteral("Office"));
    // A location path names its building first; a lone room is in the current building.
    QCOMPARE(laptop->inRoom()->inBuilding()->name(), QStringLiteral("Home"));
    const Item *drill =
        context->fetch<Item>([](const Item *i) { return i->name() == "Drill"; })->first();
    QCOMPARE(drill->inRoom()->inBuilding(), delegate.currentBuilding());
    QCOMPARE(laptop->value(), 1299.99);
    // Counted in the file: two items from the household and two imported, so the import was saved
    // and not only held in memory.
    QCOMPARE(count("SELECT count(*) FROM Item"), 4);
    // One undo step takes the whole import back.
    QCOMPARE(context->undoManager()->count(), stepsBefore + 1);
    context->undo();
    QCOMPARE(itemNames(*context), (QStringList{"Bench", "Kettle"}));
}

void TestPortability::automaticBackupAtQuit_data()
{
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("preference");
    QTest::addColumn<bool>("madeToday");
    QTest::addColumn<int>("expected");
    QTest::newRow("changes") << true << true << false << 1;
    QTest::newRow("no changes") << false << true << false << 0;
    QTest::newRow("turned off") << true << false << false << 0;
    // The one expected backup is the file that the test itself writes; a second one for the same
    // day would make two.
    QTest::newRow("one today already") << true << true << true << 1;
}

void TestPortability::automaticBackupAtQuit()
{
    QFETCH(bool, changed);
    QFETCH(bool, preference);
    QFETCH(bool, madeToday);
    QFETCH(int, expected);
    // The rows that leave the preference alone depend on it being on by default.
    QVERIFY(
        OWUserDefaults::applicationDefaults().value(OWDefaultsKey::BackUpAutomatically).toBool());
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    // Changed after the launch, so the setting that counts is the one in force at quit.
    if (!preference)
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::BackUpAutomatically, false);
    const OWAutomaticBackup automatic(OWDataLocations::backupsFolder());
    // One second past midnight is today's date whatever the hour. The contents are no archive, so
    // only the file name can mark the day as done.
    if (madeToday)
        writeFile(QDir(automatic.folder())
                      .filePath(OWAutomaticBackup::fileNameFor(
                          QDateTime(QDate::currentDate(), QTime(0, 0, 1)))),
                  "earlier today");
    if (changed) {
        Building::buildingWithDescription(
            {.buildingWithDescription = "New", .forContext = delegate.managedObjectContext()});
    }
    QCOMPARE(delegate.applicationShouldTerminate(), OWAppDelegate::TerminateReply::Now);
    delegate.portabilityCoordinator()->controller()->backUpAutomaticallyIfDue();
    QCOMPARE(automatic.backups().size(), expected);
    // The file standing in for an earlier backup is plain text, so only a backup made by the
    // application is unpacked and verified.
    if (expected && !madeToday) {
        QTemporaryDir check;
        QCOMPARE(OWBackupReader::verifyAndExtract(automatic.backups().first(), check.path(), {},
                                                  nullptr, nullptr),
                 OWBackupOutcome::Done);
    }
}

// First checks which backups are pruned after a success, then that a failure is remembered across
// launches and shown a single time.
void TestPortability::automaticBackupKeepsSevenAndReportsAFailureOnce()
{
    const OWAutomaticBackup automatic(OWDataLocations::backupsFolder());
    // One fixed time is used throughout, so the file names expected later match the ones written
    // here.
    const QDateTime now = QDateTime::currentDateTime();
    // Backups of 1 to 8 days ago. With today's there are nine; keeping seven leaves today and the
    // last six days, so those of 7 and 8 days ago go.
    for (int day = 1; day <= 8; ++day)
        writeFile(
            QDir(automatic.folder()).filePath(OWAutomaticBackup::fileNameFor(now.addDays(-day))),
            "old");
    // This name does not follow the automatic pattern, so the file must be neither counted nor
    // pruned.
    writeFile(QDir(automatic.folder()).filePath(QStringLiteral("mine.zip")), "not automatic");
    QVERIFY(automatic.isDue(now));
    ScriptedAlerts alerts;
    {
        OWAppDelegate delegate;
        QVERIFY(launchUntilLoaded(delegate));
        Building::buildingWithDescription(
            {.buildingWithDescription = "New", .forContext = delegate.managedObjectContext()});
        delegate.portabilityCoordinator()->controller()->backUpAutomaticallyIfDue();
    }
    const QStringList kept = automatic.backups();
    QCOMPARE(kept.size(), OWAutomaticBackup::kept);
    QCOMPARE(OWAutomaticBackup::timeOf(QFileInfo(kept.first()).fileName()).date(), now.date());
    QCOMPARE(QFileInfo(kept.last()).fileName(), OWAutomaticBackup::fileNameFor(now.addDays(-6)));
    QVERIFY(QFileInfo::exists(QDir(automatic.folder()).filePath(QStringLiteral("mine.zip"))));
    QVERIFY(!automatic.isDue(now));

    // A failure: logged, kept, shown at the next launch and only then.
    QDir(automatic.folder()).removeRecursively();
    // A plain file now holds the folder's name, so the folder cannot be created and the backup has
    // to fail.
    writeFile(automatic.folder(), "a file where the folder should be");
    {
        OWAppDelegate delegate;
        QVERIFY(launchUntilLoaded(delegate));
        Building::buildingWithDescription(
            {.buildingWithDescription = "Newer", .forContext = delegate.managedObjectContext()});
        delegate.terminate(); // saves, tries the backup and quits all the same
    }
    // The failure is kept in the user defaults because the delegate that met it is gone by the
    // next launch.
    QVERIFY(!OWUserDefaults::standardUserDefaults()
                 .stringForKey(OWDefaultsKey::AutomaticBackupFailure)
                 .isEmpty());
    // Drops whatever the earlier launches showed, so the count below covers only the two launches
    // that follow.
    alerts.alerts.clear();
    // Two launches and one alert in total: showing the failure also uses it up.
    for (int launchCount = 0; launchCount < 2; ++launchCount) {
        OWAppDelegate delegate;
        QVERIFY(launchUntilLoaded(delegate));
    }
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("The last automatic backup failed."));
}

int main(int argc, char *argv[])
{
    return runAppTest<TestPortability>(argc, argv);
}

#include "tst_portability.moc"
