/*
 * Decides what a reminder names and puts it into words. make takes the rows of the reminder lists,
 * keeps those inside the time window and drops the ones whose key was named lately; remember then
 * produces the map that the next make should be given. Both judge "lately" by remindedLately, so
 * an entry is forgotten on the same day it stops holding a reminder back. summary and body only
 * format what make collected.
 */
#include "upkeep/OWReminderDigest.h"

#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWFormatting.h"
#include "upkeep/OWReminderList.h"

#include <QCoreApplication>

namespace {

// A missing key gives an invalid date and counts as not reminded, and so does a day after today,
// as when the clock was set back. Named on the 1st, an object stays quiet through the 7th (6 days)
// and may be named again on the 8th (7 days).
bool remindedLately(const QVariantMap &reminded, const QString &key, const QDate &today)
{
    const QDate last = reminded.value(key).toDate();
    return last.isValid() && last <= today && last.daysTo(today) < OWReminderDigest::quietDays;
}

// The kind in front keeps an item's warranty and a task apart when their uids or ids are equal. An
// object without a uid is known by its id.
QString keyOf(const char *kind, const QString &uid, const ManagedObject &object)
{
    return QStringLiteral("%1:%2").arg(QLatin1String(kind),
                                       uid.isEmpty() ? QString::number(object.objectId()) : uid);
}

// "A, B, C and 2 more".
QString shortList(const QStringList &names)
{
    // Up to three names are listed in full in the locale's own style. Four names give "A, B, C and
    // one more", five give "A, B, C and 2 more".
    constexpr int shown = 3;
    if (names.size() <= shown)
        return QLocale().createSeparatedList(names);
    const QString first = names.mid(0, shown).join(QStringLiteral(", "));
    const qsizetype more = names.size() - shown;
    return more == 1 ? QCoreApplication::translate("OWReminderDigest", "%1 and one more").arg(first)
                     : QCoreApplication::translate("OWReminderDigest", "%1 and %2 more")
                           .arg(first, QString::number(more));
}

} // namespace

// A null building in the two list calls stands for all buildings. The keys are collected in step
// with the names, so they cover exactly what passed the filters.
OWReminderDigest OWReminderDigest::make(ObjectContext &context, const QDateTime &now, qint64 days,
                                        const QVariantMap &reminded)
{
    OWReminderDigest digest;
    digest.days = days;
    const QDate today = OWFormatting::calendarDay(now);
    for (const OWReminder &reminder : OWReminderList::warranties(nullptr, context, now)) {
        // The list also holds warranties that already ended, and these are left out here. With
        // `days` at 0, only a warranty that ends today remains.
        if (reminder.daysLeft < 0 || reminder.daysLeft > days)
            continue;
        const QString key = keyOf("warranty", reminder.item->uid(), *reminder.item);
        if (remindedLately(reminded, key, today))
            continue;
        digest.warrantyNames << reminder.item->name();
        digest.keys << key;
    }
    for (const OWReminder &reminder : OWReminderList::upkeep(nullptr, context, now)) {
        // No lower bound, unlike for warranties: an overdue task has a negative count and must
        // still be named.
        if (reminder.daysLeft > days)
            continue;
        const QString key = keyOf("task", reminder.task->uid(), *reminder.task);
        if (remindedLately(reminded, key, today))
            continue;
        // Both values go into one arg call, so an item name that happens to contain "%2" is not
        // filled with the task's title.
        digest.taskNames << QCoreApplication::translate("OWReminderDigest", "%1: %2")
                                .arg(reminder.item->name(), reminder.task->title());
        // The key is recorded even when body later folds this name into "and 2 more"; such a task
        // counts as reminded too.
        digest.keys << key;
    }
    return digest;
}

// Builds a new map and leaves `reminded` as it is. On the 10th, an entry from the 4th is kept and
// one from the 3rd is dropped, which keeps the stored map from growing without end.
QVariantMap OWReminderDigest::remember(const QVariantMap &reminded, const QStringList &keys,
                                       const QDate &today)
{
    QVariantMap kept;
    for (auto it = reminded.begin(); it != reminded.end(); ++it) {
        if (remindedLately(reminded, it.key(), today))
            kept.insert(it.key(), it.value());
    }
    // Comes after the copying so that today's date replaces an older one for the same key.
    for (const QString &key : keys)
        kept.insert(key, today);
    return kept;
}

// Meant for a digest that is not empty: with both lists empty, the first branch would announce 0
// warranties. When both kinds are present the title gives no counts, as body states them.
QString OWReminderDigest::summary() const
{
    const qsizetype warranties = warrantyNames.size();
    const qsizetype tasks = taskNames.size();
    if (tasks == 0)
        return warranties == 1
                   ? QCoreApplication::translate("OWReminderDigest", "A warranty ends soon")
                   : QCoreApplication::translate("OWReminderDigest", "%1 warranties end soon")
                         .arg(warranties);
    if (warranties == 0)
        return tasks == 1
                   ? QCoreApplication::translate("OWReminderDigest", "Upkeep is due")
                   : QCoreApplication::translate("OWReminderDigest", "%1 upkeep tasks are due")
                         .arg(tasks);
    return QCoreApplication::translate("OWReminderDigest", "Warranties and upkeep");
}

// One line for each kind that has names. The names are filled in by the last arg of each chain,
// because arg replaces the lowest marker left in the text, and a "%1" inside a name would
// otherwise take the next value.
QString OWReminderDigest::body() const
{
    QStringList lines;
    if (warrantyNames.size() == 1)
        lines << QCoreApplication::translate("OWReminderDigest",
                                             "1 warranty ends within %1 days: %2")
                     .arg(days)
                     .arg(warrantyNames.first());
    else if (!warrantyNames.isEmpty())
        lines << QCoreApplication::translate("OWReminderDigest",
                                             "%1 warranties end within %2 days: %3")
                     .arg(warrantyNames.size())
                     .arg(days)
                     .arg(shortList(warrantyNames));
    if (taskNames.size() == 1)
        lines << QCoreApplication::translate("OWReminderDigest",
                                             "1 upkeep task overdue or due within %1 days: %2")
                     .arg(days)
                     .arg(taskNames.first());
    else if (!taskNames.isEmpty())
        lines << QCoreApplication::translate("OWReminderDigest",
                                             "%1 upkeep tasks overdue or due within %2 days: %3")
                     .arg(taskNames.size())
                     .arg(days)
                     .arg(shortList(taskNames));
    return lines.join(QLatin1Char('\n'));
}
