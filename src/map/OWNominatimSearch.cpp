/*
 * Looks up addresses at a search service, one request at a time with a minimum interval between
 * sends. startWithRequest() answers from the cache where it can and otherwise queues the look-up;
 * takeTurn() sends from the queue's front, waking itself by timer when it is too early. finished()
 * parses the reply, stores readable answers and hands the result to complete(), which every
 * outcome that is reported passes through. Turning the search off drops what waits and aborts what
 * is under way.
 */
#include "map/OWNominatimSearch.h"

#include "map/OWMapEndpoints.h"
#include "map/OWReplyGuard.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <cmath>

namespace {
// In milliseconds: a transfer that makes no progress for 15 seconds is aborted.
constexpr int transferTimeout = 15000;
// The region shown around a place the service gives no extent for.
constexpr double pointSpan = 0.005;

QByteArray encoded(const QString &value)
{
    // Everything but the unreserved characters, so that "+", "&", "#" and "=" in an address
    // reach the service as themselves.
    return QUrl::toPercentEncoding(value);
}

// Fixed notation with a point in every locale, never an exponent: 0.00001 becomes "0.000010".
QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 6);
}
} // namespace

OWNominatimSearch::OWNominatimSearch(const QString &cacheFolder, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_cache(cacheFolder)
{
    m_nextTurn.setSingleShot(true);
    // A coarse timer may fire a little early; takeTurn() would then find the interval not yet over
    // and have to wait again.
    m_nextTurn.setTimerType(Qt::PreciseTimer);
    connect(&m_nextTurn, &QTimer::timeout, this, &OWNominatimSearch::takeTurn);
}

OWNominatimSearch::~OWNominatimSearch()
{
    // Aborts the replies while the object is still whole, so that none of them reaches finished()
    // during destruction.
    setEnabled(false);
}

void OWNominatimSearch::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (enabled)
        return;
    // Look-ups dropped here, waiting or under way, never have their completion called.
    m_waiting.clear();
    m_nextTurn.stop();
    const auto underWay = std::exchange(m_underWay, {});
    for (const QPointer<QNetworkReply> &reply : underWay) {
        if (reply) {
            // abort() emits finished at once, so the reply must be disconnected first, or
            // finished() would run and complete the look-up. As finished() no longer sees the
            // reply, it is released here.
            reply->disconnect(this);
            reply->abort();
            reply->deleteLater();
        }
    }
}

QUrl OWNominatimSearch::searchUrl(const QString &endpoint, const OWLocalSearchRequest &request)
{
    QString base = endpoint.trimmed();
    // An endpoint may be given with or without slashes at its end; both lead to the same path.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QUrl url(base + QStringLiteral("/search"));
    // One result is enough, since parseAnswer() reads only the first.
    QByteArray query = "q=" + encoded(request.naturalLanguageQuery) + "&format=jsonv2&limit=1";
    const OWCoordinateRegion &region = request.region;
    if (region.isValid()) {
        // A region near the edge of the map can reach past it: a west of -181.5 is sent as
        // -180.000000. The box only steers the search towards what the map shows.
        const double west = std::clamp(region.west(), -180.0, 180.0);
        const double east = std::clamp(region.east(), -180.0, 180.0);
        const double south = std::clamp(region.south(), -90.0, 90.0);
        const double north = std::clamp(region.north(), -90.0, 90.0);
        query += "&viewbox=" + number(west) + ',' + number(south) + ',' + number(east) + ',' +
                 number(north);
    }
    // The text is already percent-encoded and plain ASCII, so strict mode takes it as it stands,
    // without trying to correct it.
    url.setQuery(QString::fromLatin1(query), QUrl::StrictMode);
    return url;
}

