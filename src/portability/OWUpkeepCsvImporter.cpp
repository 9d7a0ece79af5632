/*
 * Reads a CSV table of maintenance tasks and their history into an ObjectContext, or counts what
 * doing so would change. survey() and importFile() share run(), which finds the columns by name,
 * turns a record into an OWUpkeepCsvRow and passes it to an Applier, whose m_survey flag decides
 * whether objects are made and changed. The Applier remembers the tasks and entries that the file
 * has already brought, so the rows of one task meet in one object. A row that cannot be used is
 * noted as a problem and reading goes on, while a wrong header or a read error ends the run.
 */
#include "portability/OWUpkeepCsvImporter.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "portability/OWCsvReader.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWUpkeepCsvExporter.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace {

// The values index the names of OWUpkeepCsvExporter::header(), so both must keep the same order,
// and ColumnCount must equal the number of names there, 16.
enum Column
{
    BuildingColumn,
    RoomColumn,
    ItemColumn,
    ItemUidColumn,
    TaskColumn,
    EveryColumn,
    UnitColumn,
    LastDoneColumn,
    // Known but not read: the export works this date out from the task, so the file's value has
    // nothing to set.
    NextDueColumn,
    TaskNotesColumn,
    DoneOnColumn,
    CostColumn,
    NoteColumn,
    FileColumn,
    TaskUidColumn,
    EntryUidColumn,
    ColumnCount
};

// Where each column of the export is in a file's header (-1: not there), by name.
QList<int> columnsOf(const QStringList &header)
{
    const QStringList names = OWUpkeepCsvExporter::header();
    QList<int> columns(ColumnCount, -1);
    for (qsizetype c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed();
        for (int k = 0; k < ColumnCount; ++k) {
            // A filled column is skipped, so the first of two equal names wins; a name that the
            // export does not have is ignored. “ task uid ” in fourth place sets columns[14] to 3.
            if (columns[k] < 0 && name.compare(names[k], Qt::CaseInsensitive) == 0)
                columns[k] = int(c);
        }
    }
    return columns;
}

QString unneutralized(const QString &text)
{
    // Undoes OWItemCsvExporter::neutralized(): “'=A1” becomes “=A1”, while “'tis” keeps its
    // apostrophe, because no formula character follows.
    if (text.size() >= 2 && text[0] == QLatin1Char('\'') &&
        QStringView(u"=+-@\t\r").contains(text[1]))
        return text.mid(1);
    return text;
}

std::optional<int> unitFromText(const QString &input)
{
    const QString text = input.trimmed().toLower();
    if (text.isEmpty())
        return int(MaintenanceTask::Months);
    static const QStringList singular{QStringLiteral("day"), QStringLiteral("week"),
                                      QStringLiteral("month"), QStringLiteral("year")};
    // “Weeks”, “week” and “1” all give 1. setTask() casts this index to MaintenanceTask::Unit, so
    // the words must stand in the order of that enum's values.
    for (int unit = 0; unit < 4; ++unit) {
        if (text == singular[unit] || text == singular[unit] + QLatin1Char('s') ||
            text == QString::number(unit))
            return unit;
    }
    return std::nullopt;
}

// A date of the file: the start of that day in the user's zone, or the moment it names.
std::optional<QDateTime> momentFromText(const QString &text)
{
    const std::optional<OWCsvDate> date = OWItemCsvImporter::parseDateWith(0, text);
    if (!date)
        return std::nullopt;
    const QDateTime moment = date->time ? QDateTime(date->date, *date->time).toUTC()
                                        : OWFormatting::startOfCalendarDay(date->date);
    if (!moment.isValid() || !OWInputLimits::isStorableDate(moment))
        return std::nullopt;
    return moment;
}

