/*
 * Puts one object in front of the editors for buildings, rooms, collections and items. Menu
 * actions and button clicks arrive here, and most are passed straight to the editor concerned;
 * before a building or item screen is opened, mayLeaveEditorPage asks the page editors whether
 * they can let go. The delegate, the store, the current building and the buttons are shared
 * through m_environment. Each editor reports when it opens, and the last one to do so answers the
 * questions about what is being edited. The welcome window's pages are also driven from here. The
 * sender argument matters only to the two menu methods and showTypeOrTagScreen; the others ignore
 * it.
 */
#include "edit/OWInterfaceActionsController.h"

#include "config/OWBuildSettings.h"
#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWAttachmentController.h"
#include "edit/OWBuildingEditor.h"
#include "edit/OWCollectionEditor.h"
#include "edit/OWEditorViews.h"
#include "edit/OWItemEditor.h"
#include "edit/OWRoomEditor.h"
#include "edit/OWRoomOrCollectionDeletion.h"
#include "edit/OWTagCompletion.h"
#include "edit/OWUnusedAttachmentsDialog.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWImageLibrary.h"
#include "model/OWTagDataSource.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"
#include "widgets/OWUrlOpener.h"

#include <QAction>
#include <QCursor>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

// Members are initialised in the order the header declares them, so m_environment must stay
// declared before the editors, whose constructors receive it.
OWInterfaceActionsController::OWInterfaceActionsController(QWidget *viewParent, QObject *parent)
    : QObject(parent), m_environment(viewParent),
      m_buildingEditor(new OWBuildingEditor(m_environment, this)),
      m_roomEditor(new OWRoomEditor(m_environment, this)),
      m_collectionEditor(new OWCollectionEditor(m_environment, this)),
      m_itemEditor(new OWItemEditor(m_environment, this)),
      m_roomOrCollectionDeletion(new OWRoomOrCollectionDeletion(m_environment, this))
{
    // A braced list in a range-based for needs one element type, hence the casts to the base
    // class. m_roomOrCollectionDeletion is not in the list, so asking about a deletion does not
    // change which editor counts as opened last.
    for (OWEditor *editor :
         {static_cast<OWEditor *>(m_buildingEditor), static_cast<OWEditor *>(m_roomEditor),
          static_cast<OWEditor *>(m_collectionEditor), static_cast<OWEditor *>(m_itemEditor)})
        adoptEditor(editor);
    // One signal is connected to another: a change of picture in the item editor is sent on as
    // this controller's own mainImageChanged.
    connect(m_itemEditor, &OWItemEditor::mainImageChanged, this,
            &OWInterfaceActionsController::mainImageChanged);
    // The three tool buttons enter m_environment only now, so no editor may count on them in its
    // constructor.
    buildButtonsAndMenus();
}

// Nothing is deleted by hand. The menus belong to their buttons and the buttons to viewParent,
// while the preferences panel and the attachment controller are plain pointers that this class
// does not own.
OWInterfaceActionsController::~OWInterfaceActionsController() = default;

// The pointer is replaced when another editor opens but is not cleared when one closes. After a
// close, editingNewItem and objectBeingEdited therefore still ask that same editor.
void OWInterfaceActionsController::adoptEditor(OWEditor *editor)
{
    connect(editor, &OWEditor::opened, this,
            [this](OWEditor *opened) { m_lastOpenedEditor = opened; });
}

void OWInterfaceActionsController::setDelegate(InterfaceActionsControllerDelegate *delegate)
{
    m_environment.delegate = delegate;
}

void OWInterfaceActionsController::setManagedObjectContext(ObjectContext *context)
{
    // Drops every connection from the previous store to this controller. Otherwise its changes
    // would keep reloading the type menu, and setting the same store twice would reload it twice
    // for each change.
    if (m_environment.context)
        disconnect(m_environment.context, nullptr, this, nullptr);
    m_environment.context = context;
    if (context)
        connect(context, &ObjectContext::objectsDidChange, this,
                &OWInterfaceActionsController::reloadTypeMenu);
    // Also runs when the store is null, because the menu was filled for the previous one.
    reloadTypeMenu();
}

