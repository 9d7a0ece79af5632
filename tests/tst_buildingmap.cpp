// The building overview's map: the look-up of the building's address, the region and the pin
// that follow an answer, the failures that leave the map as it was, and the preference that
// keeps every address and tile request at home until the user asks for the map. A local
// stand-in answers for the search and tile services.

#include "AppTestMain.h"
#include "LocalHttpServer.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWBuildingMap.h"
#include "app/OWMainWindow.h"
#include "browse/OWBuildingLocationAnnotation.h"
#include "browse/OWBuildingViewController.h"
#include "edit/OWPreferencesWindow.h"
#include "map/OWNominatimSearch.h"
#include "map/OWTileMapView.h"
#include "model/Building.h"
#include "model/OWLog.h"
#include "model/OWUserDefaults.h"
#include "widgets/OWPinAnnotationView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QUrlQuery>

#include <memory>

namespace {

// Where the stand-in service puts each test address: "south,north,west,east".
QByteArray answerFor(const QString &address)
{
    // The latitude and longitude go out as JSON strings, not numbers. The box text is spliced in
    // as it stands, so callers must put the inner quotes around its four values themselves.
    auto place = [](const char *lat, const char *lon, const char *box) {
        return QByteArray(R"([{"lat":")") + lat + R"(","lon":")" + lon +
               R"(","display_name":"x","boundingbox":[)" + box + "]}]";
    };
    if (address == QLatin1String("1 Alpha Road"))
        return place("51.5007", "-0.1246", R"("51.4990","51.5020","-0.1270","-0.1220")");
    if (address == QLatin1String("2 Beta Road"))
        return place("48.8584", "2.2945", R"("48.8570","48.8600","2.2920","2.2970")");
    // An empty array is still a non-empty body, so this address gets a successful reply without a
    // match, unlike the empty result at the end of the function.
    if (address == QLatin1String("Nowhere"))
        return "[]";
    // JSON cut off in the middle. init() sends it as an ordinary answer, so the failure has to
    // come from parsing and not from the status.
    if (address == QLatin1String("Garbled"))
        return "[{\"lat\": 5";
    // Addresses not listed above end here. The handler in init() turns the empty body into a
    // status 500, which is how "3 Broken Road" becomes a service error.
    return {};
}

// Full decoding gives back the address as it was typed, with %20 as a space, so that answerFor()
// can compare it as a whole string.
QString query(const LocalHttpServer::Request &request)
{
    return QUrlQuery(QString::fromLatin1(request.rawQuery()))
        .queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded);
}

// Compares the four edges as plain numbers, which suits boxes that do not cross the 180° meridian.
// The tolerance of a millionth of a degree, about 0.1 m of latitude, absorbs rounding when a
// region is turned into edges.
bool contains(const OWCoordinateRegion &outer, const OWCoordinateRegion &inner)
{
    const double e = 1e-6;
    return outer.south() <= inner.south() + e && outer.north() >= inner.north() - e &&
           outer.west() <= inner.west() + e && outer.east() >= inner.east() - e;
}

// The same bounds as in answerFor(), in the order south, north, west, east. A change to one has to
// be made in the other too, or the region checks compare against the wrong place.
const OWCoordinateRegion alphaBox =
    OWCoordinateRegion::fromBounds(51.4990, 51.5020, -0.1270, -0.1220);
const OWCoordinateRegion betaBox = OWCoordinateRegion::fromBounds(48.8570, 48.8600, 2.2920, 2.2970);

} // namespace

