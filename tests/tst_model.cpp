/*
 * Runs the inventory model against temporary stores and checks what the factories, lookups, list
 * queries, icon catalogues, date and warranty texts, totals and item search return and leave
 * behind. Most tests open a context on a fresh store, build buildings, rooms, items, types and
 * tags through the model's own factories, then compare returned objects, fetched lists, captured
 * log lines or the pending-changes flag. Tests of persistence close the first context by leaving a
 * block and reopen the same store. Texts that depend on today's date need the shared clock pinned
 * before they are computed, and the clock is reset after every row.
 */
#include "Fixtures.h"
#include "TestSupport.h"
#include "content/OWFirstLaunchActions.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/OWIconTypeModel.h"
#include "model/OWItemSearch.h"
#include "model/OWLog.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionDataSource.h"
#include "model/OWTagDataSource.h"
#include "model/OWTypeDataSource.h"
#include "model/OWUIDMaker.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QBuffer>
#include <QLocale>
#include <QRegularExpression>

namespace {

// These are the labels a type gets when a lookup has to create it. Tests that don't care about
// labels also pass them to the type factories.
const QStringList kFourDefaultLabels = {"Brand", "Model", "Serial Number", "Description"};

// Keeps the order of the given list and any repeated names, so a comparison with its result checks
// sorting and duplicates as well as content.
template <class T> QStringList namesOf(const QList<T *> &objects)
{
    QStringList names;
    for (const T *object : objects)
        names << object->name();
    return names;
}

// A failed fetch turns into an empty list here, so tests that care about failure call the queries
// directly. The list holds the context's own object pointers, which lets tests compare two fetches
// by identity.
template <class T> QList<T *> all(ObjectContext &context)
{
    return context.fetch<T>().value_or(QList<T *>());
}

// The pinned "now" of the display tests: noon in the test time zone.
QDateTime pinnedNow()
{
    // No time zone is given, so this is local time. Adding days later keeps the local hour at
    // noon, far from midnight, where a small shift could change the date.
    return QDateTime(QDate(2026, 3, 15), QTime(12, 0));
}

QDateTime localNoon(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0));
}

// The locale is fixed to US English so that the expected text doesn't follow the settings of the
// machine. The date is taken after conversion to local time, because the same moment can fall on
// another day in UTC.
QString englishLongDate(const QDateTime &date)
{
    return QLocale(QLocale::English, QLocale::UnitedStates)
        .toString(date.toLocalTime().date(), QStringLiteral("MMMM d, yyyy"));
}

// `days` complete days away from the pinned now, with an hour to spare so that the count
// cannot tip over to the neighbouring day.
QDateTime completeDaysFromNow(qint64 days)
{
    // The spare hour points away from now on both sides. For 49998 the moment is 49998 days and
    // one hour ahead, for -50000 it is 50000 days and one hour back, so cutting off the fraction
    // gives exactly the number asked for.
    return pinnedNow().addDays(days).addSecs(days < 0 ? -3600 : 3600);
}

} // namespace

// Qt Test finds the tests through the private slots: a slot whose name ends in _data supplies the
// rows for the slot of the same name without the ending, and each row is a separate run. A new
// test must be declared here to be run at all, and a _data slot that doesn't match its test by
// name supplies nothing.
class TestModel : public QObject
{
    Q_OBJECT

private slots:
    void itemSearchFindsByNameAndDetails_data();
    void itemSearchFindsByNameAndDetails();
    void itemSearchNarrowsOnlyAnUnchangedStore();
    void cleanup();

    // Factories and lookups
    void newBuildingHasItsUnsortedRoomAndIsCountedAtOnce();
    void roomLookup_data();
    void roomLookup();
    void roomLookupWithoutBuildingInEmptyStoreCreatesLooseRoom();
    void itemFactoryFindsOrCreatesItsRoomAndTags();
    void typeFactoriesFillLabelsAndIcon();
    void typeLookup_data();
    void typeLookup();
    void moveToNewRoomSavesOnlyForAnotherRoom();
    void factoriesLogTheSaveOutcome_data();
    void factoriesLogTheSaveOutcome();
    void failedFactorySaveIsLoggedAndKeptPending();

    // List queries
    void roomAndCollectionListsFollowTheBuildingFilter();
    void itemTagsAndAttachmentsAreSortedCaseSensitively();
    void tagsFromNamesReuseOrCreateBlueTags();
    void typeCanBeDeleted_data();
    void typeCanBeDeleted();
    void collectionIcon_data();
    void collectionIcon();
    void attachmentCountText_data();
    void attachmentCountText();

    // Icon catalogues
    void typeIconCatalogue();
    void roomIconCatalogue();
    void unknownImageNameGivesEmptyPicture();

    // Default types
    void defaultTypesFillAnEmptyCatalogue();
    void defaultTypesLeaveAFilledCatalogueAlone_data();
    void defaultTypesLeaveAFilledCatalogueAlone();

    // Identifiers, images, money
    void makeUIDGivesFreshHexIdentifiers();
    void imageTransformerStoresPng();
    void moneyKeepsEveryCent();

    // Display texts
    void daysBetweenCountsOneMore_data();
    void daysBetweenCountsOneMore();
    void displayDate_data();
    void displayDate();
    void datesOutsideTheStorableYearsAreRefused_data();
    void datesOutsideTheStorableYearsAreRefused();
    void warrantyHasExpired_data();
    void warrantyHasExpired();
    void warrantyExpiration_data();
    void warrantyExpiration();
    void warrantyAdditionClampsToMonthEnd_data();
    void warrantyAdditionClampsToMonthEnd();
    void buildingTexts_data();
    void buildingTexts();
    void buildingTotals_data();
    void buildingTotals();
};

// Qt Test calls this after every test function and every data row, also after a failed one.
// Passing an invalid date drops the pinned time, so a test that pins the clock can't influence the
// next.
void TestModel::cleanup()
{
    OWClock::setNowForTesting(QDateTime());
}

// --- Factories and lookups -----------------------------------------------------------------

void TestModel::newBuildingHasItsUnsortedRoomAndIsCountedAtOnce()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    QCOMPARE(Building::countOfBuildingsInContext(*context), 0);

    // The building factory is expected to do three things in one call: create the building, give
    // it one room and save both. The checks below rely on no save being made here.
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    QCOMPARE(home->name(), QStringLiteral("Home"));
    QCOMPARE(Building::countOfBuildingsInContext(*context), 1);
    QCOMPARE(home->containsRooms().size(), 1);
    Room *unsorted = home->containsRooms().first();
    QCOMPARE(unsorted->name(), QStringLiteral("Unsorted"));
    QCOMPARE(unsorted->icon(), QStringLiteral("box_front"));
    // Identifiers are 32 characters long, the shape that the identifier test checks in full. The
    // room must have its own rather than share the building's.
    QCOMPARE(unsorted->uid().size(), 32);
    QVERIFY(unsorted->uid() != home->uid());
    QVERIFY(home->containsCollections().isEmpty());

    // Saved already: a second connection sees both rows.
    QVERIFY(!context->hasChanges());
    QCOMPARE(store.query("SELECT count(*) FROM Building").toInt(), 1);
    QCOMPARE(store.query("SELECT name FROM Room").toString(), QStringLiteral("Unsorted"));

    context->close();
    QCOMPARE(Building::countOfBuildingsInContext(*context), 0); // a failed fetch counts nothing
}

// Each row names a room and a building to search, and says whether the lookup should find an
// existing room or make one. The building is given as text because the objects exist only once the
// test has opened its store.
void TestModel::roomLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("building"); // "Home", "Cabin" or empty for none
    QTest::addColumn<bool>("created");
    QTest::addColumn<QString>("expectedBuilding");

    QTest::newRow("found in its building") << "Kitchen"
                                           << "Home" << false << "Home";
    QTest::newRow("same name in another building is not found") << "Kitchen"
                                                                << "Cabin" << true << "Cabin";
    QTest::newRow("case counts") << "kitchen"
                                 << "Home" << true << "Home";
    QTest::newRow("spaces count") << "Kitchen "
                                  << "Home" << true << "Home";
    // Two rooms called Den are set up, and either one is a valid answer. The row therefore checks
    // only the name, the building and that no third Den appears.
    QTest::newRow("duplicate names give one of them") << "Den"
                                                      << "Home" << false << "Home";
    // With no building, any room of the store is an answer, whatever its name.
    QTest::newRow("no building gives the first room of the store") << "Nowhere"
                                                                   << "" << false << "Home";
}

