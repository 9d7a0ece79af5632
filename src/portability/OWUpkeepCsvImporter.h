#pragma once

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Item;
class ObjectContext;

// One row of an upkeep file, read: a task, and one entry of its history or none.
struct OWUpkeepCsvRow
{
    int line = 0;
    QString building;
    QString room;
    QString item;
    QString itemUid;
    QString title;
    qint64 every = 1;
    int unit = 2; // a MaintenanceTask::Unit
    std::optional<QDateTime> lastDone;
    QString taskNotes;
    std::optional<QDateTime> doneOn; // none: a task without history
    std::optional<double> cost;
    QString note;
    QString file; // the name of the item's attachment kept with the entry
    QString taskUid;
    QString entryUid;
};

struct OWUpkeepCsvProblem
{
    int line = 0;
    QString reason;
};

// What an import of an upkeep file does (or did).
struct OWUpkeepCsvSurvey
{
    QString path;            // the upkeep file; empty when there is none
    qint64 tasks = 0;        // tasks it names
    qint64 taskUpdates = 0;  // of which are tasks of the inventory already
    qint64 entries = 0;      // history entries it holds
    qint64 entryUpdates = 0; // of which are in the inventory already
    QList<OWUpkeepCsvProblem> problems;
    QString error; // the file cannot be read at all
};

// The items an upkeep file's rows can belong to, besides those of the store: the items of
// the items file imported with it, by their UID in that file and by "building\nroom\nname".
// In a survey an item that the import makes is there as null.
struct OWUpkeepItemLinks
{
    QHash<QString, Item *> byUid;
    QHash<QString, Item *> byName;
    QString building;         // rows naming no building are in it
    bool oneBuilding = false; // every row is in `building`, whatever it names
    static QString nameKey(const QString &building, const QString &room, const QString &name);
};

// Reads the upkeep tasks and their history that an items export writes beside the items
// (OWUpkeepCsvExporter). A row belongs to the item of its Item UID (the item that the items
// file's row of that UID became, or the store's), or else to the item of its building, room
// and name. Tasks and entries whose UID is in the store are updated rather than made again
// (without UID columns, a task of the same title of the same item, and an entry of the same
// day, cost and note of the same task, are the same); with copies, everything is new.
class OWUpkeepCsvImporter
{
    Q_DECLARE_TR_FUNCTIONS(OWUpkeepCsvImporter)

public:
    // The upkeep file beside the items file `csvPath`, when there is one.
    static QString fileBeside(const QString &csvPath);
    // True for the header of an upkeep file.
    static bool isUpkeepHeader(const QStringList &header);
    // Why an upkeep file cannot be imported as items.
    static QString refusalAsItems(const QString &path);

    // Reads the whole file and says what an import would do.
    static OWUpkeepCsvSurvey survey(const QString &path, const OWUpkeepItemLinks &links,
                                    bool asCopies, ObjectContext &context);
    // Makes and updates the tasks and entries of the rows that read, in the context's current
    // undo step, without saving. False with `error` set when the file cannot be read; `done`
    // receives the counts.
    static bool importFile(const QString &path, const OWUpkeepItemLinks &links, bool asCopies,
                           ObjectContext &context, QString *error,
                           OWUpkeepCsvSurvey *done = nullptr);
};
