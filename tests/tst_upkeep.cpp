/*
 * Checks how warranties and upkeep tasks become due dates, reminder lists, a digest, calendar
 * files and report lines. The day arithmetic is tested first on bare dates; tests that need data
 * open a TempStore, build items around a fixed moment and compare with values worked out by hand.
 * That moment is passed as an argument where the code takes one, and ClockPin sets it for code
 * that reads OWClock. Expected values assume New York time and a US locale, which initTestCase()
 * insists on before anything else runs. Saving and then querying the file shows whether a change
 * made in the context also reached the disk.
 */
#include "Fixtures.h"
#include "TestSupport.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWDueDates.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/SmartCollection.h"
#include "model/StoreSchema.h"
#include "report/OWReportEntry.h"
#include "report/OWReportRowLayout.h"
#include "upkeep/OWCalendarWriter.h"
#include "upkeep/OWReminderDigest.h"
#include "upkeep/OWReminderList.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>
#include <QtTest>

#include <libical/ical.h>

// Lets the enum be a column of the data table in nextDue_data() and be read back by QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace, and before that use.
Q_DECLARE_METATYPE(MaintenanceTask::Unit)

namespace {

// The tests run in New York (see CMakeLists.txt), where clocks change on 8 March and
// 1 November 2026; expected values are written in its local time.
QDateTime newYork(int year, int month, int day, int hour = 12, int minute = 0)
{
    // The default hour is noon, so only the rows that name an hour come near the midnight
    // boundary. The zone is given explicitly.
    return QDateTime(QDate(year, month, day), QTime(hour, minute), QTimeZone("America/New_York"));
}

// An item whose warranty of `days` days from its acquisition ends on `end` (local midnight).
Item *itemEnding(ObjectContext &context, Building *building, const QString &name, const QDate &end)
{
    Item *item = addItem(context, building, QStringLiteral("Kitchen"), name);
    // Steps back ten calendar days in local time, so the start is a local midnight even across a
    // clock change. An end of 1 July gives an acquisition date of 21 June, and ten days of
    // warranty lead back to 1 July.
    item->setDate(newYork(end.year(), end.month(), end.day(), 0).addDays(-10));
    item->setWarrantyA(10);
    item->setWarrantyB(Item::Days);
    return item;
}

// A reminder with a task is named after the task and one without a task after its item, so both
// kinds of list can be compared as plain titles in order.
QStringList namesOf(const QList<OWReminder> &reminders)
{
    QStringList names;
    for (const OWReminder &reminder : reminders)
        names << (reminder.task ? reminder.task->title() : reminder.item->name());
    return names;
}

Building *makeBuilding(ObjectContext &context, const QString &name)
{
    return Building::buildingWithDescription(
        {.buildingWithDescription = name, .forContext = &context});
}

// A failed QVERIFY returns from the test at once. Releasing the clock in the destructor makes sure
// that the pinned time does not reach the next test.
struct ClockPin
{
    explicit ClockPin(const QDateTime &now) { OWClock::setNowForTesting(now); }
    ~ClockPin() { OWClock::setNowForTesting({}); }
};

// The events of a calendar text, read back through the same library: UID to the event.
QMap<QString, icalcomponent *> eventsOf(icalcomponent *calendar)
{
    // The pointers belong to the calendar and are dead after icalcomponent_free(); the keys stay
    // usable. Events that share a UID would collapse into one entry, so a check of the map's size
    // also checks that the UIDs differ.
    QMap<QString, icalcomponent *> events;
    for (icalcomponent *event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT);
         event; event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT))
        events.insert(QString::fromUtf8(icalcomponent_get_uid(event)), event);
    return events;
}

} // namespace

class TestUpkeep : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void daysLeft_data();
    void daysLeft();
    void nextDue_data();
    void nextDue();
    void warrantyListGroupsAndOrder();
    void upkeepListGroupsAndOrder();
    void warrantyCollectionAndOverviewCount();
    void markAsDoneMovesTheDueDateAndUndoes();
    void tasksAndHistoryAreStoredAndDeletedWithTheirItem();
    void olderStoresGainTheTables();
    void digestNamesNothingTwiceInAWeek();
    void calendarEventsAndStableUids();
    void calendarReadsInPythonIcalendar();
    void reportsListTheServiceHistory();
};

// A failure here keeps the other tests from running. The zone decides where each day begins, and
// the locale decides how dates and amounts are written in the report test.
void TestUpkeep::initTestCase()
{
    if (qgetenv("TZ") != "America/New_York" || !qgetenv("LC_ALL").startsWith("en_US"))
        QFAIL("run with LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 TZ=America/New_York");
}

