// Undo and redo through the main window: the launch leaves nothing to undo, and every view
// (sidebar, item list and grid, detail pane, overview, building list) shows what an undo or a
// redo left in the store.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWBuildingViewController.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "browse/OWTokenView.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWItemEditor.h"
#include "edit/OWItemEditorPage.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// findChild searches the whole tree below the main window by object name and gives null for an
// unknown one. Callers use the result at once, so the names passed here must match those set in
// the window.
QAction *action(const OWAppDelegate &delegate, const char *name)
{
    return delegate.window()->findChild<QAction *>(QLatin1String(name));
}

// The search starts at the first top-level row and descends into the groups, stopping at the first
// exact hit. value(0) turns an empty result into an invalid index, which the caller has to test.
QModelIndex sidebarRow(const OWAppDelegate &delegate, const QString &title)
{
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    return model
        ->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                Qt::MatchExactly | Qt::MatchRecursive)
        .value(0);
}

// Choosing the row through the selection model moves the current index and the selection together;
// views() reads the row's text from the current index. A failed check leaves only this helper, so
// the calling test runs on after it.
void selectSidebarRow(OWAppDelegate &delegate, const QString &title)
{
    const QModelIndex row = sidebarRow(delegate, title);
    QVERIFY2(row.isValid(), qPrintable(title));
    delegate.sourceListController()->sourceList()->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect);
}

// Takes the position of the name in dataSource() as the table row, so both must keep the same
// order. With two items of one name the first is selected. The list holds only what the chosen
// sidebar row shows, so call selectSidebarRow() first.
void selectItem(OWAppDelegate &delegate, const QString &name)
{
    OWCollectionViewController *list = delegate.collectionViewController();
    const QList<Item *> &items = list->dataSource();
    for (int row = 0; row < items.size(); ++row) {
        if (items[row]->name() == name) {
            list->itemTable()->selectRow(row);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no row for %1").arg(name)));
}

// Everything the window shows about the store, as text.
struct Views
{
    QStringList buildings;
    QString currentBuilding;
    // Title, room count and item count, each followed by a semicolon, as in "Home;3;3;".
    QString overview;
    QStringList sidebar;
    // Stays empty when the source list controller reports no selected object.
    QString selectedSidebarRow;
    // Collection name and count text joined by a slash; with nothing chosen it reads "/0 items".
    QString listTitle;
    QStringList list;
    QStringList selectedRows;
    // Name, location, value and tags separated by semicolons, or "(hidden)" when the pane is not
    // shown.
    QString pane;

    bool operator==(const Views &) const = default;
};

// Tests compare this text rather than the structs, so that a failed QCOMPARE prints what both
// sides showed.
QString toString(const Views &views)
{
    return QStringList{views.buildings.join(','), views.currentBuilding,        views.overview,
                       views.sidebar.join(','),   views.selectedSidebarRow,     views.listTitle,
                       views.list.join(','),      views.selectedRows.join(','), views.pane}
        .join(QStringLiteral(" | "));
}

// Reads widgets and models as they stand and handles no events itself. After a direct change to
// the store the caller must run processEvents() first. After an undo or redo action the tests call
// this at once, which also demands that the views are up to date when trigger() returns.
Views views(const OWAppDelegate &delegate)
{
    Views v;
    QComboBox *popup = delegate.buildingViewController()->buildingListPopup();
    for (int i = 0; i < popup->count(); ++i)
        v.buildings << popup->itemText(i);
    // A dash stands for no current building, so the snapshot can be taken in that state too.
    v.currentBuilding = delegate.currentBuilding() ? delegate.currentBuilding()->name() : "-";
    const QWidget *page = delegate.buildingViewController()->buildingView();
    for (const char *name : {"buildingTitle", "totalRooms", "totalItems"})
        v.overview += page->findChild<QLabel *>(name)->text() + ";";

    // The model has two levels. The group headings on top are skipped and only their children are
    // collected, in display order.
    const QAbstractItemModel *sidebar = delegate.sourceListController()->model();
    for (int g = 0; g < sidebar->rowCount(); ++g) {
        const QModelIndex group = sidebar->index(g, 0);
        for (int c = 0; c < sidebar->rowCount(group); ++c) {
            const QModelIndex row = sidebar->index(c, 0, group);
            v.sidebar << row.data().toString();
        }
    }
    // The text is taken only if the controller has a selected object, so a current index left over
    // in the view does not count as a selection.
    const ManagedObject *selected = delegate.sourceListController()->selectedItemOnSourceList();
    if (selected)
        v.selectedSidebarRow =
            delegate.sourceListController()->sourceList()->currentIndex().data().toString();

    OWCollectionViewController *list = delegate.collectionViewController();
    v.listTitle = list->collectionName()->text() + "/" + list->itemCountField()->text();
    for (const Item *item : list->dataSource())
        v.list << item->name();
    // The row number is used as an index into dataSource(). value() gives null beyond its end and
    // the name is read straight away, so the table must not have more rows than the data source.
    for (const QModelIndex &row : list->itemTable()->selectionModel()->selectedRows())
        v.selectedRows << list->dataSource().value(row.row())->name();
    const OWItemDetailPane *pane = list->collectionDetailView();
    // isHidden() tells whether the pane itself was hidden, whatever the state of the window around
    // it; isVisible() would also be false while a parent is not shown.
    v.pane = pane->isHidden()
                 ? QStringLiteral("(hidden)")
                 : QStringLiteral("%1;%2;%3;%4")
                       .arg(pane->itemName->text(), pane->locationField->text(),
                            pane->valueField->text(), pane->tagsField->tokens().join(' '));
    return v;
}

} // namespace

// Each test builds its own OWAppDelegate on a fresh store, launches it, and compares snapshots
// from views() around a change, its undo and its redo.
class TestUndo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void firstLaunchLeavesNothingToUndo();
    void viewsFollowUndoAndRedo_data();
    void viewsFollowUndoAndRedo();
    void deletedSelectedRowClearsTheListAndComesBack_data();
    void deletedSelectedRowClearsTheListAndComesBack();
    void currentBuildingThatGoesAwayIsReplaced();
    void noBuildingLeftRunsTheWelcomeWindow();
    void duplicateCopiesEverythingInOneUndoStep();

private:
    // Holds the data and config folders of all runs and removes them when the test object is
    // destroyed.
    QTemporaryDir m_home;
};

