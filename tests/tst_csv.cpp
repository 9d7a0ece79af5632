/*
 * Exercises the way items, upkeep tasks and attachments leave a store as CSV and come back, using
 * Qt Test and real stores in temporary folders. Most tests build a `Sample`, export it or write a
 * CSV by hand, import the file and compare what both stores then hold. Stores are compared as
 * sorted lines of text, which the describe functions make from the objects, so a failure prints
 * the value that differs. Imports take one of two routes: a whole table is read, prepared and
 * imported, or a reader goes over the file once for a survey and again for the import. On the
 * second route the survey has to come first, because the import takes the formats that it found.
 */
#include "Fixtures.h"
#include "TestSupport.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWFormatting.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "portability/OWCsv.h"
#include "portability/OWCsvReader.h"
#include "portability/OWItemCsvColumns.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"
#include "portability/OWUpkeepCsvExporter.h"

#include <QDir>
#include <QImage>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <unicode/locid.h>

#include <cerrno>
#include <cstring>

using Field = OWItemCsvColumns::Field;

namespace {

// The values that an export and an import carry, for comparing items.
QString describe(const Item *item)
{
    // The item's UID is left out on purpose of the values below: an item that came in under a
    // different UID still gives the same line when its content is the same.
    QStringList tags;
    for (const Tag *tag : item->containsTags())
        tags.append(tag->name());
    // Sorted, so that the order in which a store hands out the tags plays no part in the
    // comparison.
    tags.sort();
    // An item may have no type. Its name and first label are then empty texts, which keeps the
    // number of parts the same for each item.
    const Type *type = item->isType();
    // A missing replacement value becomes "none", because a value of 0 is written as "0" and the
    // two must not look alike. The image counts by its width alone, "24" for the photo in Sample,
    // and is empty when there is none.
    QStringList parts{item->inRoom()->name(),
                      item->name(),
                      type ? type->name() : QString(),
                      type ? type->attributename(1) : QString(),
                      OWItemCsvExporter::formatValue(item->value()),
                      QString::number(item->quantity()),
                      item->hasReplacementValue()
                          ? OWItemCsvExporter::formatValue(item->replacementValue())
                          : QStringLiteral("none"),
                      item->purchasePlace(),
                      QString::number(item->condition()),
                      item->date().toLocalTime().date().toString(Qt::ISODate),
                      QString::number(item->warrantyA()),
                      QString::number(item->warrantyB()),
                      item->warrantyContact(),
                      item->warrantyProvider(),
                      tags.join(QLatin1Char(';')),
                      item->notes(),
                      item->hasImage() ? QString::number(item->image().width()) : QString()};
    // The details are numbered from 1 to 4, not from 0.
    for (int n = 1; n <= 4; ++n)
        parts.append(item->attribute(n));
    return parts.join(QLatin1Char('|'));
}

// Every upkeep task of the store with its history, for comparing stores.
QStringList describeUpkeep(ObjectContext &context)
{
    QStringList lines;
    // Moments are written in UTC with milliseconds, so the same instant gives the same text
    // whichever time zone the date is held in. An invalid date reads "never".
    auto moment = [](const QDateTime &date) {
        return date.isValid() ? date.toUTC().toString(Qt::ISODateWithMs) : QStringLiteral("never");
    };
    const QList<MaintenanceTask *> tasks = context.fetch<MaintenanceTask>().value();
    for (const MaintenanceTask *task : tasks) {
        // The item is named by its UID, as are the task and its entries, so two stores only
        // compare equal when the import has kept the UIDs and hung each task on the right item.
        // Tasks imported as copies would differ here and have to be counted instead.
        QStringList parts{task->forItem() ? task->forItem()->uid() : QStringLiteral("no item"),
                          task->title(),
                          QString::number(task->intervalCount()),
                          QString::number(task->intervalUnit()),
                          task->hasLastDone() ? moment(task->lastDone()) : QStringLiteral("never"),
                          task->notes(),
                          task->uid()};
        // Entries are added in the order in which the task returns them, without sorting, so a
        // history that comes back in another order counts as a difference.
        for (const MaintenanceRecord *entry : task->containsRecords()) {
            const Attachment *invoice = entry->invoice();
            // "no cost" and a cost of 0 are different histories and must stay apart. The invoice
            // is compared by name and by what its file holds, not by its path, since the imported
            // copy lies somewhere else.
            parts << moment(entry->date())
                  << (entry->hasCost() ? OWItemCsvExporter::formatValue(entry->cost())
                                       : QStringLiteral("no cost"))
                  << entry->note() << entry->uid()
                  << (invoice ? invoice->name() + QLatin1Char('=') +
                                    QString::fromUtf8(readFile(invoice->path()))
                              : QStringLiteral("no file"));
        }
        lines.append(parts.join(QLatin1Char('|')));
    }
    // Tasks are fetched in no particular order, so the lines are sorted before two stores are
    // compared.
    lines.sort();
    return lines;
}

// The attachments of the store: item, name and what the file holds (a folder: its files).
QStringList describeAttachments(ObjectContext &context)
{
    QStringList lines;
    const QList<Attachment *> attachments = context.fetch<Attachment>().value();
    for (const Attachment *attachment : attachments) {
        QString content;
        const QFileInfo info(attachment->path());
        // An attachment can be a whole folder. Reading that path as a file would give nothing to
        // compare, so the files inside are read instead.
        if (info.isDir()) {
            // Sorted by name, so the text does not depend on the file system's order. A folder
            // with two pages reads "page1.txt:one page2.txt:two "; folders deeper down are not
            // looked into.
            const QStringList files = QDir(attachment->path()).entryList(QDir::Files, QDir::Name);
            for (const QString &file : files)
                content += file + QLatin1Char(':') +
                           QString::fromUtf8(readFile(QDir(attachment->path()).filePath(file))) +
                           QLatin1Char(' ');
        } else {
            content = QString::fromUtf8(readFile(attachment->path()));
        }
        // The path is not part of the line, because each store keeps its attachments at paths of
        // its own.
        lines.append(QStringList{attachment->forItem() ? attachment->forItem()->uid() : QString(),
                                 attachment->name(), content}
                         .join(QLatin1Char('|')));
    }
    lines.sort();
    return lines;
}

// The file imported as the window and the command line do: read, surveyed, imported.
struct CsvImport
{
    OWCsvImportSurvey survey;
    // Stays -1 when the file could not be opened or the survey refused it, since the import is
    // then not run. Otherwise it is what importFile returned, and that is -1 for a failure too.
    qint64 imported = -1;
    // What the import did with the upkeep file. What the survey expected of that file is in
    // survey.upkeep, and the tests check both.
    OWUpkeepCsvSurvey upkeep;
    // The message of the first stage that failed: opening, survey or import. Empty means that all
    // three went through, though single rows may still be listed as problems in the survey.
    QString error;
};

// Runs the stages in their fixed order and stops at the first that fails, so a caller looks at
// `error` before anything else. With asCopies the rows become new items even where the store has
// their UIDs already.
CsvImport importCsv(const QString &path, ObjectContext &context, Building *building,
                    bool asCopies = false)
{
    CsvImport result;
    OWCsvReader reader;
    if (!reader.open(path)) {
        result.error = reader.error();
        return result;
    }
    OWCsvImportOptions options;
    // The mapping is made from the header, which the reader knows only after a successful open.
    options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
    options.building = building;
    options.asCopies = asCopies;
    // Photos and attachments stand in the CSV as paths relative to its own folder, such as "all
    // Photos/UID0.png", so the import has to be told which folder that is.
    options.csvFolder = QFileInfo(path).absolutePath();
    // The first pass over the rows. It changes nothing in what is imported but finds the formats
    // of the columns, which the second pass below needs to read dates and amounts.
    result.survey = OWItemCsvImporter::survey(reader, options, context);
    result.error = result.survey.error;
    // Only an error of the whole file prevents the import. Rows listed as problems are left out,
    // and the remaining ones still come in.
    if (result.error.isEmpty())
        result.imported = OWItemCsvImporter::importFile(reader, options, result.survey.formats,
                                                        context, &result.error, &result.upkeep);
    return result;
}

// The items of one building as sorted lines. A building is compared with its counterpart in
// another store, or in the same one, without the other buildings getting in the way.
QStringList describeItems(Building *building, ObjectContext &context)
{
    QStringList lines;
    const QList<Item *> items = context.fetch<Item>().value();
    for (const Item *item : items) {
        // The building is reached through the room, so each item in the store must be in a room
        // when this is called.
        if (item->inRoom()->inBuilding() == building)
            lines.append(describe(item));
    }
    lines.sort();
    return lines;
}

// A saved store with the building "Home", two rooms, one type and five items whose values vary
// with their index. Between them they cover what an export has to handle: awkward texts, missing
// dates, warranties, tags and one photo. Many tests rely on the number five and on the UIDs, so
// changing the items here means going through those tests as well.
struct Sample
{
    // The order of the members matters. They are initialised from top to bottom, so the store
    // exists before its context is opened and the context before the building is added; they are
    // destroyed in reverse, so the context goes before the store it works on.
    TempStore store;
    std::unique_ptr<ObjectContext> context = store.open();
    Building *home = addBuilding(*context, QStringLiteral("Home"));

