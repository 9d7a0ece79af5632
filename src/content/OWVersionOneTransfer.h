#pragma once

#include <QString>
#include <QStringList>

// Brings a version-one folder that the user chose into the default place before it is
// imported: the default place's own "Data", "Attachments", "Collections" and "Images" are
// moved aside to "OldData", "OldAttachments", "OldCollections" and "OldImages" (an "Old"
// folder left by an earlier import keeps its data under a dated name beside them), and the
// chosen folder's four are copied in. The chosen folder is only read; nothing is deleted.
//
// Touches files only, so it may run away from the main thread; what it has to log it
// answers, in order, for the caller to write.
class OWVersionOneTransfer
{
public:
    // The names of the chosen folder's entries, taken before anything is moved.
    static QStringList listEntries(const QString &chosenFolder);
    // True when the entries name at least one of "Data", "Attachments", "Collections" and
    // "Images": the folder looks like version-one data.
    static bool holdsVersionOneData(const QStringList &entries);

    // Makes the default place if needed, moves its folders aside and copies those of
    // `entries` (taken from the chosen folder) into it. Answers the log lines "0 <error>",
    // "5 <error>" and "6 <error>" with the last error met so far ("(null)" for none), and a
    // line for every entry the copy left out.
    //
    // When the chosen folder is the default place itself, or lies inside it, nothing is
    // moved or copied: moving would take the chosen data out of its own way.
    static QStringList bringIntoDefaultPlace(const QString &chosenFolder,
                                             const QStringList &entries,
                                             const QString &defaultPlace);

    // True when the chosen folder is the default place itself or lies inside it (both must
    // exist): it is then imported where it is, since nothing is brought into the default place.
    static bool isInDefaultPlace(const QString &chosenFolder, const QString &defaultPlace);

    // Copies the folder `from` to `to`, which must not exist yet. Links are followed only to
    // files inside `root`; other links, and anything that is neither a file nor a folder,
    // are left out and named in `skipped`. False, with `error`, when something could not be
    // copied.
    static bool copyFolder(const QString &from, const QString &to, const QString &root,
                           QString *error, QStringList *skipped);
};
