/*
 * Drives the application delegate through launch, editing, saving and quitting, and checks the
 * results in its windows and in the SQLite file. init() gives each run new data and preferences
 * folders, so a test starts without a store unless it makes one. A test arranges its answers to
 * the welcome window and to alerts first, because they are used up inside the launch or quit call
 * that follows. Stored values are then read over a separate connection, which sees only what was
 * committed, not what the delegate still holds in memory.
 */
#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "app/OWSplitViewDelegate.h"
#include "app/OWTerminationSignal.h"
#include "app/SupHelper.h"
#include "browse/OWBuildingViewController.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListView.h"
#include "edit/OWBuildingEditor.h"
#include "edit/OWBuildingEditorPage.h"
#include "edit/OWEditorViews.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWItemEditor.h"
#include "edit/OWItemEditorPage.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWLog.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SqliteDatabase.h"
#include "model/Type.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

#include <csignal>
#include <unistd.h>

namespace {

// Runs the launch until the main window shows.
bool launch(OWAppDelegate &delegate)
{
    delegate.applicationDidFinishLaunching();
    // The wait keeps events running for up to 3 seconds. It gives false when the window never
    // shows, so callers wrap the call in QVERIFY.
    return QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 3000);
}

// The delegate ends the application when it cannot go on; outside the application's own
// event loop that request stays pending and would end the next modal loop at once.
void consumePendingQuit()
{
    // This quit of its own makes exec() return even when no other quit is pending, so the helper
    // cannot hang.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
}

// Callers build a short-lived delegate just to learn the path. The context made here is released
// on return, so the delegate under test opens the file afresh.
void makeStoreWithBuilding(const QString &path, const QString &name)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    QVERIFY(context);
    Building::buildingWithDescription(
        {.buildingWithDescription = name, .forContext = context.get()});
}

} // namespace

// Qt Test calls init() before each test function and again before each row of a data-driven one,
// so rows share no store and no preferences.
class TestAppDelegate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstLaunchCreatesTheFirstBuildingAndTheDefaultTypes();
    void laterLaunchShowsNoWelcomeWindow();
    void everyMenuEntryHasItsOwnMnemonic();
    void storeWithoutBuildingsShowsTheWelcomeAgain();
    void missingFolderIsCreatedWithItsParents();
    void fileWhereTheFolderShouldBeIsReportedAndKept();
    void unreadableStoreIsReportedAndKept();
    void closingTheWelcomeWindowEndsTheLaunch();
    void preferencesAreAppliedAtLaunch();
    void updateCommandJoinsTheHelpMenu();
    void splitViewKeepsItsMinimumWidths();
    void sidebarKeepsItsWidthFromTheFirstShow_data();
    void sidebarKeepsItsWidthFromTheFirstShow();
    void undoAndRedoActOnTheStore();
    void saveCommandPresentsAFailedSave();
    void quittingSavesPendingChanges();
    void quittingAfterAFailedSaveAsksTheUser_data();
    void quittingAfterAFailedSaveAsksTheUser();
    void quittingAsksAboutUnsavedInput_data();
    void quittingAsksAboutUnsavedInput();
    void welcomeWindowChoosesTheCurrency();
    void terminationSignalGoesTheWayOfQuit_data();
    void terminationSignalGoesTheWayOfQuit();
    void everyWayOutOfAnEditorAsks_data();
    void everyWayOutOfAnEditorAsks();
    void saveMenuSavesTheOpenEditor();
    void duplicateThenCancelLeavesNothing();
    void aBuildingWithoutADateIsSavedWithout();
    void reopenShowsTheHiddenWindow();

private:
    // Holds one numbered subfolder per run and is removed with its contents when the test object
    // is destroyed.
    QTemporaryDir m_home;
};