// Compares the rooms before and after the lookup, so that creating a room by accident is caught as
// surely as failing to create one. The setup holds five rooms: an Unsorted in each building, one
// Kitchen and two Dens. A creating row must end with six.
void TestModel::roomLookup()
{
    QFETCH(QString, name);
    QFETCH(QString, building);
    QFETCH(bool, created);
    QFETCH(QString, expectedBuilding);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Building *cabin =
        addBuilding(*context, QStringLiteral("Cabin"), {.andAddress = QStringLiteral("1 Main St")});
    Room *kitchen = Room::roomWithName("Kitchen", "cutlery", home, *context);
    Room::roomWithName("Den", "sofa", home, *context);
    Room::roomWithName("Den", "tree", home, *context);
    // This has to be taken before the lookup, since it is the only way to tell a room that was
    // found from one that was just made.
    const QList<Room *> before = all<Room>(*context);

    Building *in = building == "Home" ? home : building == "Cabin" ? cabin : nullptr;
    Room *room = Room::existingRoomForName(name, in, *context);
    QVERIFY(room);
    const QList<Room *> after = all<Room>(*context);

    QVERIFY(room->inBuilding());
    QCOMPARE(room->inBuilding()->name(), expectedBuilding);
    // A created room takes the requested name unchanged, including case and trailing spaces, plus
    // the default icon and a new identifier. It must also be saved by the time the lookup returns.
    if (created) {
        QCOMPARE(after.size(), before.size() + 1);
        QVERIFY(!before.contains(room));
        QCOMPARE(room->name(), name);
        QCOMPARE(room->icon(), QStringLiteral("box_front"));
        QCOMPARE(room->uid().size(), 32);
        QVERIFY(!context->hasChanges());
    } else {
        // The lists are compared as pointers, so this demands the same objects in the same order
        // and not just equal names.
        QCOMPARE(after, before);
        // Without a building the requested name plays no part. The answer is the first room in
        // fetch order, which is Home's Unsorted because Home was added first, and that is why the
        // row expects Home.
        if (in)
            QCOMPARE(room->name(), name);
        else
            QCOMPARE(room, before.first());
    }
    // Kitchen is unique within Home, so here the exact object is known and can be compared. The
    // Den rows can't make this check.
    if (name == "Kitchen" && in == home)
        QCOMPARE(room, kitchen);
}

void TestModel::roomLookupWithoutBuildingInEmptyStoreCreatesLooseRoom()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    // With no building and no rooms there is nothing to return, so the lookup must create a room
    // that belongs to no building. Callers can therefore count on a room even in an empty store,
    // but not on that room having a building.
    Room *room = Room::existingRoomForName("Attic", nullptr, *context);
    QVERIFY(room);
    QCOMPARE(room->name(), QStringLiteral("Attic"));
    QCOMPARE(room->icon(), QStringLiteral("box_front"));
    QVERIFY(!room->inBuilding());
    QCOMPARE(all<Room>(*context), QList<Room *>{room});
    // The next lookup finds it instead of making another.
    QCOMPARE(Room::existingRoomForName("Cellar", nullptr, *context), room);
}

// Drives the item factory with every field filled and with names chosen to force both outcomes: a
// room that exists only elsewhere, a tag that exists already, tags that don't, and repeated tag
// names. It then checks that each field arrives unmixed and that related objects were reused or
// created as needed.
void TestModel::itemFactoryFindsOrCreatesItsRoomAndTags()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Building *cabin =
        addBuilding(*context, QStringLiteral("Cabin"), {.andAddress = QStringLiteral("1 Main St")});
    Room::roomWithName("Attic", "stairs", cabin, *context);
    // Its colour differs from the one given to tags the factory creates, so finding Red afterwards
    // proves that the existing tag was reused and left untouched.
    Tag *garden = Tag::tagWithName("Garden", "Red", nullptr, *context);
    Type *book = Type::typeWithName("Book", {"Author", "Publisher", "Year", "Length"}, *context);
    // Width and height differ, so swapping them on the way into or out of the item would show up
    // in the size check.
    QImage photo(37, 23, QImage::Format_ARGB32);
    photo.fill(Qt::darkCyan);
    const QDateTime acquired = localNoon(2024, 5, 6);

    // These are designated initialisers, so the fields must be listed in the order in which the
    // parameter struct declares them. Fields that are left out keep their defaults, which other
    // tests use to pass only a few.
    Item *item = Item::itemWithName({.itemWithName = "Atlas",
                                     .andAcquireDate = acquired,
                                     .andImage = photo,
                                     .andNotes = "first edition",
                                     .andValue = 45.5,
                                     .andWarrantyA = 2,
                                     .andWarrantyB = Item::Years,
                                     .andWarrantyContact = "shop@example.org",
                                     .andWarrantyProvider = "Bookshop",
                                     .andTags = {"Blue", "blue", "Garden", "Blue"},
                                     .inRoom = "Attic",
                                     .ofType = book,
                                     .withAttributes = {"a1", "a2", "a3", "a4", "a5"},
                                     .inBuilding = home,
                                     .inContext = context.get()});
    QVERIFY(item);
    // One call covers the item, its new room and its new tags, and none of them may be left
    // unsaved.
    QVERIFY(!context->hasChanges());
    QCOMPARE(item->name(), QStringLiteral("Atlas"));
    QCOMPARE(item->date(), acquired);
    QCOMPARE(item->notes(), QStringLiteral("first edition"));
    QCOMPARE(item->value(), 45.5);
    QCOMPARE(item->warrantyA(), 2);
    QCOMPARE(item->warrantyB(), Item::Years);
    QCOMPARE(item->warrantyContact(), QStringLiteral("shop@example.org"));
    QCOMPARE(item->warrantyProvider(), QStringLiteral("Bookshop"));
    // Attributes are numbered from 1, and an item has five of them although the type used here
    // names only four. Each value carries its own number, so a shifted or swapped attribute is
    // noticed.
    for (int n = 1; n <= 5; ++n)
        QCOMPARE(item->attribute(n), QStringLiteral("a%1").arg(n));
    QCOMPARE(item->uid().size(), 32);
    QCOMPARE(item->isType(), book);
    QCOMPARE(item->image().size(), photo.size());

    // "Attic" exists only in the cabin, so the home gets an Attic of its own.
    Room *room = item->inRoom();
    QVERIFY(room);
    QCOMPARE(room->name(), QStringLiteral("Attic"));
    QCOMPARE(room->inBuilding(), home);
    QCOMPARE(room->icon(), QStringLiteral("box_front"));
    QCOMPARE(roomNamed(home, "Attic"), room);

    // A repeated name is added once; names differing in case are different tags.
    QStringList tagNames = namesOf(item->containsTags());
    tagNames.sort();
    // The default string order puts capitals first, so blue follows Garden. Four names went in,
    // and the repeated Blue leaves three tags.
    QCOMPARE(tagNames, (QStringList{"Blue", "Garden", "blue"}));
    QVERIFY(item->containsTags().contains(garden));
    QCOMPARE(garden->color(), QStringLiteral("Red"));
    const QList<Tag *> tags = all<Tag>(*context);
    QCOMPARE(tags.size(), 3);
    // Created tags get the colour text in small letters whatever their name is, so the tag named
    // Blue is also coloured blue.
    for (Tag *tag : tags) {
        if (tag != garden)
            QCOMPARE(tag->color(), QStringLiteral("blue"));
    }
}

// Covers both forms of the type factory. The icon name is kept in the colour field, so the colour
// is what tells the form with an icon from the form without one.
void TestModel::typeFactoriesFillLabelsAndIcon()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Type *plain = Type::typeWithName("Tool", {"Brand", "Kind", "Size", "Notes"}, *context);
    Type *iconed = Type::typeWithName("Axe", {"L1", "L2", "L3", "L4"}, "ax", *context);
    QVERIFY(!context->hasChanges());
    // This is the factory's own default when no icon is given. It differs from the star that a
    // creating lookup uses, so the two paths can't be exchanged without changing the stored value.
    QCOMPARE(plain->color(), QStringLiteral("General"));
    QCOMPARE(iconed->color(), QStringLiteral("ax"));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(iconed->attributename(n), QStringLiteral("L%1").arg(n));
    // Only four labels were passed, and the fifth must stay empty rather than repeat one or fail.
    QVERIFY(iconed->attributename(5).isEmpty());
    QCOMPARE(plain->attributename(2), QStringLiteral("Kind"));
    QCOMPARE(plain->uid().size(), 32);
    QVERIFY(plain->uid() != iconed->uid());
}

