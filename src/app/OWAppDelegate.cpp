/*
 * Runs the application from opening its store to quitting, and carries messages between
 * controllers that do not call each other here. The constructor builds the window and controllers
 * without a store. applicationDidFinishLaunching then opens the store, hands it out and starts a
 * timer, whose handler shows the window and completes a first launch. After that, most methods are
 * callbacks: a controller reports a save, a selection or a deletion, and the delegate refreshes
 * the sidebar, fills the list and picks the page. They share m_managedObjectContext, which is null
 * before the store opens and after an abandoned welcome, m_currentBuilding, which
 * sourceListShouldRefresh updates, and m_sidebarShown.
 */
#include "app/OWAppDelegate.h"

#include "app/OWBuildingMap.h"
#include "app/OWHelpCommands.h"
#include "app/OWImportProgressDialog.h"
#include "app/OWLabelsCoordinator.h"
#include "app/OWMainWindow.h"
#include "app/OWPortabilityCoordinator.h"
#include "app/OWStoreHealthMonitor.h"
#include "app/OWStoreOpener.h"
#include "app/OWVersionOneImport.h"
#include "app/OWWindowLayoutBuilder.h"
#include "app/SupHelper.h"
#include "browse/OWBuildingViewController.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListView.h"
#include "browse/OWUpkeepPanel.h"
#include "config/OWBuildSettings.h"
#include "content/OWFirstLaunchActions.h"
#include "content/OWVersionOneFolder.h"
#include "content/OWVersionOneTransfer.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWAttachmentController.h"
#include "edit/OWEditor.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWTypeEditorController.h"
#include "edit/OWUpkeepEditor.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWDataLocations.h"
#include "model/OWLog.h"
#include "model/OWPropertyList.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "portability_gui/OWPortabilityController.h"
#include "report_gui/OWClaimController.h"
#include "report_gui/OWReportController.h"
#include "report_gui/OWReportWindow.h"
#include "upkeep/OWDesktopNotifier.h"
#include "upkeep/OWReminderService.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWFileDialogs.h"
#include "widgets/OWStoreSave.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

// Construction order matters. The controllers take the window as an argument, so it comes first.
// The layout builder works through this delegate, so it runs once the controllers exist.
// connectControllers uses the welcome window's button, so it runs after that window is built. No
// store is open yet, so nothing here may use m_managedObjectContext directly.
OWAppDelegate::OWAppDelegate(QObject *parent) : QObject(parent)
{
    // The window owns every view the controllers make.
    m_window = std::make_unique<OWMainWindow>();
    m_interfaceActionController = new OWInterfaceActionsController(m_window.get(), this);
    m_buildingViewController = new OWBuildingViewController(this, m_window.get());
    m_buildingMap = new OWBuildingMap(m_buildingViewController, this);
    m_sourceListController = new OWSourceListController(this, m_window.get());
    m_collectionViewController = new OWCollectionViewController(this, m_window.get());
    m_preferencePanelController = new KTPreferencePanel(this);
    m_typeEditorController = new OWTypeEditorController(this);
    m_portabilityCoordinator = new OWPortabilityCoordinator(*this);
    m_labelsCoordinator = new OWLabelsCoordinator(*this);
    m_storeHealth = new OWStoreHealthMonitor(this);
    m_storeOpener = new OWStoreOpener(this);
    // A second launch on this store: this window comes to the front instead.
    connect(m_storeOpener, &OWStoreOpener::activationRequested, this, [this] {
        // A modal dialog comes first, because the main window takes no input while it is open and
        // raising that window would lead the user to something that does not respond.
        if (QWidget *modal = QApplication::activeModalWidget()) {
            modal->raise();
            modal->activateWindow();
        } else if (m_windowLoaded && m_window) {
            // Only the minimized bit is cleared, so a window that was maximized before it was
            // minimized comes back maximized. Before m_windowLoaded is set this branch is skipped,
            // so a second launch cannot show a half-built window.
            m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
            m_window->show();
            m_window->raise();
            m_window->activateWindow();
        }
    });
    m_versionOneImport = new OWVersionOneImport(m_window.get(), this);
    connect(m_storeHealth, &OWStoreHealthMonitor::quitRequested, this, &OWAppDelegate::quit);
    m_sourceListController->setShowsReminderLists(true);
    m_notifier = new OWDesktopNotifier(QDBusConnection::sessionBus(), this);
    // The service gets a function rather than a pointer, because the store opens later and can be
    // reset when the welcome window is abandoned. Each call sees the context as it is at that
    // moment, which may be null.
    m_reminders = new OWReminderService([this] { return m_managedObjectContext.get(); },
                                        OWUserDefaults::standardUserDefaults(), *m_notifier, this);
    connect(m_reminders, &OWReminderService::listRequested, this, [this](const QString &key) {
        // The reminder's action: the window comes forward on the list it names.
        if (!m_windowLoaded)
            return;
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        m_sourceListController->selectReminderList(key);
    });

    OWWindowLayoutBuilder layout(*this);
    layout.layOutMainWindow(*m_window);
    m_welcomeWindow = layout.buildWelcomeWindow();
    connectControllers();

    // The timer is only prepared here. applicationDidFinishLaunching starts it once a store is
    // open and the welcome window is done, and it repeats every 100 ms until finishLoadingWindow
    // finds a building to show.
    m_loadingTimer.setInterval(100);
    connect(&m_loadingTimer, &QTimer::timeout, this, &OWAppDelegate::finishLoadingWindow);
}

// The explicit resets fix the order of destruction whatever order the members are declared in. The
// controllers parented to this object go later still, in QObject's own destructor, so by then
// their pointers to the window are stale.
OWAppDelegate::~OWAppDelegate()
{
    // The attachment controller's popover, preview and progress dialog open over the window:
    // they go before it. The windows go next, while the store their views show is open.
    m_attachmentController.reset();
    m_welcomeWindow.reset();
    m_window.reset();
}

