#pragma once

#include "model/ManagedObject.h"

#include <QImage>
#include <QStringList>

#include <optional>

class Attachment;
class Building;
class MaintenanceTask;
class ObjectContext;
class Photo;
class Room;
class Tag;
class Type;

// One belonging, kept in a room.
class Item : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Item;
    enum Attribute
    {
        Name,
        Date,
        Image,
        Notes,
        Value,
        WarrantyA,
        WarrantyB,
        WarrantyContact,
        WarrantyProvider,
        Attribute1,
        Attribute2,
        Attribute3,
        Attribute4,
        Attribute5,
        Uid,
        Quantity,
        PurchasePlace,
        ReplacementValue,
        Condition,
        LabelCode,
        Barcode
    };
    enum Relationship
    {
        InRoom,
        IsType,
        ContainsTags,
        ContainsAttachments,
        ContainsPhotos,
        ContainsMaintenanceTasks
    };
    // Units of `warrantyB`.
    enum WarrantyUnit
    {
        NoWarranty = 0,
        Days = 1,
        Months = 2,
        Years = 3,
        Lifetime = 4
    };

    // Values of `condition`; a claim asks for the state an item was in.
    enum ItemCondition
    {
        NoCondition = 0,
        New = 1,
        Excellent = 2,
        Good = 3,
        Fair = 4,
        Poor = 5
    };
    static constexpr int kLastCondition = Poor;

    Item() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    bool hasDate() const { return has(Date); }
    QDateTime date() const { return ManagedObject::date(Date); }
    // Refuses (answers false and keeps the old date) a date outside the storable range.
    bool setDate(const QDateTime &v);
    QString notes() const { return text(Notes); }
    void setNotes(const QString &v) { setValue(Notes, v); }
    bool hasValue() const { return has(Value); }
    double value() const { return real(Value); }
    void setValue(double v) { ManagedObject::setValue(Value, v); }
    qint64 warrantyA() const { return integer(WarrantyA); }
    void setWarrantyA(qint64 v) { ManagedObject::setValue(WarrantyA, v); }
    qint64 warrantyB() const { return integer(WarrantyB); }
    void setWarrantyB(qint64 v) { ManagedObject::setValue(WarrantyB, v); }
    QString warrantyContact() const { return text(WarrantyContact); }
    void setWarrantyContact(const QString &v) { ManagedObject::setValue(WarrantyContact, v); }
    QString warrantyProvider() const { return text(WarrantyProvider); }
    void setWarrantyProvider(const QString &v) { ManagedObject::setValue(WarrantyProvider, v); }
    // Detail value n of 1 to 5.
    QString attribute(int n) const { return text(Attribute1 + n - 1); }
    void setAttribute(int n, const QString &v) { ManagedObject::setValue(Attribute1 + n - 1, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { ManagedObject::setValue(Uid, v); }
    // The code printed on the item's label; the context gives each new item one.
    QString labelCode() const { return text(LabelCode); }
    // The product's own barcode (EAN, UPC), as typed or scanned.
    QString barcode() const { return text(Barcode); }
    void setBarcode(const QString &v) { ManagedObject::setValue(Barcode, v); }
    // How many of this item there are: a whole number of at least one (one when not given).
    qint64 quantity() const;
    void setQuantity(qint64 v);
    // Where the item was bought.
    QString purchasePlace() const { return text(PurchasePlace); }
    void setPurchasePlace(const QString &v) { ManagedObject::setValue(PurchasePlace, v); }
    // What it costs to replace one today.
    bool hasReplacementValue() const { return has(ReplacementValue); }
    double replacementValue() const { return real(ReplacementValue); }
    void setReplacementValue(std::optional<double> v);
    ItemCondition condition() const;
    void setCondition(ItemCondition v);
    // "New", "Excellent", ... or empty for none.
    static QString conditionName(ItemCondition condition);
    QString displayCondition() const { return conditionName(condition()); }
    QString displayReplacementValue() const;
    // Value and replacement cost of all of them (value × quantity); nothing when not given.
    std::optional<double> totalValue() const;
    std::optional<double> totalReplacementValue() const;
    using ManagedObject::setValue;

    // The main photo's display image (OWItemPhotos keeps it so). Its bytes are read from the
    // store when asked for and not kept afterwards.
    bool hasImage() const { return has(Image); }
    QByteArray imageData() const;
    QImage image() const;
    // Stores the image as PNG as the main photo's display image: an item without photos gets
    // one (with no original), the main photo of one with photos shows it instead of its
    // original, and a null image removes every photo. Photos with originals are added through
    // OWItemPhotos.
    void setImage(const QImage &image);
    void setImageData(const QByteArray &bytes);

    Room *inRoom() const;
    void setInRoom(Room *room);
    Type *isType() const;
    void setIsType(Type *type);
    QList<Tag *> containsTags() const;
    void addTag(Tag *tag);
    void removeTag(Tag *tag);
    QList<Attachment *> containsAttachments() const;
    // Its photos in their order, the main one first.
    QList<Photo *> containsPhotos() const;
    Photo *mainPhoto() const;
    // Its upkeep tasks, by title.
    QList<MaintenanceTask *> containsMaintenanceTasks() const;

    // Factory arguments, named after the keywords of the operation.
    struct Description
    {
        QString itemWithName = {};
        QDateTime andAcquireDate = {};
        QImage andImage = {};
        // The photo already in the store's form (ItemImageToDataTransformer); used instead of
        // `andImage` when not empty, so that a caller can encode photos away from the context.
        QByteArray andImageData = {};
        QString andNotes = {};
        double andValue = 0;
        qint64 andWarrantyA = 0;
        qint64 andWarrantyB = 0;
        QString andWarrantyContact = {};
        QString andWarrantyProvider = {};
        QStringList andTags = {};
        qint64 andQuantity = 1;
        QString andPurchasePlace = {};
        std::optional<double> andReplacementValue = {};
        ItemCondition andCondition = NoCondition;
        QString inRoom = {};
        Type *ofType = nullptr;
        QStringList withAttributes; // at least five detail values
        Building *inBuilding = nullptr;
        ObjectContext *inContext = nullptr;
    };
    static Item *itemWithName(const Description &description);
    void moveToNewRoom(Room *room, ObjectContext &forContext);

    // Display texts and warranty dates.
    static qint64 daysBetween(const QDateTime &first, const QDateTime &and_);
    static QString displayDateForDate(const QDateTime &date);
    QString displayDate() const;
    QString displayValue() const;
    std::optional<QDateTime> warrantyExpirationDate() const;
    QString displayWarrantyExpiration() const;
    // True when the warranty ended before now; a warranty whose end is shown as "Unknown"
    // (the acquisition date is not known) has not expired as far as anyone can tell.
    bool isWarrantyExpired() const;
};