// An empty image selects the overload without an image argument. The rows combine both overloads
// with a hit and a miss, since the image may matter only when a type has to be created.
void TestModel::typeLookup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("image"); // empty: the lookup without an image
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("expectedIcon");

    QTest::newRow("found, keeps its own icon") << "Book"
                                               << "" << true << "book";
    // If the given image were applied to a type that already exists, looking up Book with car
    // would change the icon everywhere that type is used.
    QTest::newRow("found, given image ignored") << "Book"
                                                << "car" << true << "book";
    QTest::newRow("missing, created with star") << "Lamp"
                                                << "" << false << "star";
    QTest::newRow("missing, created with the image") << "Lamp"
                                                     << "torchere" << false << "torchere";
    QTest::newRow("names compare exactly") << "book"
                                           << "" << false << "star";
}

// The stored type has its own labels, its own icon and a recorded identifier. A hit can therefore
// be told from a new type of the same name, and any change that the lookup made to it would be
// seen.
void TestModel::typeLookup()
{
    QFETCH(QString, name);
    QFETCH(QString, image);
    QFETCH(bool, found);
    QFETCH(QString, expectedIcon);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    const QStringList bookLabels = {"Author", "Publisher", "Year Published", "Length"};
    Type *book = Type::typeWithName("Book", bookLabels, "book", *context);
    const QString bookUid = book->uid();

    Type *type = image.isEmpty() ? Type::existingTypeWithName(name, *context)
                                 : Type::existingTypeWithName(name, image, *context);
    QVERIFY(type);
    QVERIFY(!context->hasChanges());
    QCOMPARE(type->name(), name);
    QCOMPARE(type->color(), expectedIcon);
    // A hit must be the very same object with its labels intact, and the store must still hold one
    // type. The labels are numbered from 1 while the list starts at 0, hence the n - 1.
    if (found) {
        QCOMPARE(type, book);
        QCOMPARE(type->uid(), bookUid);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(type->attributename(n), bookLabels[n - 1]);
        QCOMPARE(all<Type>(*context).size(), 1);
    } else {
        // A miss adds a second type with the four default labels. Book and book count as different
        // names, so both can exist side by side.
        QVERIFY(type != book);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(type->attributename(n), kFourDefaultLabels[n - 1]);
        QCOMPARE(type->uid().size(), 32);
        // Saved: it is found by the next lookup rather than made twice.
        QCOMPARE(Type::existingTypeWithName(name, *context), type);
    }
}

void TestModel::moveToNewRoomSavesOnlyForAnotherRoom()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Item *item = addItem(*context, home, "Unsorted", ItemFields{.name = "Lamp"});
    Room *unsorted = roomNamed(home, "Unsorted");
    Room *kitchen = Room::roomWithName("Kitchen", "cutlery", home, *context);
    QCOMPARE(item->inRoom(), unsorted);

    // This serves as a probe. It leaves the context with something to save, so a save made by the
    // first move would show as the flag going back to clear.
    home->setAddress(QStringLiteral("2 Side St")); // an unrelated pending change
    {
        // Each capture sits in its own block so that its lines belong to one move only.
        OWLogCapture log;
        item->moveToNewRoom(unsorted, *context);
        QVERIFY(log.lines().isEmpty());
    }
    QVERIFY(context->hasChanges()); // nothing saved
    QCOMPARE(item->inRoom(), unsorted);

    {
        OWLogCapture log;
        item->moveToNewRoom(kitchen, *context);
        // A successful save still writes a line: the prefix with no error text after it. The line
        // therefore reports that a save was tried, and only text behind the prefix means that it
        // failed.
        QCOMPARE(log.lines(), QStringList{"Error = "});
    }
    // The save covers the whole context, so the unrelated address change has gone to the store
    // together with the move.
    QVERIFY(!context->hasChanges());
    QCOMPARE(item->inRoom(), kitchen);
    // Both ends of the relation must agree: the new room lists the item and the old one no longer
    // does, although only the item was told to move.
    QVERIFY(kitchen->containsItems().contains(item));
    QVERIFY(!unsorted->containsItems().contains(item));
}

// The number picks a branch of the switch in the test. The expected lists record that the
// building, item, tag and collection factories write one line per save, while the room and type
// paths save without writing any.
void TestModel::factoriesLogTheSaveOutcome_data()
{
    QTest::addColumn<int>("factory");
    QTest::addColumn<QStringList>("expected");

    const QStringList logged = {"Error = "};
    QTest::newRow("building") << 0 << logged;
    QTest::newRow("item") << 1 << logged;
    QTest::newRow("tag") << 2 << logged;
    QTest::newRow("collection") << 3 << logged;
    QTest::newRow("room") << 4 << QStringList();
    QTest::newRow("type") << 5 << QStringList();
    QTest::newRow("type lookup creating") << 6 << QStringList();
    QTest::newRow("room lookup creating") << 7 << QStringList();
}

void TestModel::factoriesLogTheSaveOutcome()
{
    QFETCH(int, factory);
    QFETCH(QStringList, expected);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    // The building is made before the capture starts, because its own factory writes a line that
    // would otherwise be counted in every row.
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});

    // The capture must begin after the setup and stay alive until the lines are compared. The two
    // lookups at the end of the switch start from a store without the requested name, so they take
    // their creating path.
    OWLogCapture log;
    switch (factory) {
    case 0:
        addBuilding(*context, QStringLiteral("Cabin"), {.andAddress = QStringLiteral("1 Main St")});
        break;
    case 1:
        addItem(*context, home, "Unsorted", ItemFields{.name = "Lamp"});
        break;
    case 2:
        Tag::tagWithName("red", "Red", nullptr, *context);
        break;
    case 3:
        SmartCollection::collectionWithName("Books", ByType, "Book", home, *context);
        break;
    case 4:
        Room::roomWithName("Kitchen", "cutlery", home, *context);
        break;
    case 5:
        Type::typeWithName("Book", kFourDefaultLabels, *context);
        break;
    case 6:
        Type::existingTypeWithName("Book", *context);
        break;
    case 7:
        Room::existingRoomForName("Kitchen", home, *context);
        break;
    }
    QCOMPARE(log.lines(), expected);
    // Applies to the silent factories too: the absence of a log line doesn't mean that the save
    // was left out.
    QVERIFY(!context->hasChanges());
}

// Closing the context makes the save fail while objects can still be inserted. The factory must
// return the new tag all the same, so a caller can't recognise a failed save by a null result.
void TestModel::failedFactorySaveIsLoggedAndKeptPending()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    context->close();

    OWLogCapture log;
    Tag *tag = Tag::tagWithName("red", "Red", nullptr, *context);
    QVERIFY(tag);
    QCOMPARE(tag->name(), QStringLiteral("red"));
    QCOMPARE(log.lines().size(), 1);
    // The prefix is 8 characters long, so a longer line proves that an error text follows it. The
    // text itself isn't compared.
    QVERIFY2(log.lines().first().startsWith("Error = ") && log.lines().first().size() > 8,
             qPrintable(log.lines().first()));
    // Nothing is rolled back: the tag stays in the context as inserted and unsaved, and a later
    // save could still pick it up.
    QVERIFY(context->hasChanges());
    QVERIFY(tag->isInserted());
}

// --- List queries --------------------------------------------------------------------------

