// Reports: the page-break rule, the rows of the room, collection and building reports, the row
// views, the page-edge lines, and the PDF that printing and exporting write.

#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "ScriptedFileDialogs.h"
#include "TestSupport.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Type.h"
#include "report/OWReportContents.h"
#include "report/OWReportPagination.h"
#include "report/OWReportPdfExport.h"
#include "report_gui/OWPrintableReportView.h"
#include "report_gui/OWReportCellView.h"
#include "report_gui/OWReportController.h"
#include "report_gui/OWReportImageView.h"
#include "report_gui/OWReportViewDelegate.h"
#include "report_gui/OWReportWindow.h"

#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <QTest>
#include <cerrno>
#include <cstring>

using Rows = QList<QRectF>;
using RowNumbers = QList<qsizetype>;

namespace {

// Rows one under another, with the given heights.
Rows stacked(const QList<qreal> &heights)
{
    // Each row begins where the one before ends: heights 50, 400 and 50 give rows from 0 to 50, 50
    // to 450 and 450 to 500. The case names and numbers of the page-break tests rest on these
    // edges.
    Rows rows;
    qreal top = 0;
    for (qreal height : heights) {
        rows.append(QRectF(0, top, 500, height));
        top += height;
    }
    return rows;
}

// The buildings of these reports were bought on 1 June 2015.
const Building::Description kDatedBuilding{.andPurchaseDate =
                                               QDateTime(QDate(2015, 6, 1), QTime(12, 0))};

QImage photo(int side, QColor color)
{
    // One plain colour is enough where only the presence or the pixel size of a photo is checked.
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The texts of a row view, in field order.
QStringList texts(OWReportCellView *view)
{
    // The expected lists in the tests follow this order. The claim field is left out and is
    // compared on its own where it matters.
    return {view->itemNumberField()->text(),       view->roomNameField()->text(),
            view->itemNameField()->text(),         view->itemValueField()->text(),
            view->itemPurchaseDateField()->text(), view->itemLocationField()->text()};
}

QStringList pdfPages(const QString &path)
{
    QPdfDocument document;
    // A file that cannot be loaded gives no pages, so the caller's checks on the text or the page
    // count fail instead of reading a broken document.
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(document.getAllText(page).text());
    return pages;
}

} // namespace

// The tests go from the bare arithmetic of page breaks, through the report rows and the views that
// show them, to whole PDF files read back as text. Those that need data each open a store of their
// own, so they can run alone and in any order.
class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void pageBreak_data();
    void pageBreak();
    void paginationNeverCutsARow();
    void roomReport();
    void emptyRoomReport();
    void reusedViewsAreEmptied();
    void collectionReport_data();
    void collectionReport();
    void buildingReport();
    void totalsCountEachOfTheQuantity();
    void longTextsWrapAndTheRowGrows();
    void bordersAreDrawnAndCleared();
    void printedPhotosComeFromTheStoredPhoto();
    void exportedPdf();
    void exportFailures();
    void controllerLoadsTheWindow();
};

void TestReport::pageBreak_data()
{
    // A page runs from `top` to the `proposed` edge, and `newBottom` is where it must end. `limit`
    // matters only when a row has to be cut; an edge moved up to the start of a row may lie above
    // it. The Before and After columns are the rows with a line along their top or bottom edge,
    // which the call updates.
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<qreal>("top");
    QTest::addColumn<qreal>("proposed");
    QTest::addColumn<qreal>("limit");
    QTest::addColumn<RowNumbers>("topBefore");
    QTest::addColumn<RowNumbers>("bottomBefore");
    QTest::addColumn<qreal>("newBottom");
    QTest::addColumn<RowNumbers>("topAfter");
    QTest::addColumn<RowNumbers>("bottomAfter");

    // Row edges lie at 0, 100, 200, 300 and 400.
    const Rows rows = stacked({100, 100, 100, 100});
    // The edge at 250 would cut row 2, which spans 200 to 300, so the page ends at 200. Row 2 then
    // gets a line on top, and row 1, the last on the page, gets one below.
    QTest::newRow("straddling row moves whole")
        << rows << 0.0 << 250.0 << 200.0 << RowNumbers{} << RowNumbers{} << 200.0 << RowNumbers{2}
        << RowNumbers{1};
    // No row is cut at 200, so the edge stays where it was proposed, but the lines are needed all
    // the same.
    QTest::newRow("edge exactly on a boundary still records the break")
        << rows << 0.0 << 200.0 << 160.0 << RowNumbers{} << RowNumbers{} << 200.0 << RowNumbers{2}
        << RowNumbers{1};
    QTest::newRow("the same break asked twice is recorded once")
        << rows << 0.0 << 250.0 << 200.0 << RowNumbers{2} << RowNumbers{1} << 200.0 << RowNumbers{2}
        << RowNumbers{1};
    // The edge at 150 cuts row 1, so the page now ends at 100. Row 1 is the row that had the
    // bottom line of the earlier break, so that break is replaced by row 1 on top and row 0 below,
    // rather than leaving row 1 with a line on both edges.
    QTest::newRow("a break at the row that ended the page before replaces it")
        << rows << 0.0 << 150.0 << 120.0 << RowNumbers{2} << RowNumbers{1} << 100.0 << RowNumbers{1}
        << RowNumbers{0};
    // The page from 200 to 350 would cut row 3 and ends at 300. Row 3 is not the row that ended
    // the earlier page, row 1, so the earlier break stays and the new one is appended.
    QTest::newRow("a later break is added")
        << rows << 200.0 << 350.0 << 320.0 << RowNumbers{2} << RowNumbers{1} << 300.0
        << RowNumbers{2, 3} << RowNumbers{1, 2};
    // The rows end at 400 and the proposed edge is 450. No row lies there, so there is nothing to
    // move and no line to draw.
    QTest::newRow("below the last row the page ends as proposed")
        << rows << 300.0 << 450.0 << 420.0 << RowNumbers{} << RowNumbers{} << 450.0 << RowNumbers{}
        << RowNumbers{};
    // The rows span 0 to 100 and 150 to 250, and 120 falls between them.
    QTest::newRow("in a gap between rows the page ends as proposed")
        << Rows{QRectF(0, 0, 500, 100), QRectF(0, 150, 500, 100)} << 0.0 << 120.0 << 100.0
        << RowNumbers{} << RowNumbers{} << 120.0 << RowNumbers{} << RowNumbers{};
    // Row 1 spans 50 to 450 and already starts at the top of the page. Moving it to the next page
    // would leave this one empty, so it is cut at 210, and a cut inside a row gets no lines.
    QTest::newRow("a row taller than the page is split at the limit")
        << stacked({50, 400, 50}) << 50.0 << 250.0 << 210.0 << RowNumbers{} << RowNumbers{} << 210.0
        << RowNumbers{} << RowNumbers{};
    // This page starts at 250, in the middle of row 1, whose own top at 50 is already behind it.
    // Ending the page there would go backwards, so the row is cut again at the limit.
    QTest::newRow("a split row goes on being split on the next page")
        << stacked({50, 400, 50}) << 250.0 << 430.0 << 420.0 << RowNumbers{} << RowNumbers{}
        << 420.0 << RowNumbers{} << RowNumbers{};
    // The limit equals the top of the page, so cutting there would give a page of no height and
    // pagination would never advance. The proposed edge at 250 is taken instead.
    QTest::newRow("a limit that allows no progress gives way to the proposed edge")
        << stacked({50, 400, 50}) << 50.0 << 250.0 << 50.0 << RowNumbers{} << RowNumbers{} << 250.0
        << RowNumbers{} << RowNumbers{};
}

