#include "model/Photo.h"

#include "model/Item.h"

Item *Photo::forItem() const
{
    return related<Item>(ForItem);
}
