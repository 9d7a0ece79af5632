// How the application delegate coordinates the sidebar, the item list, the photo grid and the
// building overview, driven through a launched main window over a prepared store.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWBuildingViewController.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWItemListModel.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWItemEditorPage.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWLog.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// Prepares the store, then runs the launch until the main window shows.
bool launch(OWAppDelegate &delegate)
{
    // Has to come before the launch, which works on the store it finds. Checks that fail in a
    // helper return from the helper only, hence the question to QTest afterwards.
    makeHousehold(storePath(delegate));
    if (QTest::currentTestFailed())
        return false;
    delegate.applicationDidFinishLaunching();
    // Visible means that showing was requested; exposed means that the window system has put the
    // window on screen, which the mouse clicks of the tests depend on.
    return QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 3000) &&
           QTest::qWaitForWindowExposed(delegate.window());
}

int page(const OWAppDelegate &delegate)
{
    return delegate.tabView()->currentIndex();
}

qint64 viewStyle()
{
    // In these tests 0 is the list and 1 the photo grid.
    return OWUserDefaults::standardUserDefaults().integerForKey(OWDefaultsKey::SelectedViewStyle);
}

QStringList shownNames(const OWAppDelegate &delegate)
{
    // Names keep the order of the data source, so comparisons against this list check the sorting
    // as well.
    QStringList names;
    for (const Item *item : delegate.collectionViewController()->dataSource())
        names << item->name();
    return names;
}

QString listTitle(const OWAppDelegate &delegate)
{
    return delegate.collectionViewController()->collectionName()->text();
}

// Searches groups and their children for the first exact title. An unknown title gives an invalid
// index, which clickInSidebar() checks for.
QModelIndex sidebarRow(const OWAppDelegate &delegate, const QString &title)
{
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    return model
        ->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                Qt::MatchExactly | Qt::MatchRecursive)
        .value(0);
}

// Walks the two levels of the sidebar and returns the child titles in order, leaving out the group
// titles.
QStringList sidebarChildren(const OWAppDelegate &delegate)
{
    QStringList titles;
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        for (int c = 0; c < model->rowCount(model->index(g, 0)); ++c)
            titles << model->index(c, 0, model->index(g, 0)).data().toString();
    }
    return titles;
}

// Sends a real mouse click, so a row that is already highlighted is clicked like any other. A
// missing title fails the test but returns only from this helper.
void clickInSidebar(const OWAppDelegate &delegate, const QString &title)
{
    OWSourceListView *view = delegate.sourceListController()->sourceList();
    const QModelIndex row = sidebarRow(delegate, title);
    QVERIFY2(row.isValid(), qPrintable(title));
    // visualRect() is in viewport coordinates, so the event goes to the viewport and not to the
    // view around it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
}

// Gives -1 for a name that is not on the list.
int rowOf(const OWAppDelegate &delegate, const QString &name)
{
    return int(shownNames(delegate).indexOf(name));
}

// Does what a view does when a drag starts: it asks the model for the data. As a side effect the
// dragged items become available from the delegate's listOfDraggedItems(). The caller owns the
// returned object.
QMimeData *dragRows(const OWAppDelegate &delegate, const QStringList &names)
{
    OWItemListModel *model = delegate.collectionViewController()->model();
    QModelIndexList rows;
    for (const QString &name : names)
        rows << model->index(rowOf(delegate, name), OWItemListModel::NameColumn);
    return model->mimeData(rows);
}

// Row and column -1 with a valid parent is how Qt describes a drop directly on a row instead of
// between rows. The result says whether the drop was accepted.
bool dropOnSidebarRow(const OWAppDelegate &delegate, const QString &title, const QMimeData &mime)
{
    OWSourceListModel *model = delegate.sourceListController()->model();
    return model->dropMimeData(&mime, Qt::MoveAction, -1, -1, sidebarRow(delegate, title));
}

} // namespace

