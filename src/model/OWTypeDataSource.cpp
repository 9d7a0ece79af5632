#include "model/OWTypeDataSource.h"

#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Type.h"

std::optional<QList<Type *>> OWTypeDataSource::listOfTypesForBuilding(Building *building,
                                                                      ObjectContext &inContext)
{
    if (building)
        return std::nullopt; // types have no building relationship to filter on
    return inContext.fetch<Type>();
}

QStringList OWTypeDataSource::listOfTypeNamesForBuilding(Building *building,
                                                         ObjectContext &inContext)
{
    QStringList names;
    if (const auto types = listOfTypesForBuilding(building, inContext)) {
        for (const Type *type : *types)
            names.append(type->name());
    }
    return names;
}

bool OWTypeDataSource::typeCanBeDeleted(Type *type, ObjectContext &inContext)
{
    const auto items =
        inContext.fetch<Item>([type](const Item *item) { return item->isType() == type; });
    // A failed fetch must not let a type in use be deleted.
    return items && items->isEmpty();
}
