#include "content/OWFirstLaunchActions.h"

#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/Type.h"

void OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(ObjectContext &context)
{
    const auto types = context.fetch<Type>();
    if (types && !types->isEmpty())
        return;
    OWLog(QStringLiteral("No Types Exist"));

    struct DefaultType
    {
        const char *name;
        const char *labels[4];
        const char *icon;
    };
    static const DefaultType defaults[] = {
        {"General Item", {"Brand", "Model", "Serial Number", "Description"}, "star"},
        {"Appliance", {"Brand", "Model", "Serial Number", "Color"}, "microwave"},
        {"Computer", {"Brand", "Model", "Serial Number", "OS"}, "laptop"},
        {"Book", {"Author", "Publisher", "Year Published", "Length"}, "book"},
        {"Movie", {"Director", "Stars", "Year Released", "Length"}, "film"},
        {"Furniture", {"Brand", "Material", "Color", "Description"}, "sofa"},
        {"Camera", {"Brand", "Model", "Serial Number", "Description"}, "camera-black"},
        {"Tablet", {"Brand", "Model", "Serial Number", "Storage Space"}, "ipad"},
        {"Phone", {"Brand", "Model", "Serial Number", "Description"}, "iphone"},
        {"Vehicle", {"Make", "Model", "VIN", "Tag"}, "car"},
        {"Jewelry", {"Material", "Carats", "Color", "Description"}, "ring"},
        {"Instrument", {"Brand", "Type", "Category", "Description"}, "acoustic_guitar"},
        {"Toy", {"Brand", "Model", "Pieces", "Description"}, "horse"},
        {"Art", {"Artist", "Material", "Year", "Description"}, "artwork"},
        {"Bag", {"Brand", "Size", "Color", "Description"}, "handbag"},
        {"Gadget", {"Brand", "Model", "Serial Number", "Description"}, "e_book_reader_black"},
        {"Sporting Equipment", {"Sport", "Material", "Size", "Weight"}, "sport"},
        {"Clothing", {"Type", "Size", "Material", "Color"}, "shirt_polo"},
    };
    for (const DefaultType &type : defaults) {
        QStringList labels;
        for (const char *label : type.labels)
            labels.append(QString::fromLatin1(label));
        Type::typeWithName(QString::fromLatin1(type.name), labels, QString::fromLatin1(type.icon),
                           context);
    }
}