// A test creates its own delegate and window after init() has redirected the folders, so stores do
// not carry over from one test to the next.
class TestCoordination : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void selectionOpensThePageOfTheViewStyle_data();
    void selectionOpensThePageOfTheViewStyle();
    void photoStyleChosenOnTheOverviewWaitsForTheNextSelection();
    void searchShowsResultsAndAnEmptyTextChangesNothing_data();
    void searchShowsResultsAndAnEmptyTextChangesNothing();
    void searchFieldSidebarAndListAgree();
    void matchCaseCanBeTurnedOff();
    void aCancelledNewItemLeavesAnEmptyRoomEmpty();
    void draggedItemsAreHandedOverOnce();
    void droppedItemsMoveAndTheSelectionIsShownAgain_data();
    void droppedItemsMoveAndTheSelectionIsShownAgain();
    void choosingAnotherBuildingShowsItsOverviewAndRooms();
    void deletedBuildingGivesWayToTheFirstOne();

private:
    // Outlives the single tests; init() gives each run a numbered subfolder in it.
    QTemporaryDir m_home;
};

// Qt Test calls this before each test function and again for each data row, so both rows of a
// table start clean.
void TestCoordination::init()
{
    // A fresh data and preferences folder for every test.
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    // Set before the test constructs its delegate, so that the store path is worked out from the
    // new folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // The defaults object is shared by the whole process and may still hold what the previous test
    // set.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

// Pairs a stored style with the page a room or collection should open on.
void TestCoordination::selectionOpensThePageOfTheViewStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("roomPage");
    QTest::newRow("list") << 0 << int(OWMainWindow::ListPage);
    QTest::newRow("photo grid") << 1 << int(OWMainWindow::GridPage);
}

void TestCoordination::selectionOpensThePageOfTheViewStyle()
{
    QFETCH(int, style);
    QFETCH(int, roomPage);
    // Stored before the delegate exists, as if left over from an earlier session.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SelectedViewStyle, style);
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    OWCollectionViewController *list = delegate.collectionViewController();
    // The launch ends on the overview in either style; the style matters once something in the
    // sidebar is selected.
    QCOMPARE(page(delegate), int(OWMainWindow::OverviewPage));
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Home"));

    clickInSidebar(delegate, "Kitchen");
    QCOMPARE(listTitle(delegate), QStringLiteral("Kitchen"));
    QCOMPARE(shownNames(delegate), (QStringList{"Kettle", "Toaster"}));
    QCOMPARE(page(delegate), roomPage);
    clickInSidebar(delegate, "Tools");
    QCOMPARE(listTitle(delegate), QStringLiteral("Tools"));
    // A collection crosses rooms: Toaster is in the Kitchen and Trunk in the Attic.
    QCOMPARE(shownNames(delegate), (QStringList{"Toaster", "Trunk"}));
    QCOMPARE(page(delegate), roomPage);
    // A group row changes neither the list nor the page.
    delegate.sourceListItemWasSelected(nullptr);
    // The title of a group can be clicked but stands for no room or collection, so Tools has to
    // stay on screen.
    clickInSidebar(delegate, "ROOMS");
    QCOMPARE(listTitle(delegate), QStringLiteral("Tools"));
    QCOMPARE(page(delegate), roomPage);
    QCOMPARE(viewStyle(), style);

    // Showing an item brings the list page with the detail pane, and the list style.
    if (style == 0) {
        list->itemTable()->selectRow(rowOf(delegate, "Trunk"));
    } else {
        QListView *grid = list->photoCollectionView();
        // Column 0 of the model the list uses as well, so the row number found by name fits the
        // grid too.
        const QRect cell = grid->visualRect(list->model()->index(rowOf(delegate, "Trunk"), 0));
        // Press, release, then the double-click and its release, as the window system sends them.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QCOMPARE(list->collectionDetailView()->itemName->text(), QStringLiteral("Trunk"));
    QVERIFY(list->collectionDetailView()->isVisible());
    QCOMPARE(page(delegate), int(OWMainWindow::ListPage));
    // In the grid run the stored style goes from 1 to 0, so showing an item changes the preference
    // and not just the page.
    QCOMPARE(viewStyle(), 0);
}

void TestCoordination::photoStyleChosenOnTheOverviewWaitsForTheNextSelection()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    QCOMPARE(page(delegate), int(OWMainWindow::OverviewPage));

    // The preference is saved at once, but the overview is neither list nor grid and stays until
    // the next selection.
    delegate.setViewStylePhoto();
    QCOMPARE(viewStyle(), 1);
    QCOMPARE(page(delegate), int(OWMainWindow::OverviewPage));
    clickInSidebar(delegate, "Kitchen");
    QCOMPARE(page(delegate), int(OWMainWindow::GridPage));

    // With a room on screen, the same calls do switch the page immediately.
    delegate.setViewStyleList();
    QCOMPARE(viewStyle(), 0);
    QCOMPARE(page(delegate), int(OWMainWindow::ListPage));
    delegate.setViewStylePhoto();
    QCOMPARE(page(delegate), int(OWMainWindow::GridPage));

    // The list/grid switch changes the page but not the stored style.
    auto *listButton = delegate.window()->findChild<QToolButton *>("listStyleButton");
    QVERIFY(listButton);
    QTest::mouseClick(listButton, Qt::LeftButton);
    QCOMPARE(page(delegate), int(OWMainWindow::ListPage));
    // The last setViewStylePhoto() stored 1, and the button left that alone although the list is
    // showing.
    QCOMPARE(viewStyle(), 1);
}

