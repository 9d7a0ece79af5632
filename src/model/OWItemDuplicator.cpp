#include "model/OWItemDuplicator.h"

#include "model/Attachment.h"
#include "model/EntityDescription.h"
#include "model/FactorySave.h"
#include "model/Item.h"
#include "model/OWItemPhotos.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Photo.h"
#include "model/Tag.h"

OWItemDuplicator::Result OWItemDuplicator::duplicateItem(Item *original, ObjectContext &inContext)
{
    Result result;
    if (!original || original->isDeleted())
        return result;
    auto *copy = inContext.insertNewObject<Item>();
    // Attribute by attribute, so that a field added to items later is copied too.
    const EntityDescription &entity = original->entity();
    for (int a = 0; a < entity.attributes.size(); ++a) {
        if (a == Item::LabelCode)
            continue; // the copy keeps the code it was given: a code names one thing
        if (entity.attributes[a].type == AttributeType::Image)
            continue; // the photos below bring the image with them
        copy->ManagedObject::setValue(a, original->ManagedObject::value(a));
    }
    copy->setName(QStringLiteral("%1 copy").arg(original->name()));
    copy->setUid(OWUIDMaker::makeUID());
    copy->setInRoom(original->inRoom());
    copy->setIsType(original->isType());
    for (Tag *tag : original->containsTags())
        copy->addTag(tag);
    // The copy's photos share the originals' files: one copy serves both.
    for (const Photo *photo : original->containsPhotos())
        Photo::photoForItem(copy, photo->imageData(), photo->location(), photo->caption(),
                            inContext);
    OWItemPhotos::mirrorMainPhoto(copy);
    if (copy->containsPhotos().isEmpty() && original->hasImage())
        copy->setImageData(original->imageData());
    saveAndLogOutcome(inContext);

    for (Attachment *attachment : original->containsAttachments()) {
        if (attachment->isDeleted())
            continue;
        // Only the application's own copies are copied again: a path elsewhere (from a store
        // made by hand, say) never brings an outside file into the attachments.
        if (!Attachment::isInsideAttachmentFolder(attachment->path())) {
            result.failedAttachments << attachment->name();
            continue;
        }
        if (Attachment *own = Attachment::attachmentWithPath(attachment->path(), copy, inContext))
            own->setName(attachment->name());
        else
            result.failedAttachments << attachment->name();
    }
    if (!original->containsAttachments().isEmpty())
        saveAndLogOutcome(inContext);
    result.copy = copy;
    return result;
}