void TestAppDelegate::init()
{
    // A fresh data and preferences folder for every test.
    static int run = 0;
    // The counter is raised before use: the first run works under "1", the second under "2", and
    // no folder is used twice in the process.
    const QString base = m_home.filePath(QString::number(++run));
    // These folders are named but not created, so a launch has to make missing parents as well.
    // The variables must be set before a delegate asks for its paths.
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data/nested"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // The defaults object is reached through a static function and outlives a single test, so
    // values set by an earlier test would otherwise carry over.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestAppDelegate::firstLaunchCreatesTheFirstBuildingAndTheDefaultTypes()
{
    // The capture is in place before the delegate exists, so it also holds what is logged during
    // the launch.
    OWLogCapture log;
    OWAppDelegate delegate;
    // Arranged ahead of the launch, because launch() returns only once the main window shows or
    // the wait has run out.
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    // The loading flag may still be set when the main window becomes visible, hence a wait and not
    // a single check.
    QTRY_VERIFY(!delegate.isLoadingWindow());

    const QString path = storePath(delegate);
    QCOMPARE(query(path, "SELECT count(*) FROM Building").toInt(), 1);
    // Joining the columns lets one scalar check all six: an empty address, type 0, price 0.0, area
    // 0 and year 0. In SQLite, joining with NULL gives NULL, so a match also proves that none of
    // them is NULL.
    QCOMPARE(query(path, "SELECT name || '|' || address || '|' || propertyType || '|' || "
                         "purchasePrice || '|' || squareFootage || '|' || yearBuilt FROM Building")
                 .toString(),
             QStringLiteral("Home||0|0.0|0|0"));
    // The expected day is taken in UTC, since the local date differs from it for some hours of the
    // day in zones away from UTC.
    QCOMPARE(query(path, "SELECT date(purchaseDate) FROM Building").toString(),
             QDateTime::currentDateTimeUtc().date().toString(Qt::ISODate));
    QCOMPARE(query(path, "SELECT name || '|' || icon FROM Room").toString(),
             QStringLiteral("Unsorted|box_front"));
    // The count covers the whole default set; one entry is then sampled to see that its attribute
    // name and color were filled in too.
    QCOMPARE(query(path, "SELECT count(*) FROM Type").toInt(), 18);
    QCOMPARE(query(path, "SELECT attributename4 || '|' || color FROM Type WHERE name = 'Vehicle'")
                 .toString(),
             QStringLiteral("Tag|car"));
    // init() removed the user's values and the log below shows that the launch read 1, so the 0
    // found here was written by the launch itself.
    QCOMPARE(OWUserDefaults::standardUserDefaults().integerForKey(OWDefaultsKey::FirstLaunch), 0);

    QVERIFY(log.lines().contains(QStringLiteral("Is First Launch: 1")));
    QCOMPARE(log.count(QStringLiteral("No Types Exist")), 1);
    QCOMPARE(log.count(QStringLiteral("Custom Path Enabled: 0")), 1); // the completion ran once
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Home"));
    QCOMPARE(delegate.tabView()->currentIndex(), int(OWMainWindow::OverviewPage));
    QVERIFY(!delegate.welcomeWindow()->isVisible());
    QCOMPARE(delegate.interfaceActionController()->buildingCreatedByWelcomeWindow(), nullptr);
}

void TestAppDelegate::laterLaunchShowsNoWelcomeWindow()
{
    OWLogCapture log;
    // The flag claims a first launch although the store has a building. That the welcome window
    // stays away shows that the store's content decides and not the flag.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 1);
    {
        // Serves only to supply the path; the scope ends its life before the delegate under test
        // is built.
        OWAppDelegate first;
        makeStoreWithBuilding(storePath(first), QStringLiteral("Cabin"));
    }
    OWAppDelegate delegate;
    bool welcomeShown = false;
    // Runs as soon as the launch lets events through, which is when a welcome window would be
    // open. Looking after launch() would be too late to notice one that had come and gone.
    QTimer::singleShot(0, &delegate, [&] { welcomeShown = delegate.welcomeWindow()->isVisible(); });
    QVERIFY(launch(delegate));
    QVERIFY(!welcomeShown);
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Cabin"));
    // Neither the creation of default types nor the first-launch completion left a line in the
    // log.
    QCOMPARE(log.count(QStringLiteral("No Types Exist")), 0);
    QCOMPARE(log.count(QStringLiteral("Custom Path Enabled: 0")), 0);
}

namespace {

// The mnemonic letter of a menu text ("&File" gives 'f'); null when it has none.
QChar mnemonicOf(const QString &text)
{
    // Stops one short of the end so that text[i + 1] exists. A lone '&' as the last character
    // therefore gives no mnemonic.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // "&&" is how Qt writes a literal ampersand, so both characters are passed over: "R&&D
        // &Plan" skips the pair at 1 and 2, finds the '&' at 5 and gives 'p'.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // Lower case makes "&Find" and "&file" clash, as the key pressed is the same for both.
        return text[i + 1].toLower();
    }
    return {};
}

// Problems with the mnemonics of a menu's entries and of its submenus, recursively.
void checkMnemonics(const QString &where, const QList<QAction *> &actions, QStringList &problems)
{
    // Local to each call, so letters have to differ only among the entries of one menu; a submenu
    // starts with an empty table.
    QHash<QChar, QString> taken;
    for (QAction *action : actions) {
        if (action->isSeparator() || action->text().isEmpty())
            continue;
        const QChar letter = mnemonicOf(action->text());
        // Problems are collected, not failed on, so one run reports them all. The first entry to
        // use a letter keeps it, and a third entry with that letter is reported against the first.
        if (letter.isNull())
            problems << where + ": no mnemonic in \"" + action->text() + '"';
        else if (taken.contains(letter))
            problems << where + ": \"" + action->text() + "\" and \"" + taken[letter] +
                            "\" share " + letter;
        else
            taken.insert(letter, action->text());
        // The path grows with each level, for example "menu bar > &File", so a message tells which
        // submenu it is about.
        if (action->menu())
            checkMnemonics(where + " > " + action->text(), action->menu()->actions(), problems);
    }
}

} // namespace

void TestAppDelegate::everyMenuEntryHasItsOwnMnemonic()
{
    // With a building already in the store, the launch needs no answer to a welcome window,
    // whatever this flag says.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 1);
    {
        OWAppDelegate first;
        makeStoreWithBuilding(storePath(first), QStringLiteral("Cabin"));
    }
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    QStringList problems;
    // The menu bar and the two menus of the actions controller are checked as separate roots, each
    // with its own letters, while all of them add to the same list of problems.
    checkMnemonics(QStringLiteral("menu bar"), delegate.window()->menuBar()->actions(), problems);
    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    checkMnemonics(QStringLiteral("Create menu"), actions->theCreateMenu()->actions(), problems);
    checkMnemonics(QStringLiteral("Settings menu"), actions->theSettingsMenu()->actions(),
                   problems);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
}

void TestAppDelegate::storeWithoutBuildingsShowsTheWelcomeAgain()
{
    // The reverse of laterLaunchShowsNoWelcomeWindow(): the flag says the first launch is over,
    // but the store is empty and the welcome window has to come back.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 0);
    OWAppDelegate delegate;
    bool welcomeShown = false;
    // Set up ahead of answerWelcomeWindow(), because it expects the proposed name "Home" still in
    // the field and the answer puts "Flat 3B" there. A failed QCOMPARE leaves only the lambda, but
    // Qt Test still records it.
    QTimer::singleShot(0, &delegate, [&] {
        welcomeShown = delegate.welcomeWindow()->isVisible();
        QCOMPARE(delegate.interfaceActionController()->welcomeBuildingName()->text(),
                 QStringLiteral("Home"));
    });
    answerWelcomeWindow(delegate, QStringLiteral("Flat 3B"));
    QVERIFY(launch(delegate));
    QVERIFY(welcomeShown);
    QCOMPARE(query(storePath(delegate), "SELECT name FROM Building").toString(),
             QStringLiteral("Flat 3B"));
}

void TestAppDelegate::missingFolderIsCreatedWithItsParents()
{
    OWAppDelegate delegate;
    // Constructing the delegate creates nothing on disk; the first request for the context makes
    // the folder and the store.
    QVERIFY(!QFileInfo::exists(delegate.applicationFilesDirectory()));
    QVERIFY(delegate.managedObjectContext());
    QVERIFY(QFileInfo(delegate.applicationFilesDirectory()).isDir());
    QVERIFY(QFileInfo::exists(storePath(delegate)));
    // Both accessors give the same object: one context does the work of store coordinator and
    // object context.
    QCOMPARE(delegate.persistentStoreCoordinator(), delegate.managedObjectContext());
}

