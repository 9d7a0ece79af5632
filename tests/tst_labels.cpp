/*
 * Follows label codes from the moment a room or item is inserted until a printed label is read
 * back. The store tests work on a temporary database and check it both through the object context
 * and with plain SQL, so that what is in memory and what is in the file must agree. The printing
 * tests let OWLabelSheet draw and OWCodeReader decode, which checks the two against each other.
 * Each test builds its own store or labels, so none depends on another having run.
 */
#include "Fixtures.h"
#include "TestSupport.h"
#include "labels/OWCodeReader.h"
#include "labels/OWLabelLayout.h"
#include "labels/OWLabelSheet.h"
#include "labels/OWQrCode.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWCodeLookup.h"
#include "model/OWItemDuplicator.h"
#include "model/OWLabelCode.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SqliteDatabase.h"
#include "model/StoreSchema.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Two groups of three characters, digits and capitals without I, L, O and U. The hyphen is
// required here: B7K-2QX matches, B7K2QX does not.
const QRegularExpression codeShape(QStringLiteral("^[0-9A-HJKMNP-TV-Z]{3}-[0-9A-HJKMNP-TV-Z]{3}$"));

// The codes come from the rendered pixels and the text from the PDF itself, so a label can pass
// one check and still fail the other.
struct Page
{
    QStringList codes; // what the QR codes on it say
    QString text;      // its text, as a PDF reader extracts it
};

// Every page of a PDF, rendered at 300 dpi and read back with ZXing.
QList<Page> readPdf(const QString &path)
{
    QList<Page> pages;
    QPdfDocument document;
    // A file that cannot be loaded gives an empty list, which callers notice as a wrong page
    // count.
    if (document.load(path) != QPdfDocument::Error::None)
        return pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QSizeF points = document.pagePointSize(page);
        // PDF points are 1/72 inch: a page 612 points wide becomes 612 * 300 / 72 = 2550 pixels.
        const QSize pixels = (points * 300.0 / 72.0).toSize();
        QImage image = document.render(page, pixels);
        // The renderer leaves the page transparent where nothing is drawn: paper is white.
        QImage paper(image.size(), QImage::Format_RGB32);
        // A new QImage holds undefined pixels, so the fill has to come before the drawing.
        paper.fill(Qt::white);
        // The temporary painter is destroyed at the end of this statement, so the image is
        // finished before it is decoded.
        QPainter(&paper).drawImage(0, 0, image);
        pages.append({OWCodeReader::read(paper), document.getAllText(page).text()});
    }
    return pages;
}

// Works on its own copy, so the caller's list keeps its order. Comparing two sorted lists ignores
// the order of the codes but, unlike a set, still notices a code that turns up twice.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// QTest runs the private slots in the order they are declared and calls a slot ending in _data to
// fill the rows of the test it is named after. The class has no fields, so nothing is carried from
// one slot to the next.
class TestLabels : public QObject
{
    Q_OBJECT

private slots:
    void everyItemAndRoomGetsItsOwnCode();
    void aCodeIsNeverGivenTwice();
    void aDuplicateGetsACodeOfItsOwn();
    void olderStoresGetCodesWhenUpdated();
    void codesAreReadForgivingly_data();
    void codesAreReadForgivingly();
    void scannedTextsAreLookedUp();
    void layoutsFitTheirSheets();
    void layoutsAreFoundByName_data();
    void layoutsAreFoundByName();
    void everyQrCodeOfAPdfDecodes_data();
    void everyQrCodeOfAPdfDecodes();
    void printingStartsAtTheChosenLabel();
    void longTextsStayInsideTheirLabel();
};

