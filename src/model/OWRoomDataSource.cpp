/*
 * Two stateless queries for lists of rooms: the first asks the context for rooms, either the whole
 * store or one building's, and the second turns a fixed table of captions and icon names into
 * dictionaries.
 */
#include "model/OWRoomDataSource.h"

#include "model/Building.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

std::optional<QList<Room *>> OWRoomDataSource::listOfRoomsForBuilding(Building *building,
                                                                      ObjectContext &inContext)
{
    // Null means no filter here, not rooms without a building. The optional that fetch returns is
    // passed on as it is, so the caller must test it before using the list.
    if (!building)
        return inContext.fetch<Room>();
    return inContext.fetch<Room>(
        [building](const Room *room) { return room->inBuilding() == building; },
        ObjectContext::Order::ByName);
}

QList<QMap<QString, QString>> OWRoomDataSource::roomIcons()
{
    static const char *const entries[][2] = {
        {"Box", "box_front"},
        {"Baby Room", "teddy_bear"},
        {"Bathroom", "toilet_pan"},
        {"Bedroom", "bed"},
        {"Closet", "door"},
        {"Computer Room", "computer"},
        {"Game Room", "cards"},
        {"Formal Room", "curtain"},
        {"Garage", "car"},
        {"Kitchen", "cutlery"},
        {"Living Room", "sofa"},
        {"Loft", "stairs"},
        {"Luggage", "luggage_brown"},
        {"Music Room", "music"},
        {"Office", "fax"},
        {"Safe", "safe"},
        {"Theater", "remote"},
        {"Toolshed", "toolbox"},
        {"Trash", "bin_closed"},
        {"Unsorted", "box_open"},
        {"Yard", "tree"},
    };
    QList<QMap<QString, QString>> icons;
    // The list keeps the order of the table. The row {"Bedroom", "bed"} becomes the dictionary
    // Name = Bedroom, Icon = bed.
    for (const auto &entry : entries) {
        icons.append({{QStringLiteral("Name"), QString::fromLatin1(entry[0])},
                      {QStringLiteral("Icon"), QString::fromLatin1(entry[1])}});
    }
    return icons;
}
