// The claim report (PDF) and the claim spreadsheet (xlsx), from the library and from the
// command line.

#include "Fixtures.h"
#include "TestSupport.h"
#include "claim/OWClaimDetails.h"
#include "claim/OWClaimItemFacts.h"
#include "claim/OWClaimReport.h"
#include "claim/OWClaimScope.h"
#include "claim/OWClaimSpreadsheet.h"
#include "cli/OWCommandLine.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWDataLocations.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/Type.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Gives one string per page, with runs of white space and line breaks reduced to single spaces.
// This lets the tests look for a label and its value, or a whole table row, as one phrase. A file
// that cannot be loaded gives an empty list.
QStringList pdfPages(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QStringList pages;
    for (int page = 0; page < document.pageCount(); ++page)
        pages.append(document.getAllText(page).text().simplified());
    return pages;
}

// A two-page PDF receipt, each page saying which it is.
void writeReceiptPdf(const QString &path)
{
    // The painter is declared after the writer and so is destroyed first, which finishes the
    // document while the writer still exists.
    QPdfWriter writer(path);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    painter.drawText(QPointF(300, 600), QStringLiteral("INVOICE PAGE ONE"));
    writer.newPage();
    painter.drawText(QPointF(300, 600), QStringLiteral("INVOICE PAGE TWO"));
}

// A store with a building of two rooms: a television (serial number, 2 of them, a photo, a PDF
// receipt, a picture of the box and a text file) and a chair; a lamp in a second building.
struct ClaimStore
{
    // Holds the attached files and also the reports some tests write. Being declared first, it is
    // removed last, after the context and the store.
    QTemporaryDir dir;
    TempStore store;
    // Must stay below the store: members are initialised in the order of declaration, so the store
    // exists when open() is called, and the context is destroyed before it.
    std::unique_ptr<ObjectContext> context = store.open();
    // These pointers refer to objects made by the context and are not deleted here; they are for
    // use only while the context lives.
    Building *home = nullptr;
    Item *television = nullptr;
    Item *chair = nullptr;

    ClaimStore()
    {
        home = context->insertNewObject<Building>();
        home->setName(QStringLiteral("Maple House"));
        home->setAddress(QStringLiteral("12 Elm Street"));
        auto *den = context->insertNewObject<Room>();
        den->setName(QStringLiteral("Den"));
        den->setInBuilding(home);
        auto *dining = context->insertNewObject<Room>();
        dining->setName(QStringLiteral("Dining Room"));
        dining->setInBuilding(home);
        auto *type = context->insertNewObject<Type>();
        type->setName(QStringLiteral("Electronics"));
        // The type names the numbered slots and the item fills them. The text in slot 3 counts as
        // a serial number only because the type labels that slot so.
        type->setAttributename(1, QStringLiteral("Brand"));
        type->setAttributename(2, QStringLiteral("Model"));
        type->setAttributename(3, QStringLiteral("Serial Number"));
        type->setAttributename(4, QStringLiteral("Size"));

        television = context->insertNewObject<Item>();
        television->setName(QStringLiteral("Television"));
        television->setInRoom(den);
        television->setIsType(type);
        television->setAttribute(1, QStringLiteral("Sony"));
        television->setAttribute(2, QStringLiteral("KD-55X80K"));
        television->setAttribute(3, QStringLiteral("SN-4471-0098"));
        television->setAttribute(4, QStringLiteral("55 inch"));
        // Prices are for one piece. With a quantity of 2 the totals become 1,599.98 paid and
        // 1,799.00 for replacement, the figures the report and spreadsheet tests expect.
        television->setValue(799.99);
        television->setQuantity(2);
        television->setReplacementValue(899.5);
        television->setCondition(Item::Good);
        television->setPurchasePlace(QStringLiteral("Best Electronics, Main St."));
        television->setDate(QDateTime(QDate(2019, 6, 1), QTime(12, 0)));
        QImage photo(640, 480, QImage::Format_RGB32);
        // A single flat colour, red 0, green 0 and blue 128, which the PDF test later counts on
        // the rendered page.
        photo.fill(Qt::darkBlue);
        television->setImage(photo);
        television->setNotes(QStringLiteral("Mounted on the wall above the fireplace."));

        const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
        writeReceiptPdf(pdf);
        QImage box(300, 200, QImage::Format_RGB32);
        box.fill(Qt::yellow);
        const QString picture = dir.filePath(QStringLiteral("box.png"));
        box.save(picture);
        const QString text = dir.filePath(QStringLiteral("manual.txt"));
        // Seven bytes long, which is the size the receipt test expects.
        writeFile(text, "read me");
        // Attached as PDF, picture, text, while the tests expect box.png first, so the order of
        // the receipts cannot simply be the order in which they were added.
        for (const QString &path : {pdf, picture, text}) {
            auto *attachment = context->insertNewObject<Attachment>();
            attachment->setName(QFileInfo(path).fileName());
            attachment->setPath(path);
            attachment->setForItem(television);
        }

        // The bare case: no type, photo, notes, attachments or replacement value. It shows what
        // the reports do with missing details.
        chair = context->insertNewObject<Item>();
        chair->setName(QStringLiteral("Chair"));
        chair->setInRoom(dining);
        chair->setValue(120);
        chair->setQuantity(4);
        // The first day of year 1 stands for a date that is not known, and must show up as unknown
        // or empty instead of as a real date.
        chair->setDate(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC));