// False until an editor has been opened.
bool OWInterfaceActionsController::editingNewItem() const
{
    return m_lastOpenedEditor && m_lastOpenedEditor->editingNewItem();
}

ManagedObject *OWInterfaceActionsController::objectBeingEdited() const
{
    return m_lastOpenedEditor ? m_lastOpenedEditor->objectBeingEdited() : nullptr;
}

OWEditor *OWInterfaceActionsController::editorWithUnsavedInput() const
{
    // value(0) gives a null pointer for an empty list, where first() or at(0) would require an
    // element.
    return editorsWithUnsavedInput().value(0);
}

QList<OWEditor *> OWInterfaceActionsController::editorsWithUnsavedInput() const
{
    // The last opened editor goes first, then the others in the fixed order item, building, room,
    // collection. If the room editor was opened last and both it and the item editor hold input,
    // the result is room, item.
    QList<OWEditor *> editors;
    if (m_lastOpenedEditor && m_lastOpenedEditor->hasUnsavedInput())
        editors.append(m_lastOpenedEditor);
    for (OWEditor *editor :
         {static_cast<OWEditor *>(m_itemEditor), static_cast<OWEditor *>(m_buildingEditor),
          static_cast<OWEditor *>(m_roomEditor), static_cast<OWEditor *>(m_collectionEditor)}) {
        // Skips the editor handled above, so none is listed twice. If no editor has been opened
        // yet, the pointer is null and all four are checked here.
        if (editor != m_lastOpenedEditor && editor->hasUnsavedInput())
            editors.append(editor);
    }
    return editors;
}

// --- Views ---------------------------------------------------------------------------------

OWBuildingEditorPage *OWInterfaceActionsController::buildingEditorPage() const
{
    return m_buildingEditor->page();
}

OWItemEditorPage *OWInterfaceActionsController::itemEditorPage() const
{
    return m_itemEditor->page();
}

OWPopover *OWInterfaceActionsController::roomEditorPopover() const
{
    return m_roomEditor->popover();
}

OWRoomEditorView *OWInterfaceActionsController::roomEditor() const
{
    return m_roomEditor->view();
}

OWPopover *OWInterfaceActionsController::collectionEditorPopover() const
{
    return m_collectionEditor->popover();
}

OWCollectionEditorView *OWInterfaceActionsController::collectionEditor() const
{
    return m_collectionEditor->view();
}

// Rooms and collections share one delete question, kept by m_roomOrCollectionDeletion. Buildings
// and items have theirs in their own editors.
OWPopover *OWInterfaceActionsController::deleteRoomOrCollectionPopover() const
{
    return m_roomOrCollectionDeletion->popover();
}

OWConfirmDeleteView *OWInterfaceActionsController::deleteRoomOrCollectionView() const
{
    return m_roomOrCollectionDeletion->view();
}

OWPopover *OWInterfaceActionsController::deleteBuildingPopover() const
{
    return m_buildingEditor->deleteBuildingPopover();
}

OWPopover *OWInterfaceActionsController::deleteItemPopover() const
{
    return m_itemEditor->deleteItemPopover();
}

// --- Buttons and menus ---------------------------------------------------------------------

