/*
 * Turns a collection's match type and match string into the items it gathers. Type and tag
 * collections walk the items linked to one type or tag, name collections search the whole store,
 * and detail collections search only within the selection that itemsOfBuilding makes first.
 * isInBuilding holds the rule for what belongs to a building, which the type, tag and no-building
 * paths share.
 */
#include "model/OWSmartCollectionMatcher.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"

namespace {

// An item without a room, or in a room without a building, counts as being in no building, so it
// matches when building is null and fails for any real one.
bool isInBuilding(const Item *item, const Building *building)
{
    const Room *room = item->inRoom();
    return (room ? room->inBuilding() : nullptr) == building;
}

} // namespace

QList<Item *> OWSmartCollectionMatcher::itemsMatchingCollection(SmartCollection *collection,
                                                                Building *inBuilding,
                                                                ObjectContext &inContext)
{
    QList<Item *> items;
    if (!collection || !inContext.isOpen())
        return items;
    const QString match = collection->matchString();
    switch (collection->matchType()) {
    case ByType: {
        Type *type = Type::existingTypeWithName(match, inContext);
        for (Item *item : type->forItems()) {
            if (!item->isDeleted() && isInBuilding(item, inBuilding))
                items.append(item);
        }
        break;
    }
    case ByTag: {
        Tag *tag = Tag::existingTagForName(match, nullptr, inContext);
        for (Item *item : tag->forItem()) {
            if (!item->isDeleted() && isInBuilding(item, inBuilding))
                items.append(item);
        }
        break;
    }
    case ByName:
        // A failed fetch gives the same empty list as a search without matches.
        items = inContext.fetchContaining<Item>({Item::Name}, match).value_or(QList<Item *>());
        break;
    case ByDetails: {
        static const QList<int> details = {Item::Attribute1, Item::Attribute2, Item::Attribute3,
                                           Item::Attribute4, Item::PurchasePlace};
        const ObjectSelection inside = itemsOfBuilding(inBuilding, inContext);
        ObjectSelection found = inContext.emptySelection(EntityKind::Item);
        // The matches of the listed attributes gather in one selection, so an item found by both
        // Attribute1 and PurchasePlace is listed once.
        inContext.selectContaining(found, details, match, &inside);
        items = inContext.objectsInSelection<Item>(found);
        break;
    }
    default:
        break; // an unknown kind of collection lists nothing
    }
    return items;
}

ObjectSelection OWSmartCollectionMatcher::itemsOfBuilding(Building *building,
                                                          ObjectContext &context)
{
    ObjectSelection selection = context.emptySelection(EntityKind::Item);
    // With a building, its rooms lead straight to the items. Items in no building hang on no such
    // list, so they take a pass over the items of the store; if that fetch fails the selection
    // stays empty.
    if (building) {
        for (Room *room : building->containsRooms()) {
            for (Item *item : room->containsItems())
                selection.add(item);
        }
    } else if (const auto items = context.fetch<Item>(
                   [](const Item *item) { return isInBuilding(item, nullptr); })) {
        for (Item *item : *items)
            selection.add(item);
    }
    return selection;
}
