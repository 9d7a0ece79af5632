// The map library on its own: the address search client and the tile map, against a local
// stand-in for the online services.

#include "AppTestMain.h"
#include "LocalHttpServer.h"
#include "config/OWBuildSettings.h"
#include "map/OWNominatimSearch.h"
#include "map/OWTileLoader.h"
#include "map/OWTileMapView.h"
#include "model/OWClock.h"
#include "model/OWUserDefaults.h"
#include "widgets/OWMapAnnotation.h"
#include "widgets/OWPinAnnotationView.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QLabel>
#include <QNetworkDiskCache>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrlQuery>

#include <memory>

// Drives the address search client and the tile map against an HTTP server that runs inside the
// test process. init() gives every test, and every data row, a fresh cache folder and server, and
// points the search endpoint in the user defaults at that server. The server's handler reads
// m_searchAnswer, m_tilesFail and m_tileHeaders when a request comes in, so a test can change the
// answers while a client is alive. Search tests go through lookUp() and map tests through
// makeMap(). Results come through the event loop, so tests poll for them, and checks that nothing
// happens wait a fixed time first.
Q_DECLARE_METATYPE(LocalHttpServer::Response)

namespace {

// Coordinates are strings, not numbers, and the bounding box runs south, north, west, east. Some
// failure rows reuse this good body, so that the transport alone can be what makes them fail.
const QByteArray parisAnswer =
    R"([{"place_id":1,"lat":"48.8566","lon":"2.3522","display_name":"Paris, France",)"
    R"("boundingbox":["48.8156","48.9022","2.2242","2.4699"]}])";

// What a look-up's callback leaves for the test. done separates a look-up that was never answered,
// such as one dropped while waiting, from one answered with an error.
struct Outcome
{
    bool done = false;
    OWLocalSearchResponse response;
    QString error;
};

// An annotation with a fixed place. The subtitle is the same for each pin, so a tool tip reads as
// the title, a line break and "somewhere".
class Pin : public OWMapAnnotation
{
public:
    Pin(OWCoordinate where, QString name) : m_where(where), m_name(std::move(name)) {}
    OWCoordinate coordinate() const override { return m_where; }
    QString title() const override { return m_name; }
    QString subtitle() const override { return QStringLiteral("somewhere"); }

private:
    OWCoordinate m_where;
    QString m_name;
};

// Hands out pin views the way a map's delegate is expected to: first from the map's store of
// unused views, then newly made. The counters let a test tell the two ways apart.
class PinMaker : public OWMapViewDelegate
{
public:
    OWPinAnnotationView *mapView(OWMapView *sender, OWMapAnnotation *annotation) override
    {
        ++asked;
        // The identifier must be the one new views are made with below, or the lookup would have
        // nothing to match. A reused view is bound to the new annotation before it is returned,
        // and the pin test checks through the tool tip that it speaks for the new place.
        if (auto *view = sender->dequeueReusableAnnotationViewWithIdentifier("pin")) {
            ++reused;
            view->setAnnotation(annotation);
            return view;
        }
        return new OWPinAnnotationView(annotation, QStringLiteral("pin"), sender);
    }
    int asked = 0;
    int reused = 0;
};

// Undoes the percent-encoding of one query item. QUrlQuery leaves a plus sign as it is rather than
// reading it as a space, so a "+" in the result was really sent as a plus. A missing item comes
// back as an empty string.
QString decodedQueryItem(const LocalHttpServer::Request &request, const QString &name)
{
    return QUrlQuery(QString::fromLatin1(request.rawQuery()))
        .queryItemValue(name, QUrl::FullyDecoded);
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and around
// each of its data rows. A slot whose name ends in _data fills the table for the test of the same
// name.
class TestMap : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> openedUrls;

public slots:
    // Must be a slot, because QDesktopServices calls it by name. Being public keeps Qt Test from
    // running it as a test.
    void openUrl(const QUrl &url) { openedUrls.append(url); }

private:
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<LocalHttpServer> m_server;
    // Sent for paths that start with "/search". The handler copies it for each request, so a
    // change applies from the next request on.
    LocalHttpServer::Response m_searchAnswer;
    // While set, the handler marks each tile answer to be dropped, which the map sees as a network
    // failure and not as an HTTP error.
    bool m_tilesFail = false;
    QList<std::pair<QByteArray, QByteArray>> m_tileHeaders;

    // Starts a look-up and returns at once with done still false. The callback shares ownership of
    // the outcome, so a caller may ignore the result or leave its scope early without leaving the
    // callback a dangling pointer. Of the look-ups still waiting that share a key, the newest
    // replaces the older one.
    std::shared_ptr<Outcome> lookUp(OWLocalSearch &search, const QString &address,
                                    const QString &key = {}, OWCoordinateRegion region = {})
    {
        auto outcome = std::make_shared<Outcome>();
        search.startWithRequest(
            {address, region, key}, this,
            [outcome](const OWLocalSearchResponse &response, const QString &error) {
                outcome->done = true;
                outcome->response = response;
                outcome->error = error;
            });
        return outcome;
    }

    // Builds a map that is not shown yet. Maps made within one test share the "tiles" folder, so a
    // second map can find what the first one cached. The imagery template puts {y} before {x}, the
    // reverse of the street map, and an empty template means no imagery. At 400 by 300 the centre
    // is (200, 150), the point the wheel and drag tests use.
    std::unique_ptr<OWTileMapView> makeMap(bool withImagery = true)
    {
        OWTileMapView::Endpoints endpoints{
            m_server->url() + QStringLiteral("/tiles/{z}/{x}/{y}.png"),
            withImagery ? m_server->url() + QStringLiteral("/imagery/{z}/{y}/{x}") : QString(),
            QStringLiteral("Imagery by the Test Survey")};
        auto map = std::make_unique<OWTileMapView>(endpoints, m_cache->filePath("tiles"), nullptr);
        map->resize(400, 300);
        return map;
    }

    // Gives false if the window is not exposed in time, so callers wrap it in QVERIFY. Until a
    // window is exposed it need not be painted, and a test that expects tiles could wait for
    // nothing.
    static bool show(QWidget &widget)
    {
        widget.show();
        return QTest::qWaitForWindowExposed(&widget);
    }

private slots:
    void init()
    {
        m_cache = std::make_unique<QTemporaryDir>();
        m_searchAnswer = {.body = parisAnswer};
        m_tilesFail = false;
        m_tileHeaders.clear();
        // Paths outside "/search" get a tile, so street map and imagery requests are answered
        // alike and told apart later by their path. The delay keeps a tile under way for a while,
        // which lets downloads overlap and gives mostAtOnce() something to count.
        m_server = std::make_unique<LocalHttpServer>([this](const LocalHttpServer::Request &r) {
            if (r.path().startsWith("/search"))
                return m_searchAnswer;
            LocalHttpServer::Response tile{.contentType = "image/png",
                                           .body = LocalHttpServer::png(Qt::darkCyan),
                                           .headers = m_tileHeaders,
                                           .delay = 30};
            if (m_tilesFail)
                tile.drop = true;
            return tile;
        });
        // Without this, look-ups would go to whatever endpoint the defaults hold. It is set again
        // each time because the server is a new one.
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::MapSearchEndpoint,
                                                        m_server->url());
        OWClock::setNowForTesting({});
    }

