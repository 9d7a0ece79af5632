#pragma once

#include "portability/OWBackupManifest.h"
#include "portability/OWBackupProgress.h"

#include <QString>

#include <chrono>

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

    // The checks of an unpacked store: identity, a layout this version writes, integrity, and
    // the manifest's counts. Every query it runs is interrupted by a cancel and by `timeLimit`.
    static OWBackupOutcome verifyStore(const QString &path, const OWBackupManifest &manifest,
                                       const OWBackupProgress &progress,
                                       std::chrono::milliseconds timeLimit, QString *error);
    // How long the checks of a store of `storeBytes` may take.
    static std::chrono::milliseconds checkTimeLimit(qint64 storeBytes);

    // True for a member name that may be unpacked: a relative '/'-separated path without
    // empty, "." or ".." parts, naming the store or something in the attachments folder.
    static bool isAcceptableMemberName(const QString &name);
};
