#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class SqliteDatabase;

// A thin RAII layer over the SQLite C API: one open connection and its prepared statements.
class SqliteStatement
{
public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement &&other) noexcept;
    SqliteStatement &operator=(SqliteStatement &&other) noexcept;
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    void bind(int index, const QVariant &value);
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    void bindText(int index, const QString &value);
    void bindBlob(int index, const QByteArray &value);

    // Advances to the next row; false at the end or on error (see lastResult()).
    [[nodiscard]] bool step();
    // Runs the statement to its end; true when it finished without error.
    [[nodiscard]] bool exec();
    // Steps through every row, calling `row()` for each. True when the statement ran to its
    // end; false when it could not be prepared or a step failed (see lastResult()), so that a
    // damaged table is never taken for a short one.
    template <class RowFunction> [[nodiscard]] bool forEachRow(RowFunction &&row)
    {
        if (!m_stmt)
            return false;
        while (step())
            row();
        return isDone();
    }
    // The last step reached the end of the rows.
    bool isDone() const;
    void reset();
    int lastResult() const { return m_lastResult; }

    int columnCount() const;
    bool isNull(int column) const;
    qint64 int64(int column) const;
    double real(int column) const;
    QString text(int column) const;
    QByteArray blob(int column) const;
    QVariant value(int column) const;

private:
    friend class SqliteDatabase;
    void release();

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    int m_lastResult = 0;
    SqliteDatabase *m_cache = nullptr; // where the statement goes back to, if anywhere
    QString m_sql;
};

class SqliteDatabase
{
public:
    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    enum class OpenMode
    {
        ReadWrite,
        ReadWriteCreate,
        ReadOnly
    };
    [[nodiscard]] bool open(const QString &path, OpenMode mode);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;

    // Runs one or more statements that return no rows.
    [[nodiscard]] bool exec(const QString &sql);
    SqliteStatement prepare(const QString &sql) const;
    // The same, but the statement is kept when the SqliteStatement goes, reset and with its
    // bindings cleared, for the next call with the same text: for statements that run once
    // per object, where compiling them each time would cost more than running them. The
    // SqliteStatement must go before the database is closed.
    SqliteStatement prepareCached(const QString &sql);
    // The first column of the first row of a query, or an invalid QVariant.
    QVariant scalar(const QString &sql) const;

    int lastResult() const;
    QString lastError() const;
    qint64 lastInsertRowId() const;
    sqlite3 *handle() const { return m_db; }

private:
    friend class SqliteStatement;
    void takeBack(const QString &sql, sqlite3_stmt *stmt);
    void finalizeCached();

    sqlite3 *m_db = nullptr;
    int m_lastResult = 0;
    QString m_openError;
    QHash<QString, sqlite3_stmt *> m_cached; // statements not in use, by their text
};
