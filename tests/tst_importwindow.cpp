// The import of version-one data as the application runs it: at the first launch from the
// default place, from a chosen folder through File ▸ Import Version 1 Data…, with its
// progress dialog, its Cancel button and a failed save.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "ScriptedFileDialogs.h"
#include "app/OWAppDelegate.h"
#include "app/OWImportSummaryDialog.h"
#include "app/OWMainWindow.h"
#include "content/OWVersionOneFolder.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/OWPropertyList.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/SqliteDatabase.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QDirIterator>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A small version-one folder: `rooms` room files of `items` items, a photo, an attached
// file and a collection.
void writeVersionOneFolder(const QString &root, int rooms = 2, int items = 3)
{
    // QVERIFY returns from this helper alone, so a failed step marks the test as failed while the
    // calling test runs on with an incomplete folder.
    QVERIFY(QDir().mkpath(QDir(root).filePath("Data")));
    QVERIFY(QDir().mkpath(QDir(root).filePath("Images")));
    QImage photo(800, 600, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    QVERIFY(photo.save(QDir(root).filePath("Images/photo.jpg"), "JPG"));
    QVERIFY(writeFile(QDir(root).filePath("Attachments/Receipts/receipt.pdf"), "receipt"));
    for (int r = 0; r < rooms; ++r) {
        // One map holds the room's own keys and, next to them, one record per item under the
        // item's name. QVariantMap sorts its keys, which would put "Item 1.10" before "Item 1.2",
        // so the order is kept apart in the "items" list.
        QVariantMap room{{"locationType", "Desk"}};
        QVariantList names;
        for (int i = 0; i < items; ++i) {
            const QString name = QStringLiteral("Item %1.%2").arg(r + 1).arg(i + 1);
            names.append(name);
            // The value is text with a currency sign and a thousands separator, so the import has
            // to parse it. It must arrive as 1000.25, which the first test checks through the sum.
            QVariantMap record{{"Value", "$1,000.25"},
                               {"Type", "Old Type"},
                               {"TypeImage", "star"},
                               {"Tags", QVariantList{"old"}}};
            // Only the first item of each room has files, so the photo and attachment counts
            // follow the rooms, not the items. The same receipt is listed twice and counts twice:
            // 2 rooms give 2 photos and 4 attachments.
            if (i == 0) {
                record["Image"] = "Disk:photo.jpg";
                record["Attachment"] =
                    QVariantList{"Disk:Receipts:receipt.pdf", "Disk:Receipts:receipt.pdf"};
            }
            room.insert(name, record);
        }
        room["items"] = names;
        // Even indexes are written as XML and odd ones as binary, so Room 1 is XML and Room 2
        // binary. Two rooms are the fewest that take the import through both formats.
        QVERIFY(OWPropertyList::writeFile(
            QDir(root).filePath(QStringLiteral("Data/Room %1.plist").arg(r + 1)), room,
            r % 2 ? OWPropertyList::Format::Binary : OWPropertyList::Format::Xml));
    }
    QVERIFY(QDir().mkpath(QDir(root).filePath("Collections")));
    // The collection's name is in its file name alone. The two keys come back as matchType 1 and
    // matchString "old" in the store.
    QVERIFY(OWPropertyList::writeFile(QDir(root).filePath("Collections/Old Things.plist"),
                                      QVariantMap{{"searchType", 1}, {"searchString", "old"}},
                                      OWPropertyList::Format::Xml));
}

// Finds the action by its object name, so a changed menu text doesn't affect the search. The
// result is null if the window has no such action.
QAction *importCommand(OWAppDelegate &delegate)
{
    return delegate.window()->findChild<QAction *>(QStringLiteral("importFromBelvane1Action"));
}

// Runs `step` on the progress dialog each time events run while it shows.
void whileImporting(OWAppDelegate &delegate, std::function<bool(QProgressDialog *)> step)
{
    // Must be set up before the import command is triggered, because trigger() returns only once
    // the import is over. The timer belongs to the delegate, so it goes with it even if `step`
    // never succeeds.
    auto *timer = new QTimer(&delegate);
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [&delegate, timer, step] {
        auto *dialog =
            delegate.window()->findChild<QProgressDialog *>(QStringLiteral("importProgressDialog"));
        // A value above 0 means the import has already reported progress, so `step` acts in the
        // middle of the work and not before it. When `step` returns false it is tried again at a
        // later tick; true ends the watch.
        if (dialog && dialog->isVisible() && dialog->value() > 0 && step(dialog))
            timer->deleteLater();
    });
    timer->start();
}

} // namespace

