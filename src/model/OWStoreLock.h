#pragma once

#include <QString>

#include <memory>

class QLockFile;

// One process per store: a lock file beside the store ("BelvaneData.sqlite.lock") that the
// application holds while the store is open, and that command-line operations (backup,
// restore, export) take for as long as they work on it. The lock of a process that died (a
// crash, a power failure) is recognised by its process id and taken over, so it never blocks
// the next launch. Locks are per process: taking it twice in one process answers Acquired
// only for the first holder object.
class OWStoreLock
{
public:
    explicit OWStoreLock(const QString &storePath);
    ~OWStoreLock();
    OWStoreLock(const OWStoreLock &) = delete;
    OWStoreLock &operator=(const OWStoreLock &) = delete;

    enum class Result
    {
        Acquired,      // this object holds the lock now (or already did)
        HeldElsewhere, // another live process holds it: see holderProcessId()
        Failed         // the lock file cannot be made (the folder cannot be written)
    };
    // Takes the lock without waiting.
    [[nodiscard]] Result tryLock();
    void unlock();
    bool isLocked() const;

    // After tryLock answered Acquired: a lock file was there already, left by a process that
    // ended without giving it back (a crash, a kill, a power failure).
    bool tookOverFromDeadProcess() const { return m_tookOver; }
    // The process that holds the lock, after tryLock answered HeldElsewhere; 0 when unknown.
    qint64 holderProcessId() const { return m_holderPid; }
    QString lockFilePath() const;
    QString storePath() const { return m_storePath; }

    // A short name for this store that stays the same however its path is written (symbolic
    // links, "..", a trailing slash): a hash of the canonical path of its folder and its name.
    static QString key(const QString &storePath);

private:
    QString m_storePath;
    std::unique_ptr<QLockFile> m_lock;
    qint64 m_holderPid = 0;
    bool m_tookOver = false;
};