void TestModel::roomAndCollectionListsFollowTheBuildingFilter()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Building *cabin =
        addBuilding(*context, QStringLiteral("Cabin"), {.andAddress = QStringLiteral("1 Main St")});
    // The names mix capitals with small letters and are created in an order that matches no
    // sorting. A list that came back in creation order or sorted without regard to case would
    // fail.
    Room::roomWithName("kitchen", "cutlery", home, *context);
    Room::roomWithName("Porch", "tree", cabin, *context);
    Room::roomWithName("Attic", "stairs", home, *context);
    Room::roomWithName("bath", "toilet_pan", home, *context);
    SmartCollection::collectionWithName("tools", ByName, "saw", home, *context);
    SmartCollection::collectionWithName("Boats", ByName, "boat", cabin, *context);
    SmartCollection::collectionWithName("Books", ByType, "Book", home, *context);
    SmartCollection::collectionWithName("Art", ByTag, "art", home, *context);

    // Capitals sort before small letters.
    QCOMPARE(namesOf(*OWRoomDataSource::listOfRoomsForBuilding(home, *context)),
             (QStringList{"Attic", "Unsorted", "bath", "kitchen"}));
    // Rooms of the two buildings are interleaved above, so this also shows that the filter leaves
    // none of the other building's rooms in the list.
    QCOMPARE(namesOf(*OWRoomDataSource::listOfRoomsForBuilding(cabin, *context)),
             (QStringList{"Porch", "Unsorted"}));
    QCOMPARE(namesOf(*OWSmartCollectionDataSource::listOfCollectionsForBuilding(home, *context)),
             (QStringList{"Art", "Books", "tools"}));

    // No building: every object of the store, in the order of creation.
    QCOMPARE(namesOf(*OWRoomDataSource::listOfRoomsForBuilding(nullptr, *context)),
             (QStringList{"Unsorted", "Unsorted", "kitchen", "Porch", "Attic", "bath"}));
    QCOMPARE(namesOf(*OWSmartCollectionDataSource::listOfCollectionsForBuilding(nullptr, *context)),
             (QStringList{"tools", "Boats", "Books", "Art"}));

    // After a failed query both functions return no list at all, which callers can tell apart from
    // a list that is empty. They must test the result before they dereference it.
    context->close();
    QVERIFY(!OWRoomDataSource::listOfRoomsForBuilding(home, *context));
    QVERIFY(!OWSmartCollectionDataSource::listOfCollectionsForBuilding(home, *context));
}

void TestModel::itemTagsAndAttachmentsAreSortedCaseSensitively()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Item *item = addItem(*context, home, "Unsorted",
                         ItemFields{.name = "Lamp", .tags = {"zebra", "Apple", "apple", "Zoo"}});
    // Shares apple with the first item. Both items must list it, yet the catalogue further down
    // must contain it once.
    Item *other =
        addItem(*context, home, "Unsorted", ItemFields{.name = "Sofa", .tags = {"Blue", "apple"}});
    Item *bare = addItem(*context, home, "Unsorted", ItemFields{.name = "Rug"});
    // Attachments are inserted by hand and never saved, so the lists below also show that unsaved
    // objects are included in the query.
    auto attach = [&](const QString &name, Item *to) {
        auto *attachment = context->insertNewObject<Attachment>();
        attachment->setName(name);
        attachment->setForItem(to);
    };
    attach("warranty.pdf", item);
    attach("Receipt.png", item);
    attach("Other.pdf", other);
    attach("manual.txt", item);

    // Capitals come first, so Zoo stands before apple. The function returns names and not tag
    // objects.
    QCOMPARE(OWTagDataSource::listOfTagsForItem(item, *context),
             (QStringList{"Apple", "Zoo", "apple", "zebra"}));
    QCOMPARE(OWTagDataSource::listOfTagsForItem(other, *context), (QStringList{"Blue", "apple"}));
    QVERIFY(OWTagDataSource::listOfTagsForItem(bare, *context).isEmpty());
    // The tag catalogue in order of creation; the tag shared by two items is listed once.
    QCOMPARE(OWTagDataSource::listOfTagNamesForBuilding(nullptr, *context),
             (QStringList{"zebra", "Apple", "apple", "Zoo", "Blue"}));

    QCOMPARE(namesOf(*OWAttachmentDataSource::listOfAttachmentsForItem(item, *context)),
             (QStringList{"Receipt.png", "manual.txt", "warranty.pdf"}));
    QVERIFY(OWAttachmentDataSource::listOfAttachmentsForItem(bare, *context)->isEmpty());

    // The two queries report failure differently. The tag query returns an empty list, the same as
    // for an item without tags, while the attachment query returns no list, unlike the empty one
    // it gave for the bare item.
    context->close();
    QVERIFY(OWTagDataSource::listOfTagsForItem(item, *context).isEmpty());
    QVERIFY(!OWAttachmentDataSource::listOfAttachmentsForItem(item, *context));
}

void TestModel::tagsFromNamesReuseOrCreateBlueTags()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Tag *red = Tag::tagWithName("red", "Red", nullptr, *context);

    // Contains one stored name and one new name, each twice. The result is a set, so its size
    // alone wouldn't reveal a second fragile tag made in the store; the list of all tags below
    // does.
    const QSet<Tag *> tags =
        OWTagDataSource::listOfTagsFromTagNames({"red", "fragile", "red", "fragile"}, *context);
    QCOMPARE(tags.size(), 2);
    QVERIFY(tags.contains(red));
    QCOMPARE(red->color(), QStringLiteral("Red"));
    Tag *fragile = nullptr;
    for (Tag *tag : tags) {
        if (tag != red)
            fragile = tag;
    }
    QVERIFY(fragile);
    QCOMPARE(fragile->name(), QStringLiteral("fragile"));
    QCOMPARE(fragile->color(), QStringLiteral("blue"));
    // Resolving names creates tags but doesn't attach them to anything. That step is left to the
    // caller.
    QVERIFY(fragile->forItem().isEmpty());
    QVERIFY(!context->hasChanges());
    QCOMPARE(namesOf(all<Tag>(*context)), (QStringList{"red", "fragile"}));
    QVERIFY(OWTagDataSource::listOfTagsFromTagNames({}, *context).isEmpty());
}

// The last row fixes what happens when the use of a type can't be determined: the answer is no, so
// a failed query never clears a type for deletion.
void TestModel::typeCanBeDeleted_data()
{
    QTest::addColumn<bool>("used");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("deletable");

    QTest::newRow("unused") << false << false << true;
    QTest::newRow("used by an item of another building") << true << false << false;
    QTest::newRow("unused but the store is closed") << false << true << false;
}

void TestModel::typeCanBeDeleted()
{
    QFETCH(bool, used);
    QFETCH(bool, closed);
    QFETCH(bool, deletable);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Building *cabin =
        addBuilding(*context, QStringLiteral("Cabin"), {.andAddress = QStringLiteral("1 Main St")});
    Type *book = Type::typeWithName("Book", kFourDefaultLabels, *context);
    Type *film = Type::typeWithName("Film", kFourDefaultLabels, *context);
    // The item is always created and only its type changes, so the unused row doesn't pass merely
    // because the store has no items. It sits in Cabin because use in any building must count.
    addItem(*context, cabin, "Unsorted",
            ItemFields{.name = "Dune", .tags = {}, .type = used ? book : film});
    if (closed)
        context->close();

    QCOMPARE(OWTypeDataSource::typeCanBeDeleted(book, *context), deletable);
}

// Every match type has its own fixed icon name except the type match, which shows the icon of the
// matched type. Values outside the known range, on either side, give an empty name.
void TestModel::collectionIcon_data()
{
    QTest::addColumn<qint64>("matchType");
    QTest::addColumn<QString>("matchString");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("createsType");

    QTest::newRow("type, stored") << qint64(ByType) << "Book"
                                  << "book" << false;
    QTest::newRow("type, missing") << qint64(ByType) << "Lamp"
                                   << "star" << true;
    QTest::newRow("tag") << qint64(ByTag) << "Book"
                         << "tag_red" << false;
    QTest::newRow("name") << qint64(ByName) << "Book"
                          << "label" << false;
    QTest::newRow("details") << qint64(ByDetails) << "Book"
                             << "attributes_display" << false;
    QTest::newRow("unknown") << qint64(4) << "Book"
                             << "" << false;
    QTest::newRow("negative") << qint64(-1) << "Book"
                              << "" << false;
}

