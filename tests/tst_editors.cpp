// The editors of the interface-actions controller: buildings, rooms, collections and items,
// their deletion, the photo well's menu and keys, the create and settings menus and the tag
// completion. The controller is driven over a temporary store with a recording delegate; one
// test goes through a launched application.

#include "ScriptedAlerts.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "config/OWBuildSettings.h"
#include "edit/CBEditableImageView.h"
#include "edit/CBEditableImageViewDelegate.h"
#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWEditorViews.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWPreferencesWindow.h"
#include "edit/OWTagTokenField.h"
#include "edit/OWWelcomeWindow.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"
#include "model/OWLog.h"
#include "model/OWRoomDataSource.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/SqliteDatabase.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "widgets/OWFieldCheck.h"
#include "widgets/OWPopover.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <algorithm>
#include <functional>

// Each test drives the editors as a user would, filling widgets and clicking buttons or calling
// the controller's actions, then checks the widgets, the calls the delegate recorded and the rows
// read back with SQL. All tests but two build a Fixture, which opens a temporary store, makes the
// building "Home" and wires a controller to a RecordingDelegate. The clock is pinned before the
// first test and the user defaults are cleared before each one, so results depend neither on the
// day nor on the order of the tests. Objects that collect alerts or log lines are created before
// the action they watch.
Q_DECLARE_METATYPE(OWPopover::Edge)

namespace {

// "Now" and "today" in the tests derive from this instant. The pickers show local dates, and 16:00
// UTC is already 16 March from UTC+8 eastwards, so expected dates are computed with toLocalTime()
// instead of being written out as 15 March.
const QDateTime pinnedNow(QDate(2024, 3, 15), QTime(16, 0), Qt::UTC);

// These messages are compared with the alert's text as a whole, so a change of wording in the
// controller has to be made here too. This one serves both the refused deletions and the Delete
// Building menu command.
const QString lastBuildingMessage =
    QStringLiteral("Oops! You can't delete the last building. Create a new building first.");
const QString buildingWithRoomsMessage = QStringLiteral(
    "Oops! You can't delete this building because it still has rooms in it. Delete the rooms "
    "first.");
const QString roomWithItemsMessage = QStringLiteral(
    "Oops! You can't delete this room because it still has items in it. Move the items to a "
    "different room first.");

// Records what the controller tells its delegate and answers its questions from fields.
class RecordingDelegate : public InterfaceActionsControllerDelegate
{
public:
    // Calls are logged as text in order of arrival, so comparing the whole list checks in one step
    // which call came, with which name, and that the delegate was told nothing else. This call
    // passes a name and no object, so a test that needs the building has to fetch it from the
    // context.
    void buildingWasSaved(const QString &name) override { calls << "buildingWasSaved:" + name; }
    void buildingEditsWereCanceled() override { calls << "buildingEditsWereCanceled"; }
    // The call is logged before the hook runs, and the hook runs while the controller is still
    // inside its delete action. A test can so look at the context and the popover exactly as they
    // are when the delegate is told.
    void buildingWasDeleted() override
    {
        calls << "buildingWasDeleted";
        if (onBuildingWasDeleted)
            onBuildingWasDeleted();
    }
    // The name goes into the log as it is at this moment, while the pointer kept in "saved" lets
    // the test look at the same object later, after further edits.
    void roomWasSaved(Room *room) override
    {
        calls << "roomWasSaved:" + room->name();
        saved = room;
    }
    // The sidebar may have a room or a collection selected, hence the common base type. Null, the
    // default, means that nothing is selected.
    ManagedObject *selectedRoom() override { return selection; }
    void itemWasSaved(Item *item) override
    {
        calls << "itemWasSaved:" + item->name();
        saved = item;
    }
    void itemEditsWereCanceled() override { calls << "itemEditsWereCanceled"; }
    Item *selectedItem() override { return shownItem; }
    // The name and, in the hook, the item's other properties are read from an object that is
    // already deleted in memory. deletingAnItem relies on them still being readable at this point.
    void itemWasDeleted(Item *item) override
    {
        calls << "itemWasDeleted:" + item->name();
        if (onItemWasDeleted)
            onItemWasDeleted(item);
    }
    void collectionWasSaved(SmartCollection *collection) override
    {
        calls << "collectionWasSaved:" + collection->name();
        saved = collection;
    }
    // The sender is left out of the log: tests check that a refresh was asked for, not by whom.
    void sourceListShouldRefresh(QObject *) override { calls << "sourceListShouldRefresh"; }
    // Stays null unless a test sets a sidebar. Tests such as cancellingARoomStoresNothing edit a
    // room without one, so the controller has to cope with a null view here.
    QWidget *positionViewForPopoverDisplay() override { return sidebar; }
    QRect positionRectForPopoverDisplay() override { return sidebarRow; }

    QStringList calls;
    // Shared by the room, item and collection callbacks, hence the base type; a test casts it down
    // to the type it has just saved. The delegate does not own the object, which belongs to the
    // context.
    ManagedObject *saved = nullptr;
    ManagedObject *selection = nullptr;
    Item *shownItem = nullptr;
    QWidget *sidebar = nullptr;
    QRect sidebarRow;
    // Optional hooks: an empty std::function is skipped, since calling one would throw. They let a
    // test check the order of steps inside a deletion, which can't be seen once the action has
    // returned.
    std::function<void(Item *)> onItemWasDeleted;
    std::function<void()> onBuildingWasDeleted;
};

// A store with the building "Home" (and its room "Unsorted"), a controller wired to it as the
// application wires it, and the recording delegate.
class Fixture
{
public:
    // The order follows the dependencies: the building needs the context, the controller gets its
    // context and delegate before the current building, and the tab view is handed over last, when
    // its pages are in it.
    Fixture()
    {
        context = store.open();
        // QVERIFY would merely return from this constructor and let the test go on with a null
        // context, so a store that fails to open ends the run here.
        if (!context)
            qFatal("no store");
        // A new building comes with its own room "Unsorted", which is why room counts in the tests
        // start at 1. Adding "Garage", for example, makes 2.
        home = Building::buildingWithDescription(
            {.buildingWithDescription = "Home", .forContext = context.get()});
        controller.setManagedObjectContext(context.get());
        controller.setDelegate(&delegate);
        controller.setCurrentBuilding(home);
        // An empty page comes first and is the current one to begin with, so a check that an
        // editor page is current proves that the controller switched to it.
        tabs.addWidget(new QWidget);
        tabs.addWidget(controller.itemEditorPage());
        tabs.addWidget(controller.buildingEditorPage());
        controller.setTabView(&tabs);
    }
    // The popovers are closed in the destructor's body because the members are still alive here. A
    // popover left open by a failed check would otherwise be torn down with the controller while
    // still shown.
    ~Fixture()
    {
        for (OWPopover *popover :
             {controller.roomEditorPopover(), controller.collectionEditorPopover(),
              controller.deleteRoomOrCollectionPopover(), controller.deleteBuildingPopover(),
              controller.deleteItemPopover()})
            popover->performClose();
    }

    // Makes a room of "Home" in the context the controller uses. Tests count its row with SQL
    // without saving first, as cancellingARoomStoresNothing does, so this call has to leave the
    // room stored.
    Room *room(const QString &name, const QString &icon = QStringLiteral("box_front"))
    {
        return Room::roomWithName(name, icon, home, *context);
    }
    // The room is given by name, and a name that "Home" does not have yet makes a new room: the
    // first item put in "Kitchen" creates it and the second joins it. The acquisition date is two
    // years before the pinned now, well inside the range the editor treats as known.
    Item *item(const QString &name, const QString &room = QStringLiteral("Unsorted"),
               const QStringList &tags = {})
    {
        return Item::itemWithName({.itemWithName = name,
                                   .andAcquireDate = pinnedNow.addYears(-2),
                                   .andTags = tags,
                                   .inRoom = room,
                                   .withAttributes = {"", "", "", "", ""},
                                   .inBuilding = home,
                                   .inContext = context.get()});
    }
    // The captions become the labels of the item page's attribute fields, the first one at
    // attributeName[0]. The list may be shorter than the number of fields or empty.
    Type *type(const QString &name, const QStringList &captions = {})
    {
        return Type::typeWithName(name, captions, *context);
    }
    // Reads the store rather than the context, so changes that have not been saved do not show.
    // deletingAnItem uses that difference: it still counts 2 rows while one item is already
    // deleted in memory.
    QVariant query(const QString &sql) const { return store.query(sql); }
    OWBuildingEditorPage *buildingPage() const { return controller.buildingEditorPage(); }
    OWItemEditorPage *itemPage() const { return controller.itemEditorPage(); }

    // The order of declaration matters, because members are destroyed from the bottom up: the
    // controller and the tabs go before the delegate and the context they use, and the context
    // goes before the store it was opened from.
    TempStore store;
    std::unique_ptr<ObjectContext> context;
    RecordingDelegate delegate;
    QStackedWidget tabs;
    // Takes the tabs in its constructor, so it has to be declared after them; it is then also
    // destroyed before them.
    OWInterfaceActionsController controller{&tabs};
    Building *home = nullptr;
};

// Keeps the order of the box, so comparing the result with a list checks the sorting as well as
// the content.
QStringList entries(const QComboBox *box)
{
    QStringList titles;
    for (int i = 0; i < box->count(); ++i)
        titles << box->itemText(i);
    return titles;
}

// Picks an entry the way a person does: the selection changes, then the box reports it.
void choose(QComboBox *box, int index)
{
    box->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user.
    // Without this line, code connected to activated() would not run and the captions or
    // suggestions would stay as they were.
    emit box->activated(index);
}

// The names are sorted so that a comparison does not depend on the order in which the item returns
// its tags.
QStringList tagNames(const Item *item)
{
    QStringList names;
    for (const Tag *tag : item->containsTags())
        names << tag->name();
    names.sort();
    return names;
}

// Puts an alert into one line of the form message|informative text|buttons|kind. A message
// followed by "||OK|sheet" is therefore an alert without informative text, with the single button
// OK, attached to a window as a sheet.
QString alertSummary(const OWAlertRequest &alert)
{
    return QStringLiteral("%1|%2|%3|%4")
        .arg(alert.message, alert.informativeText, alert.buttons.join(','),
             alert.asSheet ? "sheet" : "window");
}

// Notes the key presses that reach the object it filters.
class KeyRecorder : public QObject
{
public:
    // Returning false lets each event go on to the widget, so recording does not change what the
    // widget does with it.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys << static_cast<QKeyEvent *>(event)->key();
        return false;
    }
    QList<int> keys;
};

// A local time `days` whole calendar days from the pinned now, at the same time of day.
QDateTime daysFromNow(qint64 days)
{
    // The date is moved and the clock time kept, which gives whole calendar days across a change
    // to or from summer time. Adding 24 hours per day could end an hour off and so change the day
    // count that knownDateBand tests at its very edge.
    const QDateTime local = pinnedNow.toLocalTime();
    return QDateTime(local.date().addDays(days), local.time());
}

} // namespace

// Takes the addresses the application asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public slots:
    // QDesktopServices calls this by the name given to setUrlHandler(), so it has to remain a slot
    // that takes one QUrl.
    void openUrl(const QUrl &url) { urls << url; }

public:
    QList<QUrl> urls;
};

// Qt Test runs the private slots in the order they are declared here. A slot named like a test
// with "_data" added supplies that test's rows, and initTestCase, init and cleanupTestCase are
// called before all tests, before each run of a test and after all tests. A test that is defined
// but not declared as a private slot does not run.
class TestEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    // Buildings.
    void newBuildingPageStartsEmptyAfterAnEdit();
    void editingABuildingFillsThePage_data();
    void editingABuildingFillsThePage();
    void ownershipChangesOnlyTheCaptions();
    void savingANewBuilding();
    void savingAnEditedBuilding();
    void cancellingABuildingStoresNothing();
    void deletingABuildingIsRefused_data();
    void deletingABuildingIsRefused();
    void deletingABuildingAfterConfirmation();

    // Rooms.
    void newRoomOffersTheIconCatalogue_data();
    void newRoomOffersTheIconCatalogue();
    void editingARoomSelectsItsIcon_data();
    void editingARoomSelectsItsIcon();
    void cancellingARoomStoresNothing();

    // Collections.
    void suggestionsFollowTheMatchType_data();
    void suggestionsFollowTheMatchType();
    void editingACollection();
    void collectionWithAnUnlistedMatchType_data();
    void collectionWithAnUnlistedMatchType();
    void savingANewCollection();

    // Deleting rooms and collections.
    void deletingTheSidebarSelection_data();
    void deletingTheSidebarSelection();
    void confirmingDeletesTheSelection_data();
    void confirmingDeletesTheSelection();
    void confirmingRefusesARoomThatGainedItems();

    // Items.
    void newItemLocation_data();
    void newItemLocation();
    void newItemType_data();
    void newItemType();
    void typeMenuFollowsTheStoreTypes();
    void unknownDateOpensChecked();
    void knownDateBand_data();
    void knownDateBand();
    void uncheckingUnknownDateSetsToday();
    void noWarrantyEmptiesAndDisablesTheFields();
    void claimFieldsAreSavedAndShownAgain_data();
    void claimFieldsAreSavedAndShownAgain();
    void valueKeepsTheCents_data();
    void valueKeepsTheCents();
    void badInputIsRefused_data();
    void badInputIsRefused();
    void namesAreHeldToTheirLimit();
    void savingTagsOfANewItem();
    void removingEveryTagLeavesNone();
    void newRoomNameMovesTheItem();
    void attributeFiveIsNeverTouched();
    void savingAnEditLogsTheOutcome_data();
    void savingAnEditLogsTheOutcome();
    void cancellingAnItemStoresNothing();

    // Photo well.
    void photoWellMenu();
    void photoWellKeys_data();
    void photoWellKeys();

    // Deleting an item.
    void deletingAnItem();
    void confirmingWithoutAnItemDoesNothing();
    void popoversHangBelowTheirButtons_data();
    void popoversHangBelowTheirButtons();
    void returnSavesAndEscapeCancels_data();
    void returnSavesAndEscapeCancels();
    void saveNeedsAName_data();
    void saveNeedsAName();
    void popoversStayInsideTheWindow_data();
    void popoversStayInsideTheWindow();

    // Menus and tag completion.
    void menuCommandsReachTheEditors_data();
    void menuCommandsReachTheEditors();
    void tagCompletion_data();
    void tagCompletion();

    // Each editor's own state, failed saves and undo names.
    void saveSavesWhatTheEditorOpened_data();
    void saveSavesWhatTheEditorOpened();
    void itemKeepsItsOwnBuilding();
    void failedSaveKeepsTheEditorOpen_data();
    void failedSaveKeepsTheEditorOpen();
    void failedDeletionIsPresented_data();
    void failedDeletionIsPresented();
    void undoStepsCarryTheActionsName_data();
    void undoStepsCarryTheActionsName();

    // Through the whole application.
    void newItemFromTheCreateMenuIsShownInTheList();

private:
    // Holds the data and configuration directories for the whole run and is deleted together with
    // the test object.
    QTemporaryDir m_home;
};

