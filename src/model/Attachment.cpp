#include "Attachment.h"

#include "Item.h"

void Attachment::setForItem(Item *item)
{
    setRelatedObject(ForItem, item);
}

Item *Attachment::forItem() const
{
    return related<Item>(ForItem);
}