// The expected number is the count of local midnights between the two moments, negative when the
// date lies in the past. It is not the elapsed time divided by 24 hours.
void TestUpkeep::daysLeft_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<qint64>("days");

    QTest::newRow("same moment") << newYork(2026, 6, 1) << newYork(2026, 6, 1) << 0LL;
    QTest::newRow("later the same day")
        << newYork(2026, 6, 1, 0, 1) << newYork(2026, 6, 1, 23, 59) << 0LL;
    // One minute apart, but a midnight lies between them, so the answer is 1. Two moments almost
    // 24 hours apart on the same day give 0 in the row above.
    QTest::newRow("a minute before midnight, tomorrow's midnight")
        << newYork(2026, 6, 1, 23, 59) << newYork(2026, 6, 2, 0, 0) << 1LL;
    QTest::newRow("a minute after midnight, the midnight just passed")
        << newYork(2026, 6, 2, 0, 1) << newYork(2026, 6, 2, 0, 0) << 0LL;
    QTest::newRow("just after midnight, yesterday's last minute")
        << newYork(2026, 6, 2, 0, 1) << newYork(2026, 6, 1, 23, 59) << -1LL;
    // Days of 23 and 25 hours still count as one day each.
    QTest::newRow("across the spring change, evening to midnight")
        << newYork(2026, 3, 7, 23, 30) << newYork(2026, 3, 9, 0, 0) << 2LL;
    QTest::newRow("across the spring change, midnight to late evening")
        << newYork(2026, 3, 8, 0, 0) << newYork(2026, 3, 8, 23, 59) << 0LL;
    // Only 25.5 hours pass here, yet two midnights are crossed. The spring row above gives the
    // same 2 with 23.5 hours.
    QTest::newRow("across the autumn change")
        << newYork(2026, 10, 31, 23, 30) << newYork(2026, 11, 2, 0, 0) << 2LL;
    QTest::newRow("across the autumn change, backwards")
        << newYork(2026, 11, 2, 0, 30) << newYork(2026, 10, 31, 23, 59) << -2LL;
    // A moment written in UTC counts on the local calendar: 02:00 UTC is the evening before.
    QTest::newRow("a UTC moment that is still yesterday here")
        << newYork(2026, 6, 2, 9) << QDateTime(QDate(2026, 6, 2), QTime(2, 0), Qt::UTC) << -1LL;
    QTest::newRow("month end") << newYork(2026, 1, 31, 23, 59) << newYork(2026, 2, 1, 0, 0) << 1LL;
    QTest::newRow("year end") << newYork(2026, 12, 31, 18) << newYork(2027, 1, 1, 6) << 1LL;
    // 29 February lies in between, so 2 days. The next row has the same two calendar dates in 2027
    // and gives 1.
    QTest::newRow("leap day counts") << newYork(2028, 2, 28) << newYork(2028, 3, 1) << 2LL;
    QTest::newRow("no leap day") << newYork(2027, 2, 28) << newYork(2027, 3, 1) << 1LL;
    QTest::newRow("a year ahead") << newYork(2026, 3, 1) << newYork(2027, 3, 1) << 365LL;
}

void TestUpkeep::daysLeft()
{
    QFETCH(QDateTime, now);
    QFETCH(QDateTime, date);
    QFETCH(qint64, days);
    // The result is an optional, so an empty one fails here as well as a wrong number.
    QCOMPARE(OWDueDates::daysLeft(now, date), std::optional<qint64>(days));
}

// The due date is the last date plus the interval, counted on the calendar. Where the target month
// is too short, its last day is taken.
void TestUpkeep::nextDue_data()
{
    QTest::addColumn<QDateTime>("lastDone");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<MaintenanceTask::Unit>("unit");
    QTest::addColumn<QDateTime>("due");

    QTest::newRow("days") << newYork(2026, 6, 1, 0) << 10LL << MaintenanceTask::Days
                          << newYork(2026, 6, 11, 0);
    // Fourteen calendar days from 1 March, although the clock change on 8 March makes them 335
    // hours and not 336. Adding hours would miss midnight.
    QTest::newRow("weeks across the spring change keep midnight")
        << newYork(2026, 3, 1, 0) << 2LL << MaintenanceTask::Weeks << newYork(2026, 3, 15, 0);
    QTest::newRow("days across the autumn change keep midnight")
        << newYork(2026, 10, 30, 0) << 3LL << MaintenanceTask::Days << newYork(2026, 11, 2, 0);
    QTest::newRow("a month from 31 January is the last day of February")
        << newYork(2026, 1, 31, 0) << 1LL << MaintenanceTask::Months << newYork(2026, 2, 28, 0);
    QTest::newRow("in a leap year, 29 February")
        << newYork(2028, 1, 31, 0) << 1LL << MaintenanceTask::Months << newYork(2028, 2, 29, 0);
    // The month count crosses into the next year and lands on 30 February, which does not exist,
    // so 28 February 2027 is expected.
    QTest::newRow("three months from 30 November")
        << newYork(2026, 11, 30, 0) << 3LL << MaintenanceTask::Months << newYork(2027, 2, 28, 0);
    // 2029 has no 29 February, so whole years are cut back to the last day of the month in the
    // same way as months.
    QTest::newRow("a year from 29 February")
        << newYork(2028, 2, 29, 0) << 1LL << MaintenanceTask::Years << newYork(2029, 2, 28, 0);
    QTest::newRow("months across the year end")
        << newYork(2026, 12, 15, 0) << 2LL << MaintenanceTask::Months << newYork(2027, 2, 15, 0);
}

