#pragma once

#include <QList>
#include <QSet>
#include <QStringList>

#include <optional>

class Building;
class Item;
class ObjectContext;
class Tag;

class OWTagDataSource
{
public:
    // Every tag of the store in store order. Tags belong to no building: pass none.
    static std::optional<QList<Tag *>> listOfTagsForBuilding(Building *building,
                                                             ObjectContext &inContext);
    static QStringList listOfTagNamesForBuilding(Building *building, ObjectContext &inContext);
    // The names of the item's tags, sorted.
    static QStringList listOfTagsForItem(Item *item, ObjectContext &inContext);
    // One tag per distinct name; names no tag has yet become new blue tags.
    static QSet<Tag *> listOfTagsFromTagNames(const QStringList &names, ObjectContext &inContext);
};