// Reads one record; answers the reason when it cannot be imported.
QString readRow(const OWCsv::Record &record, qsizetype fieldCount, const QList<int> &columns,
                OWUpkeepCsvRow &row)
{
    // Checked before any cell is taken, since in a row with a cell too many or too few the values
    // would land in the wrong columns.
    if (record.fieldCount != fieldCount)
        return OWUpkeepCsvImporter::tr("expected %1 fields, found %2")
            .arg(fieldCount)
            .arg(record.fieldCount);
    // run() uses one row for all records, and empty cells below leave lastDone, doneOn and cost
    // untouched, so without this a date or cost of the record before would carry over.
    row = OWUpkeepCsvRow{};
    row.line = record.line;
    auto cell = [&](Column column) {
        const int c = columns[column];
        // A column that the file lacks reads as an empty cell. The apostrophe is taken off before
        // callers trim, because it may guard a leading tab.
        return c < 0 ? QString() : unneutralized(record.fields.value(c));
    };
    row.building = cell(BuildingColumn).trimmed();
    row.room = cell(RoomColumn).trimmed();
    row.item = cell(ItemColumn).trimmed();
    row.itemUid = cell(ItemUidColumn).trimmed();
    row.title = cell(TaskColumn).trimmed();
    row.taskNotes = cell(TaskNotesColumn);
    row.note = cell(NoteColumn);
    row.file = cell(FileColumn).trimmed();
    row.taskUid = cell(TaskUidColumn).trimmed();
    row.entryUid = cell(EntryUidColumn).trimmed();
    if (row.title.isEmpty())
        return OWUpkeepCsvImporter::tr("the row names no task");
    if (row.title.size() > OWInputLimits::kMaximumNameLength)
        return OWUpkeepCsvImporter::tr("the task’s title is longer than %1 characters")
            .arg(OWInputLimits::kMaximumNameLength);
    if (row.itemUid.isEmpty() && row.item.isEmpty())
        return OWUpkeepCsvImporter::tr("the row names no item");
    const QString every = cell(EveryColumn).trimmed();
    if (!every.isEmpty()) {
        bool ok = false;
        row.every = every.toLongLong(&ok);
        if (!ok || row.every < 1 || row.every > 9999)
            return OWUpkeepCsvImporter::tr("“%1” is not a number from 1 to 9999 (Every)")
                .arg(every);
    }
    const std::optional<int> unit = unitFromText(cell(UnitColumn));
    if (!unit)
        return OWUpkeepCsvImporter::tr("“%1” is not days, weeks, months or years (Unit)")
            .arg(cell(UnitColumn));
    row.unit = *unit;
    auto readMoment = [](const QString &text, std::optional<QDateTime> &into) {
        // An empty cell is a success that sets nothing; false is kept for text that is no usable
        // date.
        if (text.trimmed().isEmpty())
            return true;
        into = momentFromText(text);
        return into.has_value();
    };
    if (!readMoment(cell(LastDoneColumn), row.lastDone))
        return OWUpkeepCsvImporter::tr("“%1” is not a date like 2019-03-14 (Last Done)")
            .arg(cell(LastDoneColumn));
    if (!readMoment(cell(DoneOnColumn), row.doneOn))
        return OWUpkeepCsvImporter::tr("“%1” is not a date like 2019-03-14 (Done On)")
            .arg(cell(DoneOnColumn));
    const QString cost = cell(CostColumn).trimmed();
    if (!cost.isEmpty()) {
        row.cost = OWItemCsvImporter::parseValue(cost);
        if (!row.cost)
            row.cost = OWItemCsvImporter::parseLocaleValue(cost);
        if (!row.cost || *row.cost < 0 || *row.cost > OWInputLimits::kMaximumAmount)
            return OWUpkeepCsvImporter::tr("“%1” is not an amount (Cost)").arg(cost);
    }
    // apply() stops after the task when Done On is empty, so a cost, note or file in such a row
    // would be dropped without a word. A row with all four empty is a task without history and
    // passes.
    if (!row.doneOn && (row.cost || !row.note.isEmpty() || !row.file.isEmpty()))
        return OWUpkeepCsvImporter::tr("the entry has no date (Done On)");
    return {};
}

