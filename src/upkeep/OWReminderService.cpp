/*
 * Checks on a timer whether a reminder is due and, if so, passes a digest to the notifier. The
 * preferences hold the state between checks and between runs: the day of the last reminder and the
 * objects it and earlier ones named. Both are written only after the notifier accepted the
 * message.
 */
#include "upkeep/OWReminderService.h"

#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/OWUserDefaults.h"
#include "upkeep/OWDesktopNotifier.h"
#include "upkeep/OWReminderDigest.h"

#include <QCoreApplication>

// The context is asked for at each check and not stored, so it may be absent or change in between.
// The defaults and the notifier are held by reference and must outlive this object.
OWReminderService::OWReminderService(std::function<ObjectContext *()> context,
                                     OWUserDefaults &defaults, OWDesktopNotifier &notifier,
                                     QObject *parent)
    : QObject(parent), m_context(std::move(context)), m_defaults(defaults), m_notifier(notifier)
{
    m_timer.setInterval(std::chrono::hours(1));
    connect(&m_timer, &QTimer::timeout, this, &OWReminderService::remindIfDue);
    connect(&m_notifier, &OWDesktopNotifier::actionInvoked, this,
            &OWReminderService::listRequested);
}

void OWReminderService::start()
{
    // The timer first fires after a full hour, so the check at the start has to be made directly.
    remindIfDue();
    m_timer.start();
}

bool OWReminderService::remindIfDue()
{
    ObjectContext *context = m_context ? m_context() : nullptr;
    if (!context || !m_defaults.boolForKey(OWDefaultsKey::RemindersEnabled))
        return false;
    const QDateTime now = OWClock::now();
    const QDate today = OWFormatting::calendarDay(now);
    // Tests for equality, so a stored day in the future does not block reminders until that day
    // comes.
    if (m_defaults.value(OWDefaultsKey::LastReminderDate).toDate() == today)
        return false;
    // Keeps the preference within 0 to 365: -5 becomes 0, which means due today, and 1000 becomes
    // 365.
    const qint64 days =
        std::clamp<qint64>(m_defaults.integerForKey(OWDefaultsKey::ReminderDays), 0, 365);
    const QVariantMap reminded = m_defaults.value(OWDefaultsKey::RemindedObjects).toMap();
    const OWReminderDigest digest = OWReminderDigest::make(*context, now, days, reminded);
    // Nothing is stored here, so something that becomes due later in the day can still be
    // announced by a later check.
    if (digest.isEmpty())
        return false;
    QList<QPair<QString, QString>> actions;
    // Warranties go first, and the first action is also what a click on the notification does:
    // with both kinds present, it opens the warranties.
    if (!digest.warrantyNames.isEmpty())
        actions.append(
            {warrantiesKey, QCoreApplication::translate("OWReminderService", "Show Warranties")});
    if (!digest.taskNames.isEmpty())
        actions.append(
            {upkeepKey, QCoreApplication::translate("OWReminderService", "Show Upkeep")});
    // When the notifier reports no service, today stays unmarked and the next hourly check tries
    // again.
    if (!m_notifier.notify(digest.summary(), digest.body(), actions))
        return false;
    m_defaults.setValue(OWDefaultsKey::LastReminderDate, today);
    m_defaults.setValue(OWDefaultsKey::RemindedObjects,
                        OWReminderDigest::remember(reminded, digest.keys, today));
    (void)m_defaults.synchronize();
    return true;
}
