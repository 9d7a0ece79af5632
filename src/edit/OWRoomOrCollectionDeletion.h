#pragma once

#include <QObject>

class ManagedObject;
class OWConfirmDeleteView;
class OWEditingEnvironment;
class OWPopover;

// The question that deletes the room or collection selected in the sidebar. A room that
// still holds items is never deleted.
class OWRoomOrCollectionDeletion : public QObject
{
    Q_OBJECT

public:
    OWRoomOrCollectionDeletion(OWEditingEnvironment &environment, QObject *parent);

    OWPopover *popover() const { return m_popover; }
    OWConfirmDeleteView *view() const { return m_view; }

    void deleteSelectedSourceListItem();
    void confirmDelete();
    void cancelDeleteRoomOrCollection();

private:
    static bool isEmptyRoom(ManagedObject *object);

    OWEditingEnvironment &m_environment;
    OWConfirmDeleteView *m_view;
    OWPopover *m_popover;
};
