/*
 * Exercises the object store from both ends: objects are built and changed in an ObjectContext,
 * saved to a SQLite file, and then checked through the objects and through plain SQL on that file.
 * Cases that need a file make their own, so none depends on rows left by another. Where a file
 * must be locked, altered, foreign or old, SqliteDatabase writes to it directly, around the
 * context. Undo checks rest on endUndoGrouping(): changes made between two such calls form one
 * step, so its place in a case decides what undo() takes back. Smaller cases test the text index,
 * the date format and the statement cache without any context.
 */
#include "Fixtures.h"
#include "TestSupport.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/OWStoreIntegrityCheck.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/StoreSchema.h"
#include "model/Tag.h"
#include "model/TextColumnIndex.h"
#include "model/Type.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QSignalSpy>

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

// Holds borrowed pointers to one linked set of objects. They are followed only while the context
// that made them is open; an object deleted in that context can still be read through them.
struct Graph
{
    Building *building;
    Room *room;
    Item *item;
    Type *type;
    Tag *tag;
};

// Builds a kettle of type Appliance, tagged insured, in the kitchen of one building. It neither
// saves nor closes the undo step, so the whole graph is pending and undoable when it returns; a
// test that wants to undo later changes alone must call endUndoGrouping() first.
Graph makeGraph(ObjectContext &context)
{
    // The pointers start out indeterminate, so a member added to Graph has to be assigned here
    // before the return.
    Graph g;
    g.building = context.insertNewObject<Building>();
    g.building->setName(QStringLiteral("Home"));
    g.room = context.insertNewObject<Room>();
    g.room->setName(QStringLiteral("Kitchen"));
    // Only this side of the link is set. Tests rely on building->containsRooms() following by
    // itself, as room->containsItems() and tag->forItem() do for the links below.
    g.room->setInBuilding(g.building);
    g.type = context.insertNewObject<Type>();
    g.type->setName(QStringLiteral("Appliance"));
    g.tag = context.insertNewObject<Tag>();
    g.tag->setName(QStringLiteral("insured"));
    g.item = context.insertNewObject<Item>();
    g.item->setName(QStringLiteral("Kettle"));
    g.item->setInRoom(g.room);
    g.item->setIsType(g.type);
    g.item->addTag(g.tag);
    return g;
}

// Takes a snapshot for a byte by byte comparison. It reads the main database file alone, so rows
// still in SQLite's write-ahead log are not in it, and a path that cannot be opened gives an empty
// array; callers need an existing file that no context is using.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no case of
// its own: it fills the rows with which the slot of the same name is then run, once per row.
class TestObjectContext : public QObject
{
    Q_OBJECT

private slots:
    void newStoreIsStampedWithTheSchema();
    void tablesAndColumnsCarryTheEntityNames();
    void valuesSurviveSaveAndReopen();
    void imagesAreStoredAsPngAndReadOnDemand();
    void fetchesSeeUnsavedChanges();
    void textSearchFollowsEveryChange();
    void foldedSearchIgnoresCaseAndDiacritics_data();
    void foldedSearchIgnoresCaseAndDiacritics();
    void foldedSearchFollowsEveryChange();
    void deletedObjectsStayReadableButAreNotFetched();
    void deleteRulesCascadeAndNullify();
    void failedSaveKeepsEveryChangePending();
    void failedSaveWritesNothing();
    void undoAndRedoActOnChanges();
    void undoAfterSaveIsSavedAgain();
    void idsAreNeverReused();
    void joinRowsFollowEverySaveOfAnItem();
    void keptStatementsComeBackClean();
    void datesAreStoredAsUtcText_data();
    void datesAreStoredAsUtcText();
    void unopenableStoresAreReportedAndLeftUntouched_data();
    void unopenableStoresAreReportedAndLeftUntouched();
    void fullDiskIsNamedAtOpen();
    void storeWithoutWritePermissionIsRefused();
    void damagedTableFailsTheOpen_data();
    void damagedTableFailsTheOpen();
    void damagedIndexIsFoundByTheCheck();
    void stoppedSavesWriteNothing();
    void unwritableFolderIsNamed_data();
    void unwritableFolderIsNamed();
    void olderSchemaIsMigratedWithDataIntact();
    void storeKeepsTheCurrencyItWasFirstOpenedIn();
    void currencyChangeIsRecordedAtOnceOrNotAtAll();
};

void TestObjectContext::newStoreIsStampedWithTheSchema()
{
    TempStore store;
    QVERIFY(store.open());
    QCOMPARE(store.query("PRAGMA application_id").toLongLong(), StoreSchema::applicationId);
    QCOMPARE(store.query("PRAGMA user_version").toLongLong(), StoreSchema::currentVersion);
    // Write-ahead logging is recorded in the file itself, unlike the other journal modes, so a
    // connection opened later reports it too.
    QCOMPARE(store.query("PRAGMA journal_mode").toString(), QStringLiteral("wal"));
}

void TestObjectContext::tablesAndColumnsCarryTheEntityNames()
{
    TempStore store;
    QVERIFY(store.open());
    SqliteDatabase db;
    // Opened read-only, so that looking at the tables cannot change them.
    QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadOnly));
    const QStringList expected = {"Building",
                                  "Room",
                                  "Item",
                                  "Type",
                                  "Tag",
                                  "Photo",
                                  "Attachment",
                                  "SmartCollection",
                                  "MaintenanceTask",
                                  "MaintenanceRecord"};
    // Goes through the kinds the program knows, so an entity added there fails here until its
    // table name joins the list above.
    for (EntityKind kind : allEntityKinds()) {
        const EntityDescription &entity = entityDescription(kind);
        QVERIFY(expected.contains(entity.name));
        SqliteStatement info = db.prepare(QStringLiteral("PRAGMA table_info(%1)").arg(entity.name));
        QStringList columns;
        while (info.step())
            columns << info.text(1);
        // Columns a later step adds come after the relationship columns; statements name
        // every column, so only the names matter.
        QStringList expectedColumns = StoreSchema::columnNames(entity);
        expectedColumns.sort();
        // Has to come before the sort, while the list is still in table order: id must be the
        // table's first column. Taking it off also makes the lists comparable, as columnNames()
        // leaves it out.
        QCOMPARE(columns.takeFirst(), QStringLiteral("id"));
        columns.sort();
        QCOMPARE(columns, expectedColumns);
    }
    // These tables belong to no entity kind, so the loop does not reach them.
    QCOMPARE(db.scalar("SELECT count(*) FROM sqlite_master WHERE name IN "
                       "('ItemImage', 'PhotoImage', 'Item_containsTags')")
                 .toInt(),
             3);
}