// Applies the rows of a file to the store, or, in a survey, only counts what it would do.
class Applier
{
public:
    Applier(const OWUpkeepItemLinks &links, bool asCopies, bool survey, const QList<int> &columns,
            ObjectContext &context)
        : m_links(links), m_asCopies(asCopies), m_survey(survey), m_context(context),
          m_taskUids(columns[TaskUidColumn] >= 0), m_entryUids(columns[EntryUidColumn] >= 0)
    {
        for (MaintenanceTask *task :
             context.fetch<MaintenanceTask>().value_or(QList<MaintenanceTask *>{})) {
            if (!task->uid().isEmpty())
                m_storeTasks.insert(task->uid(), task);
        }
        for (MaintenanceRecord *entry :
             context.fetch<MaintenanceRecord>().value_or(QList<MaintenanceRecord *>{})) {
            if (!entry->uid().isEmpty())
                m_storeEntries.insert(entry->uid(), entry);
        }
    }

    // Answers the reason when the row has no item to belong to.
    QString apply(const OWUpkeepCsvRow &row)
    {
        Item *item = nullptr;
        // True with a null item is possible: in a survey it stands for an item that the import has
        // yet to make. An import needs links that hold real items, because setEntry() reads the
        // item's attachments.
        if (!findItem(row, item))
            return row.itemUid.isEmpty()
                       ? OWUpkeepCsvImporter::tr("there is no item “%1” in “%2”")
                             .arg(row.item, row.room)
                       : OWUpkeepCsvImporter::tr("there is no item with the UID %1 (“%2”)")
                             .arg(row.itemUid, row.item);
        // Rows with one key belong to one task. Without a task UID, or for copies, the key is the
        // item's address, a tab and the title; when a survey has no item yet, the row's item UID
        // or name key takes the address's place.
        const QString taskKey =
            row.taskUid.isEmpty() || m_asCopies
                ? (item ? QString::number(quintptr(item))
                        : (row.itemUid.isEmpty() ? itemKey(row) : row.itemUid)) +
                      QLatin1Char('\t') + row.title
                : row.taskUid;
        MaintenanceTask *task = nullptr;
        auto known = m_fileTasks.constFind(taskKey);
        // The iterator is tested and not the task, as a survey stores null for a task still to be
        // made. Later rows of the task skip the block below, so its fields come from its first
        // row: three dated rows with different entry UIDs count as one task and three entries.
        if (known != m_fileTasks.cend()) {
            task = *known;
        } else {
            if (!m_asCopies) {
                if (!row.taskUid.isEmpty())
                    task = m_storeTasks.value(row.taskUid);
                // Titles are compared just when the file has no Task UID column; where it has one,
                // a UID unknown to the store, or an empty one, means a new task.
                if (!task && !m_taskUids && item) {
                    const QList<MaintenanceTask *> tasks = item->containsMaintenanceTasks();
                    for (MaintenanceTask *candidate : tasks) {
                        if (candidate->title() == row.title) {
                            task = candidate;
                            break;
                        }
                    }
                }
            }
            // Counted before setTask() makes task non-null. The tasks count includes the updates,
            // so the new ones are tasks minus taskUpdates.
            if (task)
                ++m_counts.taskUpdates;
            ++m_counts.tasks;
            if (!m_survey)
                task = setTask(task, row, item);
            m_fileTasks.insert(taskKey, task);
        }
        if (!row.doneOn)
            return {};
        MaintenanceRecord *entry = nullptr;
        if (!row.entryUid.isEmpty() && !m_asCopies) {
            if (m_fileEntries.contains(row.entryUid))
                return {}; // the same entry twice in one file
            entry = m_storeEntries.value(row.entryUid);
        }
        // Without an Entry UID column an entry is recognised by date, note and cost together, so
        // that importing such a file twice does not double the history.
        if (!entry && !m_entryUids && !m_asCopies && task) {
            const QList<MaintenanceRecord *> entries = task->containsRecords();
            for (MaintenanceRecord *candidate : entries) {
                if (candidate->date() == *row.doneOn && candidate->note() == row.note &&
                    candidate->hasCost() == row.cost.has_value() &&
                    (!row.cost || candidate->cost() == *row.cost)) {
                    entry = candidate;
                    break;
                }
            }
        }
        if (entry)
            ++m_counts.entryUpdates;
        ++m_counts.entries;
        if (!row.entryUid.isEmpty())
            m_fileEntries.insert(row.entryUid);
        if (!m_survey)
            setEntry(entry, row, task, item);
        return {};
    }

