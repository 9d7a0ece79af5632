/*
 * Checks how damage in the inventory's SQLite file is found at launch or after a failed save, and
 * what the user's answer then leads to. The tests that launch the application queue the answers
 * its alerts will need, build a store at the path the delegate uses, damage it where wanted, and
 * only then launch. From there they follow the monitor's state and signals and compare the
 * collected alerts, the errors and the file on disk with what is expected. init moves data and
 * settings to a fresh folder, so it has to run before a delegate is made.
 */
#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "app/OWStoreHealthMonitor.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWStoreIntegrityCheck.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A store with a building, a room and a few items, closed.
void makeStore(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    QVERIFY2(context, qPrintable(error.toString()));
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
    // The repair test counts these twenty rows again in the copy it finds beside the store, so the
    // two numbers must change together.
    for (int i = 0; i < 20; ++i) {
        auto *item = context->insertNewObject<Item>();
        item->setName(QStringLiteral("Item %1").arg(i));
        // first() needs a list that is not empty, so this relies on a new building coming with at
        // least one room.
        item->setInRoom(home->containsRooms().first());
    }
    QVERIFY(context->save());
}

bool launch(OWAppDelegate &delegate)
{
    delegate.applicationDidFinishLaunching();
    // Showing the window may take some turns of the event loop; the result is false if it is not
    // visible after five seconds.
    return QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 5000);
}

OWStoreHealthMonitor *monitor(OWAppDelegate &delegate)
{
    // Found through the QObject tree, so the monitor must be a descendant of the delegate;
    // otherwise this is null and the callers' next step crashes.
    return delegate.findChild<OWStoreHealthMonitor *>();
}

// Compared as a whole, so a change to the alert's wording has to be made here as well.
const QString kDamaged = QStringLiteral("Your inventory file is damaged.");

} // namespace

class TestStoreHealth : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void soundStoreIsCheckedQuietly();
    void damagedStoreStopsSavingAndOffersReadOnly();
    void damagedStoreCanBeLeftAtOnce();
    void unwritableFolderIsNamedAtLaunch();
    void launchCheckIsDue_data();
    void launchCheckIsDue();
    void keyDamageIsFoundByTheFirstSaveAndRepaired();
    void tableDamageIsNotRepairedAndSavingStaysStopped();
    void noRepairWithoutACopyOfTheDamagedFile();

private:
    // Holds the numbered folders of all tests and is removed with the test object, after the last
    // delegate is gone.
    QTemporaryDir m_home;
};

void TestStoreHealth::soundStoreIsCheckedQuietly()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    makeStore(storePath(delegate));
    QVERIFY(launch(delegate));
    QVERIFY(QTest::qWaitFor([&] { return !monitor(delegate)->isChecking(); }, 10000));
    // Gives anything the finished check has queued a chance to run, so that a late alert would
    // still be counted below.
    QCoreApplication::processEvents();
    QVERIFY(alerts.alerts.isEmpty());
    QVERIFY(!delegate.managedObjectContext()->savingStopped());
    // A real change gives saveAction something to write; without one, a missing error would prove
    // little.
    delegate.currentBuilding()->setName(QStringLiteral("Cottage"));
    delegate.saveAction(nullptr);
    QVERIFY(alerts.errors.isEmpty());
}

void TestStoreHealth::damagedStoreStopsSavingAndOffersReadOnly()
{
    ScriptedAlerts alerts;
    // Queued before the launch, because the alert is answered as soon as it comes up, while the
    // test is still waiting.
    alerts.answers.enqueue(OWStoreHealthMonitor::KeepWorkingReadOnly);
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    QVERIFY(damageRootPage(path, QStringLiteral("Item_inRoom")));
    // Taken after the damage was done, so the comparison at the end concerns only what the
    // application wrote.
    const QByteArray before = readFile(path);

    QVERIFY(launch(delegate));
    QVERIFY(QTest::qWaitFor([&] { return !alerts.alerts.isEmpty(); }, 10000));
    const OWAlertRequest &alert = alerts.alerts.first();
    QCOMPARE(alert.message, kDamaged);
    QVERIFY(alert.informativeText.contains(QStringLiteral("“BelvaneData.sqlite”")));
    QCOMPARE(alert.buttons, (QStringList{"Keep Working Read-Only", "Quit", "Repair"}));
    QVERIFY(alert.critical);

    // The window stays; every save from now on is refused, plainly, and writes nothing.
    QVERIFY(delegate.window()->isVisible());
    delegate.currentBuilding()->setName(QStringLiteral("Cottage"));
    delegate.saveAction(nullptr);
    QCOMPARE(alerts.errors.size(), 1);
    QCOMPARE(alerts.errors.first().code, StoreErrors::SavingStopped);
    QVERIFY(alerts.errors.first().failureReason.contains(QStringLiteral("found damage")));
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Cottage")); // still on screen
    // Closing comes before the comparison, so that anything the connection still writes as it ends
    // would show up too.
    delegate.managedObjectContext()->close();
    QCOMPARE(readFile(path), before);
}

