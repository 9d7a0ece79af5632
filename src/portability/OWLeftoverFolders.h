#pragma once

#include <QDateTime>
#include <QString>

// The staging folders that a restore and a backup make beside their work, named after the
// process that makes them (".belvane-restore-<pid>-XXXXXX", ".belvane-backup-<pid>-XXXXXX"),
// and their removal once that process is gone: a crash or a kill leaves them behind.
namespace OWLeftoverFolders {

// Templates for QTemporaryDir, in `folder`.
QString restoreTemplate(const QString &folder);
QString backupTemplate(const QString &folder);

// Removes the staging folders in `folder` whose process is not running any more, and those
// of older builds (no process in the name) untouched for a day. Answers how many went.
int removeDead(const QString &folder, const QDateTime &now);

} // namespace OWLeftoverFolders