void TestAppDelegate::fileWhereTheFolderShouldBeIsReportedAndKept()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    const QString folder = delegate.applicationFilesDirectory();
    // Only the parent is created, so that a plain file can then take the name the folder should
    // have.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    {
        // The inner scope closes the file, which puts its bytes on disk before the delegate looks
        // at it.
        QFile file(folder);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a folder");
    }
    QVERIFY(!delegate.managedObjectContext());
    // One failed request reports two errors in a fixed order: first the specific cause with code
    // 101, then the general failure with code 9999.
    QCOMPARE(alerts.errors.size(), 2);
    QCOMPARE(alerts.errors[0].domain, QStringLiteral("YOUR_ERROR_DOMAIN"));
    QCOMPARE(alerts.errors[0].code, 101);
    QCOMPARE(alerts.errors[0].description,
             QStringLiteral("Expected a folder to store application data, found a file (%1).")
                 .arg(folder));
    QCOMPARE(alerts.errors[1].code, 9999);
    QCOMPARE(alerts.errors[1].description, QStringLiteral("Failed to initialize the store"));
    QCOMPARE(alerts.errors[1].failureReason,
             QStringLiteral("There was an error building up the data file."));
    // The delegate must not clear the way by replacing the file, so its bytes are compared and not
    // just its presence.
    QFile file(folder);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("not a folder"));
    // Nothing is held after a failure: the next request tries, and reports, again.
    QVERIFY(!delegate.managedObjectContext());
    // Two errors for each of the two attempts make four. A remembered failure would have left the
    // count at 2.
    QCOMPARE(alerts.errors.size(), 4);
}

void TestAppDelegate::unreadableStoreIsReportedAndKept()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    QDir().mkpath(delegate.applicationFilesDirectory());
    // An SQLite file begins with a fixed text header, which 4096 equal bytes cannot match, so
    // opening it as a store has to fail.
    const QByteArray garbage(4096, '\x7f');
    {
        QFile file(storePath(delegate));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    // Called directly and not through launch(), which would wait out its 3 seconds for a window
    // that must not appear.
    delegate.applicationDidFinishLaunching();
    consumePendingQuit();
    QVERIFY(!alerts.errors.isEmpty());
    QCOMPARE(alerts.errors[0].description,
             QStringLiteral("The file “BelvaneData.sqlite” couldn’t be opened."));
    QVERIFY(!delegate.window()->isVisible());
    QFile file(storePath(delegate));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The unreadable file has to stay byte for byte as it was, since it may be all that is left of
    // the user's data.
    QCOMPARE(file.readAll(), garbage);
}

void TestAppDelegate::closingTheWelcomeWindowEndsTheLaunch()
{
    OWAppDelegate delegate;
    // The timer fires while the launch waits on the welcome window, so the window is closed from
    // inside that wait with nothing entered.
    QTimer::singleShot(0, &delegate, [&delegate] { delegate.welcomeWindow()->close(); });
    delegate.applicationDidFinishLaunching();
    consumePendingQuit();
    QVERIFY(!delegate.isLoadingWindow());
    QVERIFY(!delegate.window()->isVisible());
    // The query succeeds with 0 rows counted: the store and its tables were already made when the
    // launch was given up, but no building was added to them.
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM Building").toInt(), 0);
}

void TestAppDelegate::preferencesAreAppliedAtLaunch()
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    // Set before the delegate is built, so that the launch is what carries them over to the list
    // controller.
    defaults.setValue(OWDefaultsKey::ShowIconsInListView, false);
    defaults.setValue(OWDefaultsKey::SearchAllDetails, false);
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    OWCollectionViewController *items = delegate.collectionViewController();
    QVERIFY(!items->showIcons());
    QVERIFY(!items->searchAll());
    // Checks the effect and not just the flag: with icons turned off, the image column is hidden
    // in the table itself.
    QVERIFY(items->itemTable()->isColumnHidden(items->imageColumn()));
    // Registered defaults stand in for values the user never set.
    QCOMPARE(defaults.stringForKey(OWDefaultsKey::DefaultItemType), QStringLiteral("General Item"));
    QCOMPARE(defaults.integerForKey(OWDefaultsKey::UseiCloudSync), 2);
    QCOMPARE(defaults.integerForKey(OWDefaultsKey::SelectedViewStyle), 0);
    QVERIFY(defaults.boolForKey(OWDefaultsKey::SearchAsYouType));
}

void TestAppDelegate::updateCommandJoinsTheHelpMenu()
{
    {
        OWAppDelegate delegate;
        // Counted before the launch, since the launch is the step that would add the entry.
        const int entries = int(delegate.helpMenu()->actions().size());
        answerWelcomeWindow(delegate);
        QVERIFY(launch(delegate));
        QCOMPARE(delegate.helpMenu()->actions().size(), entries); // no updater: nothing added
    }
    int checks = 0;
    // Registered before the second delegate launches. The callback holds a reference to the local
    // counter, so it must not be called after this test returns.
    OWUpdaterRegistry::registerUpdater(OWUpdaterRegistry::updaterName, [&checks] { ++checks; });
    OWAppDelegate delegate;
    const QList<QAction *> before = delegate.helpMenu()->actions();
    // Needs no welcome answer: the first block already put a building into the same data folder.
    QVERIFY(launch(delegate));
    const QList<QAction *> after = delegate.helpMenu()->actions();
    // Taken out right after the launch and ahead of the checks: a failing check returns at once
    // and would leave the updater registered for later tests. The entry still works when triggered
    // below.
    OWUpdaterRegistry::unregisterUpdater(OWUpdaterRegistry::updaterName);
    // In a group of its own just above About, which stays last.
    QCOMPARE(after.size(), before.size() + 2);
    const qsizetype last = after.size() - 1;
    QCOMPARE(after[last], before.constLast());
    QCOMPARE(after[last]->objectName(), QStringLiteral("aboutAction"));
    QVERIFY(after[last - 1]->isSeparator());
    QCOMPARE(after[last - 2]->objectName(), QStringLiteral("checkForUpdatesMenuItem"));
    QVERIFY(after[last - 3]->isSeparator());
    // Beyond the new pair, the order is unchanged. With five entries before, a separator fourth
    // and About fifth, there are seven after: the first five are the old first four plus the new
    // command, then come a separator and About.
    QCOMPARE(after.mid(0, last - 1), before.mid(0, before.size() - 1) + QList{after[last - 2]});
    after[last - 2]->trigger();
    QCOMPARE(checks, 1);
}

