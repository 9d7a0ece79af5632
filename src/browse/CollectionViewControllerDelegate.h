#pragma once

#include <QList>

class Item;

class CollectionViewControllerDelegate
{
public:
    virtual ~CollectionViewControllerDelegate() = default;
    // A drag of item rows starts.
    virtual void saveListOfDraggedItems(const QList<Item *> &items) = 0;
    // The detail pane has been filled with an item.
    virtual void itemWasShown(Item *item) = 0;
    virtual void itemNeedsToBeEdited(Item *item) = 0;
    // From the context menu of the list or the grid.
    virtual void itemNeedsToBeDuplicated(Item *item) = 0;
    virtual void attachmentsOfItemNeedToBeShown(Item *item) = 0;
    virtual void itemNeedsToBeDeleted(Item *item) = 0;
    // 0 the list, 1 the photo grid.
    virtual void showCorrectCollectionView(int style) = 0;
};
