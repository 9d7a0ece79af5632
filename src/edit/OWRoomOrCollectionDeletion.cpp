/*
 * Asks the user to confirm deleting the room or collection selected in the sidebar, then deletes
 * it and saves. deleteSelectedSourceListItem checks the selection, words the question and opens
 * the popover; the view's two buttons lead on to confirmDelete or cancelDeleteRoomOrCollection.
 * The object in question is not stored in between: confirmDelete asks the delegate for the
 * selection again and repeats the check for items.
 */
#include "edit/OWRoomOrCollectionDeletion.h"

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWEditingEnvironment.h"
#include "edit/OWEditorViews.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "widgets/OWPopover.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {
QString roomWithItemsMessage()
{
    return QStringLiteral("Oops! You can't delete this room because it still has items in it. "
                          "Move the items to a different room first.");
}
} // namespace

OWRoomOrCollectionDeletion::OWRoomOrCollectionDeletion(OWEditingEnvironment &environment,
                                                       QObject *parent)
    : QObject(parent), m_environment(environment),
      m_view(new OWConfirmDeleteView(tr("Delete this"))),
      m_popover(new OWPopover(m_view, environment.viewParent))
{
    m_popover->setObjectName(QStringLiteral("deleteRoomOrCollectionPopover"));
    connect(m_view->confirmButton, &QPushButton::clicked, this,
            &OWRoomOrCollectionDeletion::confirmDelete);
    connect(m_view->cancelButton, &QPushButton::clicked, this,
            &OWRoomOrCollectionDeletion::cancelDeleteRoomOrCollection);
}

bool OWRoomOrCollectionDeletion::isEmptyRoom(ManagedObject *object)
{
    // False for null and for a collection as well as for a room with items. Callers that negate
    // the result must therefore test for a room first, or a collection would be refused as a room
    // that is not empty.
    return object && object->kind() == EntityKind::Room &&
           static_cast<Room *>(object)->containsItems().isEmpty();
}

void OWRoomOrCollectionDeletion::deleteSelectedSourceListItem()
{
    ManagedObject *selected =
        m_environment.delegate ? m_environment.delegate->selectedRoom() : nullptr;
    if (!selected)
        return;
    // A room with items gets the explanation at once, and the question is not opened.
    if (selected->kind() == EntityKind::Room && !isEmptyRoom(selected)) {
        OWLog(QStringLiteral("Can't Delete Becuase Items in Room"));
        m_environment.showSheet(roomWithItemsMessage());
        return;
    }
    if (selected->kind() == EntityKind::Room)
        m_view->subject->setText(QStringLiteral("room?"));
    else if (selected->kind() == EntityKind::SmartCollection)
        m_view->subject->setText(QStringLiteral("collection?"));
    else
        return;
    // Asked at the toolbar button when the user clicked it, and otherwise (a menu, a key) at
    // the sidebar row that goes away.
    QToolButton *button = m_environment.deleteButton;
    const bool clicked = button && button->isVisible() && button->underMouse();
    // Without a delegate, or when it has no place in the sidebar to offer, the question goes to
    // the button even if that was not clicked.
    if (clicked || !m_environment.delegate ||
        !m_environment.delegate->positionViewForPopoverDisplay())
        m_environment.showBelow(m_popover, button);
    else
        m_environment.showAtSidebarSelection(m_popover);
}

void OWRoomOrCollectionDeletion::confirmDelete()
{
    // The selection may differ from the one the question was opened for, so both its kind and its
    // emptiness are looked at afresh below.
    ManagedObject *selected =
        m_environment.delegate ? m_environment.delegate->selectedRoom() : nullptr;
    m_popover->performClose();
    if (selected && selected->kind() == EntityKind::Room && !isEmptyRoom(selected)) {
        // Items arrived while the question was open: a room with items is never deleted.
        OWLog(QStringLiteral("Can't Delete Becuase Items in Room"));
        m_environment.showSheet(roomWithItemsMessage());
        return;
    }
    ObjectContext *context = m_environment.context;
    if (!context)
        return;
    if (selected && selected->kind() == EntityKind::Room) {
        m_environment.nameUndoStep(tr("Delete Room"));
        context->deleteObject(selected);
    } else if (selected && selected->kind() == EntityKind::SmartCollection) {
        m_environment.nameUndoStep(tr("Delete Collection"));
        context->deleteObject(selected);
    }
    // A failed save is presented; the deletion stays pending for the next save.
    m_environment.save();
    // Runs whether or not the save succeeded, because the object has already been deleted in the
    // context and the sidebar has to follow that state.
    if (m_environment.delegate)
        m_environment.delegate->sourceListShouldRefresh(this);
}

void OWRoomOrCollectionDeletion::cancelDeleteRoomOrCollection()
{
    m_popover->performClose();
}