    // A failed check returns from the test at once, so the clock is put back here rather than at
    // the end of the tests that move it.
    void cleanup() { OWClock::setNowForTesting({}); }

    // --- Address search ------------------------------------------------------------------

    void aLookUpAsksTheServiceAndReadsItsAnswer()
    {
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        // Left unescaped, "&" would end the item, "#" would start a fragment and cut off the rest,
        // and "+" could be read as a space. The accented letter has to survive as UTF-8.
        const QString address =
            QStringLiteral("12 Rue de l'Église & Fils, 75001 Paris #3 + annexe");
        const auto outcome =
            lookUp(search, address, {}, OWCoordinateRegion::fromBounds(48.75, 48.85, 2.2, 2.4));
        QTRY_VERIFY(outcome->done);

        QCOMPARE(m_server->requests().size(), 1);
        const LocalHttpServer::Request &request = m_server->requests().first();
        QCOMPARE(request.path(), QByteArray("/search"));
        QCOMPARE(decodedQueryItem(request, "q"), address);
        // Nothing of the address can be mistaken for a separator or a space.
        const QByteArray q = request.rawQuery().split('&').first();
        // The raw item is the first of the query, so this check depends on the client putting q
        // first.
        QVERIFY2(!q.contains('+') && !q.contains('#') && !q.contains(' '), q.constData());
        QCOMPARE(decodedQueryItem(request, "format"), QStringLiteral("jsonv2"));
        QCOMPARE(decodedQueryItem(request, "limit"), QStringLiteral("1"));
        // fromBounds() takes south, north, west, east, while the viewbox is west, south, east,
        // north with six decimals: (48.75, 48.85, 2.2, 2.4) becomes 2.2, 48.75, 2.4, 48.85.
        QCOMPARE(decodedQueryItem(request, "viewbox"),
                 QStringLiteral("2.200000,48.750000,2.400000,48.850000"));
        const QByteArray agent = request.headers.value("user-agent");
        QVERIFY2(agent.startsWith("Belvane/" BELVANE_VERSION) &&
                     agent.contains(BELVANE_SUPPORT_EMAIL),
                 agent.constData());

        QVERIFY2(outcome->error.isEmpty(), qPrintable(outcome->error));
        QCOMPARE(outcome->response.mapItems.size(), 1);
        QCOMPARE(outcome->response.mapItems.first().placemark, (OWCoordinate{48.8566, 2.3522}));
        QCOMPARE(outcome->response.mapItems.first().name, QStringLiteral("Paris, France"));
        const OWCoordinateRegion box = outcome->response.boundingRegion;
        // The edges are compared with a tolerance, since working them out from a centre and a span
        // can round the last digits.
        QVERIFY(qFuzzyCompare(box.south(), 48.8156) && qFuzzyCompare(box.north(), 48.9022));
        QVERIFY(qFuzzyCompare(box.west(), 2.2242) && qFuzzyCompare(box.east(), 2.4699));
    }

