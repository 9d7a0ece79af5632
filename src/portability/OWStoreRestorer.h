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
};
