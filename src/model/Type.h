/*
 * Presents a catalogue type as named accessors over values that the base class stores by attribute
 * number. The static functions create a type in a context or look one up there.
 */
#pragma once

#include "model/ManagedObject.h"

#include <QStringList>

class Item;
class ObjectContext;

// An item type of the shared catalogue: four detail labels and an icon name (kept in `color`).
class Type : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Type;
    enum Attribute
    {
        Name,
        // The five labels must stay consecutive and in this order, because the accessors compute
        // the attribute as Attributename1 + n - 1: label 3 is 1 + 3 - 1 = 3, Attributename3. An n
        // of 0 would reach Name and 6 would reach Color.
        Attributename1,
        Attributename2,
        Attributename3,
        Attributename4,
        Attributename5,
        Color,
        Uid
    };
    enum Relationship
    {
        ForItems
    };

    Type() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    // Label n of 1 to 5.
    QString attributename(int n) const { return text(Attributename1 + n - 1); }
    void setAttributename(int n, const QString &v) { setValue(Attributename1 + n - 1, v); }
    QString color() const { return text(Color); }
    void setColor(const QString &v) { setValue(Color, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    QList<Item *> forItems() const;

    static Type *typeWithName(const QString &name, const QStringList &andAttributes,
                              ObjectContext &forContext);
    static Type *typeWithName(const QString &name, const QStringList &andAttributes,
                              const QString &andIcon, ObjectContext &forContext);
    static Type *existingTypeWithName(const QString &name, ObjectContext &inContext);
    // The image is used if no type of that name is found and one has to be created.
    static Type *existingTypeWithName(const QString &name, const QString &andImage,
                                      ObjectContext &inContext);
};