// Qt Test calls this before each test function and again before each data row. The counter
// therefore gives every row its own folders, and no row finds the store of the one before it. The
// variables must be set before a test constructs its delegate and asks for storePath().
void TestUndo::init()
{
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // Drops user values that an earlier test may have left in the shared defaults object.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestUndo::firstLaunchLeavesNothingToUndo()
{
    OWAppDelegate delegate;
    // The answer is arranged before the launch, because with an empty data folder the launch
    // brings up the welcome window.
    answerWelcomeWindow(delegate);
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    QAction *undo = action(delegate, "undoAction");
    QVERIFY(undo);
    QVERIFY(!undo->isEnabled());
    const Views before = views(delegate);
    QCOMPARE(before.sidebar, (QStringList{"Unsorted", "Warranties", "Upkeep"}));

    // Even asked for, the history holds nothing that could take the inventory away.
    undo->trigger();
    // These calls go to the history directly, so the result does not depend on the menu action
    // being disabled.
    context->undo();
    context->undo();
    QCOMPARE(context->fetch<Building>()->size(), 1);
    QCOMPARE(context->fetch<Room>()->size(), 1);
    QCOMPARE(context->fetch<Type>()->size(), 18);
    QCOMPARE(toString(views(delegate)), toString(before));

    // A change made now is the first thing Undo takes back, and nothing before it.
    QVERIFY(undo->isEnabled() == false);
    addItem(*context, delegate.currentBuilding(), "Unsorted", "Lamp");
    // One pass of the event loop is enough for the new item to become an undo step and for the
    // action to be enabled.
    QApplication::processEvents();
    QVERIFY(undo->isEnabled());
    undo->trigger();
    // The first trigger removes the lamp. The second must find nothing, which shows that the
    // building, room and types made at launch are not in the history.
    undo->trigger();
    QVERIFY(!undo->isEnabled());
    QCOMPARE(context->fetch<Item>()->size(), 0);
    QCOMPARE(context->fetch<Room>()->size(), 1);
    QCOMPARE(context->fetch<Type>()->size(), 18);
    // The delegate is asked to quit first; then a separate read-only connection checks that the
    // building and its types are in the file and not just in the context.
    QVERIFY(delegate.applicationShouldTerminate() == OWAppDelegate::TerminateReply::Now);
    SqliteDatabase db;
    QVERIFY(db.open(storePath(delegate), SqliteDatabase::OpenMode::ReadOnly));
    QCOMPARE(db.scalar("SELECT count(*) FROM Building").toInt(), 1);
    QCOMPARE(db.scalar("SELECT count(*) FROM Type").toInt(), 18);
}

// Insert adds another item beside the selected Toaster; the other values act on the Toaster
// itself.
enum class Change
{
    Insert,
    Edit,
    Delete,
    Move,
    Tag
};

void TestUndo::viewsFollowUndoAndRedo_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("shown");      // the sidebar row whose items are listed
    QTest::addColumn<bool>("stillSelected"); // the selected item is listed after the change
    QTest::newRow("insert in a room") << Change::Insert << "Kitchen" << true;
    QTest::newRow("insert in a collection") << Change::Insert << "Tools" << true;
    QTest::newRow("edit") << Change::Edit << "Kitchen" << true;
    // The same edit has two outcomes: the Toaster stays in its room, Kitchen, but once renamed and
    // given a new value it no longer belongs to Tools.
    QTest::newRow("edit out of a collection") << Change::Edit << "Tools" << false;
    QTest::newRow("delete") << Change::Delete << "Kitchen" << false;
    QTest::newRow("move") << Change::Move << "Kitchen" << false;
    // Tools does not depend on the room, so an item moved to the Attic stays listed and selected
    // there.
    QTest::newRow("move in a collection") << Change::Move << "Tools" << true;
    QTest::newRow("tag") << Change::Tag << "Kitchen" << true;
}