// Puts each row into a real task, since nextDue() takes a MaintenanceTask and not bare values.
void TestUpkeep::nextDue()
{
    QFETCH(QDateTime, lastDone);
    QFETCH(qint64, count);
    QFETCH(MaintenanceTask::Unit, unit);
    QFETCH(QDateTime, due);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    Item *boiler = addItem(*context, home, "Cellar", "Boiler");
    MaintenanceTask *task =
        MaintenanceTask::taskWithTitle("Service", count, unit, lastDone, boiler, *context);
    // The moment passed in must not matter for a task that has been done. It stays at 1 January
    // 2026 for all rows, even those whose dates are in 2028.
    QCOMPARE(OWDueDates::nextDue(*task, newYork(2026, 1, 1)), due);
    // A task never done is due on the day it is looked at.
    MaintenanceTask *fresh =
        MaintenanceTask::taskWithTitle("Check", count, unit, {}, boiler, *context);
    QCOMPARE(OWDueDates::nextDue(*fresh, newYork(2026, 1, 1)), newYork(2026, 1, 1));
}

// At 23:30 an end at today's midnight lies 23.5 hours back but still counts as 0 days, and
// tomorrow's midnight as 1. The items are created out of order, so the expected sequence has to
// come from the list itself.
void TestUpkeep::warrantyListGroupsAndOrder()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    Building *cabin = makeBuilding(*context, "Cabin");
    const QDateTime now = newYork(2026, 6, 15, 23, 30);
    ClockPin pin(now);
    itemEnding(*context, home, "In 91 days", QDate(2026, 9, 14));
    itemEnding(*context, home, "Tomorrow", QDate(2026, 6, 16));
    itemEnding(*context, home, "A year ago", QDate(2025, 6, 15));
    // This one ended 366 days ago, one day beyond the oldest still listed, and must not appear.
    itemEnding(*context, home, "Longer ago", QDate(2025, 6, 14));
    itemEnding(*context, home, "Today", QDate(2026, 6, 15));
    itemEnding(*context, home, "In 30 days", QDate(2026, 7, 15));
    itemEnding(*context, home, "Yesterday", QDate(2026, 6, 14));
    itemEnding(*context, home, "In 90 days", QDate(2026, 9, 13));
    itemEnding(*context, cabin, "Elsewhere", QDate(2026, 6, 20));
    Item *lifetime = addItem(*context, home, "Kitchen", "Lifetime");
    lifetime->setWarrantyB(Item::Lifetime);
    addItem(*context, home, "Kitchen", "None");
    Item *unknown = addItem(*context, home, "Kitchen", "Unknown date");
    // The item has a two-year warranty, but with this acquisition date no end is worked out and it
    // is left out of the list.
    unknown->setDate(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));
    unknown->setWarrantyA(2);
    unknown->setWarrantyB(Item::Years);

    const QList<OWReminder> list = OWReminderList::warranties(home, *context, now);
    QCOMPARE(namesOf(list), (QStringList{"Today", "Tomorrow", "In 30 days", "In 90 days",
                                         "A year ago", "Yesterday", "In 91 days"}));
    // These fix the edges of the groups: 0 to 90 days is EndsSoon, -365 to -1 is EndedRecently,
    // and 91 is Running. The groups follow in that order, each sorted from the earliest end to the
    // latest.
    const QList<qint64> days = {0, 1, 30, 90, -365, -1, 91};
    const QList<OWReminder::Group> groups = {OWReminder::EndsSoon,      OWReminder::EndsSoon,
                                             OWReminder::EndsSoon,      OWReminder::EndsSoon,
                                             OWReminder::EndedRecently, OWReminder::EndedRecently,
                                             OWReminder::Running};
    for (int i = 0; i < list.size(); ++i) {
        QCOMPARE(list[i].daysLeft, days[i]);
        QCOMPARE(list[i].group, groups[i]);
    }
    // A null building means all buildings, which adds the one item in Cabin to the seven of Home.
    QCOMPARE(namesOf(OWReminderList::warranties(nullptr, *context, now)).size(), 8);
}

