#pragma once

#include "report/OWReportEntry.h"

#include <QCoreApplication>
#include <QList>

class Building;
class ObjectContext;
class Room;
class SmartCollection;

// What a report lists: the rows of a room's, a collection's or a building's report, and the
// names its pages carry.
struct OWReportContents
{
    Q_DECLARE_TR_FUNCTIONS(OWReportContents)

public:
    QList<OWReportEntry> rows;
    QString buildingName; // the page header's building
    QString title;        // the page header's report name

    // The room, then its items in name order, numbered from 1 (the room is row 0), then their
    // total. When the items cannot be fetched, the room and a total of nothing.
    static OWReportContents reportForRoom(Room *room);
    // The collection, then the items it matches in name order, numbered like a room's, then
    // their total.
    static OWReportContents reportForCollection(SmartCollection *collection, Building *inBuilding,
                                                ObjectContext &inContext);
    // Every room of the building in name order, each a header followed by its items in name
    // order and a subtotal; then the building's totals. Items are numbered through the whole
    // report from 1.
    static OWReportContents reportForBuilding(Building *building, ObjectContext &inContext);
};