    Sample()
    {
        auto *type = context->insertNewObject<Type>();
        type->setName(QStringLiteral("Audio"));
        for (int n = 1; n <= 4; ++n)
            type->setAttributename(n, QStringLiteral("Label %1").arg(n));
        auto *kitchen = context->insertNewObject<Room>();
        kitchen->setName(QStringLiteral("Kitchen"));
        kitchen->setInBuilding(home);
        // Amounts such as 19.99, 0.1 and 0.07 have no exact binary form, and 1234567.89 needs many
        // digits. They show whether a value survives being written as text and read again; 100
        // shows that a whole amount gets no decimals.
        const double values[] = {19.99, 0.1, 1234567.89, 0.07, 100};
        for (int i = 0; i < 5; ++i) {
            auto *item = context->insertNewObject<Item>();
            // Item 2 has a comma, quotes and a line break in its name, the three things that force
            // a CSV field into quotes.
            item->setName(i == 2 ? QStringLiteral("Radio, \"vintage\"\nwith stand")
                                 : QStringLiteral("Thing %1").arg(i));
            item->setValue(values[i]);
            // Item 3 gets the distant past, which stands for having no date and is exported as an
            // empty field. The others are dated the 15th of January, February, March and May 2020
            // at local midnight, held in UTC.
            item->setDate(i == 3 ? OWFormatting::distantPast()
                                 : QDateTime(QDate(2020, 1 + i, 15), QTime(0, 0)).toUTC());
            // Items 1 and 3 go into the kitchen, items 0, 2 and 4 into the first room that the new
            // building already has.
            item->setInRoom(i % 2 ? kitchen : home->containsRooms().first());
            item->setIsType(type);
            // Item 1 has a warranty of two years. With its date of 2020-02-15 that gives the
            // expiry 2022-02-15 which the export test looks for. Item 4 has a lifetime warranty,
            // whose length stays 0.
            item->setWarrantyA(i == 1 ? 2 : 0);
            item->setWarrantyB(i == 1 ? Item::Years : (i == 4 ? Item::Lifetime : 0));
            item->setWarrantyProvider(i == 1 ? QStringLiteral("Acme") : QString());
            item->setNotes(i == 0 ? QStringLiteral("Notes, with a comma") : QString());
            for (int n = 1; n <= 4; ++n)
                item->setAttribute(n, QStringLiteral("d%1-%2").arg(i).arg(n));
            // Fixed UIDs let the tests find an item's row, photo or folder by name, for example
            // "UID0.png".
            item->setUid(QStringLiteral("UID%1").arg(i));
            // Only items 0, 2 and 4 get these values; items 1 and 3 keep the defaults, so both
            // filled and unfilled fields pass through each export.
            if (i % 2 == 0) {
                item->setQuantity(i + 2);
                item->setReplacementValue(values[i] * 1.5);
                item->setPurchasePlace(QStringLiteral("Shop, \"Main\" St. %1").arg(i));
                item->setCondition(Item::ItemCondition(1 + i));
            }
            // Each item is tagged red and those with an even index blue as well. The same tag is
            // shared between items, so the store ends up with two tags in all.
            for (const char *name : {"red", "blue"}) {
                if (i % 2 == 0 || name[0] == 'r') {
                    Tag *tag = Tag::existingTagForName(QString::fromLatin1(name), item, *context);
                    item->addTag(tag);
                }
            }
            // One item alone has a photo, which is why an export with photos is expected to write
            // exactly one picture. It is 24 by 16 pixels, and those sizes are checked again after
            // the export.
            if (i == 0) {
                QImage photo(24, 16, QImage::Format_RGB32);
                photo.fill(Qt::red);
                item->setImage(photo);
            }
        }
        // A check macro would only return from this constructor and let the test go on unmarked by
        // anything but its failure; qFail records the same failure directly, with no return
        // involved.
        if (!context->save())
            QTest::qFail("the fixture store could not be saved", __FILE__, __LINE__);
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test of its
// own: it fills the table for the slot with the rest of the name, which then runs once for each
// row.
class TestCsv : public QObject
{
    Q_OBJECT

private slots:
    void parsesRecords_data();
    void parsesRecords();
    void formatsRecordsThatParseBack();
    void parsesValuesExactly_data();
    void parsesValuesExactly();
    void exportWritesOneRowPerItem();
    void exportOfAllBuildingsWithPhotos();
    void aFullDiskFailsTheExportAndLeavesNothing_data();
    void aFullDiskFailsTheExportAndLeavesNothing();
    void importGivesBackTheExportedItems();
    void importIsOneUndoStep();
    void importsOtherToolsColumns();
    void listsBadRowsByLine();
    void readsFilesAsTheyAreWritten_data();
    void readsFilesAsTheyAreWritten();
    void refusesWhatCannotBeRead_data();
    void refusesWhatCannotBeRead();
    void readsValuesAsPeopleWriteThem_data();
    void readsValuesAsPeopleWriteThem();
    void secondImportUpdatesBuildingByBuilding();
    void exportIsSafeInSpreadsheets();
    void upkeepComesBackFromItsFile_data();
    void upkeepComesBackFromItsFile();
    void upkeepRowsThatCannotBeRead();
    void attachmentsComeBackWithThePhotos();
    void hugePhotoFilesAreRefusedUnread();

public:
    TestCsv()
    {
        // Attachment copies go into a data folder of the suite's own.
        qputenv("XDG_DATA_HOME", m_data.path().toUtf8());
    }

private:
    // Initialised before the constructor's body puts its path into the environment, and kept until
    // the suite is destroyed, so the data folder is there for as long as tests may copy
    // attachments into it.
    QTemporaryDir m_data;
};

void TestCsv::parsesRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QStringList>>("records");
    // The line on which each record begins, counted from 1. It is not the record's index, since a
    // quoted field may run over several lines.
    QTest::addColumn<QList<int>>("lines");
    QTest::newRow("plain, LF") << QByteArray("a,b\n1,2\n")
                               << QList<QStringList>{{"a", "b"}, {"1", "2"}} << QList<int>{1, 2};
    QTest::newRow("CRLF, no final break")
        << QByteArray("a,b\r\n1,2") << QList<QStringList>{{"a", "b"}, {"1", "2"}}
        << QList<int>{1, 2};
    QTest::newRow("quoted comma, quote and line break")
        << QByteArray("\"x,y\",\"say \"\"hi\"\"\",\"two\nlines\"\r\nnext,,\r\n")
        << QList<QStringList>{{"x,y", "say \"hi\"", "two\nlines"}, {"next", "", ""}}
        << QList<int>{1, 3};
    // The byte-order mark must not end up in the first field, or the first column's name would not
    // be recognised.
    QTest::newRow("byte-order mark and UTF-8")
        << QByteArray("\xEF\xBB\xBFnäme\n\xC3\xA9t\xC3\xA9\n")
        << QList<QStringList>{{QString::fromUtf8("näme")}, {QString::fromUtf8("été")}}
        << QList<int>{1, 2};
    // A pair of quotes with nothing between them is still a field, so the record has two fields
    // and not one.
    QTest::newRow("empty quoted field")
        << QByteArray("\"\",a\n") << QList<QStringList>{{"", "a"}} << QList<int>{1};
}

void TestCsv::parsesRecords()
{
    QFETCH(QByteArray, text);
    QFETCH(QList<QStringList>, records);
    QFETCH(QList<int>, lines);
    const OWCsv::Table table = OWCsv::parse(text);
    QVERIFY(table.error.isEmpty());
    // The counts are compared first, so the loop below cannot reach past the end of the parsed
    // records.
    QCOMPARE(table.records.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        QCOMPARE(table.records[i].fields, records[i]);
        QCOMPARE(table.records[i].line, lines[i]);
    }
    // A quote that is never closed has to be reported, not taken as a field that runs to the end
    // of the text.
    QVERIFY(!OWCsv::parse("a,\"open\n").error.isEmpty());
}

void TestCsv::formatsRecordsThatParseBack()
{
    // Besides separators, quotes and breaks, the list has an empty field and one with spaces
    // around it: neither may be dropped or trimmed on the way.
    const QStringList fields{"plain", "with, comma", "with \"quotes\"", "line\r\nbreak", "", " x "};
    const QString line = OWCsv::formatRecord(fields);
    QVERIFY(line.endsWith(QLatin1String("\r\n")));
    // The first six characters are the bare word and its comma, so a field that needs no quotes
    // gets none. With quotes the line would begin with a quote character.
    QCOMPARE(line.left(6), QStringLiteral("plain,"));
    const OWCsv::Table table = OWCsv::parse(line.toUtf8());
    QCOMPARE(table.records.size(), 1);
    QCOMPARE(table.records.first().fields, fields);
}

void TestCsv::parsesValuesExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("value");
    QTest::newRow("cents") << "19.99" << true << 19.99;
    QTest::newRow("tenth") << "0.1" << true << 0.1;
    QTest::newRow("large with cents") << "1234567.89" << true << 1234567.89;
    // Here the comma groups thousands and the point starts the decimals: "$1,234.56" is 1234.56.
    // Amounts written the other way round are read through the formats that a survey finds.
    QTest::newRow("thousands and symbol") << "$1,234.56" << true << 1234.56;
    QTest::newRow("negative") << "-3" << true << -3.0;
    // One sign is accepted after the currency symbol as well as before the digits. Two signs, as
    // in the last row, are not.
    QTest::newRow("symbol then sign") << "€-2.50" << true << -2.5;
    QTest::newRow("no leading digit") << ".5" << true << 0.5;
    QTest::newRow("spaces") << "  7.25 " << true << 7.25;
    // A general number parser would read this as 100000. In a column of amounts it is refused.
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("two points") << "12.3.4" << false << 0.0;
    // After a grouping comma three digits must follow. "1,23" has two, so it is refused and not
    // read as 123 or 1.23.
    QTest::newRow("bad grouping") << "1,23" << false << 0.0;
    QTest::newRow("words") << "about ten" << false << 0.0;
    QTest::newRow("nothing but a point") << "." << false << 0.0;
    QTest::newRow("two signs") << "-$-3" << false << 0.0;
}

void TestCsv::parsesValuesExactly()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, value);
    const std::optional<double> parsed = OWItemCsvImporter::parseValue(text);
    // A refused text gives an empty optional and not 0, so that a misread amount cannot pass for a
    // real one.
    QCOMPARE(parsed.has_value(), valid);
    if (valid) {
        QCOMPARE(*parsed, value); // the nearest double, bit for bit
        QCOMPARE(OWItemCsvExporter::formatValue(*parsed), OWItemCsvExporter::formatValue(value));
    }
}

