#pragma once

#include "portability/OWBackupManifest.h"
#include "portability/OWBackupProgress.h"

#include <QString>

#include <functional>

class OWStoreStream;

// What to back up and where to.
struct OWBackupRequest
{
    QString storePath;         // the store file; it may be open in this or another process
    QString attachmentsFolder; // the attachment copies; missing means none
    QString destination;       // the archive to write; an existing file is replaced at the end
    bool compress = false;     // deflate the members; stored as they are otherwise
};

// Writes a backup archive: a consistent snapshot of the store taken with SQLite's online backup
// (the store may be in use meanwhile), every attachment copy and a manifest with a SHA-256 of
// every member. Files are streamed; the snapshot goes into the archive while it is being made
// (OWStoreStream), or, when that cannot be done, into a scratch file first (snapshotStore()). The
// archive is written under a temporary name beside the destination and renamed at the end, so a
// failed or canceled backup leaves nothing behind.
class OWBackupWriter
{
public:
    static OWBackupOutcome writeBackup(const OWBackupRequest &request,
                                       const OWBackupProgress &progress, QString *error,
                                       OWBackupManifest *written = nullptr);

    // Copies the store at `source` into a new file `destination` with the online backup API,
    // in one read transaction, and leaves it as a self-contained file (no write-ahead log).
    static OWBackupOutcome snapshotStore(const QString &source, const QString &destination,
                                         const OWBackupProgress &progress, QString *error);

    // For tests: when set, called with the store's stream before the archive is written.
    static std::function<void(OWStoreStream &)> &streamHookForTests();
};
