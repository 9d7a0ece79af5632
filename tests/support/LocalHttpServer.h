#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

// A small HTTP server on 127.0.0.1 that stands in for the map's online services: each GET is
// recorded and answered by the handler, possibly after a delay, or its connection is dropped.
class LocalHttpServer : public QObject
{
    Q_OBJECT

public:
    struct Request
    {
        QByteArray target;                     // the path with its raw query
        QHash<QByteArray, QByteArray> headers; // names in lower case
        qint64 receivedAt = 0;                 // milliseconds since the server started
        QByteArray path() const
        {
            const qsizetype mark = target.indexOf('?');
            return mark < 0 ? target : target.left(mark);
        }
        QByteArray rawQuery() const
        {
            const qsizetype mark = target.indexOf('?');
            return mark < 0 ? QByteArray() : target.mid(mark + 1);
        }
    };
    struct Response
    {
        int status = 200;
        QByteArray contentType = "application/json";
        QByteArray body = {};
        QList<std::pair<QByteArray, QByteArray>> headers = {};
        int delay = 0;     // milliseconds before the answer
        bool drop = false; // close the connection without an answer
        // Sent after the body again and again, every `streamEvery` milliseconds (0: as fast as
        // the connection takes it), until the client goes: an answer that never ends. Such an
        // answer has no Content-Length unless `claimedLength` gives one.
        QByteArray stream = {};
        int streamEvery = 0;
        qint64 claimedLength = -1; // the Content-Length announced; -1: the body's own
    };
    using Handler = std::function<Response(const Request &)>;

    explicit LocalHttpServer(Handler handler);
    ~LocalHttpServer() override;

    // "http://127.0.0.1:<port>"
    QString url() const;
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Stops listening: later connections are refused.
    void stop();

    const QList<Request> &requests() const { return m_requests; }
    // The requests whose path starts with `prefix`.
    QList<Request> requestsUnder(const QByteArray &prefix) const;
    // The most requests that were waiting for their answer at one time.
    int mostAtOnce() const { return m_mostAtOnce; }
    void clear()
    {
        m_requests.clear();
        m_mostAtOnce = 0;
    }

    // A plain PNG picture of one colour.
    static QByteArray png(const QColor &colour, int side = 256);

private:
    void readFrom(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const Response &response);

    QTcpServer m_server;
    quint16 m_port = 0;
    Handler m_handler;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QList<Request> m_requests;
    QElapsedTimer m_clock;
    int m_waiting = 0;
    int m_mostAtOnce = 0;
};
