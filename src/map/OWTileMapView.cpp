/*
 * Draws a map from square tiles around a centre held in world units, where the whole world is 1
 * wide and 1 high, and a fractional zoom. Panning, zooming and region changes end in
 * setCenterAndZoom, which moves the pins and repaints. Painting draws the tiles in memory and
 * gathers the missing ones; a queued call hands those to the loader, whose arrivals at the current
 * zoom and failures cause a repaint that gathers again. A region that was set is remembered and
 * fitted again on resize, until the user pans or zooms.
 */
#include "map/OWTileMapView.h"

#include "map/OWMapEndpoints.h"
#include "map/OWMercator.h"
#include "map/OWTileLoader.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWheelEvent>

#include <cmath>

namespace {
constexpr int margin = 8;
constexpr int animationDuration = 450;
constexpr int retryInterval = 30000;
constexpr int fallbackLevels = 4;
constexpr int keyboardPan = 64;
const QColor groundColor(0xe6, 0xe3, 0xdc);

// The shortest way from `from` to `to` around the world's width.
double wrappedDelta(double from, double to)
{
    double delta = to - from;
    // Takes off the nearest whole turn, leaving -0.5 up to but not including 0.5. From 0.95 to
    // 0.05, -0.9 becomes 0.1: a short step east across the 180th meridian.
    delta -= std::floor(delta + 0.5);
    return delta;
}
} // namespace

OWTileMapView::OWTileMapView(const Endpoints &endpoints, const QString &cacheFolder,
                             QWidget *parent)
    : OWMapView(parent), m_endpoints(endpoints), m_loader(new OWTileLoader(cacheFolder, this)),
      m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("buildingMapView"));
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursor(Qt::OpenHandCursor);
    setAccessibleName(tr("Map"));
    connect(m_loader, &OWTileLoader::tileLoaded, this, &OWTileMapView::tileLoaded);
    connect(m_loader, &OWTileLoader::tileFailed, this,
            [this](const OWTileKey &key, const QString &) { tileFailed(key); });
    // A repaint is enough to ask again: painting gathers the missing tiles and sends them to the
    // loader. The retry timer below relies on the same path.
    connect(m_loader, &OWTileLoader::resumed, this, qOverload<>(&QWidget::update));
    m_animation->setDuration(animationDuration);
    m_animation->setEasingCurve(QEasingCurve::InOutCubic);
    m_retry.setSingleShot(true);
    m_retry.setInterval(retryInterval);
    connect(&m_retry, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    buildControls();
}

OWTileMapView::OWTileMapView(QWidget *parent)
    : OWTileMapView({OWMapEndpoints::tileEndpoint(), OWMapEndpoints::imageryEndpoint(),
                     OWMapEndpoints::imageryAttribution()},
                    OWTileLoader::defaultCacheFolder(), parent)
{
}

OWTileMapView::~OWTileMapView() = default;

