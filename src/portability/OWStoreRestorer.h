#pragma once

#include "model/OWDataLocations.h"
#include "portability/OWBackupReader.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// Puts a verified, unpacked backup in place of the live store and attachments. The store must
// be closed. What was there is kept beside it under a dated name ("BelvaneData before restore
// 2026-05-01 09.30.00.sqlite", "Attachments before restore …"); when a step fails, what was
// moved is moved back and nothing changes.
class OWStoreRestorer
{
public:
    static bool putInPlace(const OWBackupContents &staged, const OWStoreLocations &live,
                           const QDateTime &now, QStringList *keptCopies, QString *error);

    // The name given to the copy kept of `path`: "<base> before restore <date><suffix>".
    static QString keptCopyPath(const QString &path, const QDateTime &now, bool isFolder);

    // The swap's journal: before the first rename, every rename of the swap is written (and
    // flushed to the disk) into this file beside the store; it goes when the swap is done. A
    // journal found at launch means a restore died half-way.
    static QString journalPath(const OWStoreLocations &live);

    struct Recovery
    {
        enum Outcome
        {
            NothingToDo,
            Completed,  // the restored data is in place
            RolledBack, // what was there before the restore is back in place
            Failed      // neither could be done; `detail` names what is where
        };
        Outcome outcome = NothingToDo;
        QString detail;
    };
    // Completes the swap of an interrupted restore when everything it was to put in place is
    // still there, and otherwise moves back what it had moved. The store must not be open.
    static Recovery finishInterruptedSwap(const OWStoreLocations &live);

    // Every attachment path of the closed store at `live` that leads out of its attachments
    // folder (a restored or hand-made store may hold any path) is pointed at the copy of that
    // attachment in the folder, which shows as missing when it is not there. Answers how many
    // changed, or -1 with the reason in `error`.
    static int confineAttachmentPaths(const OWStoreLocations &live, QString *error);

    // For tests: the next swap stops dead after `moves` renames, as a kill would stop it
    // (nothing rolled back, the journal left); negative turns this off.
    static void interruptNextSwapForTesting(int moves);
};
