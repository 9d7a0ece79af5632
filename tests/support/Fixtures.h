#pragma once

#include "model/Building.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariant>

class Item;
class ObjectContext;
class Room;
class Type;

// Small helpers that the suites share.

// --- Builders: the store's objects as the editors make them ---------------------------------

// A building with its room "Unsorted", made by the building factory and saved.
Building *addBuilding(ObjectContext &context, const QString &name, Building::Description d = {});

// A room of the building.
Room *addRoom(ObjectContext &context, Building *building, const QString &name,
              const QString &icon = QStringLiteral("kitchen"));

// What a test cares to set on an item; the rest stays empty.
struct ItemFields
{
    QString name = {};
    QImage image = {};
    QString notes = {};
    double value = 0;
    qint64 warrantyB = 0;
    QString warrantyContact = {};
    QString warrantyProvider = {};
    QStringList tags = {};
    Type *type = nullptr;
    QStringList attributes = {};
};

// An item made the way the item editor makes it, in the named room of the building (the room
// is made when missing).
Item *addItem(ObjectContext &context, Building *building, const QString &room,
              const ItemFields &fields);
Item *addItem(ObjectContext &context, Building *building, const QString &room, const QString &name,
              double value = 0);

// An item made straight through the context, which is quicker than the factory for many items:
// dated 14 March 2021, with the type and photo given.
Item *addItem(ObjectContext &context, Room *room, const QString &name, double value,
              Type *type = nullptr, const QImage &image = {});

// The first room of building with that name, or null.
Room *roomNamed(Building *building, const QString &name);

// Writes bytes to path, making its folder first; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);

// The whole file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// Changes the key of one entry in `index` (its root page, a leaf), leaving the page well
// formed: quick_check passes, integrity_check finds it.
bool changeIndexKey(const QString &storePath, const QString &index);

// Overwrites the root page of a table or index of a closed store with random bytes (always the
// same ones), the way a failing disk damages a file. False when the page cannot be found.
bool damageRootPage(const QString &storePath, const QString &tableOrIndex);

// One value of a query on a store opened read-only; invalid when the store cannot be opened.
QVariant query(const QString &path, const QString &sql);

// A household store at path: Summer House (made first): Porch (Bench, 300). Home: Attic
// (Trunk, 120), Kitchen (Kettle, 40; Toaster, 25), Unsorted and the collection "Tools" of the
// items named with a "T".
void makeHousehold(const QString &path);
