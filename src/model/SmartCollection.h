#pragma once

#include "model/ManagedObject.h"

class Building;
class ObjectContext;

// How a collection chooses its items.
enum SmartCollectionMatchType
{
    ByType = 0,
    ByTag = 1,
    ByName = 2,
    ByDetails = 3,
    // The items of the building whose warranty ends today or within the number of days that
    // the match string holds.
    ByWarrantyExpiry = 4
};

// A saved search of one building.
class SmartCollection : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::SmartCollection;
    enum Attribute
    {
        Name,
        MatchType,
        MatchString,
        Uid
    };
    enum Relationship
    {
        InBuilding
    };

    SmartCollection() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    qint64 matchType() const { return integer(MatchType); }
    void setMatchType(qint64 v) { setValue(MatchType, v); }
    QString matchString() const { return text(MatchString); }
    void setMatchString(const QString &v) { setValue(MatchString, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    Building *inBuilding() const;
    void setInBuilding(Building *building);

    static SmartCollection *collectionWithName(const QString &name, qint64 andMatchType,
                                               const QString &andMatchString, Building *forBuilding,
                                               ObjectContext &inContext);
};
