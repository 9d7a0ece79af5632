#include "OWAttachmentDataSource.h"

#include "Attachment.h"
#include "Item.h"
#include "ObjectContext.h"

std::optional<QList<Attachment *>>
OWAttachmentDataSource::listOfAttachmentsForItem(Item *item, ObjectContext &inContext)
{
    return inContext.fetch<Attachment>(
        [item](const Attachment *attachment) { return attachment->forItem() == item; },
        ObjectContext::Order::ByName);
}

QString OWAttachmentDataSource::humanCountOfAttachmentsForCount(quint64 count)
{
    if (count == 0)
        return {};
    if (count == 1)
        return QStringLiteral("1 attachment");
    return QStringLiteral("%1 attachments").arg(count);
}
