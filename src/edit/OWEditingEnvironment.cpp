/*
 * Provides what the editors have in common: an alert, the placing of popovers and pages, saving
 * the store and naming the undo step. Placement falls back in steps, from the sidebar's selection
 * to the create button, and from a hidden button to the pointer or a point in the window. The
 * store, the delegate and the page view are set from outside and may be null, which the methods
 * using them check first.
 */
#include "edit/OWEditingEnvironment.h"

#include "edit/InterfaceActionsControllerDelegate.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"
#include "widgets/OWStoreSave.h"

#include <QCoreApplication>
#include <QCursor>
#include <QStackedWidget>
#include <QToolButton>

void OWEditingEnvironment::showSheet(const QString &message) const
{
    OWAlerts::current().runAlert(
        {message, QString(), {QCoreApplication::translate("OWEditingEnvironment", "OK")}, true});
}

void OWEditingEnvironment::showBelow(OWPopover *popover, QWidget *anchor) const
{
    // Buttons hang their popovers from their lower edge. A button out of sight (another page
    // is shown) gives way to the pointer when it is over the window, and to the window's
    // centre otherwise, so that the question appears where the user is looking.
    if (anchor && anchor->isVisible()) {
        popover->showRelativeToRect(anchor->rect(), anchor, OWPopover::Edge::Below);
        return;
    }
    QWidget *window = anchor ? anchor->window() : viewParent->window();
    const QPoint pointer = QCursor::pos();
    if (window && window->isVisible() && !window->frameGeometry().contains(pointer)) {
        // Given in screen coordinates, hence no view is passed. The point lies halfway across and
        // a third of the way down: a window area 600 high starting at y 100 gives y 300.
        const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
        popover->showRelativeToRect(QRect(area.center().x(), area.top() + area.height() / 3, 1, 1),
                                    nullptr, OWPopover::Edge::Below);
        return;
    }
    popover->showRelativeToRect(QRect(pointer, QSize(1, 1)), nullptr, OWPopover::Edge::Below);
}

void OWEditingEnvironment::showAtSidebarSelection(OWPopover *popover) const
{
    QWidget *view = delegate ? delegate->positionViewForPopoverDisplay() : nullptr;
    const QRect rect = delegate ? delegate->positionRectForPopoverDisplay() : QRect();
    // With no delegate, or no view from it, the popover hangs from the create button, with
    // showBelow's own fallbacks.
    if (view)
        popover->showRelativeToRect(rect, view, OWPopover::Edge::Below);
    else
        showBelow(popover, createButton);
}

void OWEditingEnvironment::reopen(OWPopover *popover) const
{
    // A popover that is still showing is left as it is.
    if (!popover->isShown())
        popover->showRelativeToRect(popover->anchorRect(), nullptr, popover->shownEdge());
}

void OWEditingEnvironment::showPage(QWidget *page) const
{
    if (tabView)
        tabView->setCurrentWidget(page);
}

bool OWEditingEnvironment::save() const
{
    // Without a store this returns false and presents no error, so callers treat it like a failed
    // save.
    return context && OWStoreSave::saveOrPresentError(*context);
}

void OWEditingEnvironment::nameUndoStep(const QString &name) const
{
    if (context)
        context->setUndoActionName(name);
}