// Takes a snapshot before the change, after it, after undo and after redo. Undo has to reproduce
// the first and redo the second, over all fields at once, so a view that misses an update shows up
// as a difference.
void TestUndo::viewsFollowUndoAndRedo()
{
    QFETCH(Change, change);
    QFETCH(QString, shown);
    QFETCH(bool, stillSelected);
    OWAppDelegate delegate;
    // The store is filled before the launch, so the delegate finds an existing building and no
    // welcome window needs an answer.
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    Building *home = delegate.currentBuilding();
    QCOMPARE(home->name(), QStringLiteral("Home"));
    selectSidebarRow(delegate, shown);
    selectItem(delegate, "Toaster");
    QApplication::processEvents();
    const Views before = views(delegate);
    QCOMPARE(before.selectedRows, QStringList{"Toaster"});
    QVERIFY(before.pane.startsWith("Toaster;"));

    // The pointer stays in use after the Delete case, where the name is still read from the
    // deleted object. It must not be taken again from the controller, whose selection may be gone
    // by then.
    Item *toaster = delegate.collectionViewController()->selectedItem();
    switch (change) {
    case Change::Insert:
        addItem(*context, home, "Kitchen", "Tea Tin");
        break;
    case Change::Edit:
        // Two properties change within one turn of the event loop, so the single undo below has to
        // take back both.
        toaster->setName(QStringLiteral("Grill"));
        toaster->setValue(40.0);
        break;
    case Change::Delete:
        context->deleteObject(toaster);
        break;
    case Change::Move:
        toaster->moveToNewRoom(Room::roomWithName("Attic", "", home, *context), *context);
        break;
    case Change::Tag:
        toaster->addTag(Tag::existingTagForName(QStringLiteral("gift"), toaster, *context));
        break;
    }
    QApplication::processEvents();
    const Views after = views(delegate);
    // Guards against a change that no view shows, for which the undo comparison would pass without
    // proving anything.
    QVERIFY2(after != before, qPrintable(toString(after)));
    // The name is read now, so after the edit the rows are searched for "Grill" and not for
    // "Toaster".
    QCOMPARE(after.selectedRows.contains(toaster->name()), stillSelected);
    QCOMPARE(!after.pane.startsWith("(hidden)"), stillSelected);
    QCOMPARE(after.pane.contains(toaster->name()), stillSelected);
    // What the list shows is what its room or collection holds now.
    QStringList expected;
    for (const Item *item : delegate.collectionViewController()->dataSource())
        expected << item->name();
    QCOMPARE(after.list, expected);
    // Works out for each case whether the shown row still holds the item. A move seen from Kitchen
    // gives false, the same move seen from Tools gives true, and Insert and Tag give true
    // everywhere.
    const bool listed = change != Change::Delete &&
                        !(change == Change::Move && shown == "Kitchen") &&
                        !(change == Change::Edit && shown == "Tools");
    QCOMPARE(after.list.contains(toaster->name()), listed);

    action(delegate, "undoAction")->trigger();
    Views undone = views(delegate);
    if (!stillSelected) {
        // The selection went with the item; everything else is as it was.
        QCOMPARE(undone.pane, QStringLiteral("(hidden)"));
        QVERIFY(undone.selectedRows.isEmpty());
        // Both fields were just checked on their own. Filling in the earlier values lets the one
        // text comparison below cover all the others.
        undone.pane = before.pane;
        undone.selectedRows = before.selectedRows;
    }
    QCOMPARE(toString(undone), toString(before));

    action(delegate, "redoAction")->trigger();
    QCOMPARE(toString(views(delegate)), toString(after));
}