// Expects overdue tasks first, then those due soon, then later ones, each by due date.
void TestUpkeep::upkeepListGroupsAndOrder()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    Item *boiler = addItem(*context, home, "Cellar", "Boiler");
    Item *car = addItem(*context, home, "Garage", "Car");
    const QDateTime now = newYork(2026, 6, 15, 8);
    using T = MaintenanceTask;
    T::taskWithTitle("Later", 1, T::Years, newYork(2026, 6, 1, 0), boiler, *context);
    // Two weeks from 1 June is 15 June, so it is due on the day of the test with 0 days left.
    T::taskWithTitle("Due today", 2, T::Weeks, newYork(2026, 6, 1, 0), car, *context);
    T::taskWithTitle("Overdue", 1, T::Months, newYork(2026, 4, 1, 0), boiler, *context);
    // Without a last date the task is due now. It therefore stands beside "Due today" and is not
    // counted as overdue.
    T::taskWithTitle("Never done", 6, T::Months, {}, car, *context);
    T::taskWithTitle("In 30 days", 30, T::Days, newYork(2026, 6, 15, 0), boiler, *context);
    T::taskWithTitle("In 31 days", 31, T::Days, newYork(2026, 6, 15, 0), boiler, *context);
    const QList<OWReminder> list = OWReminderList::upkeep(home, *context, now);
    QCOMPARE(namesOf(list), (QStringList{"Overdue", "Due today", "Never done", "In 30 days",
                                         "In 31 days", "Later"}));
    QCOMPARE(list[0].group, OWReminder::Overdue);
    // One month from 1 April is 1 May, which is 45 days before 15 June.
    QCOMPARE(list[0].daysLeft, -45);
    QCOMPARE(list[1].group, OWReminder::DueSoon);
    // 31 days ahead is already DueLater.
    QCOMPARE(list[4].group, OWReminder::DueLater);
    QCOMPARE(list[4].item, boiler);
}

void TestUpkeep::warrantyCollectionAndOverviewCount()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    Building *cabin = makeBuilding(*context, "Cabin");
    const QDateTime now = newYork(2026, 6, 15, 23, 59);
    ClockPin pin(now);
    itemEnding(*context, home, "Today", QDate(2026, 6, 15));
    itemEnding(*context, home, "In 30 days", QDate(2026, 7, 15));
    itemEnding(*context, home, "In 31 days", QDate(2026, 7, 16));
    itemEnding(*context, home, "Yesterday", QDate(2026, 6, 14));
    itemEnding(*context, cabin, "Cabin today", QDate(2026, 6, 15));
    // For this kind of collection the match string is a number of days, here the 30 days from
    // today on.
    SmartCollection *soon =
        SmartCollection::collectionWithName("Soon", ByWarrantyExpiry, "30", home, *context);
    QStringList names;
    // The matcher takes no moment as an argument, so its result rests on the pinned clock. The
    // OWReminderList calls below are given the same moment directly.
    for (Item *item : OWSmartCollectionMatcher::itemsMatchingCollection(soon, home, *context))
        names << item->name();
    // Sorted because only the members matter here and not the order in which the matcher returns
    // them.
    names.sort();
    QCOMPARE(names, (QStringList{"In 30 days", "Today"}));
    QCOMPARE(OWReminderList::warrantiesEndingWithin(home, *context, 30, now), 2);
    // A window of 0 days still includes what ends today, even one minute before midnight.
    QCOMPARE(OWReminderList::warrantiesEndingWithin(home, *context, 0, now), 1);
    // A count that is not a number of days lists nothing rather than guessing.
    for (const char *bad : {"", "soon", "-3", "3 days"}) {
        // The whole text has to be a number that is not negative; "3 days" does not pass as 3.
        soon->setMatchString(QString::fromLatin1(bad));
        QVERIFY2(OWSmartCollectionMatcher::itemsMatchingCollection(soon, home, *context).isEmpty(),
                 bad);
    }
}

