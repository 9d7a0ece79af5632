#pragma once

#include <QList>
#include <QString>

#include <optional>

class Attachment;
class Item;
class ObjectContext;

class OWAttachmentDataSource
{
public:
    // The item's attachments by name.
    static std::optional<QList<Attachment *>> listOfAttachmentsForItem(Item *item,
                                                                       ObjectContext &inContext);
    // "" for 0, "1 attachment", otherwise "<n> attachments".
    static QString humanCountOfAttachmentsForCount(quint64 count);
};
