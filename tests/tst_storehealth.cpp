#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "app/OWStoreHealthMonitor.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include <QAction>
#include <QDir>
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
    for (int i = 0; i < 20; ++i) {
        auto *item = context->insertNewObject<Item>();
        item->setName(QStringLiteral("Item %1").arg(i));
        item->setInRoom(home->containsRooms().first());
    }
    QVERIFY(context->save());
}

bool launch(OWAppDelegate &delegate)
{
    delegate.applicationDidFinishLaunching();
    return QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 5000);
}

OWStoreHealthMonitor *monitor(OWAppDelegate &delegate)
{
    return delegate.findChild<OWStoreHealthMonitor *>();
}

const QString kDamaged = QStringLiteral("Your inventory file is damaged.");

} // namespace

class TestStoreHealth : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void soundStoreIsCheckedQuietly();
    void damagedStoreStopsSavingAndOffersReadOnly();
    void damagedStoreCanBeLeftAtOnce();
    void unwritableFolderIsNamedAtLaunch();

private:
    QTemporaryDir m_home;
};

void TestStoreHealth::init()
{
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestStoreHealth::soundStoreIsCheckedQuietly()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    makeStore(storePath(delegate));
    QVERIFY(launch(delegate));
    QVERIFY(QTest::qWaitFor([&] { return !monitor(delegate)->isChecking(); }, 10000));
    QCoreApplication::processEvents();
    QVERIFY(alerts.alerts.isEmpty());
    QVERIFY(!delegate.managedObjectContext()->savingStopped());
    delegate.currentBuilding()->setName(QStringLiteral("Cottage"));
    delegate.saveAction(nullptr);
    QVERIFY(alerts.errors.isEmpty());
}

void TestStoreHealth::damagedStoreStopsSavingAndOffersReadOnly()
{
    ScriptedAlerts alerts;
    alerts.answers.enqueue(OWStoreHealthMonitor::KeepWorkingReadOnly);
    OWAppDelegate delegate;
    const QString path = storePath(delegate);
    makeStore(path);
    QVERIFY(damageRootPage(path, QStringLiteral("Item_inRoom")));
    const QByteArray before = readFile(path);

    QVERIFY(launch(delegate));
    QVERIFY(QTest::qWaitFor([&] { return !alerts.alerts.isEmpty(); }, 10000));
    const OWAlertRequest &alert = alerts.alerts.first();
    QCOMPARE(alert.message, kDamaged);
    QVERIFY(alert.informativeText.contains(QStringLiteral("“BelvaneData.sqlite”")));
    QCOMPARE(alert.buttons, (QStringList{"Keep Working Read-Only", "Quit"}));
    QVERIFY(alert.critical);

    // The window stays; every save from now on is refused, plainly, and writes nothing.
    QVERIFY(delegate.window()->isVisible());
    delegate.currentBuilding()->setName(QStringLiteral("Cottage"));
    delegate.saveAction(nullptr);
    QCOMPARE(alerts.errors.size(), 1);
    QCOMPARE(alerts.errors.first().code, StoreErrors::SavingStopped);
    QVERIFY(alerts.errors.first().failureReason.contains(QStringLiteral("found damage")));
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Cottage")); // still on screen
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
    QVERIFY(!delegate.managedObjectContext());
    QVERIFY(!alerts.errors.isEmpty());
    const StoreError &error = alerts.errors.first();
    QCOMPARE(error.code, StoreErrors::FolderNotWritable);
    QVERIFY2(error.failureReason.contains(
                 QDir::toNativeSeparators(delegate.applicationFilesDirectory())),
             qPrintable(error.failureReason));
}

int main(int argc, char *argv[])
{
    return runAppTest<TestStoreHealth>(argc, argv);
}

#include "tst_storehealth.moc"
