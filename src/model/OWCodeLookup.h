#pragma once

#include "model/OWLabelCode.h"

#include <QList>

class Item;
class ObjectContext;
class Room;

// Finds what a scanned or typed code stands for: the item or room of a label, or the items
// carrying a product barcode. Looks at every building of the store.
struct OWCodeLookup
{
    enum class Outcome
    {
        Nothing,    // the text is empty
        FoundItem,  // `item`
        FoundRoom,  // `room`
        FoundItems, // `items`: those whose product barcode is the code
        Deleted,    // a label of this store whose item or room was deleted
        OtherStore, // a label that this store never gave
        NotFound    // a product barcode or text no item carries
    };
    Outcome outcome = Outcome::Nothing;
    OWScannedCode code;
    Item *item = nullptr;
    Room *room = nullptr;
    QList<Item *> items;

    static OWCodeLookup find(QStringView text, const ObjectContext &context);
    // The live items whose barcode is `barcode`; digits-only codes match whatever leading
    // zeros they carry, so that a UPC-A finds the same product read as an EAN-13.
    static QList<Item *> itemsWithBarcode(QStringView barcode, const ObjectContext &context);
};
