/*
 * Finds item types by exact name or creates them with their labels, icon and a fresh identifier.
 * The shorter overloads fill in a default icon and pass on to the longer ones, and creation tries
 * to save before returning.
 */
#include "model/Type.h"

#include "model/Item.h"

#include "model/FactorySave.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"

Type *Type::typeWithName(const QString &name, const QStringList &andAttributes,
                         ObjectContext &forContext)
{
    return typeWithName(name, andAttributes, QStringLiteral("General"), forContext);
}

Type *Type::typeWithName(const QString &name, const QStringList &andAttributes,
                         const QString &andIcon, ObjectContext &forContext)
{
    auto *type = forContext.insertNewObject<Type>();
    type->setName(name);
    // value() gives an empty string past the end of the list, so fewer than four labels are fine.
    // Entries after the fourth are ignored, and the fifth label is not set here.
    for (int n = 1; n <= 4; ++n)
        type->setAttributename(n, andAttributes.value(n - 1));
    type->setUid(OWUIDMaker::makeUID());
    type->setColor(andIcon);
    saveLeavingFailurePending(forContext);
    return type;
}

Type *Type::existingTypeWithName(const QString &name, ObjectContext &inContext)
{
    return existingTypeWithName(name, QStringLiteral("star"), inContext);
}

Type *Type::existingTypeWithName(const QString &name, const QString &andImage,
                                 ObjectContext &inContext)
{
    const auto types =
        inContext.fetch<Type>([&](const Type *type) { return type->name() == name; });
    // An existing type is returned as it is: the image and the default labels below apply to a new
    // one.
    if (types && !types->isEmpty())
        return types->first();
    return typeWithName(name,
                        {QStringLiteral("Brand"), QStringLiteral("Model"),
                         QStringLiteral("Serial Number"), QStringLiteral("Description")},
                        andImage, inContext);
}

QList<Item *> Type::forItems() const
{
    return relatedList<Item>(ForItems);
}
