/*
 * Runs the popover in which a room is created or edited. showNewRoomPopover fills the fields and
 * records the mode in m_editingNewItem and m_roomBeingEdited; saveRoom later reads both to decide
 * whether to make a room or change the existing one. The icon menu's rows follow the order of
 * OWRoomDataSource::roomIcons(), so a row number serves as an index into that list.
 */
#include "edit/OWRoomEditor.h"

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWEditingEnvironment.h"
#include "edit/OWEditorViews.h"
#include "model/OWImageLibrary.h"
#include "model/OWRoomDataSource.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "widgets/OWPopover.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

OWRoomEditor::OWRoomEditor(OWEditingEnvironment &environment, QObject *parent)
    : OWEditor(environment, parent), m_view(new OWRoomEditorView),
      m_popover(new OWPopover(m_view, environment.viewParent))
{
    m_popover->setObjectName(QStringLiteral("roomEditorPopover"));
    connect(m_view->saveButton, &QPushButton::clicked, this, &OWRoomEditor::saveRoom);
    connect(m_view->cancelButton, &QPushButton::clicked, this, &OWRoomEditor::cancelRoom);
    connect(m_view->roomNameField, &QLineEdit::returnPressed, this, &OWRoomEditor::saveRoom);
}

ManagedObject *OWRoomEditor::objectBeingEdited() const
{
    return m_roomBeingEdited;
}

// A null room means a new one. The menu and name are cleared first because the same popover is
// used each time it opens.
void OWRoomEditor::showNewRoomPopover(Room *room)
{
    m_view->roomIconPopup->clear();
    const auto icons = OWRoomDataSource::roomIcons();
    for (const auto &entry : icons)
        m_view->roomIconPopup->addItem(OWImageLibrary::icon(entry.value(QStringLiteral("Icon"))),
                                       entry.value(QStringLiteral("Name")));
    m_view->roomNameField->clear();
    if (!room) {
        m_editingNewItem = true;
        m_roomBeingEdited = nullptr;
        m_view->roomIconPopup->setCurrentIndex(0);
        m_environment.showBelow(m_popover, m_environment.createButton);
    } else {
        m_view->roomNameField->setText(room->name());
        // Row 0 stands when the room's icon is not in the list; a match on the third entry gives
        // 2.
        int position = 0;
        for (int i = 0; i < icons.size(); ++i) {
            if (icons[i].value(QStringLiteral("Icon")) == room->icon()) {
                position = i;
                break;
            }
        }
        m_view->roomIconPopup->setCurrentIndex(position);
        m_editingNewItem = false;
        m_roomBeingEdited = room;
        m_environment.showAtSidebarSelection(m_popover);
    }
    m_view->roomNameField->setFocus();
    didOpen(m_editingNewItem);
}

bool OWRoomEditor::saveRoom()
{
    ObjectContext *context = m_environment.context;
    if (!context)
        return false;
    const auto icons = OWRoomDataSource::roomIcons();
    // With no row selected the index is -1, which becomes 0. An empty list yields an empty icon
    // name.
    const QString icon = icons.value(std::max(0, m_view->roomIconPopup->currentIndex()))
                             .value(QStringLiteral("Icon"));
    const QString name = m_view->roomNameField->text();
    // Once the flag is cleared below, a later save changes the room already made instead of adding
    // a second one.
    if (m_editingNewItem) {
        m_environment.nameUndoStep(tr("New Room"));
        m_roomBeingEdited = Room::roomWithName(name, icon, m_environment.currentBuilding, *context);
        // From now on the popover edits the room it made, whether or not the store took it.
        m_editingNewItem = false;
    } else if (Room *room = m_roomBeingEdited; room && !room->isDeleted()) {
        const bool renamed = onlyTheNameChanged();
        room->setName(name);
        room->setIcon(icon);
        m_environment.nameUndoStep(renamed ? tr("Rename Room") : tr("Edit Room"));
    } else {
        // The room was deleted while its popover was open, so there is nothing left to write to.
        m_popover->performClose();
        return false;
    }
    return saveAndClose(m_popover, [this] {
        if (m_environment.delegate)
            m_environment.delegate->roomWasSaved(m_roomBeingEdited);
    });
}

void OWRoomEditor::cancelRoom()
{
    m_popover->performClose();
}

bool OWRoomEditor::isOpen() const
{
    return m_popover->isShown();
}

// The name, then the icon's row as text, so choosing another icon alters the second value.
QStringList OWRoomEditor::fieldValues() const
{
    return {m_view->roomNameField->text(), QString::number(m_view->roomIconPopup->currentIndex())};
}

// Uses the text as typed, saved or not. A blank field gives "New Room" even for an existing room.
QString OWRoomEditor::nameOfEditedObject() const
{
    const QString name = m_view->roomNameField->text();
    return name.isEmpty() ? tr("New Room") : name;
}
