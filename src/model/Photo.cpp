#include "Photo.h"

#include "Item.h"

Item *Photo::forItem() const
{
    return related<Item>(ForItem);
}
