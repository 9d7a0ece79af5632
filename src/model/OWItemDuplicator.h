#pragma once

#include <QStringList>

class Item;
class ObjectContext;

// Makes a copy of an item beside it: same room, every field and the photo, the same type and
// tags, and for each attachment a copy of its file of its own, so that removing one never
// takes the other's file. The copy is named "<name> copy" and saved at once.
class OWItemDuplicator
{
public:
    struct Result
    {
        Item *copy = nullptr;
        // The names of the attachments whose files could not be copied.
        QStringList failedAttachments;
    };
    static Result duplicateItem(Item *original, ObjectContext &inContext);
};
