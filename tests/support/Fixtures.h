#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class Building;
class Room;

// Small helpers that the suites share.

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

class Item;
class ObjectContext;

// One value of a query on a store opened read-only; invalid when the store cannot be opened.
QVariant query(const QString &path, const QString &sql);

// An item made the way the item editor makes it, in the named room (made when missing).
Item *addItem(ObjectContext &context, Building *building, const QString &room, const QString &name,
              double value = 0);

// A household store at path: Summer House (made first): Porch (Bench, 300). Home: Attic
// (Trunk, 120), Kitchen (Kettle, 40; Toaster, 25), Unsorted and the collection "Tools" of the
// items named with a "T".
void makeHousehold(const QString &path);
