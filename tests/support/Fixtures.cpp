/*
 * Builds household stores, reads and writes files, and damages stores in controlled ways for the
 * tests. The two damaging helpers first ask SQLite for the page size and the root page, then
 * change that page directly in the file. The household is built through the model's own classes,
 * while query reads a store over a separate read-only connection.
 */
#include "Fixtures.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/SqliteDatabase.h"
#include "model/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTest>

Room *roomNamed(Building *building, const QString &name)
{
    // The comparison is exact, capitals included, and building must not be null.
    for (Room *room : building->containsRooms()) {
        if (room->name() == name)
            return room;
    }
    return nullptr;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A write that fails or takes fewer bytes than given counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool damageRootPage(const QString &storePath, const QString &tableOrIndex)
{
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        // The inner block ends the statement and the connection before the file is changed
        // underneath them.
        SqliteDatabase db;
        if (!db.open(storePath, SqliteDatabase::OpenMode::ReadOnly))
            return false;
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        SqliteStatement root =
            db.prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = ?1"));
        root.bindText(1, tableOrIndex);
        if (!root.step())
            return false;
        rootPage = root.int64(0);
    }
    // Tables and indexes have roots above page 1, which holds the file header and the schema table
    // itself. Views and triggers have no root page and are refused here too.
    if (pageSize <= 0 || rootPage <= 1)
        return false;
    QByteArray noise(pageSize, Qt::Uninitialized);
    // The fixed seed makes the damage repeatable from run to run.
    QRandomGenerator random(20261218);
    for (char &byte : noise)
        byte = char(random.bounded(256));
    // Pages count from 1: with 4096-byte pages, root page 5 starts at byte 16384. ReadWrite keeps
    // the rest of the file, which WriteOnly alone would truncate.
    QFile file(storePath);
    return file.open(QIODevice::ReadWrite) && file.seek((rootPage - 1) * pageSize) &&
           file.write(noise) == pageSize;
}

bool changeIndexKey(const QString &storePath, const QString &index)
{
    qint64 pageSize = 0;
    qint64 rootPage = 0;
    {
        SqliteDatabase db;
        if (!db.open(storePath, SqliteDatabase::OpenMode::ReadOnly))
            return false;
        pageSize = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        SqliteStatement root = db.prepare(QStringLiteral(
            "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND name = ?1"));
        root.bindText(1, index);
        if (!root.step())
            return false;
        rootPage = root.int64(0);
    }
    if (pageSize <= 0 || rootPage <= 1)
        return false;
    QFile file(storePath);
    if (!file.open(QIODevice::ReadWrite) || !file.seek((rootPage - 1) * pageSize))
        return false;
    QByteArray page = file.read(pageSize);
    // A leaf page of an index: its first cell is the smallest key, whose first column is
    // made smaller still, so that the page stays in order and only the key is wrong.
    if (page.size() != pageSize || page[0] != char(0x0A))
        return false;
    // Bytes are read unsigned, because a plain char may be negative and would spoil the shifts and
    // comparisons below.
    const auto byteAt = [&page](qsizetype at) { return quint8(page[at]); };
    // The cell pointers follow the 8-byte leaf header, high byte first: 0x0F and 0xF0 give offset
    // 4080.
    const qsizetype cell = (byteAt(8) << 8) | byteAt(9);
    // The payload size (one byte for a small entry), the record's header size, then the
    // first column's serial type.
    if (byteAt(cell) & 0x80 || byteAt(cell + 1) & 0x80)
        return false;
    const qsizetype headerSize = byteAt(cell + 1);
    const qsizetype type = cell + 2;
    // Types 8 and 9 stand for the constants 0 and 1 and store no value bytes, so changing the type
    // leaves the record's length as it was.
    if (byteAt(type) == 9) {
        page[type] = char(8); // the constant 1 becomes the constant 0
    } else if (byteAt(type) == 1) {
        // Type 1 is a one-byte integer. The header size counts its own byte, so a cell at 4080
        // with a header of 3 has its first value at 4084; a 7 there becomes 6.
        const qsizetype value = cell + 1 + headerSize;
        page[value] = char(byteAt(value) - 1);
    } else {
        return false;
    }
    // Reading moved the file position past the page, so it has to go back before writing.
    return file.seek((rootPage - 1) * pageSize) && file.write(page) == pageSize;
}

QVariant query(const QString &path, const QString &sql)
{
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly))
        return {};
    return db.scalar(sql);
}

Item *addItem(ObjectContext &context, Building *building, const QString &room, const QString &name,
              double value)
{
    return Item::itemWithName({.itemWithName = name,
                               .andValue = value,
                               .inRoom = room,
                               .withAttributes = {"", "", "", "", ""},
                               .inBuilding = building,
                               .inContext = &context});
}

void makeHousehold(const QString &path)
{
    // SQLite creates a missing database file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    // On failure QVERIFY2 records the error and returns from this helper only; the calling test
    // function carries on.
    QVERIFY2(context, qPrintable(error.toString()));
    Building *summer = Building::buildingWithDescription(
        {.buildingWithDescription = "Summer House", .forContext = context.get()});
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    addItem(*context, home, "Kitchen", "Kettle", 40);
    addItem(*context, home, "Kitchen", "Toaster", 25);
    addItem(*context, home, "Attic", "Trunk", 120);
    addItem(*context, summer, "Porch", "Bench", 300);
    SmartCollection::collectionWithName("Tools", ByName, "T", home, *context);
}
