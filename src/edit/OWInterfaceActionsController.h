#pragma once

#include <QObject>
#include <QPointer>

class Building;
class Item;
class Room;
class SmartCollection;
class InterfaceActionsControllerDelegate;
class ManagedObject;
class ObjectContext;
class OWWelcomeWindow;
class QLineEdit;
#include <QStackedWidget>

// Creating, editing and deleting, with the editing state the editors share.
class OWInterfaceActionsController : public QObject
{
    Q_OBJECT

public:
    explicit OWInterfaceActionsController(QObject *parent = nullptr);

    void setDelegate(InterfaceActionsControllerDelegate *delegate) { m_delegate = delegate; }
    InterfaceActionsControllerDelegate *delegate() const { return m_delegate; }
    void setManagedObjectContext(ObjectContext *context) { m_managedObjectContext = context; }
    ObjectContext *managedObjectContext() const { return m_managedObjectContext; }
    void setCurrentBuilding(Building *building) { m_currentBuilding = building; }
    Building *currentBuilding() const { return m_currentBuilding; }
    void setTabView(QStackedWidget *tabView) { m_tabView = tabView; }
    QStackedWidget *tabView() const { return m_tabView; }

    bool editingNewItem() const { return m_editingNewItem; }
    ManagedObject *objectBeingEdited() const { return m_objectBeingEdited; }

    // The welcome window's fields.
    void setWelcomeWindow(OWWelcomeWindow *window);
    QStackedWidget *welcomeTabView() const;
    QLineEdit *welcomeBuildingName() const;
    QLineEdit *welcomeBuildingAddress() const;
    void setBuildingCreatedByWelcomeWindow(Building *building)
    {
        m_buildingCreatedByWelcomeWindow = building;
    }
    Building *buildingCreatedByWelcomeWindow() const { return m_buildingCreatedByWelcomeWindow; }

    // Editors the sidebar, the item list and the detail pane open. The room, collection and
    // item editors and the attachment popover are added to this controller with them.
    void showEditRoomPopoverForRoom(Room *room);
    void editCollection(SmartCollection *collection);
    void editSpecificItem(Item *item);
    void closeAttachmentPopover();

    // The welcome window's buttons on its first and second screens.
    void showScreenTwo(QObject *sender = nullptr);
    void saveBuildingAndShowScreenThree(QObject *sender = nullptr);

protected:
    InterfaceActionsControllerDelegate *m_delegate = nullptr;
    ObjectContext *m_managedObjectContext = nullptr;
    Building *m_currentBuilding = nullptr;
    QPointer<QStackedWidget> m_tabView;
    bool m_editingNewItem = false;
    ManagedObject *m_objectBeingEdited = nullptr;

private:
    QPointer<OWWelcomeWindow> m_welcomeWindow;
    Building *m_buildingCreatedByWelcomeWindow = nullptr;
};
