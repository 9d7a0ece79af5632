#pragma once

#include "model/ManagedObject.h"

#include <QStringList>

class ObjectContext;
class Room;
class SmartCollection;

// A house or flat the user owns or leases; it holds rooms and collections.
class Building : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Building;
    enum Attribute
    {
        Name,
        Address,
        PropertyType,
        PurchaseDate,
        PurchasePrice,
        SquareFootage,
        YearBuilt,
        Uid
    };
    enum Relationship
    {
        ContainsRooms,
        ContainsCollections
    };

    Building() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    QString address() const { return text(Address); }
    void setAddress(const QString &v) { setValue(Address, v); }
    qint64 propertyType() const { return integer(PropertyType); }
    void setPropertyType(qint64 v) { setValue(PropertyType, v); }
    QDateTime purchaseDate() const { return date(PurchaseDate); }
    // Refuses (answers false and keeps the old date) a date outside the storable range.
    bool setPurchaseDate(const QDateTime &v);
    bool hasPurchasePrice() const { return has(PurchasePrice); }
    double purchasePrice() const { return real(PurchasePrice); }
    void setPurchasePrice(double v) { setValue(PurchasePrice, v); }
    bool hasSquareFootage() const { return has(SquareFootage); }
    qint64 squareFootage() const { return integer(SquareFootage); }
    void setSquareFootage(qint64 v) { setValue(SquareFootage, v); }
    qint64 yearBuilt() const { return integer(YearBuilt); }
    void setYearBuilt(qint64 v) { setValue(YearBuilt, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    QList<Room *> containsRooms() const;
    QList<SmartCollection *> containsCollections() const;

    // Factory arguments, named after the keywords of the operation.
    struct Description
    {
        QString buildingWithDescription = {};
        QString andAddress = {};
        qint32 andPropertyType = 0;
        QDateTime andPurchaseDate = {};
        double andPurchasePrice = 0;
        qint64 andSquareFootage = 0;
        qint64 andYearBuilt = 0;
        ObjectContext *forContext = nullptr;
    };
    // Inserts a building with its room "Unsorted" and saves the context.
    static Building *buildingWithDescription(const Description &description);
    static qint64 countOfBuildingsInContext(ObjectContext &context);

    // Display texts for the overview.
    QString formattedPurchaseDate() const;
    QString formattedPurchasePrice() const;
    QString formattedSquareFeet() const;
    QString formattedYearBuilt() const;
    // Rooms, items and the items' total value, as three texts.
    QStringList formattedTotalRoomsAndItemsAndValue() const;
};