void TestCoordination::searchShowsResultsAndAnEmptyTextChangesNothing_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("resultsPage");
    QTest::newRow("list") << 0 << int(OWMainWindow::ListPage);
    QTest::newRow("photo grid") << 1 << int(OWMainWindow::GridPage);
}

void TestCoordination::searchShowsResultsAndAnEmptyTextChangesNothing()
{
    QFETCH(int, style);
    QFETCH(int, resultsPage);
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SelectedViewStyle, style);
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    QLineEdit *search = delegate.searchField();

    // Nothing typed: the overview stays and the list stays empty.
    delegate.performSearch(search);
    QCOMPARE(page(delegate), int(OWMainWindow::OverviewPage));
    QVERIFY(shownNames(delegate).isEmpty());

    // The Attic alone would give just Trunk, so finding Toaster below proves that the search
    // covers the building and not the selected room.
    clickInSidebar(delegate, "Attic");
    // Setting the text starts the search without Return. Kettle has only small t's and is left
    // out, because case counts by default.
    search->setText(QStringLiteral("T"));
    QCOMPARE(listTitle(delegate), QStringLiteral("Search Results"));
    QCOMPARE(shownNames(delegate), (QStringList{"Toaster", "Trunk"})); // not the other building's
    QCOMPARE(page(delegate), resultsPage);

    // Clearing the field leaves the results and the page as they were.
    delegate.showCorrectCollectionView(style == 0 ? 1 : 0);
    // The page was just switched to the other style, so a search that ran again would be noticed
    // by its jump back to the results page.
    const int pageBefore = page(delegate);
    search->clear();
    // Called directly as well, as when Return is pressed in an empty field.
    delegate.performSearch(search);
    QCOMPARE(listTitle(delegate), QStringLiteral("Search Results"));
    QCOMPARE(shownNames(delegate), (QStringList{"Toaster", "Trunk"}));
    QCOMPARE(page(delegate), pageBefore);
}

void TestCoordination::searchFieldSidebarAndListAgree()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    QLineEdit *search = delegate.searchField();
    clickInSidebar(delegate, "Kitchen");
    // Kept as a pointer, so the checks below compare the very object and not just a title.
    ManagedObject *kitchen = delegate.sourceListController()->selectedItemOnSourceList();
    QVERIFY(kitchen);

    // A search leaves the sidebar as it is, so New Item and Delete still know the room.
    search->setText(QStringLiteral("T"));
    QCOMPARE(listTitle(delegate), QStringLiteral("Search Results"));
    QCOMPARE(delegate.sourceListController()->selectedItemOnSourceList(), kitchen);
    QCOMPARE(delegate.selectedRoom(), kitchen);

    // An item saved from the results shows its room; the search text stays in the field.
    Item *trunk = delegate.collectionViewController()->dataSource().value(1);
    QCOMPARE(trunk->name(), QStringLiteral("Trunk"));
    // Trunk is in the Attic while the Kitchen is still selected, so the list must follow the
    // item's room and not the old selection.
    delegate.itemWasSaved(trunk);
    QCOMPARE(listTitle(delegate), QStringLiteral("Attic"));
    QCOMPARE(search->text(), QStringLiteral("T"));
    // The room's full list, with the search no longer applied although its text remains.
    QCOMPARE(shownNames(delegate), QStringList{"Trunk"});

    // Clicking the highlighted row again after a search shows that row's list.
    search->setText(QStringLiteral("K"));
    QCOMPARE(listTitle(delegate), QStringLiteral("Search Results"));
    // The row is already current, so the selection model has no change to report; the click itself
    // must bring the list back.
    clickInSidebar(delegate, "Attic");
    QCOMPARE(listTitle(delegate), QStringLiteral("Attic"));
    // A different text, since setting the same one again would not signal a change and no search
    // would run.
    search->setText(QStringLiteral("Ke"));
    QCOMPARE(listTitle(delegate), QStringLiteral("Search Results"));
    clickInSidebar(delegate, "Attic");
    QCOMPARE(listTitle(delegate), QStringLiteral("Attic"));
    // Choosing a row does not clear the field either.
    QCOMPARE(search->text(), QStringLiteral("Ke"));
}