void TestStoreHealth::damagedStoreCanBeLeftAtOnce()
{
    ScriptedAlerts alerts;
    alerts.answers.enqueue(OWStoreHealthMonitor::Quit);
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    QVERIFY(damageRootPage(path, QStringLiteral("Item_inRoom")));
    QVERIFY(launch(delegate));
    QSignalSpy quit(monitor(delegate), &OWStoreHealthMonitor::quitRequested);
    QVERIFY(quit.wait(10000));
    QCOMPARE(alerts.alerts.size(), 1);
    QVERIFY(alerts.errors.isEmpty()); // no attempt to save on the way out
    // The quit request stays pending outside the application's own loop; let it end one.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

void TestStoreHealth::unwritableFolderIsNamedAtLaunch()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    // Writes fail there as in a folder without write permission, even for the superuser.
    QVERIFY(QDir().mkdir(path + QStringLiteral("-shm")));
    // No launch is needed: asking for the context is what opens the store, and on failure it gives
    // null and reports the error.
    QVERIFY(!delegate.managedObjectContext());
    QVERIFY(!alerts.errors.isEmpty());
    const StoreError &error = alerts.errors.first();
    QCOMPARE(error.code, StoreErrors::FolderNotWritable);
    QVERIFY2(error.failureReason.contains(
                 QDir::toNativeSeparators(delegate.applicationFilesDirectory())),
             qPrintable(error.failureReason));
}

void TestStoreHealth::launchCheckIsDue_data()
{
    QTest::addColumn<int>("checkedDaysAgo"); // -1: never
    QTest::addColumn<bool>("uncleanExit");
    QTest::addColumn<bool>("replaced"); // another file took the store's place, as by a restore
    QTest::addColumn<bool>("due");
    // Six and seven days stand on either side of the limit: seven full days are already due. In
    // the last two rows the date is today, so the unclean exit or the replaced file alone must
    // make the check due.
    QTest::newRow("never checked") << -1 << false << false << true;
    QTest::newRow("checked today") << 0 << false << false << false;
    QTest::newRow("checked six days ago") << 6 << false << false << false;
    QTest::newRow("checked a week ago") << 7 << false << false << true;
    QTest::newRow("after an unclean exit") << 0 << true << false << true;
    QTest::newRow("after a restore") << 0 << false << true << true;
}

void TestStoreHealth::launchCheckIsDue()
{
    QFETCH(int, checkedDaysAgo);
    QFETCH(bool, uncleanExit);
    QFETCH(bool, replaced);
    QFETCH(bool, due);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("BelvaneData.sqlite"));
    makeStore(path);
    // Read once and used both for the record and for the question, so that the age is exact: with
    // 7 the difference is seven days to the millisecond, not slightly more.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // With -1 nothing is recorded, and checkIsDue has to manage without an earlier date.
    if (checkedDaysAgo >= 0)
        OWStoreHealthMonitor::recordIntact(path, now.addDays(-checkedDaysAgo));
    if (replaced) {
        const QString other = dir.filePath(QStringLiteral("restored.sqlite"));
        // The copy has the same bytes, so only the file itself is a different one. It is made
        // while the original still exists, and the original is removed before the rename because
        // QFile::rename does not overwrite.
        QVERIFY(QFile::copy(path, other));
        QVERIFY(QFile::remove(path));
        QVERIFY(QFile::rename(other, path));
    }
    QCOMPARE(OWStoreHealthMonitor::checkIsDue(path, uncleanExit, now), due);
}

