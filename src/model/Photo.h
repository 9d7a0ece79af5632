#pragma once

#include "model/ManagedObject.h"

#include <QImage>

class Item;
class ObjectContext;

// One photo of an item. `location` names the original file, kept byte for byte under the
// originals folder by its SHA-256 (OWPhotoFiles); `image` is the display image, fitted into
// 512 × 512. A photo carried over from a store that kept only the display image has no
// location: the display image is all there is of it.
class Photo : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Photo;
    enum Attribute
    {
        Uid,
        Image,
        Location,
        Caption,
        Position
    };
    enum Relationship
    {
        ForItem
    };

    Photo() : ManagedObject(Kind) {}

    QString uid() const { return text(Uid); }
    QString location() const { return text(Location); }
    void setLocation(const QString &v) { setValue(Location, v); }
    bool hasOriginal() const { return !location().isEmpty(); }
    // "Serial label", "Receipt", "Damage"…; empty when none was given.
    QString caption() const { return text(Caption); }
    void setCaption(const QString &v) { setValue(Caption, v); }
    // Where the photo stands among its item's photos; 0 is the main photo.
    qint64 position() const { return integer(Position); }
    void setPosition(qint64 v) { setValue(Position, v); }

    QByteArray imageData() const;
    QImage image() const;
    void setImageData(const QByteArray &bytes) { setValue(Image, bytes); }

    Item *forItem() const;
    void setForItem(Item *item);

    // A new photo of `item` with the given display image (in the store's form) and original,
    // placed after the item's other photos.
    static Photo *photoForItem(Item *item, const QByteArray &displayData, const QString &location,
                               const QString &caption, ObjectContext &inContext);
};