    // Each row gives what the server answers, whether it is stopped first, and a piece of the
    // error text to expect, matched without regard to case. In the last row the server is stopped,
    // so its status and body are never sent.
    void failedLookUpsSayWhy_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<QString>("reason");
        QTest::newRow("server error") << 500 << QByteArray("oops") << false << "500";
        // Broken off in the middle of a value, so it does not parse. The next row parses but is an
        // object instead of a list, and both end in the same message.
        QTest::newRow("malformed JSON")
            << 200 << QByteArray("[{\"lat\":") << false << "could not be read";
        QTest::newRow("not a list")
            << 200 << QByteArray("{\"error\":1}") << false << "could not be read";
        QTest::newRow("nothing found") << 200 << QByteArray("[]") << false << "No place";
        QTest::newRow("no position")
            << 200 << QByteArray(R"([{"display_name":"x"}])") << false << "no position";
        // Qt's text-to-number conversion accepts "nan" and "inf", so a successful conversion is
        // not enough: the client must also refuse values that are not finite. This row spoils the
        // latitude and the next one the longitude, so both have to be checked.
        QTest::newRow("not a number")
            << 200 << QByteArray(R"([{"lat":"nan","lon":"2.35","display_name":"x"}])") << false
            << "no position";
        QTest::newRow("infinite") << 200
                                  << QByteArray(
                                         R"([{"lat":"48.8","lon":"inf","display_name":"x"}])")
                                  << false << "no position";
        QTest::newRow("no network") << 200 << parisAnswer << true << "refused";
    }

    void failedLookUpsSayWhy()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stopped);
        QFETCH(QString, reason);
        m_searchAnswer = {.status = status, .body = body};
        if (stopped)
            m_server->stop();
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        const auto outcome = lookUp(search, QStringLiteral("1 Nowhere Road"));
        QTRY_VERIFY(outcome->done);
        QVERIFY(outcome->response.mapItems.isEmpty());
        QVERIFY2(outcome->error.contains(reason, Qt::CaseInsensitive), qPrintable(outcome->error));
    }

    void answersAreHeldWithinBounds_data()
    {
        QTest::addColumn<LocalHttpServer::Response>("answer");
        QTest::addColumn<QString>("reason");
        // An opening bracket followed by blanks without end is still the start of valid JSON, so a
        // parser has nothing to object to and it takes a count of the bytes to end it.
        QTest::newRow("endless") << LocalHttpServer::Response{.body = "[",
                                                              .stream = QByteArray(16384, ' ')}
                                 << "larger than";
        // The body is a small, good answer, and the announced length of 50 << 20 = 52,428,800
        // bytes is what must get it refused.
        QTest::newRow("announced too large")
            << LocalHttpServer::Response{.body = parisAnswer, .claimedLength = 50 << 20}
            << "larger than";
        // Data keeps coming in tiny pieces, so neither a limit on size nor one on silence would
        // end it soon. It takes a deadline for the whole answer.
        QTest::newRow("trickling")
            << LocalHttpServer::Response{.body = "[", .stream = " ", .streamEvery = 100}
            << "did not answer within";
        // Qt Test fills the table before init() starts the server for the row, so the port is not
        // known here and the test body writes it in.
        QTest::newRow("redirected to another host")
            << LocalHttpServer::Response{.status = 302,
                                         .body = "",
                                         .headers = {{"Location", "http://localhost:1/search"}}}
            << "another server";
    }

    void answersAreHeldWithinBounds()
    {
        QFETCH(LocalHttpServer::Response, answer);
        QFETCH(QString, reason);
        for (auto &[name, value] : answer.headers) {
            if (name == "Location") // the same port, under another name of this computer
                value.replace(":1/", ':' + QByteArray::number(QUrl(m_server->url()).port()) + '/');
        }
        m_searchAnswer = answer;
        const QString folder = m_cache->filePath("search");
        OWNominatimSearch search(folder, nullptr);
        // Short, so that the trickling row ends well within the ten seconds allowed below.
        search.setDeadline(1500);
        const auto outcome = lookUp(search, QStringLiteral("3 Endless Lane"));
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done, 10000);
        QVERIFY(outcome->response.mapItems.isEmpty());
        QVERIFY2(outcome->error.contains(reason), qPrintable(outcome->error));
        // In the redirect row the target is this same server under "/search", so following it
        // would show up here as a second request.
        QCOMPARE(m_server->requestsUnder("/search").size(), 1);
        // Nothing of it is kept: the next look-up asks again. It waits for its turn (one
        // search a second) before it is sent, so it gets a deadline that a slow machine meets.
        m_searchAnswer = {.body = parisAnswer};
        search.setDeadline(30000);
        // The address is the same as before on purpose: if the failure had been cached, it would
        // be answered from there and the count below would stay at 1.
        const auto again = lookUp(search, QStringLiteral("3 Endless Lane"));
        QTRY_VERIFY_WITH_TIMEOUT(again->done, 5000);
        QCOMPARE(again->response.mapItems.size(), 1);
        QCOMPARE(m_server->requestsUnder("/search").size(), 2);
    }

    void aRedirectOnTheSameHostIsFollowed()
    {
        m_searchAnswer = {.status = 302,
                          .body = "",
                          .headers = {{"Location", m_server->url().toUtf8() + "/search/moved"}}};
        // The handler from init() would answer "/search/moved" with the same redirect again,
        // because it matches by the start of the path. This one matches the moved path exactly,
        // which ends the chain after one step.
        m_server->setHandler([this](const LocalHttpServer::Request &r) {
            if (r.path() == "/search/moved")
                return LocalHttpServer::Response{.body = parisAnswer};
            return m_searchAnswer;
        });
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        const auto outcome = lookUp(search, QStringLiteral("4 Moved Street"));
        QTRY_VERIFY(outcome->done);
        QVERIFY2(outcome->error.isEmpty(), qPrintable(outcome->error));
        QCOMPARE(outcome->response.mapItems.size(), 1);
    }

    void tilesAreHeldWithinBoundsAndNeverCached_data()
    {
        QTest::addColumn<LocalHttpServer::Response>("answer");
        QTest::addColumn<QString>("reason");
        const QByteArray png = LocalHttpServer::png(Qt::darkCyan);
        // A complete image comes first, so the loader could have decoded what it had. The tile
        // must fail for the bytes that follow.
        QTest::newRow("endless") << LocalHttpServer::Response{.contentType = "image/png",
                                                              .body = png,
                                                              .stream = QByteArray(65536, 'x')}
                                 << "larger than";
        // 3LL << 30 is 3,221,225,472, above the largest signed 32-bit value of 2,147,483,647. A
        // length kept in an int would turn negative and slip under a limit, and without LL the
        // shift itself would overflow.
        QTest::newRow("announced too large")
            << LocalHttpServer::Response{.contentType = "image/png",
                                         .body = png,
                                         .claimedLength = 3LL << 30}
            << "larger than";
        // Ten bytes hold the eight-byte PNG signature and little more, so no image can come of
        // them before the deadline.
        QTest::newRow("trickling") << LocalHttpServer::Response{.contentType = "image/png",
                                                                .body = png.left(10),
                                                                .stream = "x",
                                                                .streamEvery = 100}
                                   << "did not answer within";
    }

    void tilesAreHeldWithinBoundsAndNeverCached()
    {
        QFETCH(LocalHttpServer::Response, answer);
        QFETCH(QString, reason);
        // Captures the answer by value, because the server keeps the handler after this test's
        // local variables are gone.
        m_server->setHandler([answer](const LocalHttpServer::Request &) { return answer; });
        const QString folder = m_cache->filePath("tiles");
        OWTileLoader loader(folder, nullptr);
        loader.setDeadline(1500);
        QSignalSpy failed(&loader, &OWTileLoader::tileFailed);
        QSignalSpy loaded(&loader, &OWTileLoader::tileLoaded);
        // The last three numbers match the zoom, column and row in the address below. The loader
        // is given key and address together, so the test must keep them in step.
        const OWTileKey key{0, 3, 4, 2};
        loader.setWanted({{key, QUrl(m_server->url() + QStringLiteral("/tiles/3/4/2.png"))}});
        QTRY_COMPARE_WITH_TIMEOUT(failed.size(), 1, 10000);
        // The second argument of tileFailed carries the reason as text.
        QVERIFY2(failed.first().at(1).toString().contains(reason),
                 qPrintable(failed.first().at(1).toString()));
        QCOMPARE(loaded.size(), 0);
        // A failed tile must give its download place back. Otherwise a few failures would use up
        // the places and no further tile could load.
        QCOMPARE(loader.downloadsUnderWay(), 0);
        // Adds up every file below the folder, so a partly written download counts too. What is
        // left on disk may not exceed the size of one largest tile.
        qint64 cached = 0;
        QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            files.next();
            cached += files.fileInfo().size();
        }
        QVERIFY2(cached <= OWTileLoader::maximumTileBytes, qPrintable(QString::number(cached)));
        // A second cache object on the same folder looks the address up independently of the
        // loader. Invalid metadata means there is no entry for it.
        QNetworkDiskCache cache;
        cache.setCacheDirectory(folder);
        QVERIFY(
            !cache.metaData(QUrl(m_server->url() + QStringLiteral("/tiles/3/4/2.png"))).isValid());
    }

    void answersAreCachedOnDisk()
    {
        // The first client lives in an inner scope, so it is gone before another opens the same
        // folder. What the later client knows can then come from disk alone.
        const QString folder = m_cache->filePath("search");
        {
            OWNominatimSearch search(folder, nullptr);
            const auto first = lookUp(search, QStringLiteral("1 Main Street, Springfield"));
            QTRY_VERIFY(first->done);
            // The same address, spaced and written differently, is the same look-up.
            const auto again = lookUp(search, QStringLiteral("  1 main street,   SPRINGFIELD "));
            QTRY_VERIFY(again->done);
            QCOMPARE(again->response.mapItems.size(), 1);
        }
        // Two look-ups, one request: the second was answered from the cache although its case and
        // spacing differ.
        QCOMPARE(m_server->requests().size(), 1);

        // A later run reads the same cache, for a week and more.
        OWClock::setNowForTesting(QDateTime::currentDateTimeUtc().addDays(8));
        OWNominatimSearch later(folder, nullptr);
        const auto cached = lookUp(later, QStringLiteral("1 Main Street, Springfield"));
        QTRY_VERIFY(cached->done);
        QCOMPARE(cached->response.mapItems.size(), 1);
        QCOMPARE(m_server->requests().size(), 1);

        // A month on, the answer is asked for again.
        OWClock::setNowForTesting(QDateTime::currentDateTimeUtc().addDays(31));
        // The shift counts from the real date and not from the earlier setting, so the clock
        // stands at 31 days and not 39.
        const auto stale = lookUp(later, QStringLiteral("1 Main Street, Springfield"));
        QTRY_VERIFY(stale->done);
        QCOMPARE(m_server->requests().size(), 2);
    }

    void failuresAreNotCachedAndEmptyAnswersOnlyForADay()
    {
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        // QTRY_VERIFY returns nothing on failure and so cannot be used in a lambda that gives a
        // bool. qWaitFor reports success to the QVERIFY around the call. Five seconds leaves room
        // for the pacing between requests.
        auto ask = [&] {
            const auto outcome = lookUp(search, QStringLiteral("2 Main Street"));
            return QTest::qWaitFor([&] { return outcome->done; }, 5000);
        };
        m_searchAnswer = {.status = 503, .body = "busy"};
        QVERIFY(ask());
        m_searchAnswer = {.body = "[]"};
        QVERIFY(ask());
        QVERIFY(ask());
        // The 503 is request 1 and is not kept, so the next look-up sends request 2. That empty
        // list is kept, so the third look-up sends nothing.
        QCOMPARE(m_server->requests().size(), 2);
        // 25 hours, one more than an empty answer is kept for. A found place would still be served
        // from the cache at this age.
        OWClock::setNowForTesting(QDateTime::currentDateTimeUtc().addSecs(25 * 3600));
        QVERIFY(ask());
        QCOMPARE(m_server->requests().size(), 3);
    }

    void atMostOneRequestASecondAndTheNewestWaitingWins()
    {
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        // The pacing is the client's promise, so it is measured on the client's clock at the
        // moment each request is handed over; the server's arrival times add the scheduling
        // delays of a busy machine on top.
        QList<qint64> sentAt;
        connect(&search, &OWNominatimSearch::requestSent, this,
                [&sentAt](const QUrl &, qint64 at) { sentAt.append(at); });
        // The first goes out at once and the others wait. The third and fourth share key "C", so
        // the fourth takes the third's place, while the look-up under "B" keeps its own. Three of
        // the four are sent, in the order asked.
        const auto first = lookUp(search, QStringLiteral("1 First Street"), "A");
        const auto second = lookUp(search, QStringLiteral("2 Second Street"), "B");
        const auto replaced = lookUp(search, QStringLiteral("3 Third Street"), "C");
        const auto newest = lookUp(search, QStringLiteral("4 Fourth Street"), "C");
        QTRY_VERIFY_WITH_TIMEOUT(newest->done, 6000);
        QVERIFY(first->done && second->done);
        // Gives a late answer time to arrive, so that the check below means dropped and not merely
        // slow.
        QTest::qWait(200);
        QVERIFY(!replaced->done); // dropped without an answer

        const QList<LocalHttpServer::Request> requests = m_server->requests();
        QCOMPARE(requests.size(), 3);
        QCOMPARE(decodedQueryItem(requests[0], "q"), QStringLiteral("1 First Street"));
        QCOMPARE(decodedQueryItem(requests[1], "q"), QStringLiteral("2 Second Street"));
        QCOMPARE(decodedQueryItem(requests[2], "q"), QStringLiteral("4 Fourth Street"));
        QCOMPARE(sentAt.size(), 3);
        // Three sendings give two gaps, and each must reach the minimum interval on its own, not
        // just on average.
        for (qsizetype i = 1; i < sentAt.size(); ++i) {
            const qint64 gap = sentAt[i] - sentAt[i - 1];
            QVERIFY2(gap >= OWNominatimSearch::minimumInterval, qPrintable(QString::number(gap)));
        }
    }

    void nothingIsSentWhileDisabledOrForAnEmptyAddress()
    {
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        // Blanks alone count as an empty address. The look-up is still answered, with an error, so
        // an asker is not left waiting.
        const auto blank = lookUp(search, QStringLiteral("   "));
        QTRY_VERIFY(blank->done);
        QVERIFY(blank->response.mapItems.isEmpty() && !blank->error.isEmpty());

        // One goes out, one waits; turning the service off drops the one that waits.
        lookUp(search, QStringLiteral("1 First Street"));
        const auto waiting = lookUp(search, QStringLiteral("2 Second Street"));
        // Once the first request has arrived, the second is known to be waiting for its turn when
        // the service is turned off.
        QTRY_COMPARE(m_server->requests().size(), 1);
        search.setEnabled(false);
        // Asked while off, a look-up gets an error. The one already waiting is dropped without an
        // answer, so an asker must not count on a callback after setEnabled(false).
        const auto off = lookUp(search, QStringLiteral("3 Third Street"));
        QTRY_VERIFY(off->done);
        QVERIFY(!off->error.isEmpty());
        // Longer than the one-second pacing, so the waiting look-up would have been sent by now
        // had it been kept.
        QTest::qWait(1300);
        QVERIFY(!waiting->done);
        QCOMPARE(m_server->requests().size(), 1);
    }

    void noAnswerReachesAnAskerThatIsGone()
    {
        OWNominatimSearch search(m_cache->filePath("search"), nullptr);
        // Declared outside the asker's scope, so the callback's reference would still be valid if
        // it were called by mistake.
        bool answered = false;
        {
            QObject asker;
            search.startWithRequest(
                {QStringLiteral("1 First Street"), {}, {}}, &asker,
                [&](const OWLocalSearchResponse &, const QString &) { answered = true; });
        }
        // The asker was destroyed before the event loop ran again. This gives the local server
        // time to answer and the client time to deliver, if it were going to.
        QTest::qWait(300);
        QVERIFY(!answered);
    }

    // --- Tile map --------------------------------------------------------------------------

    void tilesComeFromTheTileEndpointTwoAtATime()
    {
        auto map = makeMap();
        map->setRegion(OWCoordinateRegion::fromBounds(48.8156, 48.9022, 2.2242, 2.4699), false);
        QVERIFY(show(*map));
        QTRY_VERIFY(!m_server->requestsUnder("/tiles/").isEmpty());
        // Six requests are more than may run at once, so the limit checked below has really been
        // put to use.
        QTRY_VERIFY_WITH_TIMEOUT(m_server->requestsUnder("/tiles/").size() >= 6, 5000);
        QVERIFY(m_server->mostAtOnce() <= OWTileLoader::maximumDownloads);
        QVERIFY(m_server->mostAtOnce() >= 1);
        // The map's zoom can be fractional but tiles exist at whole levels, so the nearest one is
        // expected: 11.3 gives 11. The slash after the number below keeps level 1 from matching
        // level 12.
        const int z = int(std::round(map->zoomLevel()));
        for (const auto &request : m_server->requestsUnder("/tiles/")) {
            QVERIFY2(request.path().startsWith("/tiles/" + QByteArray::number(z) + '/'),
                     request.target.constData());
            QVERIFY(request.headers.value("user-agent").startsWith("Belvane/"));
        }
        QVERIFY(m_server->requestsUnder("/imagery/").isEmpty()); // standard type
        QVERIFY(!map->findChild<QLabel *>("mapMessage")->isVisible());
    }

    void hybridDrawsImageryUnderTheStreetMap_data()
    {
        QTest::addColumn<bool>("withImagery");
        QTest::newRow("imagery configured") << true;
        QTest::newRow("no imagery endpoint") << false;
    }

    void hybridDrawsImageryUnderTheStreetMap()
    {
        QFETCH(bool, withImagery);
        auto map = makeMap(withImagery);
        map->setMapType(OWMapType::Hybrid);
        map->setRegion(OWCoordinateRegion::fromBounds(48.85, 48.86, 2.34, 2.36), false);
        QVERIFY(show(*map));
        QTRY_VERIFY(!m_server->requestsUnder("/tiles/").isEmpty());
        if (withImagery) {
            QTRY_VERIFY(!m_server->requestsUnder("/imagery/").isEmpty());
            // The imagery service's own order of row and column.
            const auto request = m_server->requestsUnder("/imagery/").first();
            // One slash leads the path and one stands before each of the three numbers.
            QCOMPARE(request.path().count('/'), 4);
        } else {
            // A missing request cannot be waited for, so the test allows time in which one would
            // have come.
            QTest::qWait(300);
            QVERIFY(m_server->requestsUnder("/imagery/").isEmpty());
        }
        const QString credit = map->findChild<QLabel *>("mapAttribution")->text();
        // makeMap() passes the imagery credit even without an imagery endpoint, so the map must
        // leave it out by itself when there is no imagery to credit.
        QCOMPARE(credit.contains("Test Survey"), withImagery);
        QVERIFY(credit.contains(QStringLiteral("\u00a9 OpenStreetMap contributors")));
    }

    void tilesAreCachedAsTheServerSays_data()
    {
        QTest::addColumn<QByteArray>("cacheControl");
        QTest::addColumn<bool>("askedAgain");
        QTest::newRow("no caching headers: a week") << QByteArray() << false;
        QTest::newRow("a day") << QByteArray("max-age=86400") << false;
        // In HTTP, no-cache allows an answer to be stored but demands a check with the server
        // before it is used again, so a second map must send requests.
        QTest::newRow("must revalidate") << QByteArray("no-cache") << true;
    }

    void tilesAreCachedAsTheServerSays()
    {
        QFETCH(QByteArray, cacheControl);
        QFETCH(bool, askedAgain);
        // Has to be set before the first map loads, since the headers are stored along with its
        // tiles. An empty value leaves the answer without a caching header.
        if (!cacheControl.isEmpty())
            m_tileHeaders = {{"Cache-Control", cacheControl}};
        const auto region = OWCoordinateRegion::fromBounds(48.85, 48.86, 2.34, 2.36);
        int first = 0;
        {
            auto map = makeMap();
            map->setRegion(region, false);
            QVERIFY(show(*map));
            QTRY_VERIFY(!m_server->requestsUnder("/tiles/").isEmpty());
            // Wait until every tile in sight is in.
            QTest::qWait(200);
            // Each try notes the request count, waits 300 ms and passes if nothing was added. A
            // single count could fall between two tiles, and the second map would then send
            // requests the first had not finished.
            QTRY_VERIFY_WITH_TIMEOUT(
                [&] {
                    const int before = int(m_server->requests().size());
                    QTest::qWait(300);
                    return before == m_server->requests().size();
                }(),
                8000);
            first = int(m_server->requests().size());
        }
        // The first map is destroyed by now, so the tiles this one shows without asking come from
        // the folder they share.
        auto again = makeMap();
        again->setRegion(region, false);
        QVERIFY(show(*again));
        QTest::qWait(800);
        QCOMPARE(m_server->requests().size() > first, askedAgain);
    }

    void offlineTheMapSaysSoQuietlyAndDoesNotAskInALoop()
    {
        m_tilesFail = true;
        auto map = makeMap();
        map->setRegion(OWCoordinateRegion::fromBounds(48.85, 48.86, 2.34, 2.36), false);
        QVERIFY(show(*map));
        auto *message = map->findChild<QLabel *>("mapMessage");
        QTRY_VERIFY(message->isVisible());
        QCOMPARE(message->text(), QStringLiteral("The map could not be loaded."));
        QVERIFY(map->findChild<QLabel *>("mapAttribution")->isVisible());
        const qsizetype asked = m_server->requests().size();
        // The network layer tries a dropped connection once more by itself.
        QVERIFY2(asked >= 1 && asked <= 2 * OWTileLoader::maximumDownloads,
                 qPrintable(QString::number(asked)));
        // Repaints and small moves send nothing more for a while.
        for (int i = 0; i < 20; ++i) {
            // Twenty rounds add 0.2 to the zoom and last at least a second. Without a hold-off
            // after the failure, these repaints would send the same tiles off again and again.
            map->update();
            map->zoomBy(0.01);
            QTest::qWait(50);
        }
        QCOMPARE(m_server->requests().size(), asked);

        // With the network back, the next look at the map loads it.
        m_tilesFail = false;
        map->zoomBy(1); // tiles not tried yet, held back while the network seems down
        // The hold-off may still have its full length to run, so the limit is that delay plus four
        // seconds for the loading.
        QTRY_VERIFY_WITH_TIMEOUT(!message->isVisible(), OWTileLoader::networkFailureDelay + 4000);
    }

    void nothingIsAskedWhileOffline()
    {
        auto map = makeMap();
        map->setOnline(false);
        QVERIFY(show(*map));
        // An animated change passes through many views on its way, and none of them may send a
        // request either.
        map->setRegion(OWCoordinateRegion::fromBounds(48.85, 48.86, 2.34, 2.36), true);
        QTest::qWait(600);
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(map->findChild<QLabel *>("mapAttribution")->isVisible());
        // Being set offline is not a failed download, so the error message stays hidden.
        QVERIFY(!map->findChild<QLabel *>("mapMessage")->isVisible());
    }

    void dragPansAndZoomingWaitsUntilEnabled()
    {
        auto map = makeMap();
        map->setOnline(false);
        map->setRegion(OWCoordinateRegion::fromBounds(48.85, 48.86, 2.34, 2.36), false);
        QVERIFY(show(*map));
        auto *zoomIn = map->findChild<QToolButton *>("zoomInButton");
        auto *zoomOut = map->findChild<QToolButton *>("zoomOutButton");
        QVERIFY(!zoomIn->isEnabled() && !zoomOut->isEnabled());
        const double zoom = map->zoomLevel();
        // An angle of 120 is one notch of an ordinary mouse wheel, worth one zoom level. The event
        // is built on the stack and sent twice, which works because sendEvent() does not take
        // ownership.
        QWheelEvent wheel(QPointF(200, 150), map->mapToGlobal(QPointF(200, 150)), {}, {0, 120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(map.get(), &wheel);
        QCOMPARE(map->zoomLevel(), zoom);

        map->setZoomEnabled(true);
        QVERIFY(zoomIn->isEnabled());
        QApplication::sendEvent(map.get(), &wheel);
        QVERIFY(qFuzzyCompare(map->zoomLevel(), zoom + 1));
        QTest::mouseClick(zoomOut, Qt::LeftButton);
        QVERIFY(qFuzzyCompare(map->zoomLevel(), zoom));
        QTest::keyClick(map.get(), Qt::Key_Plus);
        QVERIFY(qFuzzyCompare(map->zoomLevel(), zoom + 1));

        // Dragging to the right brings what lay west into sight.
        const OWCoordinate before = map->centerCoordinate();
        // The map follows the pointer, so dragging 100 pixels to the right moves the centre 100
        // pixels west. The drag is purely horizontal, so the latitude must stay put.
        QTest::mousePress(map.get(), Qt::LeftButton, {}, QPoint(200, 150));
        QTest::mouseMove(map.get(), QPoint(260, 150));
        QTest::mouseMove(map.get(), QPoint(300, 150));
        QTest::mouseRelease(map.get(), Qt::LeftButton, {}, QPoint(300, 150));
        const OWCoordinate after = map->centerCoordinate();
        QVERIFY2(after.longitude < before.longitude,
                 qPrintable(QString("%1 -> %2").arg(before.longitude).arg(after.longitude)));
        QVERIFY(qAbs(after.latitude - before.latitude) < 1e-9);
    }

    void aRegionFitsTheMapAndAnimates()
    {
        auto map = makeMap();
        map->setOnline(false);
        QVERIFY(show(*map));
        const auto box = OWCoordinateRegion::fromBounds(40.70, 40.80, -74.05, -73.90);
        map->setRegion(box, true);
        QVERIFY(map->isAnimating());
        QTRY_VERIFY(!map->isAnimating());
        const OWCoordinateRegion shown = map->region();
        // All of the box is in sight, and it fills the map in one direction.
        QVERIFY(shown.south() <= box.south() + 1e-6 && shown.north() >= box.north() - 1e-6);
        QVERIFY(shown.west() <= box.west() + 1e-6 && shown.east() >= box.east() - 1e-6);
        // Both directions share one zoom, so a box of another shape than the map can fill just one
        // of them. The other direction then shows more than was asked for.
        const bool fillsHeight = qAbs(shown.span.latitudeDelta - box.span.latitudeDelta) < 1e-3;
        const bool fillsWidth = qAbs(shown.span.longitudeDelta - box.span.longitudeDelta) < 1e-3;
        QVERIFY(fillsHeight || fillsWidth);
        // The longitude alone is compared. Web map tiles stretch latitudes towards the poles, so
        // the middle of the box in degrees is not quite its middle on screen.
        QVERIFY(qAbs(map->centerCoordinate().longitude - box.center.longitude) < 1e-6);
    }

    void pinsStandOnTheirPlaceAndAreReusedOutOfSight()
    {
        // Declared before the map so that it is destroyed after it, since the map is given a plain
        // pointer to it.
        PinMaker maker;
        auto map = makeMap();
        map->setOnline(false);
        map->setDelegate(&maker);
        map->setRegion(OWCoordinateRegion::fromBounds(48.80, 48.90, 2.25, 2.45), false);
        QVERIFY(show(*map));
        // Midway between the bounds set above, (48.80 + 48.90) / 2 and (2.25 + 2.45) / 2, so the
        // pin belongs at the centre. The map takes ownership, which is why the pointer is fetched
        // back from annotations().
        map->addAnnotation(std::make_unique<Pin>(OWCoordinate{48.85, 2.35}, "Home"));
        OWMapAnnotation *home = map->annotations().first();
        OWPinAnnotationView *view = map->viewForAnnotation(home);
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->toolTip(), QStringLiteral("Home\nsomewhere"));
        // Its tip stands on the centre of the map, where the place is.
        const QPoint tip = view->geometry().topLeft() + view->anchorPoint();
        QVERIFY2((tip - map->rect().center()).manhattanLength() <= 3,
                 qPrintable(QString("%1,%2").arg(tip.x()).arg(tip.y())));

        // Far away, the pin goes out of sight and its view serves the next annotation.
        map->setRegion(OWCoordinateRegion::fromBounds(40.70, 40.80, -74.05, -73.90), false);
        // An annotation out of sight has no view. The region was set without animation, so the
        // view is already free for the next call.
        QVERIFY(!map->viewForAnnotation(home));
        map->addAnnotation(std::make_unique<Pin>(OWCoordinate{40.75, -73.98}, "Flat"));
        QCOMPARE(maker.reused, 1);
        // The same pointer as before shows that the view itself was reused, and the count below
        // shows that the first annotation was kept.
        QCOMPARE(map->viewForAnnotation(map->annotations().last()), view);
        QCOMPARE(view->toolTip(), QStringLiteral("Flat\nsomewhere"));
        QCOMPARE(map->annotations().size(), 2);
    }

    void theAttributionShowsAndOpensTheCopyrightPage()
    {
        auto map = makeMap();
        map->setOnline(false);
        QVERIFY(show(*map));
        auto *credit = map->findChild<QLabel *>("mapAttribution");
        QVERIFY(credit->isVisible());
        // The credit must lie wholly inside the map, where nothing can cut it off, and flush with
        // the lower right corner.
        QVERIFY(map->rect().contains(credit->geometry()));
        QCOMPARE(credit->geometry().bottomRight(), map->rect().bottomRight());
        map->resize(520, 340);
        // Polled, because the label may be moved by an event that comes after the resize.
        QTRY_COMPARE(credit->geometry().bottomRight(), map->rect().bottomRight());

        // Sends https links to openUrl() instead of a browser. The handler is removed before the
        // result is compared, so a failed comparison cannot leave it in place.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openUrl");
        openedUrls.clear();
        QTest::mouseClick(credit, Qt::LeftButton, {}, credit->rect().center());
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QCOMPARE(openedUrls, QList<QUrl>{QUrl(OWTileMapView::copyrightUrl)});
    }
};

// TestMap is declared in this source and uses Q_OBJECT, so the output of moc has to be included
// below for the program to link.
int main(int argc, char *argv[])
{
    return runAppTest<TestMap>(argc, argv);
}

#include "tst_map.moc"
