/*
 * Accepts local connections, collects their bytes until a request's headers are complete, and
 * answers each request as the handler decides. Everything runs on the event loop: readFrom parses
 * and records, a timer waits out the delay, and answer writes the reply or drops the connection. A
 * test must therefore keep the loop running while it waits for an answer.
 */
#include "LocalHttpServer.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer(Handler handler) : m_handler(std::move(handler))
{
    // Port 0 lets the system pick a free port, so the number can be read only after listening has
    // begun.
    m_server.listen(QHostAddress::LocalHost, 0);
    m_port = m_server.serverPort();
    m_clock.start();
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The buffers are keyed by address, and a later socket may get the same one; removing
            // the entry keeps old bytes out of its requests.
            connect(socket, &QObject::destroyed, this,
                    [this, socket] { m_buffers.remove(socket); });
        }
    });
}

// Members are destroyed in reverse order, so m_buffers is gone before m_server deletes its
// sockets. Without this disconnection their destroyed signal would reach a handler that uses the
// dead hash.
LocalHttpServer::~LocalHttpServer()
{
    // The sockets go with the server, after this object's own members.
    for (QTcpSocket *socket : m_server.findChildren<QTcpSocket *>())
        socket->disconnect(this);
}

QString LocalHttpServer::url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void LocalHttpServer::stop()
{
    m_server.close();
}

QList<LocalHttpServer::Request> LocalHttpServer::requestsUnder(const QByteArray &prefix) const
{
    QList<Request> result;
    for (const Request &request : m_requests) {
        if (request.path().startsWith(prefix))
            result.append(request);
    }
    return result;
}

QByteArray LocalHttpServer::png(const QColor &colour, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void LocalHttpServer::readFrom(QTcpSocket *socket)
{
    // A request may arrive in pieces, or several in one read. The loop takes out each complete one
    // and leaves an unfinished rest for the next readyRead.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    while (true) {
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        Request request;
        // "GET /tiles?x=1 HTTP/1.1" gives the target "/tiles?x=1"; a line without a second word
        // gives an empty one.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.target = first.value(1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                       lines[i].mid(colon + 1).trimmed());
        }
        request.receivedAt = m_clock.elapsed();
        m_requests.append(request);
        const Response response = m_handler(request);
        // A request counts as waiting until its timer fires, so two that arrive together with a
        // delay of 50 raise the maximum to 2.
        m_mostAtOnce = std::max(m_mostAtOnce, ++m_waiting);
        // The client may leave during the delay. The count still goes down then, but nothing is
        // written.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(response.delay, this, [this, guarded, response] {
            --m_waiting;
            if (guarded)
                answer(guarded, response);
        });
    }
}

void LocalHttpServer::answer(QTcpSocket *socket, const Response &response)
{
    if (response.drop) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) +
                      (response.status == 200 ? " OK" : " Failed") + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // The claimed length may differ from the body: claiming 100 for a 10-byte body leaves the
    // client 90 bytes short when the connection closes.
    if (response.claimedLength >= 0)
        head += "Content-Length: " + QByteArray::number(response.claimedLength) + "\r\n";
    else if (response.stream.isEmpty())
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto &[name, value] : response.headers)
        head += name + ": " + value + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head + response.body);
    if (response.stream.isEmpty()) {
        // disconnectFromHost sends what is still unwritten before it closes, whereas the abort
        // above discards it.
        socket->disconnectFromHost();
        return;
    }
    // Keeps at most a little unsent, so that the answer grows as fast as it is read.
    auto *more = new QTimer(socket);
    // The timer is the socket's child and ends with it. A tick that finds 65536 or more bytes
    // unsent adds nothing.
    QObject::connect(more, &QTimer::timeout, socket, [socket, chunk = response.stream] {
        if (socket->state() == QAbstractSocket::ConnectedState && socket->bytesToWrite() < 65536)
            socket->write(chunk);
    });
    more->start(response.streamEvery);
}
