#include "model/Attachment.h"

#include "model/FactorySave.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The last path component of `path`, after resolving "." and ".." against the path itself,
// so that "a/b/.." names "a" rather than "..". Empty when there is none (the root folder).
QString lastPathComponent(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString name = QFileInfo(clean).fileName();
    if (name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')))
        return {};
    return name;
}

// The clean absolute form of a path, without resolving links.
QString absoluteClean(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    return path == folder ||
           path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// Both spellings of a path: as given (made absolute) and with its links resolved.
QStringList spellings(const QString &path)
{
    QStringList forms{absoluteClean(path)};
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty() && !forms.contains(canonical))
        forms.append(canonical);
    return forms;
}

bool isAllZero(const char *data, qint64 size)
{
    for (qint64 i = 0; i < size; ++i) {
        if (data[i] != 0)
            return false;
    }
    return true;
}

QString notOrdinary(const QString &path)
{
    return QCoreApplication::translate("Attachment",
                                       "“%1” is not an ordinary file but a pipe, socket or device, "
                                       "which cannot be attached. Choose a file or a folder.")
        .arg(QFileInfo(path).fileName());
}

// A pipe, socket or device file: nothing that can be copied as a file.
bool isSpecial(const QFileInfo &entry)
{
    struct stat status;
    return ::lstat(QFile::encodeName(entry.filePath()).constData(), &status) == 0 &&
           !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode) && !S_ISLNK(status.st_mode);
}

struct CopyRun
{
    explicit CopyRun(const Attachment::CopyOptions &copyOptions) : options(copyOptions) {}

    const Attachment::CopyOptions &options;
    qint64 total = 0;
    qint64 copied = 0;
    QString error;
    QStringList skippedLinks;
    QStringList neverEnter; // canonical folders the walk must not go into

