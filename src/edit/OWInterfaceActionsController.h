#pragma once

#include "edit/OWBuildingEditorPage.h"
#include "edit/OWEditingEnvironment.h"
#include "edit/OWItemEditorPage.h"
#include "widgets/OWPopover.h"

#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

class Building;
class InterfaceActionsControllerDelegate;
class KTPreferencePanel;
class OWAttachmentController;
class Item;
class ManagedObject;
class ObjectContext;
class OWBuildingEditor;
class OWCollectionEditor;
class OWCollectionEditorView;
class OWConfirmDeleteView;
class OWEditor;
class OWItemEditor;
class OWRoomEditor;
class OWRoomEditorView;
class OWRoomOrCollectionDeletion;
class OWWelcomeWindow;
class QLineEdit;
class Room;
class SmartCollection;
class Type;

// Creating, editing and deleting buildings, rooms, collections and items: the toolbar's
// create, delete and settings buttons with their menus, in front of one editor per kind of
// object. Each editor owns its page or popover and its own editing state, so that Save
// saves what that editor opened; editingNewItem and objectBeingEdited describe the editor
// opened last.
class OWInterfaceActionsController : public QObject
{
    Q_OBJECT

public:
    // viewParent owns every view the controller and its editors make (the main window).
    explicit OWInterfaceActionsController(QWidget *viewParent, QObject *parent = nullptr);
    ~OWInterfaceActionsController() override;

    void setDelegate(InterfaceActionsControllerDelegate *delegate);
    InterfaceActionsControllerDelegate *delegate() const { return m_environment.delegate; }
    void setManagedObjectContext(ObjectContext *context);
    ObjectContext *managedObjectContext() const { return m_environment.context; }
    void setCurrentBuilding(Building *building) { m_environment.currentBuilding = building; }
    Building *currentBuilding() const { return m_environment.currentBuilding; }
    void setTabView(QStackedWidget *tabView) { m_environment.tabView = tabView; }
    QStackedWidget *tabView() const { return m_environment.tabView; }

    bool editingNewItem() const;
    ManagedObject *objectBeingEdited() const;
    QImage mainImage() const;
    void setMainImage(const QImage &image);

    // The editors.
    OWBuildingEditor *buildingEditor() const { return m_buildingEditor; }
    OWRoomEditor *roomEditorController() const { return m_roomEditor; }
    OWCollectionEditor *collectionEditorController() const { return m_collectionEditor; }
    OWItemEditor *itemEditor() const { return m_itemEditor; }
    // The editor holding input that has not been saved, if any (the one opened last first).
    OWEditor *editorWithUnsavedInput() const;
    // Every editor holding input that has not been saved, the one opened last first.
    QList<OWEditor *> editorsWithUnsavedInput() const;
    // Before the window shows something else where the item or building editor is: each open
    // page editor lets go of its input or asks first (OWEditor::mayLeave). False when the user
    // chose to keep editing, or a save was refused; the editor is then as it was.
    bool mayLeaveEditorPage();
    // The item or building editor is open (whatever page the window shows).
    bool editorPageIsOpen() const;
    // A room was made or renamed while an editor is open: the item editor offers it.
    void roomsDidChange();

    // Views: the two editor pages, the popovers and the buttons they hang from.
    OWBuildingEditorPage *buildingEditorPage() const;
    OWItemEditorPage *itemEditorPage() const;
    OWPopover *roomEditorPopover() const;
    OWRoomEditorView *roomEditor() const;
    OWPopover *collectionEditorPopover() const;
    OWCollectionEditorView *collectionEditor() const;
    OWPopover *deleteRoomOrCollectionPopover() const;
    OWConfirmDeleteView *deleteRoomOrCollectionView() const;
    OWPopover *deleteBuildingPopover() const;
    OWPopover *deleteItemPopover() const;
    QToolButton *theCreateButton() const { return m_environment.createButton; }
    QToolButton *theSettingsButton() const { return m_environment.settingsButton; }
    QToolButton *theDeleteButton() const { return m_environment.deleteButton; }
    QMenu *theCreateMenu() const { return m_theCreateMenu; }
    QMenu *theSettingsMenu() const { return m_theSettingsMenu; }
    // The detail pane's buttons, which some popovers hang from.
    void setItemButtons(QWidget *edit, QWidget *attach, QWidget *trash);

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
    void showScreenTwo(QObject *sender = nullptr);
    void saveBuildingAndShowScreenThree(QObject *sender = nullptr);

