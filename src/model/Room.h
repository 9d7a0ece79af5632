#pragma once

#include "model/ManagedObject.h"

class Building;
class Item;
class ObjectContext;

// A room of a building; it holds items.
class Room : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Room;
    enum Attribute
    {
        Name,
        Icon,
        Uid,
        LabelCode
    };
    enum Relationship
    {
        InBuilding,
        ContainsItems
    };

    Room() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    QString icon() const { return text(Icon); }
    void setIcon(const QString &v) { setValue(Icon, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }
    // The code printed on the room's label; the context gives each new room one.
    QString labelCode() const { return text(LabelCode); }

    Building *inBuilding() const;
    void setInBuilding(Building *building);
    QList<Item *> containsItems() const;

    static Room *roomWithName(const QString &name, const QString &andIcon, Building *inBuilding,
                              ObjectContext &forContext);
    // The first room of that name in the building, or a new one with the icon "box_front".
    static Room *existingRoomForName(const QString &name, Building *inBuilding,
                                     ObjectContext &forContext);
};
