#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class ObjectContext;
class OWDesktopNotifier;
class OWUserDefaults;

// Posts the desktop reminder of warranties that end soon and upkeep that is due: when the
// application starts and then once a day while it runs, at most one a day, and only when the
// reminder names something that no reminder of the last week named. Follows the preferences
// "remind me" (on or off) and how many days ahead.
class OWReminderService : public QObject
{
    Q_OBJECT

public:
    // The keys of the actions of a reminder: the lists it opens.
    static inline const QString warrantiesKey = QStringLiteral("warranties");
    static inline const QString upkeepKey = QStringLiteral("upkeep");

    OWReminderService(std::function<ObjectContext *()> context, OWUserDefaults &defaults,
                      OWDesktopNotifier &notifier, QObject *parent = nullptr);

    // Reminds now when one is due, then checks again every hour.
    void start();
    // Posts the reminder when today has none yet and there is something new to say. True when
    // one was sent to the desktop.
    bool remindIfDue();

signals:
    // The user chose the reminder's action: show the warranties or the upkeep list.
    void listRequested(const QString &key);

private:
    std::function<ObjectContext *()> m_context;
    OWUserDefaults &m_defaults;
    OWDesktopNotifier &m_notifier;
    QTimer m_timer;
};
