// The browsing controllers on their own: the sidebar, the item list with its photo grid and
// detail pane, search and collections, the thumbnail cache and the building overview. Each
// controller reports to a small recording delegate instead of the application delegate.

#include "AppTestMain.h"
#include "Fixtures.h"
#include "TestSupport.h"
#include "browse/BuildingViewControllerDelegate.h"
#include "browse/CollectionViewControllerDelegate.h"
#include "browse/OWBuildingViewController.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWItemListModel.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "browse/OWThumbnailCache.h"
#include "browse/OWTokenView.h"
#include "browse/SourceListControllerDelegate.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWImageLibrary.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// --- Store fixtures ------------------------------------------------------------------------

void attachFiles(ObjectContext &context, Item *item, int count)
{
    // Numbers the files from zero, so a count of 2 gives file0.pdf and file1.pdf, and a count of 0
    // adds nothing. A second call for the same item starts at file0.pdf again, which does no harm
    // here because the tests compare how many attachments there are and not their names.
    for (int i = 0; i < count; ++i) {
        auto *attachment = context.insertNewObject<Attachment>();
        attachment->setName(QStringLiteral("file%1.pdf").arg(i));
        attachment->setForItem(item);
    }
}

// The tests look at the size of the picture and not at what is in it. The fill is still needed,
// because QImage leaves the pixels of a newly made image uninitialised.
QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

QString nameOf(const ManagedObject *object)
{
    // A null object becomes a word of its own, so that a cleared selection can be told from a
    // missing message: the sidebar delegate then records "select none".
    if (!object)
        return QStringLiteral("none");
    // The casts are unchecked and rely on kind() agreeing with the real class. A kind that is not
    // listed here gives "?", so a comparison fails with a readable text instead of reading through
    // a wrong cast.
    switch (object->kind()) {
    case EntityKind::Room:
        return static_cast<const Room *>(object)->name();
    case EntityKind::SmartCollection:
        return static_cast<const SmartCollection *>(object)->name();
    case EntityKind::Item:
        return static_cast<const Item *>(object)->name();
    default:
        return QStringLiteral("?");
    }
}

// Keeps the order of the list, so a comparison with the result checks the order of the objects as
// well as which ones are there.
template <class T> QStringList namesOf(const QList<T *> &objects)
{
    QStringList names;
    for (const T *object : objects)
        names << nameOf(object);
    return names;
}

// Reads the controller's own list, which stays in name order. rowNames() below reads what the
// table shows, and the two differ once the user has sorted the table by another column.
QStringList shownNames(const OWCollectionViewController &controller)
{
    return namesOf(controller.dataSource());
}

// The names in the list's rows, as the list view shows them.
QStringList rowNames(const OWCollectionViewController &controller)
{
    QStringList names;
    // Taken from the table and not from the controller, so that a sort made on the table is seen.
    // After a sort by type the rows can read banana, Zebra while the controller's list still
    // begins with Mango.
    const QAbstractItemModel *model = controller.itemTable()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        names << model->index(row, OWItemListModel::NameColumn).data().toString();
    return names;
}

// QIcon has no comparison of its own, so two icons are compared as pixels of one fixed size and
// format. Two null icons would also come out equal, so a test that relies on this for an icon that
// must exist checks for null first.
QImage rendered(const QIcon &icon)
{
    return icon.pixmap(QSize(24, 24)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// --- Recording delegates -------------------------------------------------------------------

class RecordingSidebarDelegate : public SourceListControllerDelegate
{
public:
    // Each callback adds one line made of a verb and a name. The tests compare these texts
    // literally, so a change of wording here has to be made in the expected strings as well.
    void roomNeedsToBeEdited(Room *room) override { messages << "edit room " + nameOf(room); }
    void collectionNeedsToBeEdited(SmartCollection *collection) override
    {
        messages << "edit collection " + nameOf(collection);
    }
    void collectionViewNeedsToBeUpdated() override { messages << QStringLiteral("update"); }
    void sourceListItemWasSelected(ManagedObject *selected) override
    {
        messages << "select " + nameOf(selected);
    }
    QList<Item *> listOfDraggedItems() override
    {
        // Recorded before the list is handed over, so a test can tell a drop that was refused
        // without asking from one that asked and got nothing.
        messages << QStringLiteral("take dragged");
        // Hands the list over once and leaves an empty one behind. A second drop in the same test
        // therefore receives no items unless the test fills the list again.
        return std::exchange(dragged, {});
    }
    void sourceListItemNeedsReport(ManagedObject *selected) override
    {
        messages << "report " + nameOf(selected);
    }
    void sourceListItemNeedsToBeDeleted(ManagedObject *selected) override
    {
        messages << "delete " + nameOf(selected);
    }
    // Everything said so far, in order, on one line.
    QString heard() const { return messages.join(QStringLiteral(" / ")); }

    // Holds messages from set-up too, such as the "select" caused by choosing a start row. A test
    // that wants only what follows clears it first.
    QStringList messages;
    // Filled by the test before a drop, in place of the list that a real drag would have saved.
    QList<Item *> dragged;
};

// Keeps one list for each kind of request, so a test can check both how often it was made and for
// which item. When it is given the controller it also notes the state of the detail pane at the
// moment it is told about an item.
class RecordingListDelegate : public CollectionViewControllerDelegate
{
public:
    explicit RecordingListDelegate(OWCollectionViewController *controller = nullptr)
        : watched(controller)
    {
    }
    // Each call adds one inner list, so the size of the outer list is the number of drags
    // announced and saved[0] is the content of the first.
    void saveListOfDraggedItems(const QList<Item *> &items) override { saved << items; }
    void itemWasShown(Item *item) override
    {
        shown << item;
        // The pane has to be looked at from inside the callback: by the time selectRow() returns
        // to the test the pane is already showing and its buttons are enabled, and the order of
        // the two steps could no longer be seen.
        if (watched) {
            paneHiddenWhenTold << watched->collectionDetailView()->isHidden();
            editEnabledWhenTold << watched->collectionDetailView()->btnEdit->isEnabled();
        }
    }
    void itemNeedsToBeEdited(Item *item) override { edited << item; }
    void itemNeedsToBeDuplicated(Item *item) override { duplicated << item; }
    void attachmentsOfItemNeedToBeShown(Item *item) override { attachments << item; }
    void itemNeedsToBeDeleted(Item *item) override { deleted << item; }
    void showCorrectCollectionView(int) override {}

    // Null unless the test passes a controller; the two lists of pane states then stay empty.
    OWCollectionViewController *watched;
    QList<QList<Item *>> saved;
    QList<Item *> shown;
    QList<bool> paneHiddenWhenTold;
    QList<bool> editEnabledWhenTold;
    QList<Item *> edited;
    QList<Item *> duplicated;
    QList<Item *> attachments;
    QList<Item *> deleted;
};

// Keeps the sender of every change report, so the tests can check both the number of reports and
// that the controller names itself as the source.
class RecordingBuildingDelegate : public BuildingViewControllerDelegate
{
public:
    void buildingDidChange(QObject *sender) override { senders << sender; }
    void buildingListBecameEmpty() override { ++emptied; }
    QList<QObject *> senders;
    int emptied = 0;
};

// --- Sidebar helpers -----------------------------------------------------------------------

QModelIndex sidebarRow(const OWSourceListController &sidebar, const QString &title)
{
    // Starts at the first group row, descends into the children and stops at the first exact hit,
    // so group titles can be looked up as well. If a room and a collection shared a title, the
    // room would be found. With no hit the result is an invalid index.
    const QAbstractItemModel *model = sidebar.model();
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    return found.value(0);
}

// Flattens the two levels into one list and marks children with two leading spaces, so that one
// comparison checks order and grouping together: "ROOMS", "  Attic", "COLLECTIONS". Anything below
// the second level would not be listed.
QStringList sidebarTitles(const OWSourceListController &sidebar)
{
    QStringList titles;
    const QAbstractItemModel *model = sidebar.model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        titles << group.data().toString();
        for (int c = 0; c < model->rowCount(group); ++c)
            titles << "  " + model->index(c, 0, group).data().toString();
    }
    return titles;
}

// A double-click as the window system delivers it: press, release, double-click, release.
void doubleClick(QWidget *widget, const QPoint &pos)
{
    // The position is relative to the widget that is passed. Callers pass a view's viewport,
    // because visualRect() answers in viewport coordinates.
    QTest::mouseClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, pos);
}

void showView(QWidget *widget, QSize size = {300, 400})
{
    // The size is set before showing, and the wait lets the window come up, so that visualRect()
    // gives places where the rows really are. The default height leaves free space below the few
    // rows of the sidebar tests, which some of them click or drop on.
    widget->resize(size);
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
}