// Second phase of construction: it links objects that need each other and so could not be linked
// while they were being made. It runs once, after the layout builder has made the detail pane's
// buttons and the welcome window available.
void OWAppDelegate::connectControllers()
{
    m_interfaceActionController->setTabView(m_window->tabView());
    // Held by a unique_ptr rather than by a QObject parent, so that the destructor can remove it
    // before the window.
    m_attachmentController = std::make_unique<OWAttachmentController>(m_window.get());
    m_reportController = new OWReportController(m_window.get(), this);
    m_claimController = new OWClaimController(m_window.get(), this);
    m_preferencePanelController->setTypeEditorController(m_typeEditorController);
    m_interfaceActionController->setPreferencePanelController(m_preferencePanelController);
    m_interfaceActionController->setAttachmentController(m_attachmentController.get());
    m_interfaceActionController->setWelcomeWindow(m_welcomeWindow.get());
    OWItemDetailPane *pane = m_collectionViewController->collectionDetailView();
    m_interfaceActionController->setItemButtons(pane->btnEdit, pane->btnAttach, pane->btnTrash);
    // Like the reminder service, the editor asks for the context at each use, since none exists
    // when this line runs.
    m_upkeepEditor =
        new OWUpkeepEditor([this] { return m_managedObjectContext.get(); }, m_window.get(), this);
    connect(pane->upkeep, &OWUpkeepPanel::addTaskRequested, m_upkeepEditor,
            &OWUpkeepEditor::addTaskToItem);
    connect(pane->upkeep, &OWUpkeepPanel::markAsDoneRequested, m_upkeepEditor,
            &OWUpkeepEditor::markTaskAsDone);
    connect(pane->upkeep, &OWUpkeepPanel::removeTaskRequested, m_upkeepEditor,
            &OWUpkeepEditor::removeTask);

    // Closing the window goes through the same questions as quitting. When the user cancels, or a
    // save fails and they choose to stay, the handler returns false. Otherwise it quits the whole
    // application, not just the window.
    m_window->setCloseHandler([this] {
        if (applicationShouldTerminate() != TerminateReply::Now)
            return false;
        quit();
        return true;
    });
    connect(m_welcomeWindow->finishButton(), &QPushButton::clicked, this,
            [this] { dismissWelcomeWindow(this); });
    connect(m_collectionViewController->photoCollectionView(), &QAbstractItemView::doubleClicked,
            this, [this] { collectionItemViewDoubleClick(m_collectionViewController); });
    // Preferences changed in the preferences window take effect at once.
    connect(&OWUserDefaults::standardUserDefaults(), &OWUserDefaults::changed, this,
            [this](const QString &key) {
                // These three settings need only be read again. SearchMatchCase is handled apart
                // below because it also changes which items belong in results already on screen,
                // so the search has to run again.
                if (key == OWDefaultsKey::SearchAsYouType ||
                    key == OWDefaultsKey::SearchAllDetails ||
                    key == OWDefaultsKey::ShowIconsInListView)
                    setUpPreferencesBasedOnDefaults(this);
                if (key == OWDefaultsKey::SearchMatchCase) {
                    setUpPreferencesBasedOnDefaults(this);
                    // Results on screen follow the new way of matching.
                    if (m_collectionViewController->showingSearchResults())
                        performSearch(searchField());
                }
            });
    // Activating the application brings back a main window that was hidden. The m_windowLoaded
    // test keeps the first activation, which can arrive during launch, from showing the window
    // before finishLoadingWindow has filled it.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s == Qt::ApplicationActive && m_windowLoaded)
            applicationShouldHandleReopen(m_window && m_window->isVisible());
    });
}

OWMainWindow *OWAppDelegate::window() const
{
    return m_window.get();
}

OWWelcomeWindow *OWAppDelegate::welcomeWindow() const
{
    return m_welcomeWindow.get();
}

// This accessor and the next two return null when there is no window, so callers that can run
// outside the window's lifetime have to test the result, as selectPage and searchFor do.
QStackedWidget *OWAppDelegate::tabView() const
{
    return m_window ? m_window->tabView() : nullptr;
}

QLineEdit *OWAppDelegate::searchField() const
{
    return m_window ? m_window->searchField() : nullptr;
}

QMenu *OWAppDelegate::helpMenu() const
{
    return m_window ? m_window->helpMenu() : nullptr;
}

// --- The store -----------------------------------------------------------------------------

QString OWAppDelegate::applicationFilesDirectory() const
{
    return OWDataLocations::applicationFilesFolder();
}

// Opens the store on first use and keeps it. A failed open leaves m_managedObjectContext null, so
// a later call tries again instead of remembering the failure.
ObjectContext *OWAppDelegate::persistentStoreCoordinator()
{
    if (!m_managedObjectContext)
        m_managedObjectContext = m_storeOpener->open();
    return m_managedObjectContext.get();
}

// Use this at launch, where a failure has to be told to the user. Other methods read
// m_managedObjectContext directly, because they must not reopen the store or show an error when it
// is gone.
ObjectContext *OWAppDelegate::managedObjectContext()
{
    if (m_managedObjectContext)
        return m_managedObjectContext.get();
    if (!persistentStoreCoordinator()) {
        if (m_storeOpener->claimedElsewhere())
            return nullptr; // already answered: handed over, or told who has it
        OWAlerts::current().presentError({StoreErrors::domain, StoreErrors::NoCoordinator,
                                          tr("Failed to initialize the store"),
                                          tr("There was an error building up the data file.")});
        return nullptr;
    }
    return m_managedObjectContext.get();
}

// --- Launch --------------------------------------------------------------------------------

void OWAppDelegate::applicationDidFinishLaunching()
{
    // Defaults are registered before anything else, so that the settings read from here on,
    // FirstLaunch among them, have a value even when the user has never changed them.
    registerDefaults();
    // Without a store nothing can be shown or kept: the errors have been presented, so stop.
    ObjectContext *context = managedObjectContext();
    if (!context) {
        // Handing over to an instance that already runs counts as success, so the exit code is 0.
        // A store that could not be opened, or that is held elsewhere without a handover, gives 1.
        QCoreApplication::exit(m_storeOpener->handedOver() ? 0 : 1);
        return;
    }
    // The same context goes to each controller that keeps one. The sidebar and the collection view
    // are absent here because they receive it as an argument with each refresh or set-up call.
    m_interfaceActionController->setManagedObjectContext(context);
    m_versionOneImport->setContext(context);
    m_preferencePanelController->setManagedObjectContext(context);
    m_typeEditorController->setContext(context);
    m_buildingViewController->setManagedObjectContext(context);
    // The window's Undo and Redo act on the store's changes.
    OWWindowLayoutBuilder::addUndoCommands(*m_window, *context);

    // The delegates are in place before the welcome window opens, so a building made there can
    // already be reported back.
    m_buildingViewController->setDelegate(this);
    m_interfaceActionController->setDelegate(this);
    m_sourceListController->setDelegate(this);
    m_collectionViewController->setDelegate(this);

    // Null means that no building came from the welcome window. showWelcomeWindow uses this to
    // decide whether to quit, and finishLoadingWindow to decide whether first-launch work is due.
    m_interfaceActionController->setBuildingCreatedByWelcomeWindow(nullptr);
    OWLog(QStringLiteral("Is First Launch: %1")
              .arg(OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::FirstLaunch)
                       ? 1
                       : 0));
    showWelcomeWindow();
    // showWelcomeWindow drops the context when it was closed without a building. The exit is
    // already requested then, and starting the timer would run finishLoadingWindow without a
    // store.
    if (!m_managedObjectContext)
        return;
    m_loadingTimer.start();
}

