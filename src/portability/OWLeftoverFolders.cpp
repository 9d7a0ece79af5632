/*
 * Names staging folders after the running process and later deletes those whose process has ended.
 * Templates and sweep share one prefix list, so the sweep recognises every name made here. It
 * reads the process number back from the name, and goes by the folder's age when there is none.
 */
#include "portability/OWLeftoverFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>

#include <signal.h>

namespace {

const QStringList kPrefixes{QStringLiteral(".belvane-restore-"),
                            QStringLiteral(".belvane-backup-")};

QString named(const QString &folder, const QString &prefix)
{
    return QDir(folder).filePath(prefix + QString::number(QCoreApplication::applicationPid()) +
                                 QStringLiteral("-XXXXXX"));
}

bool isRunning(qint64 pid)
{
    // Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
    // may not be signalled. Zero and negative numbers would address process groups.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

} // namespace

QString OWLeftoverFolders::restoreTemplate(const QString &folder)
{
    return named(folder, kPrefixes[0]);
}

QString OWLeftoverFolders::backupTemplate(const QString &folder)
{
    return named(folder, kPrefixes[1]);
}

int OWLeftoverFolders::removeDead(const QString &folder, const QDateTime &now)
{
    int removed = 0;
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isSymLink())
            continue;
        const QString name = entry.fileName();
        for (const QString &prefix : kPrefixes) {
            if (!name.startsWith(prefix))
                continue;
            // "<pid>-XXXXXX" from this build; "XXXXXX" alone from older ones.
            const QString rest = name.mid(prefix.size());
            const qsizetype dash = rest.indexOf(QLatin1Char('-'));
            bool numbered = false;
            // For "4711-abCDef" the dash is at 4 and pid is 4711; "abCDef" has no dash, so
            // numbered stays false.
            const qint64 pid = dash > 0 ? rest.left(dash).toLongLong(&numbered) : 0;
            const bool dead =
                numbered ? !isRunning(pid) : entry.lastModified().secsTo(now) > 24 * 3600;
            if (dead && QDir(entry.filePath()).removeRecursively())
                ++removed;
            break;
        }
    }
    return removed;
}
