#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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

    // A copy in the attachment folder that no attachment refers to any more.
    struct UnusedCopy
    {
        QString folder;    // <attachment folder>/<uid>
        QStringList names; // what the folder holds
        qint64 size = 0;   // bytes of its files, links not followed
    };
    // The uid folders of the attachment folder that none of the context's attachments uses.
    // Attachments deleted in this context count as used: undo can bring them back while the
    // context lives. So do the folders in `inUse` (copies under way). Folders whose names are
    // not uids are never listed. Photo originals that no photo names (deleted photos count)
    // are listed too, each as a copy whose `folder` is the file itself.
    static QList<UnusedCopy> unusedCopies(const ObjectContext &context,
                                          const QStringList &inUse = {});
    static qint64 totalSize(const QList<UnusedCopy> &copies);
};
