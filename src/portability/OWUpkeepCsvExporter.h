#pragma once

#include <QString>

class Building;
class ObjectContext;

// The upkeep tasks and their history as CSV beside an items export: one row per history
// entry, and one for each task that has none yet, sorted by building, room, item and task.
// Columns: Building, Room, Item, Item UID, Task, Every, Unit (days, weeks, months, years),
// Last Done, Next Due, Task Notes, Done On, Cost, Note, File, Task UID, Entry UID. Dates
// ISO 8601 (with the time of day when it is not midnight); cells that a spreadsheet would take
// for a formula get a leading apostrophe, as in the items file. OWUpkeepCsvImporter reads it.
namespace OWUpkeepCsvExporter {

// "<name> Upkeep.csv" beside the items file `csvPath`.
QString upkeepFileFor(const QString &csvPath);
// Writes the tasks of the building's items (every building's with none) into `path`; writes
// nothing and answers 0 when there are no tasks (an older file of that name is removed, so
// that an import beside the items never brings back tasks deleted since). Answers the rows
// written, or -1 with `error`.
qint64 exportUpkeep(ObjectContext &context, Building *building, const QString &path,
                    bool byteOrderMark, QString *error);
// The items file beside which `upkeepPath` was written; empty when its name is not one that
// upkeepFileFor() makes.
QString itemsFileFor(const QString &upkeepPath);
// The header an export writes.
QStringList header();

} // namespace OWUpkeepCsvExporter