void TestReport::pageBreak()
{
    QFETCH(Rows, rows);
    QFETCH(qreal, top);
    QFETCH(qreal, proposed);
    QFETCH(qreal, limit);
    QFETCH(RowNumbers, topBefore);
    QFETCH(RowNumbers, bottomBefore);
    QFETCH(qreal, newBottom);
    // The call edits this object in place: it starts as the Before columns and is compared with
    // the After columns below.
    OWReportBorderRows borders{topBefore, bottomBefore};
    QCOMPARE(OWReportPagination::adjustPageHeight(rows, top, proposed, limit, borders), newBottom);
    QTEST(borders.topBorderRows, "topAfter");
    QTEST(borders.bottomBorderRows, "bottomAfter");
}

void TestReport::paginationNeverCutsARow()
{
    // Rows of mixed heights, as a building report has them, on pages of an awkward height.
    QList<qreal> heights;
    // A repeating block of 17 rows: one of 44, fifteen of 88 and one of 64, 1428 units in all.
    // Each height is a multiple of 4 and 901 is not, so a page is never exactly full and each
    // break has to be moved up to a row.
    for (int i = 0; i < 300; ++i)
        heights.append(i % 17 == 0 ? 44 : (i % 17 == 16 ? 64 : 88));
    const Rows rows = stacked(heights);
    const qreal height = rows.last().bottom();
    OWReportBorderRows borders{{7}, {6}}; // left over from an earlier job
    const QList<OWReportPagination::Page> pages =
        OWReportPagination::paginate(rows, height, 901, borders);
    QVERIFY(pages.size() > 1);
    QCOMPARE(pages.first().top, 0.0);
    QCOMPARE(pages.last().bottom, height);
    // One line for each break between two pages. The entry for row 7 from the earlier job must be
    // gone, as the first page holds rows 0 to 9, 44 + 9 × 88 = 836 units, and breaks before row
    // 10, which would bring it to 924.
    QCOMPARE(borders.topBorderRows.size(), pages.size() - 1);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const OWReportPagination::Page &page = pages[i];
        QVERIFY(page.bottom - page.top <= 901);
        // Pages join without gap or overlap, so no strip of the report is lost or printed twice.
        if (i > 0)
            QCOMPARE(page.top, pages[i - 1].bottom);
        if (i + 1 < pages.size()) {
            // The page ends where a row begins, and that row got a line.
            const qsizetype next = OWReportPagination::rowAtY(rows, page.bottom);
            // The first row cannot begin a later page, and the bottom line belongs to the row
            // before, which has to exist.
            QVERIFY(next > 0);
            QCOMPARE(rows[next].top(), page.bottom);
            QCOMPARE(borders.topBorderRows[i], next);
            QCOMPARE(borders.bottomBorderRows[i], next - 1);
        }
    }

    // A row taller than a page is split rather than leaving pages empty.
    OWReportBorderRows tall;
    const Rows withTallRow = stacked({100, 2500, 100});
    const QList<OWReportPagination::Page> tallPages =
        OWReportPagination::paginate(withTallRow, 2700, 1000, tall);
    // The rows span 0 to 100, 100 to 2600 and 2600 to 2700. After the first break the tall row
    // fills two pages of 1000, and the last page takes its remaining 500 units and the closing row
    // of 100.
    QCOMPARE(tallPages.size(), 4);
    QCOMPARE(tallPages[0].bottom, 100.0); // the tall row starts the next page
    QCOMPARE(tallPages[1].bottom, 1100.0);
    QCOMPARE(tallPages[2].bottom, 2100.0);
    QCOMPARE(tallPages[3].bottom, 2700.0);
    // Only the break at 100 falls between two rows. The cuts at 1100 and 2100 are inside row 1 and
    // get no line.
    QCOMPARE(tall.topBorderRows, RowNumbers{1});
}

