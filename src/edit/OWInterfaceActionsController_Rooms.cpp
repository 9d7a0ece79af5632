// OWInterfaceActionsController: the room and collection editors and their deletion.

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWEditorViews.h"
#include "edit/OWInterfaceActionsController.h"
#include "model/OWImageLibrary.h"
#include "model/OWLog.h"
#include "model/OWRoomDataSource.h"
#include "model/OWTagDataSource.h"
#include "model/OWTypeDataSource.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace {
QString roomWithItemsMessage()
{
    return QStringLiteral("Oops! You can't delete this room because it still has items in it. "
                          "Move the items to a different room first.");
}
} // namespace

void OWInterfaceActionsController::showNewRoomPopover(Room *room)
{
    OWRoomEditorView *editor = m_roomEditor;
    editor->roomIconPopup->clear();
    const auto icons = OWRoomDataSource::roomIcons();
    for (const auto &entry : icons)
        editor->roomIconPopup->addItem(OWImageLibrary::icon(entry.value(QStringLiteral("Icon"))),
                                       entry.value(QStringLiteral("Name")));
    editor->roomNameField->clear();
    if (!room) {
        m_editingNewItem = true;
        editor->roomIconPopup->setCurrentIndex(0);
        showBelow(m_roomEditorPopover, m_theCreateButton);
    } else {
        editor->roomNameField->setText(room->name());
        int position = 0;
        for (int i = 0; i < icons.size(); ++i) {
            if (icons[i].value(QStringLiteral("Icon")) == room->icon()) {
                position = i;
                break;
            }
        }
        editor->roomIconPopup->setCurrentIndex(position);
        m_editingNewItem = false;
        m_objectBeingEdited = room;
        showAtSidebarSelection(m_roomEditorPopover);
    }
    editor->roomNameField->setFocus();
}

void OWInterfaceActionsController::showEditRoomPopoverForRoom(Room *room)
{
    showNewRoomPopover(room);
}

void OWInterfaceActionsController::saveRoom(QObject *)
{
    OWRoomEditorView *editor = m_roomEditor;
    const auto icons = OWRoomDataSource::roomIcons();
    const QString icon = icons.value(std::max(0, editor->roomIconPopup->currentIndex()))
                             .value(QStringLiteral("Icon"));
    Room *room = nullptr;
    if (m_editingNewItem) {
        room = Room::roomWithName(editor->roomNameField->text(), icon, m_currentBuilding,
                                  *m_managedObjectContext);
    } else if (m_objectBeingEdited && m_objectBeingEdited->kind() == EntityKind::Room) {
        room = static_cast<Room *>(m_objectBeingEdited);
        room->setName(editor->roomNameField->text());
        room->setIcon(icon);
        saveOrPresentError(*m_managedObjectContext);
    }
    if (room && m_delegate)
        m_delegate->roomWasSaved(room);
    m_roomEditorPopover->performClose();
}

void OWInterfaceActionsController::cancelRoom(QObject *)
{
    m_roomEditorPopover->performClose();
}

void OWInterfaceActionsController::createNewCollection(QObject *)
{
    m_editingNewItem = true;
    showCollectionScreen(this);
}

void OWInterfaceActionsController::editCollection(SmartCollection *collection)
{
    m_editingNewItem = false;
    m_objectBeingEdited = collection;
    showCollectionScreen(this);
}

void OWInterfaceActionsController::showCollectionScreen(QObject *)
{
    OWCollectionEditorView *editor = m_collectionEditor;
    if (m_editingNewItem) {
        editor->collectionName->clear();
        editor->collectionType->setCurrentIndex(0);
        populateCollectionDropdownForType(0);
        editor->collectionDetailField->setEditText(QString());
        showBelow(m_collectionEditorPopover, m_theCreateButton);
    } else if (m_objectBeingEdited && m_objectBeingEdited->kind() == EntityKind::SmartCollection) {
        auto *collection = static_cast<SmartCollection *>(m_objectBeingEdited);
        editor->collectionName->setText(collection->name());
        const qint64 matchType = collection->matchType();
        editor->collectionType->setCurrentIndex(
            matchType >= 0 && matchType < editor->collectionType->count() ? int(matchType) : -1);
        populateCollectionDropdownForType(matchType);
        editor->collectionDetailField->setEditText(collection->matchString());
        showAtSidebarSelection(m_collectionEditorPopover);
    }
    editor->collectionName->setFocus();
}