    const OWUpkeepCsvSurvey &counts() const { return m_counts; }
    OWUpkeepCsvSurvey &counts() { return m_counts; }

private:
    QString itemKey(const OWUpkeepCsvRow &row) const
    {
        // Must give the same key as loadStoreItems() and the links use: with no building or room
        // in the row, links for “House” and an item “Boiler”, the parts are House, Unsorted and
        // Boiler.
        const QString building =
            m_links.oneBuilding || row.building.isEmpty() ? m_links.building : row.building;
        return OWUpkeepItemLinks::nameKey(
            building, row.room.isEmpty() ? QStringLiteral("Unsorted") : row.room, row.item);
    }

    // The item of a row: the one the items file's row became, or one of the store. In a survey
    // an item that the import makes is found as null.
    bool findItem(const OWUpkeepCsvRow &row, Item *&item)
    {
        if (!row.itemUid.isEmpty()) {
            auto linked = m_links.byUid.constFind(row.itemUid);
            if (linked != m_links.byUid.cend()) {
                item = *linked;
                return true;
            }
        }
        const QString key = itemKey(row);
        // A row with a UID is not matched by name, here or in the store, since another item of the
        // same name would get its tasks.
        if (row.itemUid.isEmpty()) {
            auto linked = m_links.byName.constFind(key);
            if (linked != m_links.byName.cend()) {
                item = *linked;
                return true;
            }
        }
        loadStoreItems();
        item = row.itemUid.isEmpty() ? m_storeItemsByName.value(key)
                                     : m_storeItemsByUid.value(row.itemUid);
        return item != nullptr;
    }

    void loadStoreItems()
    {
        if (m_storeItemsLoaded)
            return;
        m_storeItemsLoaded = true;
        for (Item *item : m_context.fetch<Item>().value_or(QList<Item *>{})) {
            if (!item->uid().isEmpty())
                m_storeItemsByUid.insert(item->uid(), item);
            const Room *room = item->inRoom();
            const Building *building = room ? room->inBuilding() : nullptr;
            if (building) {
                const QString key =
                    OWUpkeepItemLinks::nameKey(building->name(), room->name(), item->name());
                // The first item under a name stays. Items outside a room with a building can be
                // found by UID alone.
                if (!m_storeItemsByName.contains(key))
                    m_storeItemsByName.insert(key, item);
            }
        }
    }