void TestUndo::deletedSelectedRowClearsTheListAndComesBack_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QStringList>("without"); // the sidebar without it
    // Both rows are chosen so that they list the Trunk, which the test selects.
    QTest::newRow("room") << "Attic"
                          << QStringList{"Kitchen", "Unsorted", "Warranties", "Upkeep", "Tools"};
    QTest::newRow("collection") << "Tools"
                                << QStringList{"Attic", "Kitchen", "Unsorted", "Warranties",
                                               "Upkeep"};
}

void TestUndo::deletedSelectedRowClearsTheListAndComesBack()
{
    QFETCH(QString, row);
    QFETCH(QStringList, without);
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    selectSidebarRow(delegate, row);
    selectItem(delegate, "Trunk");
    QApplication::processEvents();
    const Views before = views(delegate);
    QVERIFY(!before.list.isEmpty());
    // Either a Room or a SmartCollection. Holding it as a ManagedObject lets one deleteObject()
    // call serve both data rows.
    ManagedObject *selected = delegate.sourceListController()->selectedItemOnSourceList();
    QVERIFY(selected);

    context->deleteObject(selected);
    QApplication::processEvents();
    Views gone = views(delegate);
    QCOMPARE(gone.sidebar, without);
    QCOMPARE(gone.selectedSidebarRow, QString());
    QCOMPARE(gone.listTitle, QStringLiteral("/0 items"));
    QVERIFY(gone.list.isEmpty());
    QCOMPARE(gone.pane, QStringLiteral("(hidden)"));
    // Deleting the Attic takes the Trunk with it, so the overview falls from 3 rooms and 3 items
    // to 2 and 2. For the collection row the counts are not checked here.
    if (row == "Attic")
        QCOMPARE(gone.overview, QStringLiteral("Home;2;2;"));

    // Undo brings the row back selected, with its list.
    for (int round = 0; round < 2; ++round) {
        // The second round starts from a redo instead of the first deletion, so the selection has
        // to come back each time and not just once.
        action(delegate, "undoAction")->trigger();
        Views back = views(delegate);
        QCOMPARE(back.sidebar, before.sidebar);
        QCOMPARE(back.overview, before.overview);
        QCOMPARE(back.selectedSidebarRow, row);
        QCOMPARE(back.listTitle, before.listTitle);
        QCOMPARE(back.list, before.list);

        action(delegate, "redoAction")->trigger();
        QCOMPARE(views(delegate).sidebar, without);
        QVERIFY(views(delegate).list.isEmpty());
    }

    // Once another row is chosen, an undo leaves the choice alone.
    selectSidebarRow(delegate, "Kitchen");
    // The loop ended with a redo, so the row is missing at this point and this undo restores it
    // while Kitchen keeps the selection.
    action(delegate, "undoAction")->trigger();
    QCOMPARE(views(delegate).sidebar, before.sidebar);
    QCOMPARE(views(delegate).selectedSidebarRow, QStringLiteral("Kitchen"));
}

