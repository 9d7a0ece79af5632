#include "model/StoreSchema.h"

#include "model/SqliteDatabase.h"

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

const char *const steps[] = {schemaVersion1, schemaVersion2, schemaVersion3, schemaVersion4};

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

} // namespace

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

bool StoreSchema::migrate(SqliteDatabase &db, int fromVersion, QString *error)
{
    for (int version = fromVersion + 1; version <= currentVersion; ++version) {
        if (!db.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            *error = db.lastError();
            return false;
        }
        QString sql = QString::fromUtf8(steps[version - 1]);
        if (version == 1)
            sql += QStringLiteral("PRAGMA application_id = %1;").arg(applicationId);
        sql += QStringLiteral("PRAGMA user_version = %1;").arg(version);
        if (!db.exec(sql) || !db.exec(QStringLiteral("COMMIT"))) {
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
        const QChar *p = text.constData();
        const int year = parseDigits(p, 4), month = parseDigits(p + 5, 2),
                  day = parseDigits(p + 8, 2), hour = parseDigits(p + 11, 2),
                  minute = parseDigits(p + 14, 2), second = parseDigits(p + 17, 2);
        const int msec = text.size() >= 23 ? parseDigits(p + 20, 3) : 0;
        const QDate date(year, month, day);
        const QTime time(hour, minute, second, msec < 0 ? 0 : msec);
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs).toUTC();
}