void TestCsv::exportWritesOneRowPerItem()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    QString error;
    // The options are, in order, the path, the building, whether photos go along and the currency.
    // The export returns the number of items written.
    QCOMPARE(OWItemCsvExporter::exportItems(
                 *sample.context, {path, sample.home, false, QStringLiteral("USD")}, &error),
             5);
    const OWCsv::Table table = OWCsv::parse(readFile(path));
    // The header and five items. The line break in item 2's name lies within quotes and must not
    // make a seventh record.
    QCOMPARE(table.records.size(), 6);
    const QStringList header = table.records.first().fields;
    QCOMPARE(header.first(), QStringLiteral("Building"));
    QCOMPARE(header.last(), QStringLiteral("UID"));
    auto column = [&header](const char *name) { return header.indexOf(QLatin1String(name)); };
    // Rows are looked up by UID, so the checks below hold whatever order the export writes the
    // items in.
    QMap<QString, QStringList> byUid;
    for (qsizetype r = 1; r < table.records.size(); ++r) {
        // Each row must be as wide as the header, as the lookups below take a column's position
        // from the header and use it in the row.
        QCOMPARE(table.records[r].fields.size(), header.size());
        byUid.insert(table.records[r].fields[column("UID")], table.records[r].fields);
    }
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Value")], QStringLiteral("19.99"));
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Value")], QStringLiteral("0.1"));
    QCOMPARE(byUid[QStringLiteral("UID2")][column("Value")], QStringLiteral("1234567.89"));
    QCOMPARE(byUid[QStringLiteral("UID4")][column("Value")], QStringLiteral("100"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Currency")], QStringLiteral("USD"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Date Acquired")], QStringLiteral("2020-01-15"));
    // Item 3 holds the distant past, and that must show as an empty field and not as a date from
    // long ago.
    QCOMPARE(byUid[QStringLiteral("UID3")][column("Date Acquired")], QString());
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Warranty Unit")], QStringLiteral("years"));
    // Worked out by the export from the date and the length: 2020-02-15 and two years.
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Warranty Expires")],
             QStringLiteral("2022-02-15"));
    QCOMPARE(byUid[QStringLiteral("UID4")][column("Warranty Unit")], QStringLiteral("lifetime"));
    // The tags share one field, separated by semicolons, in the order in which they were added.
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Tags")], QStringLiteral("red;blue"));
    QCOMPARE(byUid[QStringLiteral("UID2")][column("Name")],
             QStringLiteral("Radio, \"vintage\"\nwith stand"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Detail 1 Label")], QStringLiteral("Label 1"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Detail 4")], QStringLiteral("d0-4"));
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Room")], QStringLiteral("Kitchen"));
    // Item 0 does have a photo, but this export was asked for none, so the field stays empty.
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Photo")], QString());
}

void TestCsv::exportOfAllBuildingsWithPhotos()
{
    Sample sample;
    Building *cabin = addBuilding(*sample.context, QStringLiteral("Cabin"));
    auto *item = sample.context->insertNewObject<Item>();
    item->setName(QStringLiteral("Canoe"));
    item->setInRoom(cabin->containsRooms().first());
    // The attachment gets a name and no file. There is nothing to copy, so the export lists the
    // bare name although photos are asked for.
    auto *attachment = sample.context->insertNewObject<Attachment>();
    attachment->setName(QStringLiteral("receipt.pdf"));
    attachment->setForItem(item);
    QVERIFY(sample.context->save());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.csv"));
    QString error;
    // A null building means each building in the store: five items at home and one in the cabin.
    QCOMPARE(OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, true, {}}, &error), 6);
    const OWCsv::Table table = OWCsv::parse(readFile(path));
    const QStringList header = table.records.first().fields;
    const QStringList first = table.records[1].fields;
    QCOMPARE(first.first(), QStringLiteral("Cabin")); // buildings by name
    QCOMPARE(first[header.indexOf(QStringLiteral("Attachments"))], QStringLiteral("receipt.pdf"));
    // No value was ever set for the canoe. The field is left empty, which tells it apart from an
    // item that has an amount.
    QCOMPARE(first[header.indexOf(QStringLiteral("Value"))], QString());
    int photos = 0;
    // Skips the header record, whose "Photo" cell is the column's name.
    for (const OWCsv::Record &record : table.records.mid(1)) {
        const QString photo = record.fields[header.indexOf(QStringLiteral("Photo"))];
        if (photo.isEmpty())
            continue;
        ++photos;
        // The folder takes its name from the CSV file, "all.csv" giving "all Photos", and the
        // picture takes its name from the item's UID. The path is relative, so the CSV and its
        // folder can be moved together.
        QCOMPARE(photo, QStringLiteral("all Photos/UID0.png"));
        QCOMPARE(QImage(dir.filePath(photo)).size(), QSize(24, 16));
    }
    QCOMPARE(photos, 1);
}

void TestCsv::aFullDiskFailsTheExportAndLeavesNothing_data()
{
    QTest::addColumn<bool>("withPhotos");
    QTest::addColumn<bool>("earlierExport"); // a file of the same name is there already
    QTest::addColumn<int>("room");           // bytes the disk takes before it is full
    // With 0 bytes the very first write fails. With 300 the writing gets under way and fails in
    // the middle, as the list of the five items is longer than that.
    QTest::addRow("nothing fits") << false << false << 0;
    QTest::addRow("part of the file fits") << false << false << 300;
    QTest::addRow("an earlier export stays") << false << true << 300;
    // The small picture of a single colour is written before the list fails, so this row checks
    // that the photo folder is cleared away again as well.
    QTest::addRow("the photo fits, the list does not") << true << false << 300;
}

// Every byte the export writes is checked to the last, on the disk: a full disk is an error
// with its reason, and neither a partial nor an empty file takes the target's place.
void TestCsv::aFullDiskFailsTheExportAndLeavesNothing()
{
    QFETCH(bool, withPhotos);
    QFETCH(bool, earlierExport);
    QFETCH(int, room);
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    if (earlierExport) {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\n");
    }
    // Taken after the earlier export has been put in place, so that file belongs to what must be
    // found unchanged.
    const QStringList before = folderEntries(dir.path());
    QString error;
    qint64 rows = 0;
    {
        // The full disk is imitated by a limit on how large a file may grow, which is why the
        // expected reason is EFBIG. The limit ends with this block; the checks and the second
        // export after it need to write and read freely again, and `rows` is declared outside to
        // outlive it.
        const FileSizeLimit full{rlim_t(room)};
        rows = OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, withPhotos, {}},
                                              &error);
    }
    QCOMPARE(rows, qint64(-1));
    // The message has to name the file and give the system's own reason, so that the user knows
    // what went wrong and where.
    QVERIFY2(error.contains(QStringLiteral("items.csv")) &&
                 error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(error));
    // No half-written list, temporary file or photo folder may be left behind.
    QCOMPARE(folderEntries(dir.path()), before);
    if (earlierExport)
        QCOMPARE(readFile(path), QByteArray("earlier\n"));

    // With room enough the same export succeeds.
    QCOMPARE(
        OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, withPhotos, {}}, &error),
        qint64(5));
}

void TestCsv::importGivesBackTheExportedItems()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    QString error;
    QCOMPARE(OWItemCsvExporter::exportItems(*sample.context, {path, sample.home, true, {}}, &error),
             5);
    // Taken before any import, and for the one building only, so that what is imported into the
    // same store later does not change what is expected.
    const QStringList expected = describeItems(sample.home, *sample.context);

    // Into an empty building of the same store, and into a fresh store.
    for (bool fresh : {false, true}) {
        // Declared before the context that is opened on it, so the context is destroyed first. In
        // the first round it is not opened, and the import goes into the store that the file came
        // from.
        TempStore other;
        std::unique_ptr<ObjectContext> otherContext = fresh ? other.open() : nullptr;
        ObjectContext &context = fresh ? *otherContext : *sample.context;
        Building *target = addBuilding(context, QStringLiteral("Empty"));
        const std::optional<OWCsv::Table> table = OWItemCsvImporter::readFile(path, &error);
        QVERIFY(table);
        const QList<Field> mapping =
            OWItemCsvColumns::automaticMapping(table->records.first().fields);
        // The export's own header must be understood in full. A column mapped to Ignore would be
        // lost without any message.
        QVERIFY(!mapping.contains(Field::Ignore));
        // The folder is given because the photo paths in the rows are relative to it.
        const OWCsvImportPlan plan = OWItemCsvImporter::prepare(*table, mapping, dir.path());
        QVERIFY(plan.problems.isEmpty());
        QCOMPARE(OWItemCsvImporter::importRows(plan.rows, target, context, &error), 5);
        QCOMPARE(describeItems(target, context), expected);
        // The rows are stored: a fresh look at the file sees them.
        if (fresh) {
            // Asks the database file and not the context, so it shows that the import has saved
            // its rows and not merely created objects.
            QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 5);
            QCOMPARE(other
                         .query(QStringLiteral("SELECT count(*) FROM Type WHERE name = "
                                               "'Audio' AND attributename1 = 'Label 1'"))
                         .toInt(),
                     1);
        }
    }
}