namespace {
// The handler that was in place before quietPlatformNotes was installed. It gets every message
// that is not dropped, so warnings about the editors still appear in the test output.
QtMessageHandler testMessages = nullptr;

// The offscreen platform cannot raise windows or grab the keyboard for popovers; it says so
// every time one opens, which says nothing about the editors.
void quietPlatformNotes(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Both the type and the beginning of the text have to match, so other warnings, and this text
    // at another severity, are passed on.
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    testMessages(type, context, message);
}
} // namespace

void TestEditors::initTestCase()
{
    testMessages = qInstallMessageHandler(quietPlatformNotes);
    // The paths are set before the first access to the user defaults, which comes in init(), so
    // that settings and application data land in the temporary directory and not among the user's
    // own.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.filePath("data")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath("config")));
    // Pinned for the whole run: the items' dates, the date pickers' "today" and the day counts are
    // all worked out against this one instant.
    OWClock::setNowForTesting(pinnedNow);
}

void TestEditors::init()
{
    // Also runs before each data row. Without it the preferred item type set by one test would
    // still be in force in the next one and change which type a new item opens with.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestEditors::cleanupTestCase()
{
    OWClock::setNowForTesting({});
}

// --- Buildings -----------------------------------------------------------------------------

void TestEditors::newBuildingPageStartsEmptyAfterAnEdit()
{
    // Gives each field of the page a value and opens the building for editing first, so that
    // anything left over from that edit would show up in the new building's page.
    Fixture f;
    f.home->setAddress("1 Elm Street");
    f.home->setPropertyType(1);
    f.home->setPurchaseDate(QDateTime(QDate(2001, 6, 1), QTime(12, 0), Qt::UTC));
    f.home->setPurchasePrice(250000.5);
    f.home->setYearBuilt(1990);
    f.home->setSquareFootage(1200);
    QVERIFY(f.context->save());
    f.controller.showEditBuildingScreen();
    OWBuildingEditorPage *page = f.buildingPage();
    // Guards the setup: if the edit had not filled the page, finding it empty afterwards would
    // prove nothing.
    QVERIFY(!page->purchasePrice->text().isEmpty());

    f.controller.showNewBuildingScreen();
    QVERIFY(f.controller.editingNewItem());
    // A null object is what keeps the next save from writing into "Home", which was the object
    // being edited a moment ago.
    QCOMPARE(f.controller.objectBeingEdited(), nullptr);
    QCOMPARE(f.tabs.currentWidget(), page);
    const QStringList texts{page->buildingName->text(), page->buildingAddress->text(),
                            page->purchasePrice->text(), page->yearBuilt->text(),
                            page->squareFootage->text()};
    QCOMPARE(texts, QStringList({"", "", "", "", ""}));
    // The edit showed a lease, property type 1, so the menu and both captions have to go back to
    // the purchase wording, not just the text fields to empty.
    QCOMPARE(page->buildingOwnership->currentIndex(), 0);
    QCOMPARE(page->purchaseDateTitle->text(), QStringLiteral("PURCHASE DATE"));
    QCOMPARE(page->purchasePriceTitle->text(), QStringLiteral("PURCHASE PRICE"));
    // The picker can't be empty, so a new building starts with today's local date.
    QCOMPARE(page->purchaseDate->date(), pinnedNow.toLocalTime().date());
}

// The stored property type is also the index in the ownership menu, and it selects the pair of
// captions: 0 gives the purchase captions, 1 the lease ones.
void TestEditors::editingABuildingFillsThePage_data()
{
    QTest::addColumn<int>("propertyType");
    QTest::addColumn<int>("ownership");
    QTest::addColumn<QString>("dateCaption");
    QTest::addColumn<QString>("priceCaption");
    QTest::newRow("owned") << 0 << 0 << "PURCHASE DATE"
                           << "PURCHASE PRICE";
    QTest::newRow("leased") << 1 << 1 << "LEASE START"
                            << "LEASE COST";
}

void TestEditors::editingABuildingFillsThePage()
{
    QFETCH(int, propertyType);
    Fixture f;
    f.home->setAddress("1 Elm Street");
    f.home->setPropertyType(propertyType);
    // Noon UTC keeps the local date at 1 June from UTC-12 up to just short of UTC+12, which is
    // what lets the check below name the date outright.
    f.home->setPurchaseDate(QDateTime(QDate(2001, 6, 1), QTime(12, 0), Qt::UTC));
    f.home->setPurchasePrice(1234567.89);
    f.home->setYearBuilt(1990);
    f.home->setSquareFootage(1200);
    QVERIFY(f.context->save());

    f.controller.showEditBuildingScreen();
    OWBuildingEditorPage *page = f.buildingPage();
    QVERIFY(!f.controller.editingNewItem());
    QCOMPARE(f.controller.objectBeingEdited(), f.home);
    QCOMPARE(f.tabs.currentWidget(), page);
    QCOMPARE(page->buildingName->text(), QStringLiteral("Home"));
    QCOMPARE(page->buildingAddress->text(), QStringLiteral("1 Elm Street"));
    QTEST(page->buildingOwnership->currentIndex(), "ownership");
    QTEST(page->purchaseDateTitle->text(), "dateCaption");
    QTEST(page->purchasePriceTitle->text(), "priceCaption");
    QCOMPARE(page->purchaseDate->date(), QDate(2001, 6, 1));
    // Money is shown with grouping commas and two decimals: 1234567.89 becomes "1,234,567.89". The
    // year and the floor area are shown as plain digits, so 1200 stays "1200".
    QCOMPARE(page->purchasePrice->text(), QStringLiteral("1,234,567.89"));
    QCOMPARE(page->yearBuilt->text(), QStringLiteral("1990"));
    QCOMPARE(page->squareFootage->text(), QStringLiteral("1200"));
}

void TestEditors::ownershipChangesOnlyTheCaptions()
{
    Fixture f;
    f.controller.showNewBuildingScreen();
    OWBuildingEditorPage *page = f.buildingPage();
    // The date and the price are entered before the ownership is switched, first to lease and then
    // back, so either switch would show if it reset the input along with the captions.
    page->purchaseDate->setDate(QDate(2010, 2, 3));
    page->purchasePrice->setText("900.25");

    choose(page->buildingOwnership, 1);
    QCOMPARE(page->purchaseDateTitle->text(), QStringLiteral("LEASE START"));
    QCOMPARE(page->purchasePriceTitle->text(), QStringLiteral("LEASE COST"));
    QCOMPARE(page->purchaseDate->date(), QDate(2010, 2, 3));
    QCOMPARE(page->purchasePrice->text(), QStringLiteral("900.25"));

    choose(page->buildingOwnership, 0);
    QCOMPARE(page->purchaseDateTitle->text(), QStringLiteral("PURCHASE DATE"));
    QCOMPARE(page->purchasePriceTitle->text(), QStringLiteral("PURCHASE PRICE"));
    QCOMPARE(page->purchaseDate->date(), QDate(2010, 2, 3));
    QCOMPARE(page->purchasePrice->text(), QStringLiteral("900.25"));
}

void TestEditors::savingANewBuilding()
{
    Fixture f;
    f.controller.showNewBuildingScreen();
    OWBuildingEditorPage *page = f.buildingPage();
    page->buildingName->setText("Lake Flat");
    page->buildingAddress->setText("7 Shore Road");
    // Stored as property type 1, as the row read back below shows.
    choose(page->buildingOwnership, 1);
    page->purchaseDate->setDate(QDate(2015, 9, 30));
    page->purchasePrice->setText("1234567.89");
    page->yearBuilt->setText("1978");
    // Typed with a grouping comma and read back from the store as 1200: the text is parsed as a
    // number, not stored as typed.
    page->squareFootage->setText("1,200");

    page->saveButton->click();
    QCOMPARE(f.delegate.calls, QStringList{"buildingWasSaved:Lake Flat"});
    // "Home" and the new building: had the save gone into the building being shown, the count
    // would have stayed at 1.
    QCOMPARE(f.query("SELECT count(*) FROM Building").toInt(), 2);
    QCOMPARE(f.query("SELECT address || '|' || propertyType || '|' || yearBuilt || '|' || "
                     "squareFootage FROM Building WHERE name = 'Lake Flat'")
                 .toString(),
             QStringLiteral("7 Shore Road|1|1978|1200"));
    // The cents are kept exactly as typed, in memory and in the file.
    QVERIFY(f.query("SELECT purchasePrice FROM Building WHERE name = 'Lake Flat'").toDouble() ==
            1234567.89);
    // Fetches the object itself because the delegate is told the new building's name only. It lets
    // the test look at the relations and the local purchase date, which the SQL above does not
    // cover.
    const auto built = f.context->fetch<Building>(
        [](const Building *b) { return b->name() == QLatin1String("Lake Flat"); });
    QCOMPARE(built->size(), 1);
    Building *flat = built->first();
    QCOMPARE(flat->purchaseDate().toLocalTime().date(), QDate(2015, 9, 30));
    // The room comes with the building; the page has no field for it. Items need a room to go to
    // when none is selected.
    QCOMPARE(flat->containsRooms().size(), 1);
    QCOMPARE(flat->containsRooms().first()->name(), QStringLiteral("Unsorted"));
    QCOMPARE(f.home->name(), QStringLiteral("Home"));
}

void TestEditors::savingAnEditedBuilding()
{
    Fixture f;
    f.controller.showEditBuildingScreen();
    OWBuildingEditorPage *page = f.buildingPage();
    page->buildingName->setText("Town House");
    page->purchasePrice->setText("1,234,567.89");
    page->yearBuilt->setText("2001");
    // Calls the controller directly, where savingANewBuilding clicks the button, so both ways into
    // the save are covered.
    f.controller.saveBuilding();

    QCOMPARE(f.delegate.calls, QStringList{"buildingWasSaved:Town House"});
    // The edit has reached the store and nothing is left pending in the context.
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.query("SELECT count(*) FROM Building").toInt(), 1);
    QCOMPARE(f.query("SELECT name || '|' || yearBuilt FROM Building").toString(),
             QStringLiteral("Town House|2001"));
    // Compared with ==, since QCOMPARE accepts doubles that differ by a tiny relative amount. The
    // price typed with commas has to come out as exactly the same number.
    QVERIFY(f.home->purchasePrice() == 1234567.89);
}

void TestEditors::cancellingABuildingStoresNothing()
{
    Fixture f;
    f.controller.showEditBuildingScreen();
    f.buildingPage()->buildingName->setText("Renamed");
    // Both a text field and the menu are changed, because the menu also acts at once on the
    // captions. Neither may reach the building before Save: its name stays "Home" and its property
    // type 0.
    choose(f.buildingPage()->buildingOwnership, 1);
    f.buildingPage()->cancelButton->click();

    QCOMPARE(f.delegate.calls, QStringList{"buildingEditsWereCanceled"});
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.home->name(), QStringLiteral("Home"));
    QCOMPARE(f.home->propertyType(), qint64(0));
}

// The first row breaks both rules, being the last building and having a room, and gets the
// last-building message without a rooms log line: that check comes first. The third row shows that
// even the automatic "Unsorted" counts as a room.
void TestEditors::deletingABuildingIsRefused_data()
{
    QTest::addColumn<bool>("secondBuilding");
    QTest::addColumn<bool>("emptyRooms");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("roomLogLines");
    QTest::newRow("last building") << false << false << lastBuildingMessage << 0;
    QTest::newRow("last building, no rooms") << false << true << lastBuildingMessage << 0;
    QTest::newRow("only Unsorted left") << true << false << buildingWithRoomsMessage << 1;
}

void TestEditors::deletingABuildingIsRefused()
{
    QFETCH(bool, secondBuilding);
    QFETCH(bool, emptyRooms);
    QFETCH(QString, message);
    Fixture f;
    if (secondBuilding)
        Building::buildingWithDescription(
            {.buildingWithDescription = "Cabin", .forContext = f.context.get()});
    // With "Unsorted" gone too, the building has no rooms at all, and what remains to refuse the
    // deletion is that it is the last one.
    if (emptyRooms) {
        for (Room *room : f.home->containsRooms())
            f.context->deleteObject(room);
        QVERIFY(f.context->save());
    }
    // From here on alerts are collected instead of waiting for a user to answer. The object has to
    // exist before the action that raises the alert.
    ScriptedAlerts alerts;
    OWLogCapture log;

    f.controller.showDeleteBuildingScreen();
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alertSummary(alerts.alerts.first()), message + "||OK|sheet");
    // A refusal because of rooms also leaves one line in the log; a refusal of the last building
    // leaves none.
    QTEST(int(log.count("Can't Delete Becuase Rooms in Building")), "roomLogLines");
    // A refused deletion must not go on to ask for confirmation, and must leave both the object
    // and its row in place.
    QVERIFY(!f.controller.deleteBuildingPopover()->isShown());
    QVERIFY(!f.home->isDeleted());
    QCOMPARE(f.query("SELECT count(*) FROM Building").toInt(), secondBuilding ? 2 : 1);
    QVERIFY(f.delegate.calls.isEmpty());
}

void TestEditors::deletingABuildingAfterConfirmation()
{
    Fixture f;
    // Both conditions for a deletion are set up here: another building exists, and "Home" has lost
    // its rooms, including "Unsorted".
    Building::buildingWithDescription(
        {.buildingWithDescription = "Cabin", .forContext = f.context.get()});
    for (Room *room : f.home->containsRooms())
        f.context->deleteObject(room);
    QVERIFY(f.context->save());
    ScriptedAlerts alerts;
    // Set from inside the delegate call. By the time the delegate hears of a deleted building, the
    // deletion is saved and the popover is closed, so it may load another building straight away.
    // Items go the other way round: there the delegate is told before the save.
    bool savedBeforeTelling = false;
    f.delegate.onBuildingWasDeleted = [&] {
        savedBeforeTelling =
            !f.context->hasChanges() && !f.controller.deleteBuildingPopover()->isShown();
    };

    f.controller.showDeleteBuildingScreen();
    QVERIFY(alerts.alerts.isEmpty());
    QVERIFY(f.controller.deleteBuildingPopover()->isShown());
    // Cancelling closes the question and changes nothing, and the same question can be asked again
    // afterwards.
    f.controller.cancelDeleteBuilding();
    QVERIFY(!f.controller.deleteBuildingPopover()->isShown());
    QVERIFY(!f.home->isDeleted());

    f.controller.showDeleteBuildingScreen();
    f.controller.confirmDeleteBuilding();
    QVERIFY(f.home->isDeleted());
    QCOMPARE(f.query("SELECT group_concat(name) FROM Building").toString(),
             QStringLiteral("Cabin"));
    QCOMPARE(f.delegate.calls, QStringList{"buildingWasDeleted"});
    QVERIFY(savedBeforeTelling);
}

// --- Rooms ---------------------------------------------------------------------------------

void TestEditors::newRoomOffersTheIconCatalogue_data()
{
    // With -1 the menu is left as it opens, on its first entry, which stands for the icon
    // "box_front". The second row picks entry 9 of the catalogue, whose icon is "cutlery".
    QTest::addColumn<int>("choice"); // -1: leave the first entry
    QTest::addColumn<QString>("icon");
    QTest::newRow("no choice") << -1 << "box_front";
    QTest::newRow("Kitchen") << 9 << "cutlery";
}

