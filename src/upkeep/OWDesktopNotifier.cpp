/*
 * Talks to the notification service in two asynchronous steps: notify asks what the service can
 * do, and send shapes the message to fit the answer. The id that comes back is kept in m_lastId,
 * and serviceInvokedAction uses it to pick out signals about the latest notification. The key of
 * the first action is remembered from notify on, because a click on the notification itself comes
 * back under a fixed key and has to be translated.
 */
#include "upkeep/OWDesktopNotifier.h"

#include "config/OWBuildSettings.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>

namespace {
const QString interfaceName = QStringLiteral("org.freedesktop.Notifications");
} // namespace

OWDesktopNotifier::OWDesktopNotifier(QDBusConnection bus, QObject *parent)
    : QObject(parent), m_bus(std::move(bus))
{
}

// Asks the bus whether the name is taken, which does not start the service. An error in the reply
// counts as unavailable.
bool OWDesktopNotifier::isAvailable() const
{
    if (!m_bus.isConnected() || !m_bus.interface())
        return false;
    const QDBusReply<bool> registered = m_bus.interface()->isServiceRegistered(service);
    return registered.isValid() && registered.value();
}

bool OWDesktopNotifier::notify(const QString &summary, const QString &body,
                               const QList<QPair<QString, QString>> &actions)
{
    if (!isAvailable())
        return false;
    // The connection is made with the first notification that finds a service. The flag holds the
    // result, so a failed attempt is repeated by the next call.
    if (!m_connected) {
        // QDBusConnection offers no typed connect for bus signals: the slot goes by its name.
        m_connected = m_bus.connect(service, path, interfaceName, QStringLiteral("ActionInvoked"),
                                    this, SLOT(serviceInvokedAction(uint, QString)));
    }
    m_defaultAction = actions.isEmpty() ? QString() : actions.first().first;
    // What the service can do decides the actions and the body's form; asked without blocking,
    // since the service may live in this very process.
    auto *asking = new QDBusPendingCallWatcher(
        m_bus.asyncCall(QDBusMessage::createMethodCall(service, path, interfaceName,
                                                       QStringLiteral("GetCapabilities"))),
        this);
    connect(asking, &QDBusPendingCallWatcher::finished, this,
            [this, summary, body, actions](QDBusPendingCallWatcher *call) {
                // An error reply leads to an empty capability list, and the notification still
                // goes out with its body unescaped and without actions.
                const QDBusPendingReply<QStringList> reply = *call;
                call->deleteLater();
                send(summary, body, actions, reply.isValid() ? reply.value() : QStringList());
            });
    // True means only that a service was there and the request is under way; the outcome comes
    // later through notificationShown.
    return true;
}

void OWDesktopNotifier::send(const QString &summary, const QString &body,
                             const QList<QPair<QString, QString>> &actions,
                             const QStringList &capabilities)
{
    // A service that reads markup in the body would take an item named "<b>" for markup.
    const QString text =
        capabilities.contains(QStringLiteral("body-markup")) ? body.toHtmlEscaped() : body;
    // A flat list of alternating keys and labels. It stays empty when the service does not support
    // actions.
    QStringList actionList;
    if (capabilities.contains(QStringLiteral("actions"))) {
        for (qsizetype i = 0; i < actions.size(); ++i) {
            // The first action goes in twice. A first pair of "upkeep" and "Show Upkeep" gives
            // "default", "Show Upkeep", "upkeep", "Show Upkeep": one entry for the click on the
            // notification and one for the button.
            if (i == 0)
                actionList << QStringLiteral("default") << actions[i].second;
            actionList << actions[i].first << actions[i].second;
        }
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(service, path, interfaceName, QStringLiteral("Notify"));
    const QVariantMap hints = {{QStringLiteral("desktop-entry"), QStringLiteral(BELVANE_APP_ID)}};
    // Order and types must match the Notify method's signature, hence the explicit casts. The 0
    // means that no earlier notification is replaced, and -1 leaves the display time to the
    // service.
    message << QStringLiteral("Belvane") << uint(0) << QStringLiteral(BELVANE_APP_ID) << summary
            << text << actionList << hints << int(-1);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher *call) {
                const QDBusPendingReply<uint> reply = *call;
                // A refused notification resets the id to 0, which serviceInvokedAction never
                // accepts.
                m_lastId = reply.isValid() ? reply.value() : 0;
                call->deleteLater();
                emit notificationShown(m_lastId);
            });
}

void OWDesktopNotifier::serviceInvokedAction(uint id, const QString &key)
{
    // The signal can also concern notifications of other applications or earlier ones of this
    // object, so only the id of the latest passes.
    if (id == 0 || id != m_lastId)
        return;
    emit actionInvoked(key == QLatin1String("default") ? m_defaultAction : key);
}
