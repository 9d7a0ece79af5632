#pragma once

#include "model/ObjectContext.h"
#include "model/SqliteDatabase.h"

#include <QTemporaryDir>
#include <QTest>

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
