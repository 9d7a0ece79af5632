#pragma once

#include "model/OWStoreIntegrityCheck.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

class ObjectContext;

// Looks for damage in the open store, in the background: SQLite's full integrity check once
// the window shows after an unclean exit, after a restore (a file it has not checked) and
// otherwise at most once a week; and at once when a save fails because the file is damaged.
// When the file turns out damaged, saving stops (nothing more is written into it), the user is
// told plainly and chooses between repairing it, working on read-only and quitting. A repair
// rebuilds the indexes from the tables; when that leaves the file intact, the changes still
// pending are saved into it.
class OWStoreHealthMonitor : public QObject
{
    Q_OBJECT

public:
    explicit OWStoreHealthMonitor(QObject *parent = nullptr);

    // Watches the context's saves from now on, and starts the launch check when one is due
    // (`uncleanExit`: the last run on this store did not end properly). Once per open store.
    void checkInBackground(ObjectContext *context, bool uncleanExit = false);
    bool isChecking() const { return m_check.isRunning(); }

    // Whether the launch check is due for the store at `path`, by the record of the last
    // check that found it intact.
    static bool checkIsDue(const QString &path, bool uncleanExit, const QDateTime &now);
    static constexpr qint64 checkIntervalDays = 7;
    // Records that the store at `path` was found intact at `now`.
    static void recordIntact(const QString &path, const QDateTime &now);

    // Where the damaged file is kept before a repair writes into it: "<base> damaged <date>
    // .sqlite" beside the store, numbered when that name is taken.
    static QString damagedCopyPath(const QString &storePath, const QDateTime &now);

    // The alert's buttons, in order.
    enum Choice
    {
        KeepWorkingReadOnly,
        Quit,
        Repair
    };

signals:
    // The user chose to quit after damage was found; nothing is left to save.
    void quitRequested();
    // A repair left the store intact and saving goes on.
    void repaired();

private:
    void saveMetDamage();
    void checkFinished(const OWStoreIntegrityCheck::Result &result);
    void repair();

    OWStoreIntegrityCheck m_check;
    QPointer<ObjectContext> m_context;
    bool m_handlingDamage = false;
};
