#pragma once

#include "model/ManagedObject.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class Item;
class ObjectContext;

// A file attached to an item; `path` is the application's own copy of it.
class Attachment : public ManagedObject
{
public:
    static constexpr EntityKind Kind = EntityKind::Attachment;
    enum Attribute
    {
        Name,
        Path,
        Uid
    };
    enum Relationship
    {
        ForItem
    };

    Attachment() : ManagedObject(Kind) {}

    QString name() const { return text(Name); }
    void setName(const QString &v) { setValue(Name, v); }
    QString path() const { return text(Path); }
    void setPath(const QString &v) { setValue(Path, v); }
    QString uid() const { return text(Uid); }
    void setUid(const QString &v) { setValue(Uid, v); }

    Item *forItem() const;
    void setForItem(Item *item);

    // Copies the file (or folder) at `path` into the attachment folder, under a new uid and
    // with the source's own file name, then inserts the Attachment for `forItem` and saves
    // (logging "Error = <error>"). A failed copy logs "Error: <reason>" and answers null.
    // The copy runs on the calling thread; see the steps below for copying elsewhere.
    static Attachment *attachmentWithPath(const QString &path, Item *forItem,
                                          ObjectContext &inContext);

    // The same work in three steps, so that the copy itself can run away from the main
    // thread: plan (main thread), copy (any thread: it touches files only), then make the
    // object (main thread, the context's thread).
    struct PlannedCopy
    {
        QString source;      // the user's file, as given
        QString name;        // its last path component
        QString uid;         // names the copy's folder
        QString folder;      // <attachment folder>/<uid>
        QString destination; // <folder>/<name>
        QString error;       // why there is nothing to copy; empty when the plan is usable

        bool isValid() const { return error.isEmpty(); }
    };
    // Makes a new uid and its folder, and names the destination after the source's last path
    // component only, so nothing in the source path can place the copy outside the folder.
    // A source that is or holds the attachment folder, the application's data folder or one
    // of `protectedFolders` (the store's folder) is refused: the copy would walk into itself.
    static PlannedCopy planCopy(const QString &sourcePath,
                                const QStringList &protectedFolders = {});
    // The folders no copy may walk into: the attachment folder, the application's data folder
    // and the folder of the context's store.
    // True for a path inside the application's attachments folder, also once its links are
    // resolved: one of its own copies.
    static bool isInsideAttachmentFolder(const QString &path);
    static QStringList foldersNeverCopied(const ObjectContext *context);

    struct CopyOptions
    {
        qint64 chunkSize = 1 << 20;
        // Asked before every chunk; when it answers true the copy stops.
        std::function<bool()> isCanceled;
        // Told after every chunk, with the bytes copied so far and the total.
        std::function<void(qint64 copied, qint64 total)> progress;
    };
    enum class CopyOutcome
    {
        Copied,
        Failed,
        Canceled
    };
    // Copies `plan.source` to `plan.destination` in chunks. A failed or canceled copy removes
    // what it had written; `error` tells why a copy failed. Holes of sparse files stay holes
    // where the file systems allow. Symbolic links inside a folder stay links when they point
    // inside it (made relative, so the copy's links point into the copy); the others are left
    // out and listed in `skippedLinks` (paths relative to the folder).
    static CopyOutcome copy(const PlannedCopy &plan, const CopyOptions &options,
                            QString *error = nullptr, QStringList *skippedLinks = nullptr);
    // Removes a copy's destination and, when that leaves it empty, its uid folder.
    static void discardCopy(const PlannedCopy &plan);
    // Inserts the Attachment for a finished copy, saves and logs "Error = <error>".
    static Attachment *attachmentForCopy(const PlannedCopy &plan, Item *forItem,
                                         ObjectContext &inContext);

    // A file URL of `path`.
    QUrl itemURL() const;
    // What the preview window shows: a file URL of `path`, which is never a directory URL.
    QUrl previewItemURL() const;
    // "Preview: <last path component of path>".
    QString previewItemTitle() const;
};
