/*
 * Brings a store's SQLite layout to a wanted version, checks an existing layout, and converts
 * dates to and from the text kept in columns. The steps array holds one SQL script per version;
 * migrate() runs them in order, each in its own transaction together with its version number.
 * layoutDifference() runs the same scripts on an empty in-memory database and compares the result
 * with the store, giving back one sentence about the first difference or an empty text. A layout
 * change therefore belongs in a new step at the end, which serves both.
 */
#include "model/StoreSchema.h"

#include "model/OWLabelCode.h"
#include "model/SqliteDatabase.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// Version 1: one table per entity, image bytes inline.
const char *const schemaVersion1 = R"SQL(
CREATE TABLE Building (id INTEGER PRIMARY KEY, name TEXT, address TEXT, propertyType INTEGER,
  purchaseDate TEXT, purchasePrice REAL, squareFootage INTEGER, yearBuilt INTEGER, uid TEXT);
CREATE TABLE Room (id INTEGER PRIMARY KEY, name TEXT, icon TEXT, uid TEXT, inBuilding INTEGER);
CREATE TABLE Item (id INTEGER PRIMARY KEY, name TEXT, date TEXT, image BLOB, notes TEXT,
  value REAL, warrantyA INTEGER, warrantyB INTEGER, warrantyContact TEXT, warrantyProvider TEXT,
  attribute1 TEXT, attribute2 TEXT, attribute3 TEXT, attribute4 TEXT, attribute5 TEXT,
  uid TEXT, inRoom INTEGER, isType INTEGER);
CREATE TABLE Type (id INTEGER PRIMARY KEY, name TEXT, attributename1 TEXT, attributename2 TEXT,
  attributename3 TEXT, attributename4 TEXT, attributename5 TEXT, color TEXT, uid TEXT);
CREATE TABLE Tag (id INTEGER PRIMARY KEY, name TEXT, color TEXT);
CREATE TABLE Photo (id INTEGER PRIMARY KEY, uid TEXT, image BLOB, location TEXT,
  forItem INTEGER);
CREATE TABLE Attachment (id INTEGER PRIMARY KEY, name TEXT, path TEXT, uid TEXT,
  forItem INTEGER);
CREATE TABLE SmartCollection (id INTEGER PRIMARY KEY, name TEXT, matchType INTEGER,
  matchString TEXT, uid TEXT, inBuilding INTEGER);
CREATE TABLE Item_containsTags (Item INTEGER NOT NULL, Tag INTEGER NOT NULL,
  PRIMARY KEY (Item, Tag)) WITHOUT ROWID;
)SQL";

// Version 2: image bytes move to side tables so that scans of Item never read them, and the
// relationship columns get indexes.
const char *const schemaVersion2 = R"SQL(
CREATE TABLE ItemImage (Item INTEGER PRIMARY KEY, image BLOB NOT NULL);
INSERT INTO ItemImage (Item, image) SELECT id, image FROM Item WHERE image IS NOT NULL;
ALTER TABLE Item DROP COLUMN image;
CREATE TABLE PhotoImage (Photo INTEGER PRIMARY KEY, image BLOB NOT NULL);
INSERT INTO PhotoImage (Photo, image) SELECT id, image FROM Photo WHERE image IS NOT NULL;
ALTER TABLE Photo DROP COLUMN image;
CREATE INDEX Room_inBuilding ON Room (inBuilding);
CREATE INDEX Item_inRoom ON Item (inRoom);
CREATE INDEX Item_isType ON Item (isType);
CREATE INDEX Attachment_forItem ON Attachment (forItem);
CREATE INDEX SmartCollection_inBuilding ON SmartCollection (inBuilding);
CREATE INDEX Photo_forItem ON Photo (forItem);
CREATE INDEX Item_containsTags_Tag ON Item_containsTags (Tag);
)SQL";