        // "Cabin" sorts before "Maple House", so a command that names no building ends up here.
        // The lamp then tells the two buildings' reports apart.
        auto *cabin = context->insertNewObject<Building>();
        cabin->setName(QStringLiteral("Cabin"));
        auto *porch = context->insertNewObject<Room>();
        porch->setName(QStringLiteral("Porch"));
        porch->setInBuilding(cabin);
        auto *lamp = context->insertNewObject<Item>();
        lamp->setName(QStringLiteral("Lamp"));
        lamp->setInRoom(porch);
        lamp->setValue(30);
        // The save matters to the command-line test, which copies the store's file and not the
        // objects in memory.
        if (!context->save())
            qWarning("the claim store could not be saved");
    }
};

// Debian's own Python, where python3-openpyxl is installed, before any other on the PATH.
QString pythonWithOpenpyxl()
{
    // The result is empty when no interpreter is found, and the spreadsheet test skips itself on
    // that. Whether openpyxl can be imported only shows when the script runs.
    const QString debian = QStringLiteral("/usr/bin/python3");
    return QFileInfo::exists(debian) ? debian
                                     : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// The cells of the spreadsheet's sheets as openpyxl reads them: {sheet: [[cell, ...], ...]},
// formulas as written and, in a second pass, their cached values.
QJsonObject readWorkbook(const QString &path, bool values)
{
    // With data_only false a formula cell gives its text; with true it gives the result saved in
    // the file, as openpyxl does not calculate. Dates become ISO text because json.dumps() cannot
    // write datetime objects. The number format and the date flag go along, so that a real date or
    // amount can be told from look-alike text.
    const QString script =
        QStringLiteral(
            "import json, sys, datetime, openpyxl\n"
            "wb = openpyxl.load_workbook(sys.argv[1], data_only=%1)\n"
            "def cell(c):\n"
            "    v = c.value\n"
            "    if isinstance(v, datetime.datetime): v = v.date().isoformat()\n"
            "    return {'v': v, 'f': c.number_format, 'date': c.is_date}\n"
            "print(json.dumps({ws.title: [[cell(c) for c in row] for row in ws.iter_rows()] for ws "
            "in wb.worksheets}))\n")
            .arg(values ? QStringLiteral("True") : QStringLiteral("False"));
    QProcess python;
    // With -c the script's own name takes argv[0], so the workbook's path arrives as argv[1].
    python.start(pythonWithOpenpyxl(), {QStringLiteral("-c"), script, path});
    // A timeout of a minute, a missing module or an unreadable file all end the same way: the
    // script's error output is printed and the caller gets an empty object.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning("%s", python.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

} // namespace

// Most tests build their own ClaimStore, so one may delete or close things without touching the
// next. What they share is the process's environment and user defaults, which init() renews before
// each of them.
class TestClaim : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void factsReadTheirDetailsByLabel();
    void scopesGroupByRoom();
    void pdfHoldsEveryFieldPhotoAndReceipt();
    void pdfOfNothingStillHasItsCover();
    void detailsAreRememberedPerBuilding();
    void spreadsheetColumnsTotalsAndFiles();
    void commandLine_data();
    void commandLine();

private:
    // Contains the data and configuration folders of all runs in numbered subfolders, and is
    // removed with the test object.
    QTemporaryDir m_home;
};

