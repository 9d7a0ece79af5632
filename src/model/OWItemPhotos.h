#pragma once

#include "model/OWPhotoFiles.h"

#include <QList>
#include <QSet>
#include <QString>

class Item;
class ObjectContext;
class Photo;

// The photos of an item as one ordered list. The first is the main photo, and the item's own
// `image` attribute always holds the main photo's display image, so that whatever reads an
// item's image sees its main photo. Every change goes through the context, so each is undone
// as any other change.
namespace OWItemPhotos {

// Makes the item's image the main photo's display image, or clears it when it has none.
void mirrorMainPhoto(Item *item);

// A new photo after the item's others, from a prepared picture whose original is kept.
Photo *addPhoto(Item *item, const OWPhotoFiles::Prepared &prepared, const QString &caption,
                ObjectContext &context);
// Deletes the photo; the next one becomes the main photo. Its original file stays (undo can
// bring the photo back); "Remove Unused Attachment Files…" offers it once nothing uses it.
void removePhoto(Photo *photo, ObjectContext &context);
// Puts the photo at `position` (clamped) among its item's photos; 0 makes it the main one.
void movePhoto(Photo *photo, int position);

// One photo as an editor holds it until its input is saved.
struct Entry
{
    Photo *photo = nullptr;          // a photo of the item, or null for a new one
    OWPhotoFiles::Prepared prepared; // the new photo's picture; its original is kept already
    QString caption;
};
// Makes the item's photos those of `entries`, in that order: photos left out are deleted,
// new ones made, captions and order set. Changes only what differs.
void applyEntries(Item *item, const QList<Entry> &entries, ObjectContext &context);

// The originals the context's photos name, those of deleted photos included (undo can bring
// them back while the context lives).
QSet<QString> originalsInUse(const ObjectContext &context);

} // namespace OWItemPhotos