// Each test starts its own application object on the empty directories that init() prepares, fills
// version-one folders before or after the launch, triggers the import and then reads the store
// with SQL. Data written to the default place before the launch is imported by the launch itself;
// the menu command is a second way in, with its folder choice scripted in all tests but the one
// that inspects the real dialog.
class TestImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstLaunchImportsTheDefaultPlace();
    void fileMenuCopiesTheChosenFolderAndImportsItAgain();
    void choosingTheDefaultPlaceImportsItWhereItIs();
    void cancellingTheFolderChoiceChangesNothing();
    void folderWithoutVersionOneDataIsRefused();
    void folderChooserAsksForTheFolderNamedBelvane();
    void customLocationAlertLeadsIntoTheImport();
    void choosingAFolderInsideTheDefaultPlaceImportsThatFolder();
    void cancelTakesTheImportBack();
    void failedSaveIsReportedOnceAndStopsTheImport();

private:
    // Shared by all tests and removed with the test object; init() gives each test a numbered
    // subfolder of it.
    QTemporaryDir m_home;
    // Worked out anew for each test, since it depends on the directories set in init().
    QString m_defaultPlace;
    // A path outside the default place. init() only names it; a test that needs data there writes
    // it.
    QString m_elsewhere;
};

// Qt Test calls this before each test function, so no test sees the store, folders or preferences
// of an earlier one.
void TestImportWindow::init()
{
    // Static, so the count goes on from test to test: the first uses the subfolder "1", the second
    // "2".
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    // The variables must be set before the default place is asked for below, or it could still
    // point to the earlier test's directory.
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
    m_defaultPlace = OWVersionOneFolder::defaultLocation();
    m_elsewhere = base + "/Dropbox/Belvane";
}

void TestImportWindow::firstLaunchImportsTheDefaultPlace()
{
    // The folder has to be there before the launch, because the launch is what looks for it and
    // imports it.
    writeVersionOneFolder(m_defaultPlace);
    OWLogCapture log;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));

    const QString path = storePath(delegate);
    // The inner query sorts the rows before group_concat joins them, which gives a fixed text to
    // compare. Both rooms get the icon "fax" from the location type "Desk"; "Unsorted" is not in
    // the folder and comes from the application.
    QCOMPARE(query(path, "SELECT group_concat(name || ':' || icon, ',') FROM "
                         "(SELECT name, icon FROM Room ORDER BY name)")
                 .toString(),
             QStringLiteral("Room 1:fax,Room 2:fax,Unsorted:box_front"));
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 6);
    // Six items of 1000.25 make 6001.5; a value that failed to parse would lower the sum.
    QCOMPARE(query(path, "SELECT sum(value) FROM Item").toDouble(), 6 * 1000.25);
    QCOMPARE(query(path, "SELECT count(*) FROM ItemImage").toInt(), 2);
    QCOMPARE(query(path, "SELECT count(*) FROM Attachment").toInt(), 4);
    QCOMPARE(query(path, "SELECT name || ':' || matchType || ':' || matchString FROM "
                         "SmartCollection")
                 .toString(),
             QStringLiteral("Old Things:1:old"));
    // The imported type is the catalogue: no default types on top of it.
    QCOMPARE(query(path, "SELECT group_concat(name) FROM Type").toString(),
             QStringLiteral("Old Type"));
    QVERIFY(log.lines().contains("Location: Room 1"));
    QVERIFY(!log.lines().contains("No Types Exist"));
    QCOMPARE(log.count("Custom Path Enabled: 0"), 1);
    // Nothing of the launch's work is left to undo.
    QCOMPARE(delegate.managedObjectContext()->undoManager()->count(), 0);
    // Data already in the default place is read where it is, so nothing is moved aside.
    QVERIFY(!QFileInfo::exists(QDir(m_defaultPlace).filePath("OldData")));

    // The imported data is backed up at once, not only at a quit after a later change.
    QCOMPARE(QDir(OWDataLocations::backupsFolder())
                 .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)
                 .size(),
             1);

    // At the end the import says what arrived and what was left out, and copies the list.
    auto *summary = delegate.window()->findChild<OWImportSummaryDialog *>("importSummaryDialog");
    QVERIFY(summary);
    // The dialog may appear only when events run after the launch, so this waits for it instead of
    // checking once.
    QTRY_VERIFY(summary->isVisible());
    const QString arrived = summary->findChild<QLabel *>("arrivedLabel")->text();
    for (const char *count :
         {"Arrived: 2 room", "6 item", "2 photo", "4 attachment", "1 collection"})
        QVERIFY2(arrived.contains(QLatin1String(count)), qPrintable(arrived));
    // The list widget exists only when something was left out; another test finds its summary by
    // that same widget.
    QVERIFY(!summary->findChild<QPlainTextEdit *>("skippedList"));
    summary->copyButton()->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), arrived + "\n");
    summary->close();
}

