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

    // The folder that holds every attachment's copy: "Attachments" in the application's data
    // folder.
    static QString attachmentFolder();
    // The folder of one attachment's copy, <attachment folder>/<uid>, made (with any missing
    // parents) before it is answered; errors of making it are ignored. Empty when `uid` is not
    // a single plain path component.
    QString destinationPathForAttachmentWithUID(const QString &uid) const;
};