void TestEditors::newRoomOffersTheIconCatalogue()
{
    QFETCH(int, choice);
    Fixture f;
    // Kept to check at the end that this room, edited and cancelled just before, did not receive
    // the new room's name.
    Room *unsorted = f.home->containsRooms().first();
    f.controller.showEditRoomPopoverForRoom(unsorted);
    f.controller.cancelRoom();
    f.controller.showNewRoomPopover(); // after an edit, still a new room
    OWRoomEditorView *editor = f.controller.roomEditor();
    QStringList catalogue;
    // The expected titles come from the same catalogue the editor uses, so adding an icon needs no
    // change here; the order of the catalogue is the order of the menu.
    for (const auto &entry : OWRoomDataSource::roomIcons())
        catalogue << entry.value("Name");
    QCOMPARE(catalogue.first(), QStringLiteral("Box"));
    QCOMPARE(entries(editor->roomIconPopup), catalogue);
    QCOMPARE(editor->roomIconPopup->currentIndex(), 0);
    QVERIFY(editor->roomNameField->text().isEmpty());
    QVERIFY(f.controller.roomEditorPopover()->isShown());

    // The choice is made without activated(), and the saved icon still follows it: the save reads
    // the menu's current entry and does not depend on having heard of the pick.
    if (choice >= 0)
        editor->roomIconPopup->setCurrentIndex(choice);
    editor->roomNameField->setText("Attic");
    editor->saveButton->click();

    QCOMPARE(f.delegate.calls, QStringList{"roomWasSaved:Attic"});
    QVERIFY(!f.controller.roomEditorPopover()->isShown());
    QVERIFY(!f.context->hasChanges());
    QTEST(f.query("SELECT icon FROM Room WHERE name = 'Attic'").toString(), "icon");
    // The cast is sound because the single recorded call above was roomWasSaved, the one that set
    // this pointer.
    auto *attic = static_cast<Room *>(f.delegate.saved);
    QCOMPARE(attic->inBuilding(), f.home);
    QCOMPARE(unsorted->name(), QStringLiteral("Unsorted"));
}

// An icon that the catalogue does not have can't be shown, so the menu falls back to entry 0, and
// saving then stores that entry's icon: "house_old" becomes "box_front". Saving an untouched room
// can therefore change its icon.
void TestEditors::editingARoomSelectsItsIcon_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("savedIcon");
    QTest::newRow("in the catalogue") << "bed" << 3 << "bed";
    QTest::newRow("from older data") << "house_old" << 0 << "box_front";
}

void TestEditors::editingARoomSelectsItsIcon()
{
    QFETCH(QString, icon);
    Fixture f;
    Room *room = f.room("Guest Room", icon);
    // The sidebar is a window on screen, so that its position in global coordinates is settled
    // before the popover is placed against it.
    QWidget sidebar;
    sidebar.setGeometry(40, 60, 200, 400);
    sidebar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sidebar));
    f.delegate.sidebar = &sidebar;
    // The row is given in the sidebar's own coordinates, 48 pixels below its top. The popover's
    // anchor has to come out in global coordinates with the row's size unchanged, which is checked
    // below.
    f.delegate.sidebarRow = QRect(0, 48, 200, 24);

    f.controller.showEditRoomPopoverForRoom(room);
    OWRoomEditorView *editor = f.controller.roomEditor();
    QVERIFY(!f.controller.editingNewItem());
    QCOMPARE(f.controller.objectBeingEdited(), room);
    QCOMPARE(editor->roomNameField->text(), QStringLiteral("Guest Room"));
    QTEST(editor->roomIconPopup->currentIndex(), "entry");
    QCOMPARE(f.controller.roomEditorPopover()->anchorRect(),
             QRect(sidebar.mapToGlobal(QPoint(0, 48)), QSize(200, 24)));

    editor->roomNameField->setText("Study");
    f.controller.saveRoom();
    QCOMPARE(f.delegate.calls, QStringList{"roomWasSaved:Study"});
    // The same object is saved, not a copy under a new name; with "Unsorted" the store holds 2
    // rooms before and after.
    QCOMPARE(f.delegate.saved, room);
    QTEST(f.query("SELECT icon FROM Room WHERE name = 'Study'").toString(), "savedIcon");
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 2);
    QVERIFY(!f.controller.roomEditorPopover()->isShown());
}

void TestEditors::cancellingARoomStoresNothing()
{
    Fixture f;
    Room *room = f.room("Garage", "car");
    // No sidebar is set here, so the popover opens without a view to hang on.
    f.controller.showEditRoomPopoverForRoom(room);
    f.controller.roomEditor()->roomNameField->setText("Workshop");
    f.controller.roomEditor()->roomIconPopup->setCurrentIndex(0);
    f.controller.roomEditor()->cancelButton->click();
    QVERIFY(!f.controller.roomEditorPopover()->isShown());
    // Cancelling a room is not reported to the delegate, unlike cancelling a building or an item,
    // which has a call of its own.
    QVERIFY(f.delegate.calls.isEmpty());
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(room->name() + '|' + room->icon(), QStringLiteral("Garage|car"));

    f.controller.showNewRoomPopover();
    f.controller.roomEditor()->roomNameField->setText("Never");
    f.controller.cancelRoom();
    // "Unsorted" and "Garage": a new room does not exist in the store until it is saved.
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 2);
}

// --- Collections ---------------------------------------------------------------------------

void TestEditors::suggestionsFollowTheMatchType_data()
{
    // Suggestions are offered where the match is against a list, types or tags. Names and details
    // are free text and have none. They come in the order the types and tags were made, not
    // alphabetically. A number outside the menu gets the types, like match type 0.
    QTest::addColumn<int>("matchType");
    QTest::addColumn<QStringList>("suggestions");
    QTest::newRow("by type") << 0 << QStringList{"General Item", "Book"};
    QTest::newRow("by tag") << 1 << QStringList{"Red", "Fragile"};
    QTest::newRow("by name") << 2 << QStringList{};
    QTest::newRow("by details") << 3 << QStringList{};
    QTest::newRow("unknown kind") << 7 << QStringList{"General Item", "Book"};
}

void TestEditors::suggestionsFollowTheMatchType()
{
    QFETCH(int, matchType);
    Fixture f;
    f.type("General Item");
    f.type("Book");
    Tag::tagWithName("Red", "red", nullptr, *f.context);
    Tag::tagWithName("Fragile", "blue", nullptr, *f.context);

    f.controller.createNewCollection();
    OWCollectionEditorView *editor = f.controller.collectionEditor();
    QVERIFY(f.controller.collectionEditorPopover()->isShown());
    QVERIFY(editor->collectionName->text().isEmpty());
    // The kinds, in the order of the stored match types.
    QCOMPARE(entries(editor->collectionType),
             QStringList({"Items of the type", "Items tagged", "Items whose name contains",
                          "Items whose details contain", "Warranty expires within N days"}));
    QCOMPARE(editor->collectionType->currentIndex(), 0);
    QCOMPARE(entries(editor->collectionDetailField), QStringList({"General Item", "Book"}));
    // Filling an empty combo box makes Qt select the first entry and show its text, so the editor
    // has to clear the field again. Otherwise a new collection would open with "General Item"
    // already entered.
    QVERIFY(editor->collectionDetailField->currentText().isEmpty());

    // Text typed before the kind is changed: replacing the list of an editable box can overwrite
    // its text, and "Bo" has to be there after each switch.
    editor->collectionDetailField->setEditText("Bo");
    // The menu has entries 0 to 4, so 7 can't be chosen by hand and is passed straight to the
    // method that refills the suggestions.
    if (matchType < editor->collectionType->count())
        choose(editor->collectionType, matchType);
    else
        f.controller.updateCollectionDropdown(matchType);
    QTEST(entries(editor->collectionDetailField), "suggestions");
    QCOMPARE(editor->collectionDetailField->currentText(), QStringLiteral("Bo"));
}

void TestEditors::editingACollection()
{
    Fixture f;
    f.type("General Item");
    SmartCollection *collection =
        SmartCollection::collectionWithName("Old Things", ByName, "antique", f.home, *f.context);
    QWidget sidebar;
    // The view is not shown; it is there to give the popover something to be placed against.
    f.delegate.sidebar = &sidebar;

    f.controller.editCollection(collection);
    OWCollectionEditorView *editor = f.controller.collectionEditor();
    QVERIFY(!f.controller.editingNewItem());
    QCOMPARE(f.controller.objectBeingEdited(), collection);
    QCOMPARE(editor->collectionName->text(), QStringLiteral("Old Things"));
    // The menu index is the stored match type, and ByName is 2, the third entry. For that kind the
    // suggestion list is empty while the text still shows what the collection searches for.
    QCOMPARE(editor->collectionType->currentIndex(), 2);
    QCOMPARE(editor->collectionDetailField->count(), 0);
    QCOMPARE(editor->collectionDetailField->currentText(), QStringLiteral("antique"));

    editor->collectionName->setText("Books");
    // The kind is changed before the text is entered, as a user would do it. The save has to store
    // all three values together, or the collection would look for types by the old text.
    choose(editor->collectionType, 0);
    editor->collectionDetailField->setEditText("General Item");
    editor->saveButton->click();
    QCOMPARE(f.delegate.calls, QStringList{"collectionWasSaved:Books"});
    QCOMPARE(f.delegate.saved, collection);
    QVERIFY(!f.controller.collectionEditorPopover()->isShown());
    QCOMPARE(f.query("SELECT name || '|' || matchType || '|' || matchString FROM SmartCollection")
                 .toString(),
             QStringLiteral("Books|0|General Item"));

    // Cancel keeps what is stored.
    f.controller.editCollection(collection);
    // The editor pointer taken at the first opening is still good: the controller has one
    // collection editor and fills it anew each time.
    editor->collectionName->setText("Never");
    editor->cancelButton->click();
    QVERIFY(!f.controller.collectionEditorPopover()->isShown());
    QCOMPARE(collection->name(), QStringLiteral("Books"));
    // Still the one call from the save above; a cancelled collection is not reported.
    QCOMPARE(f.delegate.calls.size(), 1);
}

// A stored match type without a menu entry survives a save as long as the user does not touch the
// menu: 7 stays 7 and -1 stays -1, although the menu shows the name entry. Picking an entry
// replaces it, here with 1.
void TestEditors::collectionWithAnUnlistedMatchType_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<bool>("choose");
    QTest::addColumn<QString>("saved");
    QTest::newRow("kept on save") << qint64(7) << false << "Odd|7|lamp";
    QTest::newRow("negative kept") << qint64(-1) << false << "Odd|-1|lamp";
    QTest::newRow("replaced by a choice") << qint64(7) << true << "Odd|1|lamp";
}

void TestEditors::collectionWithAnUnlistedMatchType()
{
    QFETCH(qint64, stored);
    QFETCH(bool, choose);
    QFETCH(QString, saved);
    Fixture f;
    SmartCollection *collection =
        SmartCollection::collectionWithName("Odd", ByName, "lamp", f.home, *f.context);
    // Written directly, since the menu has no entry for such a number, and saved so that the
    // editor opens on a stored value.
    collection->setMatchType(stored);
    QVERIFY(f.context->save());
    QWidget sidebar;
    f.delegate.sidebar = &sidebar;

    // It opens on the name entry, not on an empty menu.
    f.controller.editCollection(collection);
    OWCollectionEditorView *editor = f.controller.collectionEditor();
    QCOMPARE(editor->collectionType->currentIndex(), int(ByName));
    QCOMPARE(editor->collectionDetailField->currentText(), QStringLiteral("lamp"));
    // QFETCH declares a local variable named "choose", which hides the helper of that name; the
    // call is therefore written with a leading "::".
    if (choose)
        ::choose(editor->collectionType, 1);
    editor->saveButton->click();
    QCOMPARE(f.query("SELECT name || '|' || matchType || '|' || matchString FROM SmartCollection")
                 .toString(),
             saved);
}

void TestEditors::savingANewCollection()
{
    Fixture f;
    f.controller.createNewCollection();
    OWCollectionEditorView *editor = f.controller.collectionEditor();
    editor->collectionName->setText("Electronics");
    // Entry 3 is the match on details, which offers no suggestions, so the text to look for is
    // typed freely.
    choose(editor->collectionType, 3);
    editor->collectionDetailField->setEditText("volt");
    f.controller.saveCollection();

    QCOMPARE(f.delegate.calls, QStringList{"collectionWasSaved:Electronics"});
    auto *collection = static_cast<SmartCollection *>(f.delegate.saved);
    // A new collection belongs to the building shown when it was created.
    QCOMPARE(collection->inBuilding(), f.home);
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.query("SELECT name || '|' || matchType || '|' || matchString FROM SmartCollection")
                 .toString(),
             QStringLiteral("Electronics|3|volt"));
    QVERIFY(!f.controller.collectionEditorPopover()->isShown());
}

// --- Deleting rooms and collections --------------------------------------------------------

void TestEditors::deletingTheSidebarSelection_data()
{
    // The selection is named here because data rows are built before the test's store exists; the
    // test looks the name up. The question tells room and collection apart, and an empty one means
    // that no popover opens: either the room still has items, or nothing is selected.
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("question"); // empty: no popover
    QTest::addColumn<QStringList>("alerts");
    QTest::addColumn<int>("logLines");
    QTest::newRow("empty room") << "Garage"
                                << "room?" << QStringList{} << 0;
    QTest::newRow("room with items") << "Kitchen"
                                     << "" << QStringList{roomWithItemsMessage + "||OK|sheet"} << 1;
    QTest::newRow("collection") << "Tools"
                                << "collection?" << QStringList{} << 0;
    QTest::newRow("nothing") << ""
                             << "" << QStringList{} << 0;
}

void TestEditors::deletingTheSidebarSelection()
{
    QFETCH(QString, selection);
    QFETCH(QString, question);
    Fixture f;
    Room *garage = f.room("Garage");
    f.item("Toaster", "Kitchen");
    // The second item joins the room that the first one created, and hands back a pointer to it.
    Room *kitchen = f.item("Kettle", "Kitchen")->inRoom();
    SmartCollection *tools =
        SmartCollection::collectionWithName("Tools", ByName, "T", f.home, *f.context);
    // The empty name maps to null, the delegate's answer when nothing is selected.
    const QHash<QString, ManagedObject *> objects{
        {"Garage", garage}, {"Kitchen", kitchen}, {"Tools", tools}, {"", nullptr}};
    f.delegate.selection = objects.value(selection);
    ScriptedAlerts alerts;
    OWLogCapture log;

    f.controller.deleteSelectedSourceListItem();
    QStringList shown;
    for (const OWAlertRequest &alert : alerts.alerts)
        shown << alertSummary(alert);
    QTEST(shown, "alerts");
    QTEST(int(log.count("Can't Delete Becuase Items in Room")), "logLines");
    QCOMPARE(f.controller.deleteRoomOrCollectionPopover()->isShown(), !question.isEmpty());
    if (!question.isEmpty())
        QCOMPARE(f.controller.deleteRoomOrCollectionView()->subject->text(), question);
    // Asking alone changes nothing: the three rooms "Unsorted", "Garage" and "Kitchen" are all
    // still stored, even where the popover is open and waiting.
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 3);
    QVERIFY(f.delegate.calls.isEmpty());
}

