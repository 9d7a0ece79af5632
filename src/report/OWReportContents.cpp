/*
 * Turns a room, a smart collection or a building into the flat list of rows that a report shows.
 * Room and collection reports share appendNumbered(), while the building report runs its own loop
 * because its numbers and totals carry on from room to room. A null subject gives contents without
 * rows or title. The rows keep plain pointers to the model objects, which must therefore outlive
 * them.
 */
#include "report/OWReportContents.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/OWItemTotals.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"

#include <optional>

namespace {

// The room's items in name order, or nothing when they cannot be fetched.
std::optional<QList<Item *>> itemsOfRoom(Room *room)
{
    // A missing or closed context is the only case that answers nothing; a room without items
    // answers an empty list. The callers here treat both alike.
    ObjectContext *context = room->managedObjectContext();
    if (!context || !context->isOpen())
        return std::nullopt;
    QList<Item *> items;
    for (Item *item : room->containsItems()) {
        // Items marked deleted may still be in the relationship, and would otherwise be listed and
        // counted.
        if (!item->isDeleted())
            items.append(item);
    }
    context->sortByName(items);
    return items;
}

// The row that closes a part of a report: what its items add up to.
OWReportEntry subtotalOf(ManagedObject *object, const OWItemTotals &totals)
{
    // The count of items with a replacement value decides, not the sum, so a sum of zero is still
    // shown when that count is positive.
    return {.kind = OWReportEntry::Subtotal,
            .object = object,
            .items = QString::number(totals.items),
            .value = OWFormatting::currency(totals.value),
            .quantity = QString::number(totals.quantity),
            .replacementValue = totals.itemsWithReplacementValue > 0
                                    ? OWFormatting::currency(totals.replacementValue)
                                    : QString()};
}

// Expects an empty list, because an item's number is the list's size before it is appended. The
// header takes 0, three items take 1, 2 and 3, and the closing row keeps the default -1, which
// shows no number.
void appendNumbered(QList<OWReportEntry> &rows, ManagedObject *header, const QList<Item *> &items)
{
    rows.append({.kind = OWReportEntry::Header, .object = header, .number = 0});
    OWItemTotals totals;
    for (Item *item : items) {
        rows.append({.kind = OWReportEntry::ItemRow, .object = item, .number = rows.size()});
        totals.add(item);
    }
    rows.append(subtotalOf(header, totals));
}

} // namespace

OWReportContents OWReportContents::reportForRoom(Room *room)
{
    OWReportContents report;
    if (!room)
        return report;
    if (Building *building = room->inBuilding())
        report.buildingName = building->name();
    report.title = tr("Room Report: %1").arg(room->name());
    appendNumbered(report.rows, room, itemsOfRoom(room).value_or(QList<Item *>()));
    return report;
}

OWReportContents OWReportContents::reportForCollection(SmartCollection *collection,
                                                       Building *inBuilding,
                                                       ObjectContext &inContext)
{
    OWReportContents report;
    if (!collection)
        return report;
    if (inBuilding)
        report.buildingName = inBuilding->name();
    report.title = tr("Collection Report: %1").arg(collection->name());
    // The building may be null; the matcher receives it as it is, and the contents then carry no
    // building name.
    QList<Item *> items =
        OWSmartCollectionMatcher::itemsMatchingCollection(collection, inBuilding, inContext);
    inContext.sortByName(items);
    appendNumbered(report.rows, collection, items);
    return report;
}

OWReportContents OWReportContents::reportForBuilding(Building *building, ObjectContext &inContext)
{
    OWReportContents report;
    if (!building)
        return report;
    report.buildingName = building->name();
    report.title = tr("Building Report");
    // Declared outside the loop so that numbering runs on: rooms with 3 and 2 items get 1 to 3 and
    // 4 to 5.
    qint64 number = 0;
    OWItemTotals buildingTotals;
    // When the rooms cannot be listed, the report consists of the totals row alone.
    const QList<Room *> rooms =
        OWRoomDataSource::listOfRoomsForBuilding(building, inContext).value_or(QList<Room *>());
    for (Room *room : rooms) {
        // No number is given, so the header keeps -1 and shows none, unlike the header of a room
        // report, which has 0.
        report.rows.append({.kind = OWReportEntry::Header, .object = room});
        const QList<Item *> items = itemsOfRoom(room).value_or(QList<Item *>());
        OWItemTotals totals;
        for (Item *item : items) {
            report.rows.append(
                {.kind = OWReportEntry::ItemRow, .object = item, .number = ++number});
            totals.add(item);
        }
        report.rows.append(subtotalOf(room, totals));
        buildingTotals.add(totals);
    }
    // The totals row has two sources: rooms, items and value come formatted from the building,
    // quantity and replacement value from the sums gathered above. value() answers an empty string
    // for an index the list lacks.
    const QStringList totals = building->formattedTotalRoomsAndItemsAndValue();
    report.rows.append(
        {.kind = OWReportEntry::Totals,
         .object = building,
         .rooms = totals.value(0),
         .items = totals.value(1),
         .value = totals.value(2),
         .quantity = QString::number(buildingTotals.quantity),
         .replacementValue = buildingTotals.itemsWithReplacementValue > 0
                                 ? OWFormatting::currency(buildingTotals.replacementValue)
                                 : QString()});
    return report;
}
