#include "edit/OWInterfaceActionsController.h"

#include "edit/EditableImageViewDelegate.h"
#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWAttachmentController.h"
#include "edit/OWBuildingEditorPage.h"
#include "edit/OWEditorViews.h"
#include "edit/OWItemEditorPage.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Building.h"
#include "model/OWClock.h"
#include "model/OWImageLibrary.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

OWInterfaceActionsController::OWInterfaceActionsController(QObject *parent) : QObject(parent)
{
    m_buildingPage = new OWBuildingEditorPage;
    m_itemPage = new OWItemEditorPage;
    buildPopovers();
    buildMenus();

    OWBuildingEditorPage *b = m_buildingPage;
    connect(b->buildingOwnership, &QComboBox::activated, this, [this] { ownerShipChanged(this); });
    connect(b->saveButton, &QPushButton::clicked, this, [this] { saveBuilding(this); });
    connect(b->cancelButton, &QPushButton::clicked, this, [this] { cancelBuilding(this); });
    connect(b->deleteBuildingButton, &QPushButton::clicked, this,
            [this] { showDeleteBuildingScreen(this); });
    connectItemEditor();
}

OWInterfaceActionsController::~OWInterfaceActionsController()
{
    delete m_buildingPage;
    delete m_itemPage;
    delete m_roomEditorPopover;
    delete m_collectionEditorPopover;
    delete m_deleteRoomOrCollectionPopover;
    delete m_deleteBuildingPopover;
    delete m_deleteItemPopover;
    delete m_theCreateButton;
    delete m_theSettingsButton;
    delete m_theDeleteButton;
}

void OWInterfaceActionsController::setManagedObjectContext(ObjectContext *context)
{
    if (m_managedObjectContext)
        disconnect(m_managedObjectContext, nullptr, this, nullptr);
    m_managedObjectContext = context;
    if (context)
        connect(context, &ObjectContext::objectsDidChange, this,
                &OWInterfaceActionsController::reloadTypeMenu);
    reloadTypeMenu();
}

void OWInterfaceActionsController::buildPopovers()
{
    m_roomEditor = new OWRoomEditorView;
    m_roomEditorPopover = new OWPopover(m_roomEditor);
    m_roomEditorPopover->setObjectName(QStringLiteral("roomEditorPopover"));
    connect(m_roomEditor->saveButton, &QPushButton::clicked, this, [this] { saveRoom(this); });
    connect(m_roomEditor->cancelButton, &QPushButton::clicked, this, [this] { cancelRoom(this); });
    connect(m_roomEditor->roomNameField, &QLineEdit::returnPressed, this,
            [this] { saveRoom(this); });

    m_collectionEditor = new OWCollectionEditorView;
    m_collectionEditorPopover = new OWPopover(m_collectionEditor);
    m_collectionEditorPopover->setObjectName(QStringLiteral("collectionEditorPopover"));
    connect(m_collectionEditor->saveButton, &QPushButton::clicked, this,
            [this] { saveCollection(this); });
    connect(m_collectionEditor->cancelButton, &QPushButton::clicked, this,
            [this] { cancelCollection(this); });
    connect(m_collectionEditor->collectionType, &QComboBox::activated, this,
            &OWInterfaceActionsController::updateCollectionDropdown);

    m_deleteRoomOrCollection = new OWConfirmDeleteView(tr("Delete this"));
    m_deleteRoomOrCollectionPopover = new OWPopover(m_deleteRoomOrCollection);
    m_deleteRoomOrCollectionPopover->setObjectName(QStringLiteral("deleteRoomOrCollectionPopover"));
    connect(m_deleteRoomOrCollection->confirmButton, &QPushButton::clicked, this,
            [this] { confirmDelete(this); });
    connect(m_deleteRoomOrCollection->cancelButton, &QPushButton::clicked, this,
            [this] { cancelDeleteRoomOrCollection(this); });

    auto *building = new OWConfirmDeleteView(tr("Delete this building?"));
    m_deleteBuildingPopover = new OWPopover(building);
    m_deleteBuildingPopover->setObjectName(QStringLiteral("deleteBuildingPopover"));
    connect(building->confirmButton, &QPushButton::clicked, this,
            [this] { confirmDeleteBuilding(this); });
    connect(building->cancelButton, &QPushButton::clicked, this,
            [this] { cancelDeleteBuilding(this); });

    auto *item = new OWConfirmDeleteView(tr("Delete this item?"));
    m_deleteItemPopover = new OWPopover(item);
    m_deleteItemPopover->setObjectName(QStringLiteral("deleteItemPopover"));
    connect(item->confirmButton, &QPushButton::clicked, this, [this] { confirmDeleteItem(this); });
    connect(item->cancelButton, &QPushButton::clicked, this, [this] { cancelDeleteItem(this); });
}

