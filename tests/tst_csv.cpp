#include "Fixtures.h"
#include "TestSupport.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "portability/OWCsv.h"
#include "portability/OWItemCsvColumns.h"
#include "portability/OWItemCsvExporter.h"
#include "portability/OWItemCsvImporter.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using Field = OWItemCsvColumns::Field;

namespace {

Building *makeBuilding(ObjectContext &context, const QString &name)
{
    return Building::buildingWithDescription(
        {.buildingWithDescription = name, .forContext = &context});
}

// The values that an export and an import carry, for comparing items.
QString describe(const Item *item)
{
    QStringList tags;
    for (const Tag *tag : item->containsTags())
        tags.append(tag->name());
    tags.sort();
    const Type *type = item->isType();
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
    for (int n = 1; n <= 4; ++n)
        parts.append(item->attribute(n));
    return parts.join(QLatin1Char('|'));
}

QStringList describeItems(Building *building, ObjectContext &context)
{
    QStringList lines;
    const QList<Item *> items = context.fetch<Item>().value();
    for (const Item *item : items) {
        if (item->inRoom()->inBuilding() == building)
            lines.append(describe(item));
    }
    lines.sort();
    return lines;
}

struct Sample
{
    TempStore store;
    std::unique_ptr<ObjectContext> context = store.open();
    Building *home = makeBuilding(*context, QStringLiteral("Home"));

    Sample()
    {
        auto *type = context->insertNewObject<Type>();
        type->setName(QStringLiteral("Audio"));
        for (int n = 1; n <= 4; ++n)
            type->setAttributename(n, QStringLiteral("Label %1").arg(n));
        auto *kitchen = context->insertNewObject<Room>();
        kitchen->setName(QStringLiteral("Kitchen"));
        kitchen->setInBuilding(home);
        const double values[] = {19.99, 0.1, 1234567.89, 0.07, 100};
        for (int i = 0; i < 5; ++i) {
            auto *item = context->insertNewObject<Item>();
            item->setName(i == 2 ? QStringLiteral("Radio, \"vintage\"\nwith stand")
                                 : QStringLiteral("Thing %1").arg(i));
            item->setValue(values[i]);
            item->setDate(i == 3 ? OWFormatting::distantPast()
                                 : QDateTime(QDate(2020, 1 + i, 15), QTime(0, 0)).toUTC());
            item->setInRoom(i % 2 ? kitchen : home->containsRooms().first());
            item->setIsType(type);
            item->setWarrantyA(i == 1 ? 2 : 0);
            item->setWarrantyB(i == 1 ? Item::Years : (i == 4 ? Item::Lifetime : 0));
            item->setWarrantyProvider(i == 1 ? QStringLiteral("Acme") : QString());
            item->setNotes(i == 0 ? QStringLiteral("Notes, with a comma") : QString());
            for (int n = 1; n <= 4; ++n)
                item->setAttribute(n, QStringLiteral("d%1-%2").arg(i).arg(n));
            item->setUid(QStringLiteral("UID%1").arg(i));
            if (i % 2 == 0) {
                item->setQuantity(i + 2);
                item->setReplacementValue(values[i] * 1.5);
                item->setPurchasePlace(QStringLiteral("Shop, \"Main\" St. %1").arg(i));
                item->setCondition(Item::ItemCondition(1 + i));
            }
            for (const char *name : {"red", "blue"}) {
                if (i % 2 == 0 || name[0] == 'r') {
                    Tag *tag = Tag::existingTagForName(QString::fromLatin1(name), item, *context);
                    item->addTag(tag);
                }
            }
            if (i == 0) {
                QImage photo(24, 16, QImage::Format_RGB32);
                photo.fill(Qt::red);
                item->setImage(photo);
            }
        }
        if (!context->save())
            QTest::qFail("the fixture store could not be saved", __FILE__, __LINE__);
    }
};

} // namespace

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
    void importGivesBackTheExportedItems();
    void importIsOneUndoStep();
    void importsOtherToolsColumns();
    void listsBadRowsByLine();
};

void TestCsv::parsesRecords_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QList<QStringList>>("records");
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
    QTest::newRow("byte-order mark and UTF-8")
        << QByteArray("\xEF\xBB\xBFnäme\n\xC3\xA9t\xC3\xA9\n")
        << QList<QStringList>{{QString::fromUtf8("näme")}, {QString::fromUtf8("été")}}
        << QList<int>{1, 2};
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
    QCOMPARE(table.records.size(), records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        QCOMPARE(table.records[i].fields, records[i]);
        QCOMPARE(table.records[i].line, lines[i]);
    }
    QVERIFY(!OWCsv::parse("a,\"open\n").error.isEmpty());
}