void TestImportWindow::fileMenuCopiesTheChosenFolderAndImportsItAgain()
{
    writeVersionOneFolder(m_defaultPlace);
    // Three rooms of two items also make 6 items, but Room 3 exists only here, which lets the file
    // checks below tell the two folders apart.
    writeVersionOneFolder(m_elsewhere, 3, 2);
    QVERIFY(writeFile(QDir(m_elsewhere).filePath("Unrelated/file.txt"), "not copied"));
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    const QString path = storePath(delegate);
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 6);

    ScriptedFileDialogs folders;
    folders.answerWith(m_elsewhere);
    // Capturing starts after the launch, so the lines checked below come from the menu's import
    // alone.
    OWLogCapture log;
    QAction *command = importCommand(delegate);
    QVERIFY(command);
    QCOMPARE(command->text().remove('&'), QStringLiteral("Import Version 1 Data…"));
    command->trigger();
    // The command runs the whole import before trigger() returns, which is why the store can be
    // queried at once without waiting.
    QVERIFY(!delegate.isImporting());

    // The first launch's data went aside; the chosen folder's came in and was imported.
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 6 + 6);
    // One "Unsorted", two rooms from the launch and three from the chosen folder. Rooms of the
    // same name are not merged, so there are now two called "Room 1".
    QCOMPARE(query(path, "SELECT count(*) FROM Room").toInt(), 1 + 2 + 3);
    QCOMPARE(query(path, "SELECT count(*) FROM SmartCollection").toInt(), 2);
    // Types and tags, unlike rooms and collections, are reused by name: both folders use "Old
    // Type" and "old", and one of each remains.
    QCOMPARE(query(path, "SELECT count(*) FROM Type").toInt(), 1);
    QCOMPARE(query(path, "SELECT count(*) FROM Tag").toInt(), 1);
    const QDir place(m_defaultPlace);
    QVERIFY(QFileInfo::exists(place.filePath("OldData/Room 2.plist")));
    QVERIFY(QFileInfo::exists(place.filePath("Data/Room 3.plist")));
    QVERIFY(QFileInfo::exists(place.filePath("OldImages/photo.jpg")));
    QVERIFY(QFileInfo::exists(place.filePath("Attachments/Receipts/receipt.pdf")));
    QVERIFY(!QFileInfo::exists(place.filePath("Unrelated")));
    // The chosen folder is copied, not moved, so its own files must still be there.
    QVERIFY(QFileInfo::exists(QDir(m_elsewhere).filePath("Data/Room 3.plist")));
    const QStringList lines = log.lines();
    QCOMPARE(lines.filter(QRegularExpression("^[056] ")).size(), 3);
    // value(0) gives an empty string when no line matches, so the comparison fails cleanly instead
    // of reading past the end of the list.
    QCOMPARE(lines.filter(QRegularExpression("^0 ")).value(0), QStringLiteral("0 (null)"));
    QVERIFY(lines.indexOf(QRegularExpression("^5 ")) < lines.indexOf("Location: Room 1"));

    // The window shows the building with its new rooms.
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Home"));
    QCOMPARE(delegate.managedObjectContext()->undoManager()->count(), 0);

    // Once more, from another folder: the earlier "Old" folders are kept under a dated name,
    // and what comes in is the newly chosen folder's data.
    const QString third = m_elsewhere + " 3";
    writeVersionOneFolder(third, 1, 5);
    folders.answerWith(third);
    command->trigger();
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 6 + 6 + 5);
    QCOMPARE(query(path, "SELECT count(*) FROM Type").toInt(), 1);
    // "OldData" now holds the second folder's files, since Room 3 was only there. The first
    // folder's files have moved on to the dated name.
    QVERIFY(QFileInfo::exists(place.filePath("OldData/Room 3.plist")));
    // The pattern needs a space and a 2 after the name, so it matches a dated folder but not the
    // plain "OldData".
    QCOMPARE(place.entryList({"OldData 2*"}, QDir::Dirs).size(), 1);
}

