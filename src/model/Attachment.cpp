#include "model/Attachment.h"

#include "model/FactorySave.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWLog.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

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

struct CopyRun
{
    explicit CopyRun(const Attachment::CopyOptions &copyOptions) : options(copyOptions) {}

    const Attachment::CopyOptions &options;
    qint64 total = 0;
    qint64 copied = 0;
    QString error;

    bool canceled() const { return options.isCanceled && options.isCanceled(); }
    void fail(const QString &message)
    {
        if (error.isEmpty())
            error = message;
    }

    Attachment::CopyOutcome copyFile(const QString &from, const QString &to)
    {
        QFile source(from);
        if (!source.open(QIODevice::ReadOnly)) {
            fail(QStringLiteral("“%1” could not be read: %2")
                     .arg(QFileInfo(from).fileName(), source.errorString()));
            return Attachment::CopyOutcome::Failed;
        }
        QFile target(to);
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            fail(QStringLiteral("“%1” could not be copied to “%2”: %3")
                     .arg(QFileInfo(from).fileName(), QFileInfo(to).absolutePath(),
                          target.errorString()));
            return Attachment::CopyOutcome::Failed;
        }
        const qint64 chunk = std::max<qint64>(1, options.chunkSize);
        QByteArray buffer;
        for (;;) {
            if (canceled())
                return Attachment::CopyOutcome::Canceled;
            buffer = source.read(chunk);
            if (buffer.isEmpty()) {
                if (source.error() != QFileDevice::NoError) {
                    fail(QStringLiteral("“%1” could not be read: %2")
                             .arg(QFileInfo(from).fileName(), source.errorString()));
                    return Attachment::CopyOutcome::Failed;
                }
                break; // end of file
            }
            if (target.write(buffer) != buffer.size()) {
                fail(QStringLiteral("“%1” could not be copied to “%2”: %3")
                         .arg(QFileInfo(from).fileName(), QFileInfo(to).absolutePath(),
                              target.errorString()));
                return Attachment::CopyOutcome::Failed;
            }
            copied += buffer.size();
            if (options.progress)
                options.progress(copied, std::max(total, copied));
        }
        if (!target.flush()) {
            fail(QStringLiteral("“%1” could not be copied to “%2”: %3")
                     .arg(QFileInfo(from).fileName(), QFileInfo(to).absolutePath(),
                          target.errorString()));
            return Attachment::CopyOutcome::Failed;
        }
        target.setPermissions(source.permissions() | QFileDevice::ReadOwner |
                              QFileDevice::WriteOwner);
        return Attachment::CopyOutcome::Copied;
    }

    // A folder is copied entry by entry; links inside it stay links.
    Attachment::CopyOutcome copyFolder(const QString &from, const QString &to)
    {
        const QDir source(from);
        const QDir::Filters filters =
            QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        {
            QDirIterator sizes(from, filters, QDirIterator::Subdirectories);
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
        QDirIterator entries(from, filters, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            if (canceled())
                return Attachment::CopyOutcome::Canceled;
            const QFileInfo entry(entries.next());
            const QString target = QDir(to).filePath(source.relativeFilePath(entry.filePath()));
            if (entry.isSymLink()) {
                if (!QFile::link(entry.symLinkTarget(), target)) {
                    fail(QStringLiteral("“%1” could not be copied.").arg(entry.fileName()));
                    return Attachment::CopyOutcome::Failed;
                }
            } else if (entry.isDir()) {
                if (!QDir().mkdir(target)) {
                    fail(QStringLiteral("“%1” could not be copied.").arg(entry.fileName()));
                    return Attachment::CopyOutcome::Failed;
                }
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

Attachment::PlannedCopy Attachment::planCopy(const QString &sourcePath)
{
    PlannedCopy plan;
    plan.source = sourcePath;
    plan.name = lastPathComponent(sourcePath);
    if (plan.name.isEmpty()) {
        plan.error = QStringLiteral("“%1” has no file name to copy.").arg(sourcePath);
        return plan;
    }
    plan.uid = OWUIDMaker::makeUID();
    plan.folder = OWAttachmentDataSource().destinationPathForAttachmentWithUID(plan.uid);
    if (plan.folder.isEmpty()) {
        plan.error = QStringLiteral("There is no folder for attachments.");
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
                                         QString *error)
{
    CopyRun run{options};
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
        if (outcome != CopyOutcome::Copied)
            removeCopy(plan.destination);
    }
    if (error)
        *error = outcome == CopyOutcome::Failed ? run.error : QString();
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
    const PlannedCopy plan = planCopy(path);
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
