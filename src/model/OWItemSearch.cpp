#include "model/OWItemSearch.h"

#include "model/Item.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/ObjectContext.h"
#include "model/Tag.h"
#include "model/TextColumnIndex.h"

QList<Item *> OWItemSearch::find(const Query &query, ObjectContext &context)
{
    const QString &text = query.text;
    const ObjectContext::Matching matching =
        query.matchCase ? ObjectContext::Matching::Exact : ObjectContext::Matching::Folded;
    const auto extends = [&] {
        return query.matchCase ? text.contains(m_last->query.text)
                               : TextColumnIndex::folded(text).contains(
                                     TextColumnIndex::folded(m_last->query.text));
    };
    const bool narrows = m_last && m_last->context == &context &&
                         m_last->query.building == query.building &&
                         m_last->query.allDetails == query.allDetails &&
                         m_last->query.matchCase == query.matchCase &&
                         m_last->changeCount == context.changeCount() && extends();
    const ObjectSelection candidates =
        narrows ? m_last->found
                : OWSmartCollectionMatcher::itemsOfBuilding(query.building, context);
    ObjectSelection found = context.emptySelection(EntityKind::Item);
    // A product barcode names the item as its name does: a scanner types it here.
    context.selectContaining(found, {Item::Name, Item::Barcode}, text, &candidates, matching);
    if (query.allDetails) {
        if (const auto tags = context.fetchContaining<Tag>({Tag::Name}, text,
                                                           ObjectContext::Order::Store, matching)) {
            for (Tag *tag : *tags) {
                for (Item *item : tag->forItem()) {
                    if (candidates.contains(item))
                        found.add(item);
                }
            }
        }
        context.selectContaining(found,
                                 {Item::Attribute1, Item::Attribute2, Item::Attribute3,
                                  Item::Attribute4, Item::Notes, Item::WarrantyProvider,
                                  Item::PurchasePlace},
                                 text, &candidates, matching);
    }
    QList<Item *> items = context.objectsInSelection<Item>(found, ObjectContext::Order::ByName);
    m_last = Last{query, &context, context.changeCount(), std::move(found)};
    return items;
}
