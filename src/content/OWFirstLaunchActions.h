#pragma once

class ObjectContext;

// What a first launch adds to a new store.
class OWFirstLaunchActions
{
public:
    // Fills the type catalogue with the eighteen default types when it holds no type at all.
    static void createDefaultTypesInManagedObjectContext(ObjectContext &context);
};
