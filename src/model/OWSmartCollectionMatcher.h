#pragma once

#include "model/ObjectSelection.h"

#include <QList>

class Building;
class Item;
class ObjectContext;
class SmartCollection;

// The items a collection gathers, shared by the item list and the reports.
class OWSmartCollectionMatcher
{
public:
    // The items that the collection's match type and match string select, in store order: by
    // type, tag or details within the building, by name in every building. A type or tag
    // collection looks its type or tag up by name, creating it when it does not exist. Nothing
    // when the context is not open or the match type is unknown.
    static QList<Item *> itemsMatchingCollection(SmartCollection *collection, Building *inBuilding,
                                                 ObjectContext &inContext);
    // The items whose room is in the building; with no building, the items in no building.
    static ObjectSelection itemsOfBuilding(Building *building, ObjectContext &context);
};