void TestReport::roomReport()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *kitchen = addRoom(*context, home, QStringLiteral("Kitchen"));
    Room *hall = addRoom(*context, home, QStringLiteral("Hall"));
    // Added first and written in lower case, yet expected last below: the items are sorted by name
    // without regard to case, not by the order in which they were added.
    addItem(*context, kitchen, QStringLiteral("toaster"), 25);
    addItem(*context, kitchen, QStringLiteral("Kettle"), 40.5);
    addItem(*context, kitchen, QStringLiteral("Blender"), 89.99);
    addItem(*context, hall, QStringLiteral("Coat rack"), 30);

    // The table is a child of this widget but lives on the stack. Declaring the parent first makes
    // it the last to be destroyed, when the table has already left it; the other way round the
    // parent would delete a stack object.
    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    OWLogCapture log;
    delegate.loadReportWithDataSource(OWReportContents::reportForRoom(kitchen).rows);
    QCOMPARE(log.count(QStringLiteral("Starting")), 1);
    // The header, three items and the subtotal.
    QCOMPARE(delegate.numberOfRowsInTableView(&table), 5);
    QCOMPARE(table.numberOfRows(), 5);

    // The purchase date expected of the items that addItem makes, formatted by the function of the
    // model itself so that the test does not depend on the date format.
    const QString date = Item::displayDateForDate(QDateTime(QDate(2021, 3, 14), QTime(12, 0)));
    // The header carries number 0 and shows it, while the subtotal has none and leaves the field
    // empty. The value is 89.99 + 40.50 + 25.00 = 155.49; the subtotal shows its item count and
    // quantity in the fields that hold date and location in an item row.
    const QList<QStringList> expected = {
        {"0.", "Kitchen", "", "", "", ""},
        {"1.", "", "Blender", "Value: $89.99", "Purchased: " + date, "Location: Kitchen"},
        {"2.", "", "Kettle", "Value: $40.50", "Purchased: " + date, "Location: Kitchen"},
        {"3.", "", "toaster", "Value: $25.00", "Purchased: " + date, "Location: Kitchen"},
        {"", "", "Total for Kitchen", "Value: $155.49", "Items: 3", "Quantity: 3"}};
    for (int row = 0; row < expected.size(); ++row) {
        auto *view = qobject_cast<OWReportCellView *>(
            delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, row));
        QVERIFY(view);
        // Compared before the next row is asked for, because the delegate may hand out the same
        // view again with other contents.
        QCOMPARE(texts(view), expected[row]);
    }
    // Five rows are numbered 0 to 4, so row 5 is one past the end and gives no view instead of an
    // empty one.
    QVERIFY(!delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, 5));
}

void TestReport::emptyRoomReport()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *attic = addRoom(*context, home, QStringLiteral("Attic"));
    const OWReportContents report = OWReportContents::reportForRoom(attic);
    // A room without items still has its header and a subtotal that counts 0, so a report on it is
    // not blank.
    QCOMPARE(report.rows.size(), 2);
    QCOMPARE(report.rows[0].object, attic);
    QCOMPARE(report.rows[0].number, qint64(0));
    QCOMPARE(report.rows[1].kind, OWReportEntry::Subtotal);
    QCOMPARE(report.rows[1].items, QStringLiteral("0"));
    QCOMPARE(report.buildingName, QStringLiteral("Home"));

    // A store that can no longer be read gives the header row alone.
    addItem(*context, attic, QStringLiteral("Trunk"), 10);
    context->close();
    QCOMPARE(OWReportContents::reportForRoom(attic).rows.size(), 2);
}

void TestReport::reusedViewsAreEmptied()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *den = addRoom(*context, home, QStringLiteral("Den"));
    addItem(*context, den, QStringLiteral("Lamp"), 12, nullptr, photo(64, Qt::red));

    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    delegate.loadReportWithDataSource(OWReportContents::reportForRoom(den).rows);
    // The item row is asked for first, so that its texts and photo are still in the view when the
    // header takes it over. A field that the header does not fill must therefore be emptied, or
    // the lamp would show in the header row.
    auto *itemView = qobject_cast<OWReportCellView *>(
        delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, 1));
    QVERIFY(itemView);
    QVERIFY(!itemView->imageViewField()->image().isNull());
    auto *headerView = qobject_cast<OWReportCellView *>(
        delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, 0));
    QCOMPARE(headerView, itemView); // the same view, taken again from the reuse queue
    QCOMPARE(texts(headerView), (QStringList{"0.", "Den", "", "", "", ""}));
    QVERIFY(headerView->imageViewField()->image().isNull());
}