// Drags `mime` over the view's viewport to `pos` and drops it there; answers whether the
// drop was taken.
bool dropAt(QAbstractItemView *view, const QPoint &pos, const QMimeData &mime)
{
    // The events go straight to the viewport, so no real drag with its own event loop is started.
    // All three are sent whatever became of the one before, which means a refused row must be
    // refused by the drop itself and not only while hovering.
    QDragEnterEvent enter(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    QDropEvent drop(QPointF(pos), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

QMimeData *itemsMime()
{
    // The payload names no item. What moves is the list the sidebar gets from its delegate, and
    // the format name is what marks the drag as one of items. The caller owns the returned object;
    // the tests put it in a unique_ptr.
    auto *mime = new QMimeData;
    mime->setData(QStringLiteral("application/x-owitemsarray"), QByteArray("rows"));
    return mime;
}

// --- Detail pane helpers -------------------------------------------------------------------

bool shown(const QWidget *widget)
{
    // Asks for the widget's own hidden flag. isVisible() would be false for every row here,
    // because the detail pane tests never show the window the pane sits in.
    return !widget->isHidden();
}

} // namespace

// Every test opens its own temporary store and builds its own controllers, so none depends on what
// another left behind. A slot whose name ends in _data is run by QTest first and supplies the rows
// for the slot of the same name without the ending.
class TestBrowse : public QObject
{
    Q_OBJECT

private slots:
    // Sidebar
    void sidebarAlwaysHasTheTwoGroupRows_data();
    void sidebarAlwaysHasTheTwoGroupRows();
    void groupRowsCannotBeSelected();
    void arrowKeysSkipGroupRows_data();
    void arrowKeysSkipGroupRows();
    void sidebarListsRoomsAndCollectionsByName();
    void doubleClickAsksForTheRowsEditor_data();
    void doubleClickAsksForTheRowsEditor();
    void dropOntoARoomMovesTheDraggedItems();
    void dropsOntoOtherRowsAreRefused_data();
    void dropsOntoOtherRowsAreRefused();
    void selectionSurvivesARefreshQuietly();
    void sidebarContextMenuActsOnItsRow_data();
    void sidebarContextMenuActsOnItsRow();

    // Item list and photo grid
    void countTextHasNoSingular_data();
    void countTextHasNoSingular();
    void everyNewListStartsInNameOrder_data();
    void everyNewListStartsInNameOrder();
    void imageColumnShowsTheTypeIcon_data();
    void imageColumnShowsTheTypeIcon();
    void draggedRowsAreHandedOverInRowOrder();
    void listFollowsTheStoreRowByRow_data();
    void listFollowsTheStoreRowByRow();
    void doubleClickOnARowAsksToEditItsItem();
    void itemContextMenuActsOnTheSelection();

    // Detail pane
    void locationRowShowsOutsideARoom_data();
    void locationRowShowsOutsideARoom();
    void attributeRowsFollowTheItem_data();
    void attributeRowsFollowTheItem();
    void paneRowsFollowTheItem_data();
    void paneRowsFollowTheItem();
    void delegateIsToldBeforeThePaneShows();
    void photoGridShowsTheSelectedCell_data();
    void photoGridShowsTheSelectedCell();

    // Collections and search
    void collectionsChooseTheirItems_data();
    void collectionsChooseTheirItems();
    void missingTypeOrTagIsCreated();
    void searchLooksAtTheRightFields_data();
    void searchLooksAtTheRightFields();
    void typingOnSeesChangesMadeInBetween();

    // Thumbnails
    void thumbnailsAreMadeOnlyWhenAskedFor();

    // Building overview
    void overviewShowsTheBuilding_data();
    void overviewShowsTheBuilding();
    void buildingListFollowsTheStore();
};

// --- Sidebar -------------------------------------------------------------------------------

void TestBrowse::sidebarAlwaysHasTheTwoGroupRows_data()
{
    QTest::addColumn<bool>("refresh");
    QTest::addColumn<bool>("keepRoom");
    // The expected titles are chosen by keepRoom alone, so it has to be false here: without a
    // refresh no room can be listed, even if the building has one.
    QTest::newRow("before the first refresh") << false << false;
    QTest::newRow("building without rooms") << true << false;
    QTest::newRow("building with a room") << true << true;
}

void TestBrowse::sidebarAlwaysHasTheTwoGroupRows()
{
    QFETCH(bool, refresh);
    QFETCH(bool, keepRoom);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // A new building comes with a room named "Unsorted". It has to be deleted to get a building
    // that has no rooms at all.
    if (!keepRoom)
        context->deleteObject(roomNamed(home, QStringLiteral("Unsorted")));

    OWSourceListController sidebar;
    // Made before the refresh, so that it watches the rows being put in. It turns a row count or
    // signal that breaks the rules for item models into a test failure.
    QAbstractItemModelTester tester(sidebar.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    if (refresh)
        sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);

    const QAbstractItemModel *model = sidebar.model();
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(sidebar.dataSource()[0]->identifier, QStringLiteral("rooms"));
    QCOMPARE(sidebar.dataSource()[1]->identifier, QStringLiteral("collections"));
    // Both group titles appear in either case; a group without children is still listed.
    const QStringList expected = keepRoom ? QStringList{"ROOMS", "  Unsorted", "COLLECTIONS"}
                                          : QStringList{"ROOMS", "COLLECTIONS"};
    QCOMPARE(sidebarTitles(sidebar), expected);
    for (int g = 0; g < 2; ++g) {
        const QModelIndex group = model->index(g, 0);
        QVERIFY(!(model->flags(group) & Qt::ItemIsSelectable));
        QVERIFY(!group.data(Qt::DecorationRole).isValid());
        QVERIFY(!group.data(OWSourceListModel::BadgeRole).isValid());
    }
}

void TestBrowse::groupRowsCannotBeSelected()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    SmartCollection::collectionWithName(QStringLiteral("Chairs"), ByName, QStringLiteral("Chair"),
                                        home, *context);
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    OWSourceListView *view = sidebar.sourceList();
    showView(view);

    // Selects a real row first, so that the clicks on the group rows below have a selection they
    // could wrongly take away.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(sidebarRow(sidebar, "Unsorted")).center());
    QCOMPARE(delegate.heard(), QStringLiteral("select Unsorted"));
    // Clicking a group row neither selects it nor takes the selection away from the room.
    for (const QString group : {"ROOMS", "COLLECTIONS"}) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(sidebarRow(sidebar, group)).center());
        QCOMPARE(nameOf(sidebar.selectedItemOnSourceList()), QStringLiteral("Unsorted"));
    }
    // Still the one message from the first click: the clicks on the group rows were not reported
    // either, not even as a repeated selection of the same room.
    QCOMPARE(delegate.heard(), QStringLiteral("select Unsorted"));
}

void TestBrowse::arrowKeysSkipGroupRows_data()
{
    QTest::addColumn<bool>("withCollection");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("reported");
    // The rows from the top are ROOMS, Attic, Kitchen, COLLECTIONS, Chairs. Going down from
    // Kitchen the next row is a group, so the key has to pass over it and land on Chairs.
    QTest::newRow("down from the last room to the first collection")
        << true << "Kitchen" << int(Qt::Key_Down) << "Chairs"
        << "select Chairs";
    QTest::newRow("up from the first collection to the last room")
        << true << "Chairs" << int(Qt::Key_Up) << "Kitchen"
        << "select Kitchen";
    QTest::newRow("down between rooms") << true << "Attic" << int(Qt::Key_Down) << "Kitchen"
                                        << "select Kitchen";
    // Above Attic there is just the ROOMS row, so there is nowhere to go. The selection must stay
    // where it is, and the empty text says that nothing may be reported.
    QTest::newRow("up from the first room stays") << true << "Attic" << int(Qt::Key_Up) << "Attic"
                                                  << "";
    QTest::newRow("down from the last room with no collections stays")
        << false << "Kitchen" << int(Qt::Key_Down) << "Kitchen"
        << "";
}

void TestBrowse::arrowKeysSkipGroupRows()
{
    QFETCH(bool, withCollection);
    QFETCH(QString, start);
    QFETCH(int, key);
    QFETCH(QString, selected);
    QFETCH(QString, reported);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // Renames the room that came with the building, so that it has exactly two rooms and both have
    // names chosen for their order.
    roomNamed(home, QStringLiteral("Unsorted"))->setName(QStringLiteral("Attic"));
    Room::roomWithName(QStringLiteral("Kitchen"), QStringLiteral("box_front"), home, *context);
    if (withCollection)
        SmartCollection::collectionWithName(QStringLiteral("Chairs"), ByName,
                                            QStringLiteral("Chair"), home, *context);
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    OWSourceListView *view = sidebar.sourceList();
    showView(view);
    view->setFocus();
    // An arrow key moves from the current index, so the start row has to be made current as well
    // as selected.
    view->selectionModel()->setCurrentIndex(sidebarRow(sidebar, start),
                                            QItemSelectionModel::ClearAndSelect);
    // Choosing the start row was itself reported. Without this the expected text would have to
    // begin with that message.
    delegate.messages.clear();

    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(nameOf(sidebar.selectedItemOnSourceList()), selected);
    QCOMPARE(delegate.heard(), reported);
    // Catches a key press that empties the selection, or adds the new row to the old one instead
    // of replacing it.
    QCOMPARE(view->selectionModel()->selectedRows().size(), 1);
}

void TestBrowse::sidebarListsRoomsAndCollectionsByName()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // The second building's room and collection must stay out of the list for Home. They appear
    // further down, once the sidebar is refreshed for Cabin.
    Building *cabin = addBuilding(*context, QStringLiteral("Cabin"));
    Room *kitchen =
        Room::roomWithName(QStringLiteral("kitchen"), QStringLiteral("box_front"), home, *context);
    Room::roomWithName(QStringLiteral("Zoo"), QStringLiteral("box_front"), home, *context);
    Room *eclair = Room::roomWithName(QStringLiteral("Éclair"), QStringLiteral("no-such-picture"),
                                      home, *context);
    Room::roomWithName(QStringLiteral("Attic"), QStringLiteral("box_front"), home, *context);
    Room::roomWithName(QStringLiteral("Porch"), QStringLiteral("box_front"), cabin, *context);
    SmartCollection *tagged = SmartCollection::collectionWithName(
        QStringLiteral("wood"), ByTag, QStringLiteral("Oak"), home, *context);
    SmartCollection::collectionWithName(QStringLiteral("Chairs"), ByName, QStringLiteral("Chair"),
                                        home, *context);
    // The kind 7 belongs to none of the known ways of matching. The collection must still get its
    // row, only without an icon.
    SmartCollection::collectionWithName(QStringLiteral("Odd"), 7, QString(), home, *context);
    SmartCollection::collectionWithName(QStringLiteral("Boats"), ByName, QStringLiteral("Boat"),
                                        cabin, *context);

    OWSourceListController sidebar;
    QAbstractItemModelTester tester(sidebar.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    // The order is by character code, not by the rules of a language: capitals come before small
    // letters and accented letters come last. So Zoo stands before kitchen, and Éclair after both.
    // A sort that ignores case would put kitchen ahead of Unsorted and fail here.
    QCOMPARE(sidebarTitles(sidebar),
             (QStringList{"ROOMS", "  Attic", "  Unsorted", "  Zoo", "  kitchen", "  Éclair",
                          "COLLECTIONS", "  Chairs", "  Odd", "  wood"}));

    const OWSourceListItem &rooms = *sidebar.dataSource()[0];
    // Counting from zero within the group: Attic, Unsorted, Zoo, kitchen, Éclair. Child 3 is
    // therefore kitchen, and the row carries both the room's uid and the room itself.
    QCOMPARE(rooms.children[3]->identifier, kitchen->uid());
    QCOMPARE(rooms.children[3]->representedObject, kitchen);
    QVERIFY(rooms.children[3]->hasIcon());
    // A room whose icon names no picture shows its title alone.
    QCOMPARE(rooms.children[4]->representedObject, eclair);
    QVERIFY(!rooms.children[4]->hasIcon());
    QVERIFY(!sidebarRow(sidebar, "Éclair").data(Qt::DecorationRole).isValid());
    const OWSourceListItem &collections = *sidebar.dataSource()[1];
    // Within this group Chairs is 0, Odd is 1 and wood is 2. The one matched by tag is expected to
    // show the picture of a red tag.
    QCOMPARE(collections.children[2]->representedObject, tagged);
    QCOMPARE(rendered(collections.children[2]->icon),
             rendered(OWImageLibrary::icon(QStringLiteral("tag_red"))));
    QVERIFY(!collections.children[1]->hasIcon()); // a collection of an unknown kind
    for (const auto &group : sidebar.dataSource()) {
        for (const auto &child : group->children)
            QVERIFY(!child->hasBadge());
    }
    // Rows counted from the top, group rows included.
    QCOMPARE(sidebar.itemAtSpecificIndex(0), nullptr);
    // With five rooms and three collections row 0 is ROOMS, rows 1 to 5 are rooms, row 6 is
    // COLLECTIONS and rows 7 to 9 are collections. A group row answers null, and row 9 is the
    // collection "wood".
    QCOMPARE(nameOf(sidebar.itemAtSpecificIndex(1)), QStringLiteral("Attic"));
    QCOMPARE(sidebar.itemAtSpecificIndex(6), nullptr);
    QCOMPARE(sidebar.itemAtSpecificIndex(9), tagged);

    // Every refresh expands both groups again, whatever the user collapsed.
    OWSourceListView *view = sidebar.sourceList();
    view->collapseAll();
    // Refreshing for another building replaces the whole content; nothing of Home may remain.
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), cabin);
    QCOMPARE(sidebarTitles(sidebar),
             (QStringList{"ROOMS", "  Porch", "  Unsorted", "COLLECTIONS", "  Boats"}));
    QVERIFY(view->isExpanded(sidebar.model()->index(0, 0)));
    QVERIFY(view->isExpanded(sidebar.model()->index(1, 0)));
}