void OWAppDelegate::registerDefaults()
{
    OWUserDefaults::standardUserDefaults().registerDefaults(OWUserDefaults::applicationDefaults());
    setUpPreferencesBasedOnDefaults(this);
}

// Copies the stored preferences into the delegate and the collection view. It runs at launch and
// again when one of the preferences it copies changes, so it must stay harmless to repeat.
void OWAppDelegate::setUpPreferencesBasedOnDefaults(QObject *)
{
    const OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    m_searchAsYouType = defaults.boolForKey(OWDefaultsKey::SearchAsYouType);
    m_collectionViewController->setSearchAll(defaults.boolForKey(OWDefaultsKey::SearchAllDetails));
    m_collectionViewController->setMatchCase(defaults.boolForKey(OWDefaultsKey::SearchMatchCase));
    // The action is looked up by its object name, so renaming it in the layout code would silently
    // leave its check mark out of step with the preference. Setting the state it already has emits
    // no signal.
    if (auto *matchCase = m_window->findChild<QAction *>(QStringLiteral("matchCaseAction")))
        matchCase->setChecked(defaults.boolForKey(OWDefaultsKey::SearchMatchCase));
    m_collectionViewController->setShowIcons(
        defaults.boolForKey(OWDefaultsKey::ShowIconsInListView));
}

// Returns at once when the store holds a building. Otherwise it blocks until the window is closed,
// and it may reset m_managedObjectContext. Callers must test that pointer afterwards before they
// use the store.
void OWAppDelegate::showWelcomeWindow()
{
    const auto buildings = m_managedObjectContext->fetch<Building>();
    if (buildings && !buildings->isEmpty())
        return;
    // The window is reused by welcomeAgain, so the page, name and address are set back to their
    // starting values each time and do not show what was typed before.
    m_interfaceActionController->welcomeTabView()->setCurrentIndex(0);
    m_interfaceActionController->welcomeBuildingName()->setText(QStringLiteral("Home"));
    m_interfaceActionController->welcomeBuildingAddress()->setText(QString());
    m_welcomeWindow->setWindowModality(Qt::ApplicationModal);
    const int result = m_welcomeWindow->exec();
    // Both conditions are needed to quit. Suppose the user makes the building on one page and then
    // closes the window without the finish button: the result is not Accepted, but a building
    // exists, so the launch goes on.
    if (result != QDialog::Accepted &&
        !m_interfaceActionController->buildingCreatedByWelcomeWindow()) {
        // Closed before the first building was made: there is nothing to show, so quit.
        m_managedObjectContext.reset();
        QCoreApplication::exit(0);
    }
}

// FirstLaunch is cleared and written out before the dialog is accepted, because accepting ends the
// exec call in showWelcomeWindow and lets the launch continue. A failed write is only logged and
// does not keep the user in the welcome window.
void OWAppDelegate::dismissWelcomeWindow(QObject *)
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    defaults.setValue(OWDefaultsKey::FirstLaunch, 0);
    if (!defaults.synchronize())
        OWLog(QStringLiteral("The preferences could not be written now; they stay in memory"));
    m_welcomeWindow->accept();
    m_welcomeWindow->hide();
}

// Handles each tick of the loading timer. A tick that finds no building in the popup leaves the
// timer running and tries again 100 ms later. The tick that finds one shows the window, stops the
// timer and then does the work that needs a visible window.
void OWAppDelegate::finishLoadingWindow()
{
    if (m_versionOneImport->isImporting())
        return; // the import lets events run; the window is finished after it
    OWLog(QStringLiteral("Loading..."));
    if (m_buildingViewController->buildingListPopup()->count() > 0) {
        // Comes first because it sets m_currentBuilding, on which the views and the first-launch
        // import depend. With a building from the welcome window, locationChanged is left out
        // below, since runFirstLaunchCompletion reaches it through buildingWasSaved.
        sourceListShouldRefresh(this);
        // Open on the selected building's overview rather than on an empty page.
        if (!m_interfaceActionController->buildingCreatedByWelcomeWindow())
            m_buildingViewController->locationChanged(this);
        m_buildingViewController->buildingMapView()->hide();
        m_buildingViewController->buildingImageView()->show();
        // The map shows instead while the user has asked for it.
        m_buildingMap->windowDidLoad();
        // create may return null. In that case the menu simply gets no update command.
        m_supHelper = SupHelper::create();
        if (m_supHelper)
            OWWindowLayoutBuilder::addUpdateCommand(*m_window,
                                                    m_supHelper->checkForUpdatesMenuItem());
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        // Stopped and flagged before the first-launch work below, which can take long and runs
        // event loops. With m_windowLoaded set, callbacks that arrive in those loops treat the
        // window as ready.
        m_loadingTimer.stop();
        m_windowLoaded = true;
    }
    // Taken before it runs: the completion's import and alert run event loops, in which this
    // timer may tick again.
    bool imported = false;
    if (Building *created = m_interfaceActionController->buildingCreatedByWelcomeWindow()) {
        m_interfaceActionController->setBuildingCreatedByWelcomeWindow(nullptr);
        imported = runFirstLaunchCompletion(created);
    }
    // The order counts. The undo history is cleared once the completion has made its changes, the
    // portability controller hears of the open store before it is asked for a backup, and
    // reminders start last, when their list can be shown.
    if (m_windowLoaded) {
        startUndoHistory();
        m_portabilityCoordinator->controller()->storeDidOpen();
        // The data the first launch brought in is backed up at once, not only after a later
        // change: a quit or a logout right after the import leaves a backup of it.
        if (imported && !m_managedObjectContext->savingStopped())
            m_portabilityCoordinator->controller()->backUpAutomaticallyIfDue(true);
        // With the window on screen, look for damage that the open cannot see.
        m_storeHealth->checkInBackground(m_managedObjectContext.get(),
                                         m_storeOpener->lastRunEndedUncleanly());
        m_reminders->start();
    }
    // Applied on each tick that gets this far, even when no building was found yet, so the image
    // column already follows the preference when the window appears.
    QTableView *table = m_collectionViewController->itemTable();
    table->setColumnHidden(m_collectionViewController->imageColumn(),
                           !m_collectionViewController->showIcons());
}

