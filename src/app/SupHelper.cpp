/*
 * Keeps a process-wide table of update checks by name and wraps the one found under updaterName in
 * a menu command. Registration has to come before SupHelper::create, which looks the name up once
 * and returns null if nothing is there.
 */
#include "app/SupHelper.h"

#include <QAction>
#include <QHash>

namespace {
QHash<QString, std::function<void()>> &registry()
{
    // Built on first use, so a registration made during static initialisation still finds a table.
    static QHash<QString, std::function<void()>> updaters;
    return updaters;
}
} // namespace

void OWUpdaterRegistry::registerUpdater(const QString &name,
                                        const std::function<void()> &checkForUpdates)
{
    registry().insert(name, checkForUpdates);
}

void OWUpdaterRegistry::unregisterUpdater(const QString &name)
{
    registry().remove(name);
}

std::function<void()> OWUpdaterRegistry::updater(const QString &name)
{
    return registry().value(name);
}

std::unique_ptr<SupHelper> SupHelper::create()
{
    std::function<void()> checkForUpdates =
        OWUpdaterRegistry::updater(OWUpdaterRegistry::updaterName);
    if (!checkForUpdates)
        return nullptr;
    return std::unique_ptr<SupHelper>(new SupHelper(std::move(checkForUpdates)));
}

SupHelper::SupHelper(const std::function<void()> &checkForUpdates)
{
    // The menu owns the command once it is inserted; until then this helper does.
    m_checkForUpdatesMenuItem = new QAction(tr("Check for Updates…"), this);
    m_checkForUpdatesMenuItem->setObjectName(QStringLiteral("checkForUpdatesMenuItem"));
    m_checkForUpdatesMenuItem->setMenuRole(QAction::ApplicationSpecificRole);
    // The lambda holds its own copy of the function, so unregistering later leaves this command
    // working.
    connect(m_checkForUpdatesMenuItem, &QAction::triggered, this,
            [checkForUpdates] { checkForUpdates(); });
}

SupHelper::~SupHelper() = default;