// Version 3: what an insurance claim asks of an item: how many, where bought, what one costs
// to replace today and its condition. Old items read as one of each, the rest empty.
const char *const schemaVersion3 = R"SQL(
ALTER TABLE Item ADD COLUMN quantity INTEGER;
ALTER TABLE Item ADD COLUMN purchasePlace TEXT;
ALTER TABLE Item ADD COLUMN replacementValue REAL;
ALTER TABLE Item ADD COLUMN condition INTEGER;
)SQL";

// Version 4: settings of the store as a whole, one row each (the currency amounts are in).
const char *const schemaVersion4 = R"SQL(
CREATE TABLE StoreSetting (name TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;
)SQL";

// Version 5: upkeep tasks of items and the history of each task.
const char *const schemaVersion5 = R"SQL(
CREATE TABLE MaintenanceTask (id INTEGER PRIMARY KEY, title TEXT, intervalCount INTEGER,
  intervalUnit INTEGER, lastDone TEXT, notes TEXT, uid TEXT, forItem INTEGER);
CREATE INDEX MaintenanceTask_forItem ON MaintenanceTask (forItem);
CREATE TABLE MaintenanceRecord (id INTEGER PRIMARY KEY, date TEXT, cost REAL, note TEXT,
  uid TEXT, forTask INTEGER, invoice INTEGER);
CREATE INDEX MaintenanceRecord_forTask ON MaintenanceRecord (forTask);
CREATE INDEX MaintenanceRecord_invoice ON MaintenanceRecord (invoice);
)SQL";

// Version 6: label codes for items and rooms, each given once in the store's life (the codes
// given are kept in IssuedLabelCode, which deleting an object leaves alone), and the product
// barcode of items. The codes of the rows already there are made by fillLabelCodes.
const char *const schemaVersion6 = R"SQL(
ALTER TABLE Room ADD COLUMN labelCode TEXT;
ALTER TABLE Item ADD COLUMN labelCode TEXT;
ALTER TABLE Item ADD COLUMN barcode TEXT;
CREATE TABLE IssuedLabelCode (code TEXT PRIMARY KEY) WITHOUT ROWID;
CREATE UNIQUE INDEX Room_labelCode ON Room (labelCode);
CREATE UNIQUE INDEX Item_labelCode ON Item (labelCode);
CREATE TRIGGER Room_labelCode_insert AFTER INSERT ON Room WHEN NEW.labelCode IS NOT NULL
  BEGIN INSERT OR IGNORE INTO IssuedLabelCode (code) VALUES (NEW.labelCode); END;
CREATE TRIGGER Room_labelCode_update AFTER UPDATE OF labelCode ON Room
  WHEN NEW.labelCode IS NOT NULL
  BEGIN INSERT OR IGNORE INTO IssuedLabelCode (code) VALUES (NEW.labelCode); END;
CREATE TRIGGER Item_labelCode_insert AFTER INSERT ON Item WHEN NEW.labelCode IS NOT NULL
  BEGIN INSERT OR IGNORE INTO IssuedLabelCode (code) VALUES (NEW.labelCode); END;
CREATE TRIGGER Item_labelCode_update AFTER UPDATE OF labelCode ON Item
  WHEN NEW.labelCode IS NOT NULL
  BEGIN INSERT OR IGNORE INTO IssuedLabelCode (code) VALUES (NEW.labelCode); END;
)SQL";

// Version 7: an item has any number of photos, in order, each with an optional caption and
// its original file (named in `location`). Each item's photo becomes its first Photo; what
// the store kept of it, the display image, is all there is of it, so it has no original.
const char *const schemaVersion7 = R"SQL(
ALTER TABLE Photo ADD COLUMN caption TEXT;
ALTER TABLE Photo ADD COLUMN position INTEGER;
INSERT INTO Photo (uid, location, forItem, position)
  SELECT upper(hex(randomblob(16))), NULL, ItemImage.Item, 0 FROM ItemImage
  WHERE NOT EXISTS (SELECT 1 FROM Photo WHERE Photo.forItem = ItemImage.Item);
