/*
 * Flattens maintenance tasks and their records into one CSV table by walking buildings, rooms,
 * items, tasks and records, with the task's ten cells repeated on the row of each record. The text
 * is built in memory first, since the ending depends on the number of rows: with none, an earlier
 * export at that path is removed, otherwise the text is written in one go. The two file name
 * functions work in opposite directions, which lets an importer go from either file to the other.
 */
#include "portability/OWUpkeepCsvExporter.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWDueDates.h"
#include "model/OWDurableFile.h"
#include "model/OWFormatting.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "portability/OWCsv.h"
#include "portability/OWItemCsvExporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The calendar day, with the time of day when the moment is not the day's start.
QString isoDay(const QDateTime &date)
{
    // An invalid moment gives an empty cell. The start of 14 March 2019 becomes 2019-03-14, which
    // the importer turns back into the start of that day; any other moment would lose its time of
    // day in that form.
    const QDate day = OWFormatting::calendarDay(date);
    if (!day.isValid())
        return {};
    if (OWFormatting::startOfCalendarDay(day) == date)
        return day.toString(Qt::ISODate);
    return OWItemCsvExporter::formatDateTime(date);
}

// These words are part of the file format and stay untranslated, because unitFromText() compares
// with them. A value outside the four gives an empty cell, which reads back as months.
QString unitName(MaintenanceTask::Unit unit)
{
    switch (unit) {
    case MaintenanceTask::Days:
        return QStringLiteral("days");
    case MaintenanceTask::Weeks:
        return QStringLiteral("weeks");
    case MaintenanceTask::Months:
        return QStringLiteral("months");
    case MaintenanceTask::Years:
        return QStringLiteral("years");
    }
    return {};
}

} // namespace

QString OWUpkeepCsvExporter::upkeepFileFor(const QString &csvPath)
{
    const QFileInfo info(csvPath);
    // Just the last extension goes: Home.2024.csv gives “Home.2024 Upkeep.csv”.
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" Upkeep.csv"));
}

QString OWUpkeepCsvExporter::itemsFileFor(const QString &upkeepPath)
{
    const QFileInfo info(upkeepPath);
    const QString suffix = QStringLiteral(" Upkeep");
    const QString base = info.completeBaseName();
    // “Home Upkeep.csv” leads to Home.csv; a file named just “ Upkeep.csv” has no name left for
    // the items file.
    if (!base.endsWith(suffix) || base.size() == suffix.size())
        return {};
    return info.dir().filePath(base.chopped(suffix.size()) + QStringLiteral(".csv"));
}

// The order is shared with the cells built in exportUpkeep() and with the importer's Column
// values; a change in one place must be made in all three.
QStringList OWUpkeepCsvExporter::header()
{
    return {QStringLiteral("Building"),   QStringLiteral("Room"),      QStringLiteral("Item"),
            QStringLiteral("Item UID"),   QStringLiteral("Task"),      QStringLiteral("Every"),
            QStringLiteral("Unit"),       QStringLiteral("Last Done"), QStringLiteral("Next Due"),
            QStringLiteral("Task Notes"), QStringLiteral("Done On"),   QStringLiteral("Cost"),
            QStringLiteral("Note"),       QStringLiteral("File"),      QStringLiteral("Task UID"),
            QStringLiteral("Entry UID")};
}

qint64 OWUpkeepCsvExporter::exportUpkeep(ObjectContext &context, Building *building,
                                         const QString &path, bool byteOrderMark, QString *error)
{
    // Taken once, so that the due dates in all rows are reckoned from the same moment.
    const QDateTime now = OWClock::now();
    QByteArray text = byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    text += OWCsv::formatRecord(header()).toUtf8();
    // Takes the fields by value, since it rewrites them; unneutralized() in the importer takes the
    // apostrophe off again.
    auto line = [](QStringList fields) {
        for (QString &cell : fields)
            cell = OWItemCsvExporter::neutralized(cell);
        return OWCsv::formatRecord(fields).toUtf8();
    };
    qint64 rows = 0;
    // Without any task there is nothing to walk through (an export of many items stays quick).
    const bool anyTask =
        !context
             .fetch<MaintenanceTask>([](const MaintenanceTask *task) { return !task->isDeleted(); })
             .value_or(QList<MaintenanceTask *>{})
             .isEmpty();
    QList<Building *> buildings = !anyTask
                                      ? QList<Building *>()
                                      : context.fetch<Building>({}, ObjectContext::Order::ByName)
                                            .value_or(QList<Building *>());
    for (Building *b : std::as_const(buildings)) {
        if (building && b != building)
            continue;
        QList<Room *> rooms = b->containsRooms();
        context.sortByName(rooms);
        for (Room *room : std::as_const(rooms)) {
            QList<Item *> items = room->containsItems();
            context.sortByName(items);
            for (Item *item : std::as_const(items)) {
                if (item->isDeleted())
                    continue;
                for (MaintenanceTask *task : item->containsMaintenanceTasks()) {
                    const QStringList taskFields = {b->name(),
                                                    room->name(),
                                                    item->name(),
                                                    item->uid(),
                                                    task->title(),
                                                    QString::number(task->intervalCount()),
                                                    unitName(task->intervalUnit()),
                                                    task->hasLastDone() ? isoDay(task->lastDone())
                                                                        : QString(),
                                                    isoDay(OWDueDates::nextDue(*task, now)),
                                                    task->notes()};
                    const QList<MaintenanceRecord *> records = task->containsRecords();
                    // A task without history still gets a row, with Done On, Cost, Note, File and
                    // Entry UID empty: ten task cells and six more make the 16 of the header.
                    if (records.isEmpty()) {
                        text += line(taskFields + QStringList{{}, {}, {}, {}, task->uid(), {}});
                        ++rows;
                    }
                    for (const MaintenanceRecord *record : records) {
                        const Attachment *invoice = record->invoice();
                        text +=
                            line(taskFields +
                                 QStringList{isoDay(record->date()),
                                             record->hasCost()
                                                 ? OWItemCsvExporter::formatValue(record->cost())
                                                 : QString(),
                                             record->note(), invoice ? invoice->name() : QString(),
                                             task->uid(), record->uid()});
                        ++rows;
                    }
                }
            }
        }
    }
    if (rows == 0) {
        // An upkeep file of an earlier export would bring back tasks deleted since.
        QFile earlier(path);
        // The start of the file is looked at first, so that a file of the same name without “Item
        // UID” in its first 4096 bytes is left alone.
        if (earlier.open(QIODevice::ReadOnly) && earlier.read(4096).contains("Item UID")) {
            earlier.close();
            earlier.remove();
        }
        return 0;
    }
    OWDurableFile file(path);
    // A short write counts as a failure too, and commit() comes last, when the whole text has been
    // accepted.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error =
                QCoreApplication::translate("OWUpkeepCsvExporter", "“%1” cannot be written: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return -1;
    }
    return rows;
}