void TestBrowse::doubleClickAsksForTheRowsEditor_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("request");
    QTest::newRow("room") << "Kitchen"
                          << "edit room Kitchen";
    QTest::newRow("collection") << "Chairs"
                                << "edit collection Chairs";
    QTest::newRow("group") << "ROOMS"
                           << "";
    // A null string, as opposed to an empty one, stands for a click where there is no row.
    QTest::newRow("no row") << QString() << "";
}

void TestBrowse::doubleClickAsksForTheRowsEditor()
{
    QFETCH(QString, row);
    QFETCH(QString, request);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Room::roomWithName(QStringLiteral("Kitchen"), QStringLiteral("box_front"), home, *context);
    SmartCollection::collectionWithName(QStringLiteral("Chairs"), ByName, QStringLiteral("Chair"),
                                        home, *context);
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    OWSourceListView *view = sidebar.sourceList();
    showView(view);

    // For the case without a row the point lies 5 pixels above the lower edge of the viewport. The
    // view is 400 pixels high and holds just a few rows, so nothing is drawn there.
    const QPoint where = row.isNull() ? QPoint(40, view->viewport()->height() - 5)
                                      : view->visualRect(sidebarRow(sidebar, row)).center();
    doubleClick(view->viewport(), where);
    // The first press of the double-click selects the row and is reported as "select Kitchen".
    // That message is not what this test is about, so only the edit requests are kept.
    const QStringList edits = delegate.messages.filter(QRegularExpression("^edit "));
    QCOMPARE(edits.join(" / "), request);
}

void TestBrowse::sidebarContextMenuActsOnItsRow_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("heard");
    // The expected text starts with the selection made by opening the menu. The three requests
    // follow in the order in which the test triggers the entries.
    QTest::newRow("room") << "Kitchen"
                          << "select Kitchen / edit room Kitchen / report Kitchen / delete Kitchen";
    QTest::newRow("collection")
        << "Chairs"
        << "select Chairs / edit collection Chairs / report Chairs / delete Chairs";
    QTest::newRow("group row") << "ROOMS"
                               << "";
}

void TestBrowse::sidebarContextMenuActsOnItsRow()
{
    QFETCH(QString, row);
    QFETCH(QString, heard);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Room::roomWithName(QStringLiteral("Kitchen"), QStringLiteral("box_front"), home, *context);
    SmartCollection::collectionWithName(QStringLiteral("Chairs"), ByName, QStringLiteral("Chair"),
                                        home, *context);
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    OWSourceListView *view = sidebar.sourceList();
    showView(view);

    // Opening the menu on a row selects it first; each entry asks the delegate once.
    const QPoint where = view->visualRect(sidebarRow(sidebar, row)).center();
    // The signal is emitted directly in place of a right click, with a position in viewport
    // coordinates as the view itself would send it.
    emit view->customContextMenuRequested(where);
    QMenu *menu = view->findChild<QMenu *>(QStringLiteral("sourceListContextMenu"));
    // The menu is looked up by its object name among the view's children. An empty expectation
    // means a group row, where no menu may be opened at all.
    QCOMPARE(menu != nullptr, !heard.isEmpty());
    if (!menu)
        return;
    QVERIFY(menu->isVisible());
    // trigger() runs an entry without closing the menu, so all three can be tried on one menu. The
    // delegate merely records the delete request, so the room still exists throughout.
    for (const char *name :
         {"editSourceListItemAction", "reportSourceListItemAction", "deleteSourceListItemAction"})
        menu->findChild<QAction *>(QLatin1String(name))->trigger();
    QCOMPARE(delegate.heard(), heard);
    menu->close();
    // The menu goes away some time after it closes, hence the wait. If closed menus stayed under
    // the view, a later lookup by name could find an old one.
    QTRY_VERIFY(!view->findChild<QMenu *>(QStringLiteral("sourceListContextMenu")));
}

void TestBrowse::dropOntoARoomMovesTheDraggedItems()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // Naming a room is enough to have it in the building: Attic, Kitchen and Hall are not made
    // anywhere else in this test.
    Item *lamp = addItem(*context, home, QStringLiteral("Attic"), {.name = "Lamp"});
    Item *rug = addItem(*context, home, QStringLiteral("Kitchen"), {.name = "Rug"});
    Item *vase = addItem(*context, home, QStringLiteral("Hall"), {.name = "Vase"});
    Room *hall = roomNamed(home, QStringLiteral("Hall"));
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    OWSourceListView *view = sidebar.sourceList();
    showView(view);
    const std::unique_ptr<QMimeData> mime(itemsMime());

    // Two items from two other rooms and one already in the room.
    delegate.dragged = {lamp, rug, vase};
    // Vase is already in Hall. It must come through the drop unchanged and must not keep the other
    // two from moving.
    QVERIFY(dropAt(view, view->visualRect(sidebarRow(sidebar, "Hall")).center(), *mime));
    // The delegate is asked once for the items and told once to update, after all three are
    // handled. There is no "select" message, so a drop leaves the selection alone.
    QCOMPARE(delegate.heard(), QStringLiteral("take dragged / update"));
    QCOMPARE(lamp->inRoom(), hall);
    QCOMPARE(rug->inRoom(), hall);
    QCOMPARE(vase->inRoom(), hall);
    QVERIFY(!context->hasChanges()); // the moves were saved
    // Asks the database itself, since the checks above would also pass if the moves existed in
    // memory alone.
    QCOMPARE(
        store.query("SELECT count(*) FROM Item WHERE inRoom = " + QString::number(hall->objectId()))
            .toInt(),
        3);

    // Nothing handed over: nothing moves, but the list is still rebuilt.
    delegate.messages.clear();
    // The first drop emptied the delegate's list, so this one gets no items. Lamp therefore stays
    // in Hall although the drop was made on Attic.
    QVERIFY(dropAt(view, view->visualRect(sidebarRow(sidebar, "Attic")).center(), *mime));
    QCOMPARE(delegate.heard(), QStringLiteral("take dragged / update"));
    QCOMPARE(lamp->inRoom(), hall);
}

void TestBrowse::dropsOntoOtherRowsAreRefused_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("collection row") << "Chairs";
    QTest::newRow("rooms group row") << "ROOMS";
    QTest::newRow("collections group row") << "COLLECTIONS";
    // A null string again stands for the free space under the last row.
    QTest::newRow("below every row") << QString();
}

void TestBrowse::dropsOntoOtherRowsAreRefused()
{
    QFETCH(QString, row);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Item *lamp = addItem(*context, home, QStringLiteral("Attic"), {.name = "Lamp"});
    SmartCollection::collectionWithName(QStringLiteral("Chairs"), ByName, QStringLiteral("Chair"),
                                        home, *context);
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    OWSourceListView *view = sidebar.sourceList();
    showView(view);
    const std::unique_ptr<QMimeData> mime(itemsMime());

    delegate.dragged = {lamp};
    // The same point near the lower edge as in the double-click test, so that the drop falls on no
    // row at all.
    const QPoint where = row.isNull() ? QPoint(40, view->viewport()->height() - 5)
                                      : view->visualRect(sidebarRow(sidebar, row)).center();
    QVERIFY(!dropAt(view, where, *mime));
    // Stronger than checking that lamp stayed in its room: the refusal has to come before the
    // delegate is asked, because asking uses up the list of dragged items.
    QCOMPARE(delegate.heard(), QStringLiteral(""));
    QCOMPARE(nameOf(lamp->inRoom()), QStringLiteral("Attic"));
    QCOMPARE(delegate.dragged.size(), 1); // never asked for
}

void TestBrowse::selectionSurvivesARefreshQuietly()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Room *kitchen =
        Room::roomWithName(QStringLiteral("Kitchen"), QStringLiteral("box_front"), home, *context);
    OWSourceListController sidebar;
    RecordingSidebarDelegate delegate;
    sidebar.setDelegate(&delegate);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    // Selecting from code is reported just as a click would be. This message is the base against
    // which the quiet refreshes below are compared.
    sidebar.sourceList()->selectionModel()->setCurrentIndex(sidebarRow(sidebar, "Kitchen"),
                                                            QItemSelectionModel::ClearAndSelect);
    QCOMPARE(delegate.heard(), QStringLiteral("select Kitchen"));

    // Renamed so that it moves to another row; a new room comes before it.
    kitchen->setName(QStringLiteral("Scullery"));
    // The rooms were Kitchen, Unsorted and are now Pantry, Scullery, Unsorted. The selected room
    // goes from the first place to the second, so a selection restored by row number would end up
    // on Pantry.
    Room::roomWithName(QStringLiteral("Pantry"), QStringLiteral("box_front"), home, *context);
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    QCOMPARE(sidebar.selectedItemOnSourceList(), kitchen);
    // Checks the row marked in the view as well, because the controller could give the right room
    // while the view highlights another row.
    QCOMPARE(sidebar.sourceList()->selectionModel()->selectedRows().value(0),
             sidebarRow(sidebar, "Scullery"));
    // Still one message: the selection was put back without being reported, so nothing that
    // depends on it is rebuilt for a mere refresh.
    QCOMPARE(delegate.heard(), QStringLiteral("select Kitchen"));

    // A selected room that went away is reported as no selection, once.
    context->deleteObject(kitchen);
    // The deleted room cannot be selected again, so here the refresh does change the selection and
    // has to say so.
    sidebar.refreshSourceListWithManagedObjectContext(context.get(), home);
    QCOMPARE(sidebar.selectedItemOnSourceList(), nullptr);
    QCOMPARE(delegate.heard(), QStringLiteral("select Kitchen / select none"));
}

// --- Item list and photo grid --------------------------------------------------------------

void TestBrowse::countTextHasNoSingular_data()
{
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("text");
    // The text is the number followed by "items" in every case. "1 items" is what is wanted here,
    // unlike the attachment count in the detail pane, which does have a singular.
    QTest::newRow("empty room") << 0 << "0 items";
    QTest::newRow("one item") << 1 << "1 items";
    QTest::newRow("two items") << 2 << "2 items";
}

