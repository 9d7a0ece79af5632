/*
 * Builds the calendar as a tree of libical components, turns the tree into text and writes that
 * text to disk. calendarText walks the items by name and hangs an event under the calendar for
 * each warranty end and each task with a valid due day; both kinds start from the same all-day
 * event and then gain their location and description. Events are owned by smart pointers until the
 * calendar takes them over, so leaving early frees what was built. writeCalendar relies on
 * calendarText for the content and adds only the file handling and the error sentence.
 */
#include "upkeep/OWCalendarWriter.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWDueDates.h"
#include "model/OWDurableFile.h"
#include "model/OWFormatting.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include <QCoreApplication>

#include <libical/ical.h>

#include <cstdlib>
#include <memory>

namespace {

// Frees a component together with the components and properties attached to it, so only the root
// of a tree may be held by a Component.
struct ComponentDeleter
{
    void operator()(icalcomponent *component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// Starts from libical's null date because that one is marked as a date without a time; the
// property made from it is then written as a plain day, which no time zone can shift.
icaltimetype dayValue(const QDate &day)
{
    icaltimetype value = icaltime_null_date();
    value.year = day.year();
    value.month = day.month();
    value.day = day.day();
    return value;
}

// Whole seconds since the epoch, tied to the UTC zone so that the stamp is written as UTC and not
// as a floating local time.
icaltimetype utcValue(const QDateTime &moment)
{
    return icaltime_from_timet_with_zone(time_t(moment.toSecsSinceEpoch()), 0,
                                         icaltimezone_get_utc_timezone());
}

// Leaves the property out when the text is empty, so callers can pass optional fields unchecked.
// The UTF-8 bytes live only until the end of the statement, which is enough because libical copies
// the string it is given.
void addText(icalcomponent *event, icalproperty *(*make)(const char *), const QString &text)
{
    if (!text.isEmpty())
        icalcomponent_add_property(event, make(text.toUtf8().constData()));
}

// "Kitchen, Home": where the item is, for the event's location.
QString placeOf(const Item &item)
{
    const Room *room = item.inRoom();
    if (!room)
        return {};
    // A room without a building still gives a location, its own name; an item without a room gives
    // an empty string, which addText then drops.
    const Building *building = room->inBuilding();
    return building ? QCoreApplication::translate("OWCalendarWriter", "%1, %2")
                          .arg(room->name(), building->name())
                    : room->name();
}

// Makes the part that warranty and task events share. The caller owns the result until it releases
// it into a calendar.
Component allDayEvent(const QString &uid, const QDate &day, const QDateTime &now,
                      const QString &summary)
{
    Component event(icalcomponent_new_vevent());
    addText(event.get(), icalproperty_new_uid, uid);
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(utcValue(now)));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(dayValue(day)));
    // The end day of an all-day event is exclusive: an event on 10 May starts on the 10th and ends
    // on the 11th to cover exactly one day.
    icalcomponent_add_property(event.get(), icalproperty_new_dtend(dayValue(day.addDays(1))));
    addText(event.get(), icalproperty_new_summary, summary);
    // Transparent events do not mark the day as busy in the user's calendar.
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

// The rule that repeats a task from its due day. A monthly or yearly task due on a day that
// some months lack (the 29th to the 31st) falls on the last day of those months, as the
// application's own date arithmetic has it.
icalrecurrencetype recurrenceOf(const MaintenanceTask &task, const QDate &due)
{
    icalrecurrencetype rule;
    // Clearing marks all the by-lists as unused and must come before any field is set; the
    // structure is otherwise uninitialized.
    icalrecurrencetype_clear(&rule);
    // The interval field is a short. Capping first turns a count of 40000 into 32767, where a bare
    // cast would wrap to a negative number.
    rule.interval = short(std::min<qint64>(task.intervalCount(), SHRT_MAX));
    switch (task.intervalUnit()) {
    case MaintenanceTask::Days:
        rule.freq = ICAL_DAILY_RECURRENCE;
        break;
    case MaintenanceTask::Weeks:
        rule.freq = ICAL_WEEKLY_RECURRENCE;
        break;
    case MaintenanceTask::Months:
        rule.freq = ICAL_MONTHLY_RECURRENCE;
        break;
    case MaintenanceTask::Years:
        rule.freq = ICAL_YEARLY_RECURRENCE;
        break;
    }
    const bool monthly = task.intervalUnit() == MaintenanceTask::Months;
    const bool yearly = task.intervalUnit() == MaintenanceTask::Years;
    // Other due days exist in each month or year they recur in, so frequency and interval alone
    // describe them. A yearly task needs the extra lists only for 29 February.
    if ((monthly && due.day() > 28) || (yearly && due.month() == 2 && due.day() == 29)) {
        int n = 0;
        // Offers every day from the 28th to the due day as a candidate. Due on the 31st, the list
        // is 28, 29, 30, 31; April has the first three, and February of a common year only the
        // 28th.
        for (int day = 28; day <= due.day(); ++day)
            rule.by_month_day[n++] = short(day);
        // The array has no separate length: this value ends the list, here and in the two lists
        // below.
        rule.by_month_day[n] = ICAL_RECURRENCE_ARRAY_MAX;
        if (yearly) {
            // Ties the candidates to February; without it, a yearly rule with month days would
            // look for them in the other months too.
            rule.by_month[0] = short(due.month());
            rule.by_month[1] = ICAL_RECURRENCE_ARRAY_MAX;
        }
        // Position -1 keeps only the last candidate of each period: 30 April or 28 February for a
        // task due on the 31st. Without it the task would recur on each of the listed days.
        rule.by_set_pos[0] = -1;
        rule.by_set_pos[1] = ICAL_RECURRENCE_ARRAY_MAX;
    }
    return rule;
}

// The fallback is built from the object's id: id 7 gives "id7", which the UID functions below then
// wrap like any other uid.
QString uidOr(const QString &uid, const ManagedObject &object)
{
    // Objects without a uid (none are made so) still get a UID that stays put.
    return uid.isEmpty() ? QStringLiteral("id%1").arg(object.objectId()) : uid;
}

} // namespace

// The prefix keeps a warranty's event apart from a task's even when both carry the same uid.
// Changing the format would make calendars that already imported the events add them a second
// time.
QString OWCalendarWriter::warrantyEventUid(const QString &itemUid)
{
    return QStringLiteral("warranty-%1@belvane").arg(itemUid);
}

QString OWCalendarWriter::taskEventUid(const QString &taskUid)
{
    return QStringLiteral("task-%1@belvane").arg(taskUid);
}

QString OWCalendarWriter::calendarText(ObjectContext &context, const QDateTime &now)
{
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid("-//Belvane//Belvane//EN"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    // A fetch that fails counts as an empty list, which leaves a calendar with its header
    // properties and no events.
    const QList<Item *> items =
        context.fetch<Item>({}, ObjectContext::Order::ByName).value_or(QList<Item *>());
    for (Item *item : items) {
        // Only the presence of an end date counts here, not whether it has passed, so warranties
        // that already ended are in the calendar too.
        if (const std::optional<QDateTime> end = OWDueDates::warrantyEnd(*item)) {
            Component event = allDayEvent(
                warrantyEventUid(uidOr(item->uid(), *item)), OWFormatting::calendarDay(*end), now,
                QCoreApplication::translate("OWCalendarWriter", "Warranty of %1 ends")
                    .arg(item->name()));
            addText(event.get(), icalproperty_new_location, placeOf(*item));
            QStringList details;
            if (!item->warrantyProvider().isEmpty())
                details << QCoreApplication::translate("OWCalendarWriter", "Provider: %1")
                               .arg(item->warrantyProvider());
            if (!item->warrantyContact().isEmpty())
                details << QCoreApplication::translate("OWCalendarWriter", "Contact: %1")
                               .arg(item->warrantyContact());
            // Provider and contact each get a line of their own; with neither, the joined text is
            // empty and no description is added.
            addText(event.get(), icalproperty_new_description, details.join(QLatin1Char('\n')));
            // The calendar owns the event from here on. Passing get() instead of release() would
            // free the event twice, once here and once with the calendar.
            icalcomponent_add_component(calendar.get(), event.release());
        }
        for (MaintenanceTask *task : item->containsMaintenanceTasks()) {
            // The event needs a valid first day, both as its start and to derive the recurrence
            // from, so a task without one is skipped.
            const QDate due = OWFormatting::calendarDay(OWDueDates::nextDue(*task, now));
            if (!due.isValid())
                continue;
            Component event = allDayEvent(taskEventUid(uidOr(task->uid(), *task)), due, now,
                                          QCoreApplication::translate("OWCalendarWriter", "%1: %2")
                                              .arg(item->name(), task->title()));
            icalcomponent_add_property(event.get(),
                                       icalproperty_new_rrule(recurrenceOf(*task, due)));
            addText(event.get(), icalproperty_new_location, placeOf(*item));
            addText(event.get(), icalproperty_new_description, task->notes());
            icalcomponent_add_component(calendar.get(), event.release());
        }
    }
    // The _r variant returns a buffer that belongs to the caller. It is copied into the QString
    // before it is freed, and a null result becomes an empty string.
    char *text = icalcomponent_as_ical_string_r(calendar.get());
    QString result = text ? QString::fromUtf8(text) : QString();
    std::free(text);
    return result;
}

bool OWCalendarWriter::writeCalendar(ObjectContext &context, const QString &path,
                                     const QDateTime &now, QString *error)
{
    const QByteArray bytes = calendarText(context, now).toUtf8();
    OWDurableFile file(path);
    // The order matters: commit runs only after the file opened and every byte was accepted, so a
    // short write is never committed. `error` is written without a check and must not be null.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QCoreApplication::translate("OWCalendarWriter",
                                             "The calendar could not be written to “%1”: %2.")
                     .arg(path, file.errorString());
        return false;
    }
    return true;
}
