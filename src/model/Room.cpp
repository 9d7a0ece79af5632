/*
 * Connects rooms with their building and items. A lookup that finds no room goes on to create one,
 * which also asks for a save, so looking up can change the store.
 */
#include "model/Room.h"

#include "model/Item.h"

#include "model/Building.h"
#include "model/FactorySave.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

void Room::setInBuilding(Building *building)
{
    setRelatedObject(InBuilding, building);
}

Room *Room::roomWithName(const QString &name, const QString &andIcon, Building *inBuilding,
                         ObjectContext &forContext)
{
    auto *room = forContext.insertNewObject<Room>();
    room->setName(name);
    room->setIcon(andIcon);
    room->setUid(OWUIDMaker::makeUID());
    room->setInBuilding(inBuilding);
    saveLeavingFailurePending(forContext);
    return room;
}

Room *Room::existingRoomForName(const QString &name, Building *inBuilding,
                                ObjectContext &forContext)
{
    std::optional<QList<Room *>> rooms;
    if (inBuilding) {
        // Matches share one name, so the first is the earliest in store order.
        rooms = forContext.fetch<Room>(
            [&](const Room *room) {
                // The building is compared by pointer, the name case-sensitively: "Kitchen" does
                // not match "kitchen".
                return room->inBuilding() == inBuilding && room->name() == name;
            },
            ObjectContext::Order::ByName);
    } else {
        rooms = forContext.fetch<Room>();
    }
    // A closed context makes fetch return nullopt, so the optional is tested before it is read.
    if (rooms && !rooms->isEmpty())
        return rooms->first();
    return roomWithName(name, QStringLiteral("box_front"), inBuilding, forContext);
}

Building *Room::inBuilding() const
{
    return related<Building>(InBuilding);
}

QList<Item *> Room::containsItems() const
{
    return relatedList<Item>(ContainsItems);
}