void TestAppDelegate::splitViewKeepsItsMinimumWidths()
{
    // No launch is needed here: the window exists with the delegate and is shown directly.
    OWAppDelegate delegate;
    OWMainWindow *window = delegate.window();
    window->resize(900, 600);
    window->show();
    QSplitter *split = window->splitView();
    // A collapsible pane could be squeezed to zero whatever its minimum width, so this has to be
    // off for the minimums to hold.
    QVERIFY(!split->childrenCollapsible());
    // The request is far below the minimum, so the size read back must be the minimum itself and
    // not 10.
    split->setSizes({10, 2000}); // asking for too narrow a sidebar
    QCOMPARE(split->sizes()[0], OWSplitViewDelegate::minimumLeftWidth);
    split->setSizes({2000, 10}); // and too narrow a right pane
    QTRY_COMPARE(split->sizes()[1], OWSplitViewDelegate::minimumRightWidth);
    split->setSizes({200, 700});
    // Read back and not taken to be 200, because the handle needs some of the 900 pixels and the
    // splitter shares out the rest.
    const int left = split->sizes()[0];
    window->resize(1300, 600);
    // Waits for the resize to reach the splitter; only then does an unchanged left width mean
    // anything.
    QTRY_VERIFY(split->sizes()[1] > 700);
    QCOMPARE(split->sizes()[0], left); // the extra width went to the right pane
    window->resize(1000, 600);
    // With a sidebar near 200, the right pane is near 1100 at a window width of 1300 and near 800
    // at 1000, so falling below 900 shows that the second resize has arrived.
    QTRY_VERIFY(split->sizes()[1] < 900);
    QCOMPARE(split->sizes()[0], left); // and so did the loss
}

// One size on each side of the initial layout, because the first show may have to shrink the panes
// or stretch them, and the sidebar must keep its width in both cases.
void TestAppDelegate::sidebarKeepsItsWidthFromTheFirstShow_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("smaller than laid out") << QSize(900, 600);
    QTest::newRow("larger than laid out") << QSize(1440, 900);
}

void TestAppDelegate::sidebarKeepsItsWidthFromTheFirstShow()
{
    QFETCH(QSize, size);
    OWAppDelegate delegate;
    OWMainWindow *window = delegate.window();
    window->resize(size);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QSplitter *split = window->splitView();
    const int left = split->sizes()[0];
    // The starting width is the same constant for both rows, so the size set before the first show
    // has no say in it.
    QCOMPARE(left, OWMainWindow::initialSidebarWidth);
    window->resize(size + QSize(300, 0));
    // Waits until the splitter has taken the new width. Reading the sizes earlier could find the
    // old layout and pass without testing anything.
    QTRY_COMPARE(split->width(), window->centralWidget()->width());
    QCOMPARE(split->sizes()[0], left);
}

void TestAppDelegate::undoAndRedoActOnTheStore()
{
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    Building *home = delegate.currentBuilding();
    QApplication::processEvents(); // ends the launch's undo step
    home->setName(QStringLiteral("Summer House"));
    // Undo steps end when control returns to the event loop, so this closes the rename as a step
    // of its own, apart from the launch's changes.
    QApplication::processEvents();
    QAction *undo = delegate.window()->findChild<QAction *>(QStringLiteral("undoAction"));
    QAction *redo = delegate.window()->findChild<QAction *>(QStringLiteral("redoAction"));
    QVERIFY(undo && redo);
    // trigger() does nothing on a disabled action, so this check tells a missing undo step apart
    // from an undo that failed.
    QVERIFY(undo->isEnabled());
    undo->trigger();
    // The same pointer is read after undo and redo: both change the existing object in place and
    // do not replace it.
    QCOMPARE(home->name(), QStringLiteral("Home"));
    redo->trigger();
    QCOMPARE(home->name(), QStringLiteral("Summer House"));
}

void TestAppDelegate::saveCommandPresentsAFailedSave()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    delegate.currentBuilding()->setName(QStringLiteral("Renamed"));
    SqliteDatabase locker;
    QVERIFY(locker.open(storePath(delegate), SqliteDatabase::OpenMode::ReadWrite));
    // An exclusive transaction on a second connection keeps the delegate's connection from
    // writing, which makes a save fail without harming the file.
    QVERIFY(locker.exec("BEGIN EXCLUSIVE"));
    QAction *save = delegate.window()->findChild<QAction *>(QStringLiteral("saveAction"));
    save->trigger();
    // Exactly one error is shown for one failed command, with no second report from a deeper
    // layer.
    QCOMPARE(alerts.errors.size(), 1);
    QCOMPARE(alerts.errors[0].description,
             QStringLiteral("The file “BelvaneData.sqlite” couldn’t be saved."));
    QVERIFY(locker.exec("ROLLBACK"));
    // Once the lock is gone, the same command succeeds: the error count stays at 1 and the new
    // name is in the file, so the failed attempt did not drop the pending change.
    save->trigger();
    QCOMPARE(alerts.errors.size(), 1);
    QCOMPARE(query(storePath(delegate), "SELECT name FROM Building").toString(),
             QStringLiteral("Renamed"));
}

void TestAppDelegate::quittingSavesPendingChanges()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    // Asked before any launch, when there is nothing to save, the delegate agrees to end at once.
    QCOMPARE(delegate.applicationShouldTerminate(), OWAppDelegate::TerminateReply::Now);
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    QCOMPARE(delegate.applicationShouldTerminate(), OWAppDelegate::TerminateReply::Now);
    // Changed but not saved: the next call must write it on its own, as the query below shows, and
    // without asking.
    delegate.currentBuilding()->setAddress(QStringLiteral("1 Main Street"));
    QCOMPARE(delegate.applicationShouldTerminate(), OWAppDelegate::TerminateReply::Now);
    QVERIFY(alerts.alerts.isEmpty());
    QCOMPARE(query(storePath(delegate), "SELECT address FROM Building").toString(),
             QStringLiteral("1 Main Street"));
}