// Called after the first-launch completion and again after a repeated welcome. In both cases the
// building must exist already, or its creation would land in the new history and Undo could remove
// it.
void OWAppDelegate::startUndoHistory()
{
    // What the launch made (the welcome building, the default types, imported data) is the
    // starting point: Undo must never take it away.
    m_managedObjectContext->endUndoGrouping();
    m_managedObjectContext->undoManager()->clear();
}

// Before the window is loaded the launch shows its own welcome window, so the request is ignored.
// m_welcomePending merges repeated reports: if the list is reported empty twice before the event
// loop turns, one welcomeAgain runs.
void OWAppDelegate::buildingListBecameEmpty()
{
    // Not from inside the change that emptied the list (an undo in progress): a moment later.
    if (m_welcomePending || !m_windowLoaded)
        return;
    m_welcomePending = true;
    QTimer::singleShot(0, this, &OWAppDelegate::welcomeAgain);
}

void OWAppDelegate::welcomeAgain()
{
    // Cleared before the early returns and before the modal window, so that a building list
    // emptied again later can queue another welcome.
    m_welcomePending = false;
    if (!m_managedObjectContext)
        return;
    const auto buildings = m_managedObjectContext->fetch<Building>();
    if (!buildings || !buildings->isEmpty())
        return; // a redo brought one back meanwhile
    // With no room and no building the list shows nothing, so items of the removed building do not
    // stay on screen behind the welcome window. The refresh that follows does the same for the
    // sidebar and m_currentBuilding.
    m_collectionViewController->setUpRoomViewForRoom(nullptr, nullptr,
                                                     m_managedObjectContext.get());
    sourceListShouldRefresh(this);
    // A building left from an earlier run would make showWelcomeWindow take a closed window for a
    // finished one, so the pointer is cleared first.
    m_interfaceActionController->setBuildingCreatedByWelcomeWindow(nullptr);
    showWelcomeWindow();
    if (!m_managedObjectContext)
        return; // closed without a building: the application quits
    if (Building *building = m_interfaceActionController->buildingCreatedByWelcomeWindow()) {
        // The new building is selected and shown before the pointer to it is cleared. Unlike the
        // first launch, no import is tried and no default types are made here.
        buildingWasSaved(building->name());
        m_interfaceActionController->setBuildingCreatedByWelcomeWindow(nullptr);
        startUndoHistory();
    }
}

// Returns whether any data was imported, which finishLoadingWindow uses to decide on an immediate
// backup. The building passed in must not be null.
bool OWAppDelegate::runFirstLaunchCompletion(Building *createdByWelcomeWindow)
{
    // Selecting the new building makes it m_currentBuilding, which is the target of the import on
    // the next line. Without this step the import would go to whatever building was current
    // before.
    buildingWasSaved(createdByWelcomeWindow->name());
    bool imported = m_versionOneImport->importInto(m_currentBuilding, QString(), nullptr);
    OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(*m_managedObjectContext);
    sourceListShouldRefresh(this);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 0);
    const bool customLocation = OWVersionOneImport::customLocationEnabled();
    OWLog(QStringLiteral("Custom Path Enabled: %1").arg(customLocation ? 1 : 0));
    if (customLocation) {
        // The alert returns the index of the chosen button, so 0 is the first one, which selects a
        // folder. Any other answer leaves the result of the first import as it is.
        const int choice = OWAlerts::current().runAlert(
            {tr("You Must Import Your Database"),
             QStringLiteral("It looks like your database was stored in Dropbox another location. "
                            "We need to you to select your Belvane folder just this once in "
                            "order to import your data. If you need help, contact %1.")
                 .arg(QStringLiteral(BELVANE_SUPPORT_EMAIL)),
             {tr("Select Belvane Database to Import"), tr("Cancel")}});
        if (choice == 0 && m_versionOneImport->chooseAndImport(m_currentBuilding)) {
            imported = true;
            // The second import ran after the last refresh, so the building is selected again to
            // bring the new rooms and items into the views.
            if (m_currentBuilding)
                buildingWasSaved(m_currentBuilding->name());
        }
    }
    return imported;
}

bool OWAppDelegate::isImporting() const
{
    return m_versionOneImport->isImporting();
}

// The import started by the user. The views are refreshed only when it succeeded and a building is
// selected; otherwise what is on screen stays as it was.
void OWAppDelegate::importFromBelvane1(QObject *)
{
    if (m_versionOneImport->chooseAndImport(m_currentBuilding) && m_currentBuilding)
        buildingWasSaved(m_currentBuilding->name());
}

// --- Application events --------------------------------------------------------------------

bool OWAppDelegate::applicationShouldHandleReopen(bool hasVisibleWindows)
{
    // A window that is already visible is left alone, so switching back to the application does
    // not pull it above another of the application's windows.
    if (!hasVisibleWindows && m_window) {
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
    }
    return true;
}

void OWAppDelegate::saveAction(QObject *)
{
    if (!m_managedObjectContext)
        return;
    // An open editor's input is saved first, as its own Save button saves it; a refusal keeps
    // the editor open and saves nothing else.
    for (OWEditor *editor : m_interfaceActionController->editorsWithUnsavedInput()) {
        if (!editor->saveInput())
            return;
    }
    // A failure here is only logged and the save goes on, so that changes already in the context
    // still reach the disk. applicationShouldTerminate is stricter and cancels the quit, because
    // what is not committed then would be lost.
    if (!m_managedObjectContext->commitEditing())
        OWLog(QStringLiteral("OWAppDelegate:saveAction: unable to commit editing before saving"));
    StoreError error;
    if (!m_managedObjectContext->save(&error))
        OWAlerts::current().presentError(error);
}

// For a logout, when nobody may be there to answer. It shows no question or alert and logs a
// failed save. Input still held in open editors is not part of the context and is not collected
// here.
void OWAppDelegate::saveWithoutAsking()
{
    if (!m_managedObjectContext || !m_managedObjectContext->hasChanges())
        return;
    StoreError error;
    if (!m_managedObjectContext->save(&error))
        OWLog(QStringLiteral("The changes could not be saved at logout: %1").arg(error.toString()));
}

