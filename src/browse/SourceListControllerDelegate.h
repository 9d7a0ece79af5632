#pragma once

#include <QList>
#include <QString>

class Item;
class ManagedObject;
class Room;
class SmartCollection;

class SourceListControllerDelegate
{
public:
    virtual ~SourceListControllerDelegate() = default;
    virtual void roomNeedsToBeEdited(Room *room) = 0;
    virtual void collectionNeedsToBeEdited(SmartCollection *collection) = 0;
    // Items were dropped on a room and moved.
    virtual void collectionViewNeedsToBeUpdated() = 0;
    // The sidebar's selection changed: a room, a collection, or nothing (a group row).
    virtual void sourceListItemWasSelected(ManagedObject *selected) = 0;
    // The items of the drag in progress; answers them once.
    virtual QList<Item *> listOfDraggedItems() = 0;
    // From a row's context menu; the row has been selected first.
    virtual void sourceListItemNeedsReport(ManagedObject *selected) = 0;
    virtual void sourceListItemNeedsToBeDeleted(ManagedObject *selected) = 0;
    // The row of the warranty list ("warranties") or the upkeep list ("upkeep") was selected.
    virtual void reminderListWasSelected(const QString &identifier) { (void)identifier; }
};