// The answer is the index of the button pressed: 0 for "Quit anyway" and 1 for "Cancel".
void TestAppDelegate::quittingAfterAFailedSaveAsksTheUser_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::newRow("quit anyway") << 0 << true;
    QTest::newRow("cancel") << 1 << false;
}

void TestAppDelegate::quittingAfterAFailedSaveAsksTheUser()
{
    QFETCH(int, answer);
    QFETCH(bool, quits);
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    delegate.currentBuilding()->setName(QStringLiteral("Unsaved"));
    SqliteDatabase locker;
    QVERIFY(locker.open(storePath(delegate), SqliteDatabase::OpenMode::ReadWrite));
    QVERIFY(locker.exec("BEGIN EXCLUSIVE"));
    // Queued before the call, because the question is raised and answered inside
    // applicationShouldTerminate().
    alerts.answers.enqueue(answer);
    const auto reply = delegate.applicationShouldTerminate();
    QCOMPARE(reply == OWAppDelegate::TerminateReply::Now, quits);
    // A failed save on quitting produces both: the error itself and then the question of what to
    // do about it.
    QCOMPARE(alerts.errors.size(), 1);
    QCOMPARE(alerts.alerts.size(), 1);
    const OWAlertRequest &alert = alerts.alerts[0];
    QCOMPARE(alert.message, QStringLiteral("Could not save changes while quitting. Quit anyway?"));
    QCOMPARE(alert.informativeText,
             QStringLiteral("Quitting now will lose any changes you have made since the last "
                            "successful save"));
    QCOMPARE(alert.buttons, (QStringList{"Quit anyway", "Cancel"}));
    // Staying keeps the change in memory, ready for the next save.
    QVERIFY(delegate.managedObjectContext()->hasChanges());
    // Holds in both rows. The call returns a reply and does not end the application itself, so
    // even "Quit anyway" leaves the change in memory.
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Unsaved"));
    QVERIFY(locker.exec("ROLLBACK"));
}

void TestAppDelegate::quittingAsksAboutUnsavedInput_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<bool>("stored");
    // Two editors with three answers make six rows. The answer is the index into Save, Don't Save
    // and Cancel: only 0 stores the input and only 2 stays.
    for (const char *editor : {"item", "building"}) {
        QTest::addRow("%s, save", editor) << editor << 0 << true << true;
        QTest::addRow("%s, don't save", editor) << editor << 1 << true << false;
        QTest::addRow("%s, cancel", editor) << editor << 2 << false << false;
    }
}

// Quit with a half-typed editor asks first; Cancel keeps the editor and what was typed.
void TestAppDelegate::quittingAsksAboutUnsavedInput()
{
    QFETCH(QString, editor);
    QFETCH(int, answer);
    QFETCH(bool, quits);
    QFETCH(bool, stored);
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    // Points at the name field of whichever editor is opened, so that the steps after the branch
    // are the same for both.
    QLineEdit *name = nullptr;
    if (editor == "item") {
        actions->createNewItem();
        name = actions->itemEditorPage()->itemName;
    } else {
        actions->showEditBuildingScreen();
        name = actions->buildingEditorPage()->buildingName;
    }
    // Setting the text from code is enough for the editor to count the input as unsaved.
    name->setText(QStringLiteral("Half-typed"));
    alerts.answers.enqueue(answer);
    const auto reply = delegate.applicationShouldTerminate();
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts[0].message,
             QStringLiteral("Do you want to save the changes you made to “Half-typed”?"));
    QCOMPARE(alerts.alerts[0].buttons, (QStringList{"Save", "Don't Save", "Cancel"}));
    QCOMPARE(reply == OWAppDelegate::TerminateReply::Now, quits);
    const QString table = editor == "item" ? "Item" : "Building";
    // Opened after the reply, so whatever Save wrote during the call is already committed and
    // visible here.
    SqliteDatabase db;
    QVERIFY(db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly));
    QCOMPARE(db.scalar("SELECT count(*) FROM " + table + " WHERE name = 'Half-typed'").toInt(),
             stored ? 1 : 0);
    if (!quits) {
        QCOMPARE(name->text(), QStringLiteral("Half-typed"));
        // The two pages have different classes, so one side is cast to give the conditional
        // expression a common type.
        QWidget *page = editor == "item" ? static_cast<QWidget *>(actions->itemEditorPage())
                                         : actions->buildingEditorPage();
        QCOMPARE(delegate.tabView()->currentWidget(), page);
        QVERIFY(actions->editorWithUnsavedInput());
    } else {
        // Don't Save has to clear the input as well as Save does; otherwise the same question
        // would come up again at the next quit.
        QVERIFY(!actions->editorWithUnsavedInput());
    }
}

void TestAppDelegate::welcomeWindowChoosesTheCurrency()
{
    OWAppDelegate delegate;
    QString proposed;
    // Steps through the welcome window itself to reach the currency choice. The timer is set
    // before launch(), as the window is open only while the launch is under way.
    QTimer::singleShot(0, &delegate, [&] {
        OWWelcomeWindow *welcome = delegate.welcomeWindow();
        QTest::mouseClick(welcome->showScreenTwoButton(), Qt::LeftButton);
        // Read before another currency is selected, and kept in a local so that it can be compared
        // once the launch is over.
        proposed = welcome->chosenCurrency();
        welcome->selectCurrency(QStringLiteral("CHF"));
        // The order matters: the building is saved before the window is finished, and the currency
        // is already chosen by then.
        QTest::mouseClick(welcome->saveBuildingButton(), Qt::LeftButton);
        QTest::mouseClick(welcome->finishButton(), Qt::LeftButton);
    });
    QVERIFY(launch(delegate));
    // The locale's currency is proposed (the suite runs in en_US); the chosen one is the
    // store's, written into it.
    QCOMPARE(proposed, QStringLiteral("USD"));
    // Checked twice, in the open context and in the file, so a choice kept only in memory would
    // fail.
    QCOMPARE(delegate.managedObjectContext()->currencyCode(), QStringLiteral("CHF"));
    SqliteDatabase db;
    QVERIFY(db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly));
    QCOMPARE(db.scalar("SELECT value FROM StoreSetting WHERE name = 'currencyCode'").toString(),
             QStringLiteral("CHF"));
}