void OWTileMapView::buildControls()
{
    auto makeButton = [this](const QString &text, const QString &name, const QString &tip) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        button->setText(text);
        button->setToolTip(tip);
        button->setAccessibleName(tip);
        button->setFixedSize(28, 28);
        button->setFocusPolicy(Qt::NoFocus); // the map itself takes + and -
        button->setCursor(Qt::ArrowCursor);
        QFont font = button->font();
        font.setPointSizeF(font.pointSizeF() * 1.3);
        font.setBold(true);
        button->setFont(font);
        button->setStyleSheet(
            QStringLiteral("QToolButton { background: rgba(255,255,255,225); color: #333;"
                           " border: 1px solid rgba(0,0,0,60); border-radius: 4px; }"
                           "QToolButton:hover { background: white; }"
                           "QToolButton:disabled { color: rgba(0,0,0,70); }"));
        return button;
    };
    m_zoomIn = makeButton(QStringLiteral("+"), QStringLiteral("zoomInButton"), tr("Zoom In"));
    m_zoomOut =
        makeButton(QStringLiteral("\u2212"), QStringLiteral("zoomOutButton"), tr("Zoom Out"));
    connect(m_zoomIn, &QToolButton::clicked, this, [this] { zoomBy(1); });
    connect(m_zoomOut, &QToolButton::clicked, this, [this] { zoomBy(-1); });
    zoomEnabledChanged();

    m_attribution = new QLabel(this);
    m_attribution->setObjectName(QStringLiteral("mapAttribution"));
    m_attribution->setTextFormat(Qt::RichText);
    m_attribution->setTextInteractionFlags(Qt::LinksAccessibleByMouse |
                                           Qt::LinksAccessibleByKeyboard);
    m_attribution->setCursor(Qt::PointingHandCursor);
    m_attribution->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(255,255,255,210); color: #333; padding: 1px 5px;"
                       " border-top-left-radius: 3px; }"));
    QFont small = m_attribution->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    m_attribution->setFont(small);
    connect(m_attribution, &QLabel::linkActivated, this, &OWTileMapView::openAttribution);

    m_message = new QLabel(tr("The map could not be loaded."), this);
    m_message->setObjectName(QStringLiteral("mapMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setStyleSheet(
        QStringLiteral("QLabel { background: rgba(255,255,255,170); color: #555; padding: 4px 10px;"
                       " border-radius: 4px; }"));
    m_message->hide();
    updateAttribution();
}

void OWTileMapView::updateAttribution()
{
    QString text = QStringLiteral("<a href=\"%1\" style=\"color:#333; text-decoration:none\">"
                                  "\u00a9 OpenStreetMap contributors</a>")
                       .arg(copyrightUrl);
    const bool imagery = mapType() == OWMapType::Hybrid && !m_endpoints.imagery.isEmpty();
    if (imagery && !m_endpoints.imageryAttribution.isEmpty())
        text = m_endpoints.imageryAttribution.toHtmlEscaped() + QStringLiteral(", ") + text;
    m_attribution->setText(text);
    m_attribution->adjustSize();
    placeControls();
}

void OWTileMapView::openAttribution(const QString &link)
{
    QDesktopServices::openUrl(QUrl(link));
}

// Runs after each view change as well as on resize, because raise() has to lift the controls over
// pins laid out just before. At a width of 480 the zoom-in button stands at x = 480 - 8 - 28 =
// 444.
void OWTileMapView::placeControls()
{
    m_zoomIn->move(width() - margin - m_zoomIn->width(), margin);
    m_zoomOut->move(m_zoomIn->x(), m_zoomIn->y() + m_zoomIn->height() + 4);
    m_attribution->adjustSize();
    m_attribution->move(width() - m_attribution->width(), height() - m_attribution->height());
    m_message->adjustSize();
    m_message->move((width() - m_message->width()) / 2, (height() - m_message->height()) / 2);
    // Above the pins.
    for (QWidget *control :
         {static_cast<QWidget *>(m_message), static_cast<QWidget *>(m_zoomIn),
          static_cast<QWidget *>(m_zoomOut), static_cast<QWidget *>(m_attribution)})
        control->raise();
}

QSize OWTileMapView::sizeHint() const
{
    return {480, 300};
}

QSize OWTileMapView::minimumSizeHint() const
{
    return {240, 160};
}

bool OWTileMapView::isOnline() const
{
    return m_loader->isEnabled();
}

void OWTileMapView::setOnline(bool online)
{
    m_loader->setEnabled(online);
    if (!online) {
        m_retry.stop();
        m_missing.clear();
    }
    // Repaints either way: offline, paintEvent leaves the bare ground colour even where tiles are
    // in memory; online, it starts the requests.
    update();
}

bool OWTileMapView::isAnimating() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

