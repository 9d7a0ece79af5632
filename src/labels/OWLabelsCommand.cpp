/*
 * Runs one request from start to finish without a window: resolve the layout, open the store,
 * settle on one building, pick its rooms, gather their items' labels and write the PDF. A step
 * that fails leaves at once through failWith(), whose return value is the exit status. The PDF
 * comes last, so a request that matches nothing writes no file.
 */
#include "labels/OWLabelsCommand.h"

#include "labels/OWLabelSheet.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

// Line breaks inside a message are folded into spaces, which keeps the report on one line.
int failWith(const QString &message, int status = 1)
{
    std::fprintf(stderr, "belvane: %s\n", qPrintable(message.simplified()));
    std::fflush(stderr);
    return status;
}

} // namespace

int OWLabelsCommand::run(const Request &request, const QString &storePath)
{
    const std::optional<OWLabelLayout> layout =
        OWLabelLayout::named(request.layout.isEmpty() ? QStringLiteral("a4-3x8") : request.layout);
    if (!layout) {
        QStringList names;
        for (const OWLabelLayout &known : OWLabelLayout::builtIn())
            names.append(known.name);
        return failWith(tr("there is no label layout named “%1”; the layouts are %2")
                            .arg(request.layout, names.join(QStringLiteral(", "))),
                        2);
    }
    if (!QFileInfo::exists(storePath))
        return failWith(tr("there is no inventory at %1").arg(QDir::toNativeSeparators(storePath)));
    StoreError error;
    std::unique_ptr<ObjectContext> context = ObjectContext::open(storePath, &error);
    if (!context)
        return failWith(tr("cannot open the inventory: %1").arg(error.toString()));

    // A fetch that yields no value counts as an empty list and ends in one of the not-found
    // messages below.
    const QList<Building *> buildings =
        context->fetch<Building>({}, ObjectContext::Order::ByName).value_or(QList<Building *>());
    // A room named without its building is looked for in every building, in name order.
    const auto holdsTheRoom = [&request](const Building *candidate) {
        // With a building named, its rooms aren't checked here; a missing room is then reported
        // below together with the building's name.
        if (request.room.isEmpty() || !request.building.isNull())
            return true;
        for (const Room *room : candidate->containsRooms()) {
            if (!room->isDeleted() && room->name() == request.room)
                return true;
        }
        return false;
    };
    // The first match in name order wins: if two buildings have a “Kitchen” and none is named,
    // only the first one's is labelled.
    Building *building = nullptr;
    for (Building *candidate : buildings) {
        if ((request.building.isNull() || candidate->name() == request.building) &&
            holdsTheRoom(candidate)) {
            building = candidate;
            break;
        }
    }
    if (!building && !request.room.isEmpty() && request.building.isNull())
        return failWith(tr("there is no room named “%1”").arg(request.room));
    if (!building && !request.building.isNull())
        return failWith(tr("there is no building named “%1”").arg(request.building));
    if (!building)
        return failWith(tr("the inventory has no building"));

    QList<Room *> rooms =
        context
            ->fetch<Room>([building](const Room *room) { return room->inBuilding() == building; },
                          ObjectContext::Order::ByName)
            .value_or(QList<Room *>());
    // Of several rooms with the same name only the first is taken.
    if (!request.room.isEmpty()) {
        QList<Room *> chosen;
        for (Room *room : rooms) {
            if (room->name() == request.room) {
                chosen.append(room);
                break;
            }
        }
        if (chosen.isEmpty())
            return failWith(
                tr("there is no room named “%1” in %2").arg(request.room, building->name()));
        rooms = chosen;
    }
    QList<OWLabelContent> labels;
    // Labels run room by room in name order, with the items sorted by name within each room.
    for (Room *room : std::as_const(rooms)) {
        QList<Item *> items = room->containsItems();
        context->sortByName(items);
        for (const Item *item : std::as_const(items)) {
            if (!item->isDeleted())
                labels.append(OWLabelContent::forItem(item));
        }
    }
    if (labels.isEmpty())
        return failWith(tr("there are no items to label"));
    QString writeError;
    // Made absolute so that the messages tell where a relative name ended up.
    const QString file = QFileInfo(request.file).absoluteFilePath();
    // The sheet gets its own copy of the labels, so their number can still be printed below.
    if (!OWLabelSheet(*layout, labels).writePdf(file, &writeError))
        return failWith(tr("cannot write %1: %2").arg(QDir::toNativeSeparators(file), writeError));
    std::printf(
        "%s\n",
        qPrintable(
            tr("Wrote %1 labels to %2").arg(labels.size()).arg(QDir::toNativeSeparators(file))));
    std::fflush(stdout);
    return 0;
}