void TestCsv::formatsRecordsThatParseBack()
{
    const QStringList fields{"plain", "with, comma", "with \"quotes\"", "line\r\nbreak", "", " x "};
    const QString line = OWCsv::formatRecord(fields);
    QVERIFY(line.endsWith(QLatin1String("\r\n")));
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
    QTest::newRow("thousands and symbol") << "$1,234.56" << true << 1234.56;
    QTest::newRow("negative") << "-3" << true << -3.0;
    QTest::newRow("symbol then sign") << "€-2.50" << true << -2.5;
    QTest::newRow("no leading digit") << ".5" << true << 0.5;
    QTest::newRow("spaces") << "  7.25 " << true << 7.25;
    QTest::newRow("exponent") << "1e5" << false << 0.0;
    QTest::newRow("two points") << "12.3.4" << false << 0.0;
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
    QCOMPARE(OWItemCsvExporter::exportItems(
                 *sample.context, {path, sample.home, false, QStringLiteral("USD")}, &error),
             5);
    const OWCsv::Table table = OWCsv::parse(readFile(path));
    QCOMPARE(table.records.size(), 6);
    const QStringList header = table.records.first().fields;
    QCOMPARE(header.first(), QStringLiteral("Building"));
    QCOMPARE(header.last(), QStringLiteral("UID"));
    auto column = [&header](const char *name) { return header.indexOf(QLatin1String(name)); };
    QMap<QString, QStringList> byUid;
    for (qsizetype r = 1; r < table.records.size(); ++r) {
        QCOMPARE(table.records[r].fields.size(), header.size());
        byUid.insert(table.records[r].fields[column("UID")], table.records[r].fields);
    }
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Value")], QStringLiteral("19.99"));
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Value")], QStringLiteral("0.1"));
    QCOMPARE(byUid[QStringLiteral("UID2")][column("Value")], QStringLiteral("1234567.89"));
    QCOMPARE(byUid[QStringLiteral("UID4")][column("Value")], QStringLiteral("100"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Currency")], QStringLiteral("USD"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Date Acquired")], QStringLiteral("2020-01-15"));
    QCOMPARE(byUid[QStringLiteral("UID3")][column("Date Acquired")], QString());
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Warranty Unit")], QStringLiteral("years"));
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Warranty Expires")],
             QStringLiteral("2022-02-15"));
    QCOMPARE(byUid[QStringLiteral("UID4")][column("Warranty Unit")], QStringLiteral("lifetime"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Tags")], QStringLiteral("red;blue"));
    QCOMPARE(byUid[QStringLiteral("UID2")][column("Name")],
             QStringLiteral("Radio, \"vintage\"\nwith stand"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Detail 1 Label")], QStringLiteral("Label 1"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Detail 4")], QStringLiteral("d0-4"));
    QCOMPARE(byUid[QStringLiteral("UID1")][column("Room")], QStringLiteral("Kitchen"));
    QCOMPARE(byUid[QStringLiteral("UID0")][column("Photo")], QString());
}

void TestCsv::exportOfAllBuildingsWithPhotos()
{
    Sample sample;
    Building *cabin = makeBuilding(*sample.context, QStringLiteral("Cabin"));
    auto *item = sample.context->insertNewObject<Item>();
    item->setName(QStringLiteral("Canoe"));
    item->setInRoom(cabin->containsRooms().first());
    auto *attachment = sample.context->insertNewObject<Attachment>();
    attachment->setName(QStringLiteral("receipt.pdf"));
    attachment->setForItem(item);
    QVERIFY(sample.context->save());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("all.csv"));
    QString error;
    QCOMPARE(OWItemCsvExporter::exportItems(*sample.context, {path, nullptr, true, {}}, &error), 6);
    const OWCsv::Table table = OWCsv::parse(readFile(path));
    const QStringList header = table.records.first().fields;
    const QStringList first = table.records[1].fields;
    QCOMPARE(first.first(), QStringLiteral("Cabin")); // buildings by name
    QCOMPARE(first[header.indexOf(QStringLiteral("Attachments"))], QStringLiteral("receipt.pdf"));
    QCOMPARE(first[header.indexOf(QStringLiteral("Value"))], QString());
    int photos = 0;
    for (const OWCsv::Record &record : table.records.mid(1)) {
        const QString photo = record.fields[header.indexOf(QStringLiteral("Photo"))];
        if (photo.isEmpty())
            continue;
        ++photos;
        QCOMPARE(photo, QStringLiteral("all Photos/UID0.png"));
        QCOMPARE(QImage(dir.filePath(photo)).size(), QSize(24, 16));
    }
    QCOMPARE(photos, 1);
}

