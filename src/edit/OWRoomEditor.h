#pragma once

#include "edit/OWEditor.h"

class OWPopover;
class OWRoomEditorView;
class Room;

// The room editor popover: a new room of the current building, or an existing room.
class OWRoomEditor : public OWEditor
{
    Q_OBJECT

public:
    OWRoomEditor(OWEditingEnvironment &environment, QObject *parent);

    OWPopover *popover() const { return m_popover; }
    OWRoomEditorView *view() const { return m_view; }
    ManagedObject *objectBeingEdited() const override;

    // Edits room when one is given, else makes a new room.
    void showNewRoomPopover(Room *room = nullptr);
    bool saveRoom();
    void cancelRoom();

    QString nameOfEditedObject() const override;
    bool saveInput() override { return saveRoom(); }
    void discardInput() override { cancelRoom(); }

protected:
    bool isOpen() const override;
    QStringList fieldValues() const override;

private:
    OWRoomEditorView *m_view;
    OWPopover *m_popover;
    Room *m_roomBeingEdited = nullptr;
};
