#include "app/OWStoreOpener.h"

#include "app/OWSingleInstance.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/StoreError.h"
#include "widgets/OWAlerts.h"

#include <QDir>
#include <QFileInfo>

OWStoreOpener::OWStoreOpener(QObject *parent) : QObject(parent) {}

OWStoreOpener::~OWStoreOpener() = default;

std::unique_ptr<ObjectContext> OWStoreOpener::open()
{
    const QString folder = OWDataLocations::applicationFilesFolder();
    const QFileInfo info(folder);
    if (!info.exists()) {
        if (!QDir().mkpath(folder)) {
            OWAlerts::current().presentError(
                {StoreErrors::fileDomain, 513,
                 tr("The folder “%1” couldn’t be created.").arg(info.fileName()),
                 tr("You don’t have permission to save in %1.")
                     .arg(QDir::toNativeSeparators(info.absolutePath()))});
            return nullptr;
        }
    } else if (!info.isDir()) {
        OWAlerts::current().presentError(
            {StoreErrors::domain,
             StoreErrors::FileWhereFolderExpected,
             tr("Expected a folder to store application data, found a file (%1).").arg(folder),
             {}});
        return nullptr;
    }
    const QString storeFile = OWDataLocations::storePath();
    if (!claim(storeFile))
        return nullptr;
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(storeFile, &error);
    if (!context)
        OWAlerts::current().presentError(error);
    return context;
}

bool OWStoreOpener::lastRunEndedUncleanly() const
{
    return m_singleInstance && m_singleInstance->lastRunEndedUncleanly();
}

bool OWStoreOpener::claim(const QString &storeFile)
{
    if (m_claimedElsewhere)
        return false;
    if (m_singleInstance)
        return true;
    auto instance = std::make_unique<OWSingleInstance>(storeFile);
    switch (instance->claim()) {
    case OWSingleInstance::Outcome::First:
    case OWSingleInstance::Outcome::NoLock: // the open reports the folder that refuses it
        connect(instance.get(), &OWSingleInstance::activationRequested, this,
                &OWStoreOpener::activationRequested);
        m_singleInstance = std::move(instance);
        return true;
    case OWSingleInstance::Outcome::HandedOver:
        OWLog(QStringLiteral("The store is open in a running Belvane, which comes to the front"));
        m_handedOver = true;
        break;
    case OWSingleInstance::Outcome::InUse:
        OWAlerts::current().presentError(
            {StoreErrors::fileDomain, StoreErrors::FileReadNoPermission,
             tr("The file “%1” couldn’t be opened.").arg(QFileInfo(storeFile).fileName()),
             tr("Another Belvane process (number %1) is using it, perhaps a backup or an "
                "export from the command line. Open Belvane again when it has finished.")
                 .arg(instance->holderProcessId())});
        break;
    }
    m_claimedElsewhere = true;
    return false;
}
