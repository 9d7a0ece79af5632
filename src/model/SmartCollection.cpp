/*
 * Makes a saved search of a building and links the two. collectionWithName inserts an empty object
 * into the context, fills in its fields and its building, and then saves.
 */
#include "model/SmartCollection.h"

#include "model/Building.h"
#include "model/FactorySave.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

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
    // The save comes after the last setter so that it covers them all; the caller gets the pointer
    // back whatever the outcome.
    saveAndLogOutcome(inContext);
    return collection;
}

Building *SmartCollection::inBuilding() const
{
    return related<Building>(InBuilding);
}
