#pragma once

#include <QList>
#include <QStringList>

#include <optional>

class Building;
class ObjectContext;
class Type;

class OWTypeDataSource
{
public:
    // Every type of the store in store order. Types belong to no building: pass none.
    static std::optional<QList<Type *>> listOfTypesForBuilding(Building *building,
                                                               ObjectContext &inContext);
    static QStringList listOfTypeNamesForBuilding(Building *building, ObjectContext &inContext);
    // True only when the items could be fetched and none has this type.
    static bool typeCanBeDeleted(Type *type, ObjectContext &inContext);
};