// Each row deletes one kind of object and checks that the other is left alone. The collection
// lists the toaster, yet deleting it removes neither the item nor its room, since a collection is
// a stored search.
void TestEditors::confirmingDeletesTheSelection_data()
{
    QTest::addColumn<bool>("collection");
    QTest::addColumn<QString>("roomsLeft");
    QTest::addColumn<int>("collectionsLeft");
    QTest::newRow("empty room") << false << "Kitchen,Unsorted" << 1;
    QTest::newRow("collection of listed items") << true << "Garage,Kitchen,Unsorted" << 0;
}

void TestEditors::confirmingDeletesTheSelection()
{
    QFETCH(bool, collection);
    Fixture f;
    Room *garage = f.room("Garage");
    f.item("Toaster", "Kitchen");
    SmartCollection *tools =
        SmartCollection::collectionWithName("Tools", ByName, "T", f.home, *f.context);
    // The cast gives both branches of the conditional the same type; a collection pointer and a
    // room pointer have none in common otherwise.
    f.delegate.selection = collection ? static_cast<ManagedObject *>(tools) : garage;

    f.controller.deleteSelectedSourceListItem();
    QVERIFY(f.controller.deleteRoomOrCollectionPopover()->isShown());
    f.controller.deleteRoomOrCollectionView()->confirmButton->click();

    // The pointer may still be asked after the save, as the context keeps the deleted object
    // around.
    QVERIFY(f.delegate.selection->isDeleted());
    QVERIFY(!f.context->hasChanges());
    // The inner query sorts the names, since group_concat() on the bare table promises no order.
    QTEST(
        f.query("SELECT group_concat(name) FROM (SELECT name FROM Room ORDER BY name)").toString(),
        "roomsLeft");
    QTEST(f.query("SELECT count(*) FROM SmartCollection").toInt(), "collectionsLeft");
    QCOMPARE(f.query("SELECT count(*) FROM Item").toInt(), 1);
    QVERIFY(!f.controller.deleteRoomOrCollectionPopover()->isShown());
    // One call serves both kinds: the sidebar is asked to refresh after the deletion is stored.
    QCOMPARE(f.delegate.calls, QStringList{"sourceListShouldRefresh"});
}

void TestEditors::confirmingRefusesARoomThatGainedItems()
{
    Fixture f;
    Room *garage = f.room("Garage");
    f.delegate.selection = garage;
    ScriptedAlerts alerts;
    OWLogCapture log;
    f.controller.deleteSelectedSourceListItem();
    QCOMPARE(f.controller.deleteRoomOrCollectionView()->subject->text(), QStringLiteral("room?"));

    f.item("Bicycle", "Garage"); // moved in while the question was open
    // The check for items is made again here, not just when the popover opens. The room was empty
    // when the question was asked; without the second check the bicycle would lose its room.
    f.controller.confirmDelete();
    QVERIFY(!garage->isDeleted());
    QCOMPARE(f.query("SELECT count(*) FROM Room WHERE name = 'Garage'").toInt(), 1);
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alertSummary(alerts.alerts.first()), roomWithItemsMessage + "||OK|sheet");
    QCOMPARE(log.count("Can't Delete Becuase Items in Room"), 1);
    // The question is closed although the deletion was refused, so the user does not confirm the
    // same thing again.
    QVERIFY(!f.controller.deleteRoomOrCollectionPopover()->isShown());
    QVERIFY(!f.delegate.calls.contains("sourceListShouldRefresh"));
}

// --- Items ---------------------------------------------------------------------------------

void TestEditors::newItemLocation_data()
{
    // A new item goes into the selected room. A collection is no place, so with one selected, as
    // with nothing selected, the item goes to "Unsorted".
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("location");
    QTest::newRow("nothing selected") << ""
                                      << "Unsorted";
    QTest::newRow("collection") << "Tools"
                                << "Unsorted";
    QTest::newRow("room") << "Kitchen"
                          << "Kitchen";
}

void TestEditors::newItemLocation()
{
    QFETCH(QString, selection);
    Fixture f;
    Room *kitchen = f.room("Kitchen", "cutlery");
    SmartCollection *tools =
        SmartCollection::collectionWithName("Tools", ByName, "T", f.home, *f.context);
    // The casts give the branches one type, as the conditional operator needs.
    f.delegate.selection = selection == "Kitchen" ? static_cast<ManagedObject *>(kitchen)
                           : selection == "Tools" ? static_cast<ManagedObject *>(tools)
                                                  : nullptr;
    // Leaves text in the location field as an abandoned input would. Opening a new item has to
    // replace it, or the save below would create a room called "Left over".
    f.itemPage()->itemLocation->setEditText("Left over");

    f.controller.createNewItem();
    OWItemEditorPage *page = f.itemPage();
    QCOMPARE(f.tabs.currentWidget(), page);
    QCOMPARE(page->createOrEditString->text(), QStringLiteral("Create a New Item"));
    QTEST(page->itemLocation->currentText(), "location");
    // The rooms are listed by name: "Unsorted" was created first and yet comes after "Kitchen".
    QCOMPARE(entries(page->itemLocation), QStringList({"Kitchen", "Unsorted"}));
    // The room's own entry is chosen, so that its icon shows beside the name.
    QCOMPARE(page->itemLocation->itemText(page->itemLocation->currentIndex()),
             page->itemLocation->currentText());

    f.controller.saveItem();
    auto *item = static_cast<Item *>(f.delegate.saved);
    QVERIFY(item);
    QTEST(item->inRoom()->name(), "location");
    // The location is matched with the existing room by its name, so saving does not add a second
    // room of the same name.
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 2);
}

// The preferred type comes from the user defaults as a name. When no type has that name, as with
// "Spaceship", the new item gets "General Item". The caption of the first attribute has to follow
// the type chosen.
void TestEditors::newItemType_data()
{
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("firstCaption");
    QTest::newRow("named type") << "Book"
                                << "Book"
                                << "Author";
    QTest::newRow("no such type") << "Spaceship"
                                  << "General Item"
                                  << "Make";
}

void TestEditors::newItemType()
{
    QFETCH(QString, preferred);
    Fixture f;
    f.type("General Item", {"Make", "Model", "Serial", "Color"});
    Type *book = f.type("Book", {"Author", "Publisher", "ISBN", "Edition"});
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::DefaultItemType, preferred);
    // An edit of a book leaves the menu on "Book" before the new item opens.
    Item *novel = f.item("Novel");
    novel->setIsType(book);
    f.controller.editSpecificItem(novel);

    f.controller.createNewItem();
    OWItemEditorPage *page = f.itemPage();
    QCOMPARE(entries(page->itemDetailType), QStringList({"General Item", "Book"}));
    QTEST(page->itemDetailType->currentText(), "chosen");
    // The captions are checked as well because the menu could show the right type while the labels
    // still belong to the one shown before.
    QTEST(page->attributeName[0]->text(), "firstCaption");

    page->itemName->setText("Lamp");
    f.controller.saveItem();
    QTEST(static_cast<Item *>(f.delegate.saved)->isType()->name(), "chosen");
}

void TestEditors::typeMenuFollowsTheStoreTypes()
{
    Fixture f;
    Type *general = f.type("General Item", {"Make"});
    // The event loop gets a turn here, while further down processPendingChanges() is called
    // directly. The menu has to have caught up with the store after either.
    QApplication::processEvents();
    QCOMPARE(entries(f.itemPage()->itemDetailType), QStringList{"General Item"});

    f.type("Camera", {"Lens"});
    // A renamed type keeps its place in the menu, so "Thing" still stands before "Camera".
    general->setName("Thing");
    f.context->processPendingChanges();
    QCOMPARE(entries(f.itemPage()->itemDetailType), QStringList({"Thing", "Camera"}));

    // "Camera" is chosen by name from the refreshed menu, which shows that the new entry is tied
    // to its own type and captions and is not just a title.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::DefaultItemType, "Camera");
    f.controller.createNewItem();
    QCOMPARE(f.itemPage()->itemDetailType->currentText(), QStringLiteral("Camera"));
    QCOMPARE(f.itemPage()->attributeName[0]->text(), QStringLiteral("Lens"));
}

void TestEditors::unknownDateOpensChecked()
{
    Fixture f;
    Item *heirloom = f.item("Heirloom");
    // An unknown date is stored as the distant past, not as an empty one; the editor shows it as a
    // checked box and displayDate() as "Unknown".
    heirloom->setDate(OWFormatting::distantPast());
    Item *sofa = f.item("Sofa");
    const QDateTime tenYearsAgo = pinnedNow.addYears(-10);
    sofa->setDate(tenYearsAgo);
    QVERIFY(f.context->save());
    OWItemEditorPage *page = f.itemPage();

    f.controller.editSpecificItem(heirloom);
    QVERIFY(page->unknownDateCheckBox->isChecked());
    QVERIFY(page->dateAcquired->isHidden());
    // The picker is disabled as well as hidden, so it can't get the keyboard while the date is
    // unknown.
    QVERIFY(!page->dateAcquired->isEnabled());
    // Saving without a change has to keep the marker. If the hidden picker's value were replaced
    // by today's date, the item would silently gain an acquisition date.
    f.controller.saveItem();
    QCOMPARE(heirloom->date(), OWFormatting::distantPast());
    QCOMPARE(heirloom->displayDate(), QStringLiteral("Unknown"));

    // The same page is used after an item with an unknown date, so the box, the visibility and the
    // enabled state all have to be set back.
    f.controller.editSpecificItem(sofa);
    QVERIFY(!page->unknownDateCheckBox->isChecked());
    QVERIFY(!page->dateAcquired->isHidden());
    QVERIFY(page->dateAcquired->isEnabled());
    QCOMPARE(page->dateAcquired->dateValue(), tenYearsAgo);
    f.controller.saveItem();
    QCOMPARE(sofa->date(), tenYearsAgo);
}

// The editor's count is the number of whole days plus 1, and a date is known when the count lies
// strictly between -50,000 and 50,000. So 49,998 days ahead count as 49,999, known, and 49,999
// days as 50,000, unknown. Backwards, -50,000 days count as -49,999, known, and -50,001 as
// -50,000, unknown.
void TestEditors::knownDateBand_data()
{
    QTest::addColumn<qint64>("wholeDays");
    QTest::addColumn<qint64>("dayCount"); // as the editor counts, with the added 1
    QTest::addColumn<bool>("unknown");
    QTest::newRow("49,999 ahead") << qint64(49998) << qint64(49999) << false;
    QTest::newRow("50,000 ahead") << qint64(49999) << qint64(50000) << true;
    QTest::newRow("-49,999 back") << qint64(-50000) << qint64(-49999) << false;
    QTest::newRow("-50,000 back") << qint64(-50001) << qint64(-50000) << true;
}

void TestEditors::knownDateBand()
{
    QFETCH(qint64, wholeDays);
    QFETCH(bool, unknown);
    Fixture f;
    const QDateTime date = daysFromNow(wholeDays);
    // Checks the count itself first, so that a failure shows whether the counting or the limit is
    // off.
    QTEST(OWInterfaceActionsController::daysBetween(OWClock::now(), date), "dayCount");
    Item *item = f.item("Clock");
    item->setDate(date);

    f.controller.editSpecificItem(item);
    QCOMPARE(f.itemPage()->unknownDateCheckBox->isChecked(), unknown);
    QCOMPARE(f.itemPage()->dateAcquired->isHidden(), unknown);
    // The picker ends holding the stored date either way.
    QCOMPARE(f.itemPage()->dateAcquired->dateValue(), date);
}

void TestEditors::uncheckingUnknownDateSetsToday()
{
    Fixture f;
    Item *item = f.item("Chair");
    item->setDate(QDateTime(QDate(2015, 5, 5), QTime(10, 0), Qt::UTC));
    f.controller.editSpecificItem(item);
    OWItemEditorPage *page = f.itemPage();

    // setChecked() emits toggled() but not clicked(), so the page has to react to the change of
    // state for this to work.
    page->unknownDateCheckBox->setChecked(true);
    QVERIFY(page->dateAcquired->isHidden());
    QCOMPARE(page->dateAcquired->dateValue(), OWFormatting::distantPast());
    page->unknownDateCheckBox->setChecked(false);
    QVERIFY(!page->dateAcquired->isHidden());
    QVERIFY(page->dateAcquired->isEnabled());
    f.controller.saveItem();
    // Unchecking does not bring back the date of 2015: checking the box had already replaced it
    // with the distant past, and unchecking puts in the current time.
    QCOMPARE(item->date(), pinnedNow);
}

void TestEditors::noWarrantyEmptiesAndDisablesTheFields()
{
    Fixture f;
    Item *item = f.item("Fridge");
    item->setWarrantyA(2);
    item->setWarrantyB(Item::Years);
    item->setWarrantyContact("555-0100");
    item->setWarrantyProvider("ColdCo");
    QVERIFY(f.context->save());
    OWItemEditorPage *page = f.itemPage();
    // The three fields are gathered in an array because they have to change together; each check
    // names the field that failed.
    QLineEdit *const fields[] = {page->itemWarrantyA, page->itemWarrantyContact,
                                 page->itemWarrantyProvider};

    f.controller.editSpecificItem(item);
    QCOMPARE(page->itemWarrantyB->currentIndex(), int(Item::Years));
    for (QLineEdit *field : fields)
        QVERIFY2(field->isEnabled() && !field->text().isEmpty(), qPrintable(field->objectName()));

    // Choosing entry 0, no warranty, empties the fields as well as disabling them, so a length or
    // contact that can no longer be seen is not saved.
    choose(page->itemWarrantyB, 0);
    for (QLineEdit *field : fields)
        QVERIFY2(!field->isEnabled() && field->text().isEmpty(), qPrintable(field->objectName()));
    // Going back to a warranty enables the fields but does not restore the old text.
    choose(page->itemWarrantyB, int(Item::Months));
    for (QLineEdit *field : fields)
        QVERIFY2(field->isEnabled() && field->text().isEmpty(), qPrintable(field->objectName()));
    choose(page->itemWarrantyB, 0);

    f.controller.saveItem();
    // In SQL one NULL would make the whole joined text NULL, so the result "0|0||" also shows that
    // the contact and the provider are stored as empty text.
    QCOMPARE(f.query("SELECT warrantyA || '|' || warrantyB || '|' || warrantyContact || '|' || "
                     "warrantyProvider FROM Item")
                 .toString(),
             QStringLiteral("0|0||"));

    // A new item after an edit with a warranty starts without one: New Item asks about the
    // edit first, and Don't Save lets it go.
    f.controller.editSpecificItem(item);
    choose(page->itemWarrantyB, int(Item::Lifetime));
    page->itemWarrantyProvider->setText("ColdCo");
    ScriptedAlerts alerts;
    // The number is the position of the answer among the alert's buttons, counted from 0. It has
    // to be queued before createNewItem(), which asks its question straight away.
    alerts.answers.enqueue(1); // Don't Save
    f.controller.createNewItem();
    QCOMPARE(alerts.alerts.size(), 1);
    QVERIFY(alerts.alerts.first().message.contains(QStringLiteral("Fridge")));
    // Don't Save dropped the lifetime warranty, so the row still holds what was saved before; the
    // checks that follow show that it did not carry over to the new item either.
    QCOMPARE(f.query("SELECT warrantyB FROM Item").toInt(), 0);
    QCOMPARE(page->itemWarrantyB->currentIndex(), 0);
    for (QLineEdit *field : fields)
        QVERIFY2(!field->isEnabled() && field->text().isEmpty(), qPrintable(field->objectName()));
}

