/*
 * Creates buildings and turns their stored attributes into display texts.
 * buildingWithDescription() inserts the object, fills it, adds its first room and then saves once,
 * so the building and its room go to the store together. The formatted texts are worked out on
 * each call from the current attributes, rooms and items; nothing is cached here.
 */
#include "model/Building.h"

#include "model/SmartCollection.h"

#include "model/FactorySave.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"
#include "model/OWRoomDataSource.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

// `forContext` is dereferenced unchecked, so it must be set. A date that setPurchaseDate() refuses
// does not stop the creation, because its answer is not looked at.
Building *Building::buildingWithDescription(const Description &d)
{
    ObjectContext &context = *d.forContext;
    auto *building = context.insertNewObject<Building>();
    building->setName(d.buildingWithDescription);
    building->setAddress(d.andAddress);
    building->setUid(OWUIDMaker::makeUID());
    building->setPropertyType(d.andPropertyType);
    building->setPurchaseDate(d.andPurchaseDate);
    building->setPurchasePrice(d.andPurchasePrice);
    building->setSquareFootage(d.andSquareFootage);
    building->setYearBuilt(d.andYearBuilt);
    Room::roomWithName(QStringLiteral("Unsorted"), QStringLiteral("box_front"), building, context);
    saveAndLogOutcome(context);
    return building;
}

qint64 Building::countOfBuildingsInContext(ObjectContext &context)
{
    // A fetch without a result counts as 0, so 0 does not prove that the store is empty.
    const auto buildings = context.fetch<Building>();
    return buildings ? buildings->size() : 0;
}

QString Building::formattedPurchaseDate() const
{
    return has(PurchaseDate) ? OWFormatting::mediumDate(purchaseDate()) : QString();
}

QString Building::formattedPurchasePrice() const
{
    return has(PurchasePrice) ? OWFormatting::currency(purchasePrice()) : QString();
}

QString Building::formattedSquareFeet() const
{
    return has(SquareFootage) ? OWFormatting::plainNumber(double(squareFootage())) : QString();
}

QString Building::formattedYearBuilt() const
{
    // There is no check for an unset year here, unlike the texts above: a year stored as 0 reads
    // "0".
    return QString::number(yearBuilt());
}

QStringList Building::formattedTotalRoomsAndItemsAndValue() const
{
    // The cast is needed because the room list takes a non-const building; this method itself
    // changes nothing.
    const auto rooms = OWRoomDataSource::listOfRoomsForBuilding(const_cast<Building *>(this),
                                                                *managedObjectContext());
    const QString roomCount = rooms ? QString::number(rooms->size()) : QStringLiteral("None");
    // Without a room list the texts are "None", "None" and zero; with an empty list the first one
    // is "0".
    if (!rooms || rooms->isEmpty())
        return {roomCount, QStringLiteral("None"), OWFormatting::currency(0)};
    // Items are counted once whatever their quantity, while the total includes it: three chairs at
    // 10 in one item add 1 to the count and 30 to the total. An item without a value adds 0.
    qint64 itemCount = 0;
    double total = 0;
    for (Room *room : *rooms) {
        for (Item *item : room->containsItems()) {
            ++itemCount;
            total += item->totalValue().value_or(0.0); // each of its quantity counts
        }
    }
    return {roomCount, QString::number(itemCount), OWFormatting::currency(total)};
}

bool Building::setPurchaseDate(const QDateTime &v)
{
    if (!OWInputLimits::isStorableDate(v))
        return false;
    setValue(PurchaseDate, v);
    return true;
}

QList<Room *> Building::containsRooms() const
{
    return relatedList<Room>(ContainsRooms);
}

QList<SmartCollection *> Building::containsCollections() const
{
    return relatedList<SmartCollection>(ContainsCollections);
}