void TestImportWindow::choosingTheDefaultPlaceImportsItWhereItIs()
{
    writeVersionOneFolder(m_defaultPlace);
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    ScriptedFileDialogs folders;
    folders.answerWith(m_defaultPlace);
    importCommand(delegate)->trigger();
    const QString path = storePath(delegate);
    // The same folder imported twice gives 6 + 6 items: the import adds and doesn't look for items
    // that already exist. The attachments double likewise, from 4 to 8.
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 12);
    QCOMPARE(query(path, "SELECT count(*) FROM Attachment").toInt(), 8);
    QVERIFY(QFileInfo::exists(QDir(m_defaultPlace).filePath("Data/Room 1.plist")));
    QVERIFY(!QFileInfo::exists(QDir(m_defaultPlace).filePath("OldData")));
}

void TestImportWindow::cancellingTheFolderChoiceChangesNothing()
{
    writeVersionOneFolder(m_defaultPlace);
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    ScriptedFileDialogs folders;
    // An empty answer stands for a dialog closed without a choice.
    folders.answerWith(QString());
    importCommand(delegate)->trigger();
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM Item").toInt(), 6);
    QVERIFY(!QFileInfo::exists(QDir(m_defaultPlace).filePath("OldData")));
}

void TestImportWindow::folderWithoutVersionOneDataIsRefused()
{
    writeVersionOneFolder(m_defaultPlace);
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    // The user picked the Data folder itself instead of the folder that holds it.
    writeVersionOneFolder(m_elsewhere);
    ScriptedFileDialogs folders;
    folders.answerWith(QDir(m_elsewhere).filePath("Data"));
    // Created after the launch, so the one alert counted below can only come from the command.
    ScriptedAlerts alerts;
    importCommand(delegate)->trigger();
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("“Data” holds no version 1 data."));
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM Item").toInt(), 6);
    // The refusal has to come before anything is set aside, so the default place keeps its data
    // under the usual name.
    QVERIFY(QFileInfo::exists(QDir(m_defaultPlace).filePath("Data/Room 1.plist")));
    QVERIFY(!QFileInfo::exists(QDir(m_defaultPlace).filePath("OldData")));
}