void TestBrowse::countTextHasNoSingular()
{
    QFETCH(int, items);
    QFETCH(QString, text);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    for (int i = 0; i < items; ++i)
        addItem(*context, home, QStringLiteral("Unsorted"), {.name = QString::number(i)});
    OWCollectionViewController list;
    list.setUpRoomViewForRoom(roomNamed(home, QStringLiteral("Unsorted")), home, context.get());
    // The list page and the grid page have separate labels for the count and the name, so both are
    // checked.
    QCOMPARE(list.itemCountField()->text(), text);
    QCOMPARE(list.gridPage()->findChild<QLabel *>("itemCountOnPhotoView")->text(), text);
    QCOMPARE(list.model()->rowCount(), items);
    QCOMPARE(list.collectionName()->text(), QStringLiteral("Unsorted"));
    QCOMPARE(list.collectionNameOnPhotoView()->text(), QStringLiteral("Unsorted"));
}

void TestBrowse::everyNewListStartsInNameOrder_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("room") << "room";
    QTest::newRow("collection") << "collection";
    QTest::newRow("search results") << "search";
}

void TestBrowse::everyNewListStartsInNameOrder()
{
    QFETCH(QString, kind);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // Type names run against the item names, so that sorting by type scrambles the list.
    const QList<std::pair<QString, QString>> items = {
        {"banana", "A"}, {"Zebra", "B"}, {"Äpfel", "C"}, {"apple", "D"}, {"Mango", "E"}};
    for (const auto &[name, typeName] : items) {
        Type *type = Type::typeWithName(typeName, {}, *context);
        // The word is put in the notes and in the first attribute because the two kinds of list
        // look in different places: the collection by details needs the attribute. None of the
        // names contains it, so the search case relies on a new controller searching more than
        // names.
        addItem(*context, home, QStringLiteral("Kitchen"),
                {.name = name, .notes = "common", .type = type, .attributes = {"common"}});
    }
    // By character code again: capitals, then small letters, then the accented Ä. An order
    // following a language would put Äpfel next to apple.
    const QStringList nameOrder = {"Mango", "Zebra", "apple", "banana", "Äpfel"};
    Room *kitchen = roomNamed(home, QStringLiteral("Kitchen"));
    SmartCollection *collection = SmartCollection::collectionWithName(
        QStringLiteral("All"), ByDetails, QStringLiteral("common"), home, *context);

    OWCollectionViewController list;
    QAbstractItemModelTester tester(list.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Kept as a function because it runs twice, the second time to show that the sort chosen in
    // between is forgotten when a list is set up anew.
    auto setUp = [&] {
        if (kind == "room")
            list.setUpRoomViewForRoom(kitchen, home, context.get());
        else if (kind == "collection")
            list.setUpCollectionViewForCollection(collection, home, context.get());
        else
            list.setUpSearchResultsViewForSearchString(QStringLiteral("common"), home,
                                                       context.get());
    };
    setUp();
    QCOMPARE(shownNames(list), nameOrder);
    QCOMPARE(rowNames(list), nameOrder);

    // The user sorts by type; the next list is in name order again.
    list.itemTable()->sortByColumn(OWItemListModel::TypeColumn, Qt::AscendingOrder);
    // The order of the types A to E. It shares no position with the name order except that of
    // Zebra, so a sort that did nothing would be noticed.
    QCOMPARE(rowNames(list), (QStringList{"banana", "Zebra", "Äpfel", "apple", "Mango"}));
    // The photo grid keeps its own order: by name, whatever the list is sorted by.
    QCOMPARE(shownNames(list), nameOrder);
    QCOMPARE(list.photoCollectionView()
                 ->model()
                 ->index(0, OWItemListModel::NameColumn)
                 .data()
                 .toString(),
             nameOrder[0]);
    // A change to the store keeps the list in the user's order.
    context->processPendingChanges();
    // Called directly although no item has changed. Even then the list is brought up to date, and
    // this must not fall back to name order.
    list.contextDidChange();
    QCOMPARE(rowNames(list), (QStringList{"banana", "Zebra", "Äpfel", "apple", "Mango"}));
    QCOMPARE(shownNames(list), nameOrder);
    // Setting up the very same list again is enough to bring back name order; it does not need to
    // be a different room or collection.
    setUp();
    QCOMPARE(shownNames(list), nameOrder);
    QCOMPARE(rowNames(list), nameOrder);
}

void TestBrowse::imageColumnShowsTheTypeIcon_data()
{
    QTest::addColumn<QString>("typeIcon");
    QTest::addColumn<QString>("picture");
    QTest::newRow("type with a picture") << "car"
                                         << "car";
    // A name that leads to no picture is treated like a missing type: both show the "blank"
    // picture, so the cell is never without an icon.
    QTest::newRow("icon name without a picture") << "no-such-picture"
                                                 << "blank";
    QTest::newRow("no type") << QString() << "blank";
}

void TestBrowse::imageColumnShowsTheTypeIcon()
{
    QFETCH(QString, typeIcon);
    QFETCH(QString, picture);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // A null icon name means an item without any type, which is a different case from a type whose
    // icon name is unknown.
    Type *type = typeIcon.isNull()
                     ? nullptr
                     : Type::typeWithName(QStringLiteral("Thing"), {}, typeIcon, *context);
    addItem(*context, home, QStringLiteral("Garage"), {.name = "Thing", .type = type});
    OWCollectionViewController list;
    list.setUpRoomViewForRoom(roomNamed(home, QStringLiteral("Garage")), home, context.get());

    const QAbstractItemModel *model = list.itemTable()->model();
    // Asks the column for its identifier and does not rely on a fixed number, so the test still
    // holds if the columns are put in another order.
    QCOMPARE(model->headerData(list.imageColumn(), Qt::Horizontal, OWItemListModel::IdentifierRole)
                 .toString(),
             QStringLiteral("image"));
    const QIcon icon = model->index(0, list.imageColumn()).data(Qt::DecorationRole).value<QIcon>();
    // Has to come before the comparison, since two null icons would be rendered as equal images.
    QVERIFY(!icon.isNull());
    QCOMPARE(rendered(icon), rendered(OWImageLibrary::icon(picture)));
    QCOMPARE(model->index(0, OWItemListModel::NameColumn).data().toString(),
             QStringLiteral("Thing"));

    // The column is shown exactly while icons are wanted.
    QVERIFY(!list.itemTable()->isColumnHidden(list.imageColumn()));
    list.setShowIcons(false);
    QVERIFY(list.itemTable()->isColumnHidden(list.imageColumn()));
    list.setShowIcons(true);
    QVERIFY(!list.itemTable()->isColumnHidden(list.imageColumn()));
}

void TestBrowse::itemContextMenuActsOnTheSelection()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Building *cabin = addBuilding(*context, QStringLiteral("Cabin"));
    Item *clock = addItem(*context, home, QStringLiteral("Hall"), {.name = "Clock"});
    Item *lamp = addItem(*context, home, QStringLiteral("Hall"), {.name = "Lamp"});
    Item *mirror = addItem(*context, home, QStringLiteral("Hall"), {.name = "Mirror"});
    // Attic is a place to move to. Loft, in the other building, is there to show that rooms of
    // another building are not offered.
    Room::roomWithName(QStringLiteral("Attic"), QString(), home, *context);
    Room::roomWithName(QStringLiteral("Loft"), QString(), cabin, *context);
    // Closes the undo group that holds the set-up. Otherwise the undo at the end of the test could
    // take back the making of the items together with the move.
    context->endUndoGrouping();
    OWCollectionViewController list;
    RecordingListDelegate delegate(&list);
    list.setDelegate(&delegate);
    list.setUpRoomViewForRoom(clock->inRoom(), home, context.get());
    QTableView *table = list.itemTable();
    showView(list.listPage());

    // A click outside the selection selects the clicked row; inside, the selection stays.
    table->selectRow(0);
    // Row 0, Clock, is selected, but the menu is asked for on row 2, Mirror. The selection has to
    // switch to Mirror so that the entries act on what was clicked.
    emit table->customContextMenuRequested(table->visualRect(table->model()->index(2, 1)).center());
    QCOMPARE(list.selectedItems(table), QList<Item *>{mirror});
    QMenu *menu = list.listPage()->findChild<QMenu *>(QStringLiteral("itemContextMenu"));
    QVERIFY(menu);
    menu->close();
    // Adds row 1 to the selection without clearing it, which leaves Lamp and Mirror selected.
    table->selectionModel()->select(table->model()->index(1, 1),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The answer is in row order: Lamp comes first although Mirror was selected before it.
    QCOMPARE(list.selectedItems(table), (QList<Item *>{lamp, mirror}));
    // Takes the menu for two items directly from the controller. The pointer is reused, so the
    // lookups below search this menu and not the one closed above.
    menu = list.contextMenuForItems({lamp, mirror});
    auto entry = [menu](const char *name) {
        return menu->findChild<QAction *>(QLatin1String(name));
    };
    for (const char *name : {"editItemContextAction", "duplicateItemContextAction",
                             "attachmentsItemContextAction", "deleteItemContextAction"})
        entry(name)->trigger();
    // These four requests concern a single item, so with two items passed the first one, Lamp, is
    // used for each. Moving, further down, takes both.
    QCOMPARE(delegate.edited, QList<Item *>{lamp});
    QCOMPARE(delegate.duplicated, QList<Item *>{lamp});
    QCOMPARE(delegate.attachments, QList<Item *>{lamp});
    QCOMPARE(delegate.deleted, QList<Item *>{lamp});

    // Move to: the rooms of the items' building, where they are checked and off.
    QMenu *move = menu->findChild<QMenu *>(QStringLiteral("moveToMenu"));
    QVERIFY(move);
    // Collects the titles and marks the entries that are off with a star, so that one comparison
    // covers order, content and state.
    QStringList rooms;
    for (const QAction *action : move->actions())
        rooms << QStringLiteral("%1%2").arg(action->text(), action->isEnabled() ? "" : "*");
    // Hall is where both items are, so it is off. Unsorted came with the building, and Loft is
    // missing because it belongs to Cabin.
    QCOMPARE(rooms, (QStringList{"Attic", "Hall*", "Unsorted"}));
    // The first entry is Attic, according to the list just compared.
    move->actions().first()->trigger();
    QCOMPARE(lamp->inRoom()->name(), QStringLiteral("Attic"));
    QCOMPARE(mirror->inRoom()->name(), QStringLiteral("Attic"));
    menu->close();
    context->processPendingChanges();
    // The room view follows the change by itself; the test does not set it up again. Just Clock is
    // left in Hall.
    QCOMPARE(list.dataSource(), QList<Item *>{clock});
    // The whole move is one undo step.
    context->undo();
    // One undo has to bring back both items. If each move were a step of its own, one of them
    // would still be in Attic.
    QCOMPARE(lamp->inRoom()->name(), QStringLiteral("Hall"));
    QCOMPARE(mirror->inRoom()->name(), QStringLiteral("Hall"));
    QCOMPARE(list.dataSource(), (QList<Item *>{clock, lamp, mirror}));
}

void TestBrowse::listFollowsTheStoreRowByRow_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("one removed") << QStringList{"a", "b", "c"} << QStringList{"a", "c"};
    // Here b and e stay. Before and between them a, c and d are taken out, and x, y, z and w are
    // put in, so the update has to work with several runs of rows and with positions that shift as
    // it goes.
    QTest::newRow("runs removed and inserted")
        << QStringList{"a", "b", "c", "d", "e"} << QStringList{"x", "b", "y", "z", "e", "w"};
    // No item comes or goes, yet c has to pass the other two. The marks on all three must survive,
    // so c may not be dropped and put in anew.
    QTest::newRow("reordered") << QStringList{"a", "b", "c"} << QStringList{"c", "a", "b"};
    QTest::newRow("all new") << QStringList{"a"} << QStringList{"b", "c"};
    QTest::newRow("emptied") << QStringList{"a", "b"} << QStringList{};
    QTest::newRow("from empty") << QStringList{} << QStringList{"a", "b"};
}