// Writes with one context and reads with a second, so the values compared come from the file and
// not from objects still in memory.
void TestObjectContext::valuesSurviveSaveAndReopen()
{
    TempStore store;
    // The 250 milliseconds are there on purpose: a format that stops at whole seconds would lose
    // them and fail the comparison after reopening.
    const QDateTime purchased(QDate(2021, 5, 17), QTime(14, 30, 5, 250), Qt::UTC);
    // Year 1 needs leading zeros in the stored text, which makes it a good probe of both the
    // writing and the reading of dates.
    const QDateTime distantPast(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
    {
        auto context = store.open();
        Graph g = makeGraph(*context);
        g.building->setPurchaseDate(purchased);
        g.building->setPurchasePrice(1234567.89);
        g.building->setSquareFootage(1850);
        g.building->setPropertyType(1);
        g.building->setAddress(QString()); // an empty text, which is not the same as none
        g.item->setDate(distantPast);
        g.item->setValue(0.1);
        g.item->setNotes(QStringLiteral("Grüße, ünïcödé ✓"));
        g.item->setWarrantyB(Item::Years);
        g.item->setQuantity(4);
        g.item->setPurchasePlace(QStringLiteral("Hardware Shop, Main St."));
        g.item->setReplacementValue(19.99);
        g.item->setCondition(Item::Fair);
        // The context must save before the scope ends; the checks after the reopening see only
        // what reached the file.
        QVERIFY(context->save());
        QVERIFY(!context->hasChanges());
    }
    auto context = store.open();
    const auto buildings = context->fetch<Building>();
    QCOMPARE(buildings->size(), 1);
    Building *building = buildings->first();
    QCOMPARE(building->purchaseDate(), purchased);
    QCOMPARE(building->purchasePrice(), 1234567.89);
    QCOMPARE(building->squareFootage(), 1850);
    QCOMPARE(building->propertyType(), 1);
    // Null and empty are told apart here because QString compares them as equal, so a QCOMPARE
    // with an empty text would pass for either.
    QVERIFY(!building->address().isNull());
    QVERIFY(building->address().isEmpty());
    // In SQL a NULL is not equal to '', so a count of 1 shows that an empty text was stored and
    // not a missing one.
    QCOMPARE(store.query("SELECT count(*) FROM Building WHERE address = ''").toInt(), 1);
    QCOMPARE(building->containsRooms().size(), 1);
    Room *room = building->containsRooms().first();
    QCOMPARE(room->name(), QStringLiteral("Kitchen"));
    QCOMPARE(room->containsItems().size(), 1);
    Item *item = room->containsItems().first();
    QCOMPARE(item->date(), distantPast);
    QCOMPARE(item->value(), 0.1);
    QCOMPARE(item->notes(), QStringLiteral("Grüße, ünïcödé ✓"));
    QCOMPARE(item->warrantyB(), Item::Years);
    QCOMPARE(item->quantity(), 4);
    QCOMPARE(item->purchasePlace(), QStringLiteral("Hardware Shop, Main St."));
    QCOMPARE(item->replacementValue(), 19.99);
    QCOMPARE(item->condition(), Item::Fair);
    // The value 0.1 times the quantity 4. Multiplying a double by four only moves its exponent, so
    // the result is the very double written as 0.4 and can be compared directly.
    QCOMPARE(item->totalValue(), std::optional<double>(0.4));
    QCOMPARE(item->totalReplacementValue(), std::optional<double>(19.99 * 4));
    // makeGraph() sets no picture, and an item without one must still say so after loading.
    QVERIFY(!item->hasImage());
    QCOMPARE(item->isType()->name(), QStringLiteral("Appliance"));
    QCOMPARE(item->containsTags().size(), 1);
    // Compares pointers: the item reached through its tag has to be the same object as the one
    // reached through its room, so a row is represented once in a context.
    QCOMPARE(item->containsTags().first()->forItem(), QList<Item *>{item});
    // Reads the column itself, to show that the price was stored with its decimals and not only
    // restored by the accessors.
    QCOMPARE(store.query("SELECT purchasePrice FROM Building").toDouble(), 1234567.89);
}

void TestObjectContext::imagesAreStoredAsPngAndReadOnDemand()
{
    TempStore store;
    QImage photo(40, 30, QImage::Format_ARGB32);
    photo.fill(Qt::red);
    {
        auto context = store.open();
        Graph g = makeGraph(*context);
        g.item->setImage(photo);
        QVERIFY(context->save());
    }
    // The blob has to begin with the eight-byte PNG signature, whatever pixel format the picture
    // had in memory.
    QVERIFY(
        store.query("SELECT image FROM ItemImage").toByteArray().startsWith("\x89PNG\r\n\x1a\n"));
    auto context = store.open();
    Item *item = context->fetch<Item>()->first();
    // A fresh context answers this without having been given the picture; image() below then has
    // to find it in the file.
    QVERIFY(item->hasImage());
    QCOMPARE(item->image().size(), QSize(40, 30));
    // Setting a null image removes the picture. The count after the save shows that its row goes
    // away, instead of staying behind with an empty blob.
    item->setImage(QImage());
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT count(*) FROM ItemImage").toInt(), 0);
}

// Nothing is saved anywhere in this case, so each count can only come from the state in memory.
void TestObjectContext::fetchesSeeUnsavedChanges()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    // The predicate is run anew on each call, against the names as they are at that moment; the
    // lambda returns only how many items passed.
    auto named = [&](const QString &text) {
        return context->fetch<Item>([&](const Item *i) { return i->name().contains(text); })
            ->size();
    };
    QCOMPARE(named("Kettle"), 1);
    g.item->setName(QStringLiteral("Toaster"));
    QCOMPARE(named("Kettle"), 0);
    QCOMPARE(named("Toast"), 1);
    QCOMPARE(named("toast"), 0); // case-sensitive
    // The deletion hides the item from fetches at once, although it is still a pending change like
    // the others.
    context->deleteObject(g.item);
    QCOMPARE(named("Toast"), 0);
    QVERIFY(context->hasChanges());
}

