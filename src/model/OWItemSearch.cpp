/*
 * Runs the item search and remembers its last result, so that typing further letters need not
 * search the whole building again. find() picks the candidates, either the last result or all
 * items of the building, and matching() tests them against the text. The remembered query, context
 * and change count decide whether the last result may be reused.
 */
#include "model/OWItemSearch.h"

#include "model/Item.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/ObjectContext.h"
#include "model/Tag.h"
#include "model/TextColumnIndex.h"

#include <algorithm>

QList<Item *> OWItemSearch::find(const Query &query, ObjectContext &context)
{
    const QString &text = query.text;
    // Whatever holds the new text also holds any part of it: after "sof", a search for "sofa" can
    // only find items already found. Without matchCase both texts are folded first, so that "SOFA"
    // extends "sof" too.
    const auto extends = [&] {
        return query.matchCase ? text.contains(m_last->query.text)
                               : TextColumnIndex::folded(text).contains(
                                     TextColumnIndex::folded(m_last->query.text));
    };
    // m_last is tested first because the later conditions and extends() read through it. A
    // different building, option or change count means that the last result may lack matching
    // items.
    const bool narrows = m_last && m_last->context == &context &&
                         m_last->query.building == query.building &&
                         m_last->query.allDetails == query.allDetails &&
                         m_last->query.matchCase == query.matchCase &&
                         m_last->changeCount == context.changeCount() && extends();
    const ObjectSelection candidates =
        narrows ? m_last->found
                : OWSmartCollectionMatcher::itemsOfBuilding(query.building, context);
    ObjectSelection found = matching(query, candidates, context);
    QList<Item *> items = context.objectsInSelection<Item>(found, ObjectContext::Order::ByName);
    // Comes after the items are fetched, because `found` is moved away here.
    m_last = Last{query, &context, context.changeCount(), std::move(found)};
    return items;
}

int OWItemSearch::countIgnoringCase(Query query, ObjectContext &context)
{
    // The query was passed by value, so the caller's own stays as it was.
    query.matchCase = false;
    const ObjectSelection found = matching(
        query, OWSmartCollectionMatcher::itemsOfBuilding(query.building, context), context);
    return int(std::count(found.flags().begin(), found.flags().end(), char(1)));
}

ObjectSelection OWItemSearch::matching(const Query &query, const ObjectSelection &candidates,
                                       ObjectContext &context)
{
    const ObjectContext::Matching matching =
        query.matchCase ? ObjectContext::Matching::Exact : ObjectContext::Matching::Folded;
    ObjectSelection found = context.emptySelection(EntityKind::Item);
    // A product barcode names the item as its name does: a scanner types it here.
    context.selectContaining(found, {Item::Name, Item::Barcode}, query.text, &candidates, matching);
    if (query.allDetails) {
        if (const auto tags = context.fetchContaining<Tag>({Tag::Name}, query.text,
                                                           ObjectContext::Order::Store, matching)) {
            for (Tag *tag : *tags) {
                for (Item *item : tag->forItem()) {
                    // A tag can be on items outside the candidates, such as those of another
                    // building; these must not enter the result.
                    if (candidates.contains(item))
                        found.add(item);
                }
            }
        }
        context.selectContaining(found,
                                 {Item::Attribute1, Item::Attribute2, Item::Attribute3,
                                  Item::Attribute4, Item::Notes, Item::WarrantyProvider,
                                  Item::PurchasePlace},
                                 query.text, &candidates, matching);
    }
    return found;
}
