#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class QAction;

// Updaters available to this build, looked up by name. Release builds register none.
namespace OWUpdaterRegistry {
// The name under which the application looks for its updater.
inline const QString updaterName = QStringLiteral("BVUpdater");
void registerUpdater(const QString &name, const std::function<void()> &checkForUpdates);
void unregisterUpdater(const QString &name);
std::function<void()> updater(const QString &name);
} // namespace OWUpdaterRegistry

// Brings the updater's check-for-updates command to the application menu.
class SupHelper : public QObject
{
    Q_OBJECT

public:
    // Made only when an updater is registered; otherwise nothing.
    static std::unique_ptr<SupHelper> create();
    ~SupHelper() override;
    QAction *checkForUpdatesMenuItem() const { return m_checkForUpdatesMenuItem; }

private:
    explicit SupHelper(const std::function<void()> &checkForUpdates);
    QPointer<QAction> m_checkForUpdatesMenuItem;
};