// Rooms and items draw on the same stock of codes, so one set collects both. All 600 objects are
// inserted before the first save, which means the codes have to differ before the database could
// refuse a duplicate.
void TestLabels::everyItemAndRoomGetsItsOwnCode()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    QSet<QString> codes;
    for (int i = 0; i < 300; ++i) {
        auto *room = context->insertNewObject<Room>();
        auto *item = context->insertNewObject<Item>();
        item->setInRoom(room);
        for (const QString &code : {room->labelCode(), item->labelCode()}) {
            QVERIFY2(codeShape.match(code).hasMatch(), qPrintable(code));
            codes.insert(code);
        }
    }
    // The set drops repeated codes, so a room and an item sharing one would bring the size below 2
    // * 300.
    QCOMPARE(codes.size(), 600);
    QVERIFY(context->save());
    // DISTINCT leaves out repeats and nulls, so 300 means that every item's row was saved with a
    // code of its own.
    QCOMPARE(store.query(QStringLiteral("SELECT count(DISTINCT labelCode) FROM Item")).toInt(),
             300);
    // One row for each code handed out, 300 for the rooms and 300 for the items.
    QCOMPARE(store.query(QStringLiteral("SELECT count(*) FROM IssuedLabelCode")).toInt(), 600);
    // Kept as they were when the store is opened again.
    const QString first = context->fetch<Item>()->first()->labelCode();
    // The old context is let go first, so the code compared below has to come from the file and
    // not from objects still in memory.
    context.reset();
    context = store.open();
    // Takes the first item both times, and so relies on the fetch order being the same after
    // reopening.
    QCOMPARE(context->fetch<Item>()->first()->labelCode(), first);
}