INSERT INTO PhotoImage (Photo, image)
  SELECT Photo.id, ItemImage.image FROM Photo JOIN ItemImage ON ItemImage.Item = Photo.forItem
  WHERE Photo.position = 0 AND Photo.location IS NULL
    AND NOT EXISTS (SELECT 1 FROM PhotoImage WHERE PhotoImage.Photo = Photo.id);
)SQL";

// Gives every room and item of version 6 without a label code one of its own.
bool fillLabelCodes(SqliteDatabase &db)
{
    // One set serves both tables, so that a room and an item do not get the same code; the unique
    // indexes of version 6 guard each table only by itself. Those indexes can be made while the
    // codes are still NULL, as SQLite counts NULLs as distinct.
    QSet<QString> taken;
    for (const char *table : {"Room", "Item"}) {
        // The ids are gathered first and the rows changed afterwards, so the query for NULL label
        // codes is not running while the updates change what it matches.
        std::vector<qint64> ids;
        SqliteStatement select =
            db.prepare(QStringLiteral("SELECT id FROM %1 WHERE labelCode IS NULL ORDER BY id")
                           .arg(QLatin1String(table)));
        if (!select.forEachRow([&] { ids.push_back(select.int64(0)); }))
            return false;
        for (qint64 id : ids) {
            const QString code = OWLabelCode::make(
                [&taken](const QString &candidate) { return taken.contains(candidate); });
            taken.insert(code);
            // The update fires Room_labelCode_update or Item_labelCode_update, which enters the
            // code in IssuedLabelCode, so nothing has to be inserted there by hand.
            SqliteStatement update =
                db.prepare(QStringLiteral("UPDATE %1 SET labelCode = ?1 WHERE id = ?2")
                               .arg(QLatin1String(table)));
            update.bindText(1, code);
            update.bindInt64(2, id);
            if (!update.exec())
                return false;
        }
    }
    return true;
}

// A version's script and, where SQL alone cannot do the work, a function run after it in the same
// transaction. The function returns false to have the whole step rolled back.
struct Step
{
    const char *sql;
    bool (*after)(SqliteDatabase &db);
};
// The script for version n sits at index n - 1 and relies on those before it: version 2 moves
// Item.image into ItemImage, and version 7 reads it there. So item 12 with an image but no Photo
// gets a Photo at position 0 with a NULL location, and its image is then copied into PhotoImage
// under the new Photo's id. A store already past a script does not get it again, so editing an old
// script does not change such stores.
const Step steps[] = {{schemaVersion1, nullptr}, {schemaVersion2, nullptr},
                      {schemaVersion3, nullptr}, {schemaVersion4, nullptr},
                      {schemaVersion5, nullptr}, {schemaVersion6, fillLabelCodes},
                      {schemaVersion7, nullptr}};
// Adding a script without raising currentVersion, or the reverse, stops the build instead of
// leaving a step out or reading past the array.
static_assert(std::size(steps) == StoreSchema::currentVersion);

// Reads up to count characters without a bounds check, so the caller must make sure they are
// there. "07" gives 0, then 0 * 10 + 7 = 7; a character other than 0 to 9 gives -1, which digits
// cannot produce here.
int parseDigits(const QChar *p, int count)
{
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const int digit = p[i].unicode() - '0';
        if (digit < 0 || digit > 9)
            return -1;
        value = value * 10 + digit;
    }
    return value;
}

// One entry of a store's layout, as sqlite_schema lists it.
struct LayoutEntry
{
    QString type; // table, index, trigger or view
    QString table;
    QString sql; // with runs of white space made one space
};

// SQLite's own bookkeeping tables, which its statistics and counters may add to any store.
bool isBookkeeping(const QString &name)
{
    return name.startsWith(QLatin1String("sqlite_stat")) ||
           name == QLatin1String("sqlite_sequence");
}