// The members form a fixture that init() builds anew for each test and each data row, so pins,
// cached answers and recorded requests do not carry over. The tests drive the overview through
// show() or directly, then read the outcome from the map and from the requests the server
// recorded.
class TestBuildingMap : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalHttpServer> m_server;
    // Holds the tile and the search cache. cleanup() leaves it alone; the old directory goes when
    // init() assigns a new one, by which time the objects using its paths have been destroyed.
    std::unique_ptr<QTemporaryDir> m_cache;
    std::unique_ptr<TempStore> m_store;
    std::unique_ptr<ObjectContext> m_context;
    std::unique_ptr<OWBuildingViewController> m_overview;
    // A plain pointer that is not deleted here: the map is made with the building view as its last
    // argument. init() sets it anew, and it must not be used once cleanup() has run.
    OWTileMapView *m_map = nullptr;
    std::unique_ptr<OWNominatimSearch> m_search;

    // Leaves out tile traffic, whose amount depends on what the map shows, so that tests can count
    // look-ups exactly.
    QList<LocalHttpServer::Request> searches() const { return m_server->requestsUnder("/search"); }

    Building *building(const QString &name, const QString &address)
    {
        return Building::buildingWithDescription({.buildingWithDescription = name,
                                                  .andAddress = address,
                                                  .forContext = m_context.get()});
    }

    // Needs a running m_server, because the addresses are built from its URL. Run it again after
    // the server is replaced or the user values are removed, or requests go to the old address or
    // to the defaults.
    void pointEndpointsAtTheServer()
    {
        OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
        defaults.setValue(OWDefaultsKey::MapSearchEndpoint, m_server->url());
        defaults.setValue(OWDefaultsKey::MapTileEndpoint,
                          m_server->url() + QStringLiteral("/tiles/{z}/{x}/{y}.png"));
        defaults.setValue(OWDefaultsKey::MapImageryEndpoint,
                          m_server->url() + QStringLiteral("/imagery/{z}/{x}/{y}.png"));
    }

    // Shows the building and waits until its look-up has had its answer.
    bool show(Building *b, int pinsAfter)
    {
        // The number of pins is the total on the map, not the number added, since earlier pins
        // stay. It has to differ from the present count, or the wait can end before the answer is
        // in. Waiting for the animation as well means the region read afterwards is the final one.
        // After five seconds the result is false.
        m_overview->setUpBuildingViewForBuilding(b);
        return QTest::qWaitFor(
            [&] { return m_map->annotations().size() == pinsAfter && !m_map->isAnimating(); },
            5000);
    }