    MaintenanceTask *setTask(MaintenanceTask *task, const OWUpkeepCsvRow &row, Item *item)
    {
        const bool fresh = task == nullptr;
        if (fresh) {
            task = m_context.insertNewObject<MaintenanceTask>();
            // The file's UID is kept so that a second import finds this task as an update; a copy
            // gets a UID of its own, so that it does not share one with the task it was copied
            // from.
            const bool keepUid =
                !m_asCopies && !row.taskUid.isEmpty() && !m_storeTasks.contains(row.taskUid);
            task->setUid(keepUid ? row.taskUid : OWUIDMaker::makeUID());
            m_storeTasks.insert(task->uid(), task);
        }
        if (fresh || task->title() != row.title)
            task->setTitle(row.title);
        if (fresh || task->intervalCount() != row.every)
            task->setIntervalCount(row.every);
        if (fresh || task->intervalUnit() != row.unit)
            task->setIntervalUnit(MaintenanceTask::Unit(row.unit));
        if (!row.lastDone && task->hasLastDone())
            task->setValue(MaintenanceTask::LastDone, QVariant());
        else if (row.lastDone && (!task->hasLastDone() || task->lastDone() != *row.lastDone))
            task->setLastDone(*row.lastDone);
        // A new task gets notes just when there are some; for one in the store, empty notes in the
        // file clear the old ones.
        if (fresh ? !row.taskNotes.isEmpty() : task->notes() != row.taskNotes)
            task->setNotes(row.taskNotes);
        if (task->forItem() != item)
            task->setForItem(item);
        return task;
    }

    void setEntry(MaintenanceRecord *entry, const OWUpkeepCsvRow &row, MaintenanceTask *task,
                  Item *item)
    {
        // Works like setTask(); row.doneOn must be set, which apply() sees to by returning earlier
        // without it.
        const bool fresh = entry == nullptr;
        if (fresh) {
            entry = m_context.insertNewObject<MaintenanceRecord>();
            const bool keepUid =
                !m_asCopies && !row.entryUid.isEmpty() && !m_storeEntries.contains(row.entryUid);
            entry->setUid(keepUid ? row.entryUid : OWUIDMaker::makeUID());
            m_storeEntries.insert(entry->uid(), entry);
        }
        if (entry->date() != *row.doneOn)
            entry->setDate(*row.doneOn);
        if (!row.cost && entry->hasCost())
            entry->setValue(MaintenanceRecord::Cost, QVariant());
        else if (row.cost && (!entry->hasCost() || entry->cost() != *row.cost))
            entry->setCost(*row.cost);
        if (fresh ? !row.note.isEmpty() : entry->note() != row.note)
            entry->setNote(row.note);
        // The file kept with the entry is one of the item's attachments, by its name.
        Attachment *invoice = nullptr;
        if (!row.file.isEmpty()) {
            const QList<Attachment *> attachments = item->containsAttachments();
            for (Attachment *attachment : attachments) {
                if (!attachment->isDeleted() && attachment->name() == row.file) {
                    invoice = attachment;
                    break;
                }
            }
        }
        // A name that was found is linked and an empty cell removes the link, but a name that
        // matches no attachment leaves the present link alone.
        if (entry->invoice() != invoice && (invoice || row.file.isEmpty()))
            entry->setInvoice(invoice);
        if (entry->forTask() != task)
            entry->setForTask(task);
    }

    // Held by reference, so the links must outlive the Applier.
    const OWUpkeepItemLinks &m_links;
    bool m_asCopies;
    bool m_survey;
    ObjectContext &m_context;
    bool m_taskUids;  // the file has a Task UID column
    bool m_entryUids; // and an Entry UID column
    QHash<QString, MaintenanceTask *> m_storeTasks;
    QHash<QString, MaintenanceRecord *> m_storeEntries;
    QHash<QString, MaintenanceTask *> m_fileTasks; // by the file's task UID, or item and title
    QSet<QString> m_fileEntries;
    bool m_storeItemsLoaded = false;
    QHash<QString, Item *> m_storeItemsByUid;
    QHash<QString, Item *> m_storeItemsByName;
    OWUpkeepCsvSurvey m_counts;
};

