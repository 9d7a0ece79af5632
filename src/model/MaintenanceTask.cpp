/*
 * Creates upkeep tasks, extends their history and reads it back. Both taskWithTitle and markAsDone
 * insert the new object before setting anything on it, because the setters work through the
 * object's context. totalCost sums what containsRecords returns, so deleted records do not count.
 */
#include "model/MaintenanceTask.h"

#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

#include <algorithm>

Item *MaintenanceTask::forItem() const
{
    return related<Item>(ForItem);
}

void MaintenanceTask::setForItem(Item *item)
{
    setRelatedObject(ForItem, item);
}

QList<MaintenanceRecord *> MaintenanceTask::containsRecords() const
{
    QList<MaintenanceRecord *> records = relatedList<MaintenanceRecord>(ContainsRecords);
    records.removeIf([](const MaintenanceRecord *record) { return record->isDeleted(); });
    // Stable, so records with equal dates keep their order in the relationship list.
    std::stable_sort(records.begin(), records.end(),
                     [](const MaintenanceRecord *a, const MaintenanceRecord *b) {
                         return a->date() < b->date();
                     });
    return records;
}

MaintenanceTask *MaintenanceTask::taskWithTitle(const QString &title, qint64 everyCount, Unit unit,
                                                const QDateTime &lastDone, Item *forItem,
                                                ObjectContext &inContext)
{
    auto *task = inContext.insertNewObject<MaintenanceTask>();
    task->setTitle(title);
    // A count of 0 or -3 is stored as 1.
    task->setIntervalCount(std::max<qint64>(1, everyCount));
    task->setIntervalUnit(unit);
    if (lastDone.isValid())
        task->setLastDone(lastDone);
    task->setUid(OWUIDMaker::makeUID());
    task->setForItem(forItem);
    return task;
}

MaintenanceRecord *MaintenanceTask::markAsDone(const QDateTime &date, std::optional<double> cost,
                                               const QString &note, Attachment *invoice)
{
    ObjectContext *context = managedObjectContext();
    // Checked before the insertion, so a refused call leaves no half-filled record behind.
    if (!context || !date.isValid())
        return nullptr;
    auto *record = context->insertNewObject<MaintenanceRecord>();
    record->setDate(date);
    if (cost)
        record->setCost(*cost);
    if (!note.isEmpty())
        record->setNote(note);
    record->setUid(OWUIDMaker::makeUID());
    record->setInvoice(invoice);
    record->setForTask(this);
    // With 10 May as the date last done, an entry for 3 May joins the history but leaves 10 May
    // standing; one for 12 May moves it.
    if (!hasLastDone() || lastDone() < date)
        setLastDone(date);
    return record;
}

double MaintenanceTask::totalCost() const
{
    double total = 0;
    for (const MaintenanceRecord *record : containsRecords())
        total += record->hasCost() ? record->cost() : 0.0;
    return total;
}