// Follows one search column through loading, inserting, renaming, deleting, undoing and redoing.
// Each step searches for a text that should now be found or for one that should have gone.
void TestObjectContext::textSearchFollowsEveryChange()
{
    TempStore store;
    {
        auto context = store.open();
        Graph g = makeGraph(*context);
        g.item->setNotes(QStringLiteral("bought in Köln"));
        QVERIFY(context->save());
    }
    auto context = store.open(); // columns filled while loading
    // Returns the names in the order the context delivers them, so the comparisons check the order
    // as well as the hits. value() is taken without a fallback because the context is open; the
    // closed one is tested separately at the end.
    auto names = [&](const QList<int> &attributes, const QString &text) {
        QStringList found;
        const QList<Item *> items = context->fetchContaining<Item>(attributes, text).value();
        for (Item *item : items)
            found << item->name();
        return found;
    };
    Item *kettle = context->fetch<Item>()->first();
    QCOMPARE(names({Item::Name}, "ett"), QStringList{"Kettle"});
    QCOMPARE(names({Item::Name}, "kettle"), QStringList{}); // case counts
    QCOMPARE(names({Item::Notes}, "Koln"), QStringList{});  // so do accents
    // One matching attribute is enough: Köln is in the notes and not in the name.
    QCOMPARE(names({Item::Name, Item::Notes}, "Köln"), QStringList{"Kettle"});

    auto *lamp = context->insertNewObject<Item>();
    lamp->setName(QStringLiteral("Desk lamp"));
    kettle->setName(QStringLiteral("Electric kettle"));
    // Both names contain an e. Kettle comes first although Desk sorts before Electric, so the
    // default order is not by name; here it is the order of insertion.
    QCOMPARE(names({Item::Name}, "e"), (QStringList{"Electric kettle", "Desk lamp"}));
    // Closes a step that holds the insertion of the lamp, its name and the renaming of the kettle.
    // The deletion below becomes a second step, so the two can be undone one at a time.
    context->endUndoGrouping();
    context->deleteObject(lamp);
    QCOMPARE(names({Item::Name}, "lamp"), QStringList{});
    context->endUndoGrouping();
    context->undo();
    // Undoing the deletion must put the lamp's text back into the column, while the rename from
    // the earlier step still stands: "Kettle" with a capital is not in "Electric kettle".
    QCOMPARE(names({Item::Name}, "lamp"), QStringList{"Desk lamp"});
    QCOMPARE(names({Item::Name}, "Kettle"), QStringList{});
    context->undo(); // the rename and the insertion go too
    QCOMPARE(names({Item::Name}, "lamp"), QStringList{});
    QCOMPARE(names({Item::Name}, "Kettle"), QStringList{"Kettle"});
    // Brings the first step back, so the lamp is live again and the kettle carries its new name.
    // The edits and searches below depend on both.
    context->redo();

    // A text attribute searched for the first time gets its column on the spot.
    auto rooms = context->fetchContaining<Room>({Room::Name}, QStringLiteral("Kit"));
    QCOMPARE(rooms->size(), 1);
    // Many edits make the column reclaim its space without losing any text.
    for (int i = 0; i < 200; ++i)
        lamp->setName(QString(600, QLatin1Char('x')) + QString::number(i));
    // The loop ends with i at 199, so the last name is 600 times x followed by 199. Finding it
    // once shows that the newest text is the one searched after some 120,000 characters of
    // replaced ones.
    QCOMPARE(names({Item::Name}, "x199"), QStringList{lamp->name()});
    // The kettle's text shares the column with the lamp's and was not touched by the loop, so it
    // has to survive any moving of texts.
    QCOMPARE(names({Item::Name}, "kettle"), QStringList{"Electric kettle"});

    context->close();
    // After close() the result is a failed one and not an empty list, so a caller can tell
    // "nothing found" from "could not search".
    QVERIFY(!context->fetchContaining<Item>({Item::Name}, QStringLiteral("e")));
}

// Each row gives the expected outcome twice, once for exact and once for folded matching of the
// same text and needle, so it also shows that folding does not leak into the exact search.
void TestObjectContext::foldedSearchIgnoresCaseAndDiacritics_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("folded");
    QTest::newRow("lower finds capital") << "Sofa"
                                         << "so" << false << true;
    QTest::newRow("capital finds lower") << "blue sofa"
                                         << "SOFA" << false << true;
    QTest::newRow("accent in the text") << "Café table"
                                        << "cafe" << false << true;
    QTest::newRow("accent in the needle") << "Cafe table"
                                          << "CAFÉ" << false << true;
    // The text spells é as e plus a combining accent, the needle as a single character. Folding
    // has to bring both to "cafe"; comparing the characters as they stand finds no match.
    QTest::newRow("composed and decomposed")
        << QString::fromUtf8("Cafe\u0301") << "café" << false << true;
    QTest::newRow("umlaut") << "Köln"
                            << "KOLN" << false << true;
    // A single ligature character stands for two letters, so the folded text is longer than the
    // original. The needle "fil" begins inside the ligature and ends in the letter after it.
    QTest::newRow("ligature") << QString::fromUtf8("\uFB01ling cabinet") << "fil" << false << true;
    // The needle stops before the last letter, so the special form that a lower-case sigma takes
    // at the end of a word plays no part.
    QTest::newRow("greek") << "ΣΟΦΑΣ"
                           << "σοφα" << false << true;
    QTest::newRow("same case still matches") << "Sofa"
                                             << "Sof" << true << true;
    // The needle is one letter longer than the text. It could only match by running on past the
    // end of this entry, which the index must not allow.
    QTest::newRow("other letters do not") << "Sofa"
                                          << "sofas" << false << false;
    QTest::newRow("a mark is not a letter") << "resume"
                                            << "résumé" << false << true;
}

// Works on the index alone, with no store behind it, so a failure here points at the matching
// itself and not at how a context keeps its columns up to date.
void TestObjectContext::foldedSearchIgnoresCaseAndDiacritics()
{
    QFETCH(QString, text);
    QFETCH(QString, needle);
    QFETCH(bool, exact);
    QFETCH(bool, folded);
    TextColumnIndex index;
    // Column 0 with three rows. The text under test goes in the middle, row 0 gets an unrelated
    // one and row 2 is never set, so a hit credited to a neighbour shows up.
    index.addColumn(0, 3);
    index.setText(0, 0, QStringLiteral("unrelated"));
    index.setText(0, 1, text);
    for (const auto matching :
         {TextColumnIndex::Matching::Exact, TextColumnIndex::Matching::Folded}) {
        // A fresh vector for each kind of matching keeps a mark set in the exact pass from being
        // taken for a folded hit.
        std::vector<char> matches(3, 0);
        index.markMatches(0, needle, matches, nullptr, matching);
        const bool expected = matching == TextColumnIndex::Matching::Exact ? exact : folded;
        // Compares all three flags at once: for "Sofa" and "so" that is 0 0 0 when exact and 0 1 0
        // when folded.
        QCOMPARE(matches, (std::vector<char>{0, char(expected), 0}));
    }
}

void TestObjectContext::foldedSearchFollowsEveryChange()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    // A failed fetch turns into an empty list here, so it shows as a wrong result in the
    // comparison instead of throwing.
    auto folded = [&](const QString &text) {
        QStringList found;
        const QList<Item *> items =
            context
                ->fetchContaining<Item>({Item::Name}, text, ObjectContext::Order::ByName,
                                        ObjectContext::Matching::Folded)
                .value_or(QList<Item *>());
        for (Item *item : items)
            found << item->name();
        return found;
    };
    // Seals the graph as a step of its own; otherwise the second undo below would take the kettle
    // away together with the rename.
    context->endUndoGrouping();
    QCOMPARE(folded("KETT"), QStringList{"Kettle"});
    // Once the folded column exists, every later change reaches it too.
    g.item->setName(QStringLiteral("Crème pot"));
    auto *sofa = context->insertNewObject<Item>();
    sofa->setName(QStringLiteral("SOFA"));
    QCOMPARE(folded("creme"), QStringList{"Crème pot"});
    QCOMPARE(folded("kett"), QStringList{});
    // Only the new item matches: its capitals are folded, and "Crème pot" has no "so" in it.
    QCOMPARE(folded("so"), QStringList{"SOFA"});
    context->endUndoGrouping();
    context->deleteObject(sofa);
    QCOMPARE(folded("so"), QStringList{});
    // The step with the deletion has not been closed by hand, and undo() still takes back that
    // deletion alone: the sofa is found again, under the name it had.
    context->undo();
    QCOMPARE(folded("so"), QStringList{"SOFA"});
    // Takes back the rename and the insertion, which were made in one step, so the sofa disappears
    // and the old name returns.
    context->undo();
    QCOMPARE(folded("so"), QStringList{});
    // The folded form of the abandoned name must have left the column too, or the kettle would
    // still be found under it.
    QCOMPARE(folded("crem"), QStringList{});
    QCOMPARE(folded("kettle"), QStringList{"Kettle"});
}

