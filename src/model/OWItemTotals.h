#pragma once

#include <QtGlobal>

class Item;

// What a list of items adds up to: how many rows, how many things (their quantities), what
// they cost (value × quantity) and what replacing them costs today.
struct OWItemTotals
{
    qint64 items = 0;
    qint64 quantity = 0;
    double value = 0;
    double replacementValue = 0;
    // How many of the items have a replacement cost; the replacement total leaves out the rest.
    qint64 itemsWithReplacementValue = 0;

    void add(const Item *item);
    void add(const OWItemTotals &other);
};
