#pragma once

#include "portability/OWStoreRestorer.h"

#include <QString>

// Where the application keeps its data: the same places the application delegate opens.
namespace OWDataLocations {

// The application's data folder ("Application Support"), following XDG_DATA_HOME.
QString applicationSupportFolder();
// <data folder>/<application id>/BelvaneData.sqlite
QString storePath();
// <data folder>/Attachments
QString attachmentsFolder();
// <data folder>/Backups, where automatic backups go.
QString backupsFolder();
OWStoreLocations live();

} // namespace OWDataLocations
