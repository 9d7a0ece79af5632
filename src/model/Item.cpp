/*
 * Creates and changes belongings, keeps an item's image in step with its main photo, and derives
 * texts, totals and warranty dates from the stored attributes. Plain setters only change the
 * context; itemWithName() and moveToNewRoom() also save. Quantity and condition are brought into
 * range both when written and when read, so odd stored numbers do not reach callers. Both the
 * warranty text and the expired check start from warrantyExpirationDate().
 */
#include "model/Item.h"

#include "model/Attachment.h"
#include "model/MaintenanceTask.h"
#include "model/Photo.h"

#include "model/Building.h"
#include "model/FactorySave.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QCoreApplication>

#include <algorithm>

namespace {
// Expiry dates at or after this moment read as a lifetime warranty.
const QDateTime lifetimeLimit(QDate(2199, 12, 1), QTime(1, 1), Qt::UTC);
// The furthest a date may lie from now, in either direction, and still be shown; roughly 136
// years. isWarrantyExpired() has the same bound written out, so the two must change together.
constexpr qint64 displayableDays = 49999;
} // namespace

QByteArray Item::imageData() const
{
    return managedObjectContext()->imageData(this, Image);
}

QImage Item::image() const
{
    return ItemImageToDataTransformer().reverseTransformedValue(imageData());
}

void Item::setImage(const QImage &image)
{
    setImageData(ItemImageToDataTransformer().transformedValue(image));
}

// Empty bytes delete the photos, an item without photos gets one, and otherwise the main photo
// takes the new bytes. The item must already be in a context, which is dereferenced at once.
void Item::setImageData(const QByteArray &bytes)
{
    ObjectContext &context = *managedObjectContext();
    // This is a copy of the relationship without deleted photos, so deleting while looping over it
    // is fine and no photo is deleted twice.
    const QList<Photo *> photos = containsPhotos();
    if (bytes.isEmpty()) {
        for (Photo *photo : photos)
            context.deleteObject(photo);
    } else if (photos.isEmpty()) {
        // Unequal bytes are the condition for touching an existing photo: setting the same image
        // again must not make it lose the location of its original.
        Photo::photoForItem(this, bytes, {}, {}, context);
    } else if (photos.first()->imageData() != bytes) {
        // The original no longer matches what is shown.
        photos.first()->setImageData(bytes);
        photos.first()->setLocation({});
    }
    // Reached in each case, so the item's own image follows what was done to the photos.
    ManagedObject::setValue(Image, bytes);
}

void Item::setInRoom(Room *room)
{
    setRelatedObject(InRoom, room);
}

void Item::setIsType(Type *type)
{
    setRelatedObject(IsType, type);
}

void Item::addTag(Tag *tag)
{
    addRelatedObject(ContainsTags, tag);
}

void Item::removeTag(Tag *tag)
{
    removeRelatedObject(ContainsTags, tag);
}

// `inContext` must be set. The item is inserted before it is filled because storing the image
// needs its context, and the save comes last so that the room, type and tags are stored along with
// it.
Item *Item::itemWithName(const Description &d)
{
    ObjectContext &context = *d.inContext;
    auto *item = context.insertNewObject<Item>();
    item->setName(d.itemWithName);
    // A refused date does not stop the creation, as the answer is not looked at here.
    item->setDate(d.andAcquireDate);
    if (d.andImageData.isEmpty())
        item->setImage(d.andImage);
    else
        item->setImageData(d.andImageData);
    item->setNotes(d.andNotes);
    item->setUid(OWUIDMaker::makeUID());
    item->setValue(d.andValue);
    item->setWarrantyA(d.andWarrantyA);
    item->setWarrantyB(d.andWarrantyB);
    item->setWarrantyContact(d.andWarrantyContact);
    item->setWarrantyProvider(d.andWarrantyProvider);
    // Detail n is at index n - 1. value() answers an empty string past the end, so a list shorter
    // than five leaves the remaining details empty.
    for (int n = 1; n <= 5; ++n)
        item->setAttribute(n, d.withAttributes.value(n - 1));
    item->setQuantity(d.andQuantity);
    if (!d.andPurchasePlace.isEmpty())
        item->setPurchasePlace(d.andPurchasePlace);
    item->setReplacementValue(d.andReplacementValue);
    item->setCondition(d.andCondition);
    item->setIsType(d.ofType);
    item->setInRoom(Room::existingRoomForName(d.inRoom, d.inBuilding, context));
    for (const QString &tagName : d.andTags)
        item->addTag(Tag::existingTagForName(tagName, nullptr, context));
    saveAndLogOutcome(context);
    return item;
}

