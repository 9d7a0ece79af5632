#pragma once

#include "ManagedObject.h"

class Item;

// A file attached to an item; `path` is the application's own copy of it.
class Attachment : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Attachment;
    enum Attribute
    {
        Name,
        Path,
        Uid
    };
    enum Relationship
    {
        ForItem
    };

    Attachment() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    QString path() const { return text(Path); }
    void setPath(const QString &v) { setValue(Path, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    Item *forItem() const;
    void setForItem(Item *item);
};
