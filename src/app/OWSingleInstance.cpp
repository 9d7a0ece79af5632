#include "app/OWSingleInstance.h"

#include "model/OWLog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kActivated = "activated\n";
constexpr int kAnswerMs = 2000;
// How long a launch waits for the process that holds the lock to start answering: a Belvane
// launched a moment earlier takes the lock before it listens.
constexpr int kStartingMs = 5000;
constexpr int kRetryMs = 50;

} // namespace

OWSingleInstance::OWSingleInstance(const QString &storePath, QObject *parent)
    : QObject(parent), m_lock(storePath)
{
}

OWSingleInstance::~OWSingleInstance() = default;

QStringList OWSingleInstance::serverNames(const QString &storePath)
{
    // In the user's runtime folder, which only they may enter, when there is one. The second
    // name serves when something that is not a socket (a folder, say) sits on the first.
    const QString name = QStringLiteral("belvane-%1").arg(OWStoreLock::key(storePath));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString first = runtime.isEmpty() ? name : QDir(runtime).filePath(name);
    return {first, first + QStringLiteral("-2")};
}

OWSingleInstance::Outcome OWSingleInstance::claim()
{
    switch (m_lock.tryLock()) {
    case OWStoreLock::Result::Acquired:
        listen();
        return Outcome::First;
    case OWStoreLock::Result::HeldElsewhere:
        // Held by this very process (a store reopened after a restore): nobody to ask.
        if (m_lock.holderProcessId() == QCoreApplication::applicationPid())
            return Outcome::First;
        return waitForRunningInstance();
    case OWStoreLock::Result::Failed:
        break;
    }
    OWLog(QStringLiteral("The store's lock file %1 cannot be made")
              .arg(QDir::toNativeSeparators(m_lock.lockFilePath())));
    return Outcome::NoLock;
}

OWSingleInstance::Outcome OWSingleInstance::waitForRunningInstance()
{
    // A Belvane started a moment before this one holds the lock but may not listen yet; one
    // that quits gives the lock back. Either is waited for a little, never a command-line
    // operation's whole run.
    const QDeadlineTimer deadline(kStartingMs);
    bool waiting = false;
    for (;;) {
        if (askRunningInstance())
            return Outcome::HandedOver;
        if (deadline.hasExpired())
            return Outcome::InUse;
        if (!waiting) {
            OWLog(QStringLiteral("The process %1 that has the store does not answer yet; waiting "
                                 "for it")
                      .arg(m_lock.holderProcessId()));
            waiting = true;
        }
        QThread::msleep(kRetryMs);
        switch (m_lock.tryLock()) {
        case OWStoreLock::Result::Acquired:
            listen();
            return Outcome::First;
        case OWStoreLock::Result::HeldElsewhere:
            break;
        case OWStoreLock::Result::Failed:
            return Outcome::NoLock;
        }
    }
}

bool OWSingleInstance::askRunningInstance() const
{
    const QStringList names = serverNames(m_lock.storePath());
    return std::any_of(names.cbegin(), names.cend(),
                       [](const QString &name) { return askServer(name); });
}

bool OWSingleInstance::askServer(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write(kActivate);
    if (!socket.waitForBytesWritten(kAnswerMs))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kAnswerMs))
            return false;
    }
    return socket.readLine() == kActivated;
}

void OWSingleInstance::listen()
{
    if (m_server)
        return;
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    bool listening = false;
    for (const QString &name : serverNames(m_lock.storePath())) {
        // We hold the lock, so a socket left there belongs to a process that is gone.
        QLocalServer::removeServer(name);
        if (m_server->listen(name)) {
            listening = true;
            break;
        }
        OWLog(QStringLiteral("Cannot answer later launches at %1: %2")
                  .arg(QDir::toNativeSeparators(name), m_server->errorString()));
    }
    if (!listening) {
        m_server.reset();
        return;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this,
            &OWSingleInstance::answerConnections);
}

void OWSingleInstance::answerConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        // The server owns its sockets until they are handed out: this object owns this one.
        socket->setParent(this);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            if (socket->readLine() == kActivate) {
                emit activationRequested();
                socket->write(kActivated);
                socket->flush();
            }
            socket->disconnectFromServer();
        });
    }
}