void OWInterfaceActionsController::buildButtonsAndMenus()
{
    // The buttons are given a parent but no place in a layout; the owner of the window does that
    // through the getters.
    QWidget *owner = m_environment.viewParent;
    auto toolButton = [owner](const QString &name, const QString &text, const QString &picture,
                              const QString &tip) {
        auto *button = new QToolButton(owner);
        button->setObjectName(name);
        button->setText(text);
        button->setIcon(OWImageLibrary::icon(picture));
        button->setToolTip(tip);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    m_environment.createButton =
        toolButton(QStringLiteral("theCreateButton"), tr("New"), QStringLiteral("box_front"),
                   tr("Add an item, a room, a "
                      "collection or a building"));
    m_environment.settingsButton =
        toolButton(QStringLiteral("theSettingsButton"), tr("Settings"), QStringLiteral("32-Cog-3"),
                   tr("Building, item types, tags and more"));
    m_environment.deleteButton =
        toolButton(QStringLiteral("theDeleteButton"), tr("Delete"), QStringLiteral("bin_closed"),
                   tr("Delete the room or collection selected on the left"));

    // The menu is not attached with setMenu. The button's click calls showCreateMenu, which pops
    // it up, and the parent only decides when it is deleted.
    m_theCreateMenu = new QMenu(m_environment.createButton);
    m_theCreateMenu->setObjectName(QStringLiteral("theCreateMenu"));
    QAction *newItem =
        m_theCreateMenu->addAction(tr("New &Item…"), this, [this] { createNewItem(this); });
    newItem->setObjectName(QStringLiteral("createNewItemAction"));
    // Items get the platform's standard key for New. Rooms and collections use N as well, with
    // Shift or Alt added to Ctrl, and buildings have no key.
    newItem->setShortcut(QKeySequence::New);
    // The lambda keeps the action's checked flag away from showNewRoomPopover, whose argument is a
    // room. Called without one, it starts a new room.
    QAction *newRoom =
        m_theCreateMenu->addAction(tr("New &Room…"), this, [this] { showNewRoomPopover(); });
    newRoom->setObjectName(QStringLiteral("showNewRoomPopoverAction"));
    newRoom->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    QAction *newCollection = m_theCreateMenu->addAction(tr("New &Collection…"), this,
                                                        [this] { createNewCollection(this); });
    newCollection->setObjectName(QStringLiteral("createNewCollectionAction"));
    newCollection->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N));
    m_theCreateMenu->addSeparator();
    QAction *newBuilding = m_theCreateMenu->addAction(tr("New &Building…"), this,
                                                      [this] { showNewBuildingScreen(this); });
    newBuilding->setObjectName(QStringLiteral("showNewBuildingScreenAction"));

    m_theSettingsMenu = new QMenu(m_environment.settingsButton);
    m_theSettingsMenu->setObjectName(QStringLiteral("theSettingsMenu"));
    QAction *editBuilding = m_theSettingsMenu->addAction(tr("&Edit Building…"), this,
                                                         [this] { showEditBuildingScreen(this); });
    editBuilding->setObjectName(QStringLiteral("showEditBuildingScreenAction"));
    QAction *deleteBuilding = m_theSettingsMenu->addAction(
        tr("&Delete Building…"), this, [this] { showDeleteBuildingScreen(this); });
    deleteBuilding->setObjectName(QStringLiteral("showDeleteBuildingScreenAction"));
    m_theSettingsMenu->addSeparator();
    // Connected in a separate step because the lambda needs the finished action:
    // showTypeOrTagScreen reads the pane number from its data. The other entries can pass this, as
    // their handlers ignore the sender.
    QAction *types = m_theSettingsMenu->addAction(tr("Item &Types…"));
    types->setObjectName(QStringLiteral("showTypesAction"));
    types->setData(2); // the preferences window's Types pane
    connect(types, &QAction::triggered, this, [this, types] { showTypeOrTagScreen(types); });
    QAction *tags = m_theSettingsMenu->addAction(tr("T&ags…"));
    tags->setObjectName(QStringLiteral("showTagsAction"));
    tags->setData(3); // the Tags pane
    connect(tags, &QAction::triggered, this, [this, tags] { showTypeOrTagScreen(tags); });
    QAction *unused = m_theSettingsMenu->addAction(tr("Remove &Unused Attachment Files…"), this,
                                                   [this] { removeUnusedAttachmentFiles(this); });
    unused->setObjectName(QStringLiteral("removeUnusedAttachmentFilesAction"));
    m_theSettingsMenu->addSeparator();
    QAction *bug =
        m_theSettingsMenu->addAction(tr("&Report a Bug…"), this, [this] { reportBug(this); });
    bug->setObjectName(QStringLiteral("reportBugAction"));

    // The button passes itself as the sender so that the menu can open right below it.
    connect(m_environment.createButton, &QToolButton::clicked, this,
            [this] { showCreateMenu(m_environment.createButton); });
    connect(m_environment.settingsButton, &QToolButton::clicked, this,
            [this] { showSettingsMenu(m_environment.settingsButton); });
    connect(m_environment.deleteButton, &QToolButton::clicked, this,
            [this] { deleteSelectedSourceListItem(this); });
}