// The answers are indexes into the same three buttons as for an ordinary quit: 0 saves and goes
// on, 2 cancels.
void TestAppDelegate::terminationSignalGoesTheWayOfQuit_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Save") << 0 << true;
    QTest::newRow("Cancel") << 2 << false;
}

void TestAppDelegate::terminationSignalGoesTheWayOfQuit()
{
    QFETCH(int, answer);
    QFETCH(bool, stored);
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    // Wired as the application wires it.
    OWTerminationSignal termination;
    // Must hold before the signal is sent: without a handler, SIGTERM ends the process, and the
    // test run with it.
    QVERIFY(termination.isListening());
    connect(&termination, &OWTerminationSignal::requested, &delegate,
            [&delegate] { delegate.terminate(nullptr); });
    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    actions->createNewItem();
    actions->itemEditorPage()->itemName->setText(QStringLiteral("Half-typed"));
    // Both the input and the answer are in place before the signal, since the question is answered
    // as soon as it is asked.
    alerts.answers.enqueue(answer);

    QCOMPARE(::kill(::getpid(), SIGTERM), 0);
    // kill() only delivers the signal; the question comes later, from the event loop. The wait
    // looks at the count between rounds of events, so terminate() has run to its end by the time
    // the store is read.
    QTRY_COMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts[0].message,
             QStringLiteral("Do you want to save the changes you made to “Half-typed”?"));
    SqliteDatabase db;
    QVERIFY(db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly));
    QCOMPARE(db.scalar("SELECT count(*) FROM Item WHERE name = 'Half-typed'").toInt(),
             stored ? 1 : 0);
    if (stored) {
        // Only the Save row lets the quit go on. Left pending, that quit would end the next test's
        // first modal loop.
        consumePendingQuit(); // the quit it asked for
    } else {
        // Cancel keeps the application and the editor with its input.
        QCOMPARE(actions->itemEditorPage()->itemName->text(), QStringLiteral("Half-typed"));
        QVERIFY(actions->editorWithUnsavedInput());
    }
}

void TestAppDelegate::everyWayOutOfAnEditorAsks_data()
{
    QTest::addColumn<QString>("editor"); // "item" or "building"
    QTest::addColumn<QString>("exit");
    QTest::addColumn<int>("answer"); // -1: the exit must not ask, nor let the editor go
    // Ways out that ask, each with every answer.
    const QStringList asking = {"escape", "sidebar room", "another building",
                                "search", "new item",     "new building"};
    // Six exits with three answers give 18 rows for the item editor. Two of them open another new
    // editor on top of the one being filled in.
    for (const QString &exit : asking) {
        for (int answer : {0, 1, 2})
            QTest::addRow("item, %s, %s", qPrintable(exit),
                          answer == 0   ? "save"
                          : answer == 1 ? "don't save"
                                        : "cancel")
                << "item" << exit << answer;
    }
    // Three exits with two answers add six rows for the building editor. Together with the six
    // rows that must not ask, the table has 30.
    for (const char *exit : {"escape", "sidebar room", "another building"}) {
        for (int answer : {1, 2})
            QTest::addRow("building, %s, %s", exit, answer == 1 ? "don't save" : "cancel")
                << "building" << exit << answer;
    }
    // Ways that close something else and keep the editor with its input.
    for (const char *exit :
         {"escape in room menu", "escape in type menu", "escape in warranty menu", "new room saved",
          "new collection saved", "sidebar room, nothing typed"})
        QTest::addRow("item, %s", exit) << "item" << exit << -1;
}