void TestReport::collectionReport_data()
{
    QTest::addColumn<int>("matchType");
    QTest::addColumn<QString>("matchString");
    QTest::addColumn<QStringList>("names");

    // The floor lamp is added before the desk lamp, so the expected order also shows the sorting
    // by name. The lamp in the cabin is listed here although the report is made for the home
    // building, and left out when matching by type.
    QTest::newRow("by name, in every building")
        << int(ByName) << "lamp" << QStringList{"Desk lamp", "Floor lamp", "Other lamp"};
    QTest::newRow("by type, in the building only")
        << int(ByType) << "Lighting" << QStringList{"Desk lamp", "Floor lamp"};
    QTest::newRow("a type that does not exist lists nothing")
        << int(ByType) << "Boats" << QStringList{};
}

void TestReport::collectionReport()
{
    QFETCH(int, matchType);
    QFETCH(QString, matchString);
    QFETCH(QStringList, names);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Building *cabin = addBuilding(*context, QStringLiteral("Cabin"), kDatedBuilding);
    Type *lighting = Type::existingTypeWithName(QStringLiteral("Lighting"), *context);
    Room *study = addRoom(*context, home, QStringLiteral("Study"));
    addItem(*context, study, QStringLiteral("Floor lamp"), 80, lighting);
    addItem(*context, study, QStringLiteral("Desk lamp"), 45, lighting);
    addItem(*context, study, QStringLiteral("Desk"), 300);
    addItem(*context, addRoom(*context, cabin, QStringLiteral("Porch")),
            QStringLiteral("Other lamp"), 20, lighting);
    SmartCollection *collection = SmartCollection::collectionWithName(
        QStringLiteral("Lights"), matchType, matchString, home, *context);

    const OWReportContents report =
        OWReportContents::reportForCollection(collection, home, *context);
    // Two more than the matches, for the header and the subtotal. When nothing matches, these two
    // remain.
    QCOMPARE(report.rows.size(), names.size() + 2);
    QCOMPARE(report.rows.last().kind, OWReportEntry::Subtotal);
    QCOMPARE(report.rows.last().object, collection);
    QCOMPARE(report.rows.last().items, QString::number(names.size()));
    QCOMPARE(report.rows[0].object, collection);
    QCOMPARE(report.rows[0].kind, OWReportEntry::Header);
    QCOMPARE(report.rows[0].number, qint64(0));
    for (int i = 0; i < names.size(); ++i) {
        // Row 0 is the header, so match i stands in row i + 1, and its printed number is the same
        // i + 1.
        QCOMPARE(report.rows[i + 1].name(), names[i]);
        QCOMPARE(report.rows[i + 1].number, qint64(i + 1));
    }
    QCOMPARE(report.buildingName, QStringLiteral("Home"));
    QVERIFY(report.title.contains(QStringLiteral("Lights")));
}

void TestReport::buildingReport()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home =
        addBuilding(*context, QStringLiteral("Home"), kDatedBuilding); // with its room "Unsorted"
    Room *kitchen = addRoom(*context, home, QStringLiteral("Kitchen"));
    Room *bedroom = addRoom(*context, home, QStringLiteral("Bedroom"));
    addItem(*context, kitchen, QStringLiteral("Toaster"), 25);
    addItem(*context, kitchen, QStringLiteral("Kettle"), 40.5);
    addItem(*context, bedroom, QStringLiteral("Bed"), 900);
    // An item in another building, worth 120. If the report took in more than its own building,
    // the total and the room count below would both be off.
    addItem(*context,
            addRoom(*context, addBuilding(*context, QStringLiteral("Cabin"), kDatedBuilding),
                    QStringLiteral("Porch")),
            QStringLiteral("Swing"), 120);

    const OWReportContents report = OWReportContents::reportForBuilding(home, *context);
    // Each row becomes one line of text, so order, kind, numbering and sums are checked in a
    // single comparison, and a failure shows the row that differs.
    QStringList shape;
    for (const OWReportEntry &entry : report.rows) {
        // A row without a number carries a negative one.
        const QString number = entry.number < 0 ? QString() : QString::number(entry.number);
        switch (entry.kind) {
        case OWReportEntry::Header:
            shape << "header " + entry.name();
            break;
        case OWReportEntry::ItemRow:
            shape << number + " " + entry.name();
            break;
        case OWReportEntry::Subtotal:
            shape << "subtotal " + entry.name() + " " + entry.items + " " + entry.value;
            break;
        case OWReportEntry::Totals:
            shape << "totals " + entry.rooms + " " + entry.items + " " + entry.value;
            break;
        }
    }
    // Rooms and the items in them are sorted by name, and the item numbers run on through the
    // building: Bed is 1 and Kettle is 2, not 1 again. A room without items is listed and counted.
    // The total is 900 + 40.50 + 25 = 965.50 over three rooms.
    QCOMPARE(shape,
             (QStringList{"header Bedroom", "1 Bed", "subtotal Bedroom 1 $900.00", "header Kitchen",
                          "2 Kettle", "3 Toaster", "subtotal Kitchen 2 $65.50", "header Unsorted",
                          "subtotal Unsorted 0 $0.00", "totals 3 3 $965.50"}));
    QCOMPARE(report.rows.last().object, home);
    QCOMPARE(report.buildingName, QStringLiteral("Home"));

    // The totals row reads as the overview's totals.
    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    delegate.loadReportWithDataSource(report.rows);
    auto *view = qobject_cast<OWReportCellView *>(delegate.viewForTableColumn(
        &table, OWPrintableReportView::kColumn, report.rows.size() - 1));
    QVERIFY(view);
    // The list holds rooms, items and value in that order, while the row shows the value first,
    // then rooms in the purchase date field and items in the location field.
    const QStringList totals = home->formattedTotalRoomsAndItemsAndValue();
    QCOMPARE(view->itemValueField()->text(), "Total Value: " + totals[2]);
    QCOMPARE(view->itemPurchaseDateField()->text(), "Rooms: " + totals[0]);
    QCOMPARE(view->itemLocationField()->text(), "Items: " + totals[1]);
    QCOMPARE(view->itemNumberField()->text(), QString());
}

