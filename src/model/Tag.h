#pragma once

#include "model/ManagedObject.h"

class Item;
class ObjectContext;

// A label of the shared tag catalogue.
class Tag : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Tag;
    enum Attribute
    {
        Name,
        Color
    };
    enum Relationship
    {
        ForItem
    };

    Tag() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    QString color() const { return text(Color); }
    void setColor(const QString &v) { setValue(Color, v); }

    QList<Item *> forItem() const;

    // The item argument takes no part: linking a tag to an item is the caller's business.
    static Tag *tagWithName(const QString &name, const QString &andColor, Item *forItem,
                            ObjectContext &inContext);
    static Tag *existingTagForName(const QString &name, Item *forItem, ObjectContext &inContext);
};
