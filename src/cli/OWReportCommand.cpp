/*
 * Turns command arguments into a request and carries it out: the store is opened, a building is
 * chosen by name or by order, the report is narrowed to one of its rooms or collections if asked,
 * and the contents are laid out and exported as a PDF. Rooms and collections are looked up only
 * within the chosen building, so the building has to be settled first. The first step that fails
 * ends the run through failWith with its own message.
 */
#include "cli/OWReportCommand.h"

#include "cli/OWCommand.h"
#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionDataSource.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "report/OWReportContents.h"
#include "report/OWReportDocument.h"
#include "report/OWReportPdfExport.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace {

// The first object of that name, in the list's order.
template <class T> T *named(const QList<T *> &objects, const QString &name)
{
    // The comparison is exact and case counts, so “kitchen” does not find “Kitchen”. Of several
    // objects with the same name, the later ones cannot be reached this way.
    for (T *object : objects) {
        if (object->name() == name)
            return object;
    }
    return nullptr;
}

using OWCommandOutput::failWith;

} // namespace

int OWReportCommand::run(const OWCommandArguments &arguments)
{
    const QString room = arguments.option(QStringLiteral("room"));
    const QString collection = arguments.option(QStringLiteral("collection"));
    // Null is tested here, not empty: two empty but non-null names are refused as well.
    if (!room.isNull() && !collection.isNull())
        return failWith(QStringLiteral("name either a room or a collection, not both"),
                        OWCommandOutput::UsageError);
    return write({.file = arguments.value(),
                  .building = arguments.option(QStringLiteral("building")),
                  .room = room,
                  .collection = collection},
                 OWDataLocations::storePath());
}

int OWReportCommand::write(const Request &request, const QString &storePath)
{
    // Opening a missing store would create an empty one: say so instead.
    if (!QFileInfo::exists(storePath))
        return failWith(tr("there is no inventory at %1").arg(QDir::toNativeSeparators(storePath)));
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(storePath, &error);
    if (!context)
        return failWith(tr("cannot open the inventory: %1").arg(error.toString()));

    // A failed fetch is treated as an empty list, so it ends in one of the “no building” answers
    // below. The name order decides which building is the default.
    const QList<Building *> buildings =
        context->fetch<Building>({}, ObjectContext::Order::ByName).value_or(QList<Building *>());
    Building *building = nullptr;
    // An empty but non-null name is still looked up; it does not fall back to the first building.
    if (!request.building.isNull()) {
        building = named(buildings, request.building);
        if (!building)
            return failWith(tr("there is no building named “%1”").arg(request.building));
    } else if (!buildings.isEmpty()) {
        building = buildings.first();
    } else {
        return failWith(tr("the inventory has no building to report on"));
    }

    OWReportContents contents;
    // Empty names are passed over here, unlike the building's, so a request with both empty
    // reports on the whole building. If both were filled the room would win; run() refuses that
    // case beforehand.
    if (!request.room.isEmpty()) {
        Room *room = named(
            OWRoomDataSource::listOfRoomsForBuilding(building, *context).value_or(QList<Room *>()),
            request.room);
        if (!room)
            return failWith(
                tr("the building “%1” has no room named “%2”").arg(building->name(), request.room));
        contents = OWReportContents::reportForRoom(room);
    } else if (!request.collection.isEmpty()) {
        SmartCollection *collection =
            named(OWSmartCollectionDataSource::listOfCollectionsForBuilding(building, *context)
                      .value_or(QList<SmartCollection *>()),
                  request.collection);
        if (!collection)
            return failWith(tr("the building “%1” has no collection named “%2”")
                                .arg(building->name(), request.collection));
        contents = OWReportContents::reportForCollection(collection, building, *context);
    } else {
        contents = OWReportContents::reportForBuilding(building, *context);
    }

    // The rows are laid out and drawn as in the report window, without one.
    OWReportDocument document(contents.rows);
    OWReportPdfExport exporter(document,
                               {.buildingName = contents.buildingName,
                                .title = contents.title,
                                .printedAt = QDateTime::currentDateTime()},
                               request.file);
    QString message;
    if (!exporter.run(&message))
        return failWith(tr("cannot write the report: %1").arg(message));
    // Reached only once the report is written; on the earlier returns the unique_ptr alone
    // disposes of the context.
    context->close();
    return 0;
}