// A half-typed item or building is never lost without a question; Cancel keeps the editor as
// it was, and escaping a drop-down or saving a new room from the New menu keeps it too.
void TestAppDelegate::everyWayOutOfAnEditorAsks()
{
    QFETCH(QString, editor);
    QFETCH(QString, exit);
    QFETCH(int, answer);
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    // The name is fixed here because the Cancel rows later check that the building list has gone
    // back to "Home".
    answerWelcomeWindow(delegate, QStringLiteral("Home"));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    Building *home = context->fetch<Building>()->first();
    // The room and the second building are the places the exits lead to; with "Home" alone there
    // would be nothing else to select.
    Room::roomWithName(QStringLiteral("Garage"), QStringLiteral("car"), home, *context);
    Building::buildingWithDescription(
        {.buildingWithDescription = QStringLiteral("Cabin"), .forContext = context});
    // Saved before the editor opens, so that anything written later comes from the exit under
    // test.
    QVERIFY(context->save());
    // The room and the building were made directly in the context, so the sidebar and the building
    // list are reloaded; without that, "Garage" and "Cabin" might not be found in them.
    delegate.sourceListShouldRefresh(&delegate);
    delegate.buildingViewController()->reloadBuildingList();

    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    QWidget *page = nullptr;
    QLineEdit *name = nullptr;
    if (editor == "item") {
        actions->createNewItem();
        page = actions->itemEditorPage();
        name = actions->itemEditorPage()->itemName;
    } else {
        actions->showEditBuildingScreen();
        page = actions->buildingEditorPage();
        name = actions->buildingEditorPage()->buildingName;
    }
    QCOMPARE(delegate.tabView()->currentWidget(), page);
    // False for a single row, which shows that leaving an untouched editor neither asks nor keeps
    // the page open.
    const bool typed = exit != "sidebar room, nothing typed";
    if (typed)
        name->setText(QStringLiteral("Half-typed"));
    // Rows with -1 queue nothing, as no question may come up in them; the count of alerts is
    // checked further down.
    if (answer >= 0)
        alerts.answers.enqueue(answer);

    // Searches the whole tree, since rooms can sit below a heading, and moves the current index
    // through the selection model. A title that is not found returns only from the lambda, but the
    // failure is recorded.
    const auto selectInSidebar = [&](const QString &title) {
        QAbstractItemModel *model = delegate.sourceListController()->sourceList()->model();
        const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                                                   Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY2(!found.isEmpty(), qPrintable(title));
        delegate.sourceListController()->sourceList()->selectionModel()->setCurrentIndex(
            found.first(), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    // The key goes to the open list, and the popup must use it up. If it got through to the page,
    // Escape would ask about the editor's input or close it.
    const auto escapeInMenu = [&](QComboBox *menu) {
        menu->showPopup();
        QTRY_VERIFY(menu->view()->isVisible());
        QTest::keyClick(menu->view(), Qt::Key_Escape);
        QTRY_VERIFY(!menu->view()->isVisible());
    };
    OWItemEditorPage *itemPage = actions->itemEditorPage();
    if (exit == "escape") {
        // The key is sent to the field being typed in, as that is where the focus is when a user
        // gives up on an entry.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_Escape);
    } else if (exit == "sidebar room" || exit == "sidebar room, nothing typed") {
        selectInSidebar(QStringLiteral("Garage"));
    } else if (exit == "another building") {
        QComboBox *buildings = delegate.buildingViewController()->buildingListPopup();
        const int cabin = buildings->findText(QStringLiteral("Cabin"));
        QVERIFY(cabin >= 0);
        buildings->setCurrentIndex(cabin);
        // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so
        // the test emits it to stand for the user's click.
        emit buildings->activated(cabin);
    } else if (exit == "search") {
        {
            // Keeps the field's change signals from starting a search as the text is set. The
            // search is then started once, by the explicit call, after the blocker has gone out of
            // scope.
            const QSignalBlocker typing(delegate.searchField());
            delegate.searchField()->setText(QStringLiteral("lamp"));
        }
        delegate.performSearch(&delegate);
    } else if (exit == "new item") {
        actions->createNewItem();
    } else if (exit == "new building") {
        actions->showNewBuildingScreen();
    } else if (exit == "escape in room menu") {
        escapeInMenu(itemPage->itemLocation);
    } else if (exit == "escape in type menu") {
        escapeInMenu(itemPage->itemDetailType);
    } else if (exit == "escape in warranty menu") {
        escapeInMenu(itemPage->itemWarrantyB);
    } else if (exit == "new room saved") {
        actions->showNewRoomPopover(nullptr);
        actions->roomEditor()->roomNameField->setText(QStringLiteral("Attic"));
        QTest::mouseClick(actions->roomEditor()->saveButton, Qt::LeftButton);
        // The new room has to appear in the open editor's own menu, so the menu is updated while
        // the half-typed input stays.
        QVERIFY(itemPage->itemLocation->findText(QStringLiteral("Attic")) >= 0);
    } else if (exit == "new collection saved") {
        actions->createNewCollection();
        actions->collectionEditor()->collectionName->setText(QStringLiteral("Loans"));
        QTest::mouseClick(actions->collectionEditor()->saveButton, Qt::LeftButton);
    }

    const QString table = editor == "item" ? "Item" : "Building";
    // Opens a new connection for each call, to read what is committed at that moment. A store that
    // cannot be opened gives -1, which matches neither 0 nor 1 below.
    const auto stored = [&] {
        SqliteDatabase db;
        if (!db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly))
            return -1;
        return db.scalar("SELECT count(*) FROM " + table + " WHERE name = 'Half-typed'").toInt();
    };
    if (answer < 0) {
        QCOMPARE(alerts.alerts.size(), 0);
        if (typed) {
            QCOMPARE(delegate.tabView()->currentWidget(), page);
            QCOMPARE(name->text(), QStringLiteral("Half-typed"));
            // The cast gives both sides of the comparison the same pointer type. It also shows
            // that the item editor is the one still holding the input.
            QCOMPARE(actions->editorWithUnsavedInput(),
                     static_cast<OWEditor *>(actions->itemEditor()));
        } else {
            // With nothing typed, the exit goes through without a question and the page is left,
            // unlike in the other rows that queue no answer.
            QVERIFY(delegate.tabView()->currentWidget() != page);
            QVERIFY(!actions->editorPageIsOpen());
        }
        QCOMPARE(stored(), 0);
        return;
    }
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts[0].message,
             QStringLiteral("Do you want to save the changes you made to “Half-typed”?"));
    QCOMPARE(alerts.alerts[0].buttons, (QStringList{"Save", "Don't Save", "Cancel"}));
    // Holds for the building editor too, since the table name follows the editor: only Save may
    // put the typed name into the file.
    QCOMPARE(stored(), answer == 0 ? 1 : 0);
    // Cancel has to undo the exit as a whole: the page and the text stay, and a selection already
    // moved in another control goes back.
    if (answer == 2) {
        QCOMPARE(delegate.tabView()->currentWidget(), page);
        QCOMPARE(name->text(), QStringLiteral("Half-typed"));
        QVERIFY(actions->editorWithUnsavedInput());
        // The list already stood on "Cabin" when the question came, so it has to be set back for
        // its selection to match the open editor.
        if (exit == "another building")
            QCOMPARE(delegate.buildingViewController()->selectedBuilding()->name(),
                     QStringLiteral("Home"));
        if (exit == "sidebar room") {
            ManagedObject *selected = delegate.sourceListController()->selectedItemOnSourceList();
            // No selection at all is accepted as well; what must not remain is "Garage" selected
            // beside an editor that stayed open. The kind is tested before the cast, because other
            // objects can be selected in the sidebar.
            QVERIFY(!selected || selected->kind() != EntityKind::Room ||
                    static_cast<Room *>(selected)->name() != QStringLiteral("Garage"));
        }
    } else {
        // Left: Quit has nothing more to ask about this input.
        QVERIFY(!actions->editorWithUnsavedInput() ||
                actions->editorWithUnsavedInput()->nameOfEditedObject() !=
                    QStringLiteral("Half-typed"));
    }
}

