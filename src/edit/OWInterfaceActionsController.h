#pragma once

#include "edit/OWBuildingEditorPage.h"
#include "edit/OWItemEditorPage.h"
#include "widgets/OWNumberField.h"
#include "widgets/OWPopover.h"

#include <QImage>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>

#include <memory>

class Building;
class EditableImageViewDelegate;
class InterfaceActionsControllerDelegate;
class KTPreferencePanel;
class OWAttachmentController;
class Item;
class ManagedObject;
class ObjectContext;
class OWCollectionEditorView;
class OWConfirmDeleteView;
class OWRoomEditorView;
class OWWelcomeWindow;
class QLineEdit;
class Room;
class SmartCollection;
class Type;

// Creating, editing and deleting buildings, rooms, collections and items, with the editing
// state the editors share: `editingNewItem` says whether the editor opened last makes a new
// object or changes `objectBeingEdited`.
class OWInterfaceActionsController : public QObject
{
    Q_OBJECT

public:
    explicit OWInterfaceActionsController(QObject *parent = nullptr);
    ~OWInterfaceActionsController() override;

    void setDelegate(InterfaceActionsControllerDelegate *delegate) { m_delegate = delegate; }
    InterfaceActionsControllerDelegate *delegate() const { return m_delegate; }
    void setManagedObjectContext(ObjectContext *context);
    ObjectContext *managedObjectContext() const { return m_managedObjectContext; }
    void setCurrentBuilding(Building *building) { m_currentBuilding = building; }
    Building *currentBuilding() const { return m_currentBuilding; }
    void setTabView(QStackedWidget *tabView) { m_tabView = tabView; }
    QStackedWidget *tabView() const { return m_tabView; }

    bool editingNewItem() const { return m_editingNewItem; }
    ManagedObject *objectBeingEdited() const { return m_objectBeingEdited; }
    QImage mainImage() const { return m_mainImage; }
    void setMainImage(const QImage &image);

    // Views: the two editor pages, the popovers and the buttons they hang from.
    OWBuildingEditorPage *buildingEditorPage() const { return m_buildingPage; }
    OWItemEditorPage *itemEditorPage() const { return m_itemPage; }
    OWPopover *roomEditorPopover() const { return m_roomEditorPopover; }
    OWRoomEditorView *roomEditor() const { return m_roomEditor; }
    OWPopover *collectionEditorPopover() const { return m_collectionEditorPopover; }
    OWCollectionEditorView *collectionEditor() const { return m_collectionEditor; }
    OWPopover *deleteRoomOrCollectionPopover() const { return m_deleteRoomOrCollectionPopover; }
    OWConfirmDeleteView *deleteRoomOrCollectionView() const { return m_deleteRoomOrCollection; }
    OWPopover *deleteBuildingPopover() const { return m_deleteBuildingPopover; }
    OWPopover *deleteItemPopover() const { return m_deleteItemPopover; }
    QToolButton *theCreateButton() const { return m_theCreateButton; }
    QToolButton *theSettingsButton() const { return m_theSettingsButton; }
    QToolButton *theDeleteButton() const { return m_theDeleteButton; }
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
    void showCollectionScreen(QObject *sender = nullptr);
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
    void showNewItemScreen(QObject *sender = nullptr);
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

signals:
    void mainImageChanged(const QImage &image);

private:
    void buildMenus();
    void buildPopovers();
    void connectItemEditor();
    void showSheet(const QString &message);
    void showBelow(OWPopover *popover, QWidget *anchor);
    void showAtSidebarSelection(OWPopover *popover);
    bool isEmptyRoom(ManagedObject *object) const;

    InterfaceActionsControllerDelegate *m_delegate = nullptr;
    ObjectContext *m_managedObjectContext = nullptr;
    Building *m_currentBuilding = nullptr;
    QPointer<QStackedWidget> m_tabView;
    bool m_editingNewItem = false;
    ManagedObject *m_objectBeingEdited = nullptr;
    QImage m_mainImage;
    OWNumberField m_buildingValueFormatter;
    OWNumberField m_valueFormatter;

    QPointer<OWWelcomeWindow> m_welcomeWindow;
    Building *m_buildingCreatedByWelcomeWindow = nullptr;

    QPointer<OWBuildingEditorPage> m_buildingPage;
    QPointer<OWItemEditorPage> m_itemPage;
    OWRoomEditorView *m_roomEditor = nullptr;
    OWCollectionEditorView *m_collectionEditor = nullptr;
    OWConfirmDeleteView *m_deleteRoomOrCollection = nullptr;
    QPointer<OWPopover> m_roomEditorPopover;
    QPointer<OWPopover> m_collectionEditorPopover;
    QPointer<OWPopover> m_deleteRoomOrCollectionPopover;
    QPointer<OWPopover> m_deleteBuildingPopover;
    QPointer<OWPopover> m_deleteItemPopover;
    QPointer<QToolButton> m_theCreateButton;
    QPointer<QToolButton> m_theSettingsButton;
    QPointer<QToolButton> m_theDeleteButton;
    QPointer<QMenu> m_theCreateMenu;
    QPointer<QMenu> m_theSettingsMenu;
    QPointer<QWidget> m_theEditItemButton;
    QPointer<QWidget> m_theAttachmentButton;
    QPointer<QWidget> m_theTrashItemButton;
    std::unique_ptr<EditableImageViewDelegate> m_imageViewDelegate;
    KTPreferencePanel *m_preferencePanelController = nullptr;
    OWAttachmentController *m_attachmentController = nullptr;
};
