#pragma once

#include <QString>

// Whether another process has the store open. SQLite keeps a shared lock on one byte of a
// write-ahead-log store's shared-memory file for as long as a connection is open, so a
// conflicting lock there means someone (a running Belvane, an sqlite3 shell) is using it.
// Locks of this process are not seen.
namespace OWStoreInUse {
bool isOpenElsewhere(const QString &storePath);
}