// Asking for the icon of a type match goes through the creating type lookup, so it can write to
// the store. The test checks this side effect as well as the name that is returned.
void TestModel::collectionIcon()
{
    QFETCH(qint64, matchType);
    QFETCH(QString, matchString);
    QFETCH(QString, icon);
    QFETCH(bool, createsType);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Type::typeWithName("Book", kFourDefaultLabels, "book", *context);
    SmartCollection *collection =
        SmartCollection::collectionWithName("Mine", matchType, matchString, home, *context);

    QCOMPARE(OWSmartCollectionDataSource::imageNameForCollection(collection, home, *context), icon);
    // The second call passes no building and must give the same answer. It also shows that a type
    // created by the first call is found and not created again, since the list of names below has
    // each name once.
    QCOMPARE(OWSmartCollectionDataSource::imageNameForCollection(collection, nullptr, *context),
             icon);
    const QStringList typeNames = OWTypeDataSource::listOfTypeNamesForBuilding(nullptr, *context);
    QCOMPARE(typeNames, createsType ? QStringList({"Book", matchString}) : QStringList{"Book"});
    if (createsType) {
        Type *created = all<Type>(*context).last();
        QCOMPARE(created->color(), QStringLiteral("star"));
        // The third label is enough to recognise the default set that a creating lookup applies.
        QCOMPARE(created->attributename(3), QStringLiteral("Serial Number"));
        QVERIFY(!context->hasChanges());
    }
    // A tag match returns a fixed icon without looking its tag up, so unlike a type match it must
    // leave no new object behind.
    QVERIFY(all<Tag>(*context).isEmpty());
}

// Zero gives an empty text rather than a count of none, and only one takes the singular. Large
// numbers are written without thousands separators.
void TestModel::attachmentCountText_data()
{
    QTest::addColumn<quint64>("count");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << quint64(0) << "";
    QTest::newRow("one") << quint64(1) << "1 attachment";
    QTest::newRow("two") << quint64(2) << "2 attachments";
    QTest::newRow("no grouping") << quint64(12345) << "12345 attachments";
}

void TestModel::attachmentCountText()
{
    QFETCH(quint64, count);
    QFETCH(QString, text);
    QCOMPARE(OWAttachmentDataSource::humanCountOfAttachmentsForCount(count), text);
}

// --- Icon catalogues -----------------------------------------------------------------------

void TestModel::typeIconCatalogue()
{
    // The catalogue is requested twice to compare what is built by separate calls.
    const auto first = OWIconTypeModel::listOfIconTypes();
    const auto second = OWIconTypeModel::listOfIconTypes();
    QCOMPARE(first.size(), 92);
    QCOMPARE(first.first()->iconName, QStringLiteral("star"));
    QCOMPARE(first.first()->description, QStringLiteral("General Item"));
    QCOMPARE(first.last()->iconName, QStringLiteral("weight"));
    QCOMPARE(first.last()->description, QStringLiteral("Weights"));
    // Entries 37 and 40 are the same pair.
    for (int position : {36, 39}) {
        QCOMPARE(first[position]->iconName, QStringLiteral("drawer"));
        QCOMPARE(first[position]->description, QStringLiteral("Furnitire - Dresser"));
    }
    QCOMPARE(first[46]->description, QStringLiteral("Instrument = Drum"));

    QCOMPARE(second.size(), first.size());
    for (int i = 0; i < first.size(); ++i) {
        // The entries are different objects with equal content, so a caller that changes an entry
        // it received doesn't change the next list. The pictures are compared by content too.
        QVERIFY(first[i] != second[i]);
        QCOMPARE(second[i]->iconName, first[i]->iconName);
        QCOMPARE(second[i]->description, first[i]->description);
        QCOMPARE(second[i]->iconImage, first[i]->iconImage);
    }
}

void TestModel::roomIconCatalogue()
{
    const auto icons = OWRoomDataSource::roomIcons();
    QCOMPARE(icons.size(), 21);
    // Every entry must have these two keys and no others, since a reader of the catalogue looks
    // values up by these names.
    for (const auto &entry : icons)
        QCOMPARE(entry.keys(), (QStringList{"Icon", "Name"}));
    QCOMPARE(icons.first().value("Name"), QStringLiteral("Box"));
    QCOMPARE(icons.first().value("Icon"), QStringLiteral("box_front"));
    QCOMPARE(icons[6].value("Name"), QStringLiteral("Game Room"));
    QCOMPARE(icons[7].value("Name"), QStringLiteral("Formal Room"));
    QCOMPARE(icons[19].value("Name"), QStringLiteral("Unsorted"));
    // This is the icon offered for the catalogue entry Unsorted. The room that a new building
    // receives under the same name uses box_front instead, so the two are checked separately.
    QCOMPARE(icons[19].value("Icon"), QStringLiteral("box_open"));
    QCOMPARE(icons.last().value("Icon"), QStringLiteral("tree"));
    QCOMPARE(OWRoomDataSource::roomIcons(), icons);
}

void TestModel::unknownImageNameGivesEmptyPicture()
{
    // The entry is built from this object but returned as a separate one. A name without a picture
    // still gives a complete entry with a null image, so callers must expect a null image and not
    // a null entry.
    const OWIconTypeModel maker;
    const auto entry = maker.icon("no_such_picture", "Mystery");
    QVERIFY(entry);
    QCOMPARE(entry->iconName, QStringLiteral("no_such_picture"));
    QCOMPARE(entry->description, QStringLiteral("Mystery"));
    QVERIFY(entry->iconImage.isNull());
    QVERIFY(maker.iconName.isEmpty()); // the maker is left as it was

    // The counterpart to the unknown name: without it, the null check above would also pass if no
    // picture could be loaded at all.
    const auto known = maker.icon("star", "General Item");
    QVERIFY(!known->iconImage.isNull());
}

// --- Default types -------------------------------------------------------------------------

void TestModel::defaultTypesFillAnEmptyCatalogue()
{
    // Name, four labels and icon of one default type. The position in the list matters too,
    // because it is compared with the order in which the types come back from the store.
    struct Expected
    {
        QString name;
        QStringList labels;
        QString icon;
    };
    const QList<Expected> expected = {
        {"General Item", {"Brand", "Model", "Serial Number", "Description"}, "star"},
        {"Appliance", {"Brand", "Model", "Serial Number", "Color"}, "microwave"},
        {"Computer", {"Brand", "Model", "Serial Number", "OS"}, "laptop"},
        {"Book", {"Author", "Publisher", "Year Published", "Length"}, "book"},
        {"Movie", {"Director", "Stars", "Year Released", "Length"}, "film"},
        {"Furniture", {"Brand", "Material", "Color", "Description"}, "sofa"},
        {"Camera", {"Brand", "Model", "Serial Number", "Description"}, "camera-black"},
        {"Tablet", {"Brand", "Model", "Serial Number", "Storage Space"}, "ipad"},
        {"Phone", {"Brand", "Model", "Serial Number", "Description"}, "iphone"},
        {"Vehicle", {"Make", "Model", "VIN", "Tag"}, "car"},
        {"Jewelry", {"Material", "Carats", "Color", "Description"}, "ring"},
        {"Instrument", {"Brand", "Type", "Category", "Description"}, "acoustic_guitar"},
        {"Toy", {"Brand", "Model", "Pieces", "Description"}, "horse"},
        {"Art", {"Artist", "Material", "Year", "Description"}, "artwork"},
        {"Bag", {"Brand", "Size", "Color", "Description"}, "handbag"},
        {"Gadget", {"Brand", "Model", "Serial Number", "Description"}, "e_book_reader_black"},
        {"Sporting Equipment", {"Sport", "Material", "Size", "Weight"}, "sport"},
        {"Clothing", {"Type", "Size", "Material", "Color"}, "shirt_polo"},
    };

    TempStore store;
    {
        auto context = store.open();
        QVERIFY(context);
        // The one line expected below announces that the catalogue was empty. The 18 types add
        // nothing to the log, because the type factory saves silently.
        OWLogCapture log;
        OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(*context);
        QCOMPARE(log.lines(), QStringList{"No Types Exist"});
        QVERIFY(!context->hasChanges());
    }
    // The first context has gone out of scope, so these types are read from the store and can't be
    // leftovers held in memory.
    auto context = store.open(); // what was saved
    QVERIFY(context);
    const QList<Type *> types = all<Type>(*context);
    QCOMPARE(types.size(), expected.size());
    QSet<QString> uids;
    for (int i = 0; i < types.size(); ++i) {
        const Type *type = types[i];
        QCOMPARE(type->name(), expected[i].name);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(type->attributename(n), expected[i].labels[n - 1]);
        QVERIFY(type->attributename(5).isEmpty());
        QCOMPARE(type->color(), expected[i].icon);
        QVERIFY(QRegularExpression("^[0-9A-F]{32}$").match(type->uid()).hasMatch());
        // Collecting the identifiers in a set exposes repeats: if two types shared one, the set
        // would end up smaller than the 18 expected entries.
        uids.insert(type->uid());
    }
    QCOMPARE(uids.size(), expected.size());
}

