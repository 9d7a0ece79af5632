#pragma once

#include "model/ManagedObject.h"

#include <optional>

class Attachment;
class Item;
class MaintenanceRecord;
class ObjectContext;

// Upkeep that recurs for one item: "Change the filter" every three months. The next due date
// follows from the date it was last done and its interval.
class MaintenanceTask : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::MaintenanceTask;
    enum Attribute
    {
        Title,
        IntervalCount,
        IntervalUnit,
        LastDone,
        Notes,
        Uid
    };
    enum Relationship
    {
        ForItem,
        ContainsRecords
    };
    // Units of `intervalUnit`.
    enum Unit
    {
        Days = 0,
        Weeks = 1,
        Months = 2,
        Years = 3
    };

    MaintenanceTask() : ManagedObject(Kind) {}

    QString title() const { return text(Title); }
    void setTitle(const QString &v) { setValue(Title, v); }
    // At least 1: a stored count below that reads as 1.
    qint64 intervalCount() const { return std::max<qint64>(1, integer(IntervalCount)); }
    void setIntervalCount(qint64 v) { setValue(IntervalCount, v); }
    // A stored unit outside the list reads as months.
    Unit intervalUnit() const
    {
        const qint64 unit = integer(IntervalUnit);
        return unit >= Days && unit <= Years ? Unit(unit) : Months;
    }
    void setIntervalUnit(Unit v) { setValue(IntervalUnit, qint64(v)); }
    bool hasLastDone() const { return has(LastDone); }
    QDateTime lastDone() const { return date(LastDone); }
    void setLastDone(const QDateTime &v) { setValue(LastDone, v); }
    QString notes() const { return text(Notes); }
    void setNotes(const QString &v) { setValue(Notes, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    Item *forItem() const;
    void setForItem(Item *item);
    // The history, oldest first.
    QList<MaintenanceRecord *> containsRecords() const;

    // Records that the task was done on `date` (cost and note optional, the invoice an
    // attachment of the task's item or none) and moves the date last done on to it, unless a
    // later entry is already recorded. The caller names the undo step and saves.
    MaintenanceRecord *markAsDone(const QDateTime &date, std::optional<double> cost,
                                  const QString &note, Attachment *invoice);
    // The sum of the history's costs.
    double totalCost() const;

    // Inserts a task for the item with a new uid; the caller saves.
    static MaintenanceTask *taskWithTitle(const QString &title, qint64 everyCount, Unit unit,
                                          const QDateTime &lastDone, Item *forItem,
                                          ObjectContext &inContext);
};