// A deleted object keeps its own values and its own end of each link, while the lists on the other
// end drop it at once. Code that still holds the pointer can therefore read it, and nothing
// reached from live objects leads to it.
void TestObjectContext::deletedObjectsStayReadableButAreNotFetched()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    QVERIFY(context->save());
    context->deleteObject(g.item);
    QVERIFY(g.item->isDeleted());
    // The item's own link stays set although the room no longer lists the item, as the check of
    // containsItems() below shows.
    QCOMPARE(g.item->inRoom(), g.room);
    QCOMPARE(g.item->name(), QStringLiteral("Kettle"));
    QVERIFY(g.room->containsItems().isEmpty());
    QVERIFY(g.tag->forItem().isEmpty());
    QVERIFY(context->fetch<Item>()->isEmpty());
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT count(*) FROM Item").toInt(), 0);
    QCOMPARE(store.query("SELECT count(*) FROM Item_containsTags").toInt(), 0);
    // Deleting an item removes its join rows but not the tags they pointed to.
    QCOMPARE(store.query("SELECT count(*) FROM Tag").toInt(), 1);
}

void TestObjectContext::deleteRulesCascadeAndNullify()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    auto *collection = context->insertNewObject<SmartCollection>();
    collection->setInBuilding(g.building);
    auto *attachment = context->insertNewObject<Attachment>();
    attachment->setForItem(g.item);
    // The rows have to be in the file before the deletions begin; without this save the counts at
    // the end would be zero for objects that were never written.
    QVERIFY(context->save());

    context->deleteObject(g.tag); // items lose the tag
    QVERIFY(g.item->containsTags().isEmpty());
    context->deleteObject(g.item); // its attachments go with it
    QVERIFY(attachment->isDeleted());
    // No item is left to refer to the type or to the room, so these two are deleted by hand and
    // not by a cascade.
    context->deleteObject(g.type);
    context->deleteObject(g.room);
    context->deleteObject(g.building); // its collections go with it
    QVERIFY(collection->isDeleted());
    QVERIFY(context->save());
    // Includes the join table: a row left there would name an item and a tag that no longer exist.
    for (const char *table : {"Building", "Room", "Item", "Type", "Tag", "Attachment",
                              "SmartCollection", "Item_containsTags"})
        QCOMPARE(store.query(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 0);
}

// A save that cannot get the write lock has to leave the context as it was, so that a later save
// with no further edits writes everything. One change to a saved object and one new object cover
// both an update and an insertion.
void TestObjectContext::failedSaveKeepsEveryChangePending()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    QVERIFY(context->save());
    g.item->setName(QStringLiteral("Kettle, boxed"));
    auto *other = context->insertNewObject<Room>();
    other->setName(QStringLiteral("Attic"));

    SqliteDatabase locker; // another writer holds the file
    QVERIFY(locker.open(store.path(), SqliteDatabase::OpenMode::ReadWrite));
    // In a write-ahead-log database this blocks other writers but not readers, so it is the save
    // that is refused.
    QVERIFY(locker.exec("BEGIN EXCLUSIVE"));
    StoreError error;
    QVERIFY(!context->save(&error));
    QVERIFY(!error.description.isEmpty());
    QVERIFY(context->hasChanges());
    QCOMPARE(g.item->name(), QStringLiteral("Kettle, boxed"));
    // Nothing was written under the lock, so the rollback only releases it and the file is as the
    // context last left it.
    QVERIFY(locker.exec("ROLLBACK"));
    locker.close();

    // The same context tries again with nothing set anew: both the renamed item and the new room
    // must still be pending.
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT name FROM Item").toString(), QStringLiteral("Kettle, boxed"));
    QCOMPARE(store.query("SELECT count(*) FROM Room WHERE name = 'Attic'").toInt(), 1);
}

// Here the refusal comes in the middle of the writing, from a single row, which tests that a save
// is all or nothing.
void TestObjectContext::failedSaveWritesNothing()
{
    TempStore store;
    auto context = store.open();
    {
        SqliteDatabase db; // a rule in the file refuses one of the rows of the next save
        QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadWrite));
        // RAISE(ABORT) fails the one insertion and carries the text "refused", which the error is
        // later expected to pass on. The connection closes with this scope, so it holds no lock
        // when the save runs.
        QVERIFY(db.exec("CREATE TRIGGER refuse BEFORE INSERT ON Item WHEN NEW.name = 'bad' "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    Graph g = makeGraph(*context);
    g.item->setName(QStringLiteral("bad"));
    StoreError error;
    QVERIFY(!context->save(&error));
    QVERIFY(error.failureReason.contains(QStringLiteral("refused")));
    // The building and the room were not refused themselves. Finding no rows shows that they do
    // not stay behind without the item.
    QCOMPARE(store.query("SELECT count(*) FROM Building").toInt(), 0);
    QCOMPARE(store.query("SELECT count(*) FROM Room").toInt(), 0);
    // The trigger is still in the file, but its condition no longer holds for this name, so the
    // whole graph goes through, join row included.
    g.item->setName(QStringLiteral("good"));
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT count(*) FROM Building").toInt(), 1);
    QCOMPARE(store.query("SELECT count(*) FROM Item_containsTags").toInt(), 1);
}

void TestObjectContext::undoAndRedoActOnChanges()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    // Without this the changes below would join the step that created the graph, and the first
    // undo would remove the objects too.
    context->endUndoGrouping();
    QVERIFY(context->save());

    g.item->setName(QStringLiteral("Toaster"));
    g.item->setValue(25.0); // same event: one undo step
    context->endUndoGrouping();
    context->undo();
    QCOMPARE(g.item->name(), QStringLiteral("Kettle"));
    // The item had no value before, so undo has to restore that absence and not a value of zero.
    QVERIFY(!g.item->hasValue());
    context->redo();
    QCOMPARE(g.item->name(), QStringLiteral("Toaster"));
    QCOMPARE(g.item->value(), 25.0);

    // The link is cleared by the deletion and not by a call on the item, yet it belongs to the
    // same step, so a single undo must restore the room, the item's link and the lists on both
    // sides.
    context->deleteObject(g.room); // nullifies the item's room
    context->endUndoGrouping();
    QCOMPARE(g.item->inRoom(), nullptr);
    context->undo();
    QVERIFY(!g.room->isDeleted());
    QCOMPARE(g.item->inRoom(), g.room);
    QCOMPARE(g.room->containsItems(), QList<Item *>{g.item});
    QCOMPARE(g.building->containsRooms(), QList<Room *>{g.room});

    auto *fresh = context->insertNewObject<Tag>();
    g.item->addTag(fresh);
    context->endUndoGrouping();
    // Undoing an insertion amounts to a deletion: the object is marked deleted, can still be asked
    // about it, and leaves the item's tags and the fetches.
    context->undo();
    QVERIFY(fresh->isDeleted());
    QCOMPARE(g.item->containsTags(), QList<Tag *>{g.tag});
    QCOMPARE(context->fetch<Tag>()->size(), 1);
}

