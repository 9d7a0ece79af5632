#pragma once

#include <QString>

class Building;
class Item;
class ManagedObject;

// One row of a report: a header naming what the report (or a part of it) is about, an item, a
// room's subtotal, or a building's totals.
struct OWReportEntry
{
    enum Kind
    {
        Header,   // a Room or SmartCollection
        ItemRow,  // an Item
        Subtotal, // a Room's or a SmartCollection's items: count, quantity and values
        Totals    // a Building's rooms, items, quantity and total values
    };

    Kind kind = Header;
    ManagedObject *object = nullptr;
    // The number shown in front of the row; negative shows none.
    qint64 number = -1;
    // Subtotal and totals rows: the counts and the value, already formatted.
    QString rooms = {};
    QString items = {};
    QString value = {};
    QString quantity = {};
    // The replacement total; empty when no item of the row's part has a replacement cost.
    QString replacementValue = {};

    Item *item() const;
    QString name() const; // the object's name
};