// One row types the amount plainly and the other with grouping commas; both must give the same
// number, to the cent.
void TestEditors::valueKeepsTheCents_data()
{
    QTest::addColumn<bool>("newItem");
    QTest::addColumn<QString>("typed");
    QTest::newRow("new item") << true << "1234567.89";
    QTest::newRow("edited item") << false << "1,234,567.89";
}

void TestEditors::valueKeepsTheCents()
{
    QFETCH(bool, newItem);
    QFETCH(QString, typed);
    Fixture f;
    if (newItem) {
        f.controller.createNewItem();
        QCOMPARE(f.itemPage()->itemValue->text(), QStringLiteral("0.00"));
    } else {
        f.controller.editSpecificItem(f.item("Painting"));
    }
    f.itemPage()->itemName->setText("Painting");
    f.itemPage()->itemValue->setText(typed);
    f.controller.saveItem();
    QVERIFY(static_cast<Item *>(f.delegate.saved)->value() == 1234567.89);
    // The value is compared exactly in memory and in the store, since QCOMPARE would let a small
    // rounding difference pass.
    QVERIFY(f.query("SELECT value FROM Item").toDouble() == 1234567.89);

    // Opening it again shows the cents, and saving unchanged keeps them.
    f.controller.editSpecificItem(static_cast<Item *>(f.delegate.saved));
    QCOMPARE(f.itemPage()->itemValue->text(), QStringLiteral("1,234,567.89"));
    f.controller.saveItem();
    QVERIFY(f.query("SELECT value FROM Item").toDouble() == 1234567.89);
}

void TestEditors::claimFieldsAreSavedAndShownAgain_data()
{
    QTest::addColumn<bool>("newItem");
    QTest::newRow("new item") << true;
    QTest::newRow("edited item") << false;
}

// Quantity, replacement cost, where bought and condition reach the store and come back into
// the page; an emptied replacement cost is none, not nothing.
void TestEditors::claimFieldsAreSavedAndShownAgain()
{
    QFETCH(bool, newItem);
    Fixture f;
    if (newItem) {
        f.controller.createNewItem();
        // A new item starts as one piece, without a condition and with an empty replacement cost.
        // The empty field is not the same as "0.00", which is what the ordinary value starts with.
        QCOMPARE(f.itemPage()->itemQuantity->value(), 1);
        QCOMPARE(f.itemPage()->itemCondition->currentIndex(), 0);
        QVERIFY(f.itemPage()->itemReplacementValue->text().isEmpty());
        f.itemPage()->itemName->setText("Chairs");
    } else {
        f.controller.editSpecificItem(f.item("Painting"));
    }
    OWItemEditorPage *page = f.itemPage();
    page->itemQuantity->setValue(6);
    page->itemReplacementValue->setText("1,250.50");
    page->itemPurchasePlace->setText("Furniture Barn");
    // The menu index is the stored condition: Good is entry 3, the number that appears in the row
    // read back below.
    choose(page->itemCondition, Item::Good);
    f.controller.saveItem();
    auto *item = static_cast<Item *>(f.delegate.saved);
    QVERIFY(item);
    QCOMPARE(item->quantity(), 6);
    QCOMPARE(item->replacementValue(), 1250.5);
    QCOMPARE(item->purchasePlace(), QStringLiteral("Furniture Barn"));
    QCOMPARE(item->condition(), Item::Good);
    QCOMPARE(f.query(QStringLiteral("SELECT quantity || '|' || replacementValue || '|' || "
                                    "purchasePlace || '|' || condition FROM Item WHERE uid = '%1'")
                         .arg(item->uid()))
                 .toString(),
             QStringLiteral("6|1250.5|Furniture Barn|3"));

    f.controller.editSpecificItem(item);
    QCOMPARE(page->itemQuantity->value(), 6);
    QCOMPARE(page->itemReplacementValue->text(), QStringLiteral("1,250.50"));
    QCOMPARE(page->itemPurchasePlace->text(), QStringLiteral("Furniture Barn"));
    QCOMPARE(page->itemCondition->currentIndex(), int(Item::Good));
    page->itemReplacementValue->clear();
    choose(page->itemCondition, 0);
    f.controller.saveItem();
    // Emptying the field removes the value altogether, which hasReplacementValue() can tell from a
    // cost of zero. The quantity, which was not touched, stays at 6.
    QVERIFY(!item->hasReplacementValue());
    QCOMPARE(item->condition(), Item::NoCondition);
    QCOMPARE(item->quantity(), 6);
}

// Each row names a line edit by its object name, what is typed there and the exact message. The
// messages depend on the kind of field: amounts, the warranty length, the floor area and the year
// each have their own limits.
void TestEditors::badInputIsRefused_data()
{
    QTest::addColumn<bool>("building"); // the building editor, or the item editor
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    const QString notAnAmount = QString::fromUtf8("\u201C%1\u201D is not an amount. Type an "
                                                  "amount such as 1,234.50.");
    QTest::newRow("letters") << false << "itemValue"
                             << "abc" << notAnAmount.arg("abc");
    QTest::newRow("a number and letters") << false << "itemValue"
                                          << "5 apples" << notAnAmount.arg("5 apples");
    // 1e309 is beyond the largest double, about 1.8e308, while 1e308 still fits. Both are amounts
    // that are too large rather than text that is no amount, so both get the message about the
    // limit.
    QTest::newRow("beyond double") << false << "itemValue"
                                   << "1e309"
                                   << "An amount can be at most $999,999,999,999.99.";
    QTest::newRow("too large") << false << "itemValue"
                               << "1e308"
                               << "An amount can be at most $999,999,999,999.99.";
    QTest::newRow("negative") << false << "itemValue"
                              << "-5" << QString::fromUtf8("An amount can\u2019t be negative.");
    QTest::newRow("replacement cost") << false << "itemReplacementValue"
                                      << "new one" << notAnAmount.arg("new one");
    QTest::newRow("warranty length") << false << "itemWarrantyA"
                                     << "two"
                                     << "The warranty length must be a whole number from 0 to "
                                        "9999.";
    QTest::newRow("building price") << true << "purchasePrice"
                                    << "lots" << notAnAmount.arg("lots");
    // A negative floor area gets the message about the permitted range; there is no separate
    // wording for it as there is for amounts.
    QTest::newRow("floor area") << true << "squareFootage"
                                << "-30"
                                << "The floor area must be a whole number from 0 to 999999999.";
    // The year has to be a whole number, so a decimal fraction is refused rather than cut off.
    QTest::newRow("year built") << true << "yearBuilt"
                                << "1978.5"
                                << "The year built must be a year from 0 to 9999.";
}

// Input that cannot be read keeps the editor open with the user's text, marks the field,
// says why, and leaves the stored object as it was.
void TestEditors::badInputIsRefused()
{
    QFETCH(bool, building);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    ScriptedAlerts alerts;
    Fixture f;
    // Known values are stored in both objects first, so the checks after the refusal can tell that
    // nothing was written, not even the fields that were readable.
    f.home->setPurchasePrice(250000);
    Item *painting = f.item("Painting");
    painting->setValue(42.5);
    painting->setWarrantyB(Item::Years);
    painting->setWarrantyA(2);
    QVERIFY(f.context->save());
    QWidget *page = nullptr;
    if (building) {
        f.controller.showEditBuildingScreen();
        page = f.buildingPage();
    } else {
        f.controller.editSpecificItem(painting);
        page = f.itemPage();
    }
    // Looks the field up by its object name. Renaming a field in the page needs the same change in
    // the data rows, or the check below fails.
    auto *edit = page->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setText(typed);

    if (building)
        f.controller.saveBuilding();
    else
        f.controller.saveItem();
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, message);
    QVERIFY(f.delegate.calls.isEmpty());
    QCOMPARE(f.tabs.currentWidget(), page);
    QCOMPARE(edit->text(), typed);
    QVERIFY(OWFieldCheck::isMarkedRefused(edit));
    // All input is checked before any property is set, so a refusal leaves no half-written object
    // in the context.
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(painting->value(), 42.5);
    QCOMPARE(painting->warrantyA(), qint64(2));
    QCOMPARE(f.home->purchasePrice(), 250000.0);

    // Typing clears the mark; a readable value then saves.
    QTest::keyClick(edit, Qt::Key_Backspace);
    // The mark goes away as soon as the user edits the field, without waiting for another save.
    QVERIFY(!OWFieldCheck::isMarkedRefused(edit));
    // 12 is valid for every field in the table, be it an amount, a warranty length, an area or a
    // year, so one value serves all rows.
    edit->setText("12");
    if (building)
        f.controller.saveBuilding();
    else
        f.controller.saveItem();
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(f.delegate.calls.size(), 1);
}

void TestEditors::namesAreHeldToTheirLimit()
{
    Fixture f;
    f.controller.createNewItem();
    QLineEdit *name = f.itemPage()->itemName;
    // Longer than the limit, so the field cuts the text and explains in its tooltip why typing
    // stopped. A shorter name removes the tooltip again.
    name->setText(QString(250, QLatin1Char('x')));
    QCOMPARE(name->text().size(), OWInputLimits::kMaximumNameLength);
    QCOMPARE(name->toolTip(), OWFieldCheck::nameLimitText());
    name->setText("Lamp");
    QVERIFY(name->toolTip().isEmpty());
    // The other name fields are checked for the same limit without typing into them; those of the
    // popovers are found by their object names.
    for (QLineEdit *other :
         {f.buildingPage()->buildingName,
          f.controller.roomEditorPopover()->findChild<QLineEdit *>("roomNameField"),
          f.controller.collectionEditorPopover()->findChild<QLineEdit *>("collectionName")})
        QCOMPARE(other->maxLength(), OWInputLimits::kMaximumNameLength);
}

void TestEditors::savingTagsOfANewItem()
{
    Fixture f;
    // "Gift" exists before the item is edited, in red, while "Fragile" does not exist yet.
    Tag::tagWithName("Gift", "red", nullptr, *f.context);
    f.controller.createNewItem();
    OWItemEditorPage *page = f.itemPage();
    QVERIFY(page->itemWarrantyTags->tokens().isEmpty());
    page->itemName->setText("Vase");
    // Saving has to reuse the existing tag and create the missing one. It also has to take in the
    // text still in the input line, which repeats "Fragile", without attaching the tag twice.
    page->itemWarrantyTags->setTokens({"Gift", "Fragile"});
    page->itemWarrantyTags->lineEdit()->setText("Fragile"); // typed again, not yet committed
    f.controller.saveItem();

    auto *vase = static_cast<Item *>(f.delegate.saved);
    QCOMPARE(tagNames(vase), QStringList({"Fragile", "Gift"}));
    // "Gift" keeps its red colour, which shows that it was not made anew; the tag created by the
    // save gets blue.
    QCOMPARE(f.query("SELECT group_concat(name || ':' || color) FROM (SELECT * FROM Tag ORDER BY "
                     "name)")
                 .toString(),
             QStringLiteral("Fragile:blue,Gift:red"));
    // One row for each pair of item and tag: the repeated "Fragile" added no third.
    QCOMPARE(f.query("SELECT count(*) FROM Item_containsTags").toInt(), 2);
}

void TestEditors::removingEveryTagLeavesNone()
{
    Fixture f;
    Item *item = f.item("Vase", "Unsorted", {"Gift", "Fragile"});
    f.controller.editSpecificItem(item);
    QStringList shown = f.itemPage()->itemWarrantyTags->tokens();
    // Sorted because the order in which the tags are shown is not what is tested.
    shown.sort();
    QCOMPARE(shown, QStringList({"Fragile", "Gift"}));

    f.itemPage()->itemWarrantyTags->setTokens({});
    f.controller.saveItem();
    QVERIFY(item->containsTags().isEmpty());
    // The links between the item and its tags are gone, not just hidden in the editor.
    QCOMPARE(f.query("SELECT count(*) FROM Item_containsTags").toInt(), 0);
    QCOMPARE(f.query("SELECT count(*) FROM Tag").toInt(), 2); // the tags themselves stay
}

void TestEditors::newRoomNameMovesTheItem()
{
    Fixture f;
    Item *item = f.item("Skis", "Garage");
    Room *garage = item->inRoom();
    f.controller.editSpecificItem(item);
    QCOMPARE(f.itemPage()->itemLocation->currentText(), QStringLiteral("Garage"));

    // A location that no room of the building has makes a new room there, with the default icon.
    f.itemPage()->itemLocation->setEditText("Attic");
    f.controller.saveItem();
    QCOMPARE(item->inRoom()->name(), QStringLiteral("Attic"));
    QCOMPARE(item->inRoom()->icon(), QStringLiteral("box_front"));
    QCOMPARE(item->inRoom()->inBuilding(), f.home);
    // Both sides of the relation have to agree: the item points to "Attic", and "Garage" no longer
    // lists it.
    QVERIFY(garage->containsItems().isEmpty());
    QCOMPARE(f.query("SELECT r.name FROM Item i JOIN Room r ON r.id = i.inRoom").toString(),
             QStringLiteral("Attic"));
    // "Unsorted", "Garage" and "Attic": a room that has lost its last item is not removed.
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 3);
}

void TestEditors::attributeFiveIsNeverTouched()
{
    Fixture f;
    Item *old = f.item("Radio");
    // The page has fields for attributes 1 to 4, at the indexes 0 to 3, and none for the fifth. A
    // save that wrote all five from the page would wipe this value.
    old->setAttribute(5, "kept");
    QVERIFY(f.context->save());
    f.controller.editSpecificItem(old);
    f.itemPage()->itemDetailAttribute[0]->setText("Philips");
    f.controller.saveItem();
    QCOMPARE(old->attribute(1), QStringLiteral("Philips"));
    QCOMPARE(old->attribute(5), QStringLiteral("kept"));

    f.controller.createNewItem();
    f.itemPage()->itemName->setText("TV");
    f.itemPage()->itemDetailAttribute[3]->setText("black");
    f.controller.saveItem();
    auto *tv = static_cast<Item *>(f.delegate.saved);
    QCOMPARE(tv->attribute(4), QStringLiteral("black"));
    // A new item leaves the fifth attribute empty, even though the item edited before had one.
    QVERIFY(tv->attribute(5).isEmpty());
}

// The same edit is saved once normally and once while another connection holds the store, to
// compare what is logged, told and kept.
void TestEditors::savingAnEditLogsTheOutcome_data()
{
    QTest::addColumn<bool>("storeLocked");
    QTest::newRow("saved") << false;
    QTest::newRow("store locked") << true;
}