void TestClaim::init()
{
    // init() also runs before each data row, so the counter gives each row its own folder.
    // commandLine() copies a store into place, and QFile::copy() refuses to overwrite, so a file
    // left by the row before would make it fail.
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // New folders are not enough on their own, because the defaults object lives as long as the
    // process and could still hold values from the test before.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestClaim::factsReadTheirDetailsByLabel()
{
    ClaimStore s;
    QCOMPARE(OWClaimItemFacts::brand(s.television), QStringLiteral("Sony"));
    QCOMPARE(OWClaimItemFacts::model(s.television), QStringLiteral("KD-55X80K"));
    QCOMPARE(OWClaimItemFacts::serialNumber(s.television), QStringLiteral("SN-4471-0098"));
    QVERIFY(OWClaimItemFacts::serialNumber(s.chair).isEmpty()); // no type, no serial
    QVERIFY(OWClaimItemFacts::ageInYears(s.television).value() >= 7);
    // The placeholder date must give no age at all, not one of some two thousand years.
    QVERIFY(!OWClaimItemFacts::ageInYears(s.chair)); // the "not known" date
    const QList<OWClaimItemFacts::Receipt> receipts = OWClaimItemFacts::receipts(s.television);
    // The receipts come sorted by name: box.png, invoice.pdf, manual.txt. The checks by position
    // below rely on that.
    QCOMPARE(receipts.size(), 3);
    QCOMPARE(receipts[0].name, QStringLiteral("box.png"));
    QCOMPARE(receipts[0].kind, OWClaimItemFacts::Receipt::Image);
    QCOMPARE(receipts[1].kind, OWClaimItemFacts::Receipt::Pdf);
    QCOMPARE(receipts[2].kind, OWClaimItemFacts::Receipt::Other);
    QCOMPARE(receipts[2].size, 7);
}

void TestClaim::scopesGroupByRoom()
{
    ClaimStore s;
    // The item count is of entries, not pieces: a television and a chair make 2, although their
    // quantities add up to 6.
    const OWClaimScope building = OWClaimScope::forBuilding(s.home, *s.context);
    QCOMPARE(building.rooms.size(), 2);
    QCOMPARE(building.rooms[0].roomName, QStringLiteral("Den"));
    QCOMPARE(building.rooms[1].roomName, QStringLiteral("Dining Room"));
    QCOMPARE(building.itemCount(), 2);
    // The chair is given first and twice. The result still starts with the television's room, so
    // the rooms keep their own order whatever the order of the pick.
    const OWClaimScope picked =
        OWClaimScope::forItems({s.chair, s.television, s.chair}, s.home, *s.context);
    QCOMPARE(picked.itemCount(), 2); // each item once
    QCOMPARE(picked.rooms.first().items, QList<Item *>{s.television});
    // The pick still names the television after its deletion. It has to be left out, which leaves
    // the chair alone with a count of 1.
    s.context->deleteObject(s.television);
    QCOMPARE(OWClaimScope::forItems({s.chair, s.television}, s.home, *s.context).itemCount(), 1);
}

void TestClaim::pdfHoldsEveryFieldPhotoAndReceipt()
{
    ClaimStore s;
    OWClaimDetails details{.policyholder = QStringLiteral("Ada Lovelace"),
                           .policyNumber = QStringLiteral("HO-3-7781"),
                           .insurer = QStringLiteral("Mutual Home"),
                           .lossDate = QDate(2026, 11, 3),
                           .lossKind = QStringLiteral("Fire")};
    OWClaimReport report(OWClaimScope::forBuilding(s.home, *s.context), details);
    const QString path = s.dir.filePath(QStringLiteral("claim.pdf"));
    QString error;
    QVERIFY2(report.writePdf(path, &error), qPrintable(error));
    const QStringList pages = pdfPages(path);
    // The page count is read after writing and must agree with the file, because the footers
    // checked below print that total.
    QCOMPARE(pages.size(), report.pageCount());
    // Cover, summary, the television (with its photo and the list of receipts), the picture
    // of the box, two invoice pages, the chair.
    QCOMPARE(pages.size(), 7);
    // Pages are numbered from 1 while the list starts at 0, so the first entry must say "Page 1 of
    // 7".
    for (int p = 0; p < pages.size(); ++p)
        QVERIFY2(pages[p].contains(QStringLiteral("Page %1 of %2").arg(p + 1).arg(pages.size())),
                 qPrintable(pages[p]));
    const QString cover = pages[0];
    for (const char *text : {"Ada Lovelace", "HO-3-7781", "Mutual Home", "Fire", "November 3, 2026",
                             "Maple House", "12 Elm Street"})
        QVERIFY2(cover.contains(QLatin1String(text)), text);
    // 2 × 799.99 + 4 × 120; replacement 2 × 899.50 (the chair has none).
    QVERIFY(cover.contains(QStringLiteral("Value paid $2,079.98")));
    QVERIFY(cover.contains(QStringLiteral("Replacement total $1,799.00")));
    // Pieces and not entries: 2 televisions and 4 chairs.
    QVERIFY(cover.contains(QStringLiteral("Quantity 6")));
    const QString summary = pages[1];
    // The columns after the room are entries, pieces, value paid and replacement value. For the
    // Den that is one entry of 2 pieces, 2 × 799.99 and 2 × 899.50.
    QVERIFY2(summary.contains(QStringLiteral("Den 1 2 $1,599.98 $1,799.00")), qPrintable(summary));
    // The chair has no replacement value, which adds nothing to the sum and prints as $0.00.
    QVERIFY(summary.contains(QStringLiteral("Dining Room 1 4 $480.00 $0.00")));
    QVERIFY(summary.contains(QStringLiteral("Total 2 6 $2,079.98 $1,799.00")));
    const QString tv = pages[2];
    // Label and value are searched for as one phrase, so a value printed beside the wrong label
    // fails. The text file is listed by name but marked as not shown, unlike the picture and the
    // PDF, which get pages of their own.
    for (const char *text :
         {"1. Television", "Serial Number SN-4471-0098", "Brand Sony", "Model KD-55X80K",
          "Size 55 inch", "Quantity 2", "Price paid (each) $799.99", "Price paid (all) $1,599.98",
          "Replacement cost (each) $899.50", "Replacement total $1,799.00", "Condition Good",
          "Purchased from Best Electronics, Main St.", "Mounted on the wall", "box.png",
          "invoice.pdf", "manual.txt", "file, not shown", "PHOTO"})
        QVERIFY2(tv.contains(QLatin1String(text)), text);
    QVERIFY(pages[3].contains(QStringLiteral("Receipt for Television: box.png")));
    QVERIFY(pages[4].contains(QStringLiteral("invoice.pdf, page 1 of 2")));
    QVERIFY(pages[5].contains(QStringLiteral("invoice.pdf, page 2 of 2")));
    // The numbering follows the items and not the pages: the chair is number 2 even though three
    // receipt pages lie between it and the television.
    QVERIFY(pages[6].contains(QStringLiteral("2. Chair")));
    QVERIFY(pages[6].contains(QStringLiteral("Date acquired Unknown")));

    // The photo and the invoice's pages are placed as pictures at print resolution: the photo
    // at least 8 cm wide, the invoice page rendered at 300 dpi.
    QPdfDocument document;
    QCOMPARE(document.load(path), QPdfDocument::Error::None);
    // Page index 2 is the third page. A point is 1/72 inch, so twice the size in points gives 144
    // dots per inch.
    const QImage tvPage = document.render(2, (document.pagePointSize(2) * 2).toSize());
    // The limit works out as 453 × 340 pixels for 8 by 6 cm, of which nine tenths is 138,618. Each
    // sample stands for four pixels, so at least 34,655 samples have to be blue.
    int blue = 0;
    for (int y = 0; y < tvPage.height(); y += 2) {
        for (int x = 0; x < tvPage.width(); x += 2) {
            const QColor c = tvPage.pixelColor(x, y);
            // The comparison adds 1 or 0. The photo's blue is 128 with no red or green, so these
            // limits leave room for the small shifts that compression causes.
            blue += c.blue() > 100 && c.red() < 40 && c.green() < 40; // JPEG keeps it near
        }
    }
    // At least 8 cm × 6 cm of the photo, rendered at 144 dpi and sampled every second pixel.
    QVERIFY2(blue * 4 > int(8 / 2.54 * 144) * int(6 / 2.54 * 144) * 9 / 10,
             qPrintable(QString::number(blue)));
}

void TestClaim::pdfOfNothingStillHasItsCover()
{
    ClaimStore s;
    // An empty pick is a valid claim and not an error: the cover and the summary are still
    // written, with zero totals.
    OWClaimReport report(OWClaimScope::forItems({}, s.home, *s.context), {});
    const QString path = s.dir.filePath(QStringLiteral("empty.pdf"));
    QString error;
    QVERIFY(report.writePdf(path, &error));
    const QStringList pages = pdfPages(path);
    QCOMPARE(pages.size(), 2);
    QVERIFY(pages[1].contains(QStringLiteral("Total 0 0 $0.00 $0.00")));
    // A file that cannot be written is refused with its name, and nothing is left.
    QVERIFY(!report.writePdf(s.dir.filePath(QStringLiteral("missing/claim.pdf")), &error));
    QVERIFY(error.contains(QStringLiteral("missing/claim.pdf")));
}

void TestClaim::detailsAreRememberedPerBuilding()
{
    ClaimStore s;
    OWClaimDetails details{.policyholder = QStringLiteral("Ada"), .lossDate = QDate(2026, 1, 2)};
    details.rememberFor(s.home);
    // The comparison covers the whole set of details, so the fields left unset above must come
    // back unset too.
    QCOMPARE(OWClaimDetails::rememberedFor(s.home), details);
    // Without a building the answer is a blank set of details, not the one just stored for another
    // building.
    QCOMPARE(OWClaimDetails::rememberedFor(nullptr), OWClaimDetails());
}

void TestClaim::spreadsheetColumnsTotalsAndFiles()
{
    if (pythonWithOpenpyxl().isEmpty())
        QSKIP("python3 with openpyxl reads the spreadsheet (scripts/install-deps.sh)");
    ClaimStore s;
    const QString path = s.dir.filePath(QStringLiteral("claim.xlsx"));
    QString error;
    OWClaimDetails details{.policyNumber = QStringLiteral("HO-3-7781"),
                           .lossDate = QDate(2026, 11, 3)};
    QVERIFY2(OWClaimSpreadsheet::write(OWClaimScope::forBuilding(s.home, *s.context), details, path,
                                       &error),
             qPrintable(error));
    // The same file is read twice, once for the text of the formulas and once for the results
    // saved with them.
    const QJsonObject formulas = readWorkbook(path, false);
    const QJsonObject values = readWorkbook(path, true);
    // An empty object means that Python failed. Stopping here keeps the later checks from indexing
    // into rows that do not exist.
    QVERIFY(!values.isEmpty());
    const QJsonArray rows = values.value(QStringLiteral("Claim Items")).toArray();
    QCOMPARE(rows.size(), 4); // header, two items, totals
    QStringList header;
    for (const QJsonValue &cell : rows[0].toArray())
        header << cell[QStringLiteral("v")].toString();
    QCOMPARE(header, OWClaimSpreadsheet::columnHeaders());
    // Rows and columns count from 0 here but the sheet's rows from 1: at(1, 0) is cell A2, column
    // 5 is F and column 11 is L.
    const auto at = [&](int row, int column) { return rows[row].toArray()[column].toObject(); };
    QCOMPARE(at(1, 0)[QStringLiteral("v")].toString(), QStringLiteral("Den"));
    QCOMPARE(at(1, 1)[QStringLiteral("v")].toString(), QStringLiteral("Television"));
    QCOMPARE(at(1, 2)[QStringLiteral("v")].toString(), QStringLiteral("Sony"));
    QCOMPARE(at(1, 4)[QStringLiteral("v")].toString(), QStringLiteral("SN-4471-0098"));
    QCOMPARE(at(1, 5)[QStringLiteral("v")].toDouble(), 2.0);
    // The flag shows that the cell holds a real date that a spreadsheet can sort and calculate
    // with, and not text that looks like one.
    QVERIFY(at(1, 7)[QStringLiteral("date")].toBool());
    QCOMPARE(at(1, 7)[QStringLiteral("v")].toString(), QStringLiteral("2019-06-01"));
    QCOMPARE(at(1, 9)[QStringLiteral("v")].toDouble(), 799.99);
    // The dollar sign belongs to the number format; the cell itself stays a plain number that the
    // formulas can use.
    QVERIFY(at(1, 9)[QStringLiteral("f")].toString().contains(QLatin1String("$")));
    QCOMPARE(at(1, 10)[QStringLiteral("v")].toDouble(), 899.5);
    QCOMPARE(at(1, 11)[QStringLiteral("v")].toDouble(), 1799.0);
    QCOMPARE(at(1, 12)[QStringLiteral("v")].toString(), QStringLiteral("Good"));
    // Quantity times replacement cost, F2*K2: 2 × 899.5 gives 1799.
    QCOMPARE(at(2, 1)[QStringLiteral("v")].toString(), QStringLiteral("Chair"));
    QVERIFY(at(2, 7)[QStringLiteral("v")].isNull()); // a date nobody knows is left empty
    // Totals: formulas whose cached values add up.
    const QJsonArray formulaRows = formulas.value(QStringLiteral("Claim Items")).toArray();
    // The totals stand in sheet row 4, below the header and two items, so the sum has to run from
    // row 2 to row 3 without including itself.
    QCOMPARE(formulaRows[3].toArray()[5].toObject()[QStringLiteral("v")].toString(),
             QStringLiteral("=SUM(F2:F3)"));
    QCOMPARE(formulaRows[3].toArray()[11].toObject()[QStringLiteral("v")].toString(),
             QStringLiteral("=SUM(L2:L3)"));
    QCOMPARE(formulaRows[1].toArray()[11].toObject()[QStringLiteral("v")].toString(),
             QStringLiteral("=F2*K2"));
    QCOMPARE(at(3, 5)[QStringLiteral("v")].toDouble(), 6.0);
    // The chair has no replacement value, so the total equals the television's 1799.
    QCOMPARE(at(3, 11)[QStringLiteral("v")].toDouble(), 1799.0);
    const QJsonArray claim = values.value(QStringLiteral("Claim")).toArray();
    // The sheet is searched as one text, so the test does not depend on which cells hold the
    // policy number and the date of loss.
    QVERIFY(QJsonDocument(claim).toJson().contains("HO-3-7781"));
    QVERIFY(QJsonDocument(claim).toJson().contains("2026-11-03"));

    // The files, named after their rows, the photo and the receipts byte for byte.
    const QDir files(OWClaimSpreadsheet::filesFolderFor(path));
    // The television stands in sheet row 2, which gives the prefix 002. The cell must hold the
    // exact file name, since it is how a reader gets from the row to the photo.
    QCOMPARE(at(1, 13)[QStringLiteral("v")].toString(),
             QStringLiteral("002 Television - photo 1.png"));
    QCOMPARE(readFile(files.filePath(QStringLiteral("002 Television - photo 1.png"))),
             s.television->imageData());
    QCOMPARE(readFile(files.filePath(QStringLiteral("002 Television - receipt - invoice.pdf"))),
             readFile(s.dir.filePath(QStringLiteral("invoice.pdf"))));
    // The text file is not shown in the PDF report, but here it must still be listed with the
    // item's receipts.
    QVERIFY(at(1, 14)[QStringLiteral("v")].toString().contains(QLatin1String("manual.txt")));
}

void TestClaim::commandLine_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("arguments");
    // The expected exit status: 0 for a finished report, 1 for a room or building that does not
    // exist, 2 for options that exclude each other.
    QTest::addColumn<int>("status");

    const QStringList maple{"--building", "Maple House"};
    QTest::newRow("pdf of the first building by name: the cabin")
        << "--claim-pdf" << QStringList{} << 0;
    QTest::newRow("pdf of a building") << "--claim-pdf" << maple << 0;
    QTest::newRow("pdf of a room") << "--claim-pdf" << maple + QStringList{"--room", "Den"} << 0;
    QTest::newRow("xlsx of a room")
        << "--claim-xlsx" << maple + QStringList{"--room", "Dining Room"} << 0;
    QTest::newRow("unknown room") << "--claim-pdf" << QStringList{"--room", "Cellar"} << 1;
    QTest::newRow("unknown building") << "--claim-xlsx" << QStringList{"--building", "Castle"} << 1;
    QTest::newRow("room and collection")
        << "--claim-pdf" << QStringList{"--room", "Den", "--collection", "All"} << 2;
}