// Value and replacement totals count every one of an item's quantity; the replacement total
// is shown only when some item has a replacement cost.
void TestReport::totalsCountEachOfTheQuantity()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *dining = addRoom(*context, home, QStringLiteral("Dining"));
    Room *hall = addRoom(*context, home, QStringLiteral("Hall"));
    Item *chairs = addItem(*context, dining, QStringLiteral("Chair"), 49.99);
    chairs->setQuantity(6);
    chairs->setReplacementValue(65);
    chairs->setCondition(Item::Good);
    chairs->setPurchasePlace(QStringLiteral("Furniture Barn"));
    addItem(*context, dining, QStringLiteral("Table"), 400);
    addItem(*context, hall, QStringLiteral("Mirror"), 80);

    const OWReportContents room = OWReportContents::reportForRoom(dining);
    const OWReportEntry &total = room.rows.last();
    QCOMPARE(total.kind, OWReportEntry::Subtotal);
    // Items counts the entries, chair and table, while quantity counts the pieces, 6 + 1.
    QCOMPARE(total.items, QStringLiteral("2"));
    QCOMPARE(total.quantity, QStringLiteral("7"));
    // 6 × 49.99 = 299.94 for the chairs, plus 400 for the table.
    QCOMPARE(total.value, QStringLiteral("$699.94"));
    // 6 × 65 for the chairs. The table has no replacement cost and adds nothing; its purchase
    // value does not stand in for it.
    QCOMPARE(total.replacementValue, QStringLiteral("$390.00"));

    const OWReportContents building = OWReportContents::reportForBuilding(home, *context);
    const OWReportEntry &totals = building.rows.last();
    QCOMPARE(totals.kind, OWReportEntry::Totals);
    // The dining room's 699.94 and the mirror's 80. The replacement total stays at 390.00, as the
    // hall has none.
    QCOMPARE(totals.value, QStringLiteral("$779.94"));
    QCOMPARE(totals.quantity, QStringLiteral("8"));
    QCOMPARE(totals.replacementValue, QStringLiteral("$390.00"));
    const auto hallTotal = std::find_if(building.rows.begin(), building.rows.end(), [&](auto &e) {
        return e.kind == OWReportEntry::Subtotal && e.object == hall;
    });
    QVERIFY(hallTotal != building.rows.end());
    // Empty and not $0.00: a room in which no item has a replacement cost says nothing about it.
    QVERIFY(hallTotal->replacementValue.isEmpty());

    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    delegate.loadReportWithDataSource(room.rows);
    auto *view = qobject_cast<OWReportCellView *>(
        delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, 1));
    QVERIFY(view);
    QCOMPARE(view->itemNameField()->text(), QStringLiteral("Chair"));
    // The item row shows the cost of one chair, 65.00; only the totals multiply it by the
    // quantity.
    QCOMPARE(view->itemClaimField()->text(),
             QString::fromUtf8("Quantity: 6  ·  Condition: Good  ·  Replacement: $65.00  ·  "
                               "Purchased from: Furniture Barn"));
    view = qobject_cast<OWReportCellView *>(
        delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, room.rows.size() - 1));
    // The subtotal uses the same field for the replacement total of the room.
    QCOMPARE(view->itemClaimField()->text(), QStringLiteral("Replacement total: $390.00"));
}