void TestEditors::savingAnEditLogsTheOutcome()
{
    QFETCH(bool, storeLocked);
    Fixture f;
    Item *item = f.item("Desk");
    f.controller.editSpecificItem(item);
    QCOMPARE(f.itemPage()->createOrEditString->text(), QStringLiteral("Edit Item"));
    f.itemPage()->itemName->setText("Writing Desk");

    SqliteDatabase other;
    if (storeLocked) {
        QVERIFY(other.open(f.store.path(), SqliteDatabase::OpenMode::ReadWrite));
        // An exclusive transaction on a second connection keeps the controller's connection from
        // writing, which makes the save fail in a way that can later be undone.
        QVERIFY(other.exec("BEGIN EXCLUSIVE"));
    }
    ScriptedAlerts alerts;
    OWLogCapture log;
    f.itemPage()->saveButton->click();
    // One line starting with "Error = " is logged for each save, whether it worked or not. After a
    // successful save nothing follows the equals sign.
    const QStringList errors = log.lines().filter(QRegularExpression("^Error = "));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first() == QLatin1String("Error = "), !storeLocked);
    QCOMPARE(f.context->hasChanges(), storeLocked); // a failed save keeps the change pending
    // The item in memory has its new name in both cases; a failure concerns the store alone.
    QCOMPARE(item->name(), QStringLiteral("Writing Desk"));
    if (!storeLocked) {
        QCOMPARE(f.delegate.calls, QStringList{"itemWasSaved:Writing Desk"});
        QVERIFY(alerts.errors.isEmpty());
        // The rest deals with the failed save, its message and the second attempt.
        return;
    }
    // The failure is presented once, with what to do; the editor stays open with the input.
    QCOMPARE(f.delegate.calls, QStringList{});
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(alerts.errors.first().failureReason.contains("database is locked"));
    QVERIFY(alerts.errors.first().failureReason.contains("Close it, then save again"));
    QCOMPARE(f.tabs.currentWidget(), f.itemPage());
    QCOMPARE(f.itemPage()->itemName->text(), QStringLiteral("Writing Desk"));
    // The editor still counts as having unsaved input, so closing it or opening another item would
    // ask first and not lose the edit.
    QVERIFY(f.controller.editorWithUnsavedInput());

    // Once the other connection lets go, Save stores the same edit, once.
    QVERIFY(other.exec("ROLLBACK"));
    f.itemPage()->saveButton->click();
    QCOMPARE(f.delegate.calls, QStringList{"itemWasSaved:Writing Desk"});
    // Still the one error from the first attempt; the second save added none.
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.query("SELECT name FROM Item").toString(), QStringLiteral("Writing Desk"));
    QVERIFY(!f.controller.editorWithUnsavedInput());
}

void TestEditors::cancellingAnItemStoresNothing()
{
    Fixture f;
    Item *item = f.item("Lamp");
    f.controller.editSpecificItem(item);
    f.itemPage()->itemName->setText("Changed");
    // On a save this name would create a room. The count of 1 at the end shows that Cancel did
    // not.
    f.itemPage()->itemLocation->setEditText("Nowhere");
    f.itemPage()->cancelButton->click();
    QCOMPARE(f.delegate.calls, QStringList{"itemEditsWereCanceled"});
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(item->name(), QStringLiteral("Lamp"));
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 1);
}

// --- Photo well ----------------------------------------------------------------------------

void TestEditors::photoWellMenu()
{
    Fixture f;
    CBEditableImageView *well = f.itemPage()->photoWell;
    QImage photo(16, 16, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // The photo is set through the controller and seen in the well; clearing it below goes the
    // other way, from the well's menu to the controller.
    f.controller.setMainImage(photo);
    QCOMPARE(well->image(), photo);

    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // The menu belongs to the caller, hence the unique_ptr. Each call builds a new one, so keeping
    // or deleting one menu does not affect the next.
    std::unique_ptr<QMenu> menu(well->menuForEvent(&click));
    QVERIFY(menu);
    std::unique_ptr<QMenu> again(well->menuForEvent(&click));
    QVERIFY(again.get() != menu.get());
    QCOMPARE(menu->title(), QStringLiteral("Editable Image View Context Menu"));
    QStringList titles;
    // The ampersands mark the keyboard shortcuts and are part of the compared text, as is the
    // single ellipsis character.
    for (const QAction *action : menu->actions())
        titles << action->text();
    QCOMPARE(titles, QStringList({QStringLiteral("&Edit Image\u2026"), "&Clear Image"}));

    menu->actions().at(1)->trigger();
    QVERIFY(f.controller.mainImage().isNull());
    QVERIFY(well->image().isNull());
}

// "cleared" says whether the photo is gone afterwards, "swallowed" whether the key stopped at the
// well. The two differ for Space, which is taken but clears nothing, and for keys held down: the
// repeats are taken without any effect, so holding Delete does not act again and again.
void TestEditors::photoWellKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<bool>("swallowed");
    QTest::newRow("enter") << int(Qt::Key_Enter) << "\r" << false << true << true;
    // The key code says nothing here, so the well has to recognise the key by its text.
    QTest::newRow("line feed") << int(Qt::Key_unknown) << "\n" << false << true << true;
    QTest::newRow("return") << int(Qt::Key_Return) << "\r" << false << true << true;
    QTest::newRow("space opens the menu") << int(Qt::Key_Space) << " " << false << false << true;
    QTest::newRow("delete") << int(Qt::Key_Delete) << "\x7f" << false << true << true;
    QTest::newRow("held space") << int(Qt::Key_Space) << " " << true << false << true;
    QTest::newRow("held delete") << int(Qt::Key_Delete) << "\x7f" << true << false << true;
    QTest::newRow("letter") << int(Qt::Key_A) << "a" << false << false << false;
    QTest::newRow("arrow") << int(Qt::Key_Left) << "" << false << false << false;
}

void TestEditors::photoWellKeys()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, swallowed);
    Fixture f;
    QImage photo(16, 16, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    f.controller.setMainImage(photo);
    CBEditableImageView *well = f.itemPage()->photoWell;

    // A key the well does not take goes on to the widgets around it.
    KeyRecorder around;
    well->parentWidget()->installEventFilter(&around);

    // The event is built by hand because the key code, the text and the repeat flag have to be set
    // independently of each other.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, autoRepeat);
    // QApplication passes a key press that a widget ignores on to its parent, where the recorder
    // sits. An empty record therefore means that the well accepted the key.
    QApplication::sendEvent(well, &press);
    QTEST(f.controller.mainImage().isNull(), "cleared");
    QCOMPARE(around.keys.isEmpty(), swallowed);
    // Space opens the photo menu, as a click does.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    // A repeated Space must not open the menu, or holding the key down would keep opening it. The
    // menu is open although sendEvent() has returned, so it does not block the program while it is
    // shown.
    QCOMPARE(menu != nullptr, key == Qt::Key_Space && !autoRepeat);
    if (menu) {
        QCOMPARE(menu->objectName(), QStringLiteral("editableImageViewMenu"));
        QCOMPARE(menu->actions().size(), 2);
        // An open popup would still be the active one when the next row looks for it.
        menu->close();
    }
}

// --- Deleting an item ----------------------------------------------------------------------

void TestEditors::deletingAnItem()
{
    Fixture f;
    Item *item = f.item("Toaster", "Kitchen");
    f.item("Kettle", "Kitchen");
    QPushButton trash("Trash");
    // Hands over the delete button alone; the other two buttons are null, which the controller has
    // to accept.
    f.controller.setItemButtons(nullptr, nullptr, &trash);
    f.delegate.shownItem = item;
    bool deletedButNotSaved = false;
    QString roomSeen;
    // The delegate is told between the deletion in memory and the save: the item is marked as
    // deleted while the store still has both rows. It can still read the item's room then, for
    // example to decide what to show next.
    f.delegate.onItemWasDeleted = [&](Item *deleted) {
        deletedButNotSaved = deleted->isDeleted() && f.context->hasChanges() &&
                             f.query("SELECT count(*) FROM Item").toInt() == 2;
        roomSeen = deleted->inRoom() ? deleted->inRoom()->name() : QString();
    };

    trash.click();
    QVERIFY(f.controller.deleteItemPopover()->isShown());
    f.controller.cancelDeleteItem();
    QVERIFY(!f.controller.deleteItemPopover()->isShown());
    QVERIFY(!item->isDeleted());

    // The same action as the button, called directly to ask again after the cancelled first
    // attempt.
    f.controller.deleteItem();
    f.controller.confirmDeleteItem();
    QCOMPARE(f.delegate.calls, QStringList{"itemWasDeleted:Toaster"});
    QVERIFY(deletedButNotSaved);
    QCOMPARE(roomSeen, QStringLiteral("Kitchen"));
    // Once the delegate has returned, the controller saves the deletion itself.
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.query("SELECT group_concat(name) FROM Item").toString(), QStringLiteral("Kettle"));
    QVERIFY(!f.controller.deleteItemPopover()->isShown());
}

void TestEditors::confirmingWithoutAnItemDoesNothing()
{
    Fixture f;
    f.item("Kettle", "Kitchen");
    int saves = 0;
    // Counts real saves: a save without changes could not be told from no save at all by looking
    // at the rows.
    QObject::connect(f.context.get(), &ObjectContext::didSave, [&] { ++saves; });
    const quint64 changes = f.context->changeCount();
    // Already the default, set to make the case plain: the user asks to delete while no item is
    // shown.
    f.delegate.shownItem = nullptr;

    f.controller.deleteItem();
    f.controller.confirmDeleteItem();
    QVERIFY(f.delegate.calls.isEmpty());
    QCOMPARE(saves, 0);
    // The change count is unchanged as well, so nothing was altered in memory and then left
    // unsaved.
    QCOMPARE(f.context->changeCount(), changes);
    QCOMPARE(f.query("SELECT count(*) FROM Item").toInt(), 1);
    QVERIFY(!f.controller.deleteItemPopover()->isShown());
}

void TestEditors::popoversHangBelowTheirButtons_data()
{
    QTest::addColumn<bool>("nearTheBottom");
    QTest::newRow("room on both sides") << false;
    QTest::newRow("no room below") << true;
}

void TestEditors::popoversHangBelowTheirButtons()
{
    QFETCH(bool, nearTheBottom);
    Fixture f;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPushButton trash("Trash");
    // The button is 24 pixels high. With its top 40 pixels above the bottom of the screen, fewer
    // than 20 pixels remain below it, too few for the popover; in the middle of the screen there
    // is room on both sides.
    trash.setGeometry(screen.left() + 200,
                      nearTheBottom ? screen.bottom() - 40 : screen.center().y(), 60, 24);
    trash.show();
    // The button's place on the screen is settled once the window is exposed, and the anchor is
    // computed from that place.
    QVERIFY(QTest::qWaitForWindowExposed(&trash));
    f.controller.setItemButtons(nullptr, nullptr, &trash);
    f.delegate.shownItem = f.item("Kettle");

    f.controller.deleteItem();
    OWPopover *popover = f.controller.deleteItemPopover();
    QVERIFY(popover->isShown());
    const QRect anchor(trash.mapToGlobal(QPoint(0, 0)), trash.size());
    QCOMPARE(popover->anchorRect(), anchor);
    if (nearTheBottom) {
        // The popover goes above rather than being pushed up over the button: its bottom edge has
        // to stay clear of the button's top.
        QCOMPARE(popover->shownEdge(), OWPopover::Edge::Above);
        QVERIFY(popover->geometry().bottom() < anchor.top());
    } else {
        QCOMPARE(popover->shownEdge(), OWPopover::Edge::Below);
        QVERIFY(popover->geometry().top() > anchor.bottom());
    }
    QVERIFY(screen.contains(popover->geometry()));
}

void TestEditors::returnSavesAndEscapeCancels_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("focus"); // the control that has the keyboard
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // what the delegate hears; empty: nothing
    // Return on the main keyboard and Enter on the keypad are two different key codes in Qt, so
    // each control is tried with both. The controls are those that might keep the key for
    // themselves, such as menus, the date field and an editable box.
    for (const char *key : {"Return", "Enter"}) {
        const int code = QByteArray(key) == "Return" ? Qt::Key_Return : Qt::Key_Enter;
        QTest::addRow("building, name, %s", key)
            << "building"
            << "buildingName" << code << "buildingWasSaved:Lake House";
        QTest::addRow("building, ownership menu, %s", key)
            << "building"
            << "buildingOwnership" << code << "buildingWasSaved:Lake House";
        QTest::addRow("building, date, %s", key)
            << "building"
            << "purchaseDate" << code << "buildingWasSaved:Lake House";
        QTest::addRow("room, icon menu, %s", key)
            << "room"
            << "roomIconPopup" << code << "roomWasSaved:Lake House";
        QTest::addRow("collection, match field, %s", key)
            << "collection"
            << "collectionDetailField" << code << "collectionWasSaved:Lake House";
    }
    // Escape on the building page is reported to the delegate as a cancel, while cancelling a room
    // or a collection just closes the popover, so those rows expect no call.
    QTest::newRow("building, Escape")
        << "building"
        << "purchasePrice" << int(Qt::Key_Escape) << "buildingEditsWereCanceled";
    QTest::newRow("room, Escape") << "room"
                                  << "roomIconPopup" << int(Qt::Key_Escape) << "";
    QTest::newRow("collection, Escape") << "collection"
                                        << "collectionType" << int(Qt::Key_Escape) << "";
}

void TestEditors::returnSavesAndEscapeCancels()
{
    QFETCH(QString, editor);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, expected);
    Fixture f;
    // The building page has to be visible to receive keys. The room and collection editors open in
    // popovers of their own.
    f.tabs.show();
    QWidget *form = nullptr;
    QLineEdit *name = nullptr;
    OWPopover *popover = nullptr;
    if (editor == "building") {
        f.controller.showEditBuildingScreen();
        form = f.buildingPage();
        name = f.buildingPage()->buildingName;
    } else if (editor == "room") {
        f.controller.showNewRoomPopover();
        popover = f.controller.roomEditorPopover();
        form = popover;
        name = f.controller.roomEditor()->roomNameField;
    } else {
        f.controller.createNewCollection();
        popover = f.controller.collectionEditorPopover();
        form = popover;
        name = f.controller.collectionEditor()->collectionName;
    }
    // Save is disabled without a name, so Return would do nothing in a new room or collection.
    name->setText("Lake House");
    auto *control = form->findChild<QWidget *>(focus);
    QVERIFY2(control, qPrintable(focus));
    // The key goes where a person's key goes: to the control's own focus widget.
    QWidget *target = control->focusProxy() ? control->focusProxy() : control;
    // In an editable combo box the keys go to its line edit, not to the box, and a date or number
    // field works the same way. Sending them to the outer widget would skip the path that a user's
    // key takes.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        target = combo->lineEdit();
    if (auto *spin = qobject_cast<QAbstractSpinBox *>(control))
        target = spin->findChild<QLineEdit *>();
    QVERIFY(target);

    // Escape on the building page, whose name was typed, asks first; Don't Save cancels.
    ScriptedAlerts alerts;
    // Queued in every row, though just the building page with Escape asks. The number of alerts
    // checked below shows whether the answer was used.
    alerts.answers.enqueue(1); // Don't Save
    QTest::keyClick(target, Qt::Key(key));
    const bool asks = editor == "building" && key == Qt::Key_Escape;
    QCOMPARE(alerts.alerts.size(), asks ? 1 : 0);
    if (asks)
        QVERIFY(alerts.alerts.first().message.contains(QStringLiteral("Lake House")));
    if (expected.isEmpty())
        QVERIFY(f.delegate.calls.isEmpty());
    else
        QCOMPARE(f.delegate.calls, QStringList{expected});
    if (popover)
        QVERIFY(!popover->isShown());
    const int rooms = f.query("SELECT count(*) FROM Room").toInt();
    const int collections = f.query("SELECT count(*) FROM SmartCollection").toInt();
    // The stored rows back up what the delegate heard: Return adds one room to "Unsorted" or one
    // collection to none, and Escape adds nothing.
    QCOMPARE(rooms, editor == "room" && key != Qt::Key_Escape ? 2 : 1);
    QCOMPARE(collections, editor == "collection" && key != Qt::Key_Escape ? 1 : 0);
}

