/*
 * Turns SQLite's handles and result codes into two owning C++ types and Qt values. SqliteDatabase
 * opens a connection and hands out move-only statements; a caller binds values from index 1,
 * steps, and reads columns from index 0 while step() returns true. A statement from prepare() is
 * finalized when it goes, while one from prepareCached() goes back through release() and
 * takeBack() into a hash. It holds a plain pointer to the database object, which must therefore
 * outlive it.
 */
#include "model/SqliteDatabase.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql) : m_db(db)
{
    const QByteArray utf8 = sql.toUtf8();
    m_lastResult = sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &m_stmt, nullptr);
    // m_lastResult keeps the reason for the failure: with a null m_stmt, step() and exec() return
    // false without touching it.
    if (m_lastResult != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    release();
}

void SqliteStatement::release()
{
    if (m_cache && m_stmt)
        m_cache->takeBack(m_sql, m_stmt);
    else
        sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_cache = nullptr;
}

SqliteStatement::SqliteStatement(SqliteStatement &&other) noexcept
    : m_db(other.m_db), m_stmt(other.m_stmt), m_lastResult(other.m_lastResult),
      m_cache(other.m_cache), m_sql(std::move(other.m_sql))
{
    // The source must let go, or its destructor would finalize or give back the statement that
    // this object now owns.
    other.m_stmt = nullptr;
    other.m_cache = nullptr;
}

SqliteStatement &SqliteStatement::operator=(SqliteStatement &&other) noexcept
{
    if (this != &other) {
        // The old statement has to go before m_stmt is overwritten, since nothing else here holds
        // its handle.
        release();
        m_db = other.m_db;
        m_stmt = other.m_stmt;
        m_lastResult = other.m_lastResult;
        m_cache = other.m_cache;
        m_sql = std::move(other.m_sql);
        other.m_stmt = nullptr;
        other.m_cache = nullptr;
    }
    return *this;
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        bindInt64(index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(m_stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray:
        bindBlob(index, value.toByteArray());
        break;
    // Other types are stored in QVariant's string form, so a value that needs a set format must be
    // a QString by now.
    default:
        bindText(index, value.toString());
        break;
    }
}

void SqliteStatement::bindNull(int index)
{
    sqlite3_bind_null(m_stmt, index);
}

void SqliteStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bindText(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    // The length is in bytes, not characters, and SQLITE_TRANSIENT makes SQLite copy them, because
    // utf8 is gone when this returns.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bindBlob(int index, const QByteArray &value)
{
    sqlite3_bind_blob(m_stmt, index, value.constData(), int(value.size()), SQLITE_TRANSIENT);
}

bool SqliteStatement::step()
{
    if (!m_stmt)
        return false;
    m_lastResult = sqlite3_step(m_stmt);
    return m_lastResult == SQLITE_ROW;
}

bool SqliteStatement::exec()
{
    if (!m_stmt)
        return false;
    do {
        m_lastResult = sqlite3_step(m_stmt);
    } while (m_lastResult == SQLITE_ROW);
    // The result is judged by the last step; the reset then rewinds the statement but keeps its
    // bindings for another run.
    const bool ok = m_lastResult == SQLITE_DONE;
    sqlite3_reset(m_stmt);
    return ok;
}

bool SqliteStatement::isDone() const
{
    return m_lastResult == SQLITE_DONE;
}

void SqliteStatement::reset()
{
    if (m_stmt) {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
}

int SqliteStatement::columnCount() const
{
    return m_stmt ? sqlite3_column_count(m_stmt) : 0;
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqliteStatement::int64(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqliteStatement::real(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    // The text must be fetched before its size: the fetch may convert the value, and the size then
    // counts the UTF-8 bytes. A NULL gives a null pointer and size 0, hence a null QString.
    const auto *data = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return QString::fromUtf8(data, size);
}

QByteArray SqliteStatement::blob(int column) const
{
    const auto *data = static_cast<const char *>(sqlite3_column_blob(m_stmt, column));
    const int size = sqlite3_column_bytes(m_stmt, column);
    return QByteArray(data, size);
}

QVariant SqliteStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant::fromValue<qint64>(int64(column));
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB:
        return blob(column);
    default:
        // NULL becomes an invalid QVariant, which bind() writes as NULL again.
        return {};
    }
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString &path, OpenMode mode)
{
    close();
    // NOMUTEX leaves out SQLite's own lock on the connection, so two threads must not use it at
    // the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    switch (mode) {
    case OpenMode::ReadWrite:
        flags |= SQLITE_OPEN_READWRITE;
        break;
    case OpenMode::ReadWriteCreate:
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
        break;
    case OpenMode::ReadOnly:
        flags |= SQLITE_OPEN_READONLY;
        break;
    }
    m_lastResult = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    // SQLite can return a handle even on failure. It holds the message, so that is read first and
    // the handle closed afterwards.
    if (m_lastResult != SQLITE_OK) {
        m_openError = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db))
                           : QString::fromUtf8(sqlite3_errstr(m_lastResult));
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    // From here on result codes carry detail in their upper bits: a failed read gives 266, not 10,
    // and 266 & 0xff gives 10 back.
    sqlite3_extended_result_codes(m_db, 1);
    return true;
}

void SqliteDatabase::close()
{
    // Cached statements belong to the connection and go first. One still in use makes
    // sqlite3_close_v2 put off the real close until it is finalized.
    finalizeCached();
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
}

bool SqliteDatabase::isReadOnly() const
{
    return m_db && sqlite3_db_readonly(m_db, "main") == 1;
}

bool SqliteDatabase::exec(const QString &sql)
{
    if (!m_db)
        return false;
    m_lastResult = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    return m_lastResult == SQLITE_OK;
}

SqliteStatement SqliteDatabase::prepare(const QString &sql) const
{
    return SqliteStatement(m_db, sql);
}

SqliteStatement SqliteDatabase::prepareCached(const QString &sql)
{
    SqliteStatement statement;
    // Taking the statement out of the hash means that a nested use of the same text finds nothing
    // and compiles its own.
    if (sqlite3_stmt *kept = m_cached.take(sql)) {
        statement.m_db = m_db;
        statement.m_stmt = kept;
    } else {
        statement = prepare(sql);
    }
    if (statement.m_stmt) {
        statement.m_cache = this;
        statement.m_sql = sql;
    }
    return statement;
}

void SqliteDatabase::takeBack(const QString &sql, sqlite3_stmt *stmt)
{
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // One kept per text: a second one in use at the same time is simply finalized.
    if (!m_db || m_cached.contains(sql))
        sqlite3_finalize(stmt);
    else
        m_cached.insert(sql, stmt);
}

void SqliteDatabase::finalizeCached()
{
    for (sqlite3_stmt *stmt : std::as_const(m_cached))
        sqlite3_finalize(stmt);
    m_cached.clear();
}

QVariant SqliteDatabase::scalar(const QString &sql) const
{
    SqliteStatement statement = prepare(sql);
    // No row, an error and a NULL all come out as an invalid QVariant.
    if (statement.step())
        return statement.value(0);
    return {};
}

int SqliteDatabase::lastResult() const
{
    return m_db ? sqlite3_extended_errcode(m_db) : m_lastResult;
}

QString SqliteDatabase::lastError() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : m_openError;
}

qint64 SqliteDatabase::lastInsertRowId() const
{
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}
