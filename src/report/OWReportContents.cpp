#include "report/OWReportContents.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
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
    ObjectContext *context = room->managedObjectContext();
    if (!context || !context->isOpen())
        return std::nullopt;
    QList<Item *> items;
    for (Item *item : room->containsItems()) {
        if (!item->isDeleted())
            items.append(item);
    }
    context->sortByName(items);
    return items;
}

void appendNumbered(QList<OWReportEntry> &rows, ManagedObject *header, const QList<Item *> &items)
{
    rows.append({.kind = OWReportEntry::Header, .object = header, .number = 0});
    for (Item *item : items)
        rows.append({.kind = OWReportEntry::ItemRow, .object = item, .number = rows.size()});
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
    qint64 number = 0;
    const QList<Room *> rooms =
        OWRoomDataSource::listOfRoomsForBuilding(building, inContext).value_or(QList<Room *>());
    for (Room *room : rooms) {
        report.rows.append({.kind = OWReportEntry::Header, .object = room});
        const QList<Item *> items = itemsOfRoom(room).value_or(QList<Item *>());
        double value = 0;
        for (Item *item : items) {
            report.rows.append(
                {.kind = OWReportEntry::ItemRow, .object = item, .number = ++number});
            value += item->value();
        }
        report.rows.append({.kind = OWReportEntry::Subtotal,
                            .object = room,
                            .items = QString::number(items.size()),
                            .value = OWFormatting::currency(value)});
    }
    const QStringList totals = building->formattedTotalRoomsAndItemsAndValue();
    report.rows.append({.kind = OWReportEntry::Totals,
                        .object = building,
                        .rooms = totals.value(0),
                        .items = totals.value(1),
                        .value = totals.value(2)});
    return report;
}
