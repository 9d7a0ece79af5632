/*
 * Answers which collections a building has and which icon stands for a collection. Both methods
 * keep no state and work on the context they are given; the icon depends on the collection's match
 * type alone, except for type collections, which borrow the icon of their type.
 */
#include "model/OWSmartCollectionDataSource.h"

#include "model/Building.h"
#include "model/ObjectContext.h"
#include "model/SmartCollection.h"
#include "model/Type.h"

std::optional<QList<SmartCollection *>>
OWSmartCollectionDataSource::listOfCollectionsForBuilding(Building *building,
                                                          ObjectContext &inContext)
{
    if (!building)
        return inContext.fetch<SmartCollection>();
    return inContext.fetch<SmartCollection>(
        [building](const SmartCollection *collection) {
            return collection->inBuilding() == building;
        },
        ObjectContext::Order::ByName);
}

QString OWSmartCollectionDataSource::imageNameForCollection(SmartCollection *collection,
                                                            Building * /*inBuilding*/,
                                                            ObjectContext &inContext)
{
    switch (collection->matchType()) {
    case ByType:
        // The lookup by name can insert a type into the context, so merely asking for an icon may
        // leave a change to save.
        return Type::existingTypeWithName(collection->matchString(), inContext)->color();
    case ByTag:
        return QStringLiteral("tag_red");
    case ByName:
        return QStringLiteral("label");
    case ByDetails:
        return QStringLiteral("attributes_display");
    default:
        return {};
    }
}