    bool canceled() const { return options.isCanceled && options.isCanceled(); }
    void fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
    }
    void advance(qint64 bytes)
    {
        copied += bytes;
        if (options.progress)
            options.progress(copied, std::max(total, copied));
    }

    // Writes `buffer` at `offset`, leaving out whole blocks of zeros so that they stay holes;
    // the file gets its full length when the copy ends.
    bool writeAt(QFile &target, qint64 offset, const QByteArray &buffer)
    {
        constexpr qint64 block = 4096;
        const char *data = buffer.constData();
        const qint64 size = buffer.size();
        qint64 runStart = -1;
        for (qint64 at = 0; at <= size; at += block) {
            const qint64 length = std::min(block, size - at);
            const bool zero = at == size || (length == block && isAllZero(data + at, length));
            if (!zero && runStart < 0)
                runStart = at;
            if ((zero || at + block > size) && runStart >= 0) {
                const qint64 runEnd = zero ? at : size;
                errno = 0;
                if (!target.seek(offset + runStart) ||
                    target.write(data + runStart, runEnd - runStart) != runEnd - runStart)
                    return false;
                runStart = -1;
            }
        }
        return true;
    }

    Attachment::CopyOutcome copyFile(const QString &from, const QString &to)
    {
        // Only an ordinary file is read: a pipe, a socket or a device would block the copy
        // for ever or never end. The type is checked before opening (a chosen link stands for
        // what it points at; links inside folders never come here), the opening itself cannot
        // block, and the type is checked again on what was opened, in case the name was
        // swapped in between.
        const QByteArray encoded = QFile::encodeName(from);
        struct stat before;
        if (::stat(encoded.constData(), &before) != 0) {
            fail(
                QStringLiteral("“%1” could not be read: %2")
                    .arg(QFileInfo(from).fileName(), QString::fromLocal8Bit(std::strerror(errno))));
            return Attachment::CopyOutcome::Failed;
        }
        if (!S_ISREG(before.st_mode)) {
            fail(notOrdinary(from));
            return Attachment::CopyOutcome::Failed;
        }
        const int fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        struct stat opened;
        if (fd < 0 || ::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) ||
            opened.st_ino != before.st_ino || opened.st_dev != before.st_dev) {
            const int why = errno;
            if (fd >= 0)
                ::close(fd);
            fail(fd < 0 ? QStringLiteral("“%1” could not be read: %2")
                              .arg(QFileInfo(from).fileName(),
                                   QString::fromLocal8Bit(std::strerror(why)))
                        : notOrdinary(from));
            return Attachment::CopyOutcome::Failed;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        QFile source(from);
        if (!source.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered,
                         QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            fail(QStringLiteral("“%1” could not be read: %2")
                     .arg(QFileInfo(from).fileName(), source.errorString()));
            return Attachment::CopyOutcome::Failed;
        }
        QFile target(to);
        errno = 0;
        const auto failWrite = [&] {
            // The system's reason (a full disk, a file-size limit) when there is one: the file
            // object reports a short write without it.
            const int code = errno;
            fail(QStringLiteral("“%1” could not be copied to “%2”: %3")
                     .arg(QFileInfo(from).fileName(), QFileInfo(to).absolutePath(),
                          code != 0 ? QString::fromLocal8Bit(std::strerror(code))
                                    : target.errorString()));
            return Attachment::CopyOutcome::Failed;
        };
        // Unbuffered, so that a full disk fails the write that meets it, with its reason.
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered))
            return failWrite();
        const qint64 size = source.size();
        qint64 length = size; // what the copy ends up holding
        const qint64 chunk = std::max<qint64>(1, options.chunkSize);
        qint64 position = 0;
        while (position < length) {
            if (canceled())
                return Attachment::CopyOutcome::Canceled;
            // The next stretch of data; the file system may know where its holes are.
            qint64 dataStart = position;
            qint64 dataEnd = size;
#if defined(SEEK_DATA) && defined(SEEK_HOLE)
            const off_t data = ::lseek(source.handle(), off_t(position), SEEK_DATA);
            if (data >= 0) {
                dataStart = qint64(data);
                const off_t hole = ::lseek(source.handle(), data, SEEK_HOLE);
                dataEnd = hole >= 0 ? std::min<qint64>(qint64(hole), size) : size;
            } else if (errno == ENXIO) {
                dataStart = size; // only a hole is left
            }
#endif
            if (dataStart > position)
                advance(std::min(dataStart, size) - position);
            if (dataStart >= size)
                break;
            if (!source.seek(dataStart)) {
                fail(QStringLiteral("“%1” could not be read: %2")
                         .arg(QFileInfo(from).fileName(), source.errorString()));
                return Attachment::CopyOutcome::Failed;
            }
            qint64 at = dataStart;
            while (at < dataEnd && at < length) {
                if (canceled())
                    return Attachment::CopyOutcome::Canceled;
                const QByteArray buffer = source.read(std::min(chunk, dataEnd - at));
                if (buffer.isEmpty()) {
                    if (source.error() != QFileDevice::NoError) {
                        fail(QStringLiteral("“%1” could not be read: %2")
                                 .arg(QFileInfo(from).fileName(), source.errorString()));
                        return Attachment::CopyOutcome::Failed;
                    }
                    length = at; // the file got shorter while it was copied
                    break;
                }
                if (!writeAt(target, at, buffer))
                    return failWrite();
                at += buffer.size();
                advance(buffer.size());
            }
            position = std::min(dataEnd, length);
        }
        // On the disk before the attachment that names it is saved: a full disk shows here at
        // the latest, and the caller removes what was written.
        errno = 0;
        if (!target.flush() || !target.resize(length))
            return failWrite();
        if (::fsync(target.handle()) != 0) {
            fail(QStringLiteral("“%1” could not be copied to “%2”: %3")
                     .arg(QFileInfo(from).fileName(), QFileInfo(to).absolutePath(),
                          QString::fromLocal8Bit(std::strerror(errno))));
            return Attachment::CopyOutcome::Failed;
        }
        target.setPermissions(source.permissions() | QFileDevice::ReadOwner |
                              QFileDevice::WriteOwner);
        return Attachment::CopyOutcome::Copied;
    }

    // A link inside the copied folder: kept, pointing at the same place inside the copy, when
    // it points inside the folder; left out (and noted) otherwise.
    Attachment::CopyOutcome copyLink(const QString &root, const QStringList &rootForms,
                                     const QFileInfo &entry, const QString &target)
    {
        QString pointsAt = QDir::cleanPath(entry.symLinkTarget());
        QString inside;
        for (const QString &form : rootForms) {
            if (isSameOrInside(pointsAt, form)) {
                inside = root + pointsAt.mid(form.size());
                break;
            }
        }
        const QString relative = QDir(root).relativeFilePath(entry.filePath());
        if (inside.isEmpty()) {
            skippedLinks.append(relative);
            return Attachment::CopyOutcome::Copied;
        }
        const QString linkText = QDir(entry.absolutePath()).relativeFilePath(inside);
        if (!QFile::link(linkText.isEmpty() ? QStringLiteral(".") : linkText, target)) {
            fail(QStringLiteral("“%1” could not be copied.").arg(relative));
            return Attachment::CopyOutcome::Failed;
        }
        return Attachment::CopyOutcome::Copied;
    }

    // A folder is copied entry by entry, never following links.
    Attachment::CopyOutcome copyFolder(const QString &from, const QString &to)
    {
        const QString root = absoluteClean(from);
        const QStringList rootForms = spellings(root);
        const QDir source(root);
        const QDir::Filters filters =
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        {
            QDirIterator sizes(root, filters, QDirIterator::Subdirectories);
            while (sizes.hasNext()) {
                const QFileInfo entry(sizes.next());
                if (entry.isFile() && !entry.isSymLink())
                    total += entry.size();
            }
        }
        if (!QDir().mkdir(to)) {
            fail(QStringLiteral("“%1” could not be copied to “%2”.")
                     .arg(QFileInfo(from).fileName(), QFileInfo(to).absolutePath()));
            return Attachment::CopyOutcome::Failed;
        }
        neverEnter.append(QFileInfo(to).canonicalFilePath());
        QDirIterator entries(root, filters, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            if (canceled())
                return Attachment::CopyOutcome::Canceled;
            const QFileInfo entry(entries.next());
            const QString relative = source.relativeFilePath(entry.filePath());
            const QString target = QDir(to).filePath(relative);
            if (entry.isSymLink()) {
                const auto outcome = copyLink(root, rootForms, entry, target);
                if (outcome != Attachment::CopyOutcome::Copied)
                    return outcome;
            } else if (entry.isDir()) {
                // Reaching the copy or the data folder means the check before the copy was
                // fooled (a mount inside the folder, say): stop rather than fill the disk.
                if (neverEnter.contains(entry.canonicalFilePath())) {
                    fail(QStringLiteral("“%1” contains the folder the copy goes to.")
                             .arg(QFileInfo(from).fileName()));
                    return Attachment::CopyOutcome::Failed;
                }
                if (!QDir().mkdir(target)) {
                    fail(QStringLiteral("“%1” could not be copied.").arg(relative));
                    return Attachment::CopyOutcome::Failed;
                }
            } else if (isSpecial(entry)) {
                // A pipe or socket inside a folder holds nothing to keep: it is left out.
                OWLog(QStringLiteral("Left out of the copy of “%1”: “%2” is not an ordinary file")
                          .arg(QFileInfo(from).fileName(), relative));
            } else {
                const auto outcome = copyFile(entry.filePath(), target);
                if (outcome != Attachment::CopyOutcome::Copied)
                    return outcome;
            }
        }
        return Attachment::CopyOutcome::Copied;
    }
};

