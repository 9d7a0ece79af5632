/*
 * Runs the reminder service and the desktop notifier against a notification service that the test
 * itself puts on the session bus, checking when a reminder is sent, what it says and what a click
 * does. initTestCase fills one store for every test, while init gives each one cleared user
 * defaults, a new notifier and reminder service, and a clock fixed at 15 June 2026. A reminder
 * goes from remindIfDue through the notifier and the bus to Notify; a click comes back as
 * ActionInvoked. The listener stays on the bus once registered, so the test without a service has
 * to run first.
 */
#include "Fixtures.h"
#include "TestSupport.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWUserDefaults.h"
#include "upkeep/OWDesktopNotifier.h"
#include "upkeep/OWReminderService.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QTimeZone>
#include <QtTest>

// A notification service of our own on the test's private session bus: it records what it is
// sent and can report a click on an action.
class NotificationListener : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Received
    {
        QString summary;
        QString body;
        QStringList actions;
    };
    QList<Received> received;
    // What GetCapabilities answers. A test that changes it does so before remindIfDue, and init
    // puts these two back.
    QStringList capabilities = {"actions", "body"};

public slots:
    Q_SCRIPTABLE QStringList GetCapabilities() { return capabilities; }
    Q_SCRIPTABLE uint Notify(const QString &, uint, const QString &, const QString &summary,
                             const QString &body, const QStringList &actions, const QVariantMap &,
                             int)
    {
        // Appended before the id is computed, so the first notification of a test gets 41 and the
        // next 42. The id is never 0.
        received.append({summary, body, actions});
        return uint(received.size()) + 40;
    }
    Q_SCRIPTABLE void CloseNotification(uint) {}

signals:
    Q_SCRIPTABLE void ActionInvoked(uint id, const QString &action_key);
};

namespace {

QDateTime newYork(int year, int month, int day, int hour = 9)
{
    // The zone is named so that the dates do not shift with the time zone of the machine.
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone("America/New_York"));
}

Item *itemEnding(ObjectContext &context, Building *building, const QString &name, const QDate &end)
{
    Item *item = addItem(context, building, QStringLiteral("Kitchen"), name);
    // Bought ten days before the wanted end with a warranty of ten days: for an end on 15 June the
    // purchase date is 5 June.
    item->setDate(newYork(end.year(), end.month(), end.day(), 0).addDays(-10));
    item->setWarrantyA(10);
    item->setWarrantyB(Item::Days);
    return item;
}

} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Stays first: Qt Test runs the slots in the order of declaration, and the other tests
    // register the listener for good.
    void nothingWithoutTheService();
    void oneReminderADayNamingEachThingOnceAWeek();
    void theActionOpensItsList();
    void markupIsEscapedForServicesThatReadIt();
    void thePreferenceTurnsRemindersOff();

private:
    void registerListener();

    TempStore m_store;
    Building *m_home = nullptr;
    std::unique_ptr<ObjectContext> m_context;
    NotificationListener m_listener;
    QDBusConnection m_listenerBus{QString()};
    std::unique_ptr<OWDesktopNotifier> m_notifier;
    std::unique_ptr<OWReminderService> m_service;
};