// File > Save saves the open editor as its Save button does, then the store.
void TestAppDelegate::saveMenuSavesTheOpenEditor()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate));
    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    actions->createNewItem();
    actions->itemEditorPage()->itemName->setText(QStringLiteral("Saved by the menu"));
    // Called with the editor still open and no click on its Save button, so the command itself has
    // to take over the typed text before it saves the store.
    delegate.saveAction(&delegate);
    QVERIFY(alerts.alerts.isEmpty());
    SqliteDatabase db;
    QVERIFY(db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly));
    QCOMPARE(db.scalar("SELECT count(*) FROM Item WHERE name = 'Saved by the menu'").toInt(), 1);
    QVERIFY(!actions->editorWithUnsavedInput());
    // A successful save also closes the editor, so the page is no longer the current one.
    QVERIFY(delegate.tabView()->currentWidget() != actions->itemEditorPage());

    // A refused value keeps the editor and saves nothing of it.
    actions->createNewItem();
    actions->itemEditorPage()->itemName->setText(QStringLiteral("Refused"));
    // The negative value is what gets refused; the name alone would be accepted, as the first half
    // of the test shows.
    actions->itemEditorPage()->itemValue->setText(QStringLiteral("-5"));
    delegate.saveAction(&delegate);
    // The connection opened above is used again: each query reads the latest committed state, so
    // an item stored by the second call would be found.
    QCOMPARE(db.scalar("SELECT count(*) FROM Item WHERE name = 'Refused'").toInt(), 0);
    QCOMPARE(delegate.tabView()->currentWidget(), actions->itemEditorPage());
}

// Duplicate saves the copy and opens it; Cancel or Escape takes it back, Save keeps it.
void TestAppDelegate::duplicateThenCancelLeavesNothing()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    actions->createNewItem();
    actions->itemEditorPage()->itemName->setText(QStringLiteral("Lamp"));
    // The original has to be stored first, so that the counts below start from 1.
    QVERIFY(actions->itemEditor()->saveItem());
    Item *lamp = context->fetch<Item>()->first();
    // Counts the rows in the file and not the objects in memory; -1 stands for a store that could
    // not be opened and matches no expected count.
    const auto count = [&] {
        SqliteDatabase db;
        if (!db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly))
            return -1;
        return db.scalar("SELECT count(*) FROM Item").toInt();
    };
    // Closes the undo step still open from saving the lamp. Otherwise that step could be added
    // later and change the count taken on the next line.
    context->endUndoGrouping();
    const int undoSteps = context->undoManager()->count();

    actions->duplicateSpecificItem(lamp);
    QCOMPARE(actions->itemEditorPage()->itemName->text(), QStringLiteral("Lamp copy"));
    // The copy is in the file before the user has saved anything, which is why Cancel has to
    // remove it and not merely close the page.
    QCOMPARE(count(), 2);
    QTest::mouseClick(actions->itemEditorPage()->cancelButton, Qt::LeftButton);
    QCOMPARE(count(), 1);
    // Cancel takes the copy's undo step away instead of adding one for the removal, and no redo is
    // left either, so the dropped copy cannot come back through Redo.
    QCOMPARE(context->undoManager()->count(), undoSteps);
    QVERIFY(!context->undoManager()->canRedo());

    // The same original is duplicated again, this time left with Escape, which must take the copy
    // back just as the button does.
    actions->duplicateSpecificItem(lamp);
    QTest::keyClick(actions->itemEditorPage()->itemName, Qt::Key_Escape);
    QCOMPARE(count(), 1);

    actions->duplicateSpecificItem(lamp);
    QVERIFY(actions->itemEditor()->saveItem());
    // One original and one kept copy: the two copies dropped earlier left nothing behind.
    QCOMPARE(count(), 2);
    QVERIFY(alerts.alerts.isEmpty());
}

// The date field shows today for a building without a date; left so, no date is stored.
void TestAppDelegate::aBuildingWithoutADateIsSavedWithout()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate));
    OWInterfaceActionsController *actions = delegate.interfaceActionController();
    OWBuildingEditorPage *page = actions->buildingEditorPage();
    // A store that cannot be opened gives the text "unreadable". As that is neither null nor a
    // date, it fails the null checks and the prefix check alike.
    const auto dateOf = [&](const QString &name) {
        SqliteDatabase db;
        if (!db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly))
            return QVariant(QStringLiteral("unreadable"));
        return db.scalar("SELECT purchaseDate FROM Building WHERE name = '" + name + "'");
    };
    actions->showNewBuildingScreen();
    page->buildingName->setText(QStringLiteral("Undated"));
    // Saved with the date field untouched; the day it shows on screen must not be taken for the
    // user's input.
    QVERIFY(actions->buildingEditor()->saveBuilding());
    QVERIFY(dateOf(QStringLiteral("Undated")).isNull());

    // Opened again it still has none; a date the user sets is kept.
    actions->showEditBuildingScreen();
    // The new building became the current one when it was saved, so the edit screen opens on it
    // and not on "Home".
    QCOMPARE(page->buildingName->text(), QStringLiteral("Undated"));
    // Saving an existing building again without touching the field is a separate case: here too
    // the displayed day must not be written.
    QVERIFY(actions->buildingEditor()->saveBuilding());
    QVERIFY(dateOf(QStringLiteral("Undated")).isNull());
    actions->showEditBuildingScreen();
    page->purchaseDate->setDate(QDate(2019, 5, 4));
    QVERIFY(actions->buildingEditor()->saveBuilding());
    // The last digit of the day is left open, because local midnight on 4 May is still 3 May in
    // UTC for zones ahead of it. Both 2019-05-03 and 2019-05-04 match the prefix.
    QVERIFY(dateOf(QStringLiteral("Undated")).toString().startsWith(QStringLiteral("2019-05-0")));
}

void TestAppDelegate::reopenShowsTheHiddenWindow()
{
    OWAppDelegate delegate;
    answerWelcomeWindow(delegate);
    QVERIFY(launch(delegate));
    delegate.window()->hide();
    // A call with false has to bring the hidden window back; the reply is true here and also for
    // the call with true, when the window is already showing.
    QVERIFY(delegate.applicationShouldHandleReopen(false));
    QVERIFY(delegate.window()->isVisible());
    QVERIFY(delegate.applicationShouldHandleReopen(true));
}

int main(int argc, char *argv[])
{
    return runAppTest<TestAppDelegate>(argc, argv);
}

#include "tst_appdelegate.moc"