// Returns false when quitting has to stop: on Cancel, or when a chosen Save did not succeed.
// Answers already given stay in force. With three editors answered Save, Don't Save and Cancel,
// the first is stored, the second discarded, and the third keeps its input while the application
// stays open.
bool OWAppDelegate::resolveUnsavedInput()
{
    // Each editor holding input that was never saved is asked about once: Save stores it
    // (a failure is presented and the editor stays open), Don't Save closes it, Cancel stays.
    struct Held
    {
        // Four functions stand in for a shared interface, so that the item editors and the type
        // editor, which are different classes, can go through one loop.
        std::function<bool()> isHeld;
        std::function<QString()> name;
        std::function<bool()> save;
        std::function<void()> discard;
    };
    QList<Held> held;
    for (OWEditor *editor : m_interfaceActionController->editorsWithUnsavedInput())
        held.append({[editor] { return editor->hasUnsavedInput(); },
                     [editor] { return editor->nameOfEditedObject(); },
                     [editor] { return editor->saveInput(); },
                     [editor] { editor->discardInput(); }});
    // The type editor is added whether or not it holds input, because the loop tests isHeld
    // itself. Being last in the list, it is asked about after the other editors.
    OWTypeEditorController *types = m_typeEditorController;
    held.append({[types] { return types->hasUnsavedInput(); },
                 [types] { return types->nameOfEditedObject(); },
                 [types] { return types->saveInput(); }, [types] { types->discardInput(); }});
    for (const Held &editor : held) {
        // Tested when the editor's turn comes, not when the list was made, because saving or
        // discarding an earlier editor may have changed this one.
        if (!editor.isHeld())
            continue;
        switch (OWEditor::askAboutUnsavedInput(editor.name())) {
        case OWEditor::UnsavedInputAnswer::Save:
            if (!editor.save())
                return false;
            break;
        case OWEditor::UnsavedInputAnswer::DontSave:
            editor.discard();
            break;
        case OWEditor::UnsavedInputAnswer::Cancel:
            return false;
        }
    }
    return true;
}

// Decides whether the application may end but does not end it; the callers do that with quit. The
// checks go from input still in editors, to pending edits, to unsaved changes, since each step can
// add changes that the next one has to see.
OWAppDelegate::TerminateReply OWAppDelegate::applicationShouldTerminate()
{
    if (!m_managedObjectContext)
        return TerminateReply::Now;
    if (!resolveUnsavedInput())
        return TerminateReply::Cancel;
    if (!m_managedObjectContext->commitEditing()) {
        OWLog(QStringLiteral("OWAppDelegate:applicationShouldTerminate: unable to commit editing "
                             "to terminate"));
        return TerminateReply::Cancel;
    }
    // Asked after the editors have been resolved, because saving their input can itself leave the
    // context with changes or without any.
    if (!m_managedObjectContext->hasChanges())
        return TerminateReply::Now;
    StoreError error;
    if (m_managedObjectContext->save(&error))
        return TerminateReply::Now;
    // A true result from presentError keeps the application open, and the second question is not
    // asked. Only a false result leads on to the choice of quitting with unsaved changes.
    if (OWAlerts::current().presentError(error))
        return TerminateReply::Cancel;
    const int choice = OWAlerts::current().runAlert(
        {tr("Could not save changes while quitting. Quit anyway?"),
         tr("Quitting now will lose any changes you have made since the last successful save"),
         {tr("Quit anyway"), tr("Cancel")},
         false,
         true});
    // Button 0 is "Quit anyway". Any other result counts as Cancel, so an unexpected answer keeps
    // the user's changes in memory instead of losing them.
    return choice == 0 ? TerminateReply::Now : TerminateReply::Cancel;
}

void OWAppDelegate::terminate(QObject *)
{
    if (applicationShouldTerminate() == TerminateReply::Now)
        quit();
}

// Ends the application without asking about unsaved work. terminate and the window's close handler
// call applicationShouldTerminate first; the store health monitor's request comes straight here.
void OWAppDelegate::quit()
{
    // Stopped first, so that no tick finishes loading the window while the backup runs or the
    // application is on its way out.
    m_loadingTimer.stop();
    // The day's automatic backup, when one is due; it never keeps the application open. A
    // damaged store is not backed up: its copy would push a sound backup out of the rotation.
    if (m_windowLoaded && m_managedObjectContext && !m_managedObjectContext->savingStopped())
        m_portabilityCoordinator->controller()->backUpAutomaticallyIfDue();
    QCoreApplication::quit();
}

// All page changes in this class go through here, which keeps the collection view's style control
// in step with the page. GridPage sets it to 1 and ListPage to 0, while other pages, such as the
// overview, leave it as it was. The stored preference is not touched.
void OWAppDelegate::selectPage(int position)
{
    if (QStackedWidget *pages = tabView())
        pages->setCurrentIndex(position);
    if (position == OWMainWindow::ListPage || position == OWMainWindow::GridPage)
        m_collectionViewController->setViewStyleShown(position == OWMainWindow::GridPage ? 1 : 0);
}

// --- Coordination --------------------------------------------------------------------------

void OWAppDelegate::showPageForViewStyle()
{
    // The stored style is 0 for the list, and any other value means the grid.
    const bool grid =
        OWUserDefaults::standardUserDefaults().integerForKey(OWDefaultsKey::SelectedViewStyle) != 0;
    selectPage(grid ? OWMainWindow::GridPage : OWMainWindow::ListPage);
}

// Showing an item needs the list page, because the detail pane lives there. The style is stored as
// well, so the next room opens as a list too, even if the user had chosen the grid before.
void OWAppDelegate::selectListPageAndStyle()
{
    selectPage(OWMainWindow::ListPage);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SelectedViewStyle, 0);
}

void OWAppDelegate::buildingDidChange(QObject *)
{
    OWLog(QStringLiteral("Building View Did Change"));
    selectPage(OWMainWindow::OverviewPage);
    sourceListShouldRefresh(this);
}

// The building is found again by its name, so the name passed must be the one just saved. The
// selection changes before sourceListShouldRefresh, which reads the selected building from the
// same controller; the other way round the sidebar would still show the previous building.
void OWAppDelegate::buildingWasSaved(const QString &name)
{
    m_buildingViewController->selectBuildingNamed(name);
    m_buildingViewController->locationChanged(this);
    sourceListShouldRefresh(this);
}

// No refresh of the sidebar is needed, since a cancelled edit changed neither the selection nor
// the rooms.
void OWAppDelegate::buildingEditsWereCanceled()
{
    m_buildingViewController->locationChanged(this);
}

// The deleted building can no longer be selected, so the first one in the list takes its place
// before the overview and the sidebar are rebuilt from it.
void OWAppDelegate::buildingWasDeleted()
{
    m_buildingViewController->selectBuildingAtIndex(0);
    m_buildingViewController->locationChanged(this);
    sourceListShouldRefresh(this);
}

