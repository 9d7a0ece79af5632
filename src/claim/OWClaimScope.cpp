/*
 * Turns a building, a room, a collection or a hand-picked list into a title plus lists of items
 * per room. forBuilding walks the building's rooms itself; the other three factories hand their
 * items to grouped, which drops deleted and repeated ones. The result holds plain Item pointers
 * and takes no ownership of them.
 */
#include "claim/OWClaimScope.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"

#include <QMap>
#include <QSet>

namespace {

// Groups the items by their room's name, rooms and items in name order.
QList<OWClaimScope::RoomItems> grouped(const QList<Item *> &items, ObjectContext &context)
{
    // QMap iterates its keys in ascending order, which is what sorts the rooms. Items without a
    // room share the null key and come first; rooms with the same name merge into one entry.
    QMap<QString, QList<Item *>> byRoom;
    QSet<Item *> seen;
    for (Item *item : items) {
        if (item && !item->isDeleted() && !seen.contains(item)) {
            seen.insert(item);
            byRoom[item->inRoom() ? item->inRoom()->name() : QString()].append(item);
        }
    }
    QList<OWClaimScope::RoomItems> rooms;
    for (auto it = byRoom.begin(); it != byRoom.end(); ++it) {
        QList<Item *> roomItems = it.value();
        context.sortByName(roomItems);
        rooms.append({it.key(), roomItems});
    }
    return rooms;
}

} // namespace

qsizetype OWClaimScope::itemCount() const
{
    qsizetype count = 0;
    for (const RoomItems &room : rooms)
        count += room.items.size();
    return count;
}

QList<Item *> OWClaimScope::allItems() const
{
    QList<Item *> items;
    for (const RoomItems &room : rooms)
        items += room.items;
    return items;
}

OWClaimScope OWClaimScope::forBuilding(Building *building, ObjectContext &context)
{
    OWClaimScope scope;
    scope.building = building;
    if (!building)
        return scope;
    scope.title = tr("Building: %1").arg(building->name());
    const QList<Room *> rooms =
        OWRoomDataSource::listOfRoomsForBuilding(building, context).value_or(QList<Room *>());
    // Rooms keep the order the data source lists them in, and two of the same name stay apart,
    // unlike in grouped.
    for (Room *room : rooms) {
        QList<Item *> items;
        for (Item *item : room->containsItems()) {
            if (!item->isDeleted())
                items.append(item);
        }
        // A room with nothing left after the deleted items are dropped gets no entry.
        if (items.isEmpty())
            continue;
        context.sortByName(items);
        scope.rooms.append({room->name(), items});
    }
    return scope;
}

OWClaimScope OWClaimScope::forRoom(Room *room, ObjectContext &context)
{
    OWClaimScope scope;
    if (!room)
        return scope;
    scope.building = room->inBuilding();
    scope.title = tr("Room: %1").arg(room->name());
    scope.rooms = grouped(room->containsItems(), context);
    return scope;
}

OWClaimScope OWClaimScope::forCollection(SmartCollection *collection, Building *inBuilding,
                                         ObjectContext &context)
{
    OWClaimScope scope;
    // Set before the null check, so a null collection still yields the building, with no title or
    // rooms.
    scope.building = inBuilding;
    if (!collection)
        return scope;
    scope.title = tr("Collection: %1").arg(collection->name());
    scope.rooms =
        grouped(OWSmartCollectionMatcher::itemsMatchingCollection(collection, inBuilding, context),
                context);
    return scope;
}

OWClaimScope OWClaimScope::forItems(const QList<Item *> &items, Building *building,
                                    ObjectContext &context)
{
    OWClaimScope scope;
    scope.building = building;
    scope.rooms = grouped(items, context);
    // Counted after grouping: five picks with one deleted and one repeated give 3, not 5.
    scope.title = tr("Selected items (%n)", nullptr, int(scope.itemCount()));
    return scope;
}