// The catalogue counts as filled as soon as it holds one type, whoever made it. The two rows fill
// it with one user type and with the full default set.
void TestModel::defaultTypesLeaveAFilledCatalogueAlone_data()
{
    QTest::addColumn<bool>("userType");
    QTest::newRow("a type of the user's own") << true;
    QTest::newRow("second call") << false;
}

void TestModel::defaultTypesLeaveAFilledCatalogueAlone()
{
    QFETCH(bool, userType);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    if (userType)
        Type::typeWithName("Wine", {"Vineyard", "Vintage", "Grape", "Region"}, "drink_empty",
                           *context);
    else
        OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(*context);
    const QList<Type *> before = all<Type>(*context);

    // Started after the setup, because in the second row the setup itself writes the line about
    // missing types. From here on, silence shows that the call took the other path.
    OWLogCapture log;
    OWFirstLaunchActions::createDefaultTypesInManagedObjectContext(*context);
    QVERIFY(log.lines().isEmpty());
    QCOMPARE(all<Type>(*context), before);
    QVERIFY(!context->hasChanges());
}

// --- Identifiers, images, money ------------------------------------------------------------

void TestModel::makeUIDGivesFreshHexIdentifiers()
{
    const QString first = OWUIDMaker::makeUID();
    const QString second = OWUIDMaker::makeUID();
    // The anchors make the pattern cover the whole string: exactly 32 digits, capitals only, with
    // no dashes or braces.
    const QRegularExpression shape("^[0-9A-F]{32}$");
    QVERIFY2(shape.match(first).hasMatch(), qPrintable(first));
    QVERIFY2(shape.match(second).hasMatch(), qPrintable(second));
    QVERIFY(first != second);
}

void TestModel::imageTransformerStoresPng()
{
    const ItemImageToDataTransformer transformer;
    QVERIFY(ItemImageToDataTransformer::allowsReverseTransformation());
    // One coloured pixel on a transparent ground tests colour, position and transparency together.
    // The pixel lies off the diagonal, so swapped coordinates would be noticed.
    QImage photo(37, 23, QImage::Format_ARGB32);
    photo.fill(Qt::transparent);
    photo.setPixelColor(3, 4, QColor(10, 200, 30));

    const QByteArray bytes = transformer.transformedValue(photo);
    // These are the eight bytes that start every PNG file, so the check depends on the format
    // alone and not on how the encoder packs the image.
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    const QImage back = transformer.reverseTransformedValue(bytes);
    QCOMPARE(back.size(), photo.size());
    // PNG keeps pixels without loss, so the colour can be compared exactly.
    QCOMPARE(back.pixelColor(3, 4), QColor(10, 200, 30));
    QCOMPARE(back.pixelColor(0, 0).alpha(), 0);

    // Any format Qt reads comes back; bytes that are no picture give no picture.
    QByteArray jpeg;
    {
        // The buffer writes into the byte array and is destroyed at the end of the block, before
        // the bytes are read.
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        // JPEG has no transparency, so the image is converted to a format without an alpha channel
        // first.
        QVERIFY(photo.convertToFormat(QImage::Format_RGB32).save(&buffer, "JPEG"));
    }
    // Only the size is compared, because JPEG compression may change the colours.
    QCOMPARE(transformer.reverseTransformedValue(jpeg).size(), photo.size());
    QVERIFY(transformer.reverseTransformedValue("not a picture").isNull());
    // A null image gives no bytes, the counterpart to unreadable bytes giving a null image.
    QVERIFY(transformer.transformedValue(QImage()).isEmpty());
}

void TestModel::moneyKeepsEveryCent()
{
    const double amount = 1234567.89; // single precision would make it 1234567.875
    TempStore store;
    {
        auto context = store.open();
        QVERIFY(context);
        // The amount goes in through both factories, the building's price and the item's value, so
        // each field is followed on its own through saving, reading and formatting.
        Building *home = Building::buildingWithDescription({.buildingWithDescription = "Home",
                                                            .andPurchasePrice = amount,
                                                            .forContext = context.get()});
        Item::itemWithName({.itemWithName = "Painting",
                            .andValue = amount,
                            .inRoom = "Unsorted",
                            .withAttributes = {"", "", "", "", ""},
                            .inBuilding = home,
                            .inContext = context.get()});
        QVERIFY(!context->hasChanges());
    }
    auto context = store.open();
    QVERIFY(context);
    Building *home = all<Building>(*context).first();
    Item *item = all<Item>(*context).first();
    QCOMPARE(home->purchasePrice(), amount);
    QCOMPARE(item->value(), amount);
    // Reads the column directly, so rounding at storage can be told from rounding in the accessor.
    QCOMPARE(store.query("SELECT value FROM Item").toDouble(), amount);
    QCOMPARE(home->formattedPurchasePrice(), QStringLiteral("$1,234,567.89"));
    QCOMPARE(item->displayValue(), QStringLiteral("$1,234,567.89"));
    // The totals are listed as rooms, items and value, so position 2 is the sum. Asking through
    // value() gives an empty string if the list is too short, which fails the comparison instead
    // of aborting the run.
    QCOMPARE(home->formattedTotalRoomsAndItemsAndValue().value(2), QStringLiteral("$1,234,567.89"));
}

// --- Display texts -------------------------------------------------------------------------

void TestModel::daysBetweenCountsOneMore_data()
{
    QTest::addColumn<QDateTime>("second");
    QTest::addColumn<qint64>("count");

    QTest::newRow("same moment") << pinnedNow() << qint64(1);
    QTest::newRow("ten days ahead") << pinnedNow().addDays(10) << qint64(11);
    QTest::newRow("an hour short of ten days")
        << pinnedNow().addDays(10).addSecs(-3600) << qint64(10);
    QTest::newRow("ten days back") << pinnedNow().addDays(-10) << qint64(-9);
}

void TestModel::daysBetweenCountsOneMore()
{
    QFETCH(QDateTime, second);
    QFETCH(qint64, count);
    QCOMPARE(Item::daysBetween(pinnedNow(), second), count);
}

// The edges follow from the count that is one above the complete days. 49998 days ahead counts as
// 49999 and is shown, 49999 counts as 50000 and is hidden. Backwards, -50000 counts as -49999 and
// is shown, -50001 counts as -50000 and is hidden. The limits are therefore even in the count,
// though the day numbers differ by two.
void TestModel::displayDate_data()
{
    QTest::addColumn<QDateTime>("date"); // invalid: the item has no date
    QTest::addColumn<QString>("expected");

    const QString unknown = QStringLiteral("Unknown");
    QTest::newRow("today") << pinnedNow() << "March 15, 2026";
    QTest::newRow("earlier today, other zone")
        << QDateTime(QDate(2026, 3, 15), QTime(5, 0), Qt::UTC) << "March 15, 2026";
    const QDateTime lastShown = completeDaysFromNow(49998);
    QTest::newRow("last day shown ahead") << lastShown << englishLongDate(lastShown);
    QTest::newRow("first day hidden ahead") << completeDaysFromNow(49999) << unknown;
    const QDateTime earliestShown = completeDaysFromNow(-50000);
    QTest::newRow("earliest day shown back") << earliestShown << englishLongDate(earliestShown);
    QTest::newRow("first day hidden back") << completeDaysFromNow(-50001) << unknown;
    QTest::newRow("distant past") << OWFormatting::distantPast() << unknown;
    QTest::newRow("distant future") << OWFormatting::distantFuture() << unknown;
    QTest::newRow("no date") << QDateTime() << unknown;
}