void TestCsv::importGivesBackTheExportedItems()
{
    Sample sample;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    QString error;
    QCOMPARE(OWItemCsvExporter::exportItems(*sample.context, {path, sample.home, true, {}}, &error),
             5);
    const QStringList expected = describeItems(sample.home, *sample.context);

    // Into an empty building of the same store, and into a fresh store.
    for (bool fresh : {false, true}) {
        TempStore other;
        std::unique_ptr<ObjectContext> otherContext = fresh ? other.open() : nullptr;
        ObjectContext &context = fresh ? *otherContext : *sample.context;
        Building *target = makeBuilding(context, QStringLiteral("Empty"));
        const std::optional<OWCsv::Table> table = OWItemCsvImporter::readFile(path, &error);
        QVERIFY(table);
        const QList<Field> mapping =
            OWItemCsvColumns::automaticMapping(table->records.first().fields);
        QVERIFY(!mapping.contains(Field::Ignore));
        const OWCsvImportPlan plan = OWItemCsvImporter::prepare(*table, mapping, dir.path());
        QVERIFY(plan.problems.isEmpty());
        QCOMPARE(OWItemCsvImporter::importRows(plan.rows, target, context, &error), 5);
        QCOMPARE(describeItems(target, context), expected);
        // The rows are stored: a fresh look at the file sees them.
        if (fresh) {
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
    writeFile(path, "Name,Room,Tags\nLamp,Den,new tag\nDesk,Den,\n");
    QString error;
    const OWCsv::Table table = OWItemCsvImporter::readFile(path, &error).value();
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(
        table, OWItemCsvColumns::automaticMapping(table.records.first().fields), dir.path());
    const qsizetype itemsBefore = sample.context->fetch<Item>()->size();
    sample.context->endUndoGrouping();
    const int stepsBefore = sample.context->undoManager()->count();
    QCOMPARE(OWItemCsvImporter::importRows(plan.rows, sample.home, *sample.context, &error), 2);
    QCOMPARE(sample.context->fetch<Item>()->size(), itemsBefore + 2);
    QCOMPARE(sample.context->undoManager()->count(), stepsBefore + 1);
    sample.context->undo();
    QCOMPARE(sample.context->fetch<Item>()->size(), itemsBefore);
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
    QCOMPARE(mapping[1], Field::Location);
    QCOMPARE(mapping[4], Field::Name);
    QCOMPARE(mapping[0], Field::Ignore);
    const OWCsvImportPlan plan = OWItemCsvImporter::prepare(table, mapping, dir.path());
    QVERIFY(plan.problems.isEmpty());
    QCOMPARE(OWItemCsvImporter::importRows(plan.rows, sample.home, *sample.context, &error), 2);
    const QList<Item *> items =
        sample.context
            ->fetch<Item>([](const Item *i) {
                return i->name() == QLatin1String("Laptop") || i->name() == QLatin1String("Drill");
            })
            .value();
    QCOMPARE(items.size(), 2);
    const Item *laptop = items[0]->name() == QLatin1String("Laptop") ? items[0] : items[1];
    const Item *drill = laptop == items[0] ? items[1] : items[0];
    QCOMPARE(laptop->inRoom()->name(), QStringLiteral("Office"));
    QCOMPARE(laptop->inRoom()->inBuilding(), sample.home);
    QCOMPARE(laptop->value(), 1299.99);
    QCOMPARE(laptop->date().toLocalTime().date(), QDate(2023, 1, 5));
    QCOMPARE(laptop->attribute(1), QStringLiteral("Lenovo"));
    QCOMPARE(laptop->attribute(2), QStringLiteral("X1"));
    QCOMPARE(laptop->attribute(3), QStringLiteral("SN123"));
    QCOMPARE(laptop->attribute(4), QStringLiteral("A laptop"));
    QCOMPARE(laptop->notes(), QStringLiteral("Fast"));
    QCOMPARE(laptop->warrantyB(), qint64(Item::Days));
    QCOMPARE(laptop->warrantyExpirationDate()->toLocalTime().date(), QDate(2025, 1, 5));
    QStringList tags;
    for (const Tag *tag : laptop->containsTags())
        tags.append(tag->name());
    QCOMPARE(tags, (QStringList{"work", "tech"}));
    QCOMPARE(laptop->isType()->name(), QStringLiteral("General Item"));
    QCOMPARE(drill->inRoom()->name(), QStringLiteral("Garage"));
    QCOMPARE(drill->value(), 49.5);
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
    QCOMPARE(plan.rows[1].quantity, 1);
    QCOMPARE(plan.problems.size(), 7);
    QCOMPARE(plan.problems[0].line, 3);
    QVERIFY(plan.problems[0].reason.contains(QLatin1String("not a number")));
    QCOMPARE(plan.problems[1].line, 5);
    QVERIFY(plan.problems[1].reason.contains(QLatin1String("expected 5 fields, found 2")));
    QCOMPARE(plan.problems[2].line, 6);
    QVERIFY(plan.problems[2].reason.contains(QLatin1String("not a date")));
    QCOMPARE(plan.problems[3].line, 8);
    QVERIFY(plan.problems[3].reason.contains(QLatin1String("negative")));
    QCOMPARE(plan.problems[5].line, 10);
    QVERIFY(plan.problems[5].reason.contains(QLatin1String("not a quantity")));
    QCOMPARE(plan.problems[6].line, 11);
    QVERIFY(plan.problems[6].reason.contains(QLatin1String("not a condition")));
    QCOMPARE(plan.problems[4].line, 9);
    QVERIFY(plan.problems[4].reason.contains(QLatin1String("outside the years 100 to 9999")));
}

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
