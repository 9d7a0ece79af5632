/*
 * Resolves a row's untyped model object into an item or a name by checking its kind before
 * casting.
 */
#include "report/OWReportEntry.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/Room.h"
#include "model/SmartCollection.h"

// Answers null for header, subtotal and totals rows, whose object is not an item, and for a row
// without an object.
Item *OWReportEntry::item() const
{
    return object && object->kind() == EntityKind::Item ? static_cast<Item *>(object) : nullptr;
}

QString OWReportEntry::name() const
{
    if (!object)
        return {};
    switch (object->kind()) {
    case EntityKind::Item:
        return static_cast<Item *>(object)->name();
    case EntityKind::Room:
        return static_cast<Room *>(object)->name();
    case EntityKind::SmartCollection:
        return static_cast<SmartCollection *>(object)->name();
    case EntityKind::Building:
        return static_cast<Building *>(object)->name();
    default:
        return {};
    }
}
