#pragma once

class Building;
class ObjectContext;
class QWidget;

// What the backup, restore and CSV commands need from the application around them.
class OWPortabilityDelegate
{
public:
    virtual ~OWPortabilityDelegate() = default;

    virtual ObjectContext *portabilityContext() = 0;
    virtual Building *portabilityCurrentBuilding() = 0;
    virtual QWidget *portabilityWindow() = 0;
    // Commits pending edits and saves, presenting a failure; false when that failed.
    virtual bool portabilitySaveChanges() = 0;
    // Saves and closes the store so that it can be replaced; false leaves it open.
    virtual bool portabilityCloseStore() = 0;
    // Opens the store (the restored one, or the old one after a failed restore) and shows the
    // window on it. Called after portabilityCloseStore succeeded.
    virtual void portabilityReopenStore() = 0;
    // Items were imported into the current building.
    virtual void portabilityItemsWereImported() = 0;
};