void TestCoordination::aCancelledNewItemLeavesAnEmptyRoomEmpty()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    clickInSidebar(delegate, "Kitchen");
    // Puts Kettle in the detail pane first, so that there is an earlier item that cancelling could
    // wrongly bring back.
    delegate.collectionViewController()->itemTable()->selectRow(0);
    QCOMPARE(delegate.collectionViewController()->selectedItem()->name(), QStringLiteral("Kettle"));
    clickInSidebar(delegate, "Unsorted");
    QVERIFY(shownNames(delegate).isEmpty());

    delegate.interfaceActionController()->createNewItem();
    QCOMPARE(page(delegate), int(OWMainWindow::ItemEditorPage));
    delegate.interfaceActionController()->itemEditorPage()->cancelButton->click();
    QCOMPARE(page(delegate), int(OWMainWindow::ListPage));
    QCOMPARE(listTitle(delegate), QStringLiteral("Unsorted"));
    // isHidden() looks at the pane's own state. isVisible() would also be false when merely a
    // parent is hidden, and would prove less.
    QVERIFY(delegate.collectionViewController()->collectionDetailView()->isHidden());

    // Cancelling an edit of the item shown still shows it again.
    clickInSidebar(delegate, "Kitchen");
    delegate.collectionViewController()->itemTable()->selectRow(0);
    delegate.interfaceActionController()->editItem();
    delegate.interfaceActionController()->itemEditorPage()->cancelButton->click();
    QVERIFY(!delegate.collectionViewController()->collectionDetailView()->isHidden());
    QCOMPARE(delegate.collectionViewController()->collectionDetailView()->itemName->text(),
             QStringLiteral("Kettle"));
}

void TestCoordination::matchCaseCanBeTurnedOff()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    QLineEdit *search = delegate.searchField();
    // Found by object name, so renaming the action in the application breaks this lookup.
    auto *matchCase = search->findChild<QAction *>(QStringLiteral("matchCaseAction"));
    QVERIFY(matchCase);
    QVERIFY(matchCase->isCheckable());
    QVERIFY(matchCase->isChecked()); // on by default
    QVERIFY(search->findChild<QMenu *>(QStringLiteral("searchFieldMenu"))
                ->actions()
                .contains(matchCase));

    // The state shows in the field itself, and its tooltip says what off does.
    QVERIFY(search->actions().contains(matchCase));
    // The switch covers more than its name says: turned off, it ignores accents as well.
    QVERIFY(matchCase->toolTip().contains(QStringLiteral("accents")));

    // With case counting, TOAST does not match Toaster, so the list is empty.
    search->setText(QStringLiteral("TOAST"));
    QCOMPARE(listTitle(delegate), QStringLiteral("Search Results"));
    QVERIFY(shownNames(delegate).isEmpty());
    // The empty result says what ignoring case would find, with a button that does it.
    QWidget *hint = delegate.collectionViewController()->caseHintOnList();
    QVERIFY(!hint->isHidden());
    // The count comes from a comparison that ignores case, and here finds just Toaster.
    QCOMPARE(hint->findChild<QLabel *>(QStringLiteral("caseHintText"))->text(),
             QStringLiteral("No items match. 1 items match when case is ignored."));
    search->setText(QStringLiteral("TOASTX"));
    QVERIFY(hint->isHidden()); // nothing to find either way
    search->setText(QStringLiteral("TOAST"));
    QVERIFY(!hint->isHidden());
    // The button has to switch the shared action off, so that menu, field and results stay in
    // step.
    hint->findChild<QPushButton *>(QStringLiteral("ignoreCaseButton"))->click();
    QVERIFY(!matchCase->isChecked());
    QCOMPARE(shownNames(delegate), QStringList{"Toaster"});
    QVERIFY(hint->isHidden());
    // Triggering a checkable action toggles it, so case counts again and the hint returns.
    matchCase->trigger();
    QVERIFY(shownNames(delegate).isEmpty());
    QVERIFY(!hint->isHidden());
    // Turned off, the results on screen follow at once, and the choice is kept.
    matchCase->trigger();
    QCOMPARE(shownNames(delegate), QStringList{"Toaster"});
    QVERIFY(!OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::SearchMatchCase));
    // Differs from the start of Toaster by case and by accent. Trunk stays out because its second
    // letter is r.
    search->setText(QStringLiteral("tõ"));
    QCOMPARE(shownNames(delegate), QStringList{"Toaster"});
    matchCase->trigger();
    QVERIFY(shownNames(delegate).isEmpty());
    QVERIFY(OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::SearchMatchCase));
}

