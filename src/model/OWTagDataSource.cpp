/*
 * Lists tags and translates between tags and their names. Tags have no building, so a building
 * yields no list at all, and the name list built on it comes out empty. Only the last method can
 * change the store, since it looks names up through a call that makes missing tags.
 */
#include "model/OWTagDataSource.h"

#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Tag.h"

std::optional<QList<Tag *>> OWTagDataSource::listOfTagsForBuilding(Building *building,
                                                                   ObjectContext &inContext)
{
    if (building)
        return std::nullopt; // tags have no building relationship to filter on
    return inContext.fetch<Tag>();
}

QStringList OWTagDataSource::listOfTagNamesForBuilding(Building *building, ObjectContext &inContext)
{
    QStringList names;
    if (const auto tags = listOfTagsForBuilding(building, inContext)) {
        for (const Tag *tag : *tags)
            names.append(tag->name());
    }
    return names;
}

QStringList OWTagDataSource::listOfTagsForItem(Item *item, ObjectContext &inContext)
{
    // The item is looked for in the item list of each tag, so the cost grows with the tags and the
    // items they carry.
    const auto tags =
        inContext.fetch<Tag>([item](const Tag *tag) { return tag->forItem().contains(item); },
                             ObjectContext::Order::ByName);
    QStringList names;
    if (tags) {
        for (const Tag *tag : *tags)
            names.append(tag->name());
    }
    return names;
}

QSet<Tag *> OWTagDataSource::listOfTagsFromTagNames(const QStringList &names,
                                                    ObjectContext &inContext)
{
    QSet<Tag *> tags;
    // A repeated name leads to the same tag, which the set keeps once.
    for (const QString &name : names)
        tags.insert(Tag::existingTagForName(name, nullptr, inContext));
    return tags;
}
