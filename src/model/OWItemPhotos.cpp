/*
 * Keeps an item's photos in order and the item's own image equal to its main photo's. The
 * functions that change photos work on Photo objects first, renumber them where the order may have
 * changed, and call mirrorMainPhoto() last, because it reads the main photo as it then stands.
 */
#include "model/OWItemPhotos.h"

#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Photo.h"

#include <algorithm>

namespace {

// Positions become 0, 1, 2 and so on without gaps. The second test also writes a position that
// already reads as i but has no stored value.
void renumber(const QList<Photo *> &photos)
{
    for (int i = 0; i < photos.size(); ++i) {
        if (photos[i]->position() != i || !photos[i]->value(Photo::Position).isValid())
            photos[i]->setPosition(i);
    }
}

} // namespace

void OWItemPhotos::mirrorMainPhoto(Item *item)
{
    if (!item)
        return;
    const Photo *main = item->mainPhoto();
    const QByteArray wanted = main ? main->imageData() : QByteArray();
    // Writing only on a difference avoids recording a change when the image is already right.
    if (item->imageData() != wanted)
        item->ManagedObject::setValue(Item::Image, wanted);
}

Photo *OWItemPhotos::addPhoto(Item *item, const OWPhotoFiles::Prepared &prepared,
                              const QString &caption, ObjectContext &context)
{
    if (!item || !prepared.isValid())
        return nullptr;
    Photo *photo = Photo::photoForItem(item, prepared.displayData, prepared.name, caption, context);
    mirrorMainPhoto(item);
    return photo;
}

void OWItemPhotos::removePhoto(Photo *photo, ObjectContext &context)
{
    if (!photo || photo->isDeleted())
        return;
    // Read before the deletion, since the item is still needed afterwards.
    Item *item = photo->forItem();
    context.deleteObject(photo);
    if (item) {
        renumber(item->containsPhotos());
        mirrorMainPhoto(item);
    }
}

void OWItemPhotos::movePhoto(Photo *photo, int position)
{
    Item *item = photo ? photo->forItem() : nullptr;
    if (!item)
        return;
    QList<Photo *> photos = item->containsPhotos();
    const qsizetype from = photos.indexOf(photo);
    if (from < 0)
        return;
    // With three photos, position 9 becomes 2 and -1 becomes 0. The list holds at least the photo
    // itself here, so the upper bound is not below 0.
    const qsizetype to = std::clamp<qsizetype>(position, 0, photos.size() - 1);
    photos.move(from, to);
    renumber(photos);
    mirrorMainPhoto(item);
}

// Deletes first, then makes or updates photos, then numbers them. An empty list of entries deletes
// all the item's photos. That an entry's photo belongs to this item is a precondition, not checked
// here.
void OWItemPhotos::applyEntries(Item *item, const QList<Entry> &entries, ObjectContext &context)
{
    if (!item)
        return;
    QList<Photo *> kept;
    for (const Entry &entry : entries) {
        if (entry.photo)
            kept.append(entry.photo);
    }
    for (Photo *photo : item->containsPhotos()) {
        if (!kept.contains(photo))
            context.deleteObject(photo);
    }
    QList<Photo *> ordered;
    for (const Entry &entry : entries) {
        Photo *photo = entry.photo;
        if (!photo) {
            // A skipped entry leaves no gap, as positions are counted over `ordered`, not over the
            // entries.
            if (!entry.prepared.isValid())
                continue;
            photo = Photo::photoForItem(item, entry.prepared.displayData, entry.prepared.name,
                                        entry.caption, context);
        } else if (photo->caption() != entry.caption) {
            photo->setCaption(entry.caption);
        }
        ordered.append(photo);
    }
    renumber(ordered);
    mirrorMainPhoto(item);
}

QSet<QString> OWItemPhotos::originalsInUse(const ObjectContext &context)
{
    QSet<QString> names;
    for (const Photo *photo : context.objectsIncludingDeleted<Photo>()) {
        if (photo->hasOriginal())
            names.insert(photo->location());
    }
    return names;
}
