/*
 * Runs the two command-line exports of a claim, one to PDF and one to a spreadsheet. Both go
 * through scopeOf, which opens the store, picks the building and then narrows to a room or a
 * collection when one is named. The claim details are looked up for the scope's building and
 * handed to the writer with the target path. The return value is the exit status: 0 on success,
 * otherwise what failWith answered.
 */
#include "cli/OWClaimCommands.h"

#include "claim/OWClaimDetails.h"
#include "claim/OWClaimReport.h"
#include "claim/OWClaimScope.h"
#include "claim/OWClaimSpreadsheet.h"
#include "cli/OWCommand.h"
#include "model/Building.h"
#include "model/OWDataLocations.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionDataSource.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

using OWCommandOutput::failWith;

// Finds the first object whose name equals the text exactly, upper and lower case included; null
// when there is none.
template <class T> T *named(const QList<T *> &objects, const QString &name)
{
    for (T *object : objects) {
        if (object->name() == name)
            return object;
    }
    return nullptr;
}

// Opens the store and finds what the options name; answers the scope, or nothing with the exit
// status in `status` after saying why.
std::optional<OWClaimScope> scopeOf(const OWCommandArguments &arguments,
                                    std::unique_ptr<ObjectContext> &context, int *status)
{
    const QString roomName = arguments.option(QStringLiteral("room"));
    const QString collectionName = arguments.option(QStringLiteral("collection"));
    // A null string stands for an option that was not given; text that is empty but not null still
    // counts as a name. The clash is refused before the store is opened.
    if (!roomName.isNull() && !collectionName.isNull()) {
        *status = failWith(QStringLiteral("name either a room or a collection, not both"),
                           OWCommandOutput::UsageError);
        return std::nullopt;
    }
    const QString storePath = OWDataLocations::storePath();
    if (!QFileInfo::exists(storePath)) {
        *status = failWith(OWClaimCommands::tr("there is no inventory at %1")
                               .arg(QDir::toNativeSeparators(storePath)));
        return std::nullopt;
    }
    StoreError error;
    // Handed out through the caller's pointer because the scope holds pointers to objects from
    // this context, which has to outlive it.
    context = ObjectContext::open(storePath, &error);
    if (!context) {
        *status =
            failWith(OWClaimCommands::tr("cannot open the inventory: %1").arg(error.toString()));
        return std::nullopt;
    }
    const QList<Building *> buildings =
        context->fetch<Building>({}, ObjectContext::Order::ByName).value_or(QList<Building *>());
    const QString buildingName = arguments.option(QStringLiteral("building"));
    // Without the option the first building by name is taken; value(0) answers null on an empty
    // list, so both cases end in the check below.
    Building *building =
        buildingName.isNull() ? buildings.value(0) : named(buildings, buildingName);
    if (!building) {
        *status = failWith(
            buildingName.isNull()
                ? OWClaimCommands::tr("the inventory has no building")
                : OWClaimCommands::tr("there is no building named “%1”").arg(buildingName));
        return std::nullopt;
    }
    if (!roomName.isNull()) {
        // Rooms are searched in the chosen building only, so a room of that name in another
        // building is not found.
        Room *room = named(
            OWRoomDataSource::listOfRoomsForBuilding(building, *context).value_or(QList<Room *>()),
            roomName);
        if (!room) {
            *status = failWith(OWClaimCommands::tr("the building “%1” has no room named “%2”")
                                   .arg(building->name(), roomName));
            return std::nullopt;
        }
        return OWClaimScope::forRoom(room, *context);
    }
    if (!collectionName.isNull()) {
        SmartCollection *collection =
            named(OWSmartCollectionDataSource::listOfCollectionsForBuilding(building, *context)
                      .value_or(QList<SmartCollection *>()),
                  collectionName);
        if (!collection) {
            *status = failWith(OWClaimCommands::tr("the building “%1” has no collection named “%2”")
                                   .arg(building->name(), collectionName));
            return std::nullopt;
        }
        return OWClaimScope::forCollection(collection, building, *context);
    }
    return OWClaimScope::forBuilding(building, *context);
}

} // namespace

int OWClaimCommands::writePdf(const OWCommandArguments &arguments)
{
    // Declared before the scope and the report, so it is destroyed after them.
    std::unique_ptr<ObjectContext> context;
    int status = 0;
    std::optional<OWClaimScope> scope = scopeOf(arguments, context, &status);
    // scopeOf has already said why; status carries a result only in this case.
    if (!scope)
        return status;
    const OWClaimDetails details = OWClaimDetails::rememberedFor(scope->building);
    OWClaimReport report(*scope, details);
    QString message;
    if (!report.writePdf(arguments.value(), &message))
        return failWith(tr("cannot write the claim report: %1").arg(message));
    context->close();
    return 0;
}

int OWClaimCommands::writeSpreadsheet(const OWCommandArguments &arguments)
{
    std::unique_ptr<ObjectContext> context;
    int status = 0;
    std::optional<OWClaimScope> scope = scopeOf(arguments, context, &status);
    if (!scope)
        return status;
    QString message;
    // Also false when the spreadsheet was saved but a photo or receipt could not be copied, so the
    // command then fails with the new file in place.
    if (!OWClaimSpreadsheet::write(*scope, OWClaimDetails::rememberedFor(scope->building),
                                   arguments.value(), &message))
        return failWith(tr("cannot write the claim spreadsheet: %1").arg(message));
    context->close();
    return 0;
}
