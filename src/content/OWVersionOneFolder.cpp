/*
 * Maps names found in version-one records to files in the old folder tree, and decides whether
 * each may be used. The three public lookups go through resolveInside(), which checks the names,
 * then the top folder, then the file itself with links followed; each lookup then narrows the
 * answer to the kinds of entry it accepts. Nothing is cached: every call asks the file system
 * again, so an answer holds only for the moment it was given.
 */
#include "content/OWVersionOneFolder.h"

#include "model/OWDataLocations.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

const QString kData = QStringLiteral("Data");
const QString kCollections = QStringLiteral("Collections");
const QString kImages = QStringLiteral("Images");
const QString kAttachments = QStringLiteral("Attachments");

OWVersionOneFolder::Resolved refused(const QString &path, const QString &why)
{
    OWVersionOneFolder::Resolved resolved;
    resolved.status = OWVersionOneFolder::Resolved::Refused;
    resolved.path = path;
    resolved.refusal = why;
    return resolved;
}

// Why the folder `target` cannot be attached as it is, or nothing: every entry in it must be
// a regular file, a folder, or a link to one of those that stays inside `root`.
QString folderRefusal(const QString &target, const QString &root)
{
    // Hidden and System are needed so that dot files, broken links and special files are listed
    // too. Linked folders are not descended into, which also keeps a link to a parent from
    // looping.
    QDirIterator entries(target,
                         QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo entry(entries.next());
        // Links are tested first because isFile() and isDir() follow them and would answer for the
        // target.
        if (entry.isSymLink()) {
            const QString linked = entry.canonicalFilePath();
            // The canonical path is empty when the link points to nothing, so broken links are
            // refused with the same words.
            if (linked.isEmpty() || !OWVersionOneFolder::isInside(linked, root))
                return QStringLiteral("it holds a link leading out of the folder");
            if (!QFileInfo(linked).isFile() && !QFileInfo(linked).isDir())
                return QStringLiteral("it holds a link to something that is not a file");
        } else if (!entry.isFile() && !entry.isDir()) {
            return QStringLiteral("it holds something that is not a file");
        }
    }
    return {};
}

} // namespace

QString OWVersionOneFolder::defaultLocation()
{
    return OWDataLocations::versionOneFolder();
}

OWVersionOneFolder::OWVersionOneFolder(QString location) : m_location(std::move(location)) {}

QString OWVersionOneFolder::dataFolder() const
{
    return QDir(m_location).filePath(kData);
}

QString OWVersionOneFolder::collectionsFolder() const
{
    return QDir(m_location).filePath(kCollections);
}

QString OWVersionOneFolder::imagesFolder() const
{
    return QDir(m_location).filePath(kImages);
}

QString OWVersionOneFolder::attachmentsFolder() const
{
    return QDir(m_location).filePath(kAttachments);
}

QStringList OWVersionOneFolder::propertyListNames(const QString &folder)
{
    // Unsorted: the order of the file system's own listing. Hidden entries count as well.
    const QStringList names = QDir(folder).entryList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    // Entries are chosen by name alone, so a folder called “x.plist” is listed as well;
    // recordFile() refuses it later.
    QStringList kept;
    for (const QString &name : names) {
        if (name.endsWith(QLatin1String(".plist"), Qt::CaseSensitive))
            kept.append(name);
    }
    return kept;
}

bool OWVersionOneFolder::isPlainName(const QString &name)
{
    // The backslash is refused on every platform, even where it is legal in a file name. A null
    // character would cut the path short in system calls.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QChar(0));
}

bool OWVersionOneFolder::isInside(const QString &target, const QString &root)
{
    if (target.isEmpty() || root.isEmpty())
        return false;
    // The closing slash keeps siblings apart: with root “/old/Data”, the path “/old/Database/a”
    // does not match “/old/Data/”. The size test below shuts out the root itself.
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    return target.startsWith(prefix) && target.size() > prefix.size();
}