// Undo reaches back past a save. The deletion is already in the file when it is undone, so the
// item must become pending again and be written as a whole, with its join row and its picture.
void TestObjectContext::undoAfterSaveIsSavedAgain()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    QImage photo(8, 8, QImage::Format_RGB32);
    photo.fill(Qt::blue);
    g.item->setImage(photo);
    context->endUndoGrouping();
    QVERIFY(context->save());

    context->deleteObject(g.item);
    context->endUndoGrouping();
    QVERIFY(context->save());
    // The picture's row goes with the item, so from here on the undo cannot count on finding it in
    // the file.
    QCOMPARE(store.query("SELECT count(*) FROM ItemImage").toInt(), 0);
    context->undo();
    // The state now differs from the file again, even though undo only went back to something that
    // was saved once.
    QVERIFY(context->hasChanges());
    QVERIFY(context->save());
    QCOMPARE(store.query("SELECT name FROM Item").toString(), QStringLiteral("Kettle"));
    QCOMPARE(store.query("SELECT count(*) FROM Item_containsTags").toInt(), 1);
    // A second context reads the picture from the file; the first one could answer from memory and
    // prove nothing.
    auto reopened = store.open();
    QCOMPARE(reopened->fetch<Item>()->first()->image().size(), QSize(8, 8));
}

void TestObjectContext::joinRowsFollowEverySaveOfAnItem()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    auto *fragile = context->insertNewObject<Tag>();
    fragile->setName(QStringLiteral("fragile"));
    auto *second = context->insertNewObject<Item>();
    second->setName(QStringLiteral("Toaster"));
    second->setInRoom(g.room);
    second->addTag(fragile);
    // Reads the tags of one item from the file by its id. The inner query sorts the names before
    // they are joined, so the text does not depend on the order of the rows; an item without join
    // rows gives an empty text.
    auto tagsOf = [&](const Item *item) {
        return store
            .query(QStringLiteral("SELECT group_concat(name, ',') FROM (SELECT t.name FROM "
                                  "Item_containsTags j JOIN Tag t ON t.id = j.Tag WHERE j.Item "
                                  "= %1 ORDER BY t.name)")
                       .arg(item->objectId()))
            .toString();
    };
    // Closes the undo step before each save, so that every save below ends one step and the undo
    // near the end takes back the deletion alone.
    auto saveStep = [&] {
        context->endUndoGrouping();
        return context->save();
    };
    QVERIFY(saveStep());
    QCOMPARE(tagsOf(g.item), QStringLiteral("insured"));
    QCOMPARE(tagsOf(second), QStringLiteral("fragile"));
    // Each save rewrites the changed item's rows only, with the statements kept from before.
    g.item->addTag(fragile);
    QVERIFY(saveStep());
    QCOMPARE(tagsOf(g.item), QStringLiteral("fragile,insured"));
    g.item->removeTag(g.tag);
    QVERIFY(saveStep());
    QCOMPARE(tagsOf(g.item), QStringLiteral("fragile"));
    // The other item carries the same tag, so rows removed by tag instead of by item would show
    // here.
    QCOMPARE(tagsOf(second), QStringLiteral("fragile"));
    g.item->removeTag(fragile);
    QVERIFY(saveStep());
    QCOMPARE(tagsOf(g.item), QString());
    // Deleted and brought back: the rows go and come back with it.
    context->deleteObject(second);
    QVERIFY(saveStep());
    QCOMPARE(tagsOf(second), QString());
    context->undo();
    // Saved directly: undo() leaves no new step to close.
    QVERIFY(context->save());
    QCOMPARE(tagsOf(second), QStringLiteral("fragile"));
    // One row is left in the whole table, fragile for the second item; the first item has lost
    // both its tags.
    QCOMPARE(store.query("SELECT count(*) FROM Item_containsTags").toInt(), 1);
}

// Statements prepared through the cache are handed out again for the same text. This checks that a
// handle never shares a statement still in use, and that a returned one comes back without its old
// bindings.
void TestObjectContext::keptStatementsComeBackClean()
{
    SqliteDatabase db;
    // The database lives in memory for as long as the connection, so it leaves no file behind.
    QVERIFY(db.open(QStringLiteral(":memory:"), SqliteDatabase::OpenMode::ReadWriteCreate));
    QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(a, b)")));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?1, ?2)");
    {
        // Stays in scope until the end of the block, so its statement is still taken when the same
        // text is asked for again below.
        SqliteStatement first = db.prepareCached(insert);
        first.bindInt64(1, 1);
        first.bindInt64(2, 10);
        QVERIFY(first.exec());
        // The same text while the first is in use: a statement of its own.
        SqliteStatement second = db.prepareCached(insert);
        second.bindInt64(1, 2);
        second.bindInt64(2, 20);
        QVERIFY(second.exec());
    }
    {
        // Kept from before, without the bindings it had.
        SqliteStatement again = db.prepareCached(insert);
        QVERIFY(again.isValid());
        // Parameter 2 is left unbound on purpose and has to be stored as NULL. A binding left over
        // from before would put 10 or 20 in this row.
        again.bindInt64(1, 3);
        QVERIFY(again.exec());
        // After the move the new handle has to go on with the same statement, still without a
        // value for parameter 2.
        SqliteStatement moved = std::move(again);
        moved.bindInt64(1, 4);
        QVERIFY(moved.exec());
    }
    // Shows each row as a:b, with a dash for NULL. The first two rows kept their own values, 1:10
    // and 2:20, and the two written with the reused statement give 3:- and 4:-.
    QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(a || ':' || ifnull(b, '-'), ' ') "
                                      "FROM t"))
                 .toString(),
             QStringLiteral("1:10 2:20 3:- 4:-"));
    // A text that does not compile is not kept.
    QVERIFY(!db.prepareCached(QStringLiteral("INSERT INTO nowhere VALUES (1)")).isValid());
    QVERIFY(db.prepareCached(QStringLiteral("INSERT INTO t VALUES (5, 5)")).exec());
    // A statement that has not been finalized can keep a SQLite connection from closing, so the
    // kept ones must not stand in the way here.
    db.close();
    QVERIFY(!db.isOpen());
}

void TestObjectContext::datesAreStoredAsUtcText_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("text");
    const auto utc = [](int y, int m, int d, int h, int min, int s, int ms) {
        return QDateTime(QDate(y, m, d), QTime(h, min, s, ms), Qt::UTC);
    };
    // The 7 milliseconds have to be written as 007; with fixed widths the texts sort in the same
    // order as the dates.
    QTest::newRow("milliseconds") << utc(2024, 2, 29, 13, 5, 9, 7)
                                  << QStringLiteral("2024-02-29 13:05:09.007");
    // The year is padded to four digits for the same reason.
    QTest::newRow("first year") << utc(1, 1, 1, 0, 0, 0, 0)
                                << QStringLiteral("0001-01-01 00:00:00.000");
    QTest::newRow("last year") << utc(9999, 12, 31, 23, 59, 59, 999)
                               << QStringLiteral("9999-12-31 23:59:59.999");
    // An offset of 7200 seconds is two hours east, so 01:30 on 1 June is 23:30 UTC on 31 May: the
    // day and the month change along with the hour.
    QTest::newRow("another zone") << QDateTime(QDate(2020, 6, 1), QTime(1, 30), Qt::OffsetFromUTC,
                                               7200)
                                  << QStringLiteral("2020-05-31 23:30:00.000");
}

