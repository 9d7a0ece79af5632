#pragma once

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

class ObjectContext;

// What one desktop reminder says: the warranties that end within the chosen number of days
// and the tasks due by then (overdue ones included), leaving out what a reminder of the last
// seven days already named.
struct OWReminderDigest
{
    qint64 days = 0;
    QStringList warrantyNames; // the items, by date
    QStringList taskNames;     // "Item: task", by date
    QStringList keys;          // "warranty:<uid>" and "task:<uid>" of everything named

    bool isEmpty() const { return warrantyNames.isEmpty() && taskNames.isEmpty(); }
    QString summary() const;
    QString body() const;

    // `reminded` maps the keys of earlier reminders to the day each was named.
    static OWReminderDigest make(ObjectContext &context, const QDateTime &now, qint64 days,
                                 const QVariantMap &reminded);
    // The map after a reminder on `today` named `keys`: entries older than a week go.
    static QVariantMap remember(const QVariantMap &reminded, const QStringList &keys,
                                const QDate &today);
    // Days within which a reminder does not name the same warranty or task again.
    static constexpr qint64 quietDays = 7;
};
