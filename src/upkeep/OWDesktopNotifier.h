#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPair>
#include <QStringList>

// Desktop notifications through the freedesktop service (org.freedesktop.Notifications) on
// the session bus. Without a session bus or without the service, nothing is shown and
// `notify` says so; the service is never started on demand.
class OWDesktopNotifier : public QObject
{
    Q_OBJECT

public:
    static inline const QString service = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString path = QStringLiteral("/org/freedesktop/Notifications");

    explicit OWDesktopNotifier(QDBusConnection bus = QDBusConnection::sessionBus(),
                               QObject *parent = nullptr);

    bool isAvailable() const;
    // Sends one notification; `actions` are pairs of a key and its label, the first also
    // being what a click on the notification itself does. False when no service is there.
    bool notify(const QString &summary, const QString &body,
                const QList<QPair<QString, QString>> &actions);

signals:
    // The user chose the action with this key on the last notification sent.
    void actionInvoked(const QString &key);
    // The service answered the last notification with its id (0 when it refused it).
    void notificationShown(uint id);

private slots:
    // Connected by name: the bus delivers its signals only to named slots.
    void serviceInvokedAction(uint id, const QString &key);

private:
    void send(const QString &summary, const QString &body,
              const QList<QPair<QString, QString>> &actions, const QStringList &capabilities);

    QDBusConnection m_bus;
    uint m_lastId = 0;
    QString m_defaultAction;
    bool m_connected = false;
};
