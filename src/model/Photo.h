#pragma once

#include "model/ManagedObject.h"

class Item;

// Declared by the store's model; the application keeps an item's photo in Item::image instead.
class Photo : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Photo;
    enum Attribute
    {
        Uid,
        Image,
        Location
    };
    enum Relationship
    {
        ForItem
    };

    Photo() : ManagedObject(Kind) {}

    QString uid() const { return text(Uid); }
    QString location() const { return text(Location); }
    Item *forItem() const;
};