void OWAppDelegate::roomWasSaved(Room *room)
{
    // Done before the row is selected further down, because a new room has no row in the sidebar
    // until it is rebuilt. It also happens when an editor is open, so the room appears there
    // either way.
    sourceListShouldRefresh(this);
    if (m_interfaceActionController->editorPageIsOpen()) {
        // Made from the New menu while an editor is open: the editor stays with its input and
        // offers the room.
        m_interfaceActionController->roomsDidChange();
        return;
    }
    m_collectionViewController->setUpRoomViewForRoom(room, m_currentBuilding,
                                                     m_managedObjectContext.get());
    // Show what was just saved where the user looks for it.
    m_sourceListController->selectRepresentedObjectQuietly(room);
    // sourceListItemWasSelected goes back to this object when an open editor may not be left, so
    // it is set wherever a save moves the highlight.
    m_sidebarShown = room;
    showPageForViewStyle();
}

// Despite its name it also returns a smart collection, so callers check kind() before they cast.
// Any other selection, or none, gives null.
ManagedObject *OWAppDelegate::selectedRoom()
{
    ManagedObject *selected = m_sourceListController->selectedItemOnSourceList();
    if (selected &&
        (selected->kind() == EntityKind::Room || selected->kind() == EntityKind::SmartCollection))
        return selected;
    return nullptr;
}

// The list is built for the room the item is in now, so an item moved to another room during
// editing takes the list and the sidebar along with it. The list has to be filled before the
// item's row can be selected.
void OWAppDelegate::itemWasSaved(Item *item)
{
    m_collectionViewController->setUpRoomViewForRoom(item->inRoom(), m_currentBuilding,
                                                     m_managedObjectContext.get());
    m_collectionViewController->showItem(item);
    m_collectionViewController->selectRowOfItemQuietly(item);
    sourceListShouldRefresh(this);
    m_sourceListController->selectRepresentedObjectQuietly(item->inRoom());
    m_sidebarShown = item->inRoom();
    selectListPageAndStyle();
}

void OWAppDelegate::itemEditsWereCanceled()
{
    // The item shown last comes back only when the list still holds it: after another room
    // was chosen (a new item started in an empty one), it belongs to the list before.
    Item *item = m_collectionViewController->selectedItem();
    if (item && m_collectionViewController->dataSource().contains(item))
        m_collectionViewController->showItem(item);
    else
        m_collectionViewController->hideItem();
    selectListPageAndStyle();
}

Item *OWAppDelegate::selectedItem()
{
    return m_collectionViewController->selectedItem();
}

// The room is read from the item itself, so the object must still be valid and know its room when
// this is called. Rebuilding the list drops the row, and clearing the selection keeps another item
// from sliding into its place as the chosen one.
void OWAppDelegate::itemWasDeleted(Item *item)
{
    m_collectionViewController->setUpRoomViewForRoom(item->inRoom(), m_currentBuilding,
                                                     m_managedObjectContext.get());
    m_collectionViewController->itemTable()->clearSelection();
    m_collectionViewController->hideItem();
}

void OWAppDelegate::collectionWasSaved(SmartCollection *collection)
{
    // The sidebar is rebuilt before the early return and before the selection, for the same
    // reasons as in roomWasSaved.
    sourceListShouldRefresh(this);
    if (m_interfaceActionController->editorPageIsOpen())
        return; // the open editor stays with its input
    m_collectionViewController->setUpCollectionViewForCollection(collection, m_currentBuilding,
                                                                 m_managedObjectContext.get());
    m_sourceListController->selectRepresentedObjectQuietly(collection);
    m_sidebarShown = collection;
    showPageForViewStyle();
}

// The one place that updates m_currentBuilding. Code that changes the building popup has to call
// this before it uses that member, or it will work with the building shown before. revealRoom
// depends on this.
void OWAppDelegate::sourceListShouldRefresh(QObject *)
{
    m_currentBuilding = m_buildingViewController->selectedBuilding();
    m_interfaceActionController->setCurrentBuilding(m_currentBuilding);
    m_sourceListController->refreshSourceListWithManagedObjectContext(m_managedObjectContext.get(),
                                                                      m_currentBuilding);
}

QWidget *OWAppDelegate::positionViewForPopoverDisplay()
{
    return m_sourceListController->sourceList();
}

// The rectangle belongs to the first selected row and is in the coordinates of the tree's
// viewport. It is empty when nothing is selected, so a caller must be ready for a popover without
// a row to point at.
QRect OWAppDelegate::positionRectForPopoverDisplay()
{
    QTreeView *view = m_sourceListController->sourceList();
    if (!view)
        return {};
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? QRect() : view->visualRect(rows.first());
}

void OWAppDelegate::roomNeedsToBeEdited(Room *room)
{
    m_interfaceActionController->showEditRoomPopoverForRoom(room);
}

void OWAppDelegate::collectionNeedsToBeEdited(SmartCollection *collection)
{
    m_interfaceActionController->editCollection(collection);
}

// Rebuilds the list from the sidebar's selection, not from what the list shows. With no room or
// collection selected the list stays unchanged. The casts are sound because selectedRoom returns
// just those two kinds.
void OWAppDelegate::collectionViewNeedsToBeUpdated()
{
    ManagedObject *selected = selectedRoom();
    if (!selected)
        return;
    if (selected->kind() == EntityKind::Room)
        m_collectionViewController->setUpRoomViewForRoom(
            static_cast<Room *>(selected), m_currentBuilding, m_managedObjectContext.get());
    else
        m_collectionViewController->setUpCollectionViewForCollection(
            static_cast<SmartCollection *>(selected), m_currentBuilding,
            m_managedObjectContext.get());
}

bool OWAppDelegate::mayShowAnotherBuilding()
{
    return m_interfaceActionController->mayLeaveEditorPage();
}

