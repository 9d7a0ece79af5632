#pragma once

#include <QString>

class Building;
class ObjectContext;

// The upkeep tasks and their history as CSV beside an items export: one row per history
// entry, and one for each task that has none yet, sorted by building, room, item and task.
// Columns: Building, Room, Item, Item UID, Task, Every, Unit (days, weeks, months, years),
// Last Done, Next Due, Task Notes, Done On, Cost, Note, File. Dates ISO 8601.
namespace OWUpkeepCsvExporter {

// "<name> Upkeep.csv" beside the items file `csvPath`.
QString upkeepFileFor(const QString &csvPath);
// Writes the tasks of the building's items (every building's with none) into `path`; writes
// nothing and answers 0 when there are no tasks. Answers the rows written, or -1 with `error`.
qint64 exportUpkeep(ObjectContext &context, Building *building, const QString &path,
                    QString *error);

} // namespace OWUpkeepCsvExporter