void TestClaim::commandLine()
{
    QFETCH(QString, command);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    // QFile::copy() does not create folders, so the store's folder has to exist first.
    QVERIFY(QDir().mkpath(QFileInfo(OWDataLocations::storePath()).absolutePath()));
    {
        // The context is closed before the copy is made, so that the file is complete and no
        // longer in use. The temporary store goes away with the block, and the command works on
        // the copy alone.
        ClaimStore s;
        s.context->close();
        QVERIFY(QFile::copy(s.store.path(), OWDataLocations::storePath()));
    }
    QTemporaryDir out;
    const QString file = out.filePath(command == "--claim-pdf" ? "claim.pdf" : "claim.xlsx");
    // The list starts with the program's name, as argv does, followed by the command and the file
    // to write.
    QCOMPARE(OWCommandLine::runCommand(QStringList{"belvane", command, file} + arguments), status);
    // A refused command must leave no file behind, not even an empty one.
    QCOMPARE(QFileInfo::exists(file), status == 0);
    if (status == 0 && command == "--claim-pdf") {
        const QString all = pdfPages(file).join(QLatin1Char(' '));
        const bool cabin = arguments.isEmpty();
        QCOMPARE(all.contains(QStringLiteral("Lamp")), cabin);
        QCOMPARE(all.contains(QStringLiteral("Television")), !cabin);
        // Two arguments mean the whole of Maple House, the only PDF here holding both items. With
        // the room added there are four and the chair is left out; with none the report is the
        // cabin's.
        QCOMPARE(all.contains(QStringLiteral("2. Chair")), arguments.size() == 2);
    }
}

QTEST_MAIN(TestClaim)
#include "tst_claim.moc"