// Reads the file and hands every row that reads to `applier`.
bool run(const QString &path, const OWUpkeepItemLinks &links, bool asCopies, bool survey,
         ObjectContext &context, OWUpkeepCsvSurvey &result)
{
    result = OWUpkeepCsvSurvey{};
    result.path = path;
    OWCsvReader reader;
    if (!reader.open(path)) {
        result.error = reader.error();
        return false;
    }
    const QList<int> columns = columnsOf(reader.header());
    if (!OWUpkeepCsvImporter::isUpkeepHeader(reader.header())) {
        result.error = OWUpkeepCsvImporter::tr("“%1” does not hold upkeep tasks: its first row "
                                               "names no Task and no Item UID column.")
                           .arg(QFileInfo(path).fileName());
        return false;
    }
    Applier applier(links, asCopies, survey, columns, context);
    OWUpkeepCsvRow row;
    while (std::optional<OWCsv::Record> record = reader.next()) {
        // Skipped ahead of readRow(), which would report it for its number of fields.
        if (record->fields.size() == 1 && record->fields.first().trimmed().isEmpty())
            continue; // a blank line
        QString reason = readRow(*record, reader.header().size(), columns, row);
        if (reason.isEmpty())
            reason = applier.apply(row);
        if (!reason.isEmpty())
            result.problems.append({record->line, reason});
    }
    // The loop ends at the end of the file and at a read error alike; the error text tells them
    // apart. An import that stops here has already applied the rows before it, and nothing here
    // takes them out of the context again.
    if (!reader.error().isEmpty()) {
        result.error = reader.error();
        return false;
    }
    // Kept aside, because assigning the counts replaces the whole result, path and problems
    // included.
    const QList<OWUpkeepCsvProblem> problems = result.problems;
    result = applier.counts();
    result.path = path;
    result.problems = problems;
    return true;
}

} // namespace

QString OWUpkeepItemLinks::nameKey(const QString &building, const QString &room,
                                   const QString &name)
{
    // The line breaks keep the parts apart: without them, room “A” with item “BC” and room “AB”
    // with item “C” would give one key.
    return building + QLatin1Char('\n') + room + QLatin1Char('\n') + name;
}

QString OWUpkeepCsvImporter::fileBeside(const QString &csvPath)
{
    if (csvPath.isEmpty())
        return {};
    const QString path = OWUpkeepCsvExporter::upkeepFileFor(csvPath);
    return QFileInfo(path).isFile() && QFileInfo(path) != QFileInfo(csvPath) ? path : QString();
}

bool OWUpkeepCsvImporter::isUpkeepHeader(const QStringList &header)
{
    const QList<int> columns = columnsOf(header);
    // A header of Item, Task and Every is enough; the cells of columns that are absent read as
    // empty.
    return columns[TaskColumn] >= 0 && columns[EveryColumn] >= 0 &&
           (columns[ItemUidColumn] >= 0 || columns[ItemColumn] >= 0);
}

QString OWUpkeepCsvImporter::refusalAsItems(const QString &path)
{
    // Worked out from the name alone: whether the items file still exists is not looked at.
    const QString items = OWUpkeepCsvExporter::itemsFileFor(path);
    if (items.isEmpty())
        return tr("“%1” holds upkeep tasks, not items. Import the items file that was exported "
                  "with it: its tasks come along.")
            .arg(QFileInfo(path).fileName());
    return tr("“%1” holds upkeep tasks, not items. Import “%2” beside it: its tasks come along.")
        .arg(QFileInfo(path).fileName(), QFileInfo(items).fileName());
}

OWUpkeepCsvSurvey OWUpkeepCsvImporter::survey(const QString &path, const OWUpkeepItemLinks &links,
                                              bool asCopies, ObjectContext &context)
{
    OWUpkeepCsvSurvey result;
    run(path, links, asCopies, true, context, result);
    return result;
}

bool OWUpkeepCsvImporter::importFile(const QString &path, const OWUpkeepItemLinks &links,
                                     bool asCopies, ObjectContext &context, QString *error,
                                     OWUpkeepCsvSurvey *done)
{
    OWUpkeepCsvSurvey result;
    const bool ok = run(path, links, asCopies, false, context, result);
    if (!ok && error)
        *error = result.error;
    // Filled after a failure as well, with the path, the error and the problems met so far, but
    // without the counts.
    if (done)
        *done = result;
    return ok;
}
