#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

class Building;
class ObjectContext;
class Room;

class OWRoomDataSource
{
public:
    // The building's rooms by name; with no building, every room of the store in store order.
    static std::optional<QList<Room *>> listOfRoomsForBuilding(Building *building,
                                                               ObjectContext &inContext);
    // The room-icon catalogue: dictionaries with the keys "Name" (caption) and "Icon".
    static QList<QMap<QString, QString>> roomIcons();
};