// Fills the map by entry name. QMap keeps the names sorted, so layoutDifference() meets the
// differences in the same order on each run. On false the map may hold only part of the entries
// and must not be compared.
bool readLayout(SqliteDatabase &db, QMap<QString, LayoutEntry> *layout)
{
    SqliteStatement entries =
        db.prepare(QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_schema"));
    return entries.forEachRow([&] {
        const QString name = entries.text(1);
        if (!isBookkeeping(name))
            layout->insert(name, {entries.text(0), entries.text(2), entries.text(3).simplified()});
    });
}

// The columns of an ordinary table, one text per column; empty when they cannot be read.
QStringList columnsOf(SqliteDatabase &db, const QString &table)
{
    SqliteStatement columns =
        db.prepare(QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                  "FROM pragma_table_xinfo(?1)"));
    columns.bindText(1, table);
    QStringList found;
    const bool read = columns.forEachRow([&] {
        QStringList parts;
        // Room.name becomes "name|TEXT|0|NULL|0|0" and Room.id "id|INTEGER|0|NULL|1|0". The name
        // stands first so that layoutDifference() can cut it off at the first bar, while comparing
        // whole texts compares all six properties.
        for (int c = 0; c < 6; ++c)
            parts << (columns.isNull(c) ? QStringLiteral("NULL") : columns.text(c));
        found << parts.join(QLatin1Char('|'));
    });
    return read ? found : QStringList();
}

// "table", "index", "trigger", "view": alone, after "the" and after "a".
QString typeName(const QString &type)
{
    if (type == QLatin1String("table"))
        return QCoreApplication::translate("StoreSchema", "table");
    if (type == QLatin1String("index"))
        return QCoreApplication::translate("StoreSchema", "index");
    if (type == QLatin1String("trigger"))
        return QCoreApplication::translate("StoreSchema", "trigger");
    if (type == QLatin1String("view"))
        return QCoreApplication::translate("StoreSchema", "view");
    return type;
}

// Article and noun are translated as one phrase, since in many languages the article depends on
// the noun's gender. An unlisted type is passed on as it stands, so the message still names it.
QString theType(const QString &type)
{
    if (type == QLatin1String("table"))
        return QCoreApplication::translate("StoreSchema", "the table");
    if (type == QLatin1String("index"))
        return QCoreApplication::translate("StoreSchema", "the index");
    if (type == QLatin1String("trigger"))
        return QCoreApplication::translate("StoreSchema", "the trigger");
    if (type == QLatin1String("view"))
        return QCoreApplication::translate("StoreSchema", "the view");
    return type;
}

QString aType(const QString &type)
{
    if (type == QLatin1String("table"))
        return QCoreApplication::translate("StoreSchema", "a table");
    if (type == QLatin1String("index"))
        return QCoreApplication::translate("StoreSchema", "an index");
    if (type == QLatin1String("trigger"))
        return QCoreApplication::translate("StoreSchema", "a trigger");
    if (type == QLatin1String("view"))
        return QCoreApplication::translate("StoreSchema", "a view");
    return type;
}

} // namespace