void TestModel::displayDate()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, expected);

    // The range is measured from now, so the clock has to be pinned to the same moment from which
    // the rows were calculated.
    OWClock::setNowForTesting(pinnedNow());
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    auto *item = context->insertNewObject<Item>();
    // An invalid date stands for an item whose date was never set, so the setter isn't called for
    // it.
    if (date.isValid())
        item->setDate(date);
    QCOMPARE(item->displayDate(), expected);
    // The static function gets the date directly, including the invalid one, and must agree with
    // the item's own text.
    QCOMPARE(Item::displayDateForDate(date), expected);
}

// The accepted years run from 100 to 9999, both included, with a row on each side of both edges.
// The mark for an unknown date must pass as well, or an item couldn't be stored without a known
// date.
void TestModel::datesOutsideTheStorableYearsAreRefused_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("kept");
    const auto utc = [](int year) { return QDateTime(QDate(year, 6, 1), QTime(12, 0), Qt::UTC); };
    QTest::newRow("year 100") << utc(100) << true;
    QTest::newRow("year 9999") << utc(9999) << true;
    QTest::newRow("not known mark") << OWFormatting::distantPast() << true;
    QTest::newRow("year 99") << utc(99) << false;
    QTest::newRow("year 10000") << utc(10000) << false;
    QTest::newRow("year -1") << utc(-1) << false;
}

// A refused date leaves the one stored before, and what is kept reads back after a reopen.
void TestModel::datesOutsideTheStorableYearsAreRefused()
{
    QFETCH(QDateTime, date);
    QFETCH(bool, kept);
    const QDateTime before(QDate(2020, 2, 2), QTime(12, 0), Qt::UTC);
    TempStore store;
    {
        auto context = store.open();
        QVERIFY(context);
        Building *home = Building::buildingWithDescription(
            {.buildingWithDescription = "Home", .forContext = context.get()});
        auto *item = context->insertNewObject<Item>();
        // A valid date goes in first, so that a refusal has something to preserve. If the fields
        // were empty, a refused date couldn't be told from one that erased the old value.
        QVERIFY(item->setDate(before));
        QVERIFY(home->setPurchaseDate(before));
        // The setter's return value is the only sign of refusal that is checked here, so a caller
        // that ignores it keeps the old date unnoticed.
        QCOMPARE(item->setDate(date), kept);
        QCOMPARE(home->setPurchaseDate(date), kept);
        // Setting a date only changes the object in memory. Without this save the reopened context
        // would find no item.
        QVERIFY(context->save());
    }
    auto context = store.open();
    QVERIFY(context);
    const QDateTime expected = kept ? date : before;
    QCOMPARE(context->fetch<Item>()->first()->date(), expected);
    QCOMPARE(context->fetch<Building>()->first()->purchaseDate(), expected);
}

// Units are 1 for days, 2 for months, 3 for years, 4 for lifetime and 0 for no warranty. Bought 11
// days ago with 10 days of cover, the warranty ended yesterday; bought 9 days ago, it ends
// tomorrow. An unknown purchase date must not count as expired, although two years added to it lie
// far in the past.
void TestModel::warrantyHasExpired_data()
{
    QTest::addColumn<QDateTime>("acquired");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<bool>("expired");
    const QDateTime today = pinnedNow();
    QTest::newRow("ended last year") << today.addYears(-3) << qint64(2) << qint64(3) << true;
    QTest::newRow("ended yesterday") << today.addDays(-11) << qint64(10) << qint64(1) << true;
    QTest::newRow("ends tomorrow") << today.addDays(-9) << qint64(10) << qint64(1) << false;
    QTest::newRow("no warranty") << today.addYears(-3) << qint64(2) << qint64(0) << false;
    QTest::newRow("lifetime") << today.addYears(-30) << qint64(0) << qint64(4) << false;
    QTest::newRow("acquired on an unknown date")
        << OWFormatting::distantPast() << qint64(2) << qint64(3) << false;
}

void TestModel::warrantyHasExpired()
{
    QFETCH(QDateTime, acquired);
    QFETCH(qint64, length);
    QFETCH(qint64, unit);
    QFETCH(bool, expired);
    OWClock::setNowForTesting(pinnedNow());
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    auto *item = context->insertNewObject<Item>();
    QVERIFY(item->setDate(acquired));
    item->setWarrantyA(length);
    item->setWarrantyB(unit);
    QCOMPARE(item->isWarrantyExpired(), expired);
}

// The end date is the acquisition date plus the length in the given unit, and a unit that is
// neither a known span nor lifetime adds nothing. The result is then shown in one of three ways:
// as lifetime from the limit on, as unknown if it is too far from now to display, or as a date.
void TestModel::warrantyExpiration_data()
{
    QTest::addColumn<QDateTime>("acquired"); // invalid: the item has no date
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<QString>("expected");

    const QDateTime today = pinnedNow();
    // An end at or after this moment reads as lifetime. The rows start one day before it and add
    // one day of warranty, so one ends exactly on the limit and the other 60 seconds earlier.
    const QDateTime limit(QDate(2199, 12, 1), QTime(1, 1), Qt::UTC);
    QTest::newRow("no warranty, whatever the length")
        << today << qint64(5) << qint64(0) << "No Warranty";
    QTest::newRow("days") << today << qint64(10) << qint64(1) << "Expires March 25, 2026";
    QTest::newRow("months") << today << qint64(2) << qint64(2) << "Expires May 15, 2026";
    QTest::newRow("years") << today << qint64(3) << qint64(3) << "Expires March 15, 2029";
    QTest::newRow("other unit ends on the acquisition date")
        << today << qint64(7) << qint64(9) << "Expires March 15, 2026";
    QTest::newRow("lifetime without a date")
        << QDateTime() << qint64(0) << qint64(4) << "Lifetime Warranty";
    QTest::newRow("lifetime from the distant past")
        << OWFormatting::distantPast() << qint64(1) << qint64(4) << "Lifetime Warranty";
    QTest::newRow("300 years from 2000")
        << localNoon(2000, 6, 1) << qint64(300) << qint64(3) << "Lifetime Warranty";
    QTest::newRow("distant past plus two years")
        << OWFormatting::distantPast() << qint64(2) << qint64(3) << "Expires Unknown";
    // The end in 2191 lies about 165 years ahead, roughly 60,000 days, which is beyond the range
    // that dates are shown in but still before the lifetime limit.
    QTest::newRow("before the lifetime limit, too far to show")
        << localNoon(2190, 1, 1) << qint64(1) << qint64(3) << "Expires Unknown";
    QTest::newRow("a minute before the lifetime limit")
        << limit.addDays(-1).addSecs(-60) << qint64(1) << qint64(1) << "Expires Unknown";
    QTest::newRow("at the lifetime limit")
        << limit.addDays(-1) << qint64(1) << qint64(1) << "Lifetime Warranty";
}

void TestModel::warrantyExpiration()
{
    QFETCH(QDateTime, acquired);
    QFETCH(qint64, length);
    QFETCH(qint64, unit);
    QFETCH(QString, expected);

    OWClock::setNowForTesting(pinnedNow());
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    auto *item = context->insertNewObject<Item>();
    if (acquired.isValid())
        item->setDate(acquired);
    item->setWarrantyA(length);
    item->setWarrantyB(unit);

    QCOMPARE(item->displayWarrantyExpiration(), expected);
    // Whether there is an end date depends on the unit alone. A lifetime warranty has one even
    // when the item has no date, and no warranty has none whatever the length.
    QCOMPARE(item->warrantyExpirationDate().has_value(), unit != Item::NoWarranty);
}

// A day that the target month lacks becomes the last day of that month and doesn't run over into
// the next: 31 January plus one month is 28 February in 2025 and 29 February in 2024. Days are
// simply counted, so 30 December plus 3 is 2 January.
void TestModel::warrantyAdditionClampsToMonthEnd_data()
{
    QTest::addColumn<QDateTime>("acquired");
    QTest::addColumn<qint64>("length");
    QTest::addColumn<qint64>("unit");
    QTest::addColumn<QDate>("expiry");

    QTest::newRow("31 January + 1 month")
        << localNoon(2025, 1, 31) << qint64(1) << qint64(Item::Months) << QDate(2025, 2, 28);
    QTest::newRow("31 January + 1 month, leap year")
        << localNoon(2024, 1, 31) << qint64(1) << qint64(Item::Months) << QDate(2024, 2, 29);
    QTest::newRow("31 March + 1 month")
        << localNoon(2025, 3, 31) << qint64(1) << qint64(Item::Months) << QDate(2025, 4, 30);
    QTest::newRow("29 February + 1 year")
        << localNoon(2024, 2, 29) << qint64(1) << qint64(Item::Years) << QDate(2025, 2, 28);
    QTest::newRow("days across the end of a year")
        << localNoon(2025, 12, 30) << qint64(3) << qint64(Item::Days) << QDate(2026, 1, 2);
}