// A name, a detail or a note longer than its column wraps: the row grows to hold every line,
// at the page's width when printed, and the PDF holds the whole text on the page.
void TestReport::longTextsWrapAndTheRowGrows()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *den = addRoom(*context, home, QStringLiteral("Den"));
    Type *audio = Type::existingTypeWithName(QStringLiteral("Audio"), *context);
    audio->setAttributename(1, QStringLiteral("Serial"));
    const QString longName =
        QStringLiteral("Turntable with a long description of its tone arm and cartridge, the "
                       "dust cover and the felt mat that came with it in the original box");
    Item *turntable = addItem(*context, den, longName, 350, audio);
    // Sixty digits without a space leave no place to wrap between words, so the text can only fit
    // its column if it is broken inside the number.
    turntable->setAttribute(1, QStringLiteral("SN-%1").arg(QString(60, QLatin1Char('7'))));
    QStringList noteWords;
    // Numbered words let the check on the PDF look for the first and the last of them, which shows
    // that the note was not cut off at either end.
    for (int i = 0; i < 60; ++i)
        noteWords << QStringLiteral("note%1").arg(i);
    turntable->setNotes(noteWords.join(QLatin1Char(' ')));
    addItem(*context, den, QStringLiteral("Short"), 10);

    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    const OWReportContents report = OWReportContents::reportForRoom(den);
    delegate.loadReportWithDataSource(report.rows);
    // Row 0 is the header, and "Short" sorts before "Turntable".
    const int shortRow = 1, longRow = 2;
    QCOMPARE(report.rows[longRow].item(), turntable);
    table.setLayoutWidth(900);
    // The height of a row in which nothing wraps, the measure for the long row: that one has to be
    // taller than 88 + 45 = 133 units.
    QCOMPARE(table.rectOfRow(shortRow).height(), 88.0);
    const qreal wideHeight = table.rectOfRow(longRow).height();
    QVERIFY2(wideHeight > 88 + 3 * 15, qPrintable(QString::number(wideHeight)));
    // Narrower pages wrap more.
    table.setLayoutWidth(500);
    QVERIFY(table.rectOfRow(longRow).height() > wideHeight);
    table.setLayoutWidth(900);
    // Back at 900 the height is the same as before, so it follows from the current width alone and
    // not from the widths set in between.
    QCOMPARE(table.rectOfRow(longRow).height(), wideHeight);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("den.pdf"));
    OWReportWindow window(nullptr);
    window.showContents(report);
    QSignalSpy finished(&window, &OWReportWindow::exportFinished);
    window.exportPdfToFile(path);
    // The export goes on after the call returns and ends with this signal, whose first argument
    // tells whether the file was written.
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    // Text read from a PDF has a line break wherever the page wrapped it. Breaks and runs of
    // spaces become single spaces, so the checks do not depend on where lines end.
    QString all = pdfPages(path).join(QLatin1Char(' '));
    all.replace(QLatin1Char('\n'), QLatin1Char(' '));
    all = all.simplified();
    for (const QString &word : longName.split(QLatin1Char(' ')))
        QVERIFY2(all.contains(word), qPrintable(word));
    QVERIFY(all.contains(QStringLiteral("note0 ")) && all.contains(QStringLiteral("note59")));
    QVERIFY(all.contains(QStringLiteral("Total for Den")));
    // The serial number is broken inside the word, not cut: every digit is on the page.
    QString digits = all;
    // Where the number was broken there is now a space. Without any spaces its parts join up again
    // and can be compared with the whole.
    digits.remove(QLatin1Char(' '));
    QVERIFY(digits.contains(QStringLiteral("SN-%1").arg(QString(60, QLatin1Char('7')))));
}

void TestReport::bordersAreDrawnAndCleared()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *den = addRoom(*context, home, QStringLiteral("Den"));
    for (int i = 0; i < 3; ++i)
        addItem(*context, den, QStringLiteral("Item %1").arg(i), 1);

    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    delegate.loadReportWithDataSource(OWReportContents::reportForRoom(den).rows);
    const QRectF row2 = table.rowRects()[2];
    qreal bottom = 0;
    // The page starts at 0 and its proposed edge lies 10 units inside row 2, so the edge has to
    // move up to the top of that row and the lines are recorded on both sides of it.
    table.adjustPageHeightNew(&bottom, 0, row2.top() + 10, row2.top());
    QCOMPARE(bottom, row2.top());
    QCOMPARE(table.topBorderRows(), RowNumbers{2});
    QCOMPARE(table.bottomBorderRows(), RowNumbers{1});

    // Row 2 gets a dark grey line along its top, row 1 along its bottom; row 3 none.
    const int width = 400;
    // Two pixels higher than the report, so that a line along its lower edge would still fall
    // inside the image.
    QImage image(width, int(table.reportHeight()) + 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        for (qsizetype row = 0; row < table.numberOfRows(); ++row)
            table.drawRow(painter, row, QRectF(), width, true);
    }
    const auto isLine = [&](qreal y) {
        const int line = int(y);
        // Left edge, middle and right edge: the line has to cross the whole width, and text or a
        // photo in the row cannot pass for it.
        for (int x : {0, width / 2, width - 1}) {
            if (image.pixelColor(x, line) != QColor(Qt::darkGray))
                return false;
        }
        return true;
    };
    QVERIFY(isLine(row2.top()));
    QVERIFY(!isLine(table.rowRects()[3].top()));

    // A new report starts without the old lines; so does a print job.
    delegate.loadReportWithDataSource(OWReportContents::reportForRoom(den).rows);
    QVERIFY(table.topBorderRows().isEmpty());
    QVERIFY(table.bottomBorderRows().isEmpty());
    // Sets the lines again, so that the print job below has old ones to remove.
    table.adjustPageHeightNew(&bottom, 0, row2.top() + 10, row2.top());
    QTemporaryDir dir;
    OWReportPdfExport exporter(table, {.buildingName = "Home", .title = "Den", .printedAt = {}},
                               dir.filePath("den.pdf"));
    QString error;
    QVERIFY2(exporter.run(&error), qPrintable(error));
    QVERIFY(table.topBorderRows().isEmpty()); // everything fits on one page
    QVERIFY(table.bottomBorderRows().isEmpty());
}

