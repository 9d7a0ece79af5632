/*
 * Works out where the store and the backups lie under Qt's application data location, and asks
 * OWAttachmentDataSource for the attachment folder.
 */
#include "portability/OWDataLocations.h"

#include "model/OWAttachmentDataSource.h"

#include <QDir>
#include <QStandardPaths>

#ifndef BELVANE_APP_ID
#define BELVANE_APP_ID "org.belvane.Belvane"
#endif

QString OWDataLocations::applicationSupportFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString OWDataLocations::storePath()
{
    // BELVANE_APP_ID has to be a string literal, because it is joined to the file name at compile
    // time.
    return QDir(applicationSupportFolder())
        .filePath(QStringLiteral(BELVANE_APP_ID "/BelvaneData.sqlite"));
}

QString OWDataLocations::attachmentsFolder()
{
    return OWAttachmentDataSource::attachmentFolder();
}

QString OWDataLocations::backupsFolder()
{
    return QDir(applicationSupportFolder()).filePath(QStringLiteral("Backups"));
}

OWStoreLocations OWDataLocations::live()
{
    return {storePath(), attachmentsFolder()};
}