void TestStoreHealth::init()
{
    // QTest calls init before each test function and also before each data row, so every row of
    // launchCheckIsDue starts with fresh folders too.
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // The defaults are one shared object for the whole process; values left by an earlier test
    // would otherwise reach this one.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestStoreHealth::cleanup()
{
    // QTest runs this after a failed test as well, so the time fixed in
    // noRepairWithoutACopyOfTheDamagedFile does not leak into later tests.
    OWClock::setNowForTesting({});
}

void TestStoreHealth::keyDamageIsFoundByTheFirstSaveAndRepaired()
{
    ScriptedAlerts alerts;
    // Answers are used in the order they were queued: Repair for the damage alert, then 0 for the
    // one that reports the result.
    alerts.answers.enqueue(OWStoreHealthMonitor::Repair);
    alerts.answers.enqueue(0); // OK
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    // One key of the room index is wrong: the quick check cannot see it, the full one can.
    QVERIFY(changeIndexKey(path, QStringLiteral("Item_inRoom")));
    QCOMPARE(OWStoreIntegrityCheck::check(path).outcome, OWStoreIntegrityCheck::Result::Intact);
    QCOMPARE(
        OWStoreIntegrityCheck::check(path, nullptr, OWStoreIntegrityCheck::Depth::Full).outcome,
        OWStoreIntegrityCheck::Result::Damaged);
    // Checked yesterday: the launch does not check again.
    OWStoreHealthMonitor::recordIntact(path, QDateTime::currentDateTimeUtc().addDays(-1));
    QVERIFY(launch(delegate));
    QVERIFY(!monitor(delegate)->isChecking());
    QCoreApplication::processEvents();
    QVERIFY(alerts.alerts.isEmpty());

    // Moving the first item reaches the damaged key: the save fails as malformed.
    ObjectContext *context = delegate.managedObjectContext();
    QList<Item *> items = context->fetch<Item>().value();
    // The order of the fetch is not relied on. Sorting by objectId makes first() the item whose
    // index entry was changed.
    std::sort(items.begin(), items.end(),
              [](const Item *a, const Item *b) { return a->objectId() < b->objectId(); });
    Room *attic = Room::roomWithName(QStringLiteral("Attic"), QStringLiteral("attic"),
                                     delegate.currentBuilding(), *context);
    // A new room makes SQLite remove the item's old entry from the room index, and it cannot find
    // that entry under the right key. The new name serves as a mark for the query further down.
    items.first()->setInRoom(attic);
    items.first()->setName(QStringLiteral("Moved to the attic"));
    delegate.saveAction(nullptr);
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY2(alerts.errors.first().failureReason.contains(QStringLiteral("malformed")),
             qPrintable(alerts.errors.first().failureReason));
    // The failed save must leave the changes pending, since these are what the repair saves
    // afterwards.
    QVERIFY(context->hasChanges());

    // The failure starts the full check; Repair rebuilds the index and saves what waited.
    QSignalSpy repaired(monitor(delegate), &OWStoreHealthMonitor::repaired);
    QVERIFY(repaired.wait(10000));
    QCOMPARE(alerts.alerts.size(), 2);
    QCOMPARE(alerts.alerts.first().message, kDamaged);
    QCOMPARE(alerts.alerts.last().message, QStringLiteral("Your inventory file is repaired."));
    QVERIFY(alerts.alerts.last().informativeText.contains(QStringLiteral("saved your changes")));
    // The file as it was is kept beside it, damage and all.
    const QStringList copies =
        QFileInfo(path).dir().entryList({QStringLiteral("BelvaneData damaged *.sqlite")});
    QCOMPARE(copies.size(), 1);
    const QString kept = QFileInfo(path).dir().filePath(copies.first());
    QVERIFY2(alerts.alerts.last().informativeText.contains(QFileInfo(kept).fileName()),
             qPrintable(alerts.alerts.last().informativeText));
    QVERIFY(QFileInfo::exists(kept));
    // The copy still has to fail the full check, which shows that it was made before the index was
    // rebuilt. Its table rows are whole, as only the index was hurt.
    QCOMPARE(
        OWStoreIntegrityCheck::check(kept, nullptr, OWStoreIntegrityCheck::Depth::Full).outcome,
        OWStoreIntegrityCheck::Result::Damaged);
    QCOMPARE(query(kept, QStringLiteral("SELECT count(*) FROM Item")).toInt(), 20);
    // Still the one error from the first attempt: the save made by the repair added none.
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(!context->hasChanges());
    QVERIFY(!context->savingStopped());
    QCOMPARE(
        OWStoreIntegrityCheck::check(path, nullptr, OWStoreIntegrityCheck::Depth::Full).outcome,
        OWStoreIntegrityCheck::Result::Intact);
    // Read from the file and not from the context, which would show the new name and room even if
    // nothing had been saved.
    QCOMPARE(query(path, QStringLiteral("SELECT count(*) FROM Item WHERE name = 'Moved to the "
                                        "attic' AND inRoom = %1")
                             .arg(attic->objectId()))
                 .toInt(),
             1);
    // Later saves go on as before.
    items.last()->setName(QStringLiteral("Renamed after the repair"));
    delegate.saveAction(nullptr);
    QCOMPARE(alerts.errors.size(), 1);
}

void TestStoreHealth::tableDamageIsNotRepairedAndSavingStaysStopped()
{
    ScriptedAlerts alerts;
    // The second answer is for the alert that reports the failed repair, which again offers to go
    // on read-only.
    alerts.answers.enqueue(OWStoreHealthMonitor::Repair);
    alerts.answers.enqueue(OWStoreHealthMonitor::KeepWorkingReadOnly);
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    {
        // A photo large enough to spill into overflow pages, which the open does not read.
        StoreError error;
        // The context lives only in this block, so the store is closed before the raw write
        // further down.
        auto context = ObjectContext::open(path, &error);
        QVERIFY(context);
        // The varied pixels keep the image from compressing to almost nothing. At x = 1, y = 2 the
        // colour is red 59, green 2 and blue 107, quite unlike its neighbours.
        QImage noise(200, 200, QImage::Format_RGB32);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y,
                               qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x + y * 53) % 256));
        context->fetch<Item>().value().first()->setImage(noise);
        QVERIFY(context->save());
    }
    // dbstat lists the pages of a database with their use; this picks the lowest-numbered overflow
    // page of ItemImage.
    const qint64 page =
        query(path, QStringLiteral("SELECT pageno FROM dbstat WHERE name = 'ItemImage' AND "
                                   "pagetype = 'overflow' ORDER BY pageno LIMIT 1"))
            .toLongLong();
    // An empty result converts to 0 and fails here, as does page 1, which holds the file header
    // and whose loss would stop the store from opening at all.
    QVERIFY(page > 1);
    {
        const qint64 pageSize = query(path, QStringLiteral("PRAGMA page_size")).toLongLong();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // SQLite numbers its pages from 1, so with 4096 bytes a page, page 5 starts at 4 * 4096 =
        // 16384.
        QVERIFY(file.seek((page - 1) * pageSize));
        // The write covers the page exactly, including its first four bytes, which point to the
        // next overflow page. This is table content, so rebuilding an index cannot bring it back.
        QCOMPARE(file.write(QByteArray(int(pageSize), char(0xA5))), pageSize);
    }
    QVERIFY(launch(delegate));
    // No intact check was recorded for this new store, so the launch checks it. The two alerts are
    // the damage and the outcome of the repair.
    QVERIFY(QTest::qWaitFor([&] { return alerts.alerts.size() == 2; }, 10000));
    QCOMPARE(alerts.alerts.last().message,
             QStringLiteral("Your inventory file could not be repaired."));
    QVERIFY(alerts.alerts.last().informativeText.contains(QStringLiteral("Restore from Backup")));
    QVERIFY(delegate.managedObjectContext()->savingStopped());
}