// The building, its room and its item are made in one turn of the event loop, so a single undo
// takes away the building that is current at that moment. The delegate must then fall back to one
// that still exists.
void TestUndo::currentBuildingThatGoesAwayIsReplaced()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    Building *cabin = Building::buildingWithDescription(
        {.buildingWithDescription = "Cabin", .forContext = context});
    addItem(*context, cabin, "Loft", "Sled");
    // Told the name of the saved building, the delegate makes it the current one, which the
    // comparison below confirms.
    delegate.buildingWasSaved(QStringLiteral("Cabin"));
    QApplication::processEvents();
    QCOMPARE(delegate.currentBuilding(), cabin);
    QCOMPARE(views(delegate).sidebar, (QStringList{"Loft", "Unsorted", "Warranties", "Upkeep"}));
    selectSidebarRow(delegate, "Loft");
    selectItem(delegate, "Sled");

    action(delegate, "undoAction")->trigger();
    const Views undone = views(delegate);
    QCOMPARE(undone.buildings, (QStringList{"Home", "Summer House"}));
    QCOMPARE(undone.currentBuilding, QStringLiteral("Home"));
    // The interface actions controller reports a current building too. It has to follow the
    // delegate, or commands would go on working with the removed Cabin.
    QCOMPARE(delegate.interfaceActionController()->currentBuilding(), delegate.currentBuilding());
    QCOMPARE(undone.overview, QStringLiteral("Home;3;3;"));
    QCOMPARE(undone.sidebar,
             (QStringList{"Attic", "Kitchen", "Unsorted", "Warranties", "Upkeep", "Tools"}));
    QVERIFY(undone.list.isEmpty());
    QCOMPARE(undone.pane, QStringLiteral("(hidden)"));
    QCOMPARE(delegate.tabView()->currentIndex(), int(OWMainWindow::OverviewPage));

    // A new item made now lands in a room of a building that exists.
    Item *lamp = addItem(*context, delegate.currentBuilding(), "Attic", "Lamp");
    QCOMPARE(lamp->inRoom()->inBuilding()->name(), QStringLiteral("Home"));

    action(delegate, "redoAction")->trigger(); // nothing to redo after the new change
    QCOMPARE(views(delegate).buildings, (QStringList{"Home", "Summer House"}));
}

void TestUndo::noBuildingLeftRunsTheWelcomeWindow()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    // fetch() returns an optional. The buildings are copied into a list of their own before the
    // loop starts deleting them.
    const QList<Building *> buildings = context->fetch<Building>().value_or(QList<Building *>());
    for (Building *building : buildings)
        context->deleteObject(building);
    context->processPendingChanges(); // the welcome window is asked for now and runs next
    answerWelcomeWindow(delegate, QStringLiteral("Flat 3B"));
    QApplication::processEvents();
    // Retries while events are handled, because the new building appears only after the welcome
    // window has been answered.
    QTRY_COMPARE(views(delegate).buildings, QStringList{"Flat 3B"});
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Flat 3B"));
    QCOMPARE(delegate.interfaceActionController()->currentBuilding(), delegate.currentBuilding());
    QCOMPARE(views(delegate).overview.section(';', 0, 0), QStringLiteral("Flat 3B"));
    QVERIFY(!delegate.welcomeWindow()->isVisible());
    // The history starts anew with the replacement building, so Undo cannot bring back the deleted
    // ones.
    QVERIFY(!action(delegate, "undoAction")->isEnabled());
}

