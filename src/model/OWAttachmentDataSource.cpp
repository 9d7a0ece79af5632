/*
 * Lists an item's attachments, words their count and maps a uid to its folder. unusedCopies works
 * by subtraction: it gathers the paths in use from the context and from the caller, then scans the
 * disk and reports what is left. A copy under way that no attachment names yet must therefore be
 * passed in `inUse`, or it is listed as unused.
 */
#include "model/OWAttachmentDataSource.h"

#include "model/Attachment.h"
#include "model/Item.h"
#include "model/OWDataLocations.h"
#include "model/OWItemPhotos.h"
#include "model/ObjectContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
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
    return OWDataLocations::attachmentsFolder();
}

QString OWAttachmentDataSource::destinationPathForAttachmentWithUID(const QString &uid) const
{
    // The uid becomes a folder name, so a separator or a dot name would lead to some place other
    // than a direct subfolder.
    if (uid.isEmpty() || uid == QLatin1String(".") || uid == QLatin1String("..") ||
        uid.contains(QLatin1Char('/')) || uid.contains(QLatin1Char('\\')))
        return {};
    QString folder = QDir(attachmentFolder()).filePath(uid);
    QDir().mkpath(folder);
    return folder;
}

namespace {

qint64 sizeOfFolder(const QString &folder)
{
    qint64 size = 0;
    QDirIterator entries(folder,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // isFile() follows links and is true for a link to a file, so links are ruled out
        // separately.
        if (entry.isFile() && !entry.isSymLink())
            size += entry.size();
    }
    return size;
}

} // namespace

QList<OWAttachmentDataSource::UnusedCopy>
OWAttachmentDataSource::unusedCopies(const ObjectContext &context, const QStringList &inUse)
{
    const QDir root(attachmentFolder());
    QSet<QString> used;
    // Paths are compared as strings, so both sides are made absolute and cleaned: "/a/b/" and
    // "/a/./b" both become "/a/b".
    for (const QString &folder : inUse)
        used.insert(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    // Uid and path each mark a folder: an attachment with uid A whose path is <root>/B/bill.pdf
    // keeps both A and B off the list.
    for (const Attachment *attachment : context.objectsIncludingDeleted<Attachment>()) {
        if (!attachment->uid().isEmpty())
            used.insert(QDir::cleanPath(root.absoluteFilePath(attachment->uid())));
        // The folder the copy lies in, whatever its uid says.
        if (!attachment->path().isEmpty())
            used.insert(QDir::cleanPath(QFileInfo(attachment->path()).absolutePath()));
    }
    // Case matters: a folder named in lowercase hex digits does not match and is skipped.
    static const QRegularExpression uidName(QStringLiteral("^[0-9A-F]{32}$"));
    QList<UnusedCopy> unused;
    const QFileInfoList folders =
        root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &folder : folders) {
        if (folder.isSymLink() || !uidName.match(folder.fileName()).hasMatch())
            continue;
        const QString path = QDir::cleanPath(folder.absoluteFilePath());
        if (used.contains(path))
            continue;
        UnusedCopy copy;
        copy.folder = path;
        // Names cover the top level only, while the size includes subfolders: for a.pdf and
        // sub/b.pdf the names are "a.pdf" and "sub", and the size counts both files.
        copy.names = QDir(path).entryList(
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        copy.size = sizeOfFolder(path);
        unused.append(copy);
    }
    // Photo originals that no photo names, deleted photos included.
    const QSet<QString> originals = OWItemPhotos::originalsInUse(context);
    const QFileInfoList files =
        QDir(OWPhotoFiles::originalsFolder()).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &file : files) {
        if (file.isSymLink() || !OWPhotoFiles::isOriginalName(file.fileName()) ||
            originals.contains(file.fileName()))
            continue;
        const QString path = QDir::cleanPath(file.absoluteFilePath());
        // `inUse` may name an original's file as well as a folder.
        if (used.contains(path))
            continue;
        unused.append({path, {file.fileName()}, file.size()});
    }
    return unused;
}

qint64 OWAttachmentDataSource::totalSize(const QList<UnusedCopy> &copies)
{
    qint64 total = 0;
    for (const UnusedCopy &copy : copies)
        total += copy.size;
    return total;
}