// `response` is filled only on success and `error` only on failure; both pointers must be valid.
bool OWNominatimSearch::parseAnswer(const QByteArray &answer, OWLocalSearchResponse *response,
                                    QString *error)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(answer, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray()) {
        *error = parseError.error != QJsonParseError::NoError
                     ? tr("The search service's answer could not be read (%1).")
                           .arg(parseError.errorString())
                     : tr("The search service's answer could not be read (not a list).");
        return false;
    }
    const QJsonArray places = document.array();
    if (places.isEmpty()) {
        *error = tr("No place was found for this address.");
        return false;
    }
    const QJsonObject first = places.first().toObject();
    bool latitudeOk = false;
    bool longitudeOk = false;
    // The service writes coordinates as strings. A JSON number would give an empty text here and
    // count as no position.
    const double latitude = first.value(QLatin1String("lat")).toString().toDouble(&latitudeOk);
    const double longitude = first.value(QLatin1String("lon")).toString().toDouble(&longitudeOk);
    // "nan" and "inf" read as numbers too: only finite ones on the earth are a position.
    if (!latitudeOk || !longitudeOk || !OWCoordinate{latitude, longitude}.isValid()) {
        *error = tr("The search service's answer gives no position for the place.");
        return false;
    }
    OWMapItem item;
    item.name = first.value(QLatin1String("display_name")).toString();
    item.placemark = {latitude, longitude};

    // The extent as "south", "north", "west", "east".
    const QJsonArray box = first.value(QLatin1String("boundingbox")).toArray();
    double bounds[4] = {};
    // The loop ends at the first bound that can't be read. The region is computed even then, from
    // zeros in part, but the check of boxOk below discards it in favour of a small one around the
    // place.
    bool boxOk = box.size() == 4;
    for (int i = 0; boxOk && i < 4; ++i)
        bounds[i] = box.at(i).toString().toDouble(&boxOk);
    OWCoordinateRegion region =
        OWCoordinateRegion::fromBounds(bounds[0], bounds[1], bounds[2], bounds[3]);
    if (!boxOk || !region.isValid())
        region = {item.placemark, {pointSpan, pointSpan}};
    response->mapItems = {item};
    response->boundingRegion = region;
    return true;
}

// Refusals and cached answers are queued rather than delivered from within this call, so the
// caller can finish its own set-up first. A cached answer skips both the queue and the interval.
void OWNominatimSearch::startWithRequest(const OWLocalSearchRequest &request, QObject *context,
                                         Completion completionHandler)
{
    LookUp lookUp{request, context, std::move(completionHandler)};
    if (!m_enabled) {
        failLater(std::move(lookUp), tr("Online look-ups are turned off."));
        return;
    }
    if (request.naturalLanguageQuery.trimmed().isEmpty()) {
        failLater(std::move(lookUp), tr("The address is empty."));
        return;
    }
    if (auto answer =
            m_cache.answer(OWMapEndpoints::searchEndpoint(), request.naturalLanguageQuery)) {
        answerLater(std::move(lookUp), *answer);
        return;
    }
    // A newer look-up under the same key takes the place of one that still waits.
    auto same = std::find_if(m_waiting.begin(), m_waiting.end(), [&](const LookUp &waiting) {
        // The newer look-up keeps the older one's place in the queue, and the older completion is
        // never called. Look-ups without a key never replace each other.
        return !request.key.isEmpty() && waiting.request.key == request.key;
    });
    if (same != m_waiting.end())
        *same = std::move(lookUp);
    else
        m_waiting.push_back(std::move(lookUp));
    takeTurn();
}

// Sends what may be sent now. The first look-up goes at once, as m_lastSent is not yet valid;
// sending restarts that clock, so the next pass normally starts the timer for the rest of the
// interval and returns. Look-ups whose asker is gone or whose answer is cached leave the queue
// without using up a turn.
void OWNominatimSearch::takeTurn()
{
    while (!m_waiting.empty()) {
        if (m_lastSent.isValid() && m_lastSent.elapsed() < minimumInterval) {
            if (!m_nextTurn.isActive())
                m_nextTurn.start(int(minimumInterval - m_lastSent.elapsed()));
            return;
        }
        LookUp lookUp = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (lookUp.context.isNull())
            continue; // nobody waits for this one any more
        // The same address may have been answered while this one waited.
        if (auto answer = m_cache.answer(OWMapEndpoints::searchEndpoint(),
                                         lookUp.request.naturalLanguageQuery)) {
            answerLater(std::move(lookUp), *answer);
            continue;
        }
        send(std::move(lookUp));
    }
}