// Gives the kettle a value in each property that is compared later, duplicates it through the menu
// action, and checks the copy first and then its undo and redo.
void TestUndo::duplicateCopiesEverythingInOneUndoStep()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext *context = delegate.managedObjectContext();
    Building *home = delegate.currentBuilding();
    Item *kettle = roomNamed(home, "Kitchen")->containsItems().value(0);
    QCOMPARE(kettle->name(), QStringLiteral("Kettle"));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    kettle->setImage(picture);
    kettle->setNotes(QStringLiteral("Whistles"));
    kettle->setValue(35.5);
    kettle->setWarrantyB(4);
    kettle->setAttribute(1, QStringLiteral("Steel"));
    kettle->addTag(Tag::existingTagForName(QStringLiteral("gift"), kettle, *context));
    QTemporaryDir files;
    const QString manual = files.filePath(QStringLiteral("manual.txt"));
    QVERIFY(writeFile(manual, "Fill to the line."));
    Attachment *original = Attachment::attachmentWithPath(manual, kettle, *context);
    QVERIFY(original);
    // Saving and handling events finishes the set-up before the command runs, so that the undo
    // step tested later holds the duplicate alone.
    QVERIFY(context->save());
    QApplication::processEvents();
    selectSidebarRow(delegate, "Kitchen");
    selectItem(delegate, "Kettle");
    // Undoing the duplicate has to bring the number of items back to this.
    const int items = context->fetch<Item>()->size();

    action(delegate, "duplicateItemAction")->trigger();
    QApplication::processEvents();
    const auto copies = context->fetch<Item>(
        [](const Item *item) { return item->name() == QStringLiteral("Kettle copy"); });
    QCOMPARE(copies->size(), 1);
    Item *copy = copies->first();
    QCOMPARE(copy->inRoom(), kettle->inRoom());
    QCOMPARE(copy->notes(), QStringLiteral("Whistles"));
    QCOMPARE(copy->value(), 35.5);
    QCOMPARE(copy->warrantyB(), 4);
    QCOMPARE(copy->attribute(1), QStringLiteral("Steel"));
    QCOMPARE(copy->isType(), kettle->isType());
    QCOMPARE(copy->image().size(), picture.size());
    QCOMPARE(copy->containsTags(), kettle->containsTags());
    // The copy needs an identity of its own. Its tags equal those of the kettle, but the
    // attachment is a separate object with its own file holding the same bytes.
    QVERIFY(copy->uid() != kettle->uid());
    QCOMPARE(copy->containsAttachments().size(), 1);
    const Attachment *own = copy->containsAttachments().first();
    QCOMPARE(own->name(), original->name());
    QVERIFY(own->path() != original->path());
    QCOMPARE(readFile(own->path()), QByteArray("Fill to the line."));
    // It opens in the item editor, and the list shows it beside the original.
    QCOMPARE(delegate.tabView()->currentIndex(), int(OWMainWindow::ItemEditorPage));
    QCOMPARE(delegate.interfaceActionController()->objectBeingEdited(), copy);
    QCOMPARE(delegate.interfaceActionController()->itemEditorPage()->itemName->text(),
             QStringLiteral("Kettle copy"));
    QCOMPARE(views(delegate).list, (QStringList{"Kettle", "Kettle copy", "Toaster"}));

    // Kept (the editor is left without a change; Cancel would take the copy back), one undo
    // step takes it all back, and the original keeps its own attachment.
    QVERIFY(delegate.interfaceActionController()->itemEditor()->mayLeave());
    QApplication::processEvents();
    // The action's text carries the name of the step that would be undone, so this shows the
    // duplicate is on top of the history.
    QVERIFY2(action(delegate, "undoAction")->text().contains("Duplicate Item"),
             qPrintable(action(delegate, "undoAction")->text()));
    action(delegate, "undoAction")->trigger();
    QCOMPARE(context->fetch<Item>()->size(), items);
    // Undo marks the objects as deleted but leaves them readable, and the redo below revives the
    // same copy, so the pointers taken earlier stay good throughout.
    QVERIFY(copy->isDeleted());
    QVERIFY(own->isDeleted());
    QVERIFY(!original->isDeleted());
    QCOMPARE(views(delegate).list, (QStringList{"Kettle", "Toaster"}));
    action(delegate, "redoAction")->trigger();
    QVERIFY(!copy->isDeleted());
    QCOMPARE(views(delegate).list, (QStringList{"Kettle", "Kettle copy", "Toaster"}));

    // With nothing shown in the detail pane, the command does nothing.
    selectSidebarRow(delegate, "Attic");
    const int now = context->fetch<Item>()->size();
    action(delegate, "duplicateItemAction")->trigger();
    QCOMPARE(context->fetch<Item>()->size(), now);
}

int main(int argc, char *argv[])
{
    return runAppTest<TestUndo>(argc, argv);
}

#include "tst_undo.moc"
