#pragma once

#include <QByteArray>
#include <QVariant>

struct sqlite3;

// Single answers from a raw SQLite connection, for the files the backup reads and writes
// outside the object context.
class OWSqliteQuery
{
public:
    // The first column of the first row of `sql`: an integer as qint64, anything else as
    // text; an invalid QVariant when the statement fails or has no row.
    static QVariant scalar(sqlite3 *db, const QByteArray &sql);
};