// Opens the menu at the sender's lower left corner: for a button 30 pixels high, the point (0, 30)
// in its own coordinates is turned into a screen position. With a null sender, or one that is not
// a widget, the menu opens at the mouse pointer. popup returns at once and does not wait for a
// choice.
void OWInterfaceActionsController::showCreateMenu(QObject *sender)
{
    auto *view = qobject_cast<QWidget *>(sender);
    m_theCreateMenu->popup(view ? view->mapToGlobal(QPoint(0, view->height())) : QCursor::pos());
}

void OWInterfaceActionsController::showSettingsMenu(QObject *sender)
{
    auto *view = qobject_cast<QWidget *>(sender);
    m_theSettingsMenu->popup(view ? view->mapToGlobal(QPoint(0, view->height())) : QCursor::pos());
}

// The controller is not owned and has to outlive its use here. Null is allowed, since each method
// that uses it checks first.
void OWInterfaceActionsController::setAttachmentController(OWAttachmentController *controller)
{
    m_attachmentController = controller;
}

// Does nothing until a preferences panel has been set.
void OWInterfaceActionsController::showTypeOrTagScreen(QObject *sender)
{
    if (!m_preferencePanelController)
        return;
    const auto *action = qobject_cast<QAction *>(sender);
    // An action carries the pane number in its data, any other object in its "tag" property. A
    // missing number reads as 0 and a null sender gives -1; both are still passed to changePanes,
    // and the window is shown all the same.
    const int tag = action ? action->data().toInt() : sender ? sender->property("tag").toInt() : -1;
    m_preferencePanelController->changePanes(tag);
    // Panes count from 0 but the toolbar identifiers from 1, so pane 2 goes with View3 and pane 3
    // with View4. The toolbar is set separately from the pane, and another number leaves its
    // selection as it was.
    if (tag == 2)
        m_preferencePanelController->selectToolbarItem(QStringLiteral("View3ItemIdentifier"));
    else if (tag == 3)
        m_preferencePanelController->selectToolbarItem(QStringLiteral("View4ItemIdentifier"));
    m_preferencePanelController->showWindow();
}

// Needs a delegate with a selected item and an attachment controller; without them the click has
// no effect.
void OWInterfaceActionsController::showAttachmentPopover(QObject *)
{
    Item *item = m_environment.delegate ? m_environment.delegate->selectedItem() : nullptr;
    if (!item || !m_attachmentController)
        return;
    // The item is handed over before the popover is shown, so that it does not open with the
    // attachments of the item shown before.
    m_attachmentController->setCurrentItem(item);
    m_attachmentController->setUpDataSourceForItem(item);
    m_environment.showBelow(m_attachmentController->attachmentPopover(),
                            m_environment.attachmentButton);
}

// Closes the attachment popover only. Those of the editors are closed by the editors themselves.
void OWInterfaceActionsController::closePopover(QObject *)
{
    if (m_attachmentController && m_attachmentController->attachmentPopover())
        m_attachmentController->attachmentPopover()->performClose();
}

void OWInterfaceActionsController::reportBug(QObject *)
{
    // QStringLiteral accepts only a literal, so the build setting must be a macro that expands to
    // a quoted string.
    OWUrlOpener::openWebPage(QUrl(QStringLiteral(BELVANE_BUG_REPORT_URL)), this);
}

// All three widgets are kept as places for popovers to hang from, but only a QPushButton also gets
// its click connected. Call this once for a set of buttons: every call adds connections, and after
// two calls one click would run editItem twice.
void OWInterfaceActionsController::setItemButtons(QWidget *edit, QWidget *attach, QWidget *trash)
{
    m_environment.editItemButton = edit;
    m_environment.attachmentButton = attach;
    m_environment.trashItemButton = trash;
    if (auto *button = qobject_cast<QPushButton *>(edit))
        connect(button, &QPushButton::clicked, this, [this] { editItem(this); });
    if (auto *button = qobject_cast<QPushButton *>(trash))
        connect(button, &QPushButton::clicked, this, [this] { deleteItem(this); });
    if (auto *button = qobject_cast<QPushButton *>(attach))
        connect(button, &QPushButton::clicked, this, [this] { showAttachmentPopover(this); });
}

