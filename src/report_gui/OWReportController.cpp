/*
 * Builds the contents of a report from the model and hands them to the report window, which
 * ignores them while it prints or exports. Nothing here brings the window to the screen.
 */
#include "report_gui/OWReportController.h"

#include "report/OWReportContents.h"
#include "report_gui/OWReportWindow.h"

OWReportController::OWReportController(QWidget *windowParent, QObject *parent)
    : QObject(parent), m_reportWindow(new OWReportWindow(windowParent))
{
}

OWReportViewDelegate *OWReportController::reportViewer() const
{
    // The window belongs to its parent widget and can be deleted before this controller; the
    // QPointer is null from then on.
    return m_reportWindow ? m_reportWindow->reportViewer() : nullptr;
}

void OWReportController::showReportForRoom(Room *room)
{
    if (m_reportWindow && room)
        m_reportWindow->showContents(OWReportContents::reportForRoom(room));
}

void OWReportController::showReportForCollection(SmartCollection *collection, Building *inBuilding,
                                                 ObjectContext *inContext)
{
    // A null inBuilding does not stop the report and is passed on as it is.
    if (m_reportWindow && collection && inContext)
        m_reportWindow->showContents(
            OWReportContents::reportForCollection(collection, inBuilding, *inContext));
}

void OWReportController::showReportForBuilding(Building *building, ObjectContext *inContext)
{
    if (m_reportWindow && building && inContext)
        m_reportWindow->showContents(OWReportContents::reportForBuilding(building, *inContext));
}