void TestUpkeep::markAsDoneMovesTheDueDateAndUndoes()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    Item *boiler = addItem(*context, home, "Cellar", "Boiler");
    const QDateTime now = newYork(2026, 6, 15, 10);
    auto *task = MaintenanceTask::taskWithTitle("Service", 1, MaintenanceTask::Years,
                                                newYork(2025, 5, 1, 0), boiler, *context);
    QVERIFY(context->save());
    // Nothing here runs an event loop, so the test closes its undo groups by hand. Without this
    // the set-up and the first "Mark as Done" would be one step, and undoing it would take the
    // boiler away as well.
    context->endUndoGrouping();
    // Last done on 1 May 2025, so due on 1 May 2026, 45 days before the test's moment.
    QCOMPARE(OWDueDates::daysLeft(now, OWDueDates::nextDue(*task, now)), -45);

    context->setUndoActionName("Mark as Done");
    MaintenanceRecord *record = task->markAsDone(newYork(2026, 6, 15, 0), 120.5, "New valve", {});
    QVERIFY(record);
    QVERIFY(context->save());
    context->endUndoGrouping();
    QCOMPARE(task->containsRecords(), QList<MaintenanceRecord *>{record});
    // The next date counts from the day the work was done, 15 June, and not from the missed due
    // date of 1 May.
    QCOMPARE(OWDueDates::nextDue(*task, now), newYork(2027, 6, 15, 0));
    QCOMPARE(task->totalCost(), 120.5);
    // An entry dated before the last one is history only: the due date stays.
    task->markAsDone(newYork(2026, 1, 10, 0), 30, {}, {});
    // lastDone moves only forward: January is earlier than the 15 June already there, so the entry
    // adds its cost and nothing else.
    QCOMPARE(task->lastDone(), newYork(2026, 6, 15, 0));
    QCOMPARE(task->totalCost(), 150.5);
    // The records are kept by date, so the January entry comes first although it was added last.
    QCOMPARE(task->containsRecords().first()->cost(), 30.0);
    context->undo();

    // The first undo took back only the January entry, so the named step is on top of the history
    // again.
    QCOMPARE(context->undoManager()->undoText(), QStringLiteral("Mark as Done"));
    context->undo();
    QVERIFY(task->containsRecords().isEmpty());
    QCOMPARE(task->lastDone(), newYork(2025, 5, 1, 0));
    // Undo changes the context alone. The row written by the earlier save leaves the file with
    // this one, and the redo below needs its own save to bring it back.
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT count(*) FROM MaintenanceRecord").toInt(), 0);
    context->redo();
    QCOMPARE(task->containsRecords().size(), 1);
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT note FROM MaintenanceRecord").toString(),
             QStringLiteral("New valve"));
}

// The inner scope closes the first context, so everything checked after it was read from the file
// and not from objects still in memory.
void TestUpkeep::tasksAndHistoryAreStoredAndDeletedWithTheirItem()
{
    TempStore store;
    {
        auto context = store.open();
        QVERIFY(context);
        Building *home = makeBuilding(*context, "Home");
        Item *boiler = addItem(*context, home, "Cellar", "Boiler");
        auto *invoice = context->insertNewObject<Attachment>();
        invoice->setName("invoice.pdf");
        invoice->setForItem(boiler);
        auto *task = MaintenanceTask::taskWithTitle("Service", 3, MaintenanceTask::Months,
                                                    newYork(2026, 1, 31, 0), boiler, *context);
        task->setNotes("Ask for the flue check");
        // Marking the task as done moves lastDone from 31 January to 30 April, the date expected
        // after reopening. The invoice is an attachment of the same item, linked to the record.
        task->markAsDone(newYork(2026, 4, 30, 0), 80, "Done", invoice);
        QVERIFY(context->save());
    }
    auto context = store.open();
    QVERIFY(context);
    const QList<Item *> items = context->fetch<Item>().value();
    QCOMPARE(items.size(), 1);
    const QList<MaintenanceTask *> tasks = items[0]->containsMaintenanceTasks();
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(tasks[0]->intervalCount(), 3);
    QCOMPARE(tasks[0]->intervalUnit(), MaintenanceTask::Months);
    QCOMPARE(tasks[0]->notes(), QStringLiteral("Ask for the flue check"));
    QCOMPARE(tasks[0]->lastDone(), newYork(2026, 4, 30, 0));
    QCOMPARE(tasks[0]->containsRecords().size(), 1);
    QCOMPARE(tasks[0]->containsRecords()[0]->invoice()->name(), QStringLiteral("invoice.pdf"));
    // The invoice's deletion leaves the entry without it.
    context->deleteObject(items[0]->containsAttachments().first());
    // Deleting the attachment clears the link but keeps the history entry.
    QCOMPARE(tasks[0]->containsRecords()[0]->invoice(), nullptr);
    // Deleting the item takes its tasks with it, and their records too, which the two counts in
    // the file confirm after the save.
    context->deleteObject(items[0]);
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT count(*) FROM MaintenanceTask").toInt(), 0);
    QCOMPARE(store.query("SELECT count(*) FROM MaintenanceRecord").toInt(), 0);
}