void TestCsv::importIsOneUndoStep()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    // Both rows name the same room, which the store does not have yet, and one brings a new tag.
    // The import therefore creates more than just items.
    writeFile(path, "Name,Room,Tags\nLamp,Den,new tag\nDesk,Den,\n");
    QString error;
    const OWCsv::Table table = OWItemCsvImporter::readFile(path, &error).value();
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(
        table, OWItemCsvColumns::automaticMapping(table.records.first().fields), dir.path());
    const qsizetype itemsBefore = sample.context->fetch<Item>()->size();
    // Ends the open group first, so that the fixture's own changes are not joined with those of
    // the import and the count below is settled.
    sample.context->endUndoGrouping();
    const int stepsBefore = sample.context->undoManager()->count();
    QCOMPARE(OWItemCsvImporter::importRows(plan.rows, sample.home, *sample.context, &error), 2);
    QCOMPARE(sample.context->fetch<Item>()->size(), itemsBefore + 2);
    // Two items, a room and a tag have been made, yet the user sees a single step to undo.
    QCOMPARE(sample.context->undoManager()->count(), stepsBefore + 1);
    sample.context->undo();
    QCOMPARE(sample.context->fetch<Item>()->size(), itemsBefore);
    // The room that the import created has to go as well, not only the items in it.
    QCOMPARE(
        sample.context->fetch<Room>([](const Room *r) { return r->name() == QLatin1String("Den"); })
            ->size(),
        0);
}

void TestCsv::importsOtherToolsColumns()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.csv"));
    writeFile(path, "HB.import_ref,HB.location,HB.labels,HB.asset_id,HB.name,HB.quantity,"
                    "HB.description,HB.insured,HB.notes,HB.purchase_price,HB.purchase_from,"
                    "HB.purchase_time,HB.manufacturer,HB.model_number,HB.serial_number,"
                    "HB.lifetime_warranty,HB.warranty_expires,HB.warranty_details\n"
                    "r1,Home / Upstairs / Office,work;tech,1,Laptop,1,A laptop,true,Fast,"
                    "1299.99,Shop,2023-01-05,Lenovo,X1,SN123,false,2025-01-05,\n"
                    "r2,Garage,,2,Drill,1,,false,,49.5,,2022-06-01T10:00:00Z,Bosch,,,true,,\n");
    QString error;
    const OWCsv::Table table = OWItemCsvImporter::readFile(path, &error).value();
    const QList<Field> mapping = OWItemCsvColumns::automaticMapping(table.records.first().fields);
    // A location is a path of places in one field, unlike a room column, which holds just the
    // room's name.
    QCOMPARE(mapping[1], Field::Location);
    QCOMPARE(mapping[4], Field::Name);
    // What has no field of its own is kept in the notes under its column's name.
    QCOMPARE(mapping[0], Field::NoteColumn);
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(table, mapping, dir.path());
    QVERIFY(plan.problems.isEmpty());
    QCOMPARE(OWItemCsvImporter::importRows(plan.rows, sample.home, *sample.context, &error), 2);
    // The order of the fetched items is not fixed, so the two are told apart by name afterwards.
    const QList<Item *> items =
        sample.context
            ->fetch<Item>([](const Item *i) {
                return i->name() == QLatin1String("Laptop") || i->name() == QLatin1String("Drill");
            })
            .value();
    QCOMPARE(items.size(), 2);
    const Item *laptop = items[0]->name() == QLatin1String("Laptop") ? items[0] : items[1];
    const Item *drill = laptop == items[0] ? items[1] : items[0];
    // The last part of "Home / Upstairs / Office" names the room. The building is the one handed
    // to the import.
    QCOMPARE(laptop->inRoom()->name(), QStringLiteral("Office"));
    QCOMPARE(laptop->inRoom()->inBuilding(), sample.home);
    QCOMPARE(laptop->value(), 1299.99);
    QCOMPARE(laptop->date().toLocalTime().date(), QDate(2023, 1, 5));
    // Manufacturer, model, serial number and description have no fields of their own in an item
    // and fill details 1 to 4.
    QCOMPARE(laptop->attribute(1), QStringLiteral("Lenovo"));
    QCOMPARE(laptop->attribute(2), QStringLiteral("X1"));
    QCOMPARE(laptop->attribute(3), QStringLiteral("SN123"));
    QCOMPARE(laptop->attribute(4), QStringLiteral("A laptop"));
    // The item's own notes come first, then a line for each column without a field, in the order
    // of the file and under its full heading.
    QCOMPARE(laptop->notes(),
             QStringLiteral("Fast\nHB.import_ref: r1\nHB.asset_id: 1\nHB.insured: true"));
    QCOMPARE(laptop->purchasePlace(), QStringLiteral("Shop"));
    QCOMPARE(laptop->quantity(), 1);
    // The file gives the day on which the warranty ends, while an item stores a length and a unit.
    // Counting in days hits the date exactly: from 2023-01-05 to 2025-01-05 it is 731 days, as
    // 2024 is a leap year.
    QCOMPARE(laptop->warrantyB(), qint64(Item::Days));
    QCOMPARE(laptop->warrantyExpirationDate()->toLocalTime().date(), QDate(2025, 1, 5));
    QStringList tags;
    for (const Tag *tag : laptop->containsTags())
        tags.append(tag->name());
    QCOMPARE(tags, (QStringList{"work", "tech"}));
    // The file has no column for a type, so the item gets the general one and is not left without.
    QCOMPARE(laptop->isType()->name(), QStringLiteral("General Item"));
    QCOMPARE(drill->inRoom()->name(), QStringLiteral("Garage"));
    QCOMPARE(drill->value(), 49.5);
    // The drill has no expiry date, but its lifetime column says true, and that alone sets the
    // unit.
    QCOMPARE(drill->warrantyB(), qint64(Item::Lifetime));
    QCOMPARE(drill->date().toLocalTime().date(), QDate(2022, 6, 1));
}

void TestCsv::listsBadRowsByLine()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.csv"));
    writeFile(path, "Name,Value,Date Acquired,Quantity,Condition\n"
                    "Good,1.50,2021-02-03,2,Fair\n"
                    "\"Two\nlines\",abc,,,\n"
                    "Short,2\n"
                    "Bad date,3,2021-13-45,,\n"
                    "Also good,,,,\n"
                    "Negative,-5,,,\n"
                    "Too early,1,0050-01-01,,\n"
                    "No quantity,1,,0,\n"
                    "Odd condition,1,,,mint\n");
    QString error;
    const OWCsv::Table table = OWItemCsvImporter::readFile(path, &error).value();
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(
        table, OWItemCsvColumns::automaticMapping(table.records.first().fields), dir.path());
    QCOMPARE(plan.rows.size(), 2);
    QCOMPARE(plan.rows[0].line, 2);
    QCOMPARE(plan.rows[1].line, 7);
    QCOMPARE(plan.rows[0].quantity, 2);
    QCOMPARE(plan.rows[0].condition, qint64(Item::Fair));
    // An empty quantity means one piece. A written 0, in contrast, is refused below.
    QCOMPARE(plan.rows[1].quantity, 1);
    QCOMPARE(plan.problems.size(), 7);
    // A row that spans several lines is reported by the line on which it starts.
    QCOMPARE(plan.problems[0].line, 3);
    QVERIFY(plan.problems[0].reason.contains(QLatin1String("not a number")));
    // A short row is refused as a whole. Filling it up with empty fields could hide a missing
    // separator.
    QCOMPARE(plan.problems[1].line, 5);
    QVERIFY(plan.problems[1].reason.contains(QLatin1String("expected 5 fields, found 2")));
    // The text has the shape of a date, but there is no month 13.
    QCOMPARE(plan.problems[2].line, 6);
    QVERIFY(plan.problems[2].reason.contains(QLatin1String("not a date")));
    QCOMPARE(plan.problems[3].line, 8);
    QVERIFY(plan.problems[3].reason.contains(QLatin1String("negative")));
    QCOMPARE(plan.problems[5].line, 10);
    QVERIFY(plan.problems[5].reason.contains(QLatin1String("not a quantity")));
    QCOMPARE(plan.problems[6].line, 11);
    QVERIFY(plan.problems[6].reason.contains(QLatin1String("not a condition")));
    // Year 50 is a real date but lies outside the years that the import accepts, so the reason
    // differs from that for a text that is no date.
    QCOMPARE(plan.problems[4].line, 9);
    QVERIFY(plan.problems[4].reason.contains(QLatin1String("outside the years 100 to 9999")));
}

namespace {

// Encodes the text with a byte-order mark in front, as the test rows for both byte orders need it.
// The encoder gives back a result that is only worked out when it is turned into a byte array,
// which happens here while the encoder still exists.
QByteArray utf16(const QString &text, QStringConverter::Encoding encoding)
{
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    return encoder.encode(text);
}

// Sets ICU's default locale for one test and puts it back after.
struct IcuLocale
{
    // Member initialisers run before the constructor's body, so this holds the locale from before
    // the change.
    icu::Locale saved = icu::Locale::getDefault();
    explicit IcuLocale(const char *name)
    {
        // ICU functions do nothing when they are handed a status that already reports a failure,
        // so it has to start at zero error.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    // Being a destructor, this also runs when a failed check returns early from the test, so the
    // locale does not leak into the next one.
    ~IcuLocale()
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved, status);
    }
    // A copy would set the saved locale back a second time, at a moment when another may be in
    // force.
    IcuLocale(const IcuLocale &) = delete;
    IcuLocale &operator=(const IcuLocale &) = delete;
};

} // namespace