void TestObjectContext::datesAreStoredAsUtcText()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, text);
    QCOMPARE(StoreSchema::dateToText(date), text);
    // QDateTime compares moments and not the way they are written, so the row with an offset
    // passes although the text is read back as UTC.
    QCOMPARE(StoreSchema::dateFromText(text), date);
    // An invalid date gives an empty text instead of some made-up day.
    QCOMPARE(StoreSchema::dateToText(QDateTime()), QString());
}

// Deletes the tag with the highest id, because that is where reuse would happen: an ordinary
// SQLite primary key takes the highest id present plus one, which would be the deleted tag's id.
void TestObjectContext::idsAreNeverReused()
{
    TempStore store;
    auto context = store.open();
    auto *first = context->insertNewObject<Tag>();
    auto *second = context->insertNewObject<Tag>();
    context->endUndoGrouping();
    QVERIFY(context->save());
    const qint64 secondId = second->objectId();
    context->deleteObject(second);
    context->endUndoGrouping();
    QVERIFY(context->save());
    auto *third = context->insertNewObject<Tag>();
    // The second tag's row is already gone from the file, and still its id must not be given out,
    // because undo may yet bring that tag back.
    QVERIFY(third->objectId() > secondId);
    QVERIFY(first->objectId() < secondId);
    // Puts the third tag in a step of its own, so that two undos are needed to get back to the
    // second.
    context->endUndoGrouping();
    context->undo(); // the third tag goes
    context->undo(); // the second comes back under its own id
    QVERIFY(context->save());
    QCOMPARE(
        store.query(QStringLiteral("SELECT count(*) FROM Tag WHERE id = %1").arg(secondId)).toInt(),
        1);
}

// The first column says what the test puts in the file, the second gives the exact reason the user
// should be told for it.
void TestObjectContext::unopenableStoresAreReportedAndLeftUntouched_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a database")
        << "garbage"
        << "It is damaged or cut short, as after a full disk, a crash or a copy that "
           "did not finish.";
    QTest::newRow("newer schema") << "newer"
                                  << "It was saved by a newer version of Belvane.";
    QTest::newRow("another program's database") << "foreign"
                                                << "It isn’t a Belvane inventory.";
}

void TestObjectContext::unopenableStoresAreReportedAndLeftUntouched()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    TempStore store;
    if (setup == QLatin1String("garbage")) {
        QFile file(store.path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Two pages' worth of one letter: the file is not empty, but it has no SQLite header.
        file.write(QByteArray(8192, 'x'));
    } else {
        SqliteDatabase db;
        QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadWriteCreate));
        QVERIFY(db.exec("CREATE TABLE notes (body TEXT); INSERT INTO notes VALUES ('keep me');"));
        // The newer store carries the program's own application id and a version one above the
        // current. The foreign one keeps this table but gets no stamp, and that is what tells the
        // two apart.
        if (setup == QLatin1String("newer"))
            QVERIFY(db.exec(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                                .arg(StoreSchema::applicationId)
                                .arg(StoreSchema::currentVersion + 1)));
    }
    // Taken after the setup connection has closed and before the attempt, so any byte changed by
    // open() counts as a failure.
    const QByteArray before = fileBytes(store.path());
    StoreError error;
    QVERIFY(!ObjectContext::open(store.path(), &error));
    QCOMPARE(error.description,
             QStringLiteral("The file “BelvaneData.sqlite” couldn’t be opened."));
    QCOMPARE(error.failureReason, reason);
    QCOMPARE(fileBytes(store.path()), before);
    // Switching the file to write-ahead logging before checking whose it is could leave this
    // companion file beside it.
    QVERIFY(!QFile::exists(store.path() + "-wal"));
}

void TestObjectContext::storeWithoutWritePermissionIsRefused()
{
    if (geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    TempStore store;
    // The store is made while the file can still be written, so the refusal below is due to the
    // permission and not to a missing or unfinished file.
    QVERIFY(store.open());
    QFile::setPermissions(store.path(), QFile::ReadOwner);
    StoreError error;
    QVERIFY(!ObjectContext::open(store.path(), &error));
    QVERIFY(error.failureReason.contains(QStringLiteral("permission")));
}

// One table of each sort. Pictures are read on demand, so damage to their table could otherwise go
// unnoticed until an item is looked at.
void TestObjectContext::damagedTableFailsTheOpen_data()
{
    QTest::addColumn<QString>("table");
    QTest::newRow("entity table") << "Item";
    QTest::newRow("image table") << "ItemImage";
    QTest::newRow("join table") << "Item_containsTags";
}

void TestObjectContext::damagedTableFailsTheOpen()
{
    QFETCH(QString, table);
    TempStore store;
    {
        auto context = store.open();
        Graph g = makeGraph(*context);
        // The pixels do not matter; the picture is there to give ItemImage a row.
        g.item->setImage(QImage(4, 4, QImage::Format_RGB32));
        QVERIFY(context->save());
    }
    // Done after the context has closed, so no open connection can write the page again or answer
    // from its cache.
    QVERIFY(damageRootPage(store.path(), table));
    // A store that loaded with its items, pictures or tags missing would be saved that way.
    StoreError error;
    QVERIFY(!ObjectContext::open(store.path(), &error));
    // The code must name corruption, so that the program can tell a damaged file from a locked or
    // a forbidden one.
    QCOMPARE(error.code, StoreErrors::FileReadCorruptFile);
    QCOMPARE(error.description,
             QStringLiteral("The file “BelvaneData.sqlite” couldn’t be opened."));
}

void TestObjectContext::damagedIndexIsFoundByTheCheck()
{
    TempStore store;
    {
        auto context = store.open();
        makeGraph(*context);
        QVERIFY(context->save());
    }
    // The healthy store is checked first, so that the later finding can be put down to the damage
    // and not to something the check always reports.
    OWStoreIntegrityCheck::Result result = OWStoreIntegrityCheck::check(store.path());
    QCOMPARE(result.outcome, OWStoreIntegrityCheck::Result::Intact);
    QVERIFY(result.findings.isEmpty());

    // The open reads tables, not indexes: a damaged index goes unnoticed until checked.
    QVERIFY(damageRootPage(store.path(), QStringLiteral("Item_inRoom")));
    auto context = store.open();
    QVERIFY(context);
    OWStoreIntegrityCheck check;
    // The spy has to be listening before start(), or a check that ends quickly could emit its
    // signal unseen.
    QSignalSpy finished(&check, &OWStoreIntegrityCheck::finished);
    check.start(store.path());
    // Runs the event loop until the signal arrives, for at most ten seconds; the context opened
    // above stays open meanwhile, so the check is run beside a store in use.
    QVERIFY(finished.wait(10000));
    result = finished.first().first().value<OWStoreIntegrityCheck::Result>();
    QCOMPARE(result.outcome, OWStoreIntegrityCheck::Result::Damaged);
    QVERIFY(!result.findings.isEmpty());
}

void TestObjectContext::stoppedSavesWriteNothing()
{
    TempStore store;
    auto context = store.open();
    Graph g = makeGraph(*context);
    QVERIFY(context->save());
    // Closing the context brings the log into the main file, so the snapshot below holds the saved
    // graph and stays comparable.
    context.reset();
    const QByteArray before = fileBytes(store.path());

    context = store.open();
    // Fetched anew, because the objects in g belonged to the context that was just closed.
    context->fetch<Item>()->first()->setName(QStringLiteral("Teapot"));
    context->stopSaving(QStringLiteral("The file is damaged."));
    StoreError error;
    QVERIFY(!context->save(&error));
    QCOMPARE(error.code, StoreErrors::SavingStopped);
    // The reason given to stopSaving() is handed on word for word, so whoever tries to save learns
    // why it is refused.
    QCOMPARE(error.failureReason, QStringLiteral("The file is damaged."));
    QVERIFY(context->hasChanges()); // kept in memory
    // Closed before the file is read again: the closing must not write the pending rename either.
    context.reset();
    QCOMPARE(fileBytes(store.path()), before);
    Q_UNUSED(g);
}

void TestObjectContext::unwritableFolderIsNamed_data()
{
    QTest::addColumn<bool>("byPermission");
    // The superuser writes anywhere; a folder standing where SQLite's shared-memory file must
    // be refuses the writes the same way.
    QTest::newRow("shared memory cannot be made") << false;
    QTest::newRow("folder without write permission") << true;
}

void TestObjectContext::unwritableFolderIsNamed()
{
    QFETCH(bool, byPermission);
    if (byPermission && geteuid() == 0)
        QSKIP("file permissions do not bind the superuser");
    TempStore store;
    {
        // The store is created and closed while its folder is still ordinary, so only the opening
        // that follows meets the obstacle.
        auto context = store.open();
        makeGraph(*context);
        QVERIFY(context->save());
    }
    const QString folder = QFileInfo(store.path()).absolutePath();
    // The folder can still be entered and listed, but no file can be made in it. SQLite has to
    // make its companion files beside the database, so it fails although the database file itself
    // may be written.
    if (byPermission)
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    else
        QVERIFY(QDir().mkdir(store.path() + QStringLiteral("-shm")));
    StoreError error;
    // Kept in a variable, because a failing QVERIFY returns at once and the folder would stay
    // locked for whoever has to remove it. The permissions are put back first, then the result is
    // checked.
    const bool opened = bool(ObjectContext::open(store.path(), &error));
    if (byPermission)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!opened);
    QCOMPARE(error.code, StoreErrors::FolderNotWritable);
    QVERIFY2(error.failureReason.contains(QStringLiteral("“%1”").arg(folder)),
             qPrintable(error.failureReason));
    // SQLite's own wording blames the database, when it is the folder that needs attention; it
    // must not reach the user.
    QVERIFY(!error.failureReason.contains(QStringLiteral("readonly database")));
}

