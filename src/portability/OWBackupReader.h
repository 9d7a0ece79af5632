#pragma once

#include "portability/OWBackupManifest.h"
#include "portability/OWBackupProgress.h"

#include <QString>

// A verified backup, unpacked into a staging folder.
struct OWBackupContents
{
    OWBackupManifest manifest;
    QString storePath;         // the unpacked store file
    QString attachmentsFolder; // the unpacked attachment copies (the folder may be empty)
};

// Opens a backup archive and checks everything in it before anything else is touched: the
// manifest, that every member is listed with its size and SHA-256 and matches it, that member
// names stay inside the archive's own folders, and that the store is a Belvane store of a
// schema this build can open or migrate which passes SQLite's integrity check and holds what
// the manifest counts. Members are unpacked into `stagingFolder` while they are checked.
class OWBackupReader
{
public:
    static OWBackupOutcome verifyAndExtract(const QString &archive, const QString &stagingFolder,
                                            const OWBackupProgress &progress,
                                            OWBackupContents *contents, QString *error);

    // True for a member name that may be unpacked: a relative '/'-separated path without
    // empty, "." or ".." parts, naming the store or something in the attachments folder.
    static bool isAcceptableMemberName(const QString &name);
};
