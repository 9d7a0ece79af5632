#pragma once

#include <QByteArray>
#include <QString>

class Building;
class Room;

// Small helpers that the suites share.

// The first room of building with that name, or null.
Room *roomNamed(Building *building, const QString &name);

// Writes bytes to path, making its folder first; false when that fails.
bool writeFile(const QString &path, const QByteArray &bytes);

// The whole file, or an empty array when it cannot be read.
QByteArray readFile(const QString &path);

// Overwrites the root page of a table or index of a closed store with random bytes (always the
// same ones), the way a failing disk damages a file. False when the page cannot be found.
bool damageRootPage(const QString &storePath, const QString &tableOrIndex);
