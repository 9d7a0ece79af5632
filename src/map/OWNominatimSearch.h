#pragma once

#include "map/OWAddressSearchCache.h"
#include "widgets/OWLocalSearch.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <list>

class QNetworkAccessManager;
class QNetworkReply;

// Address search over the Nominatim protocol:
//   GET <endpoint>/search?q=<address>&format=jsonv2&limit=1&viewbox=<west,south,east,north>
// At most one request a second leaves this computer; look-ups wait for their turn, and one
// that waits is replaced by a newer one under the same key. Answers are cached on disk, so an
// address already looked up is answered without a request. Nothing is sent while disabled, nor
// for an asker (the request's context) that has gone.
class OWNominatimSearch : public QObject, public OWLocalSearch
{
    Q_OBJECT

public:
    // `cacheFolder` holds the answers; the endpoint is read for every request.
    explicit OWNominatimSearch(const QString &cacheFolder, QObject *parent);
    ~OWNominatimSearch() override;

    bool isEnabled() const override { return m_enabled; }
    // Disabling drops the look-ups that wait and those under way, without an answer.
    void setEnabled(bool enabled);
    void startWithRequest(const OWLocalSearchRequest &request, QObject *context,
                          Completion completionHandler) override;

    // The largest answer read; a longer one is stopped and not kept.
    static constexpr qint64 maximumAnswerBytes = 1 << 20;
    // However slowly an answer trickles in, it is given up after this long.
    static constexpr int defaultDeadline = 30000;
    void setDeadline(int milliseconds) { m_deadline = milliseconds; }
    // The shortest time between two requests.
    static constexpr int minimumInterval = 1000;

    static QUrl searchUrl(const QString &endpoint, const OWLocalSearchRequest &request);
    // Reads an answer; false with `error` set when it names no place.
    static bool parseAnswer(const QByteArray &answer, OWLocalSearchResponse *response,
                            QString *error);

signals:
    // A request left for the service (for the log of what was sent). `sentAt` is the
    // monotonic clock's reading in milliseconds (QElapsedTimer::msecsSinceReference) that the
    // pacing of the next request is measured from.
    void requestSent(const QUrl &url, qint64 sentAt);

private:
    struct LookUp
    {
        OWLocalSearchRequest request;
        QPointer<QObject> context;
        Completion completion;
    };

    void takeTurn();
    void send(LookUp lookUp);
    void finished(QNetworkReply *reply, const LookUp &lookUp, const QString &endpoint);
    void answerLater(LookUp lookUp, const QByteArray &answer);
    void failLater(LookUp lookUp, const QString &error);
    static void complete(const LookUp &lookUp, const OWLocalSearchResponse &response,
                         const QString &error);

    QNetworkAccessManager *m_network;
    OWAddressSearchCache m_cache;
    bool m_enabled = true;
    std::list<LookUp> m_waiting;
    QList<QPointer<QNetworkReply>> m_underWay;
    QElapsedTimer m_lastSent;
    int m_deadline = defaultDeadline;
    QTimer m_nextTurn;
};
