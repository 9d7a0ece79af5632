/*
 * Answers the portability controller's questions about the running application from the
 * application delegate and its open store. Closing the store saves first and gives up when that
 * fails; reopening is only announced, by a signal.
 */
#include "app/OWPortabilityCoordinator.h"

#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "model/OWDataLocations.h"
#include "model/ObjectContext.h"
#include "portability_gui/OWPortabilityController.h"
#include "widgets/OWAlerts.h"

OWPortabilityCoordinator::OWPortabilityCoordinator(OWAppDelegate &delegate)
    : QObject(&delegate), m_delegate(delegate)
{
    m_controller = new OWPortabilityController(OWDataLocations::live(),
                                               OWDataLocations::backupsFolder(), this);
    m_controller->setDelegate(this);
}

OWPortabilityCoordinator::~OWPortabilityCoordinator() = default;

ObjectContext *OWPortabilityCoordinator::portabilityContext()
{
    // A context that exists but is closed counts as none, so callers need only test for null.
    ObjectContext *context = m_delegate.managedObjectContext();
    return context && context->isOpen() ? context : nullptr;
}

Building *OWPortabilityCoordinator::portabilityCurrentBuilding()
{
    return m_delegate.currentBuilding();
}

QWidget *OWPortabilityCoordinator::portabilityWindow()
{
    return m_delegate.window();
}

bool OWPortabilityCoordinator::portabilitySaveChanges()
{
    ObjectContext *context = portabilityContext();
    // A refused commit ends here, before anything is saved, and so also keeps
    // portabilityCloseStore from closing the store.
    if (!context || !context->commitEditing())
        return false;
    if (!context->hasChanges())
        return true;
    StoreError error;
    if (context->save(&error))
        return true;
    OWAlerts::current().presentError(error);
    return false;
}

bool OWPortabilityCoordinator::portabilityCloseStore()
{
    if (!portabilitySaveChanges())
        return false;
    // The save has just succeeded, which takes an open context, so the pointer is not null here.
    portabilityContext()->close();
    return true;
}

void OWPortabilityCoordinator::portabilityReopenStore()
{
    emit storeWasReplaced();
}

void OWPortabilityCoordinator::portabilityItemsWereImported()
{
    m_delegate.sourceListShouldRefresh(this);
}