// Shows the chosen room or collection after the open editor, if there is one, has agreed to be
// left. Other rows change neither the list nor the page.
void OWAppDelegate::sourceListItemWasSelected(ManagedObject *selected)
{
    const bool showsList = selected && (selected->kind() == EntityKind::Room ||
                                        selected->kind() == EntityKind::SmartCollection);
    // Choosing the row already shown asks nothing. With room A shown and an editor open, a click
    // on room B asks first; if the user stays, the highlight returns to A and B is not loaded.
    if (showsList && selected != m_sidebarShown &&
        !m_interfaceActionController->mayLeaveEditorPage()) {
        // The editor keeps its input: the sidebar goes back to what the list showed.
        if (m_sidebarShown)
            m_sourceListController->selectRepresentedObjectQuietly(m_sidebarShown);
        else
            m_sourceListController->clearSelectionQuietly();
        return;
    }
    // Recorded only after the editor has agreed, so a refused choice never becomes the row to go
    // back to.
    if (showsList)
        m_sidebarShown = selected;
    if (selected && selected->kind() == EntityKind::Room) {
        m_collectionViewController->setUpRoomViewForRoom(
            static_cast<Room *>(selected), m_currentBuilding, m_managedObjectContext.get());
        showPageForViewStyle();
    } else if (selected && selected->kind() == EntityKind::SmartCollection) {
        m_collectionViewController->setUpCollectionViewForCollection(
            static_cast<SmartCollection *>(selected), m_currentBuilding,
            m_managedObjectContext.get());
        showPageForViewStyle();
    }
    // Closed for other kinds of row as well, since the popover belongs to the item that was shown
    // before. The refused choice returned earlier and leaves it open.
    m_interfaceActionController->closeAttachmentPopover();
}

// An identifier other than the warranties one selects the upkeep list, so a new reminder list
// needs its own case here.
void OWAppDelegate::reminderListWasSelected(const QString &identifier)
{
    m_collectionViewController->setUpReminderList(
        identifier == OWSourceListController::warrantiesIdentifier
            ? OWCollectionViewController::ReminderList::Warranties
            : OWCollectionViewController::ReminderList::Upkeep,
        m_currentBuilding, m_managedObjectContext.get());
    showPageForViewStyle();
    m_interfaceActionController->closeAttachmentPopover();
}

// Hands the dragged items over once: the member is emptied, so a second call for the same drag
// gets an empty list. Reading it merely to look would therefore lose the drag.
QList<Item *> OWAppDelegate::listOfDraggedItems()
{
    QList<Item *> items = m_draggedItems;
    m_draggedItems.clear();
    return items;
}

// The argument is ignored, and the report covers whatever the sidebar has selected. The row
// concerned must be selected before this is called; the deletion below works the same way.
void OWAppDelegate::sourceListItemNeedsReport(ManagedObject *)
{
    runReportForSelection(this);
}

void OWAppDelegate::sourceListItemNeedsToBeDeleted(ManagedObject *)
{
    m_interfaceActionController->deleteSelectedSourceListItem(this);
}

void OWAppDelegate::itemNeedsToBeDuplicated(Item *item)
{
    m_interfaceActionController->duplicateSpecificItem(item);
}

// Fills the pane when it is hidden or holds another item. isHidden stays false for a pane whose
// page is merely not the current one, so in that case the item is already loaded and only the page
// has to change.
void OWAppDelegate::showInDetailPane(Item *item)
{
    if (m_collectionViewController->selectedItem() != item ||
        m_collectionViewController->collectionDetailView()->isHidden())
        m_collectionViewController->showItem(item);
    else
        selectListPageAndStyle(); // the pane lives on the list page
}

// The item is shown before the popover opens, because itemWasShown closes any open attachment
// popover.
void OWAppDelegate::attachmentsOfItemNeedToBeShown(Item *item)
{
    showInDetailPane(item);
    m_interfaceActionController->showAttachmentPopover(this);
}

// deleteShownItem acts only on an item in a visible pane, so the pane is brought up first. This
// also lets the user see which item is about to go.
void OWAppDelegate::itemNeedsToBeDeleted(Item *item)
{
    showInDetailPane(item);
    deleteShownItem(this);
}

void OWAppDelegate::saveListOfDraggedItems(const QList<Item *> &items)
{
    m_draggedItems = items;
}

void OWAppDelegate::itemWasShown(Item *)
{
    m_interfaceActionController->closeAttachmentPopover();
    selectListPageAndStyle();
}

void OWAppDelegate::itemNeedsToBeEdited(Item *item)
{
    m_interfaceActionController->editSpecificItem(item);
}

// Changes the page without storing the style. Values other than 0 and 1 are ignored.
void OWAppDelegate::showCorrectCollectionView(int style)
{
    if (style == 1)
        selectPage(OWMainWindow::GridPage);
    else if (style == 0)
        selectPage(OWMainWindow::ListPage);
}

void OWAppDelegate::setViewStyleList(QObject *)
{
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SelectedViewStyle, 0);
    // The page changes only when the grid is on screen. On the overview or an editor page the
    // choice is just stored, and it takes effect the next time showPageForViewStyle runs.
    if (tabView()->currentIndex() == OWMainWindow::GridPage)
        selectPage(OWMainWindow::ListPage);
}

void OWAppDelegate::setViewStylePhoto(QObject *)
{
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SelectedViewStyle, 1);
    // The counterpart of the list command: it switches from the list page alone, so choosing the
    // grid never pulls the user out of an editor.
    if (tabView()->currentIndex() == OWMainWindow::ListPage)
        selectPage(OWMainWindow::GridPage);
}

void OWAppDelegate::performSearch(QObject *)
{
    const QString text = searchField()->text();
    // Empty text is tested first, so clearing the field neither starts a search nor asks about an
    // open editor. The results on screen stay until something else is chosen.
    if (text.isEmpty() || !m_interfaceActionController->mayLeaveEditorPage())
        return;
    // The sidebar keeps its selection, so that New Item and Delete still act on the room or
    // collection highlighted there; clicking that row again shows it.
    m_collectionViewController->setUpSearchResultsViewForSearchString(text, m_currentBuilding,
                                                                      m_managedObjectContext.get());
    showPageForViewStyle();
}

// An item without a room cannot be placed in the sidebar, so nothing happens. revealRoom may leave
// the grid page showing, and the last line returns to the list, where the detail pane is.
void OWAppDelegate::revealItem(Item *item)
{
    Room *room = item ? item->inRoom() : nullptr;
    if (!room)
        return;
    revealRoom(room);
    m_collectionViewController->showItem(item);
    m_collectionViewController->selectRowOfItemQuietly(item);
    selectListPageAndStyle();
}

void OWAppDelegate::revealRoom(Room *room)
{
    if (!room || !room->inBuilding())
        return;
    // For a room in another building, the popup is reloaded so that the building can be found in
    // it, then switched. The refresh afterwards makes it m_currentBuilding before the list is
    // built with it below.
    if (room->inBuilding() != m_currentBuilding) {
        QComboBox *buildings = m_buildingViewController->buildingListPopup();
        m_buildingViewController->reloadBuildingList();
        buildings->setCurrentIndex(buildings->findData(QVariant::fromValue(room->inBuilding())));
        sourceListShouldRefresh(this);
    }
    m_collectionViewController->setUpRoomViewForRoom(room, m_currentBuilding,
                                                     m_managedObjectContext.get());
    m_sourceListController->selectRepresentedObjectQuietly(room);
    showPageForViewStyle();
}