void OWNominatimSearch::send(LookUp lookUp)
{
    // Read once and passed on to finished(), so that the answer is stored under the service that
    // gave it, even if the preference changes meanwhile.
    const QString endpoint = OWMapEndpoints::searchEndpoint();
    const QUrl url = searchUrl(endpoint, lookUp.request);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, OWMapEndpoints::userAgent());
    request.setRawHeader("Accept", "application/json");
    request.setRawHeader("Accept-Language", QLocale().uiLanguages().join(u',').toUtf8());
    request.setTransferTimeout(transferTimeout);
    OWReplyGuard::prepare(request);
    m_lastSent.start();
    QNetworkReply *reply = m_network->get(request);
    OWReplyGuard::watch(reply, maximumAnswerBytes, m_deadline);
    m_underWay.append(reply);
    emit requestSent(url, m_lastSent.msecsSinceReference());
    connect(
        reply, &QNetworkReply::finished, this,
        [this, reply, lookUp = std::move(lookUp), endpoint] { finished(reply, lookUp, endpoint); });
}

void OWNominatimSearch::finished(QNetworkReply *reply, const LookUp &lookUp,
                                 const QString &endpoint)
{
    m_underWay.removeAll(reply);
    reply->deleteLater();
    // Asked before the reply's own error, so that the guard's reason is the one shown.
    if (const QString stopped = OWReplyGuard::stopReason(reply); !stopped.isEmpty()) {
        complete(lookUp, {}, stopped);
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        // The status is 0 when no HTTP answer came at all, as with an unknown host; Qt's own
        // description is then used. Otherwise the text reads like "The search service answered 503
        // Service Unavailable."
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QString reason =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        complete(lookUp, {},
                 status != 0 ? tr("The search service answered %1 %2.").arg(status).arg(reason)
                             : reply->errorString());
        return;
    }
    const QByteArray answer = reply->readAll();
    OWLocalSearchResponse response;
    QString error;
    const bool found = parseAnswer(answer, &response, &error);
    // A readable answer is kept, also one that found nothing; a broken one is asked again.
    if (found || QJsonDocument::fromJson(answer).isArray())
        m_cache.store(endpoint, lookUp.request.naturalLanguageQuery, answer, found);
    complete(lookUp, response, error);
}

void OWNominatimSearch::answerLater(LookUp lookUp, const QByteArray &answer)
{
    // The stored text is parsed again rather than kept as a result, so an address known to have
    // found nothing gives the same message as the first time.
    QMetaObject::invokeMethod(
        this,
        [lookUp = std::move(lookUp), answer] {
            OWLocalSearchResponse response;
            QString error;
            parseAnswer(answer, &response, &error);
            complete(lookUp, response, error);
        },
        Qt::QueuedConnection);
}

void OWNominatimSearch::failLater(LookUp lookUp, const QString &error)
{
    QMetaObject::invokeMethod(
        this, [lookUp = std::move(lookUp), error] { complete(lookUp, {}, error); },
        Qt::QueuedConnection);
}

// The context is checked at delivery, since the asker may have been destroyed while the request
// was under way. Failures come with an empty response and the reason in `error`.
void OWNominatimSearch::complete(const LookUp &lookUp, const OWLocalSearchResponse &response,
                                 const QString &error)
{
    // The asker is gone: nobody waits for the answer.
    if (lookUp.context.isNull() || !lookUp.completion)
        return;
    lookUp.completion(response, error);
}