void TestBrowse::listFollowsTheStoreRowByRow()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    QHash<QString, Item *> items;
    for (const QString &name : QStringList{"a", "b", "c", "d", "e", "x", "y", "z", "w"})
        items.insert(name, addItem(*context, home, QStringLiteral("Hall"), {.name = name}));
    // Keeps the order of the names given, which matters because the model is handed lists in a set
    // order and does not sort them in this test.
    auto itemsNamed = [&items](const QStringList &names) {
        QList<Item *> list;
        for (const QString &name : names)
            list << items.value(name);
        return list;
    };
    OWItemListModel model(nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setItems(itemsNamed(before));
    // Qt moves persistent indexes along only when the model announces its changes correctly. They
    // stand in for the selection and current row of a view, which depend on the same mechanism.
    QList<QPersistentModelIndex> marks;
    for (int row = 0; row < model.rowCount(); ++row)
        marks << QPersistentModelIndex(model.index(row, OWItemListModel::NameColumn));
    // Made after the first list is set, so that it counts just what the update does.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    model.updateItems(itemsNamed(after));
    QCOMPARE(model.items(), itemsNamed(after));
    // A reset would also end with the right items, but a view would lose its selection and scroll
    // position. That is why the absence of one is checked separately.
    QCOMPARE(resets.size(), 0);
    // A mark stays on its item while that item is listed, and is dropped when it is not.
    for (int i = 0; i < marks.size(); ++i) {
        const QString name = before[i];
        // For "one removed" the mark on b becomes invalid, while the mark on c stays valid and now
        // points to row 1 where it was on row 2.
        QCOMPARE(marks[i].isValid(), after.contains(name));
        if (marks[i].isValid())
            QCOMPARE(marks[i].data().toString(), name);
    }
}

void TestBrowse::draggedRowsAreHandedOverInRowOrder()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // Added out of order on purpose: the list sorts them to Armchair, Bed, Chair, Desk, and the
    // row numbers below refer to that order.
    for (const QString name : {"Desk", "Bed", "Chair", "Armchair"})
        addItem(*context, home, QStringLiteral("Study"), {.name = name});
    OWCollectionViewController list;
    RecordingListDelegate delegate;
    list.setDelegate(&delegate);
    list.setUpRoomViewForRoom(roomNamed(home, QStringLiteral("Study")), home, context.get());
    QCOMPARE(shownNames(list), (QStringList{"Armchair", "Bed", "Chair", "Desk"}));

    // Rows 3, 0 and 2, every column of each, in the order the view happens to give them.
    QModelIndexList dragged;
    // Each item turns up once for every column, and the rows are out of order. The hand-over has
    // to reduce this to one entry an item and sort it by row.
    for (int row : {3, 0, 2}) {
        for (int column = 0; column < list.model()->columnCount(); ++column)
            dragged << list.model()->index(row, column);
    }
    // Asking the model for the mime data is what starts a drag in a view, and it is at this point
    // that the delegate is given the items. The caller owns the result.
    const std::unique_ptr<QMimeData> mime(list.model()->mimeData(dragged));
    QVERIFY(mime);
    QVERIFY(mime->hasFormat(QStringLiteral("application/x-owitemsarray")));
    QVERIFY(list.model()->mimeTypes().contains(QStringLiteral("application/x-owitemsarray")));
    QCOMPARE(delegate.saved.size(), 1);
    // Rows 0, 2 and 3. Bed, in row 1, was not dragged.
    QCOMPARE(namesOf(delegate.saved[0]), (QStringList{"Armchair", "Chair", "Desk"}));
}

void TestBrowse::doubleClickOnARowAsksToEditItsItem()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    for (const QString name : {"Bed", "Desk"})
        addItem(*context, home, QStringLiteral("Study"), {.name = name});
    OWCollectionViewController list;
    RecordingListDelegate delegate;
    list.setDelegate(&delegate);
    list.setUpRoomViewForRoom(roomNamed(home, QStringLiteral("Study")), home, context.get());
    showView(list.listPage(), {900, 500});
    QTableView *table = list.itemTable();

    // Row 1 is Desk, since the room lists Bed first. The page has to be shown before this for the
    // rectangle to mean anything.
    const QRect desk = table->visualRect(table->model()->index(1, OWItemListModel::NameColumn));
    doubleClick(table->viewport(), desk.center());
    QCOMPARE(namesOf(delegate.edited), QStringList{"Desk"});
    // A double-click below the rows edits nothing.
    doubleClick(table->viewport(), QPoint(desk.center().x(), table->viewport()->height() - 5));
    // Still the one request from Desk. The second double-click uses the same column but a point
    // under the last row.
    QCOMPARE(delegate.edited.size(), 1);
}

// --- Detail pane ---------------------------------------------------------------------------

void TestBrowse::locationRowShowsOutsideARoom_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("location");
    // All items of a room view are in the same room, so the row would say nothing new. A
    // collection or a search can mix rooms, and there it is needed.
    QTest::newRow("room") << "room" << false;
    QTest::newRow("collection") << "collection" << true;
    QTest::newRow("search results") << "search" << true;
}

void TestBrowse::locationRowShowsOutsideARoom()
{
    QFETCH(QString, kind);
    QFETCH(bool, location);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Item *kettle = addItem(*context, home, QStringLiteral("Kitchen"), {.name = "Kettle"});
    SmartCollection *collection = SmartCollection::collectionWithName(
        QStringLiteral("Kettles"), ByName, QStringLiteral("Kettle"), home, *context);
    OWCollectionViewController list;
    if (kind == "room")
        list.setUpRoomViewForRoom(kettle->inRoom(), home, context.get());
    else if (kind == "collection")
        list.setUpCollectionViewForCollection(collection, home, context.get());
    else
        list.setUpSearchResultsViewForSearchString(QStringLiteral("Kett"), home, context.get());
    QCOMPARE(list.viewingRoom(), kind == "room");
    // Selecting a row is enough to fill and show the pane; no separate call to showItem() is made.
    list.itemTable()->selectRow(0);

    OWItemDetailPane *pane = list.collectionDetailView();
    QCOMPARE(list.selectedItem(), kettle);
    QVERIFY(shown(pane));
    QCOMPARE(shown(pane->locationField), location);
    QCOMPARE(shown(pane->locationLabel), location);
    // Holds in the room case as well: the text is set even though the row is hidden.
    QCOMPARE(pane->locationField->text(), QStringLiteral("Kitchen"));
}

void TestBrowse::attributeRowsFollowTheItem_data()
{
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QString>("rows"); // x: the row shows
    QTest::newRow("all empty") << QStringList{"", "", "", ""} << "----";
    QTest::newRow("second only") << QStringList{"", "Oak", "", ""} << "-x--";
    // Only an empty text hides a row. A single space counts as content and is not trimmed away.
    QTest::newRow("a space is not empty") << QStringList{" ", "", "", ""} << "x---";
    QTest::newRow("all four") << QStringList{"Oak", "Ikea", "1999", "Shaker"} << "xxxx";
}

void TestBrowse::attributeRowsFollowTheItem()
{
    QFETCH(QStringList, attributes);
    QFETCH(QString, rows);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Type *furniture = Type::typeWithName(QStringLiteral("Furniture"),
                                         {"Wood", "Maker", "Year", "Style"}, *context);
    // Five attributes are given, but the pane has rows for the four that the type has captions
    // for.
    Item *full =
        addItem(*context, home, QStringLiteral("Hall"),
                {.name = "Full", .type = furniture, .attributes = {"a", "b", "c", "d", ""}});
    Item *bare = addItem(*context, home, QStringLiteral("Hall"),
                         {.name = "Case", .type = furniture, .attributes = attributes});
    OWCollectionViewController list;
    list.setUpRoomViewForRoom(full->inRoom(), home, context.get());
    OWItemDetailPane *pane = list.collectionDetailView();

    // Shown after an item with every row, so that no visibility is left over from it.
    list.showItem(full);
    list.showItem(bare);
    // The heading belongs to the rows: it shows as soon as one of them does. For "----" it is
    // hidden, for "-x--" it shows.
    const bool any = rows.contains(QLatin1Char('x'));
    QCOMPARE(shown(pane->typeNameField), any);
    // The heading is the name of the type in capitals, and it is set even when the heading is
    // hidden.
    QCOMPARE(pane->typeNameField->text(), QStringLiteral("FURNITURE DETAILS"));
    const QStringList captions = {"Wood", "Maker", "Year", "Style"};
    for (int n = 0; n < 4; ++n) {
        QCOMPARE(shown(pane->attributeLabels[n]), rows[n] == QLatin1Char('x'));
        QCOMPARE(shown(pane->attributeDetails[n]), rows[n] == QLatin1Char('x'));
        // Captions and values are filled in for hidden rows too, so hiding is a matter of
        // visibility alone and nothing from the item shown before may be left in them.
        QCOMPARE(pane->attributeLabels[n]->text(), captions[n]);
        QCOMPARE(pane->attributeDetails[n]->text(), attributes[n]);
    }
    // And the other way round.
    list.showItem(full);
    QVERIFY(shown(pane->typeNameField));
    for (int n = 0; n < 4; ++n)
        QVERIFY(shown(pane->attributeDetails[n]));
}

void TestBrowse::paneRowsFollowTheItem_data()
{
    QTest::addColumn<QString>("notes");
    QTest::addColumn<int>("warrantyUnit");
    QTest::addColumn<QString>("provider");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<int>("attachments");
    QTest::addColumn<bool>("notesRow");
    QTest::addColumn<bool>("warrantyRows");
    QTest::addColumn<QString>("expiry");
    QTest::addColumn<QString>("attachmentText");

    QTest::newRow("bare item") << "" << 0 << "" << QStringList{} << 0 << false << false
                               << "No Warranty"
                               << "";
    QTest::newRow("notes of one space")
        << " " << 0 << "" << QStringList{} << 0 << true << false << "No Warranty"
        << "";
    // A provider alone does not bring up the warranty rows. With the unit at 0 they stay hidden,
    // whatever the other warranty fields hold.
    QTest::newRow("provider without a warranty")
        << "" << 0 << "Acme" << QStringList{} << 0 << false << false << "No Warranty"
        << "";
    QTest::newRow("lifetime warranty")
        << "" << 4 << "Acme" << QStringList{} << 0 << false << true << "Lifetime Warranty"
        << "";
    // In the order of character codes these tags become Blue, apple, red, so the row also shows
    // that the pane sorts them and does not ignore case.
    QTest::newRow("tags") << "" << 0 << "" << QStringList{"red", "Blue", "apple"} << 0 << false
                          << false << "No Warranty"
                          << "";
    // With one attachment the singular is used, with two the plural, and with none the text is
    // empty instead of a zero.
    QTest::newRow("one attachment")
        << "" << 0 << "" << QStringList{} << 1 << false << false << "No Warranty"
        << "1 attachment";
    QTest::newRow("two attachments")
        << "" << 0 << "" << QStringList{} << 2 << false << false << "No Warranty"
        << "2 attachments";
}

