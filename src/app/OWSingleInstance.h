#pragma once

#include "model/OWStoreLock.h"

#include <QObject>
#include <QStringList>

#include <memory>

class QLocalServer;

// One running application per store. The first launch takes the store's lock and listens on a
// local socket named after the store; a later launch on the same store finds the lock taken,
// asks the running one through that socket to bring its window to the front, and ends.
class OWSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit OWSingleInstance(const QString &storePath, QObject *parent = nullptr);
    ~OWSingleInstance() override;

    enum class Outcome
    {
        First,      // this process holds the store now and answers later launches
        HandedOver, // a running Belvane has the store and was asked to come to the front
        InUse,      // another process has the store and could not be asked (a command-line
                    // backup, say): see holderProcessId()
        NoLock      // the lock file cannot be made; the store's own open reports why
    };
    Outcome claim();
    qint64 holderProcessId() const { return m_lock.holderProcessId(); }
    // The last process on this store ended without giving its lock back.
    bool lastRunEndedUncleanly() const { return m_lock.tookOverFromDeadProcess(); }

    // The local socket of a store's running application, and the one it falls back to.
    static QStringList serverNames(const QString &storePath);

signals:
    // A later launch on this store asked for the window.
    void activationRequested();

private:
    Outcome waitForRunningInstance();
    bool askRunningInstance() const;
    static bool askServer(const QString &name);
    void listen();
    void answerConnections();

    OWStoreLock m_lock;
    std::unique_ptr<QLocalServer> m_server;
};