QUrl OWTileMapView::urlForTile(const OWTileKey &key) const
{
    QString address = key.layer == imageryLayer && !m_endpoints.imagery.isEmpty()
                          ? m_endpoints.imagery
                          : m_endpoints.tiles;
    address.replace(QLatin1String("{z}"), QString::number(key.z));
    address.replace(QLatin1String("{x}"), QString::number(key.x));
    address.replace(QLatin1String("{y}"), QString::number(key.y));
    address.replace(QLatin1String("{r}"),
                    devicePixelRatioF() > 1 ? QStringLiteral("@2x") : QString());
    return QUrl(address);
}

QList<OWTileMapView::Layer> OWTileMapView::layers() const
{
    if (mapType() == OWMapType::Hybrid && !m_endpoints.imagery.isEmpty()) {
        // The imagery, with the street map's roads and labels faintly over it.
        return {{imageryLayer, 1.0}, {standardLayer, 0.38}};
    }
    return {{standardLayer, 1.0}};
}

// Tiles exist at whole zooms only, so the nearest is used and scaled: 12.4 draws level 12 enlarged
// about 1.32 times, 12.6 draws level 13 at about 0.76.
int OWTileMapView::tileZoom() const
{
    return int(std::clamp(std::round(m_zoom), 0.0, maximumZoom));
}

OWCoordinate OWTileMapView::centerCoordinate() const
{
    return OWMercator::unproject(m_center);
}

OWCoordinateRegion OWTileMapView::region() const
{
    const QSizeF extent = width() > 0 && height() > 0 ? QSizeF(size()) : QSizeF(sizeHint());
    const double scale = OWMercator::scale(m_zoom);
    // Clamped to the world's edges, so ground beyond them does not count. The latitudes are
    // averaged after unprojecting, and since the projection stretches towards the poles the result
    // can differ from centerCoordinate().
    const double top = std::clamp(m_center.y() - extent.height() / 2 / scale, 0.0, 1.0);
    const double bottom = std::clamp(m_center.y() + extent.height() / 2 / scale, 0.0, 1.0);
    const double north = OWMercator::unproject({0, top}).latitude;
    const double south = OWMercator::unproject({0, bottom}).latitude;
    const double longitudeSpan = std::min(360.0, extent.width() / scale * 360);
    const double longitude = OWMercator::unproject(m_center).longitude;
    return {{(north + south) / 2, longitude}, {north - south, longitudeSpan}};
}

std::pair<QPointF, double> OWTileMapView::fit(const OWCoordinateRegion &region) const
{
    const QSizeF extent = width() > 50 && height() > 50 ? QSizeF(size()) : QSizeF(sizeHint());
    const QPointF northWest = OWMercator::project({region.north(), region.west()});
    const QPointF southEast = OWMercator::project({region.south(), region.east()});
    double dx = southEast.x() - northWest.x();
    // An east edge projected left of the west edge means the region crosses the 180th meridian:
    // 0.97 to 0.03 gives -0.94, and 1 more makes the true width 0.06.
    if (dx < 0)
        dx += 1;
    const double dy = southEast.y() - northWest.y();
    // The smaller ratio wins, so the whole region fits. A view four tiles wide on a dx of 0.25
    // gives 4 / 0.25 = 16, zoom 4. A single point has no extent; the tiny floor avoids dividing by
    // zero and the clamp brings the huge zoom down to the maximum.
    const double tiny = 1e-12;
    const double zoom =
        std::log2(std::min(extent.width() / (std::max(dx, tiny) * OWMercator::tileSize),
                           extent.height() / (std::max(dy, tiny) * OWMercator::tileSize)));
    QPointF center(northWest.x() + dx / 2, (northWest.y() + southEast.y()) / 2);
    center.setX(center.x() - std::floor(center.x()));
    return {center, std::clamp(zoom, minimumZoom, maximumZoom)};
}