void TestStoreHealth::noRepairWithoutACopyOfTheDamagedFile()
{
    ScriptedAlerts alerts;
    alerts.answers.enqueue(OWStoreHealthMonitor::Repair);
    alerts.answers.enqueue(OWStoreHealthMonitor::KeepWorkingReadOnly);
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    QVERIFY(changeIndexKey(path, QStringLiteral("Item_inRoom")));
    // The copy cannot be written: its journal's name is taken by a folder.
    OWClock::setNowForTesting(QDateTime::currentDateTime());
    // The path depends on the clock, so the time is fixed before the launch; the monitor then
    // arrives at the same name that is blocked here.
    const QString kept = OWStoreHealthMonitor::damagedCopyPath(path, OWClock::now());
    QVERIFY(QDir().mkdir(kept + QStringLiteral("-journal")));
    QVERIFY(launch(delegate));
    QVERIFY(QTest::qWaitFor([&] { return alerts.alerts.size() == 2; }, 10000));
    QCOMPARE(alerts.alerts.first().message, kDamaged);
    QCOMPARE(alerts.alerts.last().message, QStringLiteral("Your inventory file was not repaired."));
    // The alert has to name the folder in which the copy could not be written, so that the user
    // knows where to look.
    QVERIFY(alerts.alerts.last().informativeText.contains(
        QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    // Nothing was written into the damaged file, and no half copy is left.
    QVERIFY(delegate.managedObjectContext()->savingStopped());
    QVERIFY(!QFileInfo::exists(kept));
    // Still damaged under the full check: without a copy the index must not be rebuilt.
    QCOMPARE(
        OWStoreIntegrityCheck::check(path, nullptr, OWStoreIntegrityCheck::Depth::Full).outcome,
        OWStoreIntegrityCheck::Result::Damaged);
}

int main(int argc, char *argv[])
{
    return runAppTest<TestStoreHealth>(argc, argv);
}

#include "tst_storehealth.moc"
