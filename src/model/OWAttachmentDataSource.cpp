#include "model/OWAttachmentDataSource.h"

#include "model/Attachment.h"
#include "model/Item.h"
#include "model/ObjectContext.h"

#include <QDir>
#include <QStandardPaths>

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

QString OWAttachmentDataSource::attachmentFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("Attachments"));
}

QString OWAttachmentDataSource::destinationPathForAttachmentWithUID(const QString &uid) const
{
    if (uid.isEmpty() || uid == QLatin1String(".") || uid == QLatin1String("..") ||
        uid.contains(QLatin1Char('/')) || uid.contains(QLatin1Char('\\')))
        return {};
    QString folder = QDir(attachmentFolder()).filePath(uid);
    QDir().mkpath(folder);
    return folder;
}