// Files as spreadsheets and other tools write them: their encoding and separator are found,
// the header and the rows read back exactly.
void TestCsv::readsFilesAsTheyAreWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QStringList>("header");
    // The fields of the last row. When they are right, the reader has found its way through all
    // the rows before.
    QTest::addColumn<QStringList>("last");
    QTest::newRow("UTF-8, comma, quoted comma")
        << QByteArray("Name,Value,Date Acquired\nCaf\xC3\xA9 chair,\"1,234.50\",03/14/2019\n")
        << QByteArray("UTF-8") << "," << QStringList{"Name", "Value", "Date Acquired"}
        << QStringList{"Café chair", "1,234.50", "03/14/2019"};
    // A lone E9 byte is not valid UTF-8, which leaves Windows-1252, where 80 is the euro sign. The
    // commas here are decimals and must not be taken for separators. The literal is split after DF
    // because a hex escape would otherwise swallow the letter e that follows.
    QTest::newRow("Windows-1252, semicolon (German sheet)")
        << QByteArray("Name;Wert;Datum\r\nCaf\xE9 Stuhl;19,99;14.03.2019\r\n"
                      "Gr\xFC\xDF"
                      "e;1.234,56 \x80;01.02.2020\r\n")
        << QByteArray("windows-1252") << ";" << QStringList{"Name", "Wert", "Datum"}
        << QStringList{"Grüße", "1.234,56 €", "01.02.2020"};
    // The notes hold quotes, a comma and a semicolon, and the header has only a tab. A quote in
    // the middle of an unquoted field is kept as it stands.
    QTest::newRow("UTF-8 with byte-order mark, tab")
        << QByteArray("\xEF\xBB\xBFName\tNotes\nLamp\tsay \"hi\", ok; yes\n") << QByteArray("UTF-8")
        << "\t" << QStringList{"Name", "Notes"} << QStringList{"Lamp", "say \"hi\", ok; yes"};
    QTest::newRow("UTF-16 little-endian with byte-order mark")
        << utf16(QStringLiteral("Name;Notes\r\nÉtagère;\"a;b\"\r\n"), QStringConverter::Utf16LE)
        << QByteArray("UTF-16LE") << ";" << QStringList{"Name", "Notes"}
        << QStringList{"Étagère", "a;b"};
    QTest::newRow("UTF-16 big-endian with byte-order mark")
        << utf16(QStringLiteral("Name,Room\nStuhl,Küche\n"), QStringConverter::Utf16BE)
        << QByteArray("UTF-16BE") << "," << QStringList{"Name", "Room"}
        << QStringList{"Stuhl", "Küche"};
    // Semicolons outnumber commas in the rows, but they all lie inside quotes. Counting them would
    // pick the wrong separator and turn the header into one column.
    QTest::newRow("separators inside quotes do not count")
        << QByteArray("Name,Notes\n\"a;b;c\",\"x;y;z\"\nB,\"1;2;3\"\n") << QByteArray("UTF-8")
        << "," << QStringList{"Name", "Notes"} << QStringList{"B", "1;2;3"};
    // The blank line gives no row, and the quoted empty field at the very end of the file still
    // counts as the second field of its row.
    QTest::newRow("a field over lines, a blank line, no final line break")
        << QByteArray("Name;Notes\n\n\"Two\nlines\";x\nLast;\"\"") << QByteArray("UTF-8") << ";"
        << QStringList{"Name", "Notes"} << QStringList{"Last", ""};
}

void TestCsv::readsFilesAsTheyAreWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, separator);
    QFETCH(QStringList, header);
    QFETCH(QStringList, last);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    writeFile(path, bytes);
    OWCsvReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    QCOMPARE(reader.encoding(), encoding);
    QCOMPARE(QString(reader.separator()), separator);
    QCOMPARE(reader.header(), header);
    QStringList fields;
    int rows = 0;
    // An empty result means the end of the file or a failure while reading. The loop cannot tell
    // the two apart, so the error is checked after it.
    while (std::optional<OWCsv::Record> record = reader.next()) {
        fields = record->fields;
        ++rows;
    }
    QVERIFY2(reader.error().isEmpty(), qPrintable(reader.error()));
    QCOMPARE(fields, last);
    // Read again from the first row: the same rows.
    QVERIFY(reader.rewind());
    // A survey and an import each go over all the rows with the same reader, so the second pass
    // must find as many as the first.
    int again = 0;
    while (reader.next())
        ++again;
    QCOMPARE(again, rows);
}

// Files that are not CSV text, or that nothing can be imported from, are refused with a reason
// and make no item.
void TestCsv::refusesWhatCannotBeRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Empty leaves it to the reader to find the encoding; a name forces that one.
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QString>("reason");
    // The length is passed along because the bytes include zeros, at which a plain string literal
    // would be cut off.
    QTest::newRow("a zip archive")
        << QByteArray("PK\x03\x04\x14\x00\x00\x00\x08\x00name.txt\x00\x00\x01\x02", 22)
        << QByteArray() << "is not a text file";
    QTest::newRow("a JPEG picture")
        << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01", 16) << QByteArray()
        << "is not a text file";
    // The same bytes are readable as Windows-1252, but an encoding that was asked for is not
    // swapped for another. The message gives the line of the first byte that does not fit.
    QTest::newRow("Windows-1252 read as UTF-8")
        << QByteArray("Name\nCaf\xE9 chair\n") << QByteArray("UTF-8")
        << "is not valid Unicode (UTF-8) text: line 2";
    QTest::newRow("UTF-8 cut off in a character") << QByteArray("Name\nA\nCaf\xC3") << QByteArray()
                                                  << "not valid Unicode (UTF-8) text: line 3";
    QTest::newRow("no name column") << QByteArray("Title;Price\nChair;4\n") << QByteArray()
                                    << "No column holds the items’ names";
    // The test forces the comma for this row, so the header is read as the single column
    // "Name;Value", which is not a name column.
    QTest::newRow("semicolons read with commas")
        << QByteArray("Name;Value\nChair;4\nTable;5\n") << QByteArray() << "No column holds";
    QTest::newRow("an empty file") << QByteArray() << QByteArray() << "holds no rows";
    QTest::newRow("a quote never closed")
        << QByteArray("Name,Notes\nA,\"open\nB,x\n") << QByteArray() << "not closed";
    // The first column and one hundred more than the maximum give maximumColumns + 101, the number
    // expected in the message below.
    QByteArray wide = "Name";
    for (int c = 0; c < OWCsvReader::maximumColumns + 100; ++c)
        wide += ",c";
    QTest::newRow("too many columns") << QByteArray(wide + "\nA\n") << QByteArray()
                                      << QStringLiteral("has %1 columns; at most %2")
                                             .arg(OWCsvReader::maximumColumns + 101)
                                             .arg(OWCsvReader::maximumColumns);
}

void TestCsv::refusesWhatCannotBeRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, encoding);
    QFETCH(QString, reason);
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hostile.csv"));
    writeFile(path, bytes);
    OWCsvReader reader;
    OWCsvReader::Options options;
    options.encoding = encoding;
    // The row is recognised by the start of its tag, so renaming it in the data function would
    // drop the forced separator.
    if (QByteArrayView(QTest::currentDataTag()).startsWith("semicolons"))
        options.separator = QLatin1Char(',');
    QString error;
    // Some files are refused on opening, others only by the survey, once the columns are known.
    // The test accepts either, as long as the reason is the expected one.
    if (reader.open(path, options)) {
        OWCsvImportOptions importOptions;
        importOptions.mapping = OWItemCsvColumns::automaticMapping(reader.header());
        importOptions.building = sample.home;
        const OWCsvImportSurvey survey =
            OWItemCsvImporter::survey(reader, importOptions, *sample.context);
        error = survey.error;
        // The import is called even after a failed survey and must then return -1 by itself,
        // without relying on the caller to have stopped.
        QCOMPARE(OWItemCsvImporter::importFile(reader, importOptions, survey.formats,
                                               *sample.context, nullptr),
                 error.isEmpty() ? survey.readable : -1);
    } else {
        error = reader.error();
    }
    QVERIFY2(error.contains(reason), qPrintable(error));
    // Only the five items of the fixture: a refused file has added nothing.
    QCOMPARE(sample.context->fetch<Item>()->size(), 5);
}

// Dates, amounts and tags as a spreadsheet in the user's locale writes them; the format of a
// date column is found from all its rows.
void TestCsv::readsValuesAsPeopleWriteThem_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // name|value|date|tags of the last row
    // The 14th of March 2019, written in the format found for the date column, as a sample for the
    // user to check. Empty when the file has no such column.
    QTest::addColumn<QString>("dateExample");
    // 1/2/2019 could be read either way round, but 03/14/2019 can only have the month first. The
    // dollar sign and the grouping comma are taken off the amounts.
    QTest::newRow("en_US short dates, grouped dollars")
        << QByteArray("en_US")
        << QByteArray("Name,Value,Date Acquired\nA,$12.00,1/2/2019\n"
                      "B,\"$1,234.50\",03/14/2019\n")
        << "B|1234.5|2019-03-14|"
        << "3/14/19";
    QTest::newRow("en_US medium dates")
        << QByteArray("en_US") << QByteArray("Name,Date Acquired\nA,\"Mar 14, 2019\"\n")
        << "A|0|2019-03-14|"
        << "Mar 14, 2019";
    // The point groups and the comma starts the decimals: "1.234,56 €" is 1234.56. Years of four
    // digits are read although the format's own sample shows two.
    QTest::newRow("de_DE short dates, euros with grouping")
        << QByteArray("de_DE")
        << QByteArray("Name;Wert;Kaufdatum\nA;3,50 €;01.02.2019\nB;1.234,56 €;14.03.2019\n")
        << "B|1234.56|2019-03-14|"
        << "14.03.19";
    // The row that is checked is A. By the locale 02/01/2019 would be the 1st of February, but
    // 25/12/2019 further down has no month 25, so the whole column is read with the day first and
    // A becomes the 2nd of January.
    QTest::newRow("day first, found from a day above 12")
        << QByteArray("en_US") << QByteArray("Name,Date Acquired\nA,02/01/2019\nB,25/12/2019\n")
        << "A|0|2019-01-02|"
        << "14/3/2019";
    // Nothing in this file tells day from month, so the locale decides.
    QTest::newRow("en_GB short dates")
        << QByteArray("en_GB") << QByteArray("Name,Date Acquired\nA,02/01/2019\n")
        << "A|0|2019-01-02|"
        << "14/03/2019";
    // The time of day is kept with the date. Tags may be separated by commas or semicolons, even
    // mixed, and lose the spaces around them.
    QTest::newRow("ISO with the time of day, tags by comma and semicolon")
        << QByteArray("en_US")
        << QByteArray("Name,Date Acquired,Tags\nA,2019-03-14T09:30:00,\"a, b; c\"\n")
        << "A|0|2019-03-14 09:30|a;b;c"
        << "2019-03-14";
    // The amounts decide here and not the locale: in the United States the comma would group, but
    // "19,99" has only two digits after it.
    QTest::newRow("a German sheet read in the United States")
        << QByteArray("en_US") << QByteArray("Name;Value\nA;19,99 €\nB;1.234,56\n") << "B|1234.56||"
        << "";
    // The reverse case: the locale expects a decimal comma, yet "19.99" and "1234.5" only make
    // sense with a decimal point.
    QTest::newRow("plain numbers in a German sheet")
        << QByteArray("de_DE") << QByteArray("Name;Wert\nA;19.99\nB;1234.5\n") << "B|1234.5||"
        << "";
    // An export puts an apostrophe before texts that a spreadsheet would take for formulas. It is
    // removed again in names and in tags.
    QTest::newRow("formula guard taken off")
        << QByteArray("en_US") << QByteArray("Name,Tags\n'=SUM(A1),'-x\n") << "=SUM(A1)|0||-x"
        << "";
}