void OWInterfaceActionsController::updateCollectionDropdown(int matchType)
{
    populateCollectionDropdownForType(matchType);
}

void OWInterfaceActionsController::populateCollectionDropdownForType(qint64 matchType)
{
    QComboBox *field = m_collectionEditor->collectionDetailField;
    const QString typed = field->currentText(); // the typed match stays whatever the kind
    switch (matchType) {
    case ByType:
        field->clear();
        field->addItems(
            OWTypeDataSource::listOfTypeNamesForBuilding(nullptr, *m_managedObjectContext));
        break;
    case ByTag:
        field->clear();
        field->addItems(
            OWTagDataSource::listOfTagNamesForBuilding(nullptr, *m_managedObjectContext));
        break;
    case ByName:
    case ByDetails:
        field->clear();
        break;
    default:
        return;
    }
    field->setEditText(typed);
}

void OWInterfaceActionsController::saveCollection(QObject *)
{
    OWCollectionEditorView *editor = m_collectionEditor;
    SmartCollection *collection = nullptr;
    const qint64 matchType = editor->collectionType->currentIndex();
    const QString match = editor->collectionDetailField->currentText();
    if (m_editingNewItem) {
        collection =
            SmartCollection::collectionWithName(editor->collectionName->text(), matchType, match,
                                                m_currentBuilding, *m_managedObjectContext);
    } else if (m_objectBeingEdited && m_objectBeingEdited->kind() == EntityKind::SmartCollection) {
        collection = static_cast<SmartCollection *>(m_objectBeingEdited);
        collection->setName(editor->collectionName->text());
        collection->setMatchType(matchType);
        collection->setMatchString(match);
        saveOrPresentError(*m_managedObjectContext);
    }
    if (collection && m_delegate)
        m_delegate->collectionWasSaved(collection);
    m_collectionEditorPopover->performClose();
}

void OWInterfaceActionsController::cancelCollection(QObject *)
{
    m_collectionEditorPopover->performClose();
}

bool OWInterfaceActionsController::isEmptyRoom(ManagedObject *object) const
{
    return object && object->kind() == EntityKind::Room &&
           static_cast<Room *>(object)->containsItems().isEmpty();
}

void OWInterfaceActionsController::deleteSelectedSourceListItem(QObject *)
{
    ManagedObject *selected = m_delegate ? m_delegate->selectedRoom() : nullptr;
    if (!selected)
        return;
    if (selected->kind() == EntityKind::Room && !isEmptyRoom(selected)) {
        OWLog(QStringLiteral("Can't Delete Becuase Items in Room"));
        showSheet(roomWithItemsMessage());
        return;
    }
    if (selected->kind() == EntityKind::Room)
        m_deleteRoomOrCollection->subject->setText(QStringLiteral("room?"));
    else if (selected->kind() == EntityKind::SmartCollection)
        m_deleteRoomOrCollection->subject->setText(QStringLiteral("collection?"));
    else
        return;
    showBelow(m_deleteRoomOrCollectionPopover, m_theDeleteButton);
}

void OWInterfaceActionsController::confirmDelete(QObject *)
{
    ManagedObject *selected = m_delegate ? m_delegate->selectedRoom() : nullptr;
    if (selected && selected->kind() == EntityKind::Room && !isEmptyRoom(selected)) {
        // Items arrived while the question was open: a room with items is never deleted.
        m_deleteRoomOrCollectionPopover->performClose();
        OWLog(QStringLiteral("Can't Delete Becuase Items in Room"));
        showSheet(roomWithItemsMessage());
        return;
    }
    if (selected &&
        (selected->kind() == EntityKind::Room || selected->kind() == EntityKind::SmartCollection))
        m_managedObjectContext->deleteObject(selected);
    saveOrPresentError(*m_managedObjectContext);
    m_deleteRoomOrCollectionPopover->performClose();
    if (m_delegate)
        m_delegate->sourceListShouldRefresh(this);
}

void OWInterfaceActionsController::cancelDeleteRoomOrCollection(QObject *)
{
    m_deleteRoomOrCollectionPopover->performClose();
}