void TestCoordination::draggedItemsAreHandedOverOnce()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    clickInSidebar(delegate, "Kitchen");
    // Selecting a room hands nothing over; only a drag does.
    QVERIFY(delegate.listOfDraggedItems().isEmpty());

    std::unique_ptr<QMimeData> mime(dragRows(delegate, {"Toaster", "Kettle"}));
    QVERIFY(mime->hasFormat(QStringLiteral("application/x-owitemsarray")));
    const QList<Item *> dragged = delegate.listOfDraggedItems();
    // The rows were given as Toaster, Kettle but come back in the order of the list, Kettle first.
    QCOMPARE(dragged, delegate.collectionViewController()->dataSource());
    // Reading the list empties it, so one drag cannot be carried out twice.
    QVERIFY(delegate.listOfDraggedItems().isEmpty());

    // A later drag replaces an earlier one that was never dropped.
    mime.reset(dragRows(delegate, {"Kettle", "Toaster"}));
    // One item and not three: starting a drag discards what the earlier one had left.
    mime.reset(dragRows(delegate, {"Toaster"}));
    QCOMPARE(delegate.listOfDraggedItems().size(), 1);
}

void TestCoordination::droppedItemsMoveAndTheSelectionIsShownAgain_data()
{
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    // Toaster leaves the Kitchen, so Kettle alone remains after the drop.
    QTest::newRow("room") << "Kitchen" << QStringList{"Kettle", "Toaster"} << QStringList{"Kettle"};
    // Membership of a collection does not depend on the room, so this list is the same before and
    // after.
    QTest::newRow("collection") << "Tools" << QStringList{"Toaster", "Trunk"}
                                << QStringList{"Toaster", "Trunk"};
}

void TestCoordination::droppedItemsMoveAndTheSelectionIsShownAgain()
{
    QFETCH(QString, selection);
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    OWCollectionViewController *list = delegate.collectionViewController();
    clickInSidebar(delegate, selection);
    QCOMPARE(shownNames(delegate), before);
    // Opens the detail pane, so that its closing after the drop can be observed.
    list->itemTable()->selectRow(rowOf(delegate, "Toaster"));
    QVERIFY(!list->collectionDetailView()->isHidden());
    delegate.showCorrectCollectionView(1); // the grid is on screen while the user drops
    // Held directly, because the list is rebuilt after the drop and its selection is gone by then.
    Item *toaster = list->selectedItem();

    const std::unique_ptr<QMimeData> mime(dragRows(delegate, {"Toaster"}));
    QVERIFY(dropOnSidebarRow(delegate, "Attic", *mime));
    QCOMPARE(toaster->inRoom()->name(), QStringLiteral("Attic"));
    // The drop saves the move itself and leaves nothing pending in the context.
    QVERIFY(!delegate.managedObjectContext()->hasChanges());
    // The selected room or collection was shown again, on the page the user had.
    QCOMPARE(listTitle(delegate), selection);
    QCOMPARE(shownNames(delegate), after);
    QVERIFY(list->collectionDetailView()->isHidden());
    QCOMPARE(page(delegate), int(OWMainWindow::GridPage));

    // Nothing more was handed over: a second drop moves nothing.
    QVERIFY(dropOnSidebarRow(delegate, "Kitchen", *mime));
    // The second drop was accepted, yet the first had already emptied the handed-over list, so the
    // toaster stays in the Attic.
    QCOMPARE(toaster->inRoom()->name(), QStringLiteral("Attic"));
    // Drops onto a collection or a group row are refused.
    const std::unique_ptr<QMimeData> again(dragRows(delegate, {after.first()}));
    QVERIFY(!dropOnSidebarRow(delegate, "Tools", *again));
    QVERIFY(!dropOnSidebarRow(delegate, "ROOMS", *again));
}