// Deleting an item does not free its code. The test checks this in a second context that never saw
// the item, then checks that a code can be claimed by one object and by no other.
void TestLabels::aCodeIsNeverGivenTwice()
{
    TempStore store;
    QString deletedCode;
    {
        // The block ends this context, so what follows can rely on nothing but the saved file.
        auto context = store.open();
        auto *item = context->insertNewObject<Item>();
        deletedCode = item->labelCode();
        QVERIFY(context->save());
        context->deleteObject(item);
        QVERIFY(context->save());
    }
    QCOMPARE(store.query(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 0);
    auto context = store.open();
    // The Item table is empty by now, so the answer has to come from a record that outlives the
    // row.
    QVERIFY(context->isLabelCodeIssued(deletedCode));
    auto *newItem = context->insertNewObject<Item>();
    QVERIFY(!context->claimLabelCode(newItem, deletedCode));
    QVERIFY(newItem->labelCode() != deletedCode);
    // A code nobody had can be taken, once.
    const QString fresh = QStringLiteral("ZZZ-ZZZ");
    // The new item was given a code when it was inserted. Should that happen to be ZZZ-ZZZ, the
    // claims below are skipped instead of failing.
    if (!context->isLabelCodeIssued(fresh)) {
        QVERIFY(context->claimLabelCode(newItem, fresh));
        QCOMPARE(newItem->labelCode(), fresh);
        auto *other = context->insertNewObject<Room>();
        // The first claim is not saved yet and belongs to an item, but it already keeps a room
        // from taking the code.
        QVERIFY(!context->claimLabelCode(other, fresh));
    }
    QVERIFY(context->save());
}

// The label code names one single object and the barcode names a product, so the copy gets a new
// label code and keeps the barcode.
void TestLabels::aDuplicateGetsACodeOfItsOwn()
{
    TempStore store;
    auto context = store.open();
    auto *original = context->insertNewObject<Item>();
    original->setBarcode(QStringLiteral("4006381333931"));
    const Item *copy = OWItemDuplicator::duplicateItem(original, *context).copy;
    QVERIFY(copy);
    QVERIFY(copy->labelCode() != original->labelCode());
    QVERIFY(codeShape.match(copy->labelCode()).hasMatch());
    QCOMPARE(copy->barcode(), original->barcode());
}

// Fills a current store, strips it back with SQL to what version 5 had, and opens it again so that
// the update has to give codes to rows that have none.
void TestLabels::olderStoresGetCodesWhenUpdated()
{
    TempStore store;
    {
        auto context = store.open();
        auto *home = Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
        for (int i = 0; i < 20; ++i)
            addItem(*context, home, QStringLiteral("Attic"), QStringLiteral("Item %1").arg(i));
        QVERIFY(context->save());
    }
    // Take the file back to version 5, the way an older build left it.
    {
        // No context has the file open at this point, and this connection closes with the block,
        // before the store is opened for the update.
        SqliteDatabase db;
        QVERIFY(db.open(store.path(), SqliteDatabase::OpenMode::ReadWrite));
        // The order matters: SQLite refuses to drop a column that an index or a trigger still
        // uses, so those go before the columns.
        QVERIFY2(
            db.exec(QStringLiteral(
                "DROP TRIGGER Room_labelCode_insert; DROP TRIGGER Room_labelCode_update;"
                "DROP TRIGGER Item_labelCode_insert; DROP TRIGGER Item_labelCode_update;"
                "DROP INDEX Room_labelCode; DROP INDEX Item_labelCode;"
                "DROP TABLE IssuedLabelCode; ALTER TABLE Room DROP COLUMN labelCode;"
                "ALTER TABLE Item DROP COLUMN labelCode; ALTER TABLE Item DROP COLUMN barcode;"
                "ALTER TABLE Photo DROP COLUMN caption; ALTER TABLE Photo DROP COLUMN position;"
                "PRAGMA user_version = 5;")),
            qPrintable(db.lastError()));
    }
    auto context = store.open();
    QVERIFY(context);
    // Opening the store is all it takes to update it; the test makes no other call for that.
    QCOMPARE(store.query(QStringLiteral("PRAGMA user_version")).toInt(),
             StoreSchema::currentVersion);
    QSet<QString> codes;
    // A failed fetch becomes an empty list, which the count below reports as a mismatch.
    const QList<Item *> items = context->fetch<Item>().value_or(QList<Item *>());
    const QList<Room *> rooms = context->fetch<Room>().value_or(QList<Room *>());
    for (const Item *item : items)
        codes.insert(item->labelCode());
    for (const Room *room : rooms)
        codes.insert(room->labelCode());
    QCOMPARE(codes.size(), 20 + 2); // the items, "Unsorted" and "Attic"
    for (const QString &code : std::as_const(codes))
        QVERIFY2(codeShape.match(code).hasMatch(), qPrintable(code));
    // The update also records the codes it hands out, 20 for items and 2 for rooms, so they cannot
    // be given again.
    QCOMPARE(store.query(QStringLiteral("SELECT count(*) FROM IssuedLabelCode")).toInt(), 22);
}

// Each row pairs a typed text with the code it stands for. An empty code means that the text is no
// label code.
void TestLabels::codesAreReadForgivingly_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("printed") << "B7K-2QX"
                             << "B7K-2QX";
    QTest::newRow("small letters") << "b7k-2qx"
                                   << "B7K-2QX";
    QTest::newRow("no hyphen") << "B7K2QX"
                               << "B7K-2QX";
    QTest::newRow("spaces") << "  b7k 2qx "
                            << "B7K-2QX";
    QTest::newRow("look-alike letters") << "BOK-2QI"
                                        << "B0K-2Q1";
    // Both the capital and the small L become 1.
    QTest::newRow("L for one") << "L00-00l"
                               << "100-001";
    QTest::newRow("too long") << "B7K-2QXX"
                              << "";
    QTest::newRow("too short") << "B7K-2Q"
                               << "";
    // The hyphen may be left out, but where there is one it has to follow the third character,
    // even if the six characters are good.
    QTest::newRow("hyphen misplaced") << "B7-K2QX"
                                      << "";
    // U is missing from the codes as I, L and O are, but no digit stands in for it, so the text is
    // refused.
    QTest::newRow("U is no code letter") << "B7K-2QU"
                                         << "";
    // Spaces are dropped, other signs are not: an underscore in place of the hyphen spoils the
    // code.
    QTest::newRow("punctuation") << "B7K_2QX"
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestLabels::codesAreReadForgivingly()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    QCOMPARE(OWLabelCode::normalized(typed), code);
}

