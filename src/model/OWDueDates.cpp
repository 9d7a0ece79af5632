/*
 * Works out the days on which warranties end and upkeep falls due, and puts distances in days into
 * words. warrantyEnd settles whether there is a day to count towards, and warrantyEndsWithin
 * measures its distance with daysLeft. A date from nextDue can take the same path through daysLeft
 * to daysLeftText. No state is kept between calls; the caller passes in the current time, except
 * that warrantyEnd reads OWClock for its range check.
 */
#include "model/OWDueDates.h"

#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"

#include <QCoreApplication>

namespace {
// The same limits as the item's own warranty texts.
const QDateTime lifetimeLimit(QDate(2199, 12, 1), QTime(1, 1), Qt::UTC);
constexpr qint64 displayableDays = 49'999;
} // namespace

std::optional<qint64> OWDueDates::daysLeft(const QDateTime &now, const QDateTime &date)
{
    const QDate from = OWFormatting::calendarDay(now);
    const QDate to = OWFormatting::calendarDay(date);
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return from.daysTo(to);
}

std::optional<QDateTime> OWDueDates::warrantyEnd(const Item &item)
{
    if (item.warrantyB() == Item::Lifetime)
        return std::nullopt;
    const std::optional<QDateTime> end = item.warrantyExpirationDate();
    if (!end || !end->isValid() || *end >= lifetimeLimit)
        return std::nullopt;
    // An end outside the displayable range is shown as "Unknown": no day to count towards.
    const qint64 fromNow = Item::daysBetween(OWClock::now(), *end);
    // Both bounds are inclusive: 49,999 days away still counts, 50,000 does not.
    if (fromNow < -displayableDays || fromNow > displayableDays)
        return std::nullopt;
    return end;
}

bool OWDueDates::warrantyEndsWithin(const Item &item, qint64 days, const QDateTime &now)
{
    const std::optional<QDateTime> end = warrantyEnd(item);
    if (!end)
        return false;
    const std::optional<qint64> left = daysLeft(now, *end);
    // With days = 30, a distance of 0 or 30 passes, while -1 (ended yesterday) and 31 fail.
    return left && *left >= 0 && *left <= days;
}

// Adds the interval once and never rolls it forward, so an overdue task gives a past date: last
// done on 1 March every 2 weeks, it is due on 15 March even when now is 20 March.
QDateTime OWDueDates::nextDue(const MaintenanceTask &task, const QDateTime &now)
{
    if (!task.hasLastDone() || !task.lastDone().isValid())
        return now;
    const qint64 count = task.intervalCount();
    switch (task.intervalUnit()) {
    case MaintenanceTask::Days:
        return OWFormatting::addToDate(task.lastDone(), OWFormatting::CalendarUnit::Day, count);
    case MaintenanceTask::Weeks:
        // CalendarUnit has no week, so 2 weeks are added as 14 days.
        return OWFormatting::addToDate(task.lastDone(), OWFormatting::CalendarUnit::Day, count * 7);
    case MaintenanceTask::Months:
        return OWFormatting::addToDate(task.lastDone(), OWFormatting::CalendarUnit::Month, count);
    case MaintenanceTask::Years:
        return OWFormatting::addToDate(task.lastDone(), OWFormatting::CalendarUnit::Year, count);
    }
    return now;
}

QString OWDueDates::daysLeftText(qint64 days)
{
    if (days == 0)
        return QCoreApplication::translate("OWDueDates", "Today");
    if (days == 1)
        return QCoreApplication::translate("OWDueDates", "Tomorrow");
    if (days == -1)
        return QCoreApplication::translate("OWDueDates", "Yesterday");
    if (days > 0)
        return QCoreApplication::translate("OWDueDates", "In %1 days").arg(days);
    // Negative here, so the sign is turned: -3 reads "3 days ago".
    return QCoreApplication::translate("OWDueDates", "%1 days ago").arg(-days);
}
