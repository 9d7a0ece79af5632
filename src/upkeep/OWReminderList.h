#pragma once

#include <QDateTime>
#include <QList>

class Building;
class Item;
class MaintenanceTask;
class ObjectContext;

// One row of the warranty or upkeep list: an item's warranty end, or one of its tasks.
struct OWReminder
{
    enum Group
    {
        // Warranties: ends within the next 90 days, ended within the last year, runs longer.
        EndsSoon,
        EndedRecently,
        Running,
        // Upkeep: overdue, due within the next 30 days, due later.
        Overdue,
        DueSoon,
        DueLater
    };
    Item *item = nullptr;
    MaintenanceTask *task = nullptr; // none for a warranty
    QDateTime due;                   // the warranty's end or the task's next due date
    qint64 daysLeft = 0;             // calendar days from today; negative when past
    Group group = EndsSoon;
};

namespace OWReminderList {

// How far ahead the warranty list's first group and the upkeep list's second group look.
constexpr qint64 warrantySoonDays = 90;
constexpr qint64 upkeepSoonDays = 30;
// The overview's count of warranties that end soon.
constexpr qint64 overviewWarrantyDays = 30;

// The building's items with a warranty that ends on a known day: those that end within
// the next 90 days, then those that ended within the last year, then those that run longer,
// each group by date. Warranties that ended longer ago and lifetime warranties are left out.
// With no building: every building's.
QList<OWReminder> warranties(Building *building, ObjectContext &context, const QDateTime &now);
// Every task of the building's items: overdue, then due within 30 days, then later, each by
// date. With no building: every building's.
QList<OWReminder> upkeep(Building *building, ObjectContext &context, const QDateTime &now);
// How many of the building's warranties end today or within `days` days.
qint64 warrantiesEndingWithin(Building *building, ObjectContext &context, qint64 days,
                              const QDateTime &now);

} // namespace OWReminderList
