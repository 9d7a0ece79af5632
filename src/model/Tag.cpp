/*
 * Finds a tag by name or creates one in the given context. Creation saves at once, before any item
 * is linked, so a new tag can exist without one.
 */
#include "model/Tag.h"

#include "model/Item.h"

#include "model/FactorySave.h"
#include "model/ObjectContext.h"

Tag *Tag::tagWithName(const QString &name, const QString &andColor, Item * /*forItem*/,
                      ObjectContext &inContext)
{
    auto *tag = inContext.insertNewObject<Tag>();
    tag->setName(name);
    tag->setColor(andColor);
    saveAndLogOutcome(inContext);
    return tag;
}

Tag *Tag::existingTagForName(const QString &name, Item *forItem, ObjectContext &inContext)
{
    // The comparison is exact, so "Blue" and "blue" are two tags.
    const auto tags = inContext.fetch<Tag>([&](const Tag *tag) { return tag->name() == name; });
    if (tags && !tags->isEmpty())
        return tags->first();
    return tagWithName(name, QStringLiteral("blue"), forItem, inContext);
}

QList<Item *> Tag::forItem() const
{
    return relatedList<Item>(ForItem);
}