// Looks up label codes, links and barcodes in one small household and checks the outcome for each,
// including those for a deleted item, another inventory's label and blank text.
void TestLabels::scannedTextsAreLookedUp()
{
    TempStore store;
    auto context = store.open();
    auto *home = Building::buildingWithDescription(
        {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
    Item *kettle = addItem(*context, home, QStringLiteral("Kitchen"), QStringLiteral("Kettle"));
    Item *toaster = addItem(*context, home, QStringLiteral("Kitchen"), QStringLiteral("Toaster"));
    Item *gone = addItem(*context, home, QStringLiteral("Kitchen"), QStringLiteral("Gone"));
    // One barcode has 13 digits and the other 12. Without their leading zeros both are
    // 12345678905, the text searched for below.
    kettle->setBarcode(QStringLiteral("0012345678905"));
    toaster->setBarcode(QStringLiteral("012345678905"));
    Room *kitchen = kettle->inRoom();
    // Code and link are read while the item exists; the lookups further down use these strings and
    // never the deleted item.
    const QString goneCode = gone->labelCode();
    const QString goneLink =
        OWScannedCode::linkText(OWScannedCode::Kind::ItemLink, gone->uid(), goneCode);
    context->deleteObject(gone);
    QVERIFY(context->save());

    using O = OWCodeLookup::Outcome;
    const auto find = [&](const QString &text) { return OWCodeLookup::find(text, *context); };
    // In small letters and without its hyphen, the code still has to find the item.
    OWCodeLookup found = find(kettle->labelCode().toLower().remove(QLatin1Char('-')));
    QCOMPARE(found.outcome, O::FoundItem);
    QCOMPARE(found.item, kettle);
    found = find(OWScannedCode::linkText(OWScannedCode::Kind::ItemLink, toaster->uid(),
                                         toaster->labelCode()));
    QCOMPARE(found.outcome, O::FoundItem);
    QCOMPARE(found.item, toaster);
    found = find(kitchen->labelCode());
    QCOMPARE(found.outcome, O::FoundRoom);
    QCOMPARE(found.room, kitchen);
    found = find(OWScannedCode::linkText(OWScannedCode::Kind::RoomLink, kitchen->uid(),
                                         kitchen->labelCode()));
    QCOMPARE(found.room, kitchen);
    // A UPC-A and the EAN-13 of the same product are one barcode.
    found = find(QStringLiteral("12345678905"));
    // A barcode can belong to several items, so its outcome carries a list where a label code or
    // an item link gives one item.
    QCOMPARE(found.outcome, O::FoundItems);
    // Comparing lists checks the order too: first the kettle, then the toaster.
    QCOMPARE(found.items, (QList<Item *>{kettle, toaster}));
    QCOMPARE(find(QStringLiteral("4006381333931")).outcome, O::NotFound);
    // Deleted differs from NotFound: the code of a removed item is still known as issued, whether
    // it arrives in a link or alone.
    QCOMPARE(find(goneLink).outcome, O::Deleted);
    QCOMPARE(find(goneCode).outcome, O::Deleted);
    // A label of another inventory: its uid and code are unknown here.
    QCOMPARE(find(QStringLiteral("belvane:item/0123456789ABCDEF0123456789ABCDEF/ZZZ-ZZ9")).outcome,
             context->isLabelCodeIssued(QStringLiteral("ZZZ-ZZ9")) ? O::Deleted : O::OtherStore);
    // A link whose uid is malformed counts as unknown text, not as a label of another inventory.
    QCOMPARE(find(QStringLiteral("belvane:item/not-a-uid")).outcome, O::NotFound);
    QCOMPARE(find(QStringLiteral("   ")).outcome, O::Nothing);
}

void TestLabels::layoutsFitTheirSheets()
{
    // A layout added to the built-in ones or taken away needs this number changed.
    QCOMPARE(OWLabelLayout::builtIn().size(), 7);
    for (const OWLabelLayout &layout : OWLabelLayout::builtIn()) {
        QVERIFY2(layout.problem().isEmpty(), qPrintable(layout.name));
        // Indexes start at 0 and run row by row, so this is the bottom right label. If its edges
        // are on the page, so are those of the others; the 0.01 allows for rounding.
        const OWLabelLayout::Rect last = layout.labelRect(layout.labelsPerPage() - 1);
        QVERIFY2(last.x + last.width <= layout.pageSize.width() + 0.01 &&
                     last.y + last.height <= layout.pageSize.height() + 0.01,
                 qPrintable(layout.name));
    }
    const OWLabelLayout custom =
        OWLabelLayout::customGrid(QSizeF(210, 297), 4, 10, QMarginsF(10, 12, 10, 12), QSizeF(2, 1));
    QVERIFY(custom.problem().isEmpty());
    // 210 less two margins of 10 and three gaps of 2 leaves 184, so each of the 4 columns is 46
    // wide.
    QCOMPARE(custom.labelSize.width(), (210 - 20 - 3 * 2) / 4.0);
    // 297 less two margins of 12 and nine gaps of 1 leaves 264, so each of the 10 rows is 26.4
    // high.
    QCOMPARE(custom.labelSize.height(), (297 - 24 - 9 * 1) / 10.0);
    const OWLabelLayout::Rect corner = custom.labelRect(39);
    // The last of the 40 labels ends where the right margin begins, at 210 - 10.
    QCOMPARE(corner.x + corner.width, 200.0);
    // This grid would leave labels of 7 by about 7.4 mm, which has to be reported as a problem.
    QVERIFY(!OWLabelLayout::customGrid(QSizeF(210, 297), 30, 40, {}, {}).problem().isEmpty());
    // The side margins add up to 300 on a page 210 wide, so no width is left for labels.
    QVERIFY(!OWLabelLayout::customGrid(QSizeF(210, 297), 2, 2, QMarginsF(150, 0, 150, 0), {})
                 .problem()
                 .isEmpty());
}

void TestLabels::layoutsAreFoundByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("layout");
    QTest::newRow("its name") << "letter-2x5"
                              << "letter-2x5";
    QTest::newRow("spaced, capitals") << "A4 3x8"
                                      << "a4-3x8";
    // The multiplication sign counts as the letter x.
    QTest::newRow("times sign") << "A4 2×7"
                                << "a4-2x7";
    QTest::newRow("continuous") << "62 mm continuous"
                                << "62mm";
    QTest::newRow("die-cut") << "29 x 90"
                             << "29x90";
    QTest::newRow("unknown") << "A5 1x1"
                             << "";
}

void TestLabels::layoutsAreFoundByName()
{
    QFETCH(QString, name);
    QFETCH(QString, layout);
    const std::optional<OWLabelLayout> found = OWLabelLayout::named(name);
    // An unknown name gives an empty optional, turned into an empty string here to match the empty
    // column of its row.
    QCOMPARE(found ? found->name : QString(), layout);
}

// The rows come from the built-in layouts themselves, so a new layout is tested without a change
// here.
void TestLabels::everyQrCodeOfAPdfDecodes_data()
{
    QTest::addColumn<QString>("layout");
    for (const OWLabelLayout &layout : OWLabelLayout::builtIn())
        QTest::newRow(qPrintable(layout.name)) << layout.name;
}

// Writes five items and their room as a PDF and reads it back. The pages must yield the same QR
// texts that went in, no fewer and no more.
void TestLabels::everyQrCodeOfAPdfDecodes()
{
    QFETCH(QString, layout);
    TempStore store;
    auto context = store.open();
    auto *home = Building::buildingWithDescription(
        {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
    QList<OWLabelContent> labels;
    QStringList expected;
    // The names ask different things of the layout: short ones, one of many words, one with
    // umlauts, and one long word with no space to break at.
    for (const QString &name :
         {QStringLiteral("Kettle"), QStringLiteral("Toaster"),
          QStringLiteral("Grandmother’s oak writing desk with three drawers and a brass key"),
          QStringLiteral("Über-große Küchenmaschine"), QStringLiteral("Supercalifragilistic")}) {
        const Item *item = addItem(*context, home, QStringLiteral("Kitchen"), name);
        labels.append(OWLabelContent::forItem(item));
        expected.append(labels.last().qrText);
    }
    labels.append(OWLabelContent::forRoom(roomNamed(home, QStringLiteral("Kitchen"))));
    expected.append(labels.last().qrText);

    const QString pdf = store.folder() + QStringLiteral("/labels.pdf");
    QString error;
    const OWLabelSheet sheet(*OWLabelLayout::named(layout), labels);
    QVERIFY2(sheet.writePdf(pdf, &error), qPrintable(error));
    const QList<Page> pages = readPdf(pdf);
    QCOMPARE(pages.size(), sheet.pageCount());
    // A layout with fewer than six places needs several pages, so codes and text are gathered from
    // all of them before anything is compared.
    QStringList decoded;
    QString text;
    for (const Page &page : pages) {
        decoded += page.codes;
        text += page.text;
    }
    QCOMPARE(sorted(decoded), sorted(expected));
    // Each label shows its code in letters too.
    for (const OWLabelContent &label : std::as_const(labels))
        QVERIFY2(text.contains(label.code), qPrintable(label.code));
}

// The sheet's last argument is the place of the first label, counted from 1, so that a sheet with
// some labels already used can be printed on.
void TestLabels::printingStartsAtTheChosenLabel()
{
    QList<OWLabelContent> labels;
    // Made by hand, without a store. For i = 3 the uid is 3 padded with zeros to 32 digits and the
    // code is ABC-003.
    for (int i = 0; i < 5; ++i)
        labels.append({QStringLiteral("belvane:item/%1/ABC-%2")
                           .arg(i, 32, 10, QLatin1Char('0'))
                           .arg(i, 3, 10, QLatin1Char('0')),
                       QStringLiteral("Item %1").arg(i), QStringLiteral("Attic"),
                       QStringLiteral("ABC-%1").arg(i, 3, 10, QLatin1Char('0'))});
    const OWLabelLayout layout = *OWLabelLayout::named(QStringLiteral("a4-3x8"));
    QCOMPARE(OWLabelSheet(layout, labels, 1).pageCount(), 1);
    // The sheet has 3 * 8 = 24 places. From 21 on four are left, so the fifth label needs a second
    // page.
    QCOMPARE(OWLabelSheet(layout, labels, 21).pageCount(), 2);
    // 99 is taken as place 24: one label on the first page, four on the second.
    QCOMPARE(OWLabelSheet(layout, labels, 99).pageCount(), 2); // the last label of the sheet

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("part-used.pdf"));
    QString error;
    QVERIFY(OWLabelSheet(layout, labels, 23).writePdf(pdf, &error));
    const QList<Page> pages = readPdf(pdf);
    QCOMPARE(pages.size(), 2);
    // Places 23 and 24 take two labels, and the other three move on to the next page.
    QCOMPARE(pages[0].codes.size(), 2);
    QCOMPARE(pages[1].codes.size(), 3);
    // The first sheet's labels sit in its last two places: nothing above the last row.
    QImage page(QSize(210, 297) * 4, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The scale of 4 dots per mm fits the image of 840 by 1188 pixels. The painter ends with
        // the block, before the pixels are read.
        QPainter painter(&page);
        OWLabelSheet(layout, labels, 23).paintPage(painter, 0, 4);
    }
    // Index 21 is the 22nd place and the first of the last row, so its top edge is the top of that
    // row.
    const OWLabelLayout::Rect lastRow = layout.labelRect(21);
    // Stops a pixel early, so that rounding at the edge of the row does not count as ink above it.
    for (int y = 0; y < int(lastRow.y * 4) - 1; ++y) {
        for (int x = 0; x < page.width(); ++x)
            QVERIFY(page.pixel(x, y) == qRgb(255, 255, 255));
    }
}

// Paints one label with texts far too long for it in the size of each built-in layout, on an image
// with a white border that has to stay white.
void TestLabels::longTextsStayInsideTheirLabel()
{
    const OWLabelContent label{
        QStringLiteral("belvane:item/0123456789ABCDEF0123456789ABCDEF/B7K-2QX"),
        QStringLiteral("An extraordinarily long name that no small label could ever hold in one "
                       "line, Pneumonoultramicroscopicsilicovolcanoconiosis included"),
        QStringLiteral("Home · A room whose name is much longer than the label"),
        QStringLiteral("B7K-2QX")};
    for (const OWLabelLayout &layout : OWLabelLayout::builtIn()) {
        const double dotsPerMm = 12;
        // The extra 40 pixels make a border of 20 on each side: a label 50 mm wide gives 600 + 40
        // = 640 pixels.
        QImage image((layout.labelSize * dotsPerMm).toSize() + QSize(40, 40), QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRectF rect(20, 20, layout.labelSize.width() * dotsPerMm,
                          layout.labelSize.height() * dotsPerMm);
        {
            QPainter painter(&image);
            OWLabelSheet::paintLabel(painter, rect, label, dotsPerMm);
        }
        // Nothing outside the label, and the code still reads.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Tests the middle of the pixel: column 19 has its middle at 19.5 and is outside,
                // column 20 at 20.5 is inside.
                if (!rect.contains(QPointF(x + 0.5, y + 0.5)))
                    QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255), qPrintable(layout.name));
            }
        }
        // Exactly one code, with its whole text: the long texts must not run into it.
        QCOMPARE(OWCodeReader::read(image), QStringList{label.qrText});
    }
}

int main(int argc, char *argv[])
{
    // Drawing text needs fonts, and those need a QGuiApplication, not just a QCoreApplication.
    QGuiApplication application(argc, argv);
    TestLabels test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_labels.moc"