void TestObjectContext::olderSchemaIsMigratedWithDataIntact()
{
    TempStore store;
    QImage photo(12, 9, QImage::Format_RGB32);
    photo.fill(Qt::green);
    QByteArray png;
    {
        // Encodes the picture in memory, so that the old store can be given the bytes it would
        // have held.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
    }
    {
        // A store as the first version of the file format wrote it: photos inline in Item.
        SqliteDatabase db;
        QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadWriteCreate));
        // The old tables are spelled out here and not taken from StoreSchema, which describes the
        // current version and changes with it. This text has to stay as it is when the schema
        // moves on; only the application id is filled in, so that the file is recognised as the
        // program's own.
        QVERIFY(db.exec(
            QStringLiteral(
                "CREATE TABLE Building (id INTEGER PRIMARY KEY, name TEXT, address TEXT, "
                "propertyType INTEGER, purchaseDate TEXT, purchasePrice REAL, squareFootage "
                "INTEGER, "
                "yearBuilt INTEGER, uid TEXT);"
                "CREATE TABLE Room (id INTEGER PRIMARY KEY, name TEXT, icon TEXT, uid TEXT, "
                "inBuilding INTEGER);"
                "CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT, date TEXT, image BLOB, "
                "notes TEXT, value REAL, warrantyA INTEGER, warrantyB INTEGER, warrantyContact "
                "TEXT, "
                "warrantyProvider TEXT, attribute1 TEXT, attribute2 TEXT, attribute3 TEXT, "
                "attribute4 TEXT, attribute5 TEXT, uid TEXT, inRoom INTEGER, isType INTEGER);"
                "CREATE TABLE Type (id INTEGER PRIMARY KEY, name TEXT, attributename1 TEXT, "
                "attributename2 TEXT, attributename3 TEXT, attributename4 TEXT, attributename5 "
                "TEXT, "
                "color TEXT, uid TEXT);"
                "CREATE TABLE Tag (id INTEGER PRIMARY KEY, name TEXT, color TEXT);"
                "CREATE TABLE Photo (id INTEGER PRIMARY KEY, uid TEXT, image BLOB, location TEXT, "
                "forItem INTEGER);"
                "CREATE TABLE Attachment (id INTEGER PRIMARY KEY, name TEXT, path TEXT, uid TEXT, "
                "forItem INTEGER);"
                "CREATE TABLE SmartCollection (id INTEGER PRIMARY KEY, name TEXT, matchType "
                "INTEGER, "
                "matchString TEXT, uid TEXT, inBuilding INTEGER);"
                "CREATE TABLE Item_containsTags (Item INTEGER NOT NULL, Tag INTEGER NOT NULL, "
                "PRIMARY KEY (Item, Tag)) WITHOUT ROWID;"
                "INSERT INTO Building (id, name, purchasePrice) VALUES (1, 'Cabin', 99.95);"
                "INSERT INTO Room (id, name, icon, inBuilding) VALUES (4, 'Loft', 'stairs', 1);"
                "INSERT INTO Tag (id, name, color) VALUES (2, 'gift', 'blue');"
                "INSERT INTO Item (id, name, date, value, inRoom) "
                "VALUES (7, 'Lantern', '2019-03-02 10:00:00.000', 45.5, 4);"
                "INSERT INTO Item_containsTags VALUES (7, 2);"
                "PRAGMA application_id = %1; PRAGMA user_version = 1;")
                .arg(StoreSchema::applicationId)));
        // The picture is bound as a parameter, since binary data cannot simply be written into the
        // SQL text above; parameters count from 1.
        SqliteStatement update = db.prepare("UPDATE Item SET image = ? WHERE id = 7");
        update.bindBlob(1, png);
        QVERIFY(update.exec());
    }
    // Opening does the migration, with no separate call: the version read right after it is
    // already the current one.
    auto context = store.open();
    QVERIFY(context);
    QCOMPARE(store.query("PRAGMA user_version").toInt(), StoreSchema::currentVersion);
    Item *item = context->fetch<Item>()->first();
    QCOMPARE(item->name(), QStringLiteral("Lantern"));
    QCOMPARE(item->value(), 45.5);
    QCOMPARE(item->date(), QDateTime(QDate(2019, 3, 2), QTime(10, 0), Qt::UTC));
    // The links are followed by their old ids, from item 7 to room 4 and on to building 1, so a
    // migration that renumbered rows or dropped a link column would fail here.
    QCOMPARE(item->inRoom()->name(), QStringLiteral("Loft"));
    QCOMPARE(item->inRoom()->inBuilding()->purchasePrice(), 99.95);
    QCOMPARE(item->containsTags().first()->name(), QStringLiteral("gift"));
    // The bytes were inline in Item and must now be found by the accessor that reads the picture
    // on demand.
    QCOMPARE(item->image().size(), QSize(12, 9));
    // Fields that came after the old file read as one item, with nothing else known.
    QCOMPARE(item->quantity(), 1);
    QVERIFY(item->purchasePlace().isEmpty());
    QVERIFY(!item->hasReplacementValue());
    QVERIFY(!item->totalReplacementValue());
    QCOMPARE(item->condition(), Item::NoCondition);
    // One lantern at 45.5: the assumed quantity of 1 leaves the total equal to the value.
    QCOMPARE(item->totalValue(), std::optional<double>(45.5));
    // New rows continue after the migrated ones.
    QVERIFY(context->insertNewObject<Item>()->objectId() > 7);
}