// --- The welcome window --------------------------------------------------------------------

void OWInterfaceActionsController::setWelcomeWindow(OWWelcomeWindow *window)
{
    // The window must not be null, and the store should be set before this call, because its
    // currency is read only here. As with setItemButtons, a second call for the same window would
    // connect its buttons again, and one click would then create two buildings.
    m_welcomeWindow = window;
    // The store's currency is the locale's until the user chooses another here.
    if (ObjectContext *context = m_environment.context)
        window->selectCurrency(context->currencyCode());
    connect(window->showScreenTwoButton(), &QPushButton::clicked, this,
            [this] { showScreenTwo(this); });
    connect(window->saveBuildingButton(), &QPushButton::clicked, this,
            [this] { saveBuildingAndShowScreenThree(this); });
}

// Null before a welcome window is set and again after it is destroyed, since the QPointer clears
// itself. The two getters below behave the same way.
QStackedWidget *OWInterfaceActionsController::welcomeTabView() const
{
    return m_welcomeWindow ? m_welcomeWindow->tabView() : nullptr;
}

QLineEdit *OWInterfaceActionsController::welcomeBuildingName() const
{
    return m_welcomeWindow ? m_welcomeWindow->buildingName() : nullptr;
}

QLineEdit *OWInterfaceActionsController::welcomeBuildingAddress() const
{
    return m_welcomeWindow ? m_welcomeWindow->buildingAddress() : nullptr;
}

void OWInterfaceActionsController::showScreenTwo(QObject *)
{
    // Pages count from 0, so index 1 is the second screen. The welcome window must still exist, as
    // the result is used without a check.
    welcomeTabView()->setCurrentIndex(1);
}

void OWInterfaceActionsController::saveBuildingAndShowScreenThree(QObject *)
{
    // Only the name and the address come from the user. The price, area, year and property type
    // start at 0 and the purchase date is the current time. The new building is remembered for
    // buildingCreatedByWelcomeWindow.
    m_buildingCreatedByWelcomeWindow = Building::buildingWithDescription({
        .buildingWithDescription = welcomeBuildingName()->text(),
        .andAddress = welcomeBuildingAddress()->text(),
        .andPropertyType = 0,
        .andPurchaseDate = OWClock::now(),
        .andPurchasePrice = 0,
        .andSquareFootage = 0,
        .andYearBuilt = 0,
        .forContext = m_environment.context,
    });
    // The currency is chosen once, before there is any amount: nothing to ask about.
    ObjectContext *context = m_environment.context;
    const QString currency = m_welcomeWindow->chosenCurrency();
    StoreError error;
    // The conditions run from left to right, so the store is written only when a different
    // currency was chosen. If it holds EUR and EUR is chosen, nothing happens; if USD is chosen,
    // setCurrencyCode runs, and the alert appears only when it returns false.
    if (context && !currency.isEmpty() && currency != context->currencyCode() &&
        !context->setCurrencyCode(currency, &error))
        OWAlerts::current().presentError(error);
    // Reached even when the currency was refused: the building has been created by then, and going
    // back would invite a second one.
    welcomeTabView()->setCurrentIndex(2);
}

// --- Operations handed to the editors ------------------------------------------------------

void OWInterfaceActionsController::showNewBuildingScreen(QObject *)
{
    // The page editors are asked first, because the new screen takes the place of whatever they
    // show. If one refuses, nothing changes.
    if (mayLeaveEditorPage())
        m_buildingEditor->showNewBuildingScreen();
}

void OWInterfaceActionsController::showEditBuildingScreen(QObject *)
{
    if (mayLeaveEditorPage())
        m_buildingEditor->showEditBuildingScreen();
}

void OWInterfaceActionsController::ownerShipChanged(QObject *)
{
    m_buildingEditor->ownerShipChanged();
}

void OWInterfaceActionsController::saveBuilding(QObject *)
{
    m_buildingEditor->saveBuilding();
}

