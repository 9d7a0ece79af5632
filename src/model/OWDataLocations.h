#pragma once

#include <QString>

// Where the live store and attachment copies are.
struct OWStoreLocations
{
    QString storePath;
    QString attachmentsFolder;
};

// Where the application keeps its files. Every place is worked out here, from the standard
// locations (which follow XDG_DATA_HOME, XDG_CONFIG_HOME and XDG_CACHE_HOME) and the
// application identifier of the build.
namespace OWDataLocations {

// The application's data folder ("Application Support").
QString applicationSupportFolder();
// <data folder>/<application id>: the folder that holds the store.
QString applicationFilesFolder();
// <data folder>/<application id>/BelvaneData.sqlite
QString storePath();
// <data folder>/Attachments
QString attachmentsFolder();
// <data folder>/Backups, where automatic backups go.
QString backupsFolder();
// <data folder>/Belvane, where the previous version kept its data.
QString versionOneFolder();
// The previous version's preference file: <config folder>/Belvane/<application id>.plist
QString versionOnePreferencesFile();
// The application's cache folder: map pictures, address look-ups, the quick start guide.
QString cacheFolder();
OWStoreLocations live();

} // namespace OWDataLocations