void TestEditors::saveNeedsAName_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("new building") << "new building";
    QTest::newRow("edited building") << "building";
    QTest::newRow("room") << "room";
    QTest::newRow("collection") << "collection";
    QTest::newRow("welcome window") << "welcome";
}

void TestEditors::saveNeedsAName()
{
    QFETCH(QString, editor);
    Fixture f;
    QLineEdit *name = nullptr;
    QPushButton *save = nullptr;
    // Declared out here so that the window lives until the end of the test, since the name field
    // and the button point into it.
    std::unique_ptr<OWWelcomeWindow> welcome;
    if (editor == "new building") {
        f.controller.showNewBuildingScreen();
        name = f.buildingPage()->buildingName;
        save = f.buildingPage()->saveButton;
    } else if (editor == "building") {
        f.controller.showEditBuildingScreen();
        name = f.buildingPage()->buildingName;
        save = f.buildingPage()->saveButton;
    } else if (editor == "room") {
        f.controller.showEditRoomPopoverForRoom(f.room("Kitchen"));
        name = f.controller.roomEditor()->roomNameField;
        save = f.controller.roomEditor()->saveButton;
    } else if (editor == "collection") {
        f.controller.createNewCollection();
        name = f.controller.collectionEditor()->collectionName;
        save = f.controller.collectionEditor()->saveButton;
    } else {
        welcome = std::make_unique<OWWelcomeWindow>();
        name = welcome->findChild<QLineEdit *>("welcomeBuildingName");
        save = welcome->saveBuildingButton();
    }
    QVERIFY(name && save);
    // The edited building and the edited room open with their names; the other editors open empty
    // and so with Save disabled.
    const bool startsNamed = editor == "building" || editor == "room";
    QCOMPARE(save->isEnabled(), startsNamed);
    // Spaces alone count as no name.
    name->setText("  ");
    QVERIFY(!save->isEnabled());
    // Return triggers Save in these editors, so it has to respect the disabled button; otherwise
    // it would store an object with a blank name.
    QTest::keyClick(name, Qt::Key_Return);
    QVERIFY(f.delegate.calls.isEmpty());
    name->setText("Shed");
    QVERIFY(save->isEnabled());
}

void TestEditors::popoversStayInsideTheWindow_data()
{
    QTest::addColumn<QRect>("button"); // in the window, which is 640 x 420
    QTest::addColumn<bool>("smallWindow");
    // A data column needs a type known to Qt's meta-type system, which is what the declaration at
    // the top is for.
    QTest::addColumn<OWPopover::Edge>("edge");
    QTest::newRow("top left: below") << QRect(10, 10, 60, 24) << false << OWPopover::Edge::Below;
    // The button ends 6 pixels above the bottom of the 420-pixel window, so 120 pixels of content
    // can't go below it and the popover changes sides.
    QTest::newRow("bottom: flipped above")
        << QRect(300, 390, 60, 24) << false << OWPopover::Edge::Above;
    // The middle of the button is at 610. A popover 220 pixels wide centred there would reach 720,
    // past the window's right edge at 640, so it has to move left but may stay below.
    QTest::newRow("right edge: shifted left")
        << QRect(590, 10, 40, 24) << false << OWPopover::Edge::Below;
    // A window of 160 x 90 can't hold content of 220 x 120 at all. The popover then keeps within
    // the screen and may leave the window.
    QTest::newRow("window too small: the screen")
        << QRect(10, 10, 40, 24) << true << OWPopover::Edge::Below;
}

void TestEditors::popoversStayInsideTheWindow()
{
    QFETCH(QRect, button);
    QFETCH(bool, smallWindow);
    QFETCH(OWPopover::Edge, edge);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    // Placed away from the edges of the screen, so that the window and not the screen is what
    // limits the popover in the ordinary rows.
    window.setGeometry(QRect(screen.left() + 80, screen.top() + 60, smallWindow ? 160 : 640,
                             smallWindow ? 90 : 420));
    auto *anchor = new QPushButton("Anchor", &window);
    anchor->setGeometry(button);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *content = new QWidget;
    content->setFixedSize(220, 120);
    OWPopover popover(content, &window);

    // Below is the edge asked for in every row; shownEdge() tells which one was used in the end.
    popover.showRelativeToRect(anchor->rect(), anchor, OWPopover::Edge::Below);
    QCOMPARE(popover.shownEdge(), edge);
    const QRect frame = popover.geometry();
    QVERIFY(screen.contains(frame));
    if (!smallWindow)
        QVERIFY2(window.geometry().contains(frame),
                 qPrintable(QStringLiteral("%1,%2").arg(frame.x()).arg(frame.y())));
    const QRect anchorOnScreen(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    // Staying inside the window must not be bought by covering the button.
    QVERIFY(!frame.intersects(anchorOnScreen));
    popover.performClose();
}

// --- Menus and tag completion --------------------------------------------------------------

void TestEditors::menuCommandsReachTheEditors_data()
{
    // The commands are looked up by the object names of the actions, so the titles can be changed
    // or translated without touching this table. "settings" says which of the two menus holds the
    // command.
    QTest::addColumn<bool>("settings");
    QTest::addColumn<QString>("command");
    QTest::newRow("new item") << false << "createNewItemAction";
    QTest::newRow("new room") << false << "showNewRoomPopoverAction";
    QTest::newRow("new collection") << false << "createNewCollectionAction";
    QTest::newRow("new building") << false << "showNewBuildingScreenAction";
    QTest::newRow("edit building") << true << "showEditBuildingScreenAction";
    QTest::newRow("delete building") << true << "showDeleteBuildingScreenAction";
    QTest::newRow("types") << true << "showTypesAction";
    QTest::newRow("tags") << true << "showTagsAction";
    QTest::newRow("report a bug") << true << "reportBugAction";
    QTest::newRow("unused attachment files") << true << "removeUnusedAttachmentFilesAction";
}

void TestEditors::menuCommandsReachTheEditors()
{
    QFETCH(bool, settings);
    QFETCH(QString, command);
    Fixture f;
    ScriptedAlerts alerts;
    // Declared after the fixture, so it is destroyed before the context it is given here.
    KTPreferencePanel preferences;
    preferences.setManagedObjectContext(f.context.get());
    f.controller.setPreferencePanelController(&preferences);
    UrlRecorder browser; // stands in for the user's web browser
    // Web addresses now go to the recorder instead of starting a browser. The slot is given by
    // name, and just the "https" scheme is taken over.
    QDesktopServices::setUrlHandler("https", &browser, "openUrl");
    // A failing check returns from the test early. The guard removes the handler in that case too,
    // so that Qt does not keep one that points to a destroyed recorder.
    const auto noBrowser = qScopeGuard([] { QDesktopServices::unsetUrlHandler("https"); });
    QMenu *menu = settings ? f.controller.theSettingsMenu() : f.controller.theCreateMenu();
    QAction *action = nullptr;
    for (QAction *candidate : menu->actions()) {
        if (candidate->objectName() == command)
            action = candidate;
    }
    QVERIFY2(action, qPrintable(command));
    QVERIFY(!action->text().isEmpty());

    action->trigger();
    if (command == "createNewItemAction") {
        QCOMPARE(f.tabs.currentWidget(), f.itemPage());
        QVERIFY(f.controller.editingNewItem());
        QCOMPARE(f.itemPage()->createOrEditString->text(), QStringLiteral("Create a New Item"));
    } else if (command == "showNewRoomPopoverAction") {
        QVERIFY(f.controller.roomEditorPopover()->isShown());
        QVERIFY(f.controller.editingNewItem());
    } else if (command == "createNewCollectionAction") {
        QVERIFY(f.controller.collectionEditorPopover()->isShown());
        QVERIFY(f.controller.editingNewItem());
    } else if (command == "showNewBuildingScreenAction") {
        QCOMPARE(f.tabs.currentWidget(), f.buildingPage());
        QVERIFY(f.controller.editingNewItem());
        QVERIFY(f.buildingPage()->buildingName->text().isEmpty());
    } else if (command == "showEditBuildingScreenAction") {
        QCOMPARE(f.tabs.currentWidget(), f.buildingPage());
        QCOMPARE(f.controller.objectBeingEdited(), f.home);
        QCOMPARE(f.buildingPage()->buildingName->text(), QStringLiteral("Home"));
    } else if (command == "showDeleteBuildingScreenAction") {
        // "Home" is the last building here, so the command is known to have arrived by the refusal
        // it gets.
        QCOMPARE(alerts.alerts.size(), 1);
        QCOMPARE(alerts.alerts.first().message, lastBuildingMessage);
    } else if (command == "reportBugAction") {
        QCOMPARE(browser.urls, QList<QUrl>{QUrl(QStringLiteral(BELVANE_BUG_REPORT_URL))});
    } else if (command == "removeUnusedAttachmentFilesAction") {
        // Even with nothing to remove the user gets an answer, so the command does not seem to
        // have been ignored.
        QCOMPARE(alerts.alerts.size(), 1); // the store has no attachment files
        QCOMPARE(alerts.alerts.first().message,
                 QStringLiteral("There are no unused attachment files."));
    } else {
        // Both commands open the preferences window and differ in the pane, so the pane and the
        // selected toolbar item are checked together.
        const bool types = command == "showTypesAction";
        QVERIFY(preferences.window()->isVisible());
        QCOMPARE(preferences.currentPane(), types ? preferences.view3() : preferences.view4());
        QCOMPARE(preferences.selectedToolbarItemIdentifier(),
                 types ? KTPreferencePanel::typesItemIdentifier
                       : KTPreferencePanel::tagsItemIdentifier);
    }

    // The toolbar button pops the same menu up.
    QToolButton *button =
        settings ? f.controller.theSettingsButton() : f.controller.theCreateButton();
    // click() returns with the menu open, so the menu does not block, and the test can check and
    // close it.
    button->click();
    QVERIFY(menu->isVisible());
    menu->close();
}

// A tag is offered when it begins with the typed text, whatever the case or the accents: "be" and
// "BÉ" both find "Bedroom", "BEST" and "Béton". "Abed" has the letters further on and is not
// offered. The order is the one in which the tags were made.
void TestEditors::tagCompletion_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered");
    QTest::newRow("be") << "be" << QStringList{"Bedroom", "BEST", "Béton"};
    QTest::newRow("upper case, accent")
        << QStringLiteral("BÉ") << QStringList{"Bedroom", "BEST", "Béton"};
    QTest::newRow("bed") << "bed" << QStringList{"Bedroom"};
    QTest::newRow("ed") << "ed" << QStringList{};
}

void TestEditors::tagCompletion()
{
    QFETCH(QString, typed);
    Fixture f;
    // The names are read as UTF-8, which keeps the accented one intact.
    for (const char *name : {"Bedroom", "Kitchen", "BEST", "Abed", "Béton"})
        Tag::tagWithName(QString::fromUtf8(name), "blue", nullptr, *f.context);
    QTEST(f.controller.completionsForSubstring(typed), "offered");
}

// --- Each editor's own state, failed saves and undo names ----------------------------------

namespace {
// Holds a write lock on the store from a second connection, as another program would.
class StoreLock
{
public:
    // Locked means that the store was opened and the exclusive transaction has begun. A
    // constructor can't stop the test itself, so the test has to check isLocked() before it relies
    // on the lock.
    explicit StoreLock(const QString &path)
    {
        m_locked =
            m_db.open(path, SqliteDatabase::OpenMode::ReadWrite) && m_db.exec("BEGIN EXCLUSIVE");
    }
    ~StoreLock() { release(); }
    bool isLocked() const { return m_locked; }
    // May be called more than once: the flag makes the destructor's call do nothing after a
    // release by hand. Rolling back drops the lock and leaves the stored data as it was.
    void release()
    {
        // QVERIFY returns from the function it stands in, which would leave the flag set here;
        // qFail just records the failure and lets the rest run.
        if (m_locked && !m_db.exec("ROLLBACK"))
            QTest::qFail("the store lock could not be released", __FILE__, __LINE__);
        m_locked = false;
    }

private:
    SqliteDatabase m_db;
    bool m_locked = false;
};
} // namespace

void TestEditors::saveSavesWhatTheEditorOpened_data()
{
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QString>("between");
    // Two editors with four interruptions each make eight rows, named after the combination.
    for (const char *editor : {"item", "building"})
        for (const char *between : {"new room", "edit room", "new collection", "edit collection"})
            QTest::addRow("%s, %s cancelled", editor, between) << editor << between;
}

// Another editor opened and cancelled in between never changes what Save does.
void TestEditors::saveSavesWhatTheEditorOpened()
{
    QFETCH(QString, editor);
    QFETCH(QString, between);
    Fixture f;
    Item *item = f.item("Lamp");
    Room *kitchen = f.room("Kitchen");
    SmartCollection *collection =
        SmartCollection::collectionWithName("Cheap", ByName, "L", f.home, *f.context);
    QVERIFY(f.context->save());

    if (editor == "item") {
        f.controller.editSpecificItem(item);
        // The input is made before the other editor opens, so it has to survive that as well as
        // the cancel.
        f.itemPage()->itemName->setText("Desk Lamp");
    } else {
        f.controller.showEditBuildingScreen();
        f.buildingPage()->buildingName->setText("Main House");
    }
    if (between == "new room")
        f.controller.showNewRoomPopover();
    else if (between == "edit room")
        f.controller.showEditRoomPopoverForRoom(kitchen);
    else if (between == "new collection")
        f.controller.createNewCollection();
    else
        f.controller.editCollection(collection);
    if (between.endsWith("room"))
        f.controller.roomEditor()->cancelButton->click();
    else
        f.controller.collectionEditor()->cancelButton->click();

    if (editor == "item") {
        f.itemPage()->saveButton->click();
        QCOMPARE(f.delegate.calls, QStringList{"itemWasSaved:Desk Lamp"});
        // Still one item: after a cancelled "new room" or "new collection" the save must not take
        // the item itself for a new one.
        QCOMPARE(f.query("SELECT count(*) FROM Item").toInt(), 1);
        QCOMPARE(f.query("SELECT name FROM Item").toString(), QStringLiteral("Desk Lamp"));
    } else {
        f.buildingPage()->saveButton->click();
        QCOMPARE(f.delegate.calls, QStringList{"buildingWasSaved:Main House"});
        QCOMPARE(f.query("SELECT count(*) FROM Building").toInt(), 1);
        QCOMPARE(f.query("SELECT name FROM Building").toString(), QStringLiteral("Main House"));
    }
    // "Unsorted" and "Kitchen": the cancelled editor stored nothing, and the two objects it may
    // have shown keep their names.
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), 2);
    QCOMPARE(f.query("SELECT count(*) FROM SmartCollection").toInt(), 1);
    QCOMPARE(kitchen->name(), QStringLiteral("Kitchen"));
    QCOMPARE(collection->name(), QStringLiteral("Cheap"));
}