void TestReport::printedPhotosComeFromTheStoredPhoto()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *den = addRoom(*context, home, QStringLiteral("Den"));
    addItem(*context, den, QStringLiteral("Painting"), 500, nullptr, photo(480, Qt::blue));

    QWidget parent;
    OWPrintableReportView table(&parent);
    OWReportViewDelegate delegate(nullptr);
    delegate.setReportTable(&table);
    delegate.loadReportWithDataSource(OWReportContents::reportForRoom(den).rows);
    // The view is asked for anew each time, because the photo it receives depends on whether the
    // table is printing and at what resolution.
    const auto photoOfRow = [&] {
        auto *view = qobject_cast<OWReportCellView *>(
            delegate.viewForTableColumn(&table, OWPrintableReportView::kColumn, 1));
        return view->imageViewField()->image();
    };
    QVERIFY(photoOfRow().width() <= 144); // the screen gets a small copy
    // A printer of 1200 pixels per inch gets every stored pixel; one of 300 the 225 pixels
    // that the photo's inch covers there, whether decoded ahead or not.
    table.beginPrinting(1200 / OWReportCellView::kUnitsPerInch);
    // The argument is the number of device pixels for one layout unit. At 1200 pixels per inch the
    // photo covers four times the 225 pixels it covers at 300, that is 900, but only 480 are
    // stored, and it is not enlarged.
    QCOMPARE(photoOfRow().size(), QSize(480, 480));
    table.endPrinting();
    table.beginPrinting(300 / OWReportCellView::kUnitsPerInch);
    QCOMPARE(photoOfRow().size(), QSize(225, 225));
    // Has the photos of these rows decoded ahead. The size must not change with that, or a page
    // would look different depending on when its photos were read.
    table.willPrintRows(0, 1);
    QCOMPARE(photoOfRow().size(), QSize(225, 225));
    table.endPrinting();

    // Drawn on a device of many pixels, the photo is drawn from the stored pixels, not from a
    // thumbnail: a stored checkerboard stays a checkerboard.
    QImage checker(256, 256, QImage::Format_RGB32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            checker.setPixel(x, y, ((x / 2 + y / 2) % 2) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    QImage page(256, 256, QImage::Format_RGB32);
    page.fill(Qt::gray);
    {
        QPainter painter(&page);
        painter.scale(4, 4); // 64 units on 256 pixels
        OWReportImageView::drawImageFitted(painter, QRectF(0, 0, 64, 64), checker);
    }
    // At this scale one stored pixel falls on one page pixel, so the colours must come out exact.
    // Drawn from a smaller copy, squares this fine would blur into grey.
    QCOMPARE(page.pixel(0, 0), qRgb(255, 255, 255));
    QCOMPARE(page.pixel(2, 0), qRgb(0, 0, 0));
    QCOMPARE(page.pixel(2, 2), qRgb(255, 255, 255));
}

void TestReport::exportedPdf()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Maple House"), kDatedBuilding);
    QStringList names;
    for (int r = 0; r < 3; ++r) {
        Room *room = addRoom(*context, home, QStringLiteral("Room %1").arg(r));
        for (int i = 0; i < 20; ++i) {
            // The second number is padded to two digits, so that no name is part of another:
            // without it, "Thing 1-1" would also be found in "Thing 1-10".
            const QString name = QStringLiteral("Thing %1-%2").arg(r).arg(i, 2, 10, QChar('0'));
            // Values run from 0.25 to 39.25, and every fifth item has a photo, so pages with and
            // without pictures are written.
            addItem(*context, room, name, 10 * r + i + 0.25, nullptr,
                    i % 5 == 0 ? photo(200, Qt::green) : QImage());
            names << name;
        }
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("building.pdf"));
    OWReportWindow window(nullptr);
    window.showContents(OWReportContents::reportForBuilding(home, *context));
    QSignalSpy finished(&window, &OWReportWindow::exportFinished);
    window.exportPdfToFile(path);
    // The window is busy as soon as the call returns, and its action is disabled so that a second
    // export cannot be started from it meanwhile.
    QVERIFY(window.isBusy());
    QVERIFY(!window.exportPdfAction()->isEnabled());
    QVERIFY(finished.wait(20000));
    QCOMPARE(finished.first().at(0).toBool(), true);
    QVERIFY(!window.isBusy());

    const QStringList pages = pdfPages(path);
    QVERIFY(pages.size() > 2);
    const QString all = pages.join(QLatin1Char('\n'));
    for (int p = 0; p < pages.size(); ++p) {
        QVERIFY2(pages[p].contains(QStringLiteral("Maple House")), qPrintable(pages[p]));
        QVERIFY(pages[p].contains(QStringLiteral("Building Report")));
        // The total printed on each page has to match the number of pages that the finished file
        // really has.
        QVERIFY(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())));
        QVERIFY(pages[p].contains(QStringLiteral("Printed %1")
                                      .arg(OWFormatting::longDate(QDateTime::currentDateTime()))));
    }
    for (const QString &name : names)
        QVERIFY2(all.contains(name), qPrintable(name));
    // 29.25 is the value of item 19 in room 1 and of item 9 in room 2.
    QVERIFY(all.contains(QStringLiteral("Value: $29.25")));
    const QStringList totals = home->formattedTotalRoomsAndItemsAndValue();
    QVERIFY(pages.last().contains(QStringLiteral("Total Value: ") + totals[2]));
    // Every break the export chose is where paper breaks: the window's table kept its lines.
    QCOMPARE(window.reportTable()->topBorderRows().size(), pages.size() - 1);
}