private slots:
    void init()
    {
        m_server = std::make_unique<LocalHttpServer>([](const LocalHttpServer::Request &r) {
            if (r.path().startsWith("/search")) {
                // An empty body is the sign for failure here: it becomes a 500, while "[]" and the
                // garbled text go out as normal replies.
                const QByteArray body = answerFor(query(r));
                return body.isEmpty() ? LocalHttpServer::Response{.status = 500, .body = "down"}
                                      : LocalHttpServer::Response{.body = body};
            }
            // Paths outside the search get a grey picture, so tile requests succeed whatever their
            // zoom and position.
            return LocalHttpServer::Response{.contentType = "image/png",
                                             .body = LocalHttpServer::png(Qt::gray)};
        });
        m_cache = std::make_unique<QTemporaryDir>();
        OWUserDefaults::standardUserDefaults().removeAllUserValues();
        OWUserDefaults::standardUserDefaults().registerDefaults(
            OWUserDefaults::applicationDefaults());
        pointEndpointsAtTheServer();
        m_store = std::make_unique<TempStore>();
        m_context = m_store->open();
        QVERIFY(m_context);
        // Not watching the store: each test shows the buildings it means to.
        m_overview = std::make_unique<OWBuildingViewController>();
        OWTileMapView::Endpoints endpoints{
            m_server->url() + QStringLiteral("/tiles/{z}/{x}/{y}.png"), {}, {}};
        m_map =
            new OWTileMapView(endpoints, m_cache->filePath("tiles"), m_overview->buildingView());
        m_overview->setBuildingMapView(m_map);
        m_search = std::make_unique<OWNominatimSearch>(m_cache->filePath("search"), nullptr);
        m_overview->setMapSearch(m_search.get());
        // The window is given the same size in each run and has to be on screen, because a test
        // asks whether the pin's view is visible, and that is false for widgets in a window not
        // shown.
        m_overview->buildingView()->resize(800, 700);
        m_overview->buildingView()->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_overview->buildingView()));
    }

    // Takes things down from the users to what they use: the context before the store it came
    // from, and the server last. A second call does no harm, since resetting an empty pointer does
    // nothing; one test relies on this by calling it itself.
    void cleanup()
    {
        m_search.reset();
        m_overview.reset();
        m_context.reset();
        m_store.reset();
        m_server.reset();
    }

    void aFoundPlaceMovesTheMapAndPinsTheBuilding()
    {
        Building *alpha = building("Alpha House", "1 Alpha Road");
        // Has to be read before the look-up, because the answer moves the map and the request
        // carried the region from before the move.
        const OWCoordinateRegion before = m_map->region();
        QVERIFY(!m_map->isZoomEnabled());
        QVERIFY(show(alpha, 1));

        // The map's region went with the request as a hint.
        QCOMPARE(searches().size(), 1);
        // The order is west, south, east, north, which differs from the answer's south, north,
        // west, east. Six decimals are fixed so that the text can be compared exactly.
        const QString viewbox = QUrlQuery(QString::fromLatin1(searches().first().rawQuery()))
                                    .queryItemValue(QStringLiteral("viewbox"));
        QCOMPARE(viewbox, QStringLiteral("%1,%2,%3,%4")
                              .arg(before.west(), 0, 'f', 6)
                              .arg(before.south(), 0, 'f', 6)
                              .arg(before.east(), 0, 'f', 6)
                              .arg(before.north(), 0, 'f', 6));

        // The map may show more than the box, as the window has its own proportions, so the test
        // asks for containment and an upper limit. The box is 0.003 degrees high, and a span below
        // 0.05 shows that the map really zoomed in.
        QVERIFY(contains(m_map->region(), alphaBox));
        QVERIFY(m_map->region().span.latitudeDelta < 0.05);
        QVERIFY(m_map->isZoomEnabled());
        auto *pin = dynamic_cast<OWBuildingLocationAnnotation *>(m_map->annotations().first());
        QVERIFY(pin);
        QCOMPARE(pin->title(), QStringLiteral("Alpha House"));
        QCOMPARE(pin->subtitle(), QStringLiteral("1 Alpha Road"));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(pin->coordinate(), (OWCoordinate{51.5007, -0.1246}));
        OWPinAnnotationView *view = m_map->viewForAnnotation(pin);
        QVERIFY(view && view->isVisible());
        QCOMPARE(view->reuseIdentifier(), QStringLiteral("MyLocation"));
        // The pin offers no callout, so the tool tip checked next is where the name and address
        // are found, one to a line.
        QVERIFY(view->isEnabled() && !view->canShowCallout());
        QCOMPARE(view->toolTip(), QStringLiteral("Alpha House\n1 Alpha Road"));
    }

    void theMapTypeFollowsTheScreen()
    {
        QVERIFY(show(building("Alpha House", "1 Alpha Road"), 1));
        const double scale = m_overview->buildingView()->window()->devicePixelRatioF();
        // The expectation is worked out from the screen the test runs on, so one run covers one
        // branch: hybrid at a ratio of exactly 1, standard at others such as 2.
        QCOMPARE(m_map->mapType(), scale == 1.0 ? OWMapType::Hybrid : OWMapType::Standard);
    }

    void goingBackAndForthLeavesAPinEachTime()
    {
        Building *alpha = building("Alpha House", "1 Alpha Road");
        Building *beta = building("Beta Flat", "2 Beta Road");
        QVERIFY(show(alpha, 1));
        QVERIFY(show(beta, 2));
        QVERIFY(contains(m_map->region(), betaBox));
        // Three pins, not two: going back to Alpha adds another pin beside its first one.
        QVERIFY(show(alpha, 3));
        QVERIFY(contains(m_map->region(), alphaBox));
        // The second look at Alpha was answered from the cache.
        QCOMPARE(searches().size(), 2);
        QStringList titles;
        for (OWMapAnnotation *annotation : m_map->annotations())
            titles << annotation->title();
        QCOMPARE(titles, (QStringList{"Alpha House", "Beta Flat", "Alpha House"}));
    }

    void aFailedLookUpIsLoggedAndLeavesTheMap_data()
    {
        // "stopped" shuts the server down before the look-up, and "sent" says whether a search
        // request should have reached it.
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("stopped");
        QTest::addColumn<bool>("sent");
        QTest::newRow("service error") << "3 Broken Road" << false << true;
        QTest::newRow("malformed answer") << "Garbled" << false << true;
        QTest::newRow("nothing found") << "Nowhere" << false << true;
        // Beta has a good answer and is not yet in this row's fresh cache, so the stopped server
        // is the only cause of failure.
        QTest::newRow("no network") << "2 Beta Road" << true << false;
        QTest::newRow("empty address") << "" << false << false;
    }

    void aFailedLookUpIsLoggedAndLeavesTheMap()
    {
        QFETCH(QString, address);
        QFETCH(bool, stopped);
        QFETCH(bool, sent);
        // A successful look-up comes first, so that there is a pin, a region and a map type that
        // the failure could spoil.
        QVERIFY(show(building("Alpha House", "1 Alpha Road"), 1));
        const OWCoordinateRegion region = m_map->region();
        const OWMapType type = m_map->mapType();
        if (stopped)
            m_server->stop();
        // Drops the requests made for Alpha, so that searches() below sees only those of the
        // failing look-up.
        m_server->clear();

        OWLogCapture log;
        m_overview->setUpBuildingViewForBuilding(building("Other", address));
        QTRY_VERIFY(!log.lines().filter(QStringLiteral("No results, ")).isEmpty());
        const QString line = log.lines().filter(QStringLiteral("No results, ")).first();
        // A line longer than the prefix means that some reason follows it.
        QVERIFY2(line.size() > QStringLiteral("No results, ").size(), qPrintable(line));
        QCOMPARE(searches().isEmpty(), !sent);
        // The log line may come before other effects of the failure, so late changes to the map
        // get a moment to show up.
        QTest::qWait(100);
        QCOMPARE(m_map->annotations().size(), 1);
        QCOMPARE(m_map->region(), region);
        QCOMPARE(m_map->mapType(), type);
    }

    void aDisabledSearchSendsNothingAndLogsNothing()
    {
        // Both switches are needed: the check below covers all requests, tiles included, not just
        // searches.
        m_search->setEnabled(false);
        m_map->setOnline(false);
        OWLogCapture log;
        m_overview->setUpBuildingViewForBuilding(building("Alpha House", "1 Alpha Road"));
        // That nothing happens can only be seen by letting time pass, so this wait has its full
        // length on each run.
        QTest::qWait(500);
        QVERIFY(m_server->requests().isEmpty());
        QVERIFY(log.lines().filter(QStringLiteral("No results")).isEmpty());
        QVERIFY(m_map->annotations().isEmpty());
    }

    // --- In the application -----------------------------------------------------------------

    void theGeneralPaneHasThePreferenceOffByDefault()
    {
        OWPreferencesWindow window(nullptr);
        QCheckBox *box = window.showBuildingMapBox();
        QCOMPARE(box->text(), QStringLiteral("Show a map of the building's address"));
        QVERIFY(!box->isChecked());
        // Each click has to reach the stored preference at once, as the value is read directly
        // afterwards without a wait.
        box->click();
        QVERIFY(OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::ShowBuildingMap));
        box->click();
        QVERIFY(!OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::ShowBuildingMap));
    }

    void nothingLeavesTheComputerUntilTheMapIsAskedFor()
    {
        // The application builds its own overview and map, so the fixture's are removed first.
        // What the new server records can then only come from the application.
        cleanup();
        m_server = std::make_unique<LocalHttpServer>([](const LocalHttpServer::Request &r) {
            if (r.path().startsWith("/search"))
                return LocalHttpServer::Response{.body = answerFor(query(r))};
            return LocalHttpServer::Response{.contentType = "image/png",
                                             .body = LocalHttpServer::png(Qt::gray)};
        });
        pointEndpointsAtTheServer();

        OWAppDelegate delegate;
        {
            // The inner block ends this context before the application launches and opens the
            // store itself.
            const QString path = QDir(delegate.applicationFilesDirectory())
                                     .filePath(QStringLiteral("BelvaneData.sqlite"));
            // SQLite creates a missing database file but not the folders above it.
            QDir().mkpath(QFileInfo(path).absolutePath());
            StoreError error;
            auto context = ObjectContext::open(path, &error);
            QVERIFY(context);
            Building::buildingWithDescription({.buildingWithDescription = "Alpha House",
                                               .andAddress = "1 Alpha Road",
                                               .forContext = context.get()});
            Building::buildingWithDescription({.buildingWithDescription = "Beta Flat",
                                               .andAddress = "2 Beta Road",
                                               .forContext = context.get()});
        }
        delegate.applicationDidFinishLaunching();
        QVERIFY(QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 3000));
        QVERIFY(QTest::qWaitForWindowExposed(delegate.window()));
        OWBuildingViewController *overview = delegate.buildingViewController();
        OWMapView *map = overview->buildingMapView();
        // A widget on a hidden tab counts as not visible, so the overview's tab must be in front
        // for the visibility checks to mean something.
        delegate.tabView()->setCurrentIndex(1);

        // Off: the image shows, and neither an address nor a tile request goes out.
        QVERIFY(!map->isVisible());
        QVERIFY(overview->buildingImageView()->isVisible());
        // Entry 1 is Beta Flat, as the pin's title confirms below. Choosing it while the map is
        // off shows that turning the map on uses the current choice and not the first entry.
        overview->buildingListPopup()->setCurrentIndex(1);
        overview->locationChanged();
        QTest::qWait(1500);
        QVERIFY(m_server->requests().isEmpty());

        // On: the map shows the current building at once, with its pictures.
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::ShowBuildingMap, true);
        // No wait here: the views must have been swapped by the time setValue() returns. The pin
        // and the tiles depend on replies, so those checks do wait.
        QVERIFY(map->isVisible());
        QVERIFY(!overview->buildingImageView()->isVisible());
        QTRY_COMPARE(map->annotations().size(), 1);
        QCOMPARE(map->annotations().first()->title(), QStringLiteral("Beta Flat"));
        QTRY_VERIFY(!m_server->requestsUnder("/tiles/").isEmpty());
        QCOMPARE(m_server->requestsUnder("/search").size(), 1);

        // Every tile in sight is in before the map is turned off again.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The macro calls this lambda repeatedly until the count stays the same for 400
                // ms: 12 then 15 means another round, 15 then 15 ends it. A late tile would
                // otherwise arrive after clear() and fail the last check.
                const qsizetype before = m_server->requests().size();
                QTest::qWait(400);
                return before == m_server->requests().size();
            }(),
            10000);

        // Off again: back to the image, and quiet.
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::ShowBuildingMap, false);
        QVERIFY(!map->isVisible());
        QVERIFY(overview->buildingImageView()->isVisible());
        m_server->clear();
        // The other building has not been looked up in this test, so a search for it would have to
        // show up as a request.
        overview->buildingListPopup()->setCurrentIndex(0);
        overview->locationChanged();
        QTest::qWait(1500);
        QVERIFY(m_server->requests().isEmpty());
    }
};

int main(int argc, char *argv[])
{
    return runAppTest<TestBuildingMap>(argc, argv);
}

#include "tst_buildingmap.moc"