// An item opened from a collection or a search while another building is shown is saved into
// a room of its own building.
void TestEditors::itemKeepsItsOwnBuilding()
{
    Fixture f;
    // "Cabin" gets its own "Unsorted", so together with the two sheds, the porch and Home's
    // "Unsorted" there are five rooms.
    Building *cabin = Building::buildingWithDescription(
        {.buildingWithDescription = "Cabin", .forContext = f.context.get()});
    Room::roomWithName("Shed", "box_front", cabin, *f.context);
    f.room("Shed"); // a room of the same name in the shown building
    f.room("Porch");
    Item *axe = Item::itemWithName({.itemWithName = "Axe",
                                    .inRoom = "Shed",
                                    .withAttributes = {"", "", "", "", ""},
                                    .inBuilding = cabin,
                                    .inContext = f.context.get()});
    // Guards the setup: the item has to be in the cabin's shed and not in Home's before the editor
    // is tried.
    QCOMPARE(axe->inRoom()->inBuilding(), cabin);
    const int rooms = f.query("SELECT count(*) FROM Room").toInt();

    // Shows "Home" while the item of the cabin is edited, which is the situation the test is
    // about.
    f.controller.setCurrentBuilding(f.home);
    f.controller.editSpecificItem(axe);
    // The cabin's rooms are offered, not those of the building shown.
    QCOMPARE(entries(f.itemPage()->itemLocation), (QStringList{"Shed", "Unsorted"}));
    f.itemPage()->itemName->setText("Splitting Axe");
    f.itemPage()->saveButton->click();
    QCOMPARE(axe->inRoom()->inBuilding(), cabin);
    // The name "Shed" was looked up in the cabin, where it exists, so no room was added. Looking
    // in the building shown would have moved the axe to Home's shed.
    QCOMPARE(f.query("SELECT count(*) FROM Room").toInt(), rooms);
}

void TestEditors::failedSaveKeepsTheEditorOpen_data()
{
    QTest::addColumn<QString>("editor");
    QTest::newRow("new item") << "new item";
    QTest::newRow("item") << "item";
    QTest::newRow("new building") << "new building";
    QTest::newRow("building") << "building";
    QTest::newRow("new room") << "new room";
    QTest::newRow("room") << "room";
    QTest::newRow("new collection") << "new collection";
    QTest::newRow("collection") << "collection";
}

// A save the store refuses is presented once; the editor keeps the input, and the next Save
// stores it once (a new object is never made twice).
void TestEditors::failedSaveKeepsTheEditorOpen()
{
    QFETCH(QString, editor);
    Fixture f;
    Item *item = f.item("Lamp");
    Room *kitchen = f.room("Kitchen");
    SmartCollection *collection =
        SmartCollection::collectionWithName("Cheap", ByName, "L", f.home, *f.context);
    QVERIFY(f.context->save());
    // The editor's name ends with the kind of object, which selects the table, and begins with
    // "new" when the object does not exist yet. "new item" therefore counts rows in Item and
    // expects one more.
    const QString table = editor.endsWith("item")       ? "Item"
                          : editor.endsWith("building") ? "Building"
                          : editor.endsWith("room")     ? "Room"
                                                        : "SmartCollection";
    // Counted before the edit, so that the check at the end does not depend on what the fixture
    // and the setup have put into the table.
    const int rows = f.query("SELECT count(*) FROM " + table).toInt();
    const bool isNew = editor.startsWith("new");

    QPushButton *save = nullptr;
    QLineEdit *name = nullptr;
    if (editor.endsWith("item")) {
        isNew ? f.controller.createNewItem() : f.controller.editSpecificItem(item);
        name = f.itemPage()->itemName;
        save = f.itemPage()->saveButton;
    } else if (editor.endsWith("building")) {
        isNew ? f.controller.showNewBuildingScreen() : f.controller.showEditBuildingScreen();
        name = f.buildingPage()->buildingName;
        save = f.buildingPage()->saveButton;
    } else if (editor.endsWith("room")) {
        // Called with a room, the same method opens the editor for that room; with null it starts
        // a new one.
        f.controller.showNewRoomPopover(isNew ? nullptr : kitchen);
        name = f.controller.roomEditor()->roomNameField;
        save = f.controller.roomEditor()->saveButton;
    } else {
        isNew ? f.controller.createNewCollection() : f.controller.editCollection(collection);
        name = f.controller.collectionEditor()->collectionName;
        save = f.controller.collectionEditor()->saveButton;
    }
    name->setText("Typed Name");

    ScriptedAlerts alerts;
    // Declared after the fixture and so destroyed before it: if a check fails early, the lock is
    // released before the fixture closes its store.
    StoreLock lock(f.store.path());
    QVERIFY(lock.isLocked());
    save->click();
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(alerts.errors.first().failureReason.contains("locked"));
    QCOMPARE(f.delegate.calls, QStringList{});
    // The change stays pending in the context, which is also where a new object waits. The next
    // save has to go on with that object instead of making another.
    QVERIFY(f.context->hasChanges());
    QCOMPARE(name->text(), QStringLiteral("Typed Name"));
    QVERIFY(f.controller.editorWithUnsavedInput());
    if (editor.endsWith("room"))
        QVERIFY(f.controller.roomEditorPopover()->isShown());
    else if (editor.endsWith("collection"))
        QVERIFY(f.controller.collectionEditorPopover()->isShown());

    lock.release();
    // Nothing is typed again; the second click has to store the edit from the first one.
    save->click();
    QCOMPARE(alerts.errors.size(), 1);
    QCOMPARE(f.delegate.calls.size(), 1);
    QVERIFY(f.delegate.calls.first().endsWith(":Typed Name"));
    QVERIFY(!f.context->hasChanges());
    QCOMPARE(f.query("SELECT count(*) FROM " + table).toInt(), rows + (isNew ? 1 : 0));
    // Looks for the name itself, so a duplicate would show even if the total were right for
    // another reason.
    QCOMPARE(f.query("SELECT count(*) FROM " + table + " WHERE name = 'Typed Name'").toInt(), 1);
}

void TestEditors::failedDeletionIsPresented_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("item") << "item";
    QTest::newRow("room") << "room";
    QTest::newRow("building") << "building";
}

void TestEditors::failedDeletionIsPresented()
{
    QFETCH(QString, what);
    Fixture f;
    Item *item = f.item("Lamp");
    Room *attic = f.room("Attic");
    Building *cabin = Building::buildingWithDescription(
        {.buildingWithDescription = "Cabin", .forContext = f.context.get()});
    QVERIFY(f.context->save());

    ScriptedAlerts alerts;
    StoreLock lock(f.store.path());
    QVERIFY(lock.isLocked());
    ManagedObject *deleted = nullptr;
    if (what == "item") {
        f.delegate.shownItem = item;
        // The confirmation is called without opening its popover first, since the test is about
        // the save that follows it.
        f.controller.confirmDeleteItem();
        deleted = item;
    } else if (what == "room") {
        f.delegate.selection = attic;
        f.controller.confirmDelete();
        deleted = attic;
    } else {
        f.controller.setCurrentBuilding(cabin);
        f.controller.confirmDeleteBuilding();
        deleted = cabin;
    }
    QCOMPARE(alerts.errors.size(), 1);
    // The object stays deleted in memory after the failed save; the deletion is not taken back.
    QVERIFY(deleted->isDeleted());
    QVERIFY(f.context->hasChanges()); // the deletion waits for the next save

    lock.release();
    // With the lock gone, an ordinary save of the context is enough to carry the waiting deletion
    // through.
    QVERIFY(f.context->save());
    const QString table = what == "item" ? "Item" : what == "room" ? "Room" : "Building";
    // One condition serves all three tables, as each of the three names occurs in just one of
    // them.
    QCOMPARE(f.query("SELECT count(*) FROM " + table +
                     " WHERE name IN ('Lamp', 'Attic', "
                     "'Cabin')")
                 .toInt(),
             0);
}

void TestEditors::undoStepsCarryTheActionsName_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("undoText");
    // An edit that changes the name alone is called a rename; a change to the notes makes it an
    // edit. New and deleted objects have names of their own.
    QTest::newRow("rename item") << "rename item"
                                 << "Rename Item";
    QTest::newRow("edit item") << "edit item"
                               << "Edit Item";
    QTest::newRow("new item") << "new item"
                              << "New Item";
    QTest::newRow("delete item") << "delete item"
                                 << "Delete Item";
    QTest::newRow("rename room") << "rename room"
                                 << "Rename Room";
    QTest::newRow("new collection") << "new collection"
                                    << "New Collection";
    QTest::newRow("rename building") << "rename building"
                                     << "Rename Building";
}

// The Edit menu says what Undo will undo.
void TestEditors::undoStepsCarryTheActionsName()
{
    QFETCH(QString, action);
    QFETCH(QString, undoText);
    Fixture f;
    Item *item = f.item("Lamp");
    Room *kitchen = f.room("Kitchen");
    QVERIFY(f.context->save());
    // Closes the group that holds the setup's changes and then empties the history, so that the
    // count below starts from zero.
    f.context->endUndoGrouping();
    f.context->undoManager()->clear();

    if (action == "rename item" || action == "edit item") {
        f.controller.editSpecificItem(item);
        if (action == "rename item")
            f.itemPage()->itemName->setText("Desk Lamp");
        else
            f.itemPage()->itemWarrantyNotes->setPlainText("Bought at a fair");
        f.itemPage()->saveButton->click();
    } else if (action == "new item") {
        f.controller.createNewItem();
        f.itemPage()->itemName->setText("Chair");
        f.itemPage()->saveButton->click();
    } else if (action == "delete item") {
        f.delegate.shownItem = item;
        f.controller.confirmDeleteItem();
    } else if (action == "rename room") {
        f.controller.showEditRoomPopoverForRoom(kitchen);
        f.controller.roomEditor()->roomNameField->setText("Galley");
        f.controller.roomEditor()->saveButton->click();
    } else if (action == "new collection") {
        f.controller.createNewCollection();
        f.controller.collectionEditor()->collectionName->setText("All");
        f.controller.collectionEditor()->saveButton->click();
    } else {
        f.controller.showEditBuildingScreen();
        f.buildingPage()->buildingName->setText("Main House");
        f.buildingPage()->saveButton->click();
    }
    // Closes the group opened by the action, so that its changes become one finished step and can
    // be counted.
    f.context->endUndoGrouping();
    // One action is one step, however many properties or objects it changed; a user can take it
    // back with a single Undo.
    QCOMPARE(f.context->undoManager()->count(), 1);
    QCOMPARE(f.context->undoManager()->undoText(), undoText);
    // Qt puts the given prefix before the step's text, which gives the title the menu shows.
    // Without a parent the action belongs to the test, hence the unique_ptr.
    std::unique_ptr<QAction> undo(f.context->undoManager()->createUndoAction(nullptr, "Undo"));
    QCOMPARE(undo->text(), "Undo " + undoText);
}

// --- Through the whole application ---------------------------------------------------------

void TestEditors::newItemFromTheCreateMenuIsShownInTheList()
{
    // Set after init() has cleared the defaults and before the application starts, so it is in
    // force when the launch reads it.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::FirstLaunch, 1);
    OWAppDelegate app;
    {
        // The store is filled inside a block of its own, so that this context is gone and the file
        // closed before the application opens the same file.
        const QString path =
            QDir(app.applicationFilesDirectory()).filePath(QStringLiteral("BelvaneData.sqlite"));
        // The directory lies in the run's temporary data directory and has to exist before the
        // store can be created in it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        StoreError error;
        auto context = ObjectContext::open(path, &error);
        QVERIFY(context);
        Building *home = Building::buildingWithDescription(
            {.buildingWithDescription = "Home", .forContext = context.get()});
        Room::roomWithName("Kitchen", "cutlery", home, *context);
        Room::roomWithName("Attic", "stairs", home, *context);
    }
    // The launch comes after the store is filled, so the application finds a building with rooms
    // and has something to list.
    app.applicationDidFinishLaunching();
    QVERIFY(QTest::qWaitFor([&] { return app.window()->isVisible(); }, 3000));
    QVERIFY(QTest::qWaitForWindowExposed(app.window()));
    // Waits until loading has finished; the window can be visible before its content is ready, and
    // a command given earlier could be overtaken by the loading.
    QTRY_VERIFY(!app.isLoadingWindow());

    OWInterfaceActionsController *actions = app.interfaceActionController();
    const QList<QAction *> commands = actions->theCreateMenu()->actions();
    // Found by its object name, as in menuCommandsReachTheEditors, and not by its title or place
    // in the menu.
    auto newItem = std::find_if(commands.begin(), commands.end(), [](const QAction *a) {
        return a->objectName() == QLatin1String("createNewItemAction");
    });
    QVERIFY(newItem != commands.end());
    (*newItem)->trigger();
    QCOMPARE(app.tabView()->currentIndex(), int(OWMainWindow::ItemEditorPage));

    OWItemEditorPage *page = actions->itemEditorPage();
    page->itemName->setText("Reading Lamp");
    // Typed into the location field instead of being chosen, so the save has to match it with the
    // existing room "Attic".
    page->itemLocation->setEditText("Attic");
    // Sends a real mouse press and release to the button, which needs it to be visible and
    // enabled, where click() would also work on a hidden one.
    QTest::mouseClick(page->saveButton, Qt::LeftButton);

    // Saving leads back to the list by itself. The checks that follow go through what the user
    // then sees: the new item selected, its room as the title of the list, and its details beside
    // it.
    QCOMPARE(app.tabView()->currentIndex(), int(OWMainWindow::ListPage));
    Item *lamp = app.collectionViewController()->selectedItem();
    QVERIFY(lamp);
    QCOMPARE(lamp->name(), QStringLiteral("Reading Lamp"));
    QCOMPARE(lamp->inRoom()->name(), QStringLiteral("Attic"));
    QCOMPARE(app.collectionViewController()->collectionName()->text(), QStringLiteral("Attic"));
    OWItemDetailPane *pane = app.collectionViewController()->collectionDetailView();
    QVERIFY(pane->isVisible());
    QCOMPARE(pane->itemName->text(), QStringLiteral("Reading Lamp"));
    QCOMPARE(pane->locationField->text(), QStringLiteral("Attic"));

    QStringList sidebar;
    // The sidebar is a tree of groups with their rows below them, so the names are gathered from
    // the second level of every group.
    const QAbstractItemModel *model = app.sourceListController()->model();
    for (int g = 0; g < model->rowCount(); ++g) {
        for (int c = 0; c < model->rowCount(model->index(g, 0)); ++c)
            sidebar << model->index(c, 0, model->index(g, 0)).data().toString();
    }
    for (const char *room : {"Attic", "Kitchen", "Unsorted"})
        QVERIFY2(sidebar.contains(QString::fromLatin1(room)), qPrintable(sidebar.join(',')));
    // The sidebar's selection has followed the item to its room, so the list, the detail pane and
    // the sidebar all show the same place.
    QCOMPARE(app.sourceListController()->selectedItemOnSourceList(),
             static_cast<ManagedObject *>(lamp->inRoom()));
}

// Creates the QApplication that the widgets need and runs the test object. The moc file included
// after it holds the meta-object code for the classes with Q_OBJECT in this source, as they have
// no header of their own.
QTEST_MAIN(TestEditors)
#include "tst_editors.moc"