void TestCsv::readsValuesAsPeopleWriteThem()
{
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(QString, dateExample);
    // Set before anything is surveyed, since the reading of dates and amounts depends on it, and
    // put back when the test ends.
    IcuLocale icu(locale.constData());
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    writeFile(path, bytes);
    OWCsvReader reader;
    QVERIFY2(reader.open(path), qPrintable(reader.error()));
    OWCsvImportOptions options;
    options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
    options.building = sample.home;
    const OWCsvImportSurvey survey = OWItemCsvImporter::survey(reader, options, *sample.context);
    QVERIFY2(survey.error.isEmpty(), qPrintable(survey.error));
    QVERIFY2(survey.problems.isEmpty(), qPrintable(survey.problems.value(0).reason));
    // Without a date column the index is -1, and value() then falls back to an empty text, which
    // is what those rows expect.
    const qsizetype dateColumn = options.mapping.indexOf(Field::DateAcquired);
    QCOMPARE(survey.formats.dateExamples.value(dateColumn), dateExample);
    QString error;
    QVERIFY(OWItemCsvImporter::importFile(reader, options, survey.formats, *sample.context,
                                          &error) > 0);
    // The expected text begins with the item's name, and that is how the row to check is found.
    const QString name = expected.section(QLatin1Char('|'), 0, 0);
    const Item *item =
        sample.context->fetch<Item>([&name](const Item *i) { return i->name() == name; })->value(0);
    QVERIFY(item);
    QStringList tags;
    for (const Tag *tag : item->containsTags())
        tags.append(tag->name());
    const QDateTime local = item->date().toLocalTime();
    // An item without a date holds one far in the past, so a year below 1000 is written as empty.
    // The time is added only when it is not midnight: "2019-03-14 09:30", but "2019-03-14" for a
    // plain day.
    const QString date =
        local.date().year() < 1000
            ? QString()
            : local.toString(local.time() == QTime(0, 0) ? QStringLiteral("yyyy-MM-dd")
                                                         : QStringLiteral("yyyy-MM-dd HH:mm"));
    QCOMPARE(QStringList({item->name(), OWItemCsvExporter::formatValue(item->value()), date,
                          tags.join(QLatin1Char(';'))})
                 .join(QLatin1Char('|')),
             expected);
}

// An export of every building imported into an empty store gives each building back; the
// same file imported again updates instead of doubling, in one undo step, unless copies are
// asked for.
void TestCsv::secondImportUpdatesBuildingByBuilding()
{
    Sample sample;
    Building *cabin = addBuilding(*sample.context, QStringLiteral("Cabin"));
    auto *canoe = sample.context->insertNewObject<Item>();
    canoe->setName(QStringLiteral("Canoe"));
    canoe->setUid(QStringLiteral("UID-canoe"));
    canoe->setInRoom(cabin->containsRooms().first());
    // The canoe borrows the type of another item. Without one it could come back with the general
    // type, and the two buildings would then not compare equal.
    canoe->setIsType(sample.context->fetch<Item>()->first()->isType());
    canoe->setDate(QDateTime(QDate(2021, 7, 4), QTime(15, 45)).toUTC()); // a time of day
    QVERIFY(sample.context->save());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.csv"));
    QString error;
    QCOMPARE(OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, true, {}}, &error), 6);

    TempStore other;
    std::unique_ptr<ObjectContext> context = other.open();
    // Takes the rows that name no building. Each exported row names its own, so this one must stay
    // empty.
    Building *fallback = addBuilding(*context, QStringLiteral("Somewhere"));
    // Check macros return nothing and cannot be used in a lambda with a result. Each stage that
    // fails therefore gives a negative number of its own: -2 for opening, -3 for the survey, -4
    // for the import. On success the result is the number of rows that the survey recognised as
    // items already there.
    auto importOnce = [&](bool copies) {
        OWCsvReader reader;
        if (!reader.open(path))
            return qint64(-2);
        OWCsvImportOptions options;
        options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
        options.building = fallback;
        options.asCopies = copies;
        options.csvFolder = dir.path();
        const OWCsvImportSurvey survey = OWItemCsvImporter::survey(reader, options, *context);
        if (!survey.error.isEmpty() || !survey.problems.isEmpty())
            return qint64(-3);
        if (OWItemCsvImporter::importFile(reader, options, survey.formats, *context, &error) != 6)
            return qint64(-4);
        return survey.updates;
    };
    // The store is empty, so no row is an update; all six items are new.
    QCOMPARE(importOnce(false), 0);
    for (const char *name : {"Home", "Cabin"}) {
        Building *original = sample.context
                                 ->fetch<Building>([name](const Building *b) {
                                     return b->name() == QLatin1String(name);
                                 })
                                 ->first();
        // Null when the import has not made the building, which the check below reports by name.
        Building *copy = context
                             ->fetch<Building>([name](const Building *b) {
                                 return b->name() == QLatin1String(name);
                             })
                             ->value(0);
        QVERIFY2(copy, name);
        QCOMPARE(describeItems(copy, *context), describeItems(original, *sample.context));
    }
    QCOMPARE(describeItems(fallback, *context), QStringList());
    QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 6);
    // Home and Cabin from the file, and the fallback that was there before.
    QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Building")).toInt(), 3);

    // Again: every row is an update, and as nothing differs nothing changes.
    context->endUndoGrouping();
    const int steps = context->undoManager()->count();
    QCOMPARE(importOnce(false), 6);
    QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 6);
    // Red and blue: tags are found again by name and not made a second time.
    QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Tag")).toInt(), 2);
    // An update that changes no value must not leave the user with a step that undoes nothing.
    QCOMPARE(context->undoManager()->count(), steps);
    const Item *canoeBack =
        context->fetch<Item>([](const Item *i) { return i->uid() == "UID-canoe"; })->value(0);
    QVERIFY(canoeBack);
    QCOMPARE(canoeBack->date(), canoe->date()); // the time of day too

    // Copies when asked for, in one undo step.
    QCOMPARE(importOnce(true), 0); // no updates: six new items
    QCOMPARE(context->undoManager()->count(), steps + 1);
    QCOMPARE(context->undoManager()->undoText(), QStringLiteral("Import Items"));
    QCOMPARE(other.query(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 12);
    // Twelve different UIDs for twelve items: the copies get new ones, or the next import could
    // not tell copy and original apart.
    QCOMPARE(other.query(QStringLiteral("SELECT count(DISTINCT uid) FROM Item")).toInt(), 12);
    context->undo();
    QCOMPARE(context->fetch<Item>()->size(), 6);
}

void TestCsv::exportIsSafeInSpreadsheets()
{
    Sample sample;
    Item *item = sample.context->fetch<Item>()->first();
    // Each text begins with a character that can make a spreadsheet treat the cell as a formula,
    // including tab and carriage return.
    const QStringList hostile{"=HYPERLINK(\"http://x\")", "+1", "-2", "@SUM(A1)", "\tx", "\rx"};
    item->setName(hostile[0]);
    item->setNotes(hostile[1]);
    item->setWarrantyContact(hostile[2]);
    item->setWarrantyProvider(hostile[3]);
    item->setAttribute(1, hostile[4]);
    item->setAttribute(2, hostile[5]);
    QVERIFY(sample.context->save());
    // The first fetched item can be any of the five, so its row and its copy are found by UID.
    const QString uid = item->uid();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("safe.csv"));
    QString error;
    QVERIFY(OWItemCsvExporter::exportItems(*sample.context, {path, sample.home, false, {}},
                                           &error) > 0);
    const QByteArray bytes = readFile(path);
    // The mark tells spreadsheets that the file is UTF-8. The literal is split because the B of
    // "Building" is a hex digit and would be read as part of the escape before it.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"
                             "Building,"));
    const OWCsv::Table table = OWCsv::parse(bytes);
    const QStringList header = table.records.first().fields;
    QStringList row;
    for (const OWCsv::Record &record : table.records) {
        // The header record passes through this loop too, but its cell reads "UID" and matches no
        // item. The row stays empty if the item is missing, and the checks below then fail.
        if (record.fields.value(header.indexOf(QStringLiteral("UID"))) == uid)
            row = record.fields;
    }
    QCOMPARE(row.value(header.indexOf(QStringLiteral("Name"))), "'" + hostile[0]);
    QCOMPARE(row.value(header.indexOf(QStringLiteral("Detail 2"))), "'" + hostile[5]);
    // Checks each cell of the row, not just the texts set above, so a column added later is
    // covered as well.
    for (const QString &cell : std::as_const(row))
        QVERIFY2(cell.isEmpty() || !QStringView(u"=+-@\t\r").contains(cell[0]), qPrintable(cell));

    // Read back without the guard; the preference leaves the mark out.
    TempStore other;
    std::unique_ptr<ObjectContext> context = other.open();
    OWCsvReader reader;
    QVERIFY(reader.open(path));
    OWCsvImportOptions options;
    options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
    options.building = addBuilding(*context, QStringLiteral("Other"));
    const OWCsvImportSurvey survey = OWItemCsvImporter::survey(reader, options, *context);
    QCOMPARE(OWItemCsvImporter::importFile(reader, options, survey.formats, *context, &error), 5);
    const Item *back =
        context->fetch<Item>([&uid](const Item *i) { return i->uid() == uid; })->value(0);
    QVERIFY(back);
    // The apostrophe exists only in the file. After the round trip the texts are the same as
    // before, down to the leading tab and carriage return.
    QCOMPARE(QStringList({back->name(), back->notes(), back->warrantyContact(),
                          back->warrantyProvider(), back->attribute(1), back->attribute(2)}),
             hostile);
    OWItemCsvExportOptions plain{path, sample.home, false, {}};
    // The mark is on unless it is switched off. Without it the first byte of the file belongs to
    // the header.
    plain.byteOrderMark = false;
    QVERIFY(OWItemCsvExporter::exportItems(*sample.context, plain, &error) > 0);
    QVERIFY(readFile(path).startsWith("Building,"));
}