void TestBrowse::paneRowsFollowTheItem()
{
    QFETCH(QString, notes);
    QFETCH(int, warrantyUnit);
    QFETCH(QString, provider);
    QFETCH(QStringList, tags);
    QFETCH(int, attachments);
    QFETCH(bool, notesRow);
    QFETCH(bool, warrantyRows);
    QFETCH(QString, expiry);
    QFETCH(QString, attachmentText);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // Fills every optional row and is shown first. If showing the next item failed to hide a row
    // or replace a text, the remains of this one would be seen.
    Item *full = addItem(*context, home, QStringLiteral("Hall"),
                         {.name = "Full",
                          .notes = "Bought in Lisbon",
                          .warrantyB = 4,
                          .warrantyContact = "555-0100",
                          .warrantyProvider = "Shop",
                          .tags = {"gift"}});
    attachFiles(*context, full, 3);
    Item *item = addItem(*context, home, QStringLiteral("Hall"),
                         {.name = "Case",
                          .notes = notes,
                          .warrantyB = warrantyUnit,
                          .warrantyContact = "555-0199",
                          .warrantyProvider = provider,
                          .tags = tags});
    attachFiles(*context, item, attachments);
    OWCollectionViewController list;
    list.setUpRoomViewForRoom(full->inRoom(), home, context.get());
    OWItemDetailPane *pane = list.collectionDetailView();

    list.showItem(full);
    list.showItem(item);
    QCOMPARE(pane->itemName->text(), QStringLiteral("Case"));
    QCOMPARE(shown(pane->notesField), notesRow);
    QCOMPARE(shown(pane->notesLabel), notesRow);
    QCOMPARE(pane->notesField->text(), notes);
    // The four warranty widgets show and hide together. The contact is set in every case, so it
    // also proves that a contact alone does not bring them up.
    for (QWidget *view : QList<QWidget *>{pane->warrantyLabel, pane->warrantyContact,
                                          pane->warrantyExpiresField, pane->warrantyProvider})
        QCOMPARE(shown(view), warrantyRows);
    QCOMPARE(pane->warrantyExpiresField->text(), expiry);
    QCOMPARE(pane->warrantyProvider->text(), provider);
    QCOMPARE(pane->warrantyContact->text(), QStringLiteral("555-0199"));
    QCOMPARE(shown(pane->tagsField), !tags.isEmpty());
    QCOMPARE(shown(pane->tagsLabel), !tags.isEmpty());
    // QString compares by character code here, which is the order the pane is expected to use for
    // its tags.
    QStringList sortedTags = tags;
    std::sort(sortedTags.begin(), sortedTags.end());
    QCOMPARE(pane->tagsField->tokens(), sortedTags);
    QCOMPARE(pane->numberOfAttachmentsField->text(), attachmentText);

    // The count follows attachments added and removed while the item is shown.
    attachFiles(*context, item, 1);
    // No event loop runs between these lines, so the pending changes are processed by hand. That
    // is what lets the pane hear of the new attachment before its label is read.
    context->processPendingChanges();
    QCOMPARE(pane->numberOfAttachmentsField->text(),
             OWAttachmentDataSource::humanCountOfAttachmentsForCount(quint64(attachments + 1)));
    // There is at least one attachment to take, because one was added just above. Which one goes
    // makes no difference to the count.
    context->deleteObject(item->containsAttachments().first());
    context->processPendingChanges();
    // Back to the text from the start; for an item that had no attachments the label has to be
    // empty again.
    QCOMPARE(pane->numberOfAttachmentsField->text(), attachmentText);

    // Showing the full item again brings every row back.
    list.showItem(full);
    for (QWidget *view : QList<QWidget *>{pane->notesField, pane->tagsField, pane->tagsLabel,
                                          pane->warrantyLabel, pane->warrantyExpiresField})
        QVERIFY(shown(view));
    QCOMPARE(pane->tagsField->tokens(), QStringList{"gift"});
    QCOMPARE(pane->numberOfAttachmentsField->text(), QStringLiteral("3 attachments"));
}

void TestBrowse::delegateIsToldBeforeThePaneShows()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Item *bed = addItem(*context, home, QStringLiteral("Bedroom"), {.name = "Bed"});
    Item *lamp = addItem(*context, home, QStringLiteral("Bedroom"), {.name = "Lamp"});
    OWCollectionViewController list;
    RecordingListDelegate delegate(&list);
    list.setDelegate(&delegate);
    list.setUpRoomViewForRoom(bed->inRoom(), home, context.get());
    OWItemDetailPane *pane = list.collectionDetailView();
    // A freshly set up list selects nothing by itself, so the pane stays hidden and no item is
    // named until a row is chosen.
    QVERIFY(pane->isHidden());
    QCOMPARE(list.selectedItem(), nullptr);

    list.itemTable()->selectRow(1);
    QCOMPARE(delegate.shown, QList<Item *>{lamp});
    // Both values were noted during the callback. The checks after them find the pane shown and
    // the buttons enabled, so the order is: tell the delegate, then show.
    QCOMPARE(delegate.paneHiddenWhenTold, QList<bool>{true});
    QCOMPARE(delegate.editEnabledWhenTold, QList<bool>{false});
    QVERIFY(shown(pane));
    for (QPushButton *button : {pane->btnEdit, pane->btnAttach, pane->btnTrash})
        QVERIFY(shown(button) && button->isEnabled());

    // Hiding keeps naming the item shown last.
    list.hideItem();
    QVERIFY(pane->isHidden());
    for (QPushButton *button : {pane->btnEdit, pane->btnAttach, pane->btnTrash})
        QVERIFY(button->isHidden() && !button->isEnabled());
    // The selected item is therefore the one shown last and does not depend on the pane being
    // visible.
    QCOMPARE(list.selectedItem(), lamp);

    // A new list hides the pane too, and an empty selection shows nothing.
    list.itemTable()->selectRow(0);
    // One entry for Lamp and one for Bed.
    QCOMPARE(delegate.shown.size(), 2);
    list.setUpRoomViewForRoom(bed->inRoom(), home, context.get());
    QVERIFY(pane->isHidden());
    // Setting up the list again clears the selection without another report: the count below is
    // still 2, and Bed remains the item named.
    QVERIFY(list.itemTable()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(delegate.shown.size(), 2);
    QCOMPARE(list.selectedItem(), bed);
}

void TestBrowse::photoGridShowsTheSelectedCell_data()
{
    QTest::addColumn<QList<int>>("selectedCells");
    QTest::addColumn<QString>("shownItem");
    QTest::newRow("no cell selected") << QList<int>{} << QString();
    QTest::newRow("one cell") << QList<int>{2} << "Desk";
    // The cells are Bed, Chair, Desk. Desk is selected first and Chair after it, yet Chair is
    // shown, so the cell chosen first does not decide.
    QTest::newRow("two cells, the later one selected first") << QList<int>{2, 1} << "Chair";
}

void TestBrowse::photoGridShowsTheSelectedCell()
{
    QFETCH(QList<int>, selectedCells);
    QFETCH(QString, shownItem);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    for (const QString name : {"Bed", "Chair", "Desk"})
        addItem(*context, home, QStringLiteral("Study"), {.name = name});
    OWCollectionViewController list;
    RecordingListDelegate delegate;
    list.setDelegate(&delegate);
    list.setUpRoomViewForRoom(roomNamed(home, QStringLiteral("Study")), home, context.get());
    QListView *grid = list.photoCollectionView();
    // Adds each cell to the selection without clearing it, so that two cells can be selected at
    // the same time.
    for (int cell : selectedCells)
        grid->selectionModel()->select(list.model()->index(cell, 0), QItemSelectionModel::Select);

    OWLogCapture log;
    // In the grid, selecting alone shows nothing. With two cells selected the delegate hears of
    // one item, and that comes from this call.
    list.showItemFromPhotoView();
    if (shownItem.isNull()) {
        // With nothing selected the call is harmless but leaves a line in the log, which the
        // capture made just before it counts.
        QCOMPARE(log.count(QStringLiteral("No Item Selected")), 1);
        QVERIFY(delegate.shown.isEmpty());
        QVERIFY(list.collectionDetailView()->isHidden());
        QCOMPARE(list.selectedItem(), nullptr);
    } else {
        QCOMPARE(log.count(QStringLiteral("No Item Selected")), 0);
        QCOMPARE(namesOf(delegate.shown), QStringList{shownItem});
        QCOMPARE(nameOf(list.selectedItem()), shownItem);
        QCOMPARE(list.collectionDetailView()->itemName->text(), shownItem);
    }
}

// --- Collections and search ----------------------------------------------------------------

namespace {

// Two buildings whose items differ in one field each.
struct Household
{
    // Declared before the context because members are made in this order: the context is opened
    // from the store. They are destroyed in reverse, so the context is gone before the store is.
    TempStore store;
    std::unique_ptr<ObjectContext> context = store.open();
    Building *home = nullptr;
    Building *cabin = nullptr;

    Household()
    {
        ObjectContext &c = *context;
        home = addBuilding(c, QStringLiteral("Home"));
        cabin = addBuilding(c, QStringLiteral("Cabin"));
        Type *furniture = Type::typeWithName(QStringLiteral("Furniture"), {}, c);
        Type *lighting = Type::typeWithName(QStringLiteral("Lighting"), {}, c);
        // The only item of Home that has the type Furniture, the tag "wood" and "Oak" among its
        // first attributes, so each of those collections has to come out as this one item.
        addItem(c, home, "Kitchen",
                {.name = "Oak Chair", .tags = {"wood"}, .type = furniture, .attributes = {"Oak"}});
        // Has the word in its name and as a tag, so it is found by a search of names and by a
        // search of all fields.
        addItem(c, home, "Kitchen", {.name = "Lisbon Map", .tags = {"Lisbon"}});
        addItem(c, home, "Hall", {.name = "Rug", .notes = "bought in Lisbon"});
        addItem(c, home, "Hall", {.name = "Vase", .tags = {"from Lisbon"}});
        addItem(c, home, "Hall", {.name = "Clock", .attributes = {"", "", "Lisbon"}});
        addItem(c, home, "Hall", {.name = "Radio", .warrantyProvider = "Lisbon Radio"});
        // The contact of the warranty is not among the fields searched, so this item must not turn
        // up for "Lisbon". Radio, with the word in the provider, must.
        addItem(c, home, "Hall", {.name = "Kettle", .warrantyContact = "Lisbon help"});
        // The words are in the fifth attribute. Neither the collections by details nor the search
        // look that far, so Mirror must be found by none of them.
        addItem(c, home, "Hall", {.name = "Mirror", .attributes = {"", "", "", "", "Lisbon Oak"}});
        addItem(c, home, "Hall", {.name = "Café Table", .type = lighting});
        // Would match nearly every case by type, tag, notes or attribute, but it is in Cabin. It
        // shows up as soon as a collection or search forgets to stay within its building.
        addItem(c, cabin, "Porch",
                {.name = "Pine Chair",
                 .notes = "Lisbon",
                 .tags = {"wood", "Lisbon"},
                 .type = furniture,
                 .attributes = {"Oak Lisbon"}});
    }
};

} // namespace

