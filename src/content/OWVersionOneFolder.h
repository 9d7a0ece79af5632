#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The folder tree in which the previous major version kept its data: "Data" (one property
// list per room), "Collections" (one per saved search), "Images" (photos) and "Attachments"
// (one folder per group of attached files), each optional.
//
// Every name that reaches a path here comes from files anyone could have written, so the
// folder answers paths only for plain names and only when the file they reach, links
// followed, lies inside the folder it is looked for in.
class OWVersionOneFolder
{
public:
    // The default place: "Belvane" in the application's data folder.
    static QString defaultLocation();

    explicit OWVersionOneFolder(QString location);

    QString location() const { return m_location; }
    QString dataFolder() const;
    QString collectionsFolder() const;
    QString imagesFolder() const;
    QString attachmentsFolder() const;

    // The names in `folder` ending in ".plist" (case counts), in the order the file system
    // lists them. Nothing when the folder is missing.
    static QStringList propertyListNames(const QString &folder);

    // True for a name that stands for one entry of a folder: not empty, not "." or "..", and
    // without a path separator.
    static bool isPlainName(const QString &name);

    // Where a named file of the tree is. `Found`: it exists and, links followed, lies inside
    // its folder. `Missing`: nothing is there (the path is still given, lexically inside the
    // folder). `Refused`: the name is not a plain name, or the file leads out of its folder,
    // or it is something other than what the folder holds; `refusal` says why.
    struct Resolved
    {
        enum Status
        {
            Found,
            Missing,
            Refused
        };
        Status status = Missing;
        QString path;   // the path as named, lexically inside the folder
        QString target; // the same file with every link resolved (when found)
        QString refusal;
    };
    Resolved recordFile(const QString &folder, const QString &name) const;
    // The photo named `fileName` in "Images".
    Resolved imageFile(const QString &fileName) const;
    // The attached file `fileName` of the folder `folderName` in "Attachments": a regular file
    // or a folder holding only regular files, folders and links that stay in "Attachments".
    Resolved attachmentFile(const QString &folderName, const QString &fileName) const;

    // True when `target` (a path with links resolved) lies strictly inside `root` (also
    // resolved).
    static bool isInside(const QString &target, const QString &root);

private:
    // The folder `name` of this tree with links resolved, or nothing when it is missing or
    // leads out of the tree.
    std::optional<QString> resolvedFolder(const QString &name) const;
    Resolved resolveInside(const QString &folderName, const QStringList &components) const;

    QString m_location;
};
