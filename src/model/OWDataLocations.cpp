/*
 * Derives the application's file locations from QStandardPaths. These functions only build paths
 * and create no folders, so a caller has to make a folder before writing into it. AppDataLocation
 * and CacheLocation depend on the application's name, which must be set before the first call.
 */
#include "model/OWDataLocations.h"

#include "config/OWBuildSettings.h"

#include <QDir>
#include <QStandardPaths>

QString OWDataLocations::applicationSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString OWDataLocations::applicationFilesFolder()
{
    // QStringLiteral needs BELVANE_APP_ID to be a string literal, not a variable.
    return QDir(applicationSupportFolder()).filePath(QStringLiteral(BELVANE_APP_ID));
}

QString OWDataLocations::storePath()
{
    return QDir(applicationFilesFolder()).filePath(QStringLiteral("BelvaneData.sqlite"));
}

QString OWDataLocations::attachmentsFolder()
{
    return QDir(applicationSupportFolder()).filePath(QStringLiteral("Attachments"));
}

QString OWDataLocations::backupsFolder()
{
    return QDir(applicationSupportFolder()).filePath(QStringLiteral("Backups"));
}

QString OWDataLocations::versionOneFolder()
{
    return QDir(applicationSupportFolder()).filePath(QStringLiteral("Belvane"));
}

QString OWDataLocations::versionOnePreferencesFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Belvane/" BELVANE_APP_ID ".plist"));
}

QString OWDataLocations::cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

// Pairs the store with its attachments folder, in that order.
OWStoreLocations OWDataLocations::live()
{
    return {storePath(), attachmentsFolder()};
}