void OWInterfaceActionsController::cancelBuilding(QObject *)
{
    m_buildingEditor->cancelBuilding();
}

// Unlike the new and edit screens, this does not go through mayLeaveEditorPage.
void OWInterfaceActionsController::showDeleteBuildingScreen(QObject *)
{
    m_buildingEditor->showDeleteBuildingScreen();
}

void OWInterfaceActionsController::confirmDeleteBuilding(QObject *)
{
    m_buildingEditor->confirmDeleteBuilding();
}

void OWInterfaceActionsController::cancelDeleteBuilding(QObject *)
{
    m_buildingEditor->cancelDeleteBuilding();
}

// Opens without asking the page editors, so a room can be added while an item is being edited.
// roomsDidChange then brings the item editor's list up to date.
void OWInterfaceActionsController::showNewRoomPopover(Room *room)
{
    m_roomEditor->showNewRoomPopover(room);
}

// The same call as for a new room, so the room must not be null here: null would start a new one.
void OWInterfaceActionsController::showEditRoomPopoverForRoom(Room *room)
{
    m_roomEditor->showNewRoomPopover(room);
}

void OWInterfaceActionsController::saveRoom(QObject *)
{
    m_roomEditor->saveRoom();
}

void OWInterfaceActionsController::cancelRoom(QObject *)
{
    m_roomEditor->cancelRoom();
}

void OWInterfaceActionsController::createNewCollection(QObject *)
{
    m_collectionEditor->createNewCollection();
}

void OWInterfaceActionsController::editCollection(SmartCollection *collection)
{
    m_collectionEditor->editCollection(collection);
}

void OWInterfaceActionsController::updateCollectionDropdown(int matchType)
{
    m_collectionEditor->updateCollectionDropdown(matchType);
}

void OWInterfaceActionsController::populateCollectionDropdownForType(qint64 matchType)
{
    m_collectionEditor->populateCollectionDropdownForType(matchType);
}

void OWInterfaceActionsController::saveCollection(QObject *)
{
    m_collectionEditor->saveCollection();
}

void OWInterfaceActionsController::cancelCollection(QObject *)
{
    m_collectionEditor->cancelCollection();
}

void OWInterfaceActionsController::deleteSelectedSourceListItem(QObject *)
{
    m_roomOrCollectionDeletion->deleteSelectedSourceListItem();
}

void OWInterfaceActionsController::confirmDelete(QObject *)
{
    m_roomOrCollectionDeletion->confirmDelete();
}

void OWInterfaceActionsController::cancelDeleteRoomOrCollection(QObject *)
{
    m_roomOrCollectionDeletion->cancelDeleteRoomOrCollection();
}

// Asks the item editor, then the building editor, and stops at the first refusal, so the second
// may not be asked at all. The room and collection editors work in popovers and do not occupy the
// page, so their input is not considered.
bool OWInterfaceActionsController::mayLeaveEditorPage()
{
    for (OWEditor *editor :
         {static_cast<OWEditor *>(m_itemEditor), static_cast<OWEditor *>(m_buildingEditor)}) {
        if (!editor->mayLeave())
            return false;
    }
    return true;
}

// An editor counts as open even if nothing in it was changed; editorsWithUnsavedInput is the one
// that looks for input.
bool OWInterfaceActionsController::editorPageIsOpen() const
{
    return m_itemEditor->isEditing() || m_buildingEditor->isEditing();
}

// Has an effect only while an item is being edited. Otherwise the room list is left alone.
void OWInterfaceActionsController::roomsDidChange()
{
    if (m_itemEditor->isEditing())
        m_itemEditor->populateRoomDropdown();
}

void OWInterfaceActionsController::createNewItem(QObject *)
{
    if (mayLeaveEditorPage())
        m_itemEditor->createNewItem();
}

void OWInterfaceActionsController::editItem(QObject *)
{
    Item *item = m_environment.delegate ? m_environment.delegate->selectedItem() : nullptr;
    // The item is tested first, so with nothing selected the user is not asked about unsaved input
    // for no reason.
    if (item && mayLeaveEditorPage())
        m_itemEditor->editSpecificItem(item);
}

