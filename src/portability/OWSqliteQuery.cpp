/*
 * Runs one SQL statement and converts the first column of its first row.
 */
#include "portability/OWSqliteQuery.h"

#include <QString>

#include <sqlite3.h>

QVariant OWSqliteQuery::scalar(sqlite3 *db, const QByteArray &sql)
{
    sqlite3_stmt *stmt = nullptr;
    QVariant result;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        // An SQL NULL takes the text branch and gives a null string in a valid QVariant.
        if (sqlite3_column_type(stmt, 0) == SQLITE_INTEGER)
            result = qint64(sqlite3_column_int64(stmt, 0));
        else
            result =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return result;
}