// Every field of a task and of its history survives an export and an import into an empty
// store; the same files again update instead of doubling; the import is one undo step.
void TestCsv::upkeepComesBackFromItsFile_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("every");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QDateTime>("lastDone"); // invalid: never done
    QTest::addColumn<QString>("notes");
    QTest::addColumn<QDateTime>("doneOn"); // invalid: no history
    QTest::addColumn<double>("cost");      // negative: none
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("invoice");
    // Builds dates in the form that the application uses for a day without a time.
    const auto day = [](int y, int m, int d) {
        return OWFormatting::startOfCalendarDay(QDate(y, m, d));
    };
    // On this day clocks in the United States go back an hour. The time of day has to come back
    // unchanged where such a change applies.
    const QDateTime afternoon = QDateTime(QDate(2023, 11, 5), QTime(14, 30)).toUTC();
    QTest::newRow("months, done once with a cost and a note")
        << "Change the filter" << 3 << int(MaintenanceTask::Months) << day(2024, 1, 31) << ""
        << day(2024, 1, 31) << 12.5 << "New filter" << false;
    QTest::newRow("days, never done") << "Water the plants" << 1 << int(MaintenanceTask::Days)
                                      << QDateTime() << "" << QDateTime() << -1.0 << "" << false;
    QTest::newRow("weeks, notes over lines with quotes and commas")
        << "Oil the hinges" << 2 << int(MaintenanceTask::Weeks) << day(2024, 3, 10)
        << "Use the\nblue can, not \"WD\"" << day(2024, 3, 10) << 0.07 << "" << false;
    // Ten years after the 29th of February 2016 comes a year without that day, so the date itself
    // must be stored and not be worked out from the interval. This row also sends an invoice file
    // along.
    QTest::newRow("years, leap day, large cost, the invoice kept")
        << "Service the boiler" << 10 << int(MaintenanceTask::Years) << day(2016, 2, 29) << ""
        << day(2016, 2, 29) << 1234567.89 << "Invoice 42; paid" << true;
    QTest::newRow("the time of day, on a daylight-saving change")
        << "Check the smoke alarm" << 6 << int(MaintenanceTask::Months) << afternoon << ""
        << afternoon << -1.0 << "" << false;
    // The cost is 0, which is a cost and must not turn into none. Title, notes and note each begin
    // with a character that the export has to guard.
    QTest::newRow("texts that look like formulas")
        << "=Descale" << 1 << int(MaintenanceTask::Weeks) << day(2024, 6, 1) << "+vinegar"
        << day(2024, 6, 1) << 0.0 << "-drained, @noon" << false;
    // The task was last done on the 1st of July, but its history ends on the 2nd of May. The date
    // therefore has to travel on its own and cannot be taken from the latest entry.
    QTest::newRow("last done later than the history")
        << "Entkalken ☕" << 4 << int(MaintenanceTask::Weeks) << day(2024, 7, 1) << "Ümlaut"
        << day(2024, 5, 2) << 3.0 << "" << true;
}

void TestCsv::upkeepComesBackFromItsFile()
{
    QFETCH(QString, title);
    QFETCH(int, every);
    QFETCH(int, unit);
    QFETCH(QDateTime, lastDone);
    QFETCH(QString, notes);
    QFETCH(QDateTime, doneOn);
    QFETCH(double, cost);
    QFETCH(QString, note);
    QFETCH(bool, invoice);
    Sample sample;
    QList<Item *> items = sample.context->fetch<Item>().value();
    // Sorted, so that the same items are picked on each run. The first and the last are different
    // ones, which puts the two tasks on separate items.
    sample.context->sortByName(items);
    Item *item = items.first();
    QTemporaryDir files;
    Attachment *file = nullptr;
    if (invoice) {
        QVERIFY(writeFile(files.filePath(QStringLiteral("invoice.txt")), "paid 42"));
        file = Attachment::attachmentWithPath(files.filePath(QStringLiteral("invoice.txt")), item,
                                              *sample.context);
        QVERIFY(file);
    }
    MaintenanceTask *task = MaintenanceTask::taskWithTitle(
        title, every, MaintenanceTask::Unit(unit), {}, item, *sample.context);
    task->setNotes(notes);
    // A negative cost in the table stands for none and is passed as an empty optional; 0 is passed
    // on as a real amount.
    if (doneOn.isValid())
        QVERIFY(task->markAsDone(doneOn, cost < 0 ? std::nullopt : std::optional<double>(cost),
                                 note, file));
    // Set after the task is marked as done, so that the date from the table is the one that stays,
    // even when it is later than the entry.
    if (lastDone.isValid())
        task->setLastDone(lastDone);
    // A second task, on another item, with two entries.
    MaintenanceTask *other = MaintenanceTask::taskWithTitle(
        QStringLiteral("Tune"), 1, MaintenanceTask::Years, {}, items.last(), *sample.context);
    other->markAsDone(OWFormatting::startOfCalendarDay(QDate(2022, 4, 1)), 80.0, {}, nullptr);
    other->markAsDone(OWFormatting::startOfCalendarDay(QDate(2023, 4, 3)), 95.5, {}, nullptr);
    QVERIFY(sample.context->save());
    // Taken from the store that is exported, with all UIDs, as the measure for both imports below.
    const QStringList original = describeUpkeep(*sample.context);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Home.csv"));
    QString error;
    QVERIFY(OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, true, {}}, &error) > 0);
    // The tasks go into a second file beside the items, named after the first. No option asks for
    // it, and the import finds it by that name.
    const QString upkeepPath = dir.filePath(QStringLiteral("Home Upkeep.csv"));
    QVERIFY(QFileInfo::exists(upkeepPath));
    // The guard against formulas has to cover the upkeep file in full as well.
    for (const OWCsv::Record &record : OWCsv::parse(readFile(upkeepPath)).records) {
        for (const QString &cell : record.fields)
            QVERIFY2(cell.isEmpty() || !QStringView(u"=+-@").contains(cell[0]), qPrintable(cell));
    }

    TempStore empty;
    std::unique_ptr<ObjectContext> context = empty.open();
    Building *somewhere = addBuilding(*context, QStringLiteral("Somewhere"));
    // Closes the group with the new building in it, so that the import starts a step of its own.
    context->endUndoGrouping();
    const int steps = context->undoManager()->count();
    // The second task always has two entries; the one under test adds a third when it has a
    // history.
    const qint64 entries = doneOn.isValid() ? 3 : 2;
    CsvImport first = importCsv(path, *context, somewhere);
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    // The survey must already foresee what the import then does, since a user decides by it.
    QCOMPARE(first.survey.upkeep.problems.size(), 0);
    QCOMPARE(first.survey.upkeep.tasks, 2);
    QCOMPARE(first.survey.upkeep.entries, entries);
    QCOMPARE(first.upkeep.tasks, 2);
    QCOMPARE(first.upkeep.taskUpdates, 0);
    // The lines include the UIDs of items, tasks and entries, so equality means that all of them
    // were kept.
    QCOMPARE(describeUpkeep(*context), original);

    // The same files again: every task and entry is an update, and nothing is doubled.
    CsvImport second = importCsv(path, *context, somewhere);
    QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
    QCOMPARE(second.survey.upkeep.taskUpdates, 2);
    QCOMPARE(second.survey.upkeep.entryUpdates, entries);
    QCOMPARE(describeUpkeep(*context), original);
    // Counted in the database file, so entries doubled behind the context's back would show.
    QCOMPARE(empty.query(QStringLiteral("SELECT count(*) FROM MaintenanceRecord")).toLongLong(),
             entries);
    // The invoice was copied in by the first import, and the second must find it there and not add
    // another.
    QCOMPARE(empty.query(QStringLiteral("SELECT count(*) FROM Attachment")).toInt(),
             invoice ? 1 : 0);

    // The import, items and tasks, is one step.
    QCOMPARE(context->undoManager()->count(), steps + 1);
    context->undo();
    // Saved, because the queries below read the database file, which does not see an undo before
    // that.
    QVERIFY(context->save());
    QCOMPARE(empty.query(QStringLiteral("SELECT count(*) FROM MaintenanceTask")).toInt(), 0);
    QCOMPARE(empty.query(QStringLiteral("SELECT count(*) FROM Item")).toInt(), 0);

    // As copies: new tasks with their own UIDs, on the new items.
    CsvImport copies = importCsv(path, *sample.context, sample.home, true);
    QVERIFY2(copies.error.isEmpty(), qPrintable(copies.error));
    QCOMPARE(copies.upkeep.tasks, 2);
    QCOMPARE(copies.upkeep.taskUpdates, 0);
    // These copies go into the store they came from: two tasks of its own and two new ones. The
    // history doubles in the same way.
    QCOMPARE(sample.context->fetch<MaintenanceTask>()->size(), 4);
    QCOMPARE(sample.context->fetch<MaintenanceRecord>()->size(), 2 * entries);
}

