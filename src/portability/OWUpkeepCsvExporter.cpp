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
#include <QFileInfo>

namespace {

QString isoDay(const QDateTime &date)
{
    const QDate day = OWFormatting::calendarDay(date);
    return day.isValid() ? day.toString(Qt::ISODate) : QString();
}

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
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" Upkeep.csv"));
}

qint64 OWUpkeepCsvExporter::exportUpkeep(ObjectContext &context, Building *building,
                                         const QString &path, QString *error)
{
    const QDateTime now = OWClock::now();
    QByteArray text =
        OWCsv::formatRecord(
            {QStringLiteral("Building"), QStringLiteral("Room"), QStringLiteral("Item"),
             QStringLiteral("Item UID"), QStringLiteral("Task"), QStringLiteral("Every"),
             QStringLiteral("Unit"), QStringLiteral("Last Done"), QStringLiteral("Next Due"),
             QStringLiteral("Task Notes"), QStringLiteral("Done On"), QStringLiteral("Cost"),
             QStringLiteral("Note"), QStringLiteral("File")})
            .toUtf8();
    qint64 rows = 0;
    QList<Building *> buildings =
        context.fetch<Building>({}, ObjectContext::Order::ByName).value_or(QList<Building *>());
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
                    if (records.isEmpty()) {
                        text +=
                            OWCsv::formatRecord(taskFields + QStringList{{}, {}, {}, {}}).toUtf8();
                        ++rows;
                    }
                    for (const MaintenanceRecord *record : records) {
                        const Attachment *invoice = record->invoice();
                        text +=
                            OWCsv::formatRecord(
                                taskFields +
                                QStringList{isoDay(record->date()),
                                            record->hasCost()
                                                ? OWItemCsvExporter::formatValue(record->cost())
                                                : QString(),
                                            record->note(), invoice ? invoice->name() : QString()})
                                .toUtf8();
                        ++rows;
                    }
                }
            }
        }
    }
    if (rows == 0)
        return 0;
    OWDurableFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
        if (error)
            *error =
                QCoreApplication::translate("OWUpkeepCsvExporter", "“%1” cannot be written: %2")
                    .arg(QDir::toNativeSeparators(path), file.errorString());
        return -1;
    }
    return rows;
}