void TestReminders::initTestCase()
{
    if (!QDBusConnection::sessionBus().isConnected())
        QFAIL("run on a session bus of its own (dbus-run-session), as CTest does");
    // With another notification service on this bus, the name would be taken and the reminders
    // would go there instead of to the listener.
    QVERIFY(!QDBusConnection::sessionBus().interface()->isServiceRegistered(
        OWDesktopNotifier::service));
    m_context = m_store.open();
    QVERIFY(m_context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = m_context.get()});
    m_home = home;
    // Seen from 15 June 2026, Kettle ends today, Toaster in exactly 30 days, the last day that
    // counts, Fridge in 92 days, and Old radio ended two weeks ago and must not be named.
    itemEnding(*m_context, home, "Kettle", QDate(2026, 6, 15));
    itemEnding(*m_context, home, "Toaster", QDate(2026, 7, 15));
    itemEnding(*m_context, home, "Fridge", QDate(2026, 9, 15));
    itemEnding(*m_context, home, "Old radio", QDate(2026, 6, 1));
    Item *boiler = addItem(*m_context, home, "Cellar", "Boiler");
    // A year after 1 June 2025 is two weeks before the fixed date, so Service is overdue; Paint,
    // every five years, is not due until 2030.
    MaintenanceTask::taskWithTitle("Service", 1, MaintenanceTask::Years, newYork(2025, 6, 1, 0),
                                   boiler, *m_context);
    MaintenanceTask::taskWithTitle("Paint", 5, MaintenanceTask::Years, newYork(2025, 6, 1, 0),
                                   boiler, *m_context);
    QVERIFY(m_context->save());
}

void TestReminders::init()
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    // Reminders leave their date in the defaults, so one test's reminder would silence the next
    // test without this.
    defaults.removeAllUserValues();
    defaults.registerDefaults(OWUserDefaults::applicationDefaults());
    OWClock::setNowForTesting(newYork(2026, 6, 15));
    m_notifier = std::make_unique<OWDesktopNotifier>(QDBusConnection::sessionBus());
    m_service = std::make_unique<OWReminderService>([this] { return m_context.get(); }, defaults,
                                                    *m_notifier);
    m_listener.received.clear();
    m_listener.capabilities = {"actions", "body"};
}

void TestReminders::cleanup()
{
    // The service was built on the notifier, so it is taken down first.
    m_service.reset();
    m_notifier.reset();
    OWClock::setNowForTesting({});
}

void TestReminders::registerListener()
{
    if (m_listenerBus.isConnected())
        return;
    // A connection of its own, so that calls to it travel through the bus like any other.
    m_listenerBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "listener");
    // Only the members marked Q_SCRIPTABLE are exported. The object is registered before the
    // service name, so whoever sees the name also finds the object.
    QVERIFY(m_listenerBus.registerObject(OWDesktopNotifier::path, &m_listener,
                                         QDBusConnection::ExportScriptableContents));
    QVERIFY(m_listenerBus.registerService(OWDesktopNotifier::service));
}

void TestReminders::nothingWithoutTheService()
{
    if (m_listenerBus.isConnected())
        QSKIP("the listener is already on the bus");
    QVERIFY(!m_notifier->isAvailable());
    QVERIFY(!m_service->remindIfDue());
    // Not counted as today's reminder: once the service is there, it comes.
    QVERIFY(
        !OWUserDefaults::standardUserDefaults().value(OWDefaultsKey::LastReminderDate).isValid());
}

void TestReminders::oneReminderADayNamingEachThingOnceAWeek()
{
    registerListener();
    QVERIFY(m_notifier->isAvailable());
    QVERIFY(m_service->remindIfDue());
    // The call reaches the listener through the event loop, so the count has to be waited for.
    QTRY_COMPARE(m_listener.received.size(), 1);
    const NotificationListener::Received first = m_listener.received.first();
    QCOMPARE(first.summary, QStringLiteral("Warranties and upkeep"));
    QCOMPARE(first.body,
             QStringLiteral("2 warranties end within 30 days: Kettle and Toaster\n"
                            "1 upkeep task overdue or due within 30 days: Boiler: Service"));
    // Keys and labels alternate. The key "default" stands for a click on the notification itself
    // and carries the label of the first list.
    QCOMPARE(first.actions, (QStringList{"default", "Show Warranties", "warranties",
                                         "Show Warranties", "upkeep", "Show Upkeep"}));

    // The same day, a second start: nothing.
    OWReminderService secondStart([this] { return m_context.get(); },
                                  OWUserDefaults::standardUserDefaults(), *m_notifier);
    // A new service object with the same defaults also declines: the day's reminder is remembered
    // in the defaults, not in the object.
    QVERIFY(!secondStart.remindIfDue());
    QVERIFY(!m_service->remindIfDue());
    // The next day: everything was named a day ago, so still nothing.
    OWClock::setNowForTesting(newYork(2026, 6, 16));
    QVERIFY(!m_service->remindIfDue());
    // A week later the same things may be named again, with the new days ahead.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::ReminderDays, 90);
    OWClock::setNowForTesting(newYork(2026, 6, 22));
    // On 22 June Kettle's warranty is over and drops out, while Fridge, now 85 days away, comes
    // within the 90.
    QVERIFY(m_service->remindIfDue());
    QTRY_COMPARE(m_listener.received.size(), 2);
    QCOMPARE(m_listener.received[1].body,
             QStringLiteral("2 warranties end within 90 days: Toaster and Fridge\n"
                            "1 upkeep task overdue or due within 90 days: Boiler: Service"));
    QCOMPARE(m_listener.received.size(), 2);
}

