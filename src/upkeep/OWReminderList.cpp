/*
 * Turns items and tasks into dated rows for the warranty and upkeep lists. Both list functions get
 * their items from itemsOf, compute the days left from the same `now`, choose a group from that
 * number and leave the order to sortByGroupAndDate. warrantiesEndingWithin shares only the item
 * selection and counts without building rows.
 */
#include "upkeep/OWReminderList.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWDueDates.h"
#include "model/OWFormatting.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/ObjectContext.h"

#include <algorithm>

namespace {

// A context that is not open and a fetch that fails both give an empty list, so callers see no
// items and no error.
QList<Item *> itemsOf(Building *building, ObjectContext &context)
{
    if (!context.isOpen())
        return {};
    if (!building)
        return context.fetch<Item>().value_or(QList<Item *>());
    return context.objectsInSelection<Item>(
        OWSmartCollectionMatcher::itemsOfBuilding(building, context));
}

// Groups are compared by their enum values, so the order of the enumerators in OWReminder::Group
// is the order of the groups on screen. Rows with the same group and date keep the order in which
// they were added.
void sortByGroupAndDate(QList<OWReminder> &reminders)
{
    std::stable_sort(reminders.begin(), reminders.end(),
                     [](const OWReminder &a, const OWReminder &b) {
                         if (a.group != b.group)
                             return a.group < b.group;
                         return a.due < b.due;
                     });
}

} // namespace

QList<OWReminder> OWReminderList::warranties(Building *building, ObjectContext &context,
                                             const QDateTime &now)
{
    QList<OWReminder> reminders;
    const QDate today = OWFormatting::calendarDay(now);
    // "The last year" in the calendar: back to the same day a year ago, that day included.
    const std::optional<qint64> yearBack = OWDueDates::daysLeft(
        now, OWFormatting::addToDate(now, OWFormatting::CalendarUnit::Year, -1));
    if (!today.isValid() || !yearBack)
        return reminders;
    for (Item *item : itemsOf(building, context)) {
        const std::optional<QDateTime> end = OWDueDates::warrantyEnd(*item);
        if (!end)
            continue;
        const std::optional<qint64> left = OWDueDates::daysLeft(now, *end);
        if (!left || *left < *yearBack)
            continue;
        // Starts as Running and is changed only when a nearer group fits. An end today (0) up to
        // 90 days ahead is EndsSoon, 91 stays Running and -1 is EndedRecently.
        OWReminder reminder{item, nullptr, *end, *left, OWReminder::Running};
        if (*left < 0)
            reminder.group = OWReminder::EndedRecently;
        else if (*left <= warrantySoonDays)
            reminder.group = OWReminder::EndsSoon;
        reminders.append(reminder);
    }
    sortByGroupAndDate(reminders);
    return reminders;
}

QList<OWReminder> OWReminderList::upkeep(Building *building, ObjectContext &context,
                                         const QDateTime &now)
{
    QList<OWReminder> reminders;
    for (Item *item : itemsOf(building, context)) {
        for (MaintenanceTask *task : item->containsMaintenanceTasks()) {
            const QDateTime due = OWDueDates::nextDue(*task, now);
            const std::optional<qint64> left = OWDueDates::daysLeft(now, due);
            // A task without a countable due date gets no row. There is no limit to the past here,
            // so a task stays listed however long it has been overdue.
            if (!left)
                continue;
            OWReminder reminder{item, task, due, *left, OWReminder::DueLater};
            // Zero is not overdue: a task due today up to 30 days ahead is DueSoon, and from 31
            // days on it stays DueLater.
            if (*left < 0)
                reminder.group = OWReminder::Overdue;
            else if (*left <= upkeepSoonDays)
                reminder.group = OWReminder::DueSoon;
            reminders.append(reminder);
        }
    }
    sortByGroupAndDate(reminders);
    return reminders;
}

// Leaves the test to OWDueDates with the caller's own `days`, so the count does not depend on the
// 90-day group of the warranty list.
qint64 OWReminderList::warrantiesEndingWithin(Building *building, ObjectContext &context,
                                              qint64 days, const QDateTime &now)
{
    qint64 count = 0;
    for (Item *item : itemsOf(building, context)) {
        if (OWDueDates::warrantyEndsWithin(*item, days, now))
            ++count;
    }
    return count;
}