void removeCopy(const QString &destination)
{
    const QFileInfo info(destination);
    if (info.isDir() && !info.isSymLink())
        QDir(destination).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(destination);
}

} // namespace

void Attachment::setForItem(Item *item)
{
    setRelatedObject(ForItem, item);
}

Item *Attachment::forItem() const
{
    return related<Item>(ForItem);
}

bool Attachment::isInsideAttachmentFolder(const QString &path)
{
    const QString folder = OWAttachmentDataSource::attachmentFolder();
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const auto strictlyInside = [](const QString &candidate, const QString &root) {
        return candidate.startsWith(root.endsWith(QLatin1Char('/')) ? root
                                                                    : root + QLatin1Char('/'));
    };
    if (!strictlyInside(absoluteClean(path), absoluteClean(folder)))
        return false;
    // A link inside the folder that points out of it is no copy of ours either.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    const QString canonicalFolder = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() || canonicalFolder.isEmpty() ||
           strictlyInside(canonical, canonicalFolder);
}

QStringList Attachment::foldersNeverCopied(const ObjectContext *context)
{
    QStringList folders{OWDataLocations::attachmentsFolder(),
                        OWDataLocations::applicationSupportFolder()};
    if (context && !context->storePath().isEmpty())
        folders.append(QFileInfo(context->storePath()).absolutePath());
    return folders;
}