// Rooms are compared by uid, with an empty text standing for no room. Moving an item to where it
// already is neither changes nor saves anything; a null room takes it out of its room.
void Item::moveToNewRoom(Room *room, ObjectContext &forContext)
{
    const QString current = inRoom() ? inRoom()->uid() : QString();
    const QString target = room ? room->uid() : QString();
    if (current == target)
        return;
    setInRoom(room);
    saveAndLogOutcome(forContext);
}

// Counts both end days, so two moments on the same day give 1 and three complete days give 4.
// Backwards the sum shifts as well: -5 complete days give -4.
qint64 Item::daysBetween(const QDateTime &first, const QDateTime &and_)
{
    return OWFormatting::completeDaysBetween(first, and_) + 1;
}

QString Item::displayDateForDate(const QDateTime &date)
{
    if (!date.isValid())
        return QStringLiteral("Unknown");
    // Because of the extra day in daysBetween(), the accepted range runs from -50000 to 49998
    // complete days from now.
    const qint64 days = daysBetween(OWClock::now(), date);
    if (days < -displayableDays || days > displayableDays)
        return QStringLiteral("Unknown");
    return OWFormatting::longDate(date);
}

QString Item::displayDate() const
{
    return displayDateForDate(date());
}

QString Item::displayValue() const
{
    return hasValue() ? OWFormatting::currency(value()) : QString();
}

qint64 Item::quantity() const
{
    // Stores written before items had a quantity hold none: each of those is one item.
    const qint64 stored = has(Quantity) ? integer(Quantity) : 1;
    // A stored 0 or negative number reads as 1, and one above the maximum reads as the maximum.
    return std::clamp<qint64>(stored, 1, OWInputLimits::kMaximumQuantity);
}

void Item::setQuantity(qint64 v)
{
    const qint64 quantity = std::clamp<qint64>(v, 1, OWInputLimits::kMaximumQuantity);
    if (!has(Quantity) && quantity == 1)
        return; // reads as one already
    ManagedObject::setValue(Quantity, quantity);
}

// Nothing given clears the attribute, but only if it holds something, so that no needless change
// is recorded in the context.
void Item::setReplacementValue(std::optional<double> v)
{
    if (v)
        ManagedObject::setValue(ReplacementValue, *v);
    else if (has(ReplacementValue))
        ManagedObject::setValue(ReplacementValue, QVariant());
}

Item::ItemCondition Item::condition() const
{
    const qint64 stored = integer(Condition);
    // A stored number outside New to Poor, such as 9, reads as NoCondition.
    return stored >= New && stored <= kLastCondition ? ItemCondition(stored) : NoCondition;
}

void Item::setCondition(ItemCondition v)
{
    // An unset condition stays unset. One that was set before is overwritten with 0 rather than
    // cleared.
    if (v == NoCondition && !has(Condition))
        return;
    ManagedObject::setValue(Condition, qint64(v >= New && v <= kLastCondition ? v : NoCondition));
}

// The third argument tells translators which "New" is meant, as its translation can depend on the
// noun. NoCondition and values outside the enumeration give an empty text.
QString Item::conditionName(ItemCondition condition)
{
    switch (condition) {
    case New:
        return QCoreApplication::translate("Item", "New", "condition");
    case Excellent:
        return QCoreApplication::translate("Item", "Excellent", "condition");
    case Good:
        return QCoreApplication::translate("Item", "Good", "condition");
    case Fair:
        return QCoreApplication::translate("Item", "Fair", "condition");
    case Poor:
        return QCoreApplication::translate("Item", "Poor", "condition");
    case NoCondition:
        break;
    }
    return {};
}

QString Item::displayReplacementValue() const
{
    return hasReplacementValue() ? OWFormatting::currency(replacementValue()) : QString();
}

// Nothing is not the same as 0: callers can tell an item without a value from a worthless one. A
// value of 12.5 with a quantity of 4 gives 50.
std::optional<double> Item::totalValue() const
{
    if (!hasValue())
        return std::nullopt;
    return value() * double(quantity());
}

