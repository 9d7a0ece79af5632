#include "app/OWSingleInstance.h"

#include "model/OWLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

const QByteArray kActivate = "activate\n";
const QByteArray kActivated = "activated\n";
constexpr int kAnswerMs = 2000;

} // namespace

OWSingleInstance::OWSingleInstance(const QString &storePath, QObject *parent)
    : QObject(parent), m_lock(storePath)
{
}

OWSingleInstance::~OWSingleInstance() = default;

QString OWSingleInstance::serverName(const QString &storePath)
{
    // In the user's runtime folder, which only they may enter, when there is one.
    const QString name = QStringLiteral("belvane-%1").arg(OWStoreLock::key(storePath));
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? name : QDir(runtime).filePath(name);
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
        return askRunningInstance() ? Outcome::HandedOver : Outcome::InUse;
    case OWStoreLock::Result::Failed:
        break;
    }
    OWLog(QStringLiteral("The store's lock file %1 cannot be made")
              .arg(QDir::toNativeSeparators(m_lock.lockFilePath())));
    return Outcome::NoLock;
}

bool OWSingleInstance::askRunningInstance() const
{
    QLocalSocket socket;
    socket.connectToServer(serverName(m_lock.storePath()));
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
    const QString name = serverName(m_lock.storePath());
    // We hold the lock, so a socket left there belongs to a process that is gone.
    QLocalServer::removeServer(name);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        OWLog(QStringLiteral("Later launches cannot reach this one: %1")
                  .arg(m_server->errorString()));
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
