#pragma once

#include "model/ObjectContext.h"
#include "model/SqliteDatabase.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

// A store file in a fresh temporary folder, opened on demand.
class TempStore
{
public:
    TempStore() : m_path(m_dir.filePath(QStringLiteral("BelvaneData.sqlite"))) {}

    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    std::unique_ptr<ObjectContext> open()
    {
        StoreError error;
        auto context = ObjectContext::open(m_path, &error);
        if (!context)
            qWarning("could not open the store: %s", qPrintable(error.toString()));
        return context;
    }

    // A second, raw connection to the same file, for looking behind the context's back.
    QVariant query(const QString &sql) const
    {
        SqliteDatabase db;
        if (!db.open(m_path, SqliteDatabase::OpenMode::ReadOnly))
            return {};
        return db.scalar(sql);
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// A disk that fills up after `bytes`: while it lives, no file this process writes grows past
// that size (RLIMIT_FSIZE), and a write beyond it fails with EFBIG instead of the signal that
// would end the process. No root rights needed.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    struct rlimit m_saved = {};
    void (*m_handler)(int) = SIG_DFL;
};

// Every entry of a folder, hidden ones included, by name.
inline QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