std::optional<double> Item::totalReplacementValue() const
{
    if (!hasReplacementValue())
        return std::nullopt;
    return replacementValue() * double(quantity());
}

std::optional<QDateTime> Item::warrantyExpirationDate() const
{
    const qint64 unit = warrantyB();
    if (unit == NoWarranty)
        return std::nullopt;
    // Must come before the date check, since a lifetime warranty needs no acquisition date.
    if (unit == Lifetime)
        return OWFormatting::distantFuture();
    if (!hasDate())
        return std::nullopt;
    // The warranty runs from the acquisition date: an item acquired on 10 January with 6 and
    // Months expires on 10 July.
    switch (unit) {
    case Days:
        return OWFormatting::addToDate(date(), OWFormatting::CalendarUnit::Day, warrantyA());
    case Months:
        return OWFormatting::addToDate(date(), OWFormatting::CalendarUnit::Month, warrantyA());
    case Years:
        return OWFormatting::addToDate(date(), OWFormatting::CalendarUnit::Year, warrantyA());
    // With an unknown unit the warranty ends on the day it began.
    default:
        return date();
    }
}

QString Item::displayWarrantyExpiration() const
{
    const std::optional<QDateTime> expiry = warrantyExpirationDate();
    // Also the answer for a warranty in days, months or years when the item has no date to count
    // from.
    if (!expiry)
        return QCoreApplication::translate("Item", "No Warranty");
    // An expiry too far off for displayDateForDate() but before the limit reads "Expires Unknown".
    if (*expiry < lifetimeLimit)
        return QCoreApplication::translate("Item", "Expires %1").arg(displayDateForDate(*expiry));
    return QCoreApplication::translate("Item", "Lifetime Warranty");
}

bool Item::isWarrantyExpired() const
{
    const std::optional<QDateTime> expiry = warrantyExpirationDate();
    if (!expiry || !expiry->isValid() || *expiry >= lifetimeLimit)
        return false;
    const QDateTime now = OWClock::now();
    const qint64 days = daysBetween(now, *expiry);
    // The moment itself must have passed, not just the day. The range check matches the one in
    // displayDateForDate(), so an expiry shown as "Unknown" does not count as expired.
    return *expiry < now && days >= -49'999 && days <= 49'999;
}

bool Item::setDate(const QDateTime &v)
{
    if (!OWInputLimits::isStorableDate(v))
        return false;
    ManagedObject::setValue(Date, v);
    return true;
}

Room *Item::inRoom() const
{
    return related<Room>(InRoom);
}

Type *Item::isType() const
{
    return related<Type>(IsType);
}

QList<Tag *> Item::containsTags() const
{
    return relatedList<Tag>(ContainsTags);
}

// Photos marked as deleted can still be in the relationship and are dropped here. The sort is
// stable so that photos with equal positions keep their order and the main photo does not change
// between calls.
QList<Photo *> Item::containsPhotos() const
{
    QList<Photo *> photos = relatedList<Photo>(ContainsPhotos);
    photos.removeIf([](const Photo *photo) { return photo->isDeleted(); });
    std::stable_sort(photos.begin(), photos.end(),
                     [](const Photo *a, const Photo *b) { return a->position() < b->position(); });
    return photos;
}

Photo *Item::mainPhoto() const
{
    const QList<Photo *> photos = containsPhotos();
    return photos.isEmpty() ? nullptr : photos.first();
}

// Titles are compared by character code, not by the rules of a language: "Zipper" comes before
// "battery". Tasks with equal titles keep their relationship order.
QList<MaintenanceTask *> Item::containsMaintenanceTasks() const
{
    QList<MaintenanceTask *> tasks = relatedList<MaintenanceTask>(ContainsMaintenanceTasks);
    tasks.removeIf([](const MaintenanceTask *task) { return task->isDeleted(); });
    std::stable_sort(
        tasks.begin(), tasks.end(),
        [](const MaintenanceTask *a, const MaintenanceTask *b) { return a->title() < b->title(); });
    return tasks;
}

// Comes in the relationship's own order; a caller that needs another must sort the list.
QList<Attachment *> Item::containsAttachments() const
{
    return relatedList<Attachment>(ContainsAttachments);
}