// Takes a current store back to version 4 by hand and opens it again, which has to run the upgrade
// steps without losing what was in it.
void TestUpkeep::olderStoresGainTheTables()
{
    TempStore store;
    {
        auto context = store.open();
        QVERIFY(context);
        makeBuilding(*context, "Home");
    }
    {
        // Made back into a store of the version before the upkeep tables.
        SqliteDatabase db;
        // The context above is closed before this connection changes the tables. In the statements
        // below, triggers and indexes go before the columns, because SQLite refuses to drop a
        // column that one of them still uses.
        QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadWrite));
        // The upkeep tables come with step 5; the label codes of step 6 go too.
        QVERIFY2(db.exec(QStringLiteral(
                     "DROP TABLE MaintenanceRecord; DROP TABLE MaintenanceTask;"
                     "DROP TRIGGER Room_labelCode_insert; DROP TRIGGER Room_labelCode_update;"
                     "DROP TRIGGER Item_labelCode_insert; DROP TRIGGER Item_labelCode_update;"
                     "DROP INDEX Room_labelCode; DROP INDEX Item_labelCode;"
                     "DROP TABLE IssuedLabelCode; ALTER TABLE Room DROP COLUMN labelCode;"
                     "ALTER TABLE Item DROP COLUMN labelCode; ALTER TABLE Item DROP COLUMN barcode;"
                     "PRAGMA user_version = 4;")),
                 qPrintable(db.lastError()));
    }
    auto context = store.open();
    QVERIFY(context);
    QCOMPARE(store.query("PRAGMA user_version").toInt(), StoreSchema::currentVersion);
    QCOMPARE(store
                 .query("SELECT count(*) FROM sqlite_master WHERE name IN "
                        "('MaintenanceTask', 'MaintenanceRecord')")
                 .toInt(),
             2);
    // The building made before the upgrade has to be there after it.
    QCOMPARE(context->fetch<Building>()->size(), 1);
}

// Follows the digest over three days. make() leaves out what the reminded map holds as named
// within the last week, and remember() returns the map to pass in next time.
void TestUpkeep::digestNamesNothingTwiceInAWeek()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    const QDateTime now = newYork(2026, 6, 15, 9);
    ClockPin pin(now);
    itemEnding(*context, home, "Today", QDate(2026, 6, 15));
    itemEnding(*context, home, "In 30 days", QDate(2026, 7, 15));
    itemEnding(*context, home, "In 31 days", QDate(2026, 7, 16));
    itemEnding(*context, home, "Ended", QDate(2026, 6, 14));
    Item *boiler = addItem(*context, home, "Cellar", "Boiler");
    // Due on 1 June 2026 and so two weeks overdue, which the digest includes. The warranty that
    // ended yesterday is not named, and Paint is not due before 2030.
    MaintenanceTask::taskWithTitle("Service", 1, MaintenanceTask::Years, newYork(2025, 6, 1, 0),
                                   boiler, *context);
    MaintenanceTask::taskWithTitle("Paint", 5, MaintenanceTask::Years, newYork(2025, 6, 1, 0),
                                   boiler, *context);

    const OWReminderDigest first = OWReminderDigest::make(*context, now, 30, {});
    QCOMPARE(first.warrantyNames, (QStringList{"Today", "In 30 days"}));
    QCOMPARE(first.taskNames, QStringList{"Boiler: Service"});
    QCOMPARE(first.summary(), QStringLiteral("Warranties and upkeep"));
    QCOMPARE(first.body(),
             QStringLiteral("2 warranties end within 30 days: Today and In 30 days\n"
                            "1 upkeep task overdue or due within 30 days: Boiler: Service"));
    // The test passes this map on by hand, just as it passes the dates.
    QVariantMap reminded = OWReminderDigest::remember({}, first.keys, QDate(2026, 6, 15));

    // Six days later the same things are not named again; something new is.
    const QDateTime later = newYork(2026, 6, 21, 9);
    // A window of 20 days from 21 June ends on 11 July, so the July warranties are outside it and
    // the first one is over. The overdue Service task is what the memory has to hold back here.
    QVERIFY(OWReminderDigest::make(*context, later, 20, reminded).isEmpty());
    itemEnding(*context, home, "New", QDate(2026, 6, 30));
    const OWReminderDigest second = OWReminderDigest::make(*context, later, 20, reminded);
    QCOMPARE(second.warrantyNames, QStringList{"New"});
    QCOMPARE(second.summary(), QStringLiteral("A warranty ends soon"));
    QCOMPARE(second.body(), QStringLiteral("1 warranty ends within 20 days: New"));
    reminded = OWReminderDigest::remember(reminded, second.keys, QDate(2026, 6, 21));
    // A week after, the first ones may be named again; entries older than a week are dropped.
    const OWReminderDigest third =
        OWReminderDigest::make(*context, newYork(2026, 6, 22, 9), 40, reminded);
    // What was named on 15 June is seven days old now and may come again, while "New" was named
    // only yesterday. "In 31 days" was never named and comes into reach with the window of 40
    // days.
    QCOMPARE(third.warrantyNames, (QStringList{"In 30 days", "In 31 days"}));
    QCOMPARE(third.taskNames, QStringList{"Boiler: Service"});
    // The three entries of 15 June are dropped and only "New" from 21 June stays.
    QCOMPARE(OWReminderDigest::remember(reminded, {}, QDate(2026, 6, 22)).size(), 1);
}

