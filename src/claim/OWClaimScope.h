#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

class Building;
class Item;
class ObjectContext;
class Room;
class SmartCollection;

// The items a claim is about, grouped by room: a building's, a room's, a collection's, or the
// ones the user picked. Rooms in name order, items in name order within each room.
struct OWClaimScope
{
    Q_DECLARE_TR_FUNCTIONS(OWClaimScope)

public:
    struct RoomItems
    {
        QString roomName;
        QList<Item *> items;
    };

    Building *building = nullptr; // the building the claim is for; none for items of several
    QString title;                // what the claim covers ("Building: Maple House")
    QList<RoomItems> rooms;

    qsizetype itemCount() const;
    QList<Item *> allItems() const;

    static OWClaimScope forBuilding(Building *building, ObjectContext &context);
    static OWClaimScope forRoom(Room *room, ObjectContext &context);
    static OWClaimScope forCollection(SmartCollection *collection, Building *inBuilding,
                                      ObjectContext &context);
    // The items the user selected; deleted ones are left out.
    static OWClaimScope forItems(const QList<Item *> &items, Building *building,
                                 ObjectContext &context);
};