void OWTileMapView::setRegion(const OWCoordinateRegion &region, bool animated)
{
    if (!region.isValid())
        return;
    m_animation->stop();
    m_fitRegion = region;
    const auto [center, zoom] = fit(region);
    if (!animated || !isVisible()) {
        setCenterAndZoom(center, zoom);
        emit regionDidChange();
        return;
    }
    const QPointF fromCenter = m_center;
    const double fromZoom = m_zoom;
    // May lie outside 0 to 1 on purpose: from 0.95 to 0.05 the target is 1.05, so the steps run
    // 0.1 east instead of 0.9 back, and setCenterAndZoom wraps each one.
    const QPointF toCenter(fromCenter.x() + wrappedDelta(fromCenter.x(), center.x()), center.y());
    // Drops the handlers of the previous run, which would otherwise still steer to the old target
    // and emit regionDidChange twice.
    m_animation->disconnect(this);
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this, fromCenter, toCenter, fromZoom, zoom](const QVariant &value) {
                const double t = value.toDouble();
                setCenterAndZoom(fromCenter + (toCenter - fromCenter) * t,
                                 fromZoom + (zoom - fromZoom) * t);
            });
    connect(m_animation, &QVariantAnimation::finished, this, &OWMapView::regionDidChange);
    m_animation->start();
}

// Keeps the rules the drawing relies on: x wraps into 0 up to but not including 1, so -0.1 becomes
// 0.9, while y stops at the edges, as the world does not repeat north or south.
void OWTileMapView::setCenterAndZoom(QPointF center, double zoom)
{
    center.setX(center.x() - std::floor(center.x()));
    center.setY(std::clamp(center.y(), 0.0, 1.0));
    m_center = center;
    m_zoom = std::clamp(zoom, minimumZoom, maximumZoom);
    viewChanged();
}

void OWTileMapView::viewChanged()
{
    layOutAnnotationViews();
    placeControls();
    update();
}

void OWTileMapView::zoomBy(double levels, const QPointF &anchor)
{
    m_animation->stop();
    // From here on the view is the user's: a later resize keeps the centre and zoom instead of
    // fitting the old region again.
    m_fitRegion.reset();
    const double zoom = std::clamp(m_zoom + levels, minimumZoom, maximumZoom);
    // The world point under the anchor stays under it.
    const QPointF offset = anchor - QRectF(rect()).center();
    // With the centre at 0.5, a scale of 1000 and the anchor 100 pixels right, the point is 0.6.
    // At scale 2000 the new centre is 0.6 - 0.05 = 0.55, which puts it 100 pixels right again.
    const QPointF world = m_center + offset / OWMercator::scale(m_zoom);
    setCenterAndZoom(world - offset / OWMercator::scale(zoom), zoom);
    emit regionDidChange();
}

// The delta is how far the picture moves, so the centre goes the other way: 50 pixels right at
// scale 1000 takes 0.05 off x. No regionDidChange here; a drag emits it once, on release.
void OWTileMapView::panBy(QPointF delta)
{
    m_animation->stop();
    m_fitRegion.reset();
    setCenterAndZoom(m_center - delta / OWMercator::scale(m_zoom), m_zoom);
}

std::optional<QPointF> OWTileMapView::pointForCoordinate(const OWCoordinate &coordinate) const
{
    if (!coordinate.isValid())
        return std::nullopt; // no place: and its pixel would not fit an int
    const QPointF world = OWMercator::project(coordinate);
    const double scale = OWMercator::scale(m_zoom);
    const QPointF point =
        QRectF(rect()).center() +
        QPointF(wrappedDelta(m_center.x(), world.x()), world.y() - m_center.y()) * scale;
    // A pin whose tip is just outside still shows its head.
    if (!QRectF(rect()).adjusted(-20, 0, 20, 40).contains(point))
        return std::nullopt;
    return point;
}

void OWTileMapView::mapTypeChanged()
{
    updateAttribution();
    update();
}

void OWTileMapView::zoomEnabledChanged()
{
    m_zoomIn->setEnabled(isZoomEnabled());
    m_zoomOut->setEnabled(isZoomEnabled());
}

void OWTileMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), groundColor);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QList<OWTileKey> missing;
    if (isOnline()) {
        for (const Layer &layer : layers())
            drawLayer(painter, layer, missing);
    }
    // A list that is still not empty is sent on again by later repaints, which is how retries get
    // through; one that has just become empty is sent once more, so that the loader drops its
    // queue. The flag folds several paints into one request, and the queued call keeps label
    // changes out of painting.
    if (missing != m_missing || !missing.isEmpty()) {
        m_missing = missing;
        if (!m_requestQueued) {
            m_requestQueued = true;
            QMetaObject::invokeMethod(this, &OWTileMapView::requestMissingTiles,
                                      Qt::QueuedConnection);
        }
    }
}

void OWTileMapView::drawLayer(QPainter &painter, const Layer &layer, QList<OWTileKey> &missing)
{
    const int z = tileZoom();
    const int count = 1 << z;
    const double scale = OWMercator::scale(m_zoom);
    const double tilePixels = scale / count;
    const QPointF origin = QRectF(rect()).center() - m_center * scale; // world (0,0) on screen
    // x is not limited, so the world repeats sideways; y is, as there are no rows beyond the
    // edges. With origin.x -300, tiles of 256 pixels and a width of 480, the columns run from
    // floor(300 / 256) = 1 to floor(780 / 256) = 3.
    const int firstX = int(std::floor(-origin.x() / tilePixels));
    const int lastX = int(std::floor((width() - origin.x()) / tilePixels));
    const int firstY = std::max(0, int(std::floor(-origin.y() / tilePixels)));
    const int lastY = std::min(count - 1, int(std::floor((height() - origin.y()) / tilePixels)));

    // Nearest to the centre first, so that the middle of the map fills in first.
    struct Slot
    {
        OWTileKey key;
        QRectF target;
        double distance;
    };
    QList<Slot> cells;
    const QPointF middle = QRectF(rect()).center();
    for (int y = firstY; y <= lastY; ++y) {
        for (int x = firstX; x <= lastX; ++x) {
            const QRectF target(origin.x() + x * tilePixels, origin.y() + y * tilePixels,
                                tilePixels, tilePixels);
            // % keeps the sign in C++, so count is added before the second one: column -1 of 8
            // becomes 7. The target keeps the unwrapped column, so one tile can appear in several
            // places, hence the check for duplicates in `missing` below.
            const int wrapped = ((x % count) + count) % count;
            const QPointF d = target.center() - middle;
            cells.append({{layer.layer, z, wrapped, y}, target, d.x() * d.x() + d.y() * d.y()});
        }
    }
    // This order also becomes the download order, since `missing` is filled in it. Squared
    // distances sort the same as real ones and save the root.
    std::sort(cells.begin(), cells.end(),
              [](const Slot &a, const Slot &b) { return a.distance < b.distance; });
    painter.setOpacity(layer.opacity);
    for (const Slot &slot : cells) {
        // Tiles meet without hairline gaps at fractional zooms.
        const QRectF target = slot.target.adjusted(0, 0, 0.5, 0.5);
        if (const QPixmap *pixmap = m_tiles.object(slot.key)) {
            painter.drawPixmap(target, *pixmap, QRectF(pixmap->rect()));
            continue;
        }
        drawFallback(painter, slot.key, target);
        if (!missing.contains(slot.key))
            missing.append(slot.key);
    }
    painter.setOpacity(1);
}

bool OWTileMapView::drawFallback(QPainter &painter, const OWTileKey &key, const QRectF &target)
{
    // A coarser tile already loaded, enlarged, until the right one arrives.
    for (int up = 1; up <= fallbackLevels && key.z - up >= 0; ++up) {
        // Each level up halves column and row. For x 13 two levels up the parent is 13 >> 2 = 3,
        // and 13 % 4 = 1 picks its second quarter: in a 256-pixel tile, 64 pixels wide from 64.
        // The nearest level is tried first, as it is the sharpest.
        const OWTileKey parent{key.layer, key.z - up, key.x >> up, key.y >> up};
        const QPixmap *pixmap = m_tiles.object(parent);
        if (!pixmap)
            continue;
        const int parts = 1 << up;
        const double side = double(pixmap->width()) / parts;
        const QRectF source((key.x % parts) * side, (key.y % parts) * side, side, side);
        painter.drawPixmap(target, *pixmap, source);
        return true;
    }
    return false;
}