// The suite runs under en_US, so a store without a currency takes dollars, once: a store that
// recorded euros keeps them, and every amount is formatted in them with the locale's digits.
void TestObjectContext::storeKeepsTheCurrencyItWasFirstOpenedIn()
{
    TempStore store;
    {
        auto context = store.open();
        QVERIFY(context);
        QCOMPARE(context->currencyCode(), QStringLiteral("USD"));
        // Nothing has been saved yet, so the currency was written by the opening itself.
        QCOMPARE(
            store.query("SELECT value FROM StoreSetting WHERE name = 'currencyCode'").toString(),
            QStringLiteral("USD"));
        QCOMPARE(OWFormatting::currency(29486.38), QStringLiteral("$29,486.38"));
        Item *item = context->insertNewObject<Item>();
        item->setValue(29486.38);
        QVERIFY(context->save());
    }
    {
        // Written by another program as if in another language: the code is what counts.
        SqliteDatabase db;
        QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadWrite));
        QVERIFY(db.exec(
            QStringLiteral("UPDATE StoreSetting SET value = 'EUR' WHERE name = 'currencyCode'")));
    }
    auto context = store.open();
    QVERIFY(context);
    QCOMPARE(context->currencyCode(), QStringLiteral("EUR"));
    // The static formatting functions follow the store just opened, so amounts shown anywhere in
    // the program take its currency.
    QCOMPARE(OWFormatting::currencyCode(), QStringLiteral("EUR"));
    // The number is the one saved under dollars. Only the sign changes, as amounts are not
    // converted.
    QCOMPARE(context->fetch<Item>()->first()->displayValue(), QStringLiteral("€29,486.38"));
    // Typed amounts are read in it too; the locale's own currency is another one now.
    QCOMPARE(OWFormatting::parseAmount(QStringLiteral("€12.50")).amount, 12.5);
    QCOMPARE(OWFormatting::parseAmount(QStringLiteral("$12.50")).problem,
             OWFormatting::AmountInput::OtherCurrency);
    // A currency named in the call takes precedence over the store's, and yen are written without
    // decimals.
    QCOMPARE(OWFormatting::money(3, QStringLiteral("JPY")), QStringLiteral("¥3"));
}

void TestObjectContext::currencyChangeIsRecordedAtOnceOrNotAtAll()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    QSignalSpy changed(context.get(), &ObjectContext::currencyDidChange);
    StoreError error;
    // "EURO" has a letter too many and "eur" is in lower case, while "QQQ" has the right shape,
    // three capitals, and must be refused all the same: the form alone does not make a currency.
    for (const char *notACode : {"EURO", "eur", "", "QQQ"}) {
        QVERIFY2(!context->setCurrencyCode(QString::fromLatin1(notACode), &error), notACode);
        QVERIFY(!error.isNull());
    }
    QCOMPARE(context->currencyCode(), QStringLiteral("USD"));

    // A pending change is no part of it: the currency is recorded by itself, outside undo.
    context->insertNewObject<Item>()->setName(QStringLiteral("Unsaved"));
    QVERIFY(context->setCurrencyCode(QStringLiteral("JPY"), &error));
    // Counts one signal in all, so the refused codes above sent none.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(OWFormatting::currency(1200), QStringLiteral("¥1,200"));
    QCOMPARE(store.query("SELECT value FROM StoreSetting WHERE name = 'currencyCode'").toString(),
             QStringLiteral("JPY"));
    // The unsaved item is still missing from the file, so recording the currency did not carry
    // pending changes along.
    QCOMPARE(store.query("SELECT count(*) FROM Item").toInt(), 0);
    QVERIFY(context->hasChanges());

    context->stopSaving(QStringLiteral("damaged"));
    // Refused for the same reason as a save, and then nothing may move: the code stays JPY and no
    // second signal goes out.
    QVERIFY(!context->setCurrencyCode(QStringLiteral("GBP"), &error));
    QCOMPARE(error.code, StoreErrors::SavingStopped);
    QCOMPARE(context->currencyCode(), QStringLiteral("JPY"));
    QCOMPARE(changed.size(), 1);
}

void TestObjectContext::fullDiskIsNamedAtOpen()
{
    // A small file system of its own, filled up: opening needs room for the shared-memory file.
    QTemporaryDir dir;
    // The user is tested first, so the mount is tried only as the superuser. The 256k limit keeps
    // the file system small enough to fill at once.
    if (::geteuid() != 0 ||
        QProcess::execute(QStringLiteral("mount"),
                          {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                           QStringLiteral("size=256k"), QStringLiteral("tmpfs"), dir.path()}) != 0)
        QSKIP("needs a small file system of its own (mount, as the superuser)");
    // Runs on every way out, including the early return of a failed check. It is declared after
    // dir and so destroyed before it, which takes the mount away before the directory is removed;
    // -l detaches it even if something is still in use.
    const auto unmount = qScopeGuard([&] {
        QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), dir.path()});
    });
    const QString path = dir.filePath(QStringLiteral("BelvaneData.sqlite"));
    {
        // Creates the store while there is room; the context closes with the scope, so the attempt
        // below is a plain reopening.
        auto context = ObjectContext::open(path, nullptr);
        QVERIFY(context);
    }
    // The shared-memory index is made again at every open; without it, the open needs room.
    QFile::remove(path + QStringLiteral("-shm"));
    {
        QFile filler(dir.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        // write() may only fill QFile's buffer and succeed on a full disk, so each block is
        // flushed as well; the first one that does not fit ends the loop. The filler stays in
        // place after it is closed.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
    StoreError error;
    QVERIFY(!ObjectContext::open(path, &error));
    QCOMPARE(error.code, StoreErrors::OutOfSpace);
    // The message has to name the full file system by its folder, because it need not be the one
    // the user would think of.
    QVERIFY2(error.failureReason.contains(QStringLiteral("is full")) &&
                 error.failureReason.contains(dir.path()),
             qPrintable(error.failureReason));
}

// No display is needed: QImage works without a GUI application, and the core application made here
// provides the event loop that the waiting signal spy relies on.
QTEST_GUILESS_MAIN(TestObjectContext)
#include "tst_objectcontext.moc"
