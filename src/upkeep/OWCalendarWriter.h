#pragma once

#include <QDateTime>
#include <QString>

class ObjectContext;

// The inventory's warranty ends and upkeep as an iCalendar file (RFC 5545): an all-day event
// on the day each warranty ends and a recurring all-day event for each task from its next due
// date. Every event's UID comes from its item's or task's uid, so that a calendar application
// that imports the file again updates its events instead of adding them twice.
namespace OWCalendarWriter {

// The calendar's text, with `now` as each event's time stamp.
QString calendarText(ObjectContext &context, const QDateTime &now);
// Writes the calendar to `path` in one piece (the old file stays whole when writing fails).
// On failure answers false and puts a sentence for the user into `error`.
[[nodiscard]] bool writeCalendar(ObjectContext &context, const QString &path, const QDateTime &now,
                                 QString *error);

// The UIDs of the events of an item's warranty and of a task.
QString warrantyEventUid(const QString &itemUid);
QString taskEventUid(const QString &taskUid);

} // namespace OWCalendarWriter