void TestBrowse::collectionsChooseTheirItems_data()
{
    QTest::addColumn<int>("matchType");
    QTest::addColumn<QString>("match");
    QTest::addColumn<QStringList>("names");
    // Matching by name is the one kind here that is not limited to a building: the collection
    // belongs to Home and still lists Pine Chair from Cabin.
    QTest::newRow("name spans buildings")
        << int(ByName) << "Chair" << QStringList{"Oak Chair", "Pine Chair"};
    QTest::newRow("name is case-sensitive") << int(ByName) << "chair" << QStringList{};
    QTest::newRow("name is accent-sensitive") << int(ByName) << "Cafe" << QStringList{};
    QTest::newRow("type stays in the building")
        << int(ByType) << "Furniture" << QStringList{"Oak Chair"};
    QTest::newRow("tag stays in the building") << int(ByTag) << "wood" << QStringList{"Oak Chair"};
    // There is a tag "Lisbon", but a part of its name is not enough for a collection. The search
    // differs in this: there, a part of a tag name is found.
    QTest::newRow("tag is matched whole") << int(ByTag) << "Lis" << QStringList{};
    QTest::newRow("details stay in the building")
        << int(ByDetails) << "Oak" << QStringList{"Oak Chair"};
    // Clock has the word in its third attribute and is found. Mirror has it in the fifth and Rug
    // in its notes, and neither is.
    QTest::newRow("details look at four attributes only")
        << int(ByDetails) << "Lisbon" << QStringList{"Clock"};
    // A kind that is not known gives an empty list and not an error.
    QTest::newRow("unknown kind") << 9 << "Chair" << QStringList{};
}

void TestBrowse::collectionsChooseTheirItems()
{
    QFETCH(int, matchType);
    QFETCH(QString, match);
    QFETCH(QStringList, names);
    Household house;
    QVERIFY(house.context);
    SmartCollection *collection = SmartCollection::collectionWithName(
        QStringLiteral("Picked"), matchType, match, house.home, *house.context);
    OWCollectionViewController list;
    list.setUpCollectionViewForCollection(collection, house.home, house.context.get());
    QCOMPARE(shownNames(list), names);
    QCOMPARE(list.collectionName()->text(), QStringLiteral("Picked"));
    QCOMPARE(list.itemCountField()->text(), QStringLiteral("%1 items").arg(names.size()));
    QVERIFY(!list.viewingRoom());
}

void TestBrowse::missingTypeOrTagIsCreated()
{
    Household house;
    QVERIFY(house.context);
    ObjectContext &context = *house.context;
    SmartCollection *boats = SmartCollection::collectionWithName(
        QStringLiteral("Boats"), ByType, QStringLiteral("Boat"), house.home, context);
    SmartCollection *lost = SmartCollection::collectionWithName(
        QStringLiteral("Lost"), ByTag, QStringLiteral("lost"), house.home, context);
    OWCollectionViewController list;

    // Opening the collection is what creates the missing type; making the collection above did not
    // need one. The list is empty because no item can have the new type yet.
    list.setUpCollectionViewForCollection(boats, house.home, &context);
    QVERIFY(list.dataSource().isEmpty());
    const auto types = context.fetch<Type>([](const Type *t) { return t->name() == "Boat"; });
    QCOMPARE(types->size(), 1);
    QCOMPARE(types->first()->color(), QStringLiteral("star"));
    // Opening it a second time has to find the type made the first time. Otherwise each visit
    // would leave another "Boat" in the store.
    list.setUpCollectionViewForCollection(boats, house.home, &context);
    QCOMPARE(context.fetch<Type>([](const Type *t) { return t->name() == "Boat"; })->size(), 1);

    list.setUpCollectionViewForCollection(lost, house.home, &context);
    QVERIFY(list.dataSource().isEmpty());
    const auto tags = context.fetch<Tag>([](const Tag *t) { return t->name() == "lost"; });
    QCOMPARE(tags->size(), 1);
    QCOMPARE(tags->first()->color(), QStringLiteral("blue"));
    QVERIFY(!context.hasChanges()); // both were saved
    // Read from the database, to show that the type and the tag were written with their default
    // colours and do not exist in memory alone.
    QCOMPARE(house.store.query("SELECT color FROM Type WHERE name = 'Boat'").toString(),
             QStringLiteral("star"));
    QCOMPARE(house.store.query("SELECT color FROM Tag WHERE name = 'lost'").toString(),
             QStringLiteral("blue"));

    // Once items carry the tag, the collection lists them.
    Item *rug = context.fetch<Item>([](const Item *i) { return i->name() == "Rug"; })->first();
    // Uses the very tag the controller created, which is the one the collection will look for.
    rug->addTag(tags->first());
    list.setUpCollectionViewForCollection(lost, house.home, &context);
    QCOMPARE(shownNames(list), QStringList{"Rug"});
}

void TestBrowse::searchLooksAtTheRightFields_data()
{
    QTest::addColumn<bool>("searchAll");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("names only") << false << "Lisbon" << QStringList{"Lisbon Map"};
    // Covers names, notes, tags, the provider and the first attributes. Kettle and Mirror are
    // missing because the warranty contact and the fifth attribute are not looked at.
    QTest::newRow("all fields") << true << "Lisbon"
                                << QStringList{"Clock", "Lisbon Map", "Radio", "Rug", "Vase"};
    QTest::newRow("case matters") << true << "lisbon" << QStringList{};
    QTest::newRow("accents matter") << true << "Cafe" << QStringList{};
    QTest::newRow("accented text") << false << "Café" << QStringList{"Café Table"};
    // The tag of Vase is "from Lisbon", so a search is content with a part of the name.
    QTest::newRow("part of a tag name") << true << "from" << QStringList{"Vase"};
    QTest::newRow("name in another building") << false << "Pine" << QStringList{};
    // Mirror has "Lisbon Oak" in its fifth attribute and Pine Chair has "Oak Lisbon" in another
    // building. Neither may appear next to Oak Chair.
    QTest::newRow("details in another building") << true << "Oak" << QStringList{"Oak Chair"};
}

void TestBrowse::searchLooksAtTheRightFields()
{
    QFETCH(bool, searchAll);
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    Household house;
    QVERIFY(house.context);
    OWCollectionViewController list;
    // Set before the search, because it decides which fields the next search looks at.
    list.setSearchAll(searchAll);
    list.setUpSearchResultsViewForSearchString(text, house.home, house.context.get());
    QCOMPARE(shownNames(list), names);
    QCOMPARE(list.collectionName()->text(), QStringLiteral("Search Results"));
    QCOMPARE(list.collectionNameOnPhotoView()->text(), QStringLiteral("Search Results"));
    QCOMPARE(list.itemCountField()->text(), QStringLiteral("%1 items").arg(names.size()));
    QVERIFY(!list.viewingRoom());
}

void TestBrowse::typingOnSeesChangesMadeInBetween()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    Building *cabin = addBuilding(*context, QStringLiteral("Cabin"));
    Item *chair = addItem(*context, home, "Kitchen", {.name = "Chair"});
    Item *table = addItem(*context, home, "Kitchen", {.name = "Table"});
    Item *bench = addItem(*context, home, "Hall", {.name = "Bench"});
    Item *chest = addItem(*context, cabin, "Porch", {.name = "Chest"});
    OWCollectionViewController list;
    list.setSearchAll(true);
    // Stands for one more keystroke: the controller gets the whole text typed so far and has to
    // give the full result for it. The changes between the calls are ones that a search narrowing
    // down its last result would miss.
    auto type = [&](const QString &text) {
        list.setUpSearchResultsViewForSearchString(text, home, context.get());
        return shownNames(list);
    };

    QCOMPARE(type("C"), QStringList{"Chair"});
    // Table was not in the result for "C". After the rename it must come into the result for "Ch",
    // although a longer text normally finds fewer items.
    table->setName(QStringLiteral("Cheese board"));
    QCOMPARE(type("Ch"), (QStringList{"Chair", "Cheese board"}));
    QCOMPARE(type("Cha"), QStringList{"Chair"});
    // The opposite case: an item found by the last search no longer matches and has to drop out.
    chair->setName(QStringLiteral("Stool"));
    QCOMPARE(type("Chai"), QStringList{});
    // The text gets shorter, so the result must be able to grow again. Chair is now called Stool
    // and stays out.
    QCOMPARE(type("C"), QStringList{"Cheese board"});
    // Brings an item in from the other building. It had not been a candidate for any search so
    // far, as these are limited to Home.
    chest->moveToNewRoom(roomNamed(home, QStringLiteral("Kitchen")), *context);
    QCOMPARE(type("Che"), (QStringList{"Cheese board", "Chest"}));
    // No tag of this name exists yet, so the call has to make it. Bench now matches through its
    // tag while its name stays the same.
    bench->addTag(Tag::existingTagForName(QStringLiteral("Chestnut"), nullptr, *context));
    QCOMPARE(type("Ches"), (QStringList{"Bench", "Chest"}));
    // Saved before the next change. The undo below takes back the notes of Stool alone, and Bench
    // keeps the tag it was given.
    QVERIFY(context->commitEditing());
    chair->setNotes(QStringLiteral("Chestnut wood"));
    // Three different reasons for a match: Bench by its tag, Chest by its name and Stool by its
    // new notes.
    QCOMPARE(type("Chest"), (QStringList{"Bench", "Chest", "Stool"}));
    context->undo();
    // Chest falls out because its name ends before the n. Stool falls out because the undo removed
    // its notes, which did contain this text.
    QCOMPARE(type("Chestn"), QStringList{"Bench"});
    // Switching the fields searched between keystrokes counts as a new search.
    list.setSearchAll(false);
    // Bench matched through its tag alone, so it is gone as soon as just the names are searched.
    QCOMPARE(type("Chestnu"), QStringList{});
    list.setSearchAll(true);
    QCOMPARE(type("Chestnut"), QStringList{"Bench"});
    // So does another building.
    QCOMPARE(type("C"), (QStringList{"Bench", "Cheese board", "Chest"}));
    // Chest was the one item of Cabin and has moved to Home, so nothing may be found here. Results
    // left over from Home would show at once.
    list.setUpSearchResultsViewForSearchString(QStringLiteral("Ch"), cabin, context.get());
    QCOMPARE(shownNames(list), QStringList{});
}

