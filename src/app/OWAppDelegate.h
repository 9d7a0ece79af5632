#pragma once

#include "browse/BuildingViewControllerDelegate.h"
#include "browse/CollectionViewControllerDelegate.h"
#include "browse/SourceListControllerDelegate.h"
#include "edit/InterfaceActionsControllerDelegate.h"
#include "model/StoreError.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>

class Building;
class KTPreferencePanel;
class ObjectContext;
class OWAttachmentController;
class OWBuildingMap;
class OWBuildingViewController;
class OWCollectionViewController;
class OWDesktopNotifier;
class OWReminderService;
class OWUpkeepEditor;
class OWImportProgressDialog;
class OWLabelsCoordinator;
class OWInterfaceActionsController;
class OWMainWindow;
class OWClaimController;
class OWReportController;
class OWPortabilityCoordinator;
class OWSourceListController;
class OWStoreOpener;
class OWVersionOneImport;
class OWStoreHealthMonitor;
class OWTypeEditorController;
class OWWelcomeWindow;
class QLineEdit;
class QMenu;
class QStackedWidget;
class SupHelper;

// The application's delegate: it opens the store, runs the launch and the first-launch set-up,
// answers the application's events (save, quit, reopen) and coordinates the controllers of
// the main window, whose common delegate it is.
class OWAppDelegate : public QObject,
                      public BuildingViewControllerDelegate,
                      public InterfaceActionsControllerDelegate,
                      public SourceListControllerDelegate,
                      public CollectionViewControllerDelegate
{
    Q_OBJECT

public:
    explicit OWAppDelegate(QObject *parent = nullptr);
    ~OWAppDelegate() override;

    // The window layout's parts.
    OWMainWindow *window() const;
    OWWelcomeWindow *welcomeWindow() const;
    OWInterfaceActionsController *interfaceActionController() const
    {
        return m_interfaceActionController;
    }
    OWBuildingViewController *buildingViewController() const { return m_buildingViewController; }
    OWBuildingMap *buildingMap() const { return m_buildingMap; }
    OWSourceListController *sourceListController() const { return m_sourceListController; }
    OWCollectionViewController *collectionViewController() const
    {
        return m_collectionViewController;
    }
    KTPreferencePanel *preferencePanelController() const { return m_preferencePanelController; }
    OWAttachmentController *attachmentController() const { return m_attachmentController.get(); }
    OWReportController *reportController() const { return m_reportController; }
    OWClaimController *claimController() const { return m_claimController; }
    OWTypeEditorController *typeEditorController() const { return m_typeEditorController; }
    // Backups, restore and CSV exchange.
    OWPortabilityCoordinator *portabilityCoordinator() const { return m_portabilityCoordinator; }
    QStackedWidget *tabView() const;
    QLineEdit *searchField() const;
    QMenu *helpMenu() const;
    Building *currentBuilding() const { return m_currentBuilding; }
    bool isLoadingWindow() const { return m_loadingTimer.isActive(); }

    // The store.
    QString applicationFilesDirectory() const;
    ObjectContext *persistentStoreCoordinator();
    ObjectContext *managedObjectContext();

    // Launch.
    void applicationDidFinishLaunching();
    void registerDefaults();
    void setUpPreferencesBasedOnDefaults(QObject *sender = nullptr);
    void showWelcomeWindow();
    void dismissWelcomeWindow(QObject *sender = nullptr);
    void finishLoadingWindow();

    // Application events.
    bool applicationShouldHandleReopen(bool hasVisibleWindows);
    enum class TerminateReply
    {
        Now,
        Cancel
    };
    // Asks first about editors holding unsaved input, then saves the store.
    TerminateReply applicationShouldTerminate();
    void saveAction(QObject *sender = nullptr);
    // Saves what the store holds when nobody can be asked (a logout without interaction);
    // editors keep their input, which is not the store's yet.
    void saveWithoutAsking();
    // Quit: asks applicationShouldTerminate, then quits when it answers Now.
    void terminate(QObject *sender = nullptr);
    // Ends the application without asking: the day's automatic backup when one is due, then
    // the event loop.
    void quit();

    // BuildingViewControllerDelegate
    void buildingDidChange(QObject *sender) override;
    void buildingListBecameEmpty() override;
    // InterfaceActionsControllerDelegate
    void buildingWasSaved(const QString &name) override;
    void buildingEditsWereCanceled() override;
    void buildingWasDeleted() override;
    void roomWasSaved(Room *room) override;
    ManagedObject *selectedRoom() override;
    void itemWasSaved(Item *item) override;
    void itemEditsWereCanceled() override;
    Item *selectedItem() override;
    void itemWasDeleted(Item *item) override;
    void collectionWasSaved(SmartCollection *collection) override;
    bool mayShowAnotherBuilding() override;
    void sourceListShouldRefresh(QObject *sender) override;
    QWidget *positionViewForPopoverDisplay() override;
    QRect positionRectForPopoverDisplay() override;
    // SourceListControllerDelegate
    void roomNeedsToBeEdited(Room *room) override;
    void collectionNeedsToBeEdited(SmartCollection *collection) override;
    void collectionViewNeedsToBeUpdated() override;
    void sourceListItemWasSelected(ManagedObject *selected) override;
    QList<Item *> listOfDraggedItems() override;
    void sourceListItemNeedsReport(ManagedObject *selected) override;
    void sourceListItemNeedsToBeDeleted(ManagedObject *selected) override;
    void reminderListWasSelected(const QString &identifier) override;
    // The desktop reminders of warranties and upkeep.
    OWReminderService *reminderService() const { return m_reminders; }
    // The detail pane's upkeep tasks: adding, marking as done, removing.
    OWUpkeepEditor *upkeepEditor() const { return m_upkeepEditor; }
    // CollectionViewControllerDelegate
    void saveListOfDraggedItems(const QList<Item *> &items) override;
    void itemWasShown(Item *item) override;
    void itemNeedsToBeEdited(Item *item) override;
    void itemNeedsToBeDuplicated(Item *item) override;
    void attachmentsOfItemNeedToBeShown(Item *item) override;
    void itemNeedsToBeDeleted(Item *item) override;
    void showCorrectCollectionView(int style) override;

    // Window actions.
    void setViewStyleList(QObject *sender = nullptr);
    void setViewStylePhoto(QObject *sender = nullptr);
    void performSearch(QObject *sender = nullptr);
    // Shows what a scanned code named: the item (its building, its room in the sidebar, the
    // item in the detail pane), the room, or the results of searching for `text`.
    void revealItem(Item *item);
    void revealRoom(Room *room);
    void searchFor(const QString &text);
    // Labels: printing them, and the codes scanned from them.
    OWLabelsCoordinator *labelsCoordinator() const { return m_labelsCoordinator; }
    // The search field's text changed, or Return was pressed in it: searches as the
    // preferences say (as you type, or on Return).
    void searchFieldWasEdited(QObject *sender = nullptr);
    void searchFieldWasSubmitted(QObject *sender = nullptr);
    // Edit ▸ Delete Item: deletes the item the detail pane shows, if any.
    void duplicateShownItem(QObject *sender = nullptr);
    void deleteShownItem(QObject *sender = nullptr);
    void runReportForBuilding(QObject *sender = nullptr);
    void runReportForSelection(QObject *sender = nullptr);
    // The claim report and the claim spreadsheet: of the items selected in the list, the
    // selected room or collection, or the building.
    void runClaimReport(QObject *sender = nullptr);
    void runClaimSpreadsheet(QObject *sender = nullptr);
    void collectionItemViewDoubleClick(QObject *sender = nullptr);

    // File ▸ Import Version 1 Data…: asks for the folder the previous version kept its data
    // in, copies it to the default place (moving what was there aside) and imports it into
    // the current building.
    void importFromBelvane1(QObject *sender = nullptr);
    // An import of version-one data is running.
    bool isImporting() const;

private:
    void connectControllers();
    bool resolveUnsavedInput();
    // True when version-one data was imported.
    bool runFirstLaunchCompletion(Building *createdByWelcomeWindow);
    void startUndoHistory();
    // Shows the item in the detail pane unless it shows there already.
    void showInDetailPane(Item *item);
    void welcomeAgain();
    void selectPage(int position);
    void showPageForViewStyle();
    void selectListPageAndStyle();
    void bringForward(QWidget *window);
    void applySearchMode();

    std::unique_ptr<OWMainWindow> m_window;
    std::unique_ptr<OWWelcomeWindow> m_welcomeWindow;
    OWInterfaceActionsController *m_interfaceActionController = nullptr;
    OWBuildingViewController *m_buildingViewController = nullptr;
    OWBuildingMap *m_buildingMap = nullptr;
    OWSourceListController *m_sourceListController = nullptr;
    OWCollectionViewController *m_collectionViewController = nullptr;
    KTPreferencePanel *m_preferencePanelController = nullptr;
    OWTypeEditorController *m_typeEditorController = nullptr;
    std::unique_ptr<OWAttachmentController> m_attachmentController;
    OWReportController *m_reportController = nullptr;
    OWClaimController *m_claimController = nullptr;
    QList<Item *> itemsSelectedInTheList() const;
    OWLabelsCoordinator *m_labelsCoordinator = nullptr;
    OWPortabilityCoordinator *m_portabilityCoordinator = nullptr;
    OWStoreHealthMonitor *m_storeHealth = nullptr;
    OWDesktopNotifier *m_notifier = nullptr;
    OWReminderService *m_reminders = nullptr;
    OWUpkeepEditor *m_upkeepEditor = nullptr;
    OWStoreOpener *m_storeOpener = nullptr; // its claim on the store ends after the store
    OWVersionOneImport *m_versionOneImport = nullptr;
    std::unique_ptr<ObjectContext> m_managedObjectContext;
    std::unique_ptr<SupHelper> m_supHelper;
    QTimer m_loadingTimer;
    Building *m_currentBuilding = nullptr;
    // The room or collection the list shows from the sidebar, for a sidebar click that an
    // editor's Cancel takes back.
    ManagedObject *m_sidebarShown = nullptr;
    QList<Item *> m_draggedItems;
    bool m_searchAsYouType = true;
    bool m_windowLoaded = false;
    bool m_welcomePending = false;
};
