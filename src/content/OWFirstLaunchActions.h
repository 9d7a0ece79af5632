#pragma once

#include "content/OWImportProgress.h"

#include <QString>

#include <optional>

class Building;
class ObjectContext;

// What a first launch adds to a new store.
class OWFirstLaunchActions
{
public:
    // Fills the type catalogue with the eighteen default types when it holds no type at all.
    static void createDefaultTypesInManagedObjectContext(ObjectContext &context);

    // Imports the version-one data at its default place into `building` (see
    // OWVersionOneImporter). Always answers true.
    static bool importFromBelvaneOneIntoBuilding(Building *building);
    // The same from `folder` (empty: the default place), telling `progress` how it goes and
    // letting it stop the import.
    static OWImportResult importFromBelvaneOneIntoBuilding(Building *building,
                                                           const QString &folder,
                                                           OWImportProgress *progress);

    // The room icon for a version-one location type (none when the record has none).
    QString newIconForOldIcon(const std::optional<QString> &oldIcon) const;
};