    // Buildings.
    void showNewBuildingScreen(QObject *sender = nullptr);
    void showEditBuildingScreen(QObject *sender = nullptr);
    void ownerShipChanged(QObject *sender = nullptr);
    void saveBuilding(QObject *sender = nullptr);
    void cancelBuilding(QObject *sender = nullptr);
    void showDeleteBuildingScreen(QObject *sender = nullptr);
    void confirmDeleteBuilding(QObject *sender = nullptr);
    void cancelDeleteBuilding(QObject *sender = nullptr);

    // Rooms and collections.
    // Edits the room when one is given, else makes a new room.
    void showNewRoomPopover(Room *room = nullptr);
    void showEditRoomPopoverForRoom(Room *room);
    void saveRoom(QObject *sender = nullptr);
    void cancelRoom(QObject *sender = nullptr);
    void createNewCollection(QObject *sender = nullptr);
    void editCollection(SmartCollection *collection);
    void updateCollectionDropdown(int matchType);
    void populateCollectionDropdownForType(qint64 matchType);
    void saveCollection(QObject *sender = nullptr);
    void cancelCollection(QObject *sender = nullptr);
    void deleteSelectedSourceListItem(QObject *sender = nullptr);
    void confirmDelete(QObject *sender = nullptr);
    void cancelDeleteRoomOrCollection(QObject *sender = nullptr);

    // Items.
    void createNewItem(QObject *sender = nullptr);
    void editItem(QObject *sender = nullptr);
    void editSpecificItem(Item *item);
    // Makes a copy of the shown item in its room, with its own attachment copies, and opens
    // it in the item editor; the copy is one undo step.
    void duplicateItem(QObject *sender = nullptr);
    void duplicateSpecificItem(Item *item);
    void saveItem(QObject *sender = nullptr);
    void cancelItem(QObject *sender = nullptr);
    void itemTypeDropdownChanged(QObject *sender = nullptr);
    void changeTypeDescriptionsForType(Type *type);
    void changeWarrantyType(QObject *sender = nullptr);
    void toggleDateUnknown(bool unknown);
    void populateRoomDropdown();
    // Keeps the type menu filled with the store's types, by name.
    void reloadTypeMenu();
    void editImage(QObject *sender = nullptr);
    void clearImage(QObject *sender = nullptr);
    void launchPictureTaker(QObject *sender = nullptr);
    void pictureTakerDidEnd(int returnCode, const QImage &outputImage);
    QStringList completionsForSubstring(const QString &substring) const;
    void deleteItem(QObject *sender = nullptr);
    void confirmDeleteItem(QObject *sender = nullptr);
    void cancelDeleteItem(QObject *sender = nullptr);
    static qint64 daysBetween(const QDateTime &first, const QDateTime &and_);

    // Menus, the preferences window, attachments and bug reports.
    void setPreferencePanelController(KTPreferencePanel *panel)
    {
        m_preferencePanelController = panel;
    }
    KTPreferencePanel *preferencePanelController() const { return m_preferencePanelController; }
    void setAttachmentController(OWAttachmentController *controller);
    OWAttachmentController *attachmentController() const { return m_attachmentController; }
    void showCreateMenu(QObject *sender = nullptr);
    void showSettingsMenu(QObject *sender = nullptr);
    // Opens the preferences window on the pane the sender's tag names (2 Types, 3 Tags).
    void showTypeOrTagScreen(QObject *sender);
    void showAttachmentPopover(QObject *sender = nullptr);
    void closePopover(QObject *sender = nullptr);
    void closeAttachmentPopover() { closePopover(this); }
    void reportBug(QObject *sender = nullptr);
    // Lists the copies in the attachment folder that no attachment uses and moves the ones the
    // user chooses to the trash.
    void removeUnusedAttachmentFiles(QObject *sender = nullptr);

signals:
    void mainImageChanged(const QImage &image);

private:
    void buildButtonsAndMenus();
    void adoptEditor(OWEditor *editor);

    OWEditingEnvironment m_environment;
    OWBuildingEditor *m_buildingEditor;
    OWRoomEditor *m_roomEditor;
    OWCollectionEditor *m_collectionEditor;
    OWItemEditor *m_itemEditor;
    OWRoomOrCollectionDeletion *m_roomOrCollectionDeletion;
    OWEditor *m_lastOpenedEditor = nullptr;

    QPointer<OWWelcomeWindow> m_welcomeWindow;
    Building *m_buildingCreatedByWelcomeWindow = nullptr;

    QMenu *m_theCreateMenu = nullptr;
    QMenu *m_theSettingsMenu = nullptr;
    KTPreferencePanel *m_preferencePanelController = nullptr;
    OWAttachmentController *m_attachmentController = nullptr;
};