// --- Thumbnails ----------------------------------------------------------------------------

void TestBrowse::thumbnailsAreMadeOnlyWhenAskedFor()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"));
    // Larger than a thumbnail in both directions and twice as wide as high, which makes the scaled
    // size easy to check.
    Item *wide = addItem(*context, home, "Hall", {.name = "Wide", .image = photo(600, 300)});
    Item *small = addItem(*context, home, "Hall", {.name = "Small", .image = photo(50, 40)});
    Item *none = addItem(*context, home, "Hall", {.name = "None"});
    OWCollectionViewController list;
    QAbstractItemModelTester tester(list.model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    list.setUpRoomViewForRoom(wide->inRoom(), home, context.get());
    OWThumbnailCache *cache = list.thumbnails();
    // Both spies are made before the first request, so that no signal is missed and the counts
    // below cover everything.
    QSignalSpy ready(cache, &OWThumbnailCache::thumbnailReady);
    QSignalSpy changed(list.model(), &QAbstractItemModel::dataChanged);

    // The grid's cell for "Wide" asks through the model.
    const QModelIndex wideCell = list.model()->index(list.model()->rowOf(wide), 0);
    // The first request answers at once with a null image and starts the work, so that drawing the
    // grid does not wait for a photo to be decoded.
    QVERIFY(wideCell.data(OWItemListModel::ThumbnailRole).value<QImage>().isNull());
    QVERIFY(cache->isPending(wide));
    // Both items are in the list, but only one has been asked for. Setting up the list must not
    // start work for the others.
    QVERIFY(!cache->isPending(small));
    // Waits for the work and has the result delivered as well: the signals are counted right after
    // it, with no event loop in between.
    cache->waitForDone();
    QCOMPARE(ready.size(), 1);
    QCOMPARE(ready[0][0].value<Item *>(), wide);
    // The model passes the news on as a change of the one row concerned, so that a view redraws
    // that cell and not the whole grid.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex().row(), wideCell.row());
    const QImage thumbnail = wideCell.data(OWItemListModel::ThumbnailRole).value<QImage>();
    // 600 by 300 is reduced so that the longer side is 128. The other side follows in proportion:
    // 300 * 128 / 600 = 64.
    QCOMPARE(thumbnail.size(), QSize(128, 64));

    // "Small" was never decoded: its first request starts the work. It is not enlarged.
    QVERIFY(cache->thumbnail(small).isNull());
    QVERIFY(cache->isPending(small));
    cache->waitForDone();
    // Already smaller than the limit, so it keeps its size.
    QCOMPARE(cache->thumbnail(small).size(), QSize(50, 40));

    // An item without a photo gives no work at all.
    QVERIFY(cache->thumbnail(none).isNull());
    QVERIFY(!cache->isPending(none));
    cache->waitForDone();
    // One signal for Wide and one for Small. The item without a photo gave none, even after
    // another wait.
    QCOMPARE(ready.size(), 2);
}

// --- Building overview ---------------------------------------------------------------------

void TestBrowse::overviewShowsTheBuilding_data()
{
    QTest::addColumn<int>("propertyType");
    QTest::addColumn<QString>("dateCaption");
    QTest::addColumn<QString>("priceCaption");
    // Type 0 is shown with the words for a purchase. Both 1 and 2 get the words for a lease, while
    // the fields behind the captions stay the same.
    QTest::newRow("owned") << 0 << "Purchase Date"
                           << "Purchase Price";
    QTest::newRow("leased") << 1 << "Lease Start"
                            << "Lease Cost";
    QTest::newRow("other lease") << 2 << "Lease Start"
                                 << "Lease Cost";
}

void TestBrowse::overviewShowsTheBuilding()
{
    QFETCH(int, propertyType);
    QFETCH(QString, dateCaption);
    QFETCH(QString, priceCaption);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"),
                                 {.andAddress = "1 Main Street",
                                  .andPropertyType = propertyType,
                                  .andPurchaseDate = QDateTime(QDate(2015, 6, 1), QTime(12, 0)),
                                  .andPurchasePrice = 250000.5,
                                  .andSquareFootage = 1200,
                                  .andYearBuilt = 1987});
    // The three items add up to 1000 + 250.5 + 0 = 1250.5; Box has no value set and counts as
    // nothing.
    addItem(*context, home, "Kitchen", {.name = "Stove", .value = 1000});
    addItem(*context, home, "Kitchen", {.name = "Kettle", .value = 250.5});
    addItem(*context, home, "Unsorted", {.name = "Box"});
    OWBuildingViewController overview;
    RecordingBuildingDelegate delegate;
    overview.setDelegate(&delegate);
    overview.setManagedObjectContext(context.get());
    QWidget *page = overview.buildingView();
    // The labels are found by object name, so the names are part of what this test depends on:
    // renaming one in the page breaks the lookup.
    auto text = [page](const char *name) { return page->findChild<QLabel *>(name)->text(); };

    overview.setUpBuildingViewForBuilding(home);
    QCOMPARE(text("buildingTitle"), QStringLiteral("Home"));
    QCOMPARE(text("buildingAddress"), QStringLiteral("1 Main Street"));
    QCOMPARE(text("purchaseDateTitle"), dateCaption);
    QCOMPARE(text("purchasePriceTitle"), priceCaption);
    QCOMPARE(text("purchaseDateValue"), QStringLiteral("Jun 1, 2015"));
    // Money is written with a separator for thousands and two decimals. The area and the year
    // below are plain numbers without a separator.
    QCOMPARE(text("purchasePriceValue"), QStringLiteral("$250,000.50"));
    QCOMPARE(text("squareFootageValue"), QStringLiteral("1200"));
    QCOMPARE(text("yearBuiltValue"), QStringLiteral("1987"));
    // Kitchen and the "Unsorted" room that came with the building.
    QCOMPARE(text("totalRooms"), QStringLiteral("2"));
    QCOMPARE(text("totalItems"), QStringLiteral("3"));
    QCOMPARE(text("totalValue"), QStringLiteral("$1,250.50"));
    // Exactly one report, with the controller as its sender. Setting the context before did not
    // cause one.
    QCOMPARE(delegate.senders, QList<QObject *>{&overview});
}

void TestBrowse::buildingListFollowsTheStore()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    // The buildings are added out of order, so that the list has to sort them itself. Capitals
    // come first, which puts "beach house" last.
    Building *cabin = addBuilding(*context, QStringLiteral("Cabin"));
    Building *flat = addBuilding(*context, QStringLiteral("Apartment"));
    addBuilding(*context, QStringLiteral("beach house"));
    OWBuildingViewController overview;
    RecordingBuildingDelegate delegate;
    overview.setDelegate(&delegate);
    overview.setManagedObjectContext(context.get());
    QComboBox *popup = overview.buildingListPopup();
    // Reads the popup afresh on each call, so the same function serves after every change below.
    auto entries = [popup] {
        QStringList titles;
        for (int i = 0; i < popup->count(); ++i)
            titles << popup->itemText(i);
        return titles;
    };
    QCOMPARE(entries(), (QStringList{"Apartment", "Cabin", "beach house"}));

    // Choosing an entry shows its building.
    popup->setCurrentIndex(1);
    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user. The test therefore sends it itself.
    emit popup->activated(1);
    QCOMPARE(delegate.senders.size(), 1);
    QCOMPARE(overview.buildingView()->findChild<QLabel *>("buildingTitle")->text(),
             QStringLiteral("Cabin"));

    // Renamed in its place, then renamed to another place.
    flat->setName(QStringLiteral("Bungalow"));
    context->processPendingChanges();
    // The new name still sorts before Cabin, so the entry changes its text and keeps its place.
    QCOMPARE(entries(), (QStringList{"Bungalow", "Cabin", "beach house"}));
    flat->setName(QStringLiteral("Zed Flat"));
    context->processPendingChanges();
    // "Zed Flat" goes between the other two, because a capital Z comes before a small b.
    QCOMPARE(entries(), (QStringList{"Cabin", "Zed Flat", "beach house"}));
    // Cabin has moved from the second place to the first. The selection has to follow the building
    // and not the index.
    QCOMPARE(overview.selectedBuilding(), cabin);

    context->deleteObject(flat);
    context->processPendingChanges();
    QCOMPARE(entries(), (QStringList{"Cabin", "beach house"}));
    QCOMPARE(overview.selectedBuilding(), cabin);
    // The shown building goes away: the first remaining one is shown and reported.
    context->endUndoGrouping();
    // The undo group was closed just before, so that this deletion is a step of its own and the
    // earlier removal of the flat is not part of it.
    context->deleteObject(cabin);
    context->processPendingChanges();
    QCOMPARE(entries(), QStringList{"beach house"});
    QCOMPARE(popup->currentIndex(), 0);
    // The second report. The renames and the removal of a building that was not shown caused none.
    QCOMPARE(delegate.senders.size(), 2);
    QCOMPARE(overview.buildingView()->findChild<QLabel *>("buildingTitle")->text(),
             QStringLiteral("beach house"));
    // An undo brings it back; the shown building stays.
    context->undo();
    // Cabin is back, but Zed Flat is not: its deletion belongs to the group closed before.
    QCOMPARE(entries(), (QStringList{"Cabin", "beach house"}));
    QCOMPARE(overview.selectedBuilding()->name(), QStringLiteral("beach house"));
    QCOMPARE(delegate.senders.size(), 2);

    // A name that is not in the list clears the selection and does not keep the old one. The page
    // itself is brought up to date by the next call.
    overview.selectBuildingNamed(QStringLiteral("Nowhere"));
    QCOMPARE(overview.selectedBuilding(), nullptr);
    // Lets the page follow the selection. With no building selected the title becomes empty, and
    // this too is reported as a change.
    overview.locationChanged();
    QCOMPARE(overview.buildingView()->findChild<QLabel *>("buildingTitle")->text(), QString());
    QCOMPARE(delegate.senders.size(), 3);

    // The last building goes: the delegate hears that none is left.
    overview.selectBuildingAtIndex(0);
    // The buildings are fetched into a list of their own before any is deleted, so the loop does
    // not walk over something that shrinks. A failed fetch gives an empty list.
    const QList<Building *> all = context->fetch<Building>().value_or(QList<Building *>());
    for (Building *building : all)
        context->deleteObject(building);
    // The deletions are handled together in this one pass, and the delegate is told once that the
    // list is empty, not once for each building.
    context->processPendingChanges();
    QCOMPARE(popup->count(), 0);
    QCOMPARE(delegate.emptied, 1);
}

int main(int argc, char *argv[])
{
    // The signal spies keep arguments as QVariant, and the thumbnail test reads an item pointer
    // back from one. For that the pointer type has to be known to Qt's type system.
    qRegisterMetaType<Item *>();
    // The result becomes the exit code of the program, which is how a test runner sees a failure.
    return runAppTest<TestBrowse>(argc, argv);
}

#include "tst_browse.moc"