void TestReminders::theActionOpensItsList()
{
    registerListener();
    QSignalSpy shown(m_notifier.get(), &OWDesktopNotifier::notificationShown);
    QSignalSpy requested(m_service.get(), &OWReminderService::listRequested);
    QVERIFY(m_service->remindIfDue());
    // The id is known only once the notifier reports the notification as shown, and the clicks
    // below need it.
    QTRY_COMPARE(shown.size(), 1);
    const uint id = shown.first().first().toUInt();
    QVERIFY(id != 0);
    // Another notification's action is not ours.
    emit m_listener.ActionInvoked(id + 1, "upkeep");
    emit m_listener.ActionInvoked(id, "upkeep");
    QTRY_COMPARE(requested.size(), 1);
    QCOMPARE(requested.first().first().toString(), QStringLiteral("upkeep"));
    // A click on the notification itself opens the first list.
    emit m_listener.ActionInvoked(id, "default");
    QTRY_COMPARE(requested.size(), 2);
    // Had the action with the foreign id been counted, the second entry would be another "upkeep".
    QCOMPARE(requested.last().first().toString(), QStringLiteral("warranties"));
}

void TestReminders::markupIsEscapedForServicesThatReadIt()
{
    registerListener();
    m_listener.capabilities = {"body", "body-markup"};
    Item *odd = addItem(*m_context, m_home, "Kitchen", "<b>Mixer</b> & co");
    // Bought on 5 June with ten days of warranty, so it ends on the fixed date and is named.
    odd->setDate(newYork(2026, 6, 5, 0));
    odd->setWarrantyA(10);
    odd->setWarrantyB(Item::Days);
    QVERIFY(m_service->remindIfDue());
    QTRY_COMPARE(m_listener.received.size(), 1);
    QVERIFY2(m_listener.received[0].body.contains("&lt;b&gt;Mixer&lt;/b&gt; &amp; co"),
             qPrintable(m_listener.received[0].body));
    // Without the "actions" capability no actions are offered.
    QVERIFY(m_listener.received[0].actions.isEmpty());
    // The store is shared, so an item left behind would be a third warranty in another test's
    // reminder.
    m_context->deleteObject(odd);
}

void TestReminders::thePreferenceTurnsRemindersOff()
{
    registerListener();
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::RemindersEnabled, false);
    QVERIFY(!m_service->remindIfDue());
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::RemindersEnabled, true);
    // Sent on the same day: the attempt made while reminders were off did not use up the day.
    QVERIFY(m_service->remindIfDue());
    QTRY_COMPARE(m_listener.received.size(), 1);
}

int main(int argc, char *argv[])
{
    // Declared first, so the folder outlives the application and the test. The variable is set
    // before the application exists, so that settings are kept in this folder and not in the
    // user's own.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Belvane"));
    TestReminders test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reminders.moc"