void TestImportWindow::folderChooserAsksForTheFolderNamedBelvane()
{
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    // A failed QVERIFY or QCOMPARE in the lambda leaves only the lambda. The flag is set after the
    // last check, so it tells the test that all of them were reached and passed.
    bool checked = false;
    // The real dialog blocks inside trigger(), so the checks are scheduled beforehand and run from
    // the dialog's own event loop. Rejecting it lets trigger() return.
    QTimer::singleShot(50, &delegate, [&] {
        auto *dialog = delegate.window()->findChild<QFileDialog *>("versionOneFolderDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Choose The Folder Named Belvane"));
        QCOMPARE(dialog->labelText(QFileDialog::Accept), QStringLiteral("Import"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
        checked = true;
        dialog->reject();
    });
    importCommand(delegate)->trigger();
    QVERIFY(checked);
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM Item").toInt(), 0);
}

void TestImportWindow::customLocationAlertLeadsIntoTheImport()
{
    writeVersionOneFolder(m_elsewhere);
    // The previous version's own preferences say its data lived elsewhere.
    const QString preferences =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath("Belvane/org.belvane.Belvane.plist");
    QVERIFY(QDir().mkpath(QFileInfo(preferences).absolutePath()));
    QVERIFY(OWPropertyList::writeFile(preferences, QVariantMap{{"ORWCustomLocationEnabled", true}},
                                      OWPropertyList::Format::Binary));
    ScriptedAlerts alerts;
    alerts.answers.enqueue(0); // "Select Belvane Database to Import"
    OWAppDelegate delegate;
    // The folder is chosen during the launch, not through the menu, so both the alert's answer and
    // the folder must be queued before launchUntilLoaded().
    ScriptedFileDialogs folders;
    folders.answerWith(m_elsewhere);
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));

    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("You Must Import Your Database"));
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM Item").toInt(), 6);
    // The chosen folder's data was copied into the default place, which was empty before.
    QVERIFY(QFileInfo::exists(QDir(m_defaultPlace).filePath("Data/Room 1.plist")));
    // The default types came first: the store had no type when they were considered.
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM Type").toInt(), 19);
}

void TestImportWindow::choosingAFolderInsideTheDefaultPlaceImportsThatFolder()
{
    writeVersionOneFolder(m_defaultPlace);
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    const QString path = storePath(delegate);
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 6);
    // An older copy kept inside the default place, with a photo that is missing.
    const QString inside = QDir(m_defaultPlace).filePath("Kept/Belvane");
    writeVersionOneFolder(inside, 1, 4);
    // Only the photo goes; the item that refers to it must still be imported, so four items are
    // expected and one entry in the list of what was left out.
    QVERIFY(QFile::remove(QDir(inside).filePath("Images/photo.jpg")));
    ScriptedFileDialogs folders;
    folders.answerWith(inside);
    importCommand(delegate)->trigger();

    // That folder's four items came in, not the default place's six once more.
    QCOMPARE(query(path, "SELECT count(*) FROM Item").toInt(), 6 + 4);
    // One "Room 1" came with the launch and one from the inner folder.
    QCOMPARE(query(path, "SELECT count(*) FROM Room WHERE name = 'Room 1'").toInt(), 2);
    QVERIFY(!QFileInfo::exists(QDir(m_defaultPlace).filePath("OldData")));
    QVERIFY(QFileInfo::exists(QDir(inside).filePath("Data/Room 1.plist")));
    // The summary lists the missing photo with its reason.
    OWImportSummaryDialog *summary = nullptr;
    // The launch's import may have left its own summary under the window, so a search by name
    // could find the wrong one. Only this import left something out, so the dialog with a list is
    // the right one.
    for (auto *dialog : delegate.window()->findChildren<OWImportSummaryDialog *>()) {
        if (dialog->findChild<QPlainTextEdit *>("skippedList"))
            summary = dialog;
    }
    QVERIFY(summary);
    const QString skipped = summary->findChild<QPlainTextEdit *>("skippedList")->toPlainText();
    QVERIFY2(skipped.startsWith("The photo of “Item 1.1” was not found: "), qPrintable(skipped));
    summary->copyButton()->click();
    QVERIFY(QGuiApplication::clipboard()->text().contains("Left out (1):\nThe photo of"));
}