QString StoreSchema::layoutDifference(SqliteDatabase &db, int version)
{
    // The reference is built by running the real migration in memory, so its CREATE texts include
    // the edits that ALTER TABLE makes to them, as those of a migrated store do.
    SqliteDatabase fresh;
    QString why;
    if (!fresh.open(QStringLiteral(":memory:"), SqliteDatabase::OpenMode::ReadWriteCreate) ||
        !migrate(fresh, 0, &why, version))
        return QCoreApplication::translate("StoreSchema",
                                           "Its layout cannot be compared with version %1 (%2).")
            .arg(version)
            .arg(why);
    QMap<QString, LayoutEntry> expected;
    QMap<QString, LayoutEntry> found;
    if (!readLayout(fresh, &expected))
        return QCoreApplication::translate("StoreSchema",
                                           "Its layout cannot be compared with version %1 (%2).")
            .arg(version)
            .arg(fresh.lastError());
    if (!readLayout(db, &found))
        return QCoreApplication::translate("StoreSchema", "Its layout cannot be read (%1).")
            .arg(db.lastError());

    // The checks go from coarse to fine: missing entries and wrong kinds or tables, then entries
    // that do not belong, and definitions last. This order lets the last loop count on both maps
    // holding the same names.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const auto there = found.constFind(it.key());
        if (there == found.cend())
            return QCoreApplication::translate("StoreSchema", "It lacks %1 “%2”.")
                .arg(theType(it->type), it.key());
        if (there->type != it->type)
            return QCoreApplication::translate("StoreSchema", "Its “%1” is %2, not %3.")
                .arg(it.key(), aType(there->type), aType(it->type));
        if (there->table != it->table)
            return QCoreApplication::translate("StoreSchema",
                                               "Its %1 “%2” belongs to “%3”, not to “%4”.")
                .arg(typeName(it->type), it.key(), there->table, it->table);
    }
    // The names come from the store and may hold percent signs. Handing both values to a single
    // arg() call fills the places at once, so a name such as "%2" is not itself taken for a place.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!expected.contains(it.key()))
            return QCoreApplication::translate("StoreSchema",
                                               "It holds %1 “%2” that Belvane does not make.")
                .arg(aType(it->type), it.key());
    }
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const LayoutEntry &there = found[it.key()];
        if (there.sql == it->sql)
            continue;
        // Columns are named where the difference lies in them; the table is only read as
        // an ordinary one when both sides make it so.
        const bool ordinaryTable =
            it->type == QLatin1String("table") &&
            !it->sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive) &&
            !there.sql.startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        if (ordinaryTable) {
            const QStringList want = columnsOf(fresh, it.key());
            const QStringList have = columnsOf(db, it.key());
            for (const QString &column : want) {
                const QString name = column.section(QLatin1Char('|'), 0, 0);
                // Columns are matched by name, not position, so a different order alone is not
                // reported here but falls through to the general message below.
                const auto match = std::find_if(have.cbegin(), have.cend(), [&](const QString &c) {
                    return c.section(QLatin1Char('|'), 0, 0) == name;
                });
                if (match == have.cend())
                    return QCoreApplication::translate("StoreSchema",
                                                       "Its table “%1” lacks the column “%2”.")
                        .arg(it.key(), name);
                if (*match != column)
                    return QCoreApplication::translate(
                               "StoreSchema",
                               "The column “%2” of its table “%1” is defined differently.")
                        .arg(it.key(), name);
            }
            for (const QString &column : have) {
                const QString name = column.section(QLatin1Char('|'), 0, 0);
                const bool known = std::any_of(want.cbegin(), want.cend(), [&](const QString &c) {
                    return c.section(QLatin1Char('|'), 0, 0) == name;
                });
                if (!known)
                    return QCoreApplication::translate(
                               "StoreSchema",
                               "Its table “%1” has a column “%2” that Belvane does not make.")
                        .arg(it.key(), name);
            }
        }
        // Reached by indexes and triggers, and by tables whose columns agree while their text does
        // not, for instance because of a CHECK constraint or the column order.
        return QCoreApplication::translate("StoreSchema", "Its %1 “%2” is defined differently.")
            .arg(typeName(it->type), it.key());
    }
    return {};
}

// Lists the attributes first, then the relationships that have a column, each in the order the
// entity gives. Images are left out because from version 2 on their bytes are in ItemImage and
// PhotoImage, not in a column of the entity's own table.
QStringList StoreSchema::columnNames(const EntityDescription &entity)
{
    QStringList columns;
    for (const AttributeDescription &attribute : entity.attributes) {
        if (attribute.type != AttributeType::Image)
            columns.append(attribute.name);
    }
    for (const RelationshipDescription &relationship : entity.relationships) {
        if (relationship.hasColumn())
            columns.append(relationship.name);
    }
    return columns;
}

