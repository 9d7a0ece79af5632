/*
 * Runs SQLite's own check over a store file and sorts the answer into intact, damaged or not
 * checked. start runs check on a worker thread, and the result travels back as a queued call that
 * emits finished on this object's thread. The atomic m_cancel is the state both threads share: the
 * destructor sets it, and a SQLite progress handler polls it during the check.
 */
#include "model/OWStoreIntegrityCheck.h"

#include "model/SqliteDatabase.h"

#include <QThread>

#include <sqlite3.h>

namespace {

// How many problems quick_check lists before it stops looking.
constexpr int kMaximumFindings = 20;

// A nonzero return makes SQLite interrupt the running statement.
int stopWhenCancelled(void *cancel)
{
    return static_cast<const std::atomic<bool> *>(cancel)->load() ? 1 : 0;
}

} // namespace

OWStoreIntegrityCheck::OWStoreIntegrityCheck(QObject *parent) : QObject(parent) {}

OWStoreIntegrityCheck::~OWStoreIntegrityCheck()
{
    // The flag goes up before the wait; otherwise destruction would last as long as the rest of
    // the check.
    m_cancel = true;
    if (m_thread)
        m_thread->wait();
}

bool OWStoreIntegrityCheck::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void OWStoreIntegrityCheck::start(const QString &path, Depth depth)
{
    if (isRunning())
        return;
    if (m_thread)
        m_thread->wait();
    m_cancel = false;
    m_thread.reset(QThread::create([this, path, depth] {
        const Result result = check(path, &m_cancel, depth);
        if (result.outcome == Result::NotChecked && m_cancel)
            return; // stopped on purpose: nobody waits for the answer
        // Queued to this object's thread; dropped if the object is gone by then.
        QMetaObject::invokeMethod(
            this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
    }));
    m_thread->setObjectName(QStringLiteral("Store check"));
    m_thread->start(QThread::LowPriority);
}

OWStoreIntegrityCheck::Result
OWStoreIntegrityCheck::check(const QString &path, const std::atomic<bool> *cancel, Depth depth)
{
    Result result;
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly)) {
        result.findings << db.lastError();
        return result;
    }
    // SQLite calls the handler about every 1000 virtual machine instructions, which bounds how
    // long a cancel goes unnoticed.
    if (cancel)
        sqlite3_progress_handler(db.handle(), 1000, &stopWhenCancelled,
                                 const_cast<std::atomic<bool> *>(cancel));
    SqliteStatement quickCheck =
        db.prepare(QStringLiteral("PRAGMA %1(%2)")
                       .arg(depth == Depth::Full ? QStringLiteral("integrity_check")
                                                 : QStringLiteral("quick_check"))
                       .arg(kMaximumFindings));
    QStringList rows;
    const bool ran = quickCheck.forEachRow([&] { rows << quickCheck.text(0); });
    if (ran) {
        // An intact file yields the single row "ok"; a damaged one yields a row for each problem,
        // up to kMaximumFindings.
        const bool intact = rows == QStringList{QStringLiteral("ok")};
        result.outcome = intact ? Result::Intact : Result::Damaged;
        if (!intact)
            result.findings = rows;
        return result;
    }
    // The low byte is SQLite's primary result code. A cancelled check ends with SQLITE_INTERRUPT,
    // which is neither of the codes below, so its outcome stays NotChecked.
    const int primary = (quickCheck.isValid() ? quickCheck.lastResult() : db.lastResult()) & 0xff;
    if (primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB) {
        // So damaged that the check itself cannot read it.
        result.outcome = Result::Damaged;
        result.findings << db.lastError();
    } else {
        result.findings << db.lastError();
    }
    return result;
}