void OWInterfaceActionsController::buildMenus()
{
    auto toolButton = [](const QString &name, const QString &text, const QString &picture,
                         const QString &tip) {
        auto *button = new QToolButton;
        button->setObjectName(name);
        button->setText(text);
        button->setIcon(OWImageLibrary::icon(picture));
        button->setToolTip(tip);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    m_theCreateButton =
        toolButton(QStringLiteral("theCreateButton"), tr("New"), QStringLiteral("box_front"),
                   tr("Add an item, a room, a "
                      "collection or a building"));
    m_theSettingsButton =
        toolButton(QStringLiteral("theSettingsButton"), tr("Settings"), QStringLiteral("32-Cog-3"),
                   tr("Building, item types, tags and more"));
    m_theDeleteButton =
        toolButton(QStringLiteral("theDeleteButton"), tr("Delete"), QStringLiteral("bin_closed"),
                   tr("Delete the room or collection selected on the left"));

    m_theCreateMenu = new QMenu(m_theCreateButton);
    m_theCreateMenu->setObjectName(QStringLiteral("theCreateMenu"));
    QAction *newItem =
        m_theCreateMenu->addAction(tr("New &Item…"), this, [this] { createNewItem(this); });
    newItem->setObjectName(QStringLiteral("createNewItemAction"));
    newItem->setShortcut(QKeySequence::New);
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

    m_theSettingsMenu = new QMenu(m_theSettingsButton);
    m_theSettingsMenu->setObjectName(QStringLiteral("theSettingsMenu"));
    QAction *editBuilding = m_theSettingsMenu->addAction(tr("&Edit Building…"), this,
                                                         [this] { showEditBuildingScreen(this); });
    editBuilding->setObjectName(QStringLiteral("showEditBuildingScreenAction"));
    QAction *deleteBuilding = m_theSettingsMenu->addAction(
        tr("&Delete Building…"), this, [this] { showDeleteBuildingScreen(this); });
    deleteBuilding->setObjectName(QStringLiteral("showDeleteBuildingScreenAction"));
    m_theSettingsMenu->addSeparator();
    QAction *types = m_theSettingsMenu->addAction(tr("Item &Types…"));
    types->setObjectName(QStringLiteral("showTypesAction"));
    types->setData(2); // the preferences window's Types pane
    connect(types, &QAction::triggered, this, [this, types] { showTypeOrTagScreen(types); });
    QAction *tags = m_theSettingsMenu->addAction(tr("T&ags…"));
    tags->setObjectName(QStringLiteral("showTagsAction"));
    tags->setData(3); // the Tags pane
    connect(tags, &QAction::triggered, this, [this, tags] { showTypeOrTagScreen(tags); });
    m_theSettingsMenu->addSeparator();
    QAction *bug =
        m_theSettingsMenu->addAction(tr("&Report a Bug…"), this, [this] { reportBug(this); });
    bug->setObjectName(QStringLiteral("reportBugAction"));

    connect(m_theCreateButton, &QToolButton::clicked, this,
            [this] { showCreateMenu(m_theCreateButton); });
    connect(m_theSettingsButton, &QToolButton::clicked, this,
            [this] { showSettingsMenu(m_theSettingsButton); });
    connect(m_theDeleteButton, &QToolButton::clicked, this,
            [this] { deleteSelectedSourceListItem(this); });
}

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

void OWInterfaceActionsController::setAttachmentController(OWAttachmentController *controller)
{
    m_attachmentController = controller;
}

void OWInterfaceActionsController::showTypeOrTagScreen(QObject *sender)
{
    if (!m_preferencePanelController)
        return;
    const auto *action = qobject_cast<QAction *>(sender);
    const int tag = action ? action->data().toInt() : sender ? sender->property("tag").toInt() : -1;
    m_preferencePanelController->changePanes(tag);
    if (tag == 2)
        m_preferencePanelController->selectToolbarItem(QStringLiteral("View3ItemIdentifier"));
    else if (tag == 3)
        m_preferencePanelController->selectToolbarItem(QStringLiteral("View4ItemIdentifier"));
    m_preferencePanelController->showWindow();
}

void OWInterfaceActionsController::showAttachmentPopover(QObject *)
{
    Item *item = m_delegate ? m_delegate->selectedItem() : nullptr;
    if (!item || !m_attachmentController)
        return;
    m_attachmentController->setCurrentItem(item);
    m_attachmentController->setUpDataSourceForItem(item);
    showBelow(m_attachmentController->attachmentPopover(), m_theAttachmentButton);
}

void OWInterfaceActionsController::closePopover(QObject *)
{
    if (m_attachmentController && m_attachmentController->attachmentPopover())
        m_attachmentController->attachmentPopover()->performClose();
}

void OWInterfaceActionsController::reportBug(QObject *)
{
    QDesktopServices::openUrl(QUrl(QStringLiteral(BELVANE_BUG_REPORT_URL)));
}

void OWInterfaceActionsController::setItemButtons(QWidget *edit, QWidget *attach, QWidget *trash)
{
    m_theEditItemButton = edit;
    m_theAttachmentButton = attach;
    m_theTrashItemButton = trash;
    if (auto *button = qobject_cast<QPushButton *>(edit))
        connect(button, &QPushButton::clicked, this, [this] { editItem(this); });
    if (auto *button = qobject_cast<QPushButton *>(trash))
        connect(button, &QPushButton::clicked, this, [this] { deleteItem(this); });
    if (auto *button = qobject_cast<QPushButton *>(attach))
        connect(button, &QPushButton::clicked, this, [this] { showAttachmentPopover(this); });
}

void OWInterfaceActionsController::showSheet(const QString &message)
{
    OWAlerts::current().runAlert({message, QString(), {tr("OK")}, true});
}

void OWInterfaceActionsController::showBelow(OWPopover *popover, QWidget *anchor)
{
    // Buttons hang their popovers from their lower edge.
    if (anchor)
        popover->showRelativeToRect(anchor->rect(), anchor, OWPopover::Edge::Below);
    else
        popover->showRelativeToRect(QRect(QCursor::pos(), QSize(1, 1)), nullptr,
                                    OWPopover::Edge::Below);
}

void OWInterfaceActionsController::showAtSidebarSelection(OWPopover *popover)
{
    QWidget *view = m_delegate ? m_delegate->positionViewForPopoverDisplay() : nullptr;
    const QRect rect = m_delegate ? m_delegate->positionRectForPopoverDisplay() : QRect();
    if (view)
        popover->showRelativeToRect(rect, view, OWPopover::Edge::Below);
    else
        showBelow(popover, m_theCreateButton);
}

// --- The welcome window --------------------------------------------------------------------

void OWInterfaceActionsController::setWelcomeWindow(OWWelcomeWindow *window)
{
    m_welcomeWindow = window;
    connect(window->showScreenTwoButton(), &QPushButton::clicked, this,
            [this] { showScreenTwo(this); });
    connect(window->saveBuildingButton(), &QPushButton::clicked, this,
            [this] { saveBuildingAndShowScreenThree(this); });
}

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
    welcomeTabView()->setCurrentIndex(1);
}

void OWInterfaceActionsController::saveBuildingAndShowScreenThree(QObject *)
{
    m_buildingCreatedByWelcomeWindow = Building::buildingWithDescription({
        .buildingWithDescription = welcomeBuildingName()->text(),
        .andAddress = welcomeBuildingAddress()->text(),
        .andPropertyType = 0,
        .andPurchaseDate = OWClock::now(),
        .andPurchasePrice = 0,
        .andSquareFootage = 0,
        .andYearBuilt = 0,
        .forContext = m_managedObjectContext,
    });
    welcomeTabView()->setCurrentIndex(2);
}