// The clock isn't pinned, because the end date is calculated from the item's own fields and
// doesn't depend on now.
void TestModel::warrantyAdditionClampsToMonthEnd()
{
    QFETCH(QDateTime, acquired);
    QFETCH(qint64, length);
    QFETCH(qint64, unit);
    QFETCH(QDate, expiry);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    auto *item = context->insertNewObject<Item>();
    item->setDate(acquired);
    item->setWarrantyA(length);
    item->setWarrantyB(unit);
    // An empty result would make the two comparisons below dereference nothing, so it is checked
    // first.
    const std::optional<QDateTime> end = item->warrantyExpirationDate();
    QVERIFY(end);
    QCOMPARE(end->toLocalTime().date(), expiry);
    // Adding days, months or years must keep the local time of day, otherwise an end near midnight
    // could fall on the neighbouring date.
    QCOMPARE(end->toLocalTime().time(), QTime(12, 0));
}

// The price is grouped by thousands but the area isn't. On a building with nothing set, date,
// price and area are blank, while the year reads 0.
void TestModel::buildingTexts_data()
{
    QTest::addColumn<bool>("filled");
    QTest::addColumn<QStringList>("expected"); // date, price, area, year

    QTest::newRow("filled by the factory")
        << true << QStringList{"Jul 4, 2019", "$1,234,567.89", "1234567", "1987"};
    QTest::newRow("nothing set") << false << QStringList{"", "", "", "0"};
}

void TestModel::buildingTexts()
{
    QFETCH(bool, filled);
    QFETCH(QStringList, expected);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *building = nullptr;
    if (filled) {
        building = Building::buildingWithDescription({.buildingWithDescription = "Home",
                                                      .andPurchaseDate = localNoon(2019, 7, 4),
                                                      .andPurchasePrice = 1234567.89,
                                                      .andSquareFootage = 1234567,
                                                      .andYearBuilt = 1987,
                                                      .forContext = context.get()});
    } else {
        // Inserted directly, because the factory would supply fields and a room that this row has
        // to do without.
        building = context->insertNewObject<Building>();
    }
    QCOMPARE((QStringList{building->formattedPurchaseDate(), building->formattedPurchasePrice(),
                          building->formattedSquareFeet(), building->formattedYearBuilt()}),
             expected);
}

// An item count of 0 means that there are rooms without items, while None means that there was no
// room to count in or that the query failed. The value is a formatted amount in every case.
void TestModel::buildingTotals_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<QStringList>("expected"); // rooms, items, value

    QTest::newRow("only Unsorted, no items") << 0 << QStringList{"1", "0", "$0.00"};
    QTest::newRow("no rooms") << 1 << QStringList{"0", "None", "$0.00"};
    QTest::newRow("single-precision values add in double") << 2 << QStringList{"2", "3", "$0.30"};
    QTest::newRow("store closed") << 3 << QStringList{"None", "None", "$0.00"};
}

void TestModel::buildingTotals()
{
    QFETCH(int, setup);
    QFETCH(QStringList, expected);

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), {.andAddress = QStringLiteral("1 Main St")});
    Building *cabin =
        addBuilding(*context, QStringLiteral("Cabin"), {.andAddress = QStringLiteral("1 Main St")});
    // Its 500 must not appear in Home's totals, so a sum taken over all buildings would fail every
    // row that expects an amount.
    addItem(*context, cabin, "Unsorted", ItemFields{.name = "Boat"})
        ->setValue(500.0); // another building's

    switch (setup) {
    case 1:
        // The deletion isn't saved, so the totals must already leave out objects that are only
        // marked for deletion.
        context->deleteObject(roomNamed(home, "Unsorted"));
        break;
    case 2: {
        // As doubles these are about 0.1000000015 and 0.2000000030, and their sum of about
        // 0.3000000045 is rounded to $0.30 only when it is formatted.
        addItem(*context, home, "Unsorted", ItemFields{.name = "Cup"})->setValue(double(0.1f));
        addItem(*context, home, "Kitchen", ItemFields{.name = "Pan"})->setValue(double(0.2f));
        // An item without a value counts as an item and adds nothing to the sum. With Cup and Pan
        // it makes three items in two rooms, while the deleted Vase and its 100 are left out.
        auto *noValue = context->insertNewObject<Item>();
        noValue->setInRoom(roomNamed(home, "Kitchen"));
        Item *gone = addItem(*context, home, "Kitchen", ItemFields{.name = "Vase"});
        gone->setValue(100.0);
        context->deleteObject(gone);
        break;
    }
    case 3:
        context->close();
        break;
    }
    QCOMPARE(home->formattedTotalRoomsAndItemsAndValue(), expected);
}

// The found names come back sorted and not in creation order: Lamp is added before Desk lamp but
// listed after it. Rows with all details switched off look at the name only, which is why a search
// for the tag finds nothing until they are switched on.
void TestModel::itemSearchFindsByNameAndDetails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("allDetails");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("name") << "lamp" << false << false << QStringList{"Desk lamp", "Lamp"};
    QTest::newRow("name, matching case") << "lamp" << false << true << QStringList{"Desk lamp"};
    QTest::newRow("tag, names only") << "antique" << false << false << QStringList{};
    QTest::newRow("tag") << "antique" << true << false << QStringList{"Clock"};
    QTest::newRow("notes") << "grandmother" << true << false << QStringList{"Clock"};
    QTest::newRow("nothing") << "piano" << true << false << QStringList{};
}

void TestModel::itemSearchFindsByNameAndDetails()
{
    QFETCH(QString, text);
    QFETCH(bool, allDetails);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, found);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, "Home");
    Building *cabin = addBuilding(*context, "Cabin");
    addItem(*context, home, "Study", ItemFields{.name = "Lamp"});
    addItem(*context, home, "Study", ItemFields{.name = "Desk lamp"});
    addItem(*context, home, "Hall",
            ItemFields{.name = "Clock", .notes = "From my grandmother", .tags = {"Antique"}});
    // Has the same name as an item in Home, so a search that ignored the building would return
    // Lamp twice.
    addItem(*context, cabin, "Porch", ItemFields{.name = "Lamp"}); // another building's
    OWItemSearch search;
    // The request is filled by position: text, building, all details, match case. The two flags
    // are both bool, so exchanging them would compile without complaint.
    QCOMPARE(namesOf(search.find({text, home, allDetails, matchCase}, *context)), found);
}

void TestModel::itemSearchNarrowsOnlyAnUnchangedStore()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, "Home");
    addItem(*context, home, "Study", "Lamp");
    addItem(*context, home, "Study", "Lantern");
    // The same search object is used for all the calls, because only then can an earlier result
    // influence a later one. A new object for each call would make the test pass without checking
    // this.
    OWItemSearch search;
    QCOMPARE(namesOf(search.find({"la", home, true, false}, *context)),
             (QStringList{"Lamp", "Lantern"}));
    // Continues the text of the previous call while the store is unchanged, so this answer may be
    // taken from the earlier result. Lantern drops out, since it matches la but not lam.
    QCOMPARE(namesOf(search.find({"lam", home, true, false}, *context)), QStringList{"Lamp"});
    // A change in between: the longer text looks at the whole building again.
    addItem(*context, home, "Study", "Lamb rug");
    // Lamb rug wasn't among the earlier results, so it can only be found by searching the building
    // afresh.
    QCOMPARE(namesOf(search.find({"lam", home, true, false}, *context)),
             (QStringList{"Lamb rug", "Lamp"}));
    QCOMPARE(namesOf(search.find({"lamb", home, true, false}, *context)), QStringList{"Lamb rug"});
}

// Creates the application object that the tests run under and then runs the slots of the class.
// The include after it brings in the generated code for Q_OBJECT, which is needed here because the
// class is defined in a source file and not in a header.
QTEST_MAIN(TestModel)
#include "tst_model.moc"
