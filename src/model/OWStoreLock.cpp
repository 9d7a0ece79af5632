/*
 * Guards a store with a lock file beside it and tells whose process is in the way when the lock is
 * refused. tryLock refreshes the answers that the holder and takeover queries give, so those are
 * meaningful only after it; key works from the path alone and takes no lock.
 */
#include "model/OWStoreLock.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

// lockFilePath reads m_storePath, which must therefore stay declared before m_lock.
OWStoreLock::OWStoreLock(const QString &storePath)
    : m_storePath(storePath), m_lock(std::make_unique<QLockFile>(lockFilePath()))
{
    // A running application holds the lock for days: only a holder that is gone makes it
    // stale, never the lock's age.
    m_lock->setStaleLockTime(0);
}

OWStoreLock::~OWStoreLock() = default;

QString OWStoreLock::lockFilePath() const
{
    return m_storePath + QStringLiteral(".lock");
}

OWStoreLock::Result OWStoreLock::tryLock()
{
    m_holderPid = 0;
    if (m_lock->isLocked())
        return Result::Acquired;
    // Looked up before locking, because a successful tryLock makes the file itself.
    const bool leftBehind = QFileInfo::exists(lockFilePath());
    if (m_lock->tryLock(0)) {
        m_tookOver = leftBehind;
        return Result::Acquired;
    }
    if (m_lock->error() != QLockFile::LockFailedError)
        return Result::Failed;
    QString hostname, application;
    if (!m_lock->getLockInfo(&m_holderPid, &hostname, &application))
        m_holderPid = 0;
    return Result::HeldElsewhere;
}

void OWStoreLock::unlock()
{
    m_lock->unlock();
}

bool OWStoreLock::isLocked() const
{
    return m_lock->isLocked();
}

QString OWStoreLock::key(const QString &storePath)
{
    const QFileInfo info(storePath);
    // The folder is resolved rather than the file, so a store that does not exist yet has a key
    // too. A missing folder resolves to an empty path, and the cleaned absolute path is used
    // instead.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString canonical = folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                                               : QDir(folder).filePath(info.fileName());
    return QString::fromLatin1(
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}