void TestCoordination::choosingAnotherBuildingShowsItsOverviewAndRooms()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    clickInSidebar(delegate, "Kitchen");
    QCOMPARE(page(delegate), int(OWMainWindow::ListPage));
    QCOMPARE(sidebarChildren(delegate),
             (QStringList{"Attic", "Kitchen", "Unsorted", "Warranties", "Upkeep", "Tools"}));

    // Starts capturing only now, so messages from the launch are not counted.
    OWLogCapture log;
    QComboBox *popup = delegate.buildingViewController()->buildingListPopup();
    const int summer = popup->findText(QStringLiteral("Summer House"));
    QVERIFY(summer >= 0);
    // Setting the index from code does not emit activated(), which Qt sends for a choice by the
    // user; it is therefore emitted by hand on the next line.
    popup->setCurrentIndex(summer);
    emit popup->activated(summer);
    // Exactly one, so the change is not handled twice for a single choice.
    QCOMPARE(log.count(QStringLiteral("Building View Did Change")), 1);
    QCOMPARE(page(delegate), int(OWMainWindow::OverviewPage));
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Summer House"));
    QCOMPARE(delegate.interfaceActionController()->currentBuilding(), delegate.currentBuilding());
    // Tools belongs to the other building and is gone, while Warranties and Upkeep are listed for
    // both.
    QCOMPARE(sidebarChildren(delegate), (QStringList{"Porch", "Unsorted", "Warranties", "Upkeep"}));
    // The Kitchen was selected before, but is not a room of the building now shown.
    QCOMPARE(delegate.selectedRoom(), nullptr);
}

void TestCoordination::deletedBuildingGivesWayToTheFirstOne()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    QComboBox *popup = delegate.buildingViewController()->buildingListPopup();
    popup->setCurrentIndex(popup->findText(QStringLiteral("Summer House")));
    emit popup->activated(popup->currentIndex());
    // Selects a room of the building about to be deleted, so the delegate has to let go of both
    // the building and the room.
    clickInSidebar(delegate, "Porch");
    QCOMPARE(page(delegate), int(OWMainWindow::ListPage));

    ObjectContext *context = delegate.managedObjectContext();
    // Deleted and saved before the delegate is told, so what it loads next no longer contains the
    // building.
    context->deleteObject(delegate.currentBuilding());
    QVERIFY(context->save());
    delegate.buildingWasDeleted();
    QCOMPARE(popup->count(), 1);
    QCOMPARE(popup->currentText(), QStringLiteral("Home"));
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Home"));
    QCOMPARE(page(delegate), int(OWMainWindow::OverviewPage));
    // Reads the label on the page, since a correct current building would not show that the
    // overview was drawn again.
    QCOMPARE(delegate.buildingViewController()
                 ->buildingView()
                 ->findChild<QLabel *>("buildingTitle")
                 ->text(),
             QStringLiteral("Home"));
    // The sidebar has to be rebuilt as well: Porch is gone and the rooms and collection of Home
    // are back.
    QCOMPARE(sidebarChildren(delegate),
             (QStringList{"Attic", "Kitchen", "Unsorted", "Warranties", "Upkeep", "Tools"}));
}

int main(int argc, char *argv[])
{
    return runAppTest<TestCoordination>(argc, argv);
}

#include "tst_coordination.moc"