void TestImportWindow::cancelTakesTheImportBack()
{
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    const QString path = storePath(delegate);
    // Compared before and after, not with zero, because a launch without old data can already
    // leave rows such as rooms and types in the store.
    const auto counts = [&] {
        return QStringList{query(path, "SELECT count(*) FROM Item").toString(),
                           query(path, "SELECT count(*) FROM Room").toString(),
                           query(path, "SELECT count(*) FROM Type").toString(),
                           query(path, "SELECT count(*) FROM Tag").toString(),
                           query(path, "SELECT count(*) FROM Attachment").toString(),
                           query(path, "SELECT count(*) FROM SmartCollection").toString()};
    };
    const QStringList before = counts();
    // 20 rooms of 60 items make 1200 items, enough work for the timer to catch the import while it
    // runs.
    writeVersionOneFolder(m_elsewhere, 20, 60);
    ScriptedFileDialogs folders;
    folders.answerWith(m_elsewhere);
    // Stays at -1 if the step never reached the button, so the check after the import proves that
    // the cancel took place. Zero is accepted, since no item need be in the store yet.
    int doneWhenCanceled = -1;
    whileImporting(delegate, [&](QProgressDialog *dialog) {
        // Without a button yet, false asks for another try at the next tick.
        auto *cancel = dialog->findChild<QPushButton *>();
        if (!cancel)
            return false;
        doneWhenCanceled = query(path, "SELECT count(*) FROM Item").toInt();
        QTest::mouseClick(cancel, Qt::LeftButton);
        return true;
    });
    importCommand(delegate)->trigger();
    QVERIFY(doneWhenCanceled >= 0);
    // Nothing of the import is left: not an item, a room, a type, a tag or a copied file.
    QCOMPARE(counts(), before);
    // The rows in the store say nothing about files on disk, so the attachments folder is searched
    // separately, with its subfolders.
    QDirIterator copies(OWDataLocations::attachmentsFolder(), QDir::Files,
                        QDirIterator::Subdirectories);
    QVERIFY2(!copies.hasNext(), qPrintable(copies.hasNext() ? copies.next() : QString()));
    QVERIFY(!delegate.managedObjectContext()->hasChanges());
    // A canceled import shows no summary, and the launch showed none either because it found
    // nothing to import.
    QVERIFY(!delegate.window()->findChild<OWImportSummaryDialog *>("importSummaryDialog"));
}

void TestImportWindow::failedSaveIsReportedOnceAndStopsTheImport()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate, 10000));
    writeVersionOneFolder(m_elsewhere, 20, 60);
    ScriptedFileDialogs folders;
    folders.answerWith(m_elsewhere);
    // Declared outside the lambda, so the connection and its lock outlast the step and the
    // import's next save meets them.
    SqliteDatabase other;
    whileImporting(delegate, [&](QProgressDialog *) {
        // Another program takes the store's write lock.
        return other.open(storePath(delegate), SqliteDatabase::OpenMode::ReadWrite) &&
               other.exec("BEGIN EXCLUSIVE");
    });
    importCommand(delegate)->trigger();
    // The connection is opened only in the step, so this shows that the step ran during the
    // import.
    QVERIFY(other.isOpen());
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(alerts.errors.first().description.contains("import"));
    // The lock is released before the store is read again for the counts below.
    QVERIFY(other.exec("ROLLBACK"));
    other.close();
    const int imported = query(storePath(delegate), "SELECT count(*) FROM Item").toInt();
    // Unlike a cancel, a failed save keeps what was saved before it: more than 0 but fewer than
    // all 1200 items.
    QVERIFY(imported > 0 && imported < 20 * 60);
    // The folder holds one collection, so a count of 0 shows that the import stopped and didn't go
    // on to it after the error.
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM SmartCollection").toInt(), 0);
}

int main(int argc, char *argv[])
{
    return runAppTest<TestImportWindow>(argc, argv);
}

#include "tst_importwindow.moc"
