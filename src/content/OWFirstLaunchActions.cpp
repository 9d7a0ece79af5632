/*
 * Prepares a store for first use: it fills an empty type catalogue from a fixed table, starts the
 * import of version-one data into a building, and translates version-one location types to room
 * icons. The three jobs share no state and can be called independently. The import work itself is
 * done by OWVersionOneImporter; the methods here only choose its folder and progress receiver.
 */
#include "content/OWFirstLaunchActions.h"

#include "content/OWVersionOneImporter.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/Type.h"

#include <QHash>

void OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(ObjectContext &context)
{
    // Only a successful fetch with at least one type ends the method here, so a user who deleted
    // some of the defaults does not get them back. A failed fetch goes on to the creation.
    const auto types = context.fetch<Type>();
    if (types && !types->isEmpty())
        return;
    OWLog(QStringLiteral("No Types Exist"));

    struct DefaultType
    {
        // The texts go through fromLatin1 below, so a name or label outside Latin-1 would come out
        // garbled.
        const char *name;
        // Each row has to fill all four labels: a shorter row would compile, leave null pointers
        // at the end and give the type blank labels.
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
    // The types are made in table order, each with its labels in the order listed: “Book” gets
    // Author, Publisher, Year Published, Length.
    for (const DefaultType &type : defaults) {
        QStringList labels;
        for (const char *label : type.labels)
            labels.append(QString::fromLatin1(label));
        Type::typeWithName(QString::fromLatin1(type.name), labels, QString::fromLatin1(type.icon),
                           context);
    }
}

bool OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(Building *building)
{
    // The result is dropped, so a save error or skipped records go unnoticed by this caller. Code
    // that needs them calls the overload with three arguments.
    importFromBelvaneOneIntoBuilding(building, QString(), nullptr);
    return true;
}

OWImportResult OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(Building *building,
                                                                      const QString &folder,
                                                                      OWImportProgress *progress)
{
    return OWVersionOneImporter(building, {.folder = folder, .progress = progress}).run();
}

QString OWFirstLaunchActions::newIconForOldIcon(const std::optional<QString> &oldIcon) const
{
    // No value and an empty text differ: the first gets the general icon here, the second is
    // looked up below and ends as unsorted.
    if (!oldIcon)
        return QStringLiteral("room-general.png");
    // Built once, on the first call. Several old types may share an icon, so the mapping cannot be
    // reversed: “Bank”, “Locker” and “Safe” all become “safe”.
    static const QHash<QString, QString> icons = {
        {QStringLiteral("Closet"), QStringLiteral("door")},
        {QStringLiteral("Desk"), QStringLiteral("fax")},
        {QStringLiteral("Inbox"), QStringLiteral("box_open")},
        {QStringLiteral("Building"), QStringLiteral("box_open")},
        {QStringLiteral("Luggage"), QStringLiteral("luggage_brown")},
        {QStringLiteral("Yard"), QStringLiteral("tree")},
        {QStringLiteral("Briefcase"), QStringLiteral("luggage_brown")},
        {QStringLiteral("Box"), QStringLiteral("box_front")},
        {QStringLiteral("Bank"), QStringLiteral("safe")},
        {QStringLiteral("Automobile"), QStringLiteral("car")},
        {QStringLiteral("General"), QStringLiteral("door")},
        {QStringLiteral("Computer"), QStringLiteral("computer")},
        {QStringLiteral("Dresser"), QStringLiteral("bed")},
        {QStringLiteral("File Folder"), QStringLiteral("box_open")},
        {QStringLiteral("Locker"), QStringLiteral("safe")},
        {QStringLiteral("Room"), QStringLiteral("door")},
        {QStringLiteral("Safe"), QStringLiteral("safe")},
    };
    // The lookup is exact: “Yard” gives “tree”, while “yard” or an unlisted type gives
    // “room-unsorted”.
    return icons.value(*oldIcon, QStringLiteral("room-unsorted"));
}
