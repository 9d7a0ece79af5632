#pragma once

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// Checks a store file for damage on a read-only connection of its own, in a background
// thread, so that the window stays responsive while a large file is read: SQLite's
// quick_check, or its full integrity_check, which also compares every index with its table.
// `finished` is sent on the thread that started the check. Destroying the check stops a
// check in progress and waits for its thread.
class OWStoreIntegrityCheck : public QObject
{
    Q_OBJECT

public:
    struct Result
    {
        enum Outcome
        {
            Intact,
            Damaged,
            NotChecked // the file could not be read for checking; nothing is known
        };
        Outcome outcome = NotChecked;
        // What SQLite found (Damaged), or why the check could not run (NotChecked).
        QStringList findings;
    };

    enum class Depth
    {
        Quick, // the file's structure: fast, but blind to an index that disagrees with its table
        Full   // also every index entry against its row
    };

    explicit OWStoreIntegrityCheck(QObject *parent = nullptr);
    ~OWStoreIntegrityCheck() override;

    // Starts checking the store at `path`; does nothing while a check runs.
    void start(const QString &path, Depth depth = Depth::Quick);
    bool isRunning() const;

    // The check itself, run on the calling thread. `cancel` stops it early (NotChecked).
    static Result check(const QString &path, const std::atomic<bool> *cancel = nullptr,
                        Depth depth = Depth::Quick);

signals:
    void finished(const OWStoreIntegrityCheck::Result &result);

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_cancel = false;
};
