#include "SmartCollection.h"

#include "Building.h"
#include "FactorySave.h"
#include "OWUIDMaker.h"
#include "ObjectContext.h"

void SmartCollection::setInBuilding(Building *building)
{
    setRelatedObject(InBuilding, building);
}

SmartCollection *SmartCollection::collectionWithName(const QString &name, qint64 andMatchType,
                                                     const QString &andMatchString,
                                                     Building *forBuilding,
                                                     ObjectContext &inContext)
{
    auto *collection = inContext.insertNewObject<SmartCollection>();
    collection->setName(name);
    collection->setMatchType(andMatchType);
    collection->setMatchString(andMatchString);
    collection->setUid(OWUIDMaker::makeUID());
    collection->setInBuilding(forBuilding);
    saveAndLogOutcome(inContext);
    return collection;
}

Building *SmartCollection::inBuilding() const
{
    return related<Building>(InBuilding);
}
