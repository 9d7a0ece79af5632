#pragma once

#include <QList>
#include <QString>

#include <optional>

class Building;
class ObjectContext;
class SmartCollection;

class OWSmartCollectionDataSource
{
public:
    // The building's collections by name; with no building, every collection in store order.
    static std::optional<QList<SmartCollection *>>
    listOfCollectionsForBuilding(Building *building, ObjectContext &inContext);
    // The sidebar icon of a collection; empty for an unknown match type. A type collection
    // looks its type up by name, creating it when it does not exist.
    static QString imageNameForCollection(SmartCollection *collection, Building *inBuilding,
                                          ObjectContext &inContext);
};
