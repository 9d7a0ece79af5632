#pragma once

#include <QRect>
#include <QString>

class Item;
class ManagedObject;
class QObject;
class QWidget;
class Room;
class SmartCollection;

class InterfaceActionsControllerDelegate
{
public:
    virtual ~InterfaceActionsControllerDelegate() = default;
    // A building was created or edited; only its name is passed on.
    virtual void buildingWasSaved(const QString &name) = 0;
    virtual void buildingEditsWereCanceled() = 0;
    virtual void buildingWasDeleted() = 0;
    virtual void roomWasSaved(Room *room) = 0;
    // The sidebar's selection when it is a room or a collection.
    virtual ManagedObject *selectedRoom() = 0;
    virtual void itemWasSaved(Item *item) = 0;
    virtual void itemEditsWereCanceled() = 0;
    virtual Item *selectedItem() = 0;
    // Sent before the store is saved: the item's room is still readable.
    virtual void itemWasDeleted(Item *item) = 0;
    virtual void collectionWasSaved(SmartCollection *collection) = 0;
    virtual void sourceListShouldRefresh(QObject *sender) = 0;
    virtual QWidget *positionViewForPopoverDisplay() = 0;
    virtual QRect positionRectForPopoverDisplay() = 0;
};