// Parses the written text with libical, so values are checked after unescaping and not as raw
// lines.
void TestUpkeep::calendarEventsAndStableUids()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    const QDateTime now = newYork(2026, 6, 15, 9);
    ClockPin pin(now);
    // Comma, semicolon and quotes in the name have to survive the escaping of calendar text, which
    // the summary check below proves.
    Item *kettle = itemEnding(*context, home, "Kettle, \"blue\"; 2L", QDate(2026, 7, 1));
    Item *boiler = addItem(*context, home, "Cellar", "Boiler");
    Item *lifetime = addItem(*context, home, "Kitchen", "Pan");
    lifetime->setWarrantyB(Item::Lifetime);
    auto *service = MaintenanceTask::taskWithTitle("Service", 1, MaintenanceTask::Years,
                                                   newYork(2025, 9, 1, 0), boiler, *context);
    auto *filter = MaintenanceTask::taskWithTitle("Filter", 1, MaintenanceTask::Months,
                                                  newYork(2026, 5, 31, 0), boiler, *context);
    auto *weekly = MaintenanceTask::taskWithTitle("Descale", 2, MaintenanceTask::Weeks,
                                                  newYork(2026, 6, 10, 0), kettle, *context);

    const QString text = OWCalendarWriter::calendarText(*context, now);
    QVERIFY(text.contains("\r\n"));
    icalcomponent *calendar = icalparser_parse_string(text.toUtf8().constData());
    QVERIFY(calendar);
    const auto events = eventsOf(calendar);
    // One warranty and three tasks. The boiler has no warranty, and a lifetime one never ends, so
    // neither adds an event.
    QCOMPARE(events.size(), 4);
    const QString warrantyUid = OWCalendarWriter::warrantyEventUid(kettle->uid());
    QVERIFY(events.contains(warrantyUid));
    icalcomponent *warranty = events[warrantyUid];
    const icaltimetype start = icalcomponent_get_dtstart(warranty);
    QVERIFY(start.is_date);
    QCOMPARE(QDate(start.year, start.month, start.day), QDate(2026, 7, 1));
    // An all-day event ends on the day after its last day, so a single day on 1 July runs until 2
    // July.
    const icaltimetype end = icalcomponent_get_dtend(warranty);
    QCOMPARE(QDate(end.year, end.month, end.day), QDate(2026, 7, 2));
    QCOMPARE(QString::fromUtf8(icalcomponent_get_summary(warranty)),
             QStringLiteral("Warranty of Kettle, \"blue\"; 2L ends"));

    struct Expected
    {
        MaintenanceTask *task;
        QDate start;
        QString rule;
    };
    // The first dates follow from the interval: 1 September 2025 plus a year, 31 May plus a month
    // cut to 30 June, and 10 June plus two weeks.
    for (const Expected &expected :
         {Expected{service, QDate(2026, 9, 1), "FREQ=YEARLY"},
          // Due on the 30th: the months without one take their last day.
          Expected{filter, QDate(2026, 6, 30), "FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1"},
          Expected{weekly, QDate(2026, 6, 24), "FREQ=WEEKLY;INTERVAL=2"}}) {
        const QString uid = OWCalendarWriter::taskEventUid(expected.task->uid());
        QVERIFY2(events.contains(uid), qPrintable(uid));
        icalcomponent *event = events[uid];
        const icaltimetype due = icalcomponent_get_dtstart(event);
        QVERIFY(due.is_date);
        QCOMPARE(QDate(due.year, due.month, due.day), expected.start);
        icalproperty *rrule = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY);
        QVERIFY(rrule);
        icalrecurrencetype recurrence = icalproperty_get_rrule(rrule);
        const QString rule = QString::fromUtf8(icalrecurrencetype_as_string(&recurrence));
        // The parts are looked up one by one because the library may write them in another order
        // than the one used here.
        for (const QString &part : expected.rule.split(';'))
            QVERIFY2(rule.split(';').contains(part), qPrintable(rule));
    }
    // From here on only the keys of the events map may be used, since its pointers went with the
    // calendar.
    icalcomponent_free(calendar);

    // Written again later, after the task was done, the events keep their UIDs.
    filter->markAsDone(newYork(2026, 6, 20, 0), {}, {}, {});
    // Filter is now next due on 20 July, so the text must differ. The UIDs have to stay, so that a
    // calendar program updates its events and does not add new ones.
    const QString again = OWCalendarWriter::calendarText(*context, newYork(2026, 6, 20, 9));
    QVERIFY(again != text);
    icalcomponent *second = icalparser_parse_string(again.toUtf8().constData());
    QVERIFY(second);
    QCOMPARE(eventsOf(second).keys(), events.keys());
    icalcomponent_free(second);

    // A file that cannot be written is reported and no part of it is left.
    QString error;
    // The folder does not exist, so writing must fail and the message must name the path.
    QVERIFY(
        !OWCalendarWriter::writeCalendar(*context, store.folder() + "/missing/x.ics", now, &error));
    QVERIFY(error.contains("missing/x.ics"));
    QVERIFY(OWCalendarWriter::writeCalendar(*context, store.folder() + "/x.ics", now, &error));
}