void OWAppDelegate::searchFor(const QString &text)
{
    if (!searchField())
        return;
    {
        // Signals are held back while the text is set, so the change starts no search of its own
        // and the text is searched once, by the call after this block.
        const QSignalBlocker blocker(searchField());
        searchField()->setText(text);
    }
    performSearch(searchField());
}

// Runs for edits in the field and does nothing unless searching as you type is on. In that case
// Return has nothing left to do, so searchFieldWasSubmitted leaves the search out.
void OWAppDelegate::searchFieldWasEdited(QObject *sender)
{
    if (m_searchAsYouType)
        performSearch(sender);
}

void OWAppDelegate::searchFieldWasSubmitted(QObject *sender)
{
    // A scanner types a label's code and Return: the code opens its item or room, and the
    // field, which held a code rather than a search, is emptied.
    if (searchField() &&
        m_labelsCoordinator->openScannedCode(searchField()->text(), OWLabelsCoordinator::Typed)) {
        // When opening the code has put search results on screen, the text stays, since it tells
        // what those results are for. The clearing is done with signals blocked so that it is not
        // taken for an edit.
        if (!m_collectionViewController->showingSearchResults()) {
            const QSignalBlocker blocker(searchField());
            searchField()->clear();
        }
        return;
    }
    if (!m_searchAsYouType)
        performSearch(sender);
}

// The open editor is asked first, before it is known whether there is an item to copy. The pane
// test uses isHidden, so an item loaded in the pane counts even while another page, such as an
// editor, is in front.
void OWAppDelegate::duplicateShownItem(QObject *sender)
{
    // The copy opens in the item editor, in place of whatever editor is open.
    if (!m_interfaceActionController->mayLeaveEditorPage())
        return;
    // Like Delete: only the item the detail pane shows.
    if (m_collectionViewController->selectedItem() &&
        !m_collectionViewController->collectionDetailView()->isHidden())
        m_interfaceActionController->duplicateItem(sender);
}

// isVisible is stricter than the isHidden test used for duplicating: the pane has to be on screen
// at this moment, so an item on a page behind the current one cannot be deleted by mistake.
void OWAppDelegate::deleteShownItem(QObject *sender)
{
    // Only an item the detail pane shows can be deleted from the menu.
    if (m_collectionViewController->selectedItem() &&
        m_collectionViewController->collectionDetailView()->isVisible())
        m_interfaceActionController->deleteItem(sender);
}

void OWAppDelegate::runReportForBuilding(QObject *)
{
    m_reportController->showReportForBuilding(m_currentBuilding, m_managedObjectContext.get());
    bringForward(m_reportController->reportWindow());
}

// With no room or collection selected no new report is made, and a report window that already
// exists just comes forward.
void OWAppDelegate::runReportForSelection(QObject *)
{
    if (ManagedObject *selected = selectedRoom()) {
        if (selected->kind() == EntityKind::Room)
            m_reportController->showReportForRoom(static_cast<Room *>(selected));
        else
            m_reportController->showReportForCollection(static_cast<SmartCollection *>(selected),
                                                        m_currentBuilding,
                                                        m_managedObjectContext.get());
    }
    bringForward(m_reportController->reportWindow());
}

namespace {

// What a claim can be about, the items selected in the list first (after a loss, "these are
// what I lost"), then the sidebar's room or collection, then the building.
QList<OWClaimDialog::Choice> claimChoices(const QList<Item *> &selectedItems,
                                          ManagedObject *selected, Building *building,
                                          ObjectContext &context)
{
    // The choices are added from the narrowest to the widest. With two items selected in a room of
    // a building, the result is three entries: the items, the room, the building. With nothing
    // selected and no building it is empty.
    QList<OWClaimDialog::Choice> choices;
    if (!selectedItems.isEmpty()) {
        OWClaimScope scope = OWClaimScope::forItems(selectedItems, building, context);
        choices.append({scope.title, scope});
    }
    if (selected && selected->kind() == EntityKind::Room) {
        OWClaimScope scope = OWClaimScope::forRoom(static_cast<Room *>(selected), context);
        choices.append({scope.title, scope});
    } else if (selected && selected->kind() == EntityKind::SmartCollection) {
        OWClaimScope scope = OWClaimScope::forCollection(static_cast<SmartCollection *>(selected),
                                                         building, context);
        choices.append({scope.title, scope});
    }
    if (building) {
        OWClaimScope scope = OWClaimScope::forBuilding(building, context);
        choices.append({scope.title, scope});
    }
    return choices;
}

} // namespace

QList<Item *> OWAppDelegate::itemsSelectedInTheList() const
{
    // Both views are tested for visibility, because the one on the page behind may still have a
    // selection the user cannot see. The first visible view with selected items supplies the
    // result.
    for (const QAbstractItemView *view :
         {static_cast<const QAbstractItemView *>(m_collectionViewController->itemTable()),
          static_cast<const QAbstractItemView *>(
              m_collectionViewController->photoCollectionView())}) {
        if (view && view->isVisible()) {
            QList<Item *> items = m_collectionViewController->selectedItems(view);
            if (!items.isEmpty())
                return items;
        }
    }
    return {};
}

void OWAppDelegate::runClaimReport(QObject *)
{
    // claimChoices takes the context by reference, so a missing store has to be caught here. The
    // spreadsheet command below needs the same test.
    if (!m_managedObjectContext)
        return;
    m_claimController->runClaimReport(claimChoices(itemsSelectedInTheList(), selectedRoom(),
                                                   m_currentBuilding, *m_managedObjectContext),
                                      0);
}

void OWAppDelegate::runClaimSpreadsheet(QObject *)
{
    if (!m_managedObjectContext)
        return;
    m_claimController->runClaimSpreadsheet(claimChoices(itemsSelectedInTheList(), selectedRoom(),
                                                        m_currentBuilding, *m_managedObjectContext),
                                           0);
}

void OWAppDelegate::collectionItemViewDoubleClick(QObject *sender)
{
    m_collectionViewController->showItemFromPhotoView(sender);
}

// Accepts null, so callers can pass a report window that was never made. The window is shown
// before it is raised and activated, since a hidden window cannot take the focus.
void OWAppDelegate::bringForward(QWidget *window)
{
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}