void OWTileMapView::requestMissingTiles()
{
    // Cleared before the early return; left set, it would keep every later paint from asking.
    m_requestQueued = false;
    if (!isOnline() || !isVisible())
        return;
    QList<OWTileLoader::Tile> wanted;
    wanted.reserve(m_missing.size());
    for (const OWTileKey &key : std::as_const(m_missing))
        wanted.append({key, urlForTile(key)});
    m_loader->setWanted(wanted);
    const bool failed = m_lastLoadFailed && !m_missing.isEmpty();
    m_message->setVisible(failed);
    // A running timer is not restarted, or frequent repaints would put the retry off for good. It
    // is armed after the failure and waits as long as failedTileDelay, so the loader then accepts
    // that tile again.
    if (failed && !m_retry.isActive())
        m_retry.start();
}

void OWTileMapView::tileLoaded(const OWTileKey &key, const QImage &image)
{
    m_tiles.insert(key, new QPixmap(QPixmap::fromImage(image)));
    m_lastLoadFailed = false;
    m_message->hide();
    if (key.z == tileZoom())
        update();
}

void OWTileMapView::tileFailed(const OWTileKey &)
{
    m_lastLoadFailed = true;
    // The repaint lets requestMissingTiles show the message and arm the retry. It does not ask in
    // a loop, as the loader skips a tile that failed recently.
    update();
}

void OWTileMapView::resizeEvent(QResizeEvent *event)
{
    OWMapView::resizeEvent(event);
    // A running animation sets centre and zoom itself at each step, so a fit made here would be
    // overwritten. The values from fit() are already wrapped and clamped and can be assigned
    // directly.
    if (m_fitRegion && !isAnimating()) {
        const auto [center, zoom] = fit(*m_fitRegion);
        m_center = center;
        m_zoom = zoom;
    }
    viewChanged();
}

void OWTileMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        OWMapView::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragFrom = event->position();
    setCursor(Qt::ClosedHandCursor);
    setFocus(Qt::MouseFocusReason);
}

void OWTileMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    const QPointF delta = event->position() - m_dragFrom;
    m_dragFrom = event->position();
    panBy(delta);
}

void OWTileMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && m_dragging) {
        m_dragging = false;
        setCursor(Qt::OpenHandCursor);
        emit regionDidChange();
    }
}

void OWTileMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (isZoomEnabled() && event->button() == Qt::LeftButton)
        zoomBy(1, event->position());
}

void OWTileMapView::wheelEvent(QWheelEvent *event)
{
    if (!isZoomEnabled()) {
        event->ignore();
        return;
    }
    // A wheel notch is 120 units and zooms one level; a touchpad's 30 gives a quarter. Sideways
    // scrolling gives 0 and is accepted without zooming.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0)
        zoomBy(notches, event->position());
    event->accept();
}

void OWTileMapView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    // The arrows move the view, so the picture goes the opposite way: Left passes +64, which
    // brings in what lies to the west.
    case Qt::Key_Left:
        panBy({keyboardPan, 0});
        break;
    case Qt::Key_Right:
        panBy({-keyboardPan, 0});
        break;
    case Qt::Key_Up:
        panBy({0, keyboardPan});
        break;
    case Qt::Key_Down:
        panBy({0, -keyboardPan});
        break;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        if (!isZoomEnabled())
            return OWMapView::keyPressEvent(event);
        zoomBy(1);
        break;
    case Qt::Key_Minus:
        if (!isZoomEnabled())
            return OWMapView::keyPressEvent(event);
        zoomBy(-1);
        break;
    default:
        OWMapView::keyPressEvent(event);
    }
}