// Reads the file with a second, independent parser. The script prints UID, start, summary and rule
// of each event, separated by vertical bars.
void TestUpkeep::calendarReadsInPythonIcalendar()
{
    // The system's Python, which has the Debian package's module, before any other.
    QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    if (python.isEmpty())
        python = QStandardPaths::findExecutable("python3");
    // Tries the import with the interpreter that was found and skips the test if it fails, because
    // the module is optional on the machine.
    if (python.isEmpty() || QProcess::execute(python, {"-c", "import icalendar"}) != 0)
        QSKIP("python3 with the icalendar module is not installed");
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    const QDateTime now = newYork(2026, 6, 15, 9);
    ClockPin pin(now);
    Item *kettle = itemEnding(*context, home, "Kettle: ünïcode, ; \\ test", QDate(2026, 7, 1));
    MaintenanceTask::taskWithTitle("Descale, rinse", 3, MaintenanceTask::Months,
                                   newYork(2026, 5, 31, 0), kettle, *context);
    QString error;
    const QString file = store.folder() + "/calendar.ics";
    QVERIFY(OWCalendarWriter::writeCalendar(*context, file, now, &error));
    QProcess check;
    // The calendar's path goes in as an argument. isoformat() prints a bare date only for a start
    // without a time, so the output also shows whether the events last all day.
    check.start(python, {"-c", R"PY(
import sys, icalendar
cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
for e in cal.walk('VEVENT'):
    rule = e.get('RRULE')
    print(e['UID'], e['DTSTART'].dt.isoformat(), e['SUMMARY'],
          rule.to_ical().decode() if rule else '-', sep='|')
)PY",
                         file});
    QVERIFY(check.waitForFinished(60000));
    QCOMPARE(check.exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(check.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The warranty is expected before the task, and a dash stands for no recurrence rule.
    QCOMPARE(lines[0], OWCalendarWriter::warrantyEventUid(kettle->uid()) +
                           "|2026-07-01|Warranty of Kettle: ünïcode, ; \\ test ends|-");
    const QStringList task = lines[1].split('|');
    QCOMPARE(task.size(), 4);
    // Three months from 31 May is 31 August, a month long enough to keep the day.
    QCOMPARE(task[1], QStringLiteral("2026-08-31"));
    QCOMPARE(task[2], QStringLiteral("Kettle: ünïcode, ; \\ test: Descale, rinse"));
    QStringList rule = task[3].split(';');
    // Sorted because the order of the parts in a rule carries no meaning. Listing the days 28 to
    // 31 and taking the last of them gives 28 February or 30 November where there is no 31st.
    rule.sort();
    QCOMPARE(rule,
             (QStringList{"BYMONTHDAY=28,29,30,31", "BYSETPOS=-1", "FREQ=MONTHLY", "INTERVAL=3"}));
}

void TestUpkeep::reportsListTheServiceHistory()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = makeBuilding(*context, "Home");
    Item *boiler = addItem(*context, home, "Cellar", "Boiler");
    boiler->setAttribute(1, "Acme");
    auto *service =
        MaintenanceTask::taskWithTitle("Service", 1, MaintenanceTask::Years, {}, boiler, *context);
    // A second task without history must leave no trace in the report text.
    MaintenanceTask::taskWithTitle("Bleed radiators", 1, MaintenanceTask::Years, {}, boiler,
                                   *context);
    // The entry points to the boiler, so the same one can be laid out before and after the work is
    // recorded.
    const OWReportEntry row{.kind = OWReportEntry::ItemRow, .object = boiler};
    QVERIFY(!OWReportRowLayout::textsOfEntry(row)[OWReportRowLayout::Details].contains("Serviced"));
    service->markAsDone(newYork(2025, 6, 1, 0), 90, {}, {});
    service->markAsDone(newYork(2026, 6, 1, 0), 110.5, {}, {});
    const QString details = OWReportRowLayout::textsOfEntry(row)[OWReportRowLayout::Details];
    // Both dates stand in order in the US long form, followed by the sum of 90 and 110.50.
    QVERIFY2(details.endsWith("\nServiced (Service): June 1, 2025, June 1, 2026  ·  total $200.50"),
             qPrintable(details));
}

// The guiless variant starts without a display, which is enough because no widget is made in these
// tests.
QTEST_GUILESS_MAIN(TestUpkeep)
#include "tst_upkeep.moc"