void TestCsv::upkeepRowsThatCannotBeRead()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sheet.csv"));
    writeFile(path, "Name,UID\nLamp,L1\n");
    // The name alone ties this file to "Sheet.csv". Of its seven rows the first and the last are
    // good; between them are an interval of 0, an unknown unit, a date not in ISO form, a cost
    // that is no number and a UID that no item has.
    writeFile(dir.filePath(QStringLiteral("Sheet Upkeep.csv")),
              "Building,Room,Item,Item UID,Task,Every,Unit,Last Done,Done On,Cost\n"
              "Home,Unsorted,Lamp,L1,Dust,1,weeks,2024-01-05,2024-01-05,2\n"
              "Home,Unsorted,Lamp,L1,Polish,0,weeks,,,\n"
              "Home,Unsorted,Lamp,L1,Wax,1,fortnights,,,\n"
              "Home,Unsorted,Lamp,L1,Fix,1,weeks,05/01/2024,,\n"
              "Home,Unsorted,Lamp,L1,Pay,1,weeks,,2024-01-05,abc\n"
              "Home,Unsorted,Ghost,NOPE,Haunt,1,weeks,,,\n"
              "Home,Unsorted,Lamp,,By name,1,days,,,\n");
    CsvImport result = importCsv(path, *sample.context, sample.home);
    // Bad upkeep rows are problems of those rows. They neither make the import fail nor keep the
    // items out.
    QVERIFY2(result.error.isEmpty(), qPrintable(result.error));
    QList<int> lines;
    for (const OWUpkeepCsvProblem &problem : result.survey.upkeep.problems)
        lines.append(problem.line);
    QCOMPARE(lines, QList<int>({3, 4, 5, 6, 7}));
    QVERIFY(result.survey.upkeep.problems.last().reason.contains(QLatin1String("NOPE")));
    QCOMPARE(result.upkeep.tasks, 2); // the rows that read
    QStringList titles;
    const QList<MaintenanceTask *> tasks = sample.context->fetch<MaintenanceTask>().value();
    for (const MaintenanceTask *task : tasks) {
        // "By name" has no item UID and must still reach the lamp through the names in its row.
        QCOMPARE(task->forItem()->name(), QStringLiteral("Lamp"));
        titles.append(task->title());
    }
    titles.sort();
    QCOMPARE(titles, QStringList({"By name", "Dust"}));

    // The upkeep file on its own is not a file of items.
    OWCsvReader reader;
    QVERIFY(reader.open(dir.filePath(QStringLiteral("Sheet Upkeep.csv"))));
    OWCsvImportOptions options;
    options.mapping = OWItemCsvColumns::automaticMapping(reader.header());
    options.building = sample.home;
    const QString refusal = OWItemCsvImporter::survey(reader, options, *sample.context).error;
    // The file opens as proper CSV, so the refusal comes from the survey. It names the file that
    // should be chosen instead.
    QVERIFY2(refusal.contains(QStringLiteral("“Sheet.csv”")), qPrintable(refusal));
}

// With the photos, the attachments' files are copied beside the CSV and come back with an
// import; without, they are listed by name.
void TestCsv::attachmentsComeBackWithThePhotos()
{
    Sample sample;
    QList<Item *> items;
    // Taken by UID and in this order, because the folder names checked below contain those UIDs.
    for (const char *uid : {"UID0", "UID1", "UID2"})
        items.append(
            sample.context
                ->fetch<Item>([uid](const Item *i) { return i->uid() == QLatin1String(uid); })
                ->value(0));
    QTemporaryDir files;
    writeFile(files.filePath(QStringLiteral("receipt.txt")), "paid");
    // The name itself contains a semicolon, the character that separates the attachments within a
    // cell. The import has to find the file all the same.
    writeFile(files.filePath(QStringLiteral("odd; name.txt")), "semicolon");
    writeFile(files.filePath(QStringLiteral("manual/page1.txt")), "one");
    writeFile(files.filePath(QStringLiteral("manual/page2.txt")), "two");
    QVERIFY(Attachment::attachmentWithPath(files.filePath(QStringLiteral("receipt.txt")), items[0],
                                           *sample.context));
    QVERIFY(Attachment::attachmentWithPath(files.filePath(QStringLiteral("odd; name.txt")),
                                           items[0], *sample.context));
    QVERIFY(Attachment::attachmentWithPath(files.filePath(QStringLiteral("manual")), items[1],
                                           *sample.context));
    // The same file as for the first item. Each item must get an attachment of its own, so four
    // are expected in all.
    QVERIFY(Attachment::attachmentWithPath(files.filePath(QStringLiteral("receipt.txt")), items[2],
                                           *sample.context));
    const QStringList original = describeAttachments(*sample.context);
    QCOMPARE(original.size(), 4);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Items.csv"));
    QString error;
    QVERIFY(OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, false, {}}, &error) >
            0);
    // Without photos the cell holds bare names. It needs no quotes, as a semicolon means nothing
    // to a file separated by commas.
    QVERIFY(readFile(path).contains(",odd; name.txt;receipt.txt,"));
    // Writes over the same path, so the file read from here on is the one with the copied
    // attachments.
    QVERIFY(OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, true, {}}, &error) > 0);
    QVERIFY(
        readFile(path).contains(",Items Photos/UID0/odd; name.txt;Items Photos/UID0/receipt.txt,"));
    // An attached folder is copied with its files under its own name, below the folder of the
    // item's UID.
    QCOMPARE(readFile(OWItemCsvExporter::attachmentFolderFor(path, QStringLiteral("UID1")) +
                      QStringLiteral("/manual/page2.txt")),
             QByteArray("two"));

    TempStore empty;
    std::unique_ptr<ObjectContext> context = empty.open();
    Building *somewhere = addBuilding(*context, QStringLiteral("Somewhere"));
    CsvImport first = importCsv(path, *context, somewhere);
    QVERIFY2(first.error.isEmpty(), qPrintable(first.error));
    QCOMPARE(describeAttachments(*context), original);
    const QList<Attachment *> copied = context->fetch<Attachment>().value();
    // The imported attachments must point to copies in the application's own folder. Were they
    // left pointing beside the CSV, they would be lost once that folder is deleted.
    for (const Attachment *attachment : copied)
        QVERIFY(Attachment::isInsideAttachmentFolder(attachment->path()));
    // Again: the item has them already.
    CsvImport second = importCsv(path, *context, somewhere);
    QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
    QCOMPARE(describeAttachments(*context), original);
    // Undone with the import (the second changed nothing, so it is no step of its own).
    context->undo();
    // The query reads the database file, so the undo has to be saved first.
    QVERIFY(context->save());
    QCOMPARE(empty.query(QStringLiteral("SELECT count(*) FROM Attachment")).toInt(), 0);

    // A name that leads out of the CSV's folder brings nothing in.
    writeFile(dir.filePath(QStringLiteral("outside.csv")),
              "Name,Attachments\nSneaky,../" +
                  files.filePath(QStringLiteral("receipt.txt")).toUtf8() + ";/etc/hostname\n");
    CsvImport outside = importCsv(dir.filePath(QStringLiteral("outside.csv")), *context, somewhere);
    // Such names do not make the row fail: the item is imported and merely gets no attachments.
    QVERIFY2(outside.error.isEmpty(), qPrintable(outside.error));
    QCOMPARE(empty.query(QStringLiteral("SELECT count(*) FROM Attachment")).toInt(), 0);
}

void TestCsv::hugePhotoFilesAreRefusedUnread()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    // The rows differ only in their photo, so what happens to the second one is due to the size of
    // its file.
    writeFile(path, "Name,Room,Photo\nLamp,Den,small.png\nPiano,Den,huge.png\n");
    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::red);
    QVERIFY(small.save(dir.filePath(QStringLiteral("small.png"))));
    // A sparse file: large on paper, nothing on the disk.
    QFile huge(dir.filePath(QStringLiteral("huge.png")));
    QVERIFY(huge.open(QIODevice::WriteOnly));
    // One byte above the limit. The file has a size but no picture data in it, so a reason that
    // speaks of the size and not of a broken picture shows that the size is looked at before the
    // content.
    QVERIFY(huge.resize(OWItemCsvImporter::kMaximumPhotoBytes + 1));
    huge.close();
    CsvImport result = importCsv(path, *sample.context, sample.home);
    QCOMPARE(result.survey.readable, 1);
    QCOMPARE(result.survey.problems.size(), 1);
    QCOMPARE(result.survey.problems.first().line, 3);
    QVERIFY2(result.survey.problems.first().reason.contains(QLatin1String("larger than 50 MB")),
             qPrintable(result.survey.problems.first().reason));
    // Only the row with the large photo is left out; the lamp comes in with its own picture.
    QCOMPARE(result.imported, 1);
    const Item *lamp =
        sample.context->fetch<Item>([](const Item *i) { return i->name() == "Lamp"; })->value(0);
    QVERIFY(lamp && lamp->hasImage());
}

// Supplies main() with a core application only, so the tests run without a display; QImage does
// not need one. The include after it is required because a class with Q_OBJECT is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