Attachment::PlannedCopy Attachment::planCopy(const QString &sourcePath,
                                             const QStringList &protectedFolders)
{
    PlannedCopy plan;
    plan.source = sourcePath;
    plan.name = lastPathComponent(sourcePath);
    if (plan.name.isEmpty()) {
        plan.error = QStringLiteral("“%1” has no file name to copy.").arg(sourcePath);
        return plan;
    }
    // A folder that holds the application's own folders would copy into itself, without end.
    if (QFileInfo(sourcePath).isDir()) {
        QStringList never = protectedFolders;
        never.append(OWDataLocations::attachmentsFolder());
        never.append(OWDataLocations::applicationSupportFolder());
        const QStringList sourceForms = spellings(sourcePath);
        for (const QString &folder : std::as_const(never)) {
            if (folder.isEmpty())
                continue;
            for (const QString &form : spellings(folder)) {
                for (const QString &source : sourceForms) {
                    if (isSameOrInside(form, source)) {
                        plan.error = QStringLiteral("“%1” contains Belvane’s own data folder "
                                                    "(%2), so it cannot be attached: the copy "
                                                    "would copy itself. Attach the files or "
                                                    "folders inside it instead.")
                                         .arg(plan.name, QDir::toNativeSeparators(folder));
                        return plan;
                    }
                }
            }
        }
    }
    plan.uid = OWUIDMaker::makeUID();
    plan.folder = OWAttachmentDataSource().destinationPathForAttachmentWithUID(plan.uid);
    if (plan.folder.isEmpty()) {
        plan.error =
            QCoreApplication::translate("Attachment", "There is no folder for attachments.");
        return plan;
    }
    plan.destination = QDir(plan.folder).filePath(plan.name);
    // The name is one path component, so the destination lies directly in the folder; make
    // sure of it all the same.
    if (QFileInfo(plan.destination).absolutePath() != QFileInfo(plan.folder).absoluteFilePath())
        plan.error = QStringLiteral("“%1” cannot be copied under that name.").arg(plan.name);
    return plan;
}

Attachment::CopyOutcome Attachment::copy(const PlannedCopy &plan, const CopyOptions &options,
                                         QString *error, QStringList *skippedLinks)
{
    CopyRun run{options};
    for (const QString &folder : foldersNeverCopied(nullptr)) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty())
            run.neverEnter.append(canonical);
    }
    CopyOutcome outcome = CopyOutcome::Failed;
    if (!plan.isValid()) {
        run.fail(plan.error);
    } else {
        const QFileInfo source(plan.source);
        if (source.isDir()) {
            outcome = run.copyFolder(plan.source, plan.destination);
        } else {
            run.total = source.size();
            outcome = run.copyFile(plan.source, plan.destination);
        }
    }
    // A failed or canceled copy (a missing source included) leaves neither a part of the copy
    // nor its empty uid folder.
    if (outcome != CopyOutcome::Copied)
        discardCopy(plan);
    if (error)
        *error = outcome == CopyOutcome::Failed ? run.error : QString();
    if (skippedLinks)
        *skippedLinks = outcome == CopyOutcome::Copied ? run.skippedLinks : QStringList();
    return outcome;
}

void Attachment::discardCopy(const PlannedCopy &plan)
{
    if (plan.destination.isEmpty())
        return;
    removeCopy(plan.destination);
    QDir().rmdir(plan.folder); // only when empty
}

Attachment *Attachment::attachmentForCopy(const PlannedCopy &plan, Item *forItem,
                                          ObjectContext &inContext)
{
    auto *attachment = inContext.insertNewObject<Attachment>();
    attachment->setPath(plan.destination);
    attachment->setForItem(forItem);
    attachment->setUid(plan.uid);
    attachment->setName(plan.name);
    saveAndLogOutcome(inContext);
    return attachment;
}

Attachment *Attachment::attachmentWithPath(const QString &path, Item *forItem,
                                           ObjectContext &inContext)
{
    const PlannedCopy plan = planCopy(path, foldersNeverCopied(&inContext));
    QString error;
    if (copy(plan, CopyOptions(), &error) != CopyOutcome::Copied) {
        OWLog(QStringLiteral("Error: %1").arg(error));
        return nullptr;
    }
    return attachmentForCopy(plan, forItem, inContext);
}

QUrl Attachment::itemURL() const
{
    return QUrl::fromLocalFile(path());
}

QUrl Attachment::previewItemURL() const
{
    // Never marked as a folder: no trailing separator, even if the copy is one.
    QString file = path();
    while (file.size() > 1 && file.endsWith(QLatin1Char('/')))
        file.chop(1);
    return QUrl::fromLocalFile(file);
}

QString Attachment::previewItemTitle() const
{
    return QStringLiteral("Preview: %1").arg(QFileInfo(previewItemURL().toLocalFile()).fileName());
}
