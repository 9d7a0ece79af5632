#pragma once

#include <QDateTime>

#include <optional>

class Item;
class MaintenanceTask;

// When warranties end and upkeep falls due, counted in calendar days of the user's time zone.
namespace OWDueDates {

// Calendar days from the day of `now` to the day of `date` in the user's time zone: 0 when
// both fall on the same day, 1 for tomorrow, -1 for yesterday, whatever the times of day and
// whatever daylight-saving change lies between. Nothing when either date is invalid.
std::optional<qint64> daysLeft(const QDateTime &now, const QDateTime &date);

// The end of the item's warranty when it has one that ends on a known day: nothing for no
// warranty, a lifetime warranty, an end at or after the lifetime limit and an end that is
// shown as "Unknown" (the acquisition date is not known).
std::optional<QDateTime> warrantyEnd(const Item &item);
// True when the warranty ends today or within the next `days` days.
bool warrantyEndsWithin(const Item &item, qint64 days, const QDateTime &now);

// When the task is due next: the date it was last done plus its interval, added in the
// calendar (a month after 31 January is the last day of February). A task never done is due
// on the day it is looked at.
QDateTime nextDue(const MaintenanceTask &task, const QDateTime &now);

// "Today", "Tomorrow", "In 3 days", "Yesterday", "3 days ago".
QString daysLeftText(qint64 days);

} // namespace OWDueDates