// Stops at toVersion or currentVersion, whichever is lower. From 5 to 7 it runs steps[5] and
// steps[6]; from 7 to 7 it runs nothing and returns true. Each version commits alone, so a failure
// in the second of those steps leaves the store complete at version 6, from where a later call can
// go on. The connection must not be in a transaction already, as BEGIN cannot be nested.
bool StoreSchema::migrate(SqliteDatabase &db, int fromVersion, QString *error, int toVersion)
{
    for (int version = fromVersion + 1; version <= toVersion && version <= currentVersion;
         ++version) {
        // IMMEDIATE takes the write lock at once, so a store that another connection is writing
        // fails here, before any change, and there is nothing to roll back.
        if (!db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            *error = db.lastError();
            return false;
        }
        const Step &step = steps[version - 1];
        QString sql = QString::fromUtf8(step.sql);
        if (version == 1)
            sql += QStringLiteral("PRAGMA application_id = %1;").arg(applicationId);
        sql += QStringLiteral("PRAGMA user_version = %1;").arg(version);
        // The order matters: fillLabelCodes needs the columns that the script adds, and COMMIT is
        // reached only when both have succeeded. The message is copied before the ROLLBACK, which
        // would replace it on the connection.
        if (!db.exec(sql) || (step.after && !step.after(db)) ||
            !db.exec(QStringLiteral("COMMIT"))) {
            *error = db.lastError();
            // A step that failed changed nothing; the error above is what the caller reports.
            if (!db.exec(QStringLiteral("ROLLBACK")))
                *error +=
                    QStringLiteral(" (the step could not be rolled back: %1)").arg(db.lastError());
            return false;
        }
    }
    return true;
}

// For years 0 to 9999 the text is in UTC and 23 characters long, so sorting the texts sorts the
// times. An invalid date gives a null QString, which dateFromText() turns back into an invalid
// date.
QString StoreSchema::dateToText(const QDateTime &date)
{
    if (!date.isValid())
        return {};
    const QDateTime utc = date.toUTC();
    const QDate d = utc.date();
    const QTime t = utc.time();
    if (d.year() < 0 || d.year() > 9999)
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(),
                                 t.hour(), t.minute(), t.second(), t.msec());
    // Written by hand: this runs for every dated object a save writes.
    char text[] = "0000-00-00 00:00:00.000";
    auto put = [&text](int at, int value, int digits) {
        // Digits are filled in from the right: put(20, 45, 3) writes 5, 4 and 0 at places 22, 21
        // and 20, which reads "045".
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, d.year(), 4);
    put(5, d.month(), 2);
    put(8, d.day(), 2);
    put(11, t.hour(), 2);
    put(14, t.minute(), 2);
    put(17, t.second(), 2);
    put(20, t.msec(), 3);
    return QString::fromLatin1(text, sizeof text - 1);
}

QDateTime StoreSchema::dateFromText(const QString &text)
{
    // Hand-parsed: this runs for every dated row when a store is opened.
    if (text.size() >= 19 && text[4] == QLatin1Char('-') && text[10] == QLatin1Char(' ')) {
        // Only the length and two separators have been checked so far. A letter in the month, say,
        // arrives as -1, makes the QDate invalid and leads to the fallback below.
        const QChar *p = text.constData();
        const int year = parseDigits(p, 4), month = parseDigits(p + 5, 2),
                  day = parseDigits(p + 8, 2), hour = parseDigits(p + 11, 2),
                  minute = parseDigits(p + 14, 2), second = parseDigits(p + 17, 2);
        // Milliseconds are optional: 19 characters end at the seconds and give 0, while 23 are
        // needed to read places 20 to 22. Unreadable ones also count as 0 rather than spoil the
        // date.
        const int msec = text.size() >= 23 ? parseDigits(p + 20, 3) : 0;
        const QDate date(year, month, day);
        const QTime time(hour, minute, second, msec < 0 ? 0 : msec);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    // Other forms, such as the ISO one with a T between date and time, go to Qt's parser; an empty
    // text gives an invalid date.
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}