void TestReport::exportFailures()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *den = addRoom(*context, home, QStringLiteral("Den"));
    // Enough rows for several pages, so that an export can be cancelled, or run out of space,
    // while it is under way.
    for (int i = 0; i < 200; ++i)
        addItem(*context, den, QStringLiteral("Item %1").arg(i), i);
    OWReportWindow window(nullptr);
    window.showContents(OWReportContents::reportForRoom(den));
    QTemporaryDir dir;

    // A folder that does not exist: one alert, no file.
    ScriptedAlerts alerts;
    QSignalSpy finished(&window, &OWReportWindow::exportFinished);
    window.exportPdfToFile(dir.filePath(QStringLiteral("missing/report.pdf")));
    // Not waited for: with a folder that does not exist the failure is reported before the call
    // returns.
    QCOMPARE(finished.size(), 1);
    // Taken out of the spy, so that the first entry read near the end of the test is that of the
    // successful export.
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts[0].message, QStringLiteral("The report could not be exported as PDF."));

    // Cancelling keeps the file that was there before.
    const QString path = dir.filePath(QStringLiteral("kept.pdf"));
    QVERIFY(writeFile(path, "earlier"));
    OWReportPdfExport exporter(*window.reportTable(), {}, path);
    QString error = QStringLiteral("unset");
    // The callback is given how much has been written so far, and its false answer at 2 stops the
    // export. A cancelled run returns false with an empty error, the earlier "unset" being
    // cleared, which is how a caller tells it from a failure.
    QVERIFY(!exporter.run(&error, [](qsizetype written, qsizetype) { return written < 2; }));
    QVERIFY(error.isEmpty());
    QCOMPARE(readFile(path), QByteArray("earlier"));

    // A disk that fills up while the pages are written: an error that says why, the file that
    // was there before stays as it was, a new name leaves nothing, no temporary file is left.
    const QStringList before = folderEntries(dir.path());
    // One name exists already and one does not: the first must keep its contents, the second must
    // not appear.
    for (const QString &name : {QStringLiteral("kept.pdf"), QStringLiteral("new.pdf")}) {
        OWReportPdfExport full(*window.reportTable(), {}, dir.filePath(name));
        QString why;
        bool written = true;
        {
            // The limit holds only inside this block, so it is gone before the results are
            // compared. Writing beyond 4096 bytes fails with EFBIG, and the text of that error has
            // to be part of the message.
            FileSizeLimit limit(4096);
            written = full.run(&why);
        }
        QVERIFY(!written);
        QVERIFY2(why.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(why));
    }
    QCOMPARE(readFile(path), QByteArray("earlier"));
    // The same names as before the two runs, which rules out both a half-written new.pdf and a
    // temporary file.
    QCOMPARE(folderEntries(dir.path()), before);

    // The chooser's answer is where the window writes; no answer writes nothing.
    ScriptedFileDialogs files;
    files.answerWith(QString());
    window.exportPdf();
    // With no file chosen the window does not even start an export.
    QVERIFY(!window.isBusy());
    const QString chosen = dir.filePath(QStringLiteral("chosen"));
    QString suggestion;
    files.answer = [&](const OWFileRequest &request) {
        suggestion = request.suggestedPath;
        return OWFileAnswer{chosen};
    };
    window.exportPdf();
    // The window title of a room report has a colon before the room name; the suggested file name
    // has a hyphen there instead.
    QVERIFY2(suggestion.endsWith(QStringLiteral("Home – Room Report - Den.pdf")),
             qPrintable(suggestion));
    QVERIFY(finished.wait(20000));
    // The name was chosen without an extension, and the window adds ".pdf" before writing. The
    // second argument of the signal is the path actually used.
    QCOMPARE(finished.first().at(1).toString(), chosen + QStringLiteral(".pdf"));
    QVERIFY(readFile(chosen + QStringLiteral(".pdf")).startsWith("%PDF"));
    // Still the one alert from the folder that does not exist: the export that was called off in
    // the chooser and the one that succeeded raise none, nor does an exporter run directly.
    QCOMPARE(alerts.alerts.size(), 1);
}

void TestReport::controllerLoadsTheWindow()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = addBuilding(*context, QStringLiteral("Home"), kDatedBuilding);
    Room *den = addRoom(*context, home, QStringLiteral("Den"));
    addItem(*context, den, QStringLiteral("Sofa"), 700);
    // Matches names that contain "o", as "Sofa" does.
    SmartCollection *all = SmartCollection::collectionWithName(QStringLiteral("Everything"), ByName,
                                                               QStringLiteral("o"), home, *context);

    QWidget mainWindow;
    OWReportController controller(&mainWindow, nullptr);
    // Having a parent does not make it a part of the main window: it stays a window of its own,
    // while the main window owns it.
    QVERIFY(controller.reportWindow()->isWindow());
    QCOMPARE(controller.reportWindow()->parentWidget(), &mainWindow);
    // Before the first report is asked for, the viewer has no rows at all, not even a header.
    QCOMPARE(controller.reportViewer()->dataSource().size(), 0);
    controller.showReportForRoom(den);
    QCOMPARE(controller.reportViewer()->dataSource().size(), 3); // the room, the sofa, the total
    QCOMPARE(controller.reportWindow()->windowTitle(), QStringLiteral("Home – Room Report: Den"));
    controller.showReportForCollection(all, home, context.get());
    QCOMPARE(controller.reportViewer()->dataSource().first().object, all);
    controller.showReportForBuilding(home, context.get());
    QCOMPARE(controller.reportViewer()->dataSource().last().kind, OWReportEntry::Totals);
    // Nothing to report keeps what the window held.
    controller.showReportForRoom(nullptr);
    // The building report shown before is still there, as its last row is the totals row, which a
    // room report does not have.
    QCOMPARE(controller.reportViewer()->dataSource().last().kind, OWReportEntry::Totals);
}

int main(int argc, char *argv[])
{
    return runAppTest<TestReport>(argc, argv);
}

#include "tst_report.moc"