std::optional<QString> OWVersionOneFolder::resolvedFolder(const QString &name) const
{
    // Both sides are made canonical, as isInside() compares plain text. The tree may thus itself
    // be reached through a link, and “Images” may be a link as long as it ends inside the tree.
    const QString root = QFileInfo(m_location).canonicalFilePath();
    const QFileInfo folder(QDir(m_location).filePath(name));
    const QString target = folder.canonicalFilePath();
    if (root.isEmpty() || target.isEmpty() || !folder.isDir() || !isInside(target, root))
        return std::nullopt;
    return target;
}

OWVersionOneFolder::Resolved OWVersionOneFolder::resolveInside(const QString &folderName,
                                                               const QStringList &components) const
{
    QString path = QDir(m_location).filePath(folderName);
    // Names are checked before the disk is touched, so a component such as “..” never gets into a
    // path. This refusal carries the bare component as its path; the later ones carry the joined
    // path.
    for (const QString &component : components) {
        if (!isPlainName(component))
            return refused(
                component,
                QStringLiteral("“%1” is not a plain file or folder name").arg(component));
        path = QDir(path).filePath(component);
    }
    const QFileInfo folder(QDir(m_location).filePath(folderName));
    // exists() follows links and is false for a broken one. The second test keeps that case from
    // passing as missing; resolvedFolder() then finds no target and it is refused.
    if (!folder.exists() && !folder.isSymLink()) {
        Resolved missing;
        missing.path = path;
        return missing;
    }
    const std::optional<QString> root = resolvedFolder(folderName);
    if (!root)
        return refused(path, QStringLiteral("the folder “%1” leads out of “%2”")
                                 .arg(folderName, QDir::toNativeSeparators(m_location)));
    const QFileInfo file(path);
    // The same distinction for the file: nothing there is Missing, which is not an error, while a
    // link to nothing is Refused.
    if (!file.exists()) {
        if (file.isSymLink())
            return refused(path, QStringLiteral("it is a link to nothing"));
        Resolved missing;
        missing.path = path;
        return missing;
    }
    Resolved found;
    found.status = Resolved::Found;
    found.path = path;
    found.target = file.canonicalFilePath();
    // The bound is the named folder, not the whole tree: a link in “Images” to a file in “Data” is
    // refused.
    if (!isInside(found.target, *root))
        return refused(path, QStringLiteral("it leads out of the folder “%1”").arg(folderName));
    // Found says nothing about the kind of entry; it may be a folder, so each caller checks that
    // itself.
    return found;
}

OWVersionOneFolder::Resolved OWVersionOneFolder::recordFile(const QString &folder,
                                                            const QString &name) const
{
    Resolved resolved = resolveInside(folder, {name});
    // The target is tested because it is the path with links resolved. Missing and Refused pass
    // through unchanged.
    if (resolved.status == Resolved::Found && !QFileInfo(resolved.target).isFile())
        return refused(resolved.path, QStringLiteral("it is not a file"));
    return resolved;
}

OWVersionOneFolder::Resolved OWVersionOneFolder::imageFile(const QString &fileName) const
{
    Resolved resolved = resolveInside(kImages, {fileName});
    if (resolved.status == Resolved::Found && !QFileInfo(resolved.target).isFile())
        return refused(resolved.path, QStringLiteral("it is not a file"));
    return resolved;
}

OWVersionOneFolder::Resolved OWVersionOneFolder::attachmentFile(const QString &folderName,
                                                                const QString &fileName) const
{
    // Both names have to be plain, so a record cannot name a deeper path such as “a/b” as its
    // file.
    Resolved resolved = resolveInside(kAttachments, {folderName, fileName});
    if (resolved.status != Resolved::Found)
        return resolved;
    const QFileInfo target(resolved.target);
    if (target.isDir()) {
        // The dereference holds because Found is only given after the same folder resolved. The
        // bound is all of “Attachments”, so a link into another group's folder is accepted.
        const QString why = folderRefusal(resolved.target, *resolvedFolder(kAttachments));
        if (!why.isEmpty())
            return refused(resolved.path, why);
    } else if (!target.isFile()) {
        return refused(resolved.path, QStringLiteral("it is not a file"));
    }
    return resolved;
}