// Like editItem, but for an item the caller names instead of the selected one. A null item is
// ignored.
void OWInterfaceActionsController::editSpecificItem(Item *item)
{
    if (item && mayLeaveEditorPage())
        m_itemEditor->editSpecificItem(item);
}

void OWInterfaceActionsController::saveItem(QObject *)
{
    m_itemEditor->saveItem();
}

void OWInterfaceActionsController::cancelItem(QObject *)
{
    m_itemEditor->cancelItem();
}

void OWInterfaceActionsController::itemTypeDropdownChanged(QObject *)
{
    m_itemEditor->itemTypeDropdownChanged();
}

void OWInterfaceActionsController::changeTypeDescriptionsForType(Type *type)
{
    m_itemEditor->changeTypeDescriptionsForType(type);
}

void OWInterfaceActionsController::changeWarrantyType(QObject *)
{
    m_itemEditor->changeWarrantyType();
}

void OWInterfaceActionsController::toggleDateUnknown(bool unknown)
{
    m_itemEditor->toggleDateUnknown(unknown);
}

void OWInterfaceActionsController::populateRoomDropdown()
{
    m_itemEditor->populateRoomDropdown();
}

// Connected to objectsDidChange without any filter, so it runs for every change the store reports,
// not just for changes to types, and also while the item editor is open.
void OWInterfaceActionsController::reloadTypeMenu()
{
    m_itemEditor->reloadTypeMenu();
}

QImage OWInterfaceActionsController::mainImage() const
{
    return m_itemEditor->mainImage();
}

// Emits nothing itself. mainImageChanged reaches listeners only when the item editor sends it,
// through the connection made in the constructor.
void OWInterfaceActionsController::setMainImage(const QImage &image)
{
    m_itemEditor->setMainImage(image);
}

void OWInterfaceActionsController::editImage(QObject *)
{
    m_itemEditor->editImage();
}

void OWInterfaceActionsController::clearImage(QObject *)
{
    m_itemEditor->clearImage();
}

void OWInterfaceActionsController::launchPictureTaker(QObject *)
{
    m_itemEditor->launchPictureTaker();
}

// The return code is passed on unread; the item editor decides what it means.
void OWInterfaceActionsController::pictureTakerDidEnd(int returnCode, const QImage &outputImage)
{
    m_itemEditor->pictureTakerDidEnd(returnCode, outputImage);
}

// Without a store there are no tags and the list is empty. The building argument is null rather
// than the current building, so the suggestions do not depend on which building is shown.
QStringList OWInterfaceActionsController::completionsForSubstring(const QString &substring) const
{
    if (!m_environment.context)
        return {};
    return OWTagCompletion::completionsForSubstring(
        OWTagDataSource::listOfTagNamesForBuilding(nullptr, *m_environment.context), substring);
}

// Looks up no item here, unlike editItem; that is left to the item editor.
void OWInterfaceActionsController::deleteItem(QObject *)
{
    m_itemEditor->deleteItem();
}

void OWInterfaceActionsController::confirmDeleteItem(QObject *)
{
    m_itemEditor->confirmDeleteItem();
}

void OWInterfaceActionsController::cancelDeleteItem(QObject *)
{
    m_itemEditor->cancelDeleteItem();
}

// The second parameter ends in an underscore because "and" is a reserved word in C++. The counting
// is left to Item, so callers here get the same number of days as the model.
qint64 OWInterfaceActionsController::daysBetween(const QDateTime &first, const QDateTime &and_)
{
    return Item::daysBetween(first, and_);
}

void OWInterfaceActionsController::removeUnusedAttachmentFiles(QObject *)
{
    if (!m_environment.context)
        return;
    // Copies still being made may not belong to an attachment yet. Their names are passed along so
    // that the dialog can tell them from files left behind. Without an attachment controller the
    // list is empty.
    const QStringList underWay =
        m_attachmentController ? m_attachmentController->copiesUnderWay() : QStringList();
    // window() finds the top-level window around viewParent, so the dialog belongs to the whole
    // window and not to a pane inside it.
    OWUnusedAttachmentsDialog::removeUnusedAttachmentFiles(*m_environment.context, underWay,
                                                           m_environment.viewParent->window());
}
