/*
 * Decodes a photo's stored bytes into an image anew on each call, and adds new photos behind an
 * item's existing ones, leaving the save to the caller.
 */
#include "model/Photo.h"

#include "model/Item.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

QByteArray Photo::imageData() const
{
    return managedObjectContext()->imageData(this, Image);
}

QImage Photo::image() const
{
    return ItemImageToDataTransformer().reverseTransformedValue(imageData());
}

Item *Photo::forItem() const
{
    return related<Item>(ForItem);
}

void Photo::setForItem(Item *item)
{
    setRelatedObject(ForItem, item);
}

Photo *Photo::photoForItem(Item *item, const QByteArray &displayData, const QString &location,
                           const QString &caption, ObjectContext &inContext)
{
    // Read before the new photo is linked, so that the last entry is an older photo.
    const QList<Photo *> others = item->containsPhotos();
    auto *photo = inContext.insertNewObject<Photo>();
    photo->setValue(Uid, OWUIDMaker::makeUID());
    photo->setImageData(displayData);
    if (!location.isEmpty())
        photo->setLocation(location);
    if (!caption.isEmpty())
        photo->setCaption(caption);
    // A last photo at position 4 gives 5, however many photos precede it.
    photo->setPosition(others.isEmpty() ? 0 : others.last()->position() + 1);
    photo->setForItem(item);
    return photo;
}
