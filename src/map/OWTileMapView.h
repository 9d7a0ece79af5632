#pragma once

#include "map/OWTileKey.h"
#include "widgets/OWMapView.h"

#include <QCache>
#include <QPixmap>
#include <QTimer>

#include <optional>

class OWTileLoader;
class QLabel;
class QToolButton;
class QVariantAnimation;

// A slippy map of our own drawing: 256-pixel raster tiles of the standard scheme from the tile
// endpoint, with imagery from a second endpoint under the street map for the hybrid type. Drag
// to pan; the wheel, a double click, the + and - keys and the zoom buttons zoom while zooming is
// enabled. The attribution stays in the lower right corner and opens the copyright page.
// Without a network the map shows a neutral ground and a quiet line instead of its pictures.
class OWTileMapView : public OWMapView
{
    Q_OBJECT

public:
    struct Endpoints
    {
        QString tiles;   // "https://host/{z}/{x}/{y}.png"
        QString imagery; // the same for imagery; empty: the street map serves both types
        QString imageryAttribution;
    };

    // The endpoints are the settings' (see OWMapEndpoints); tiles are cached in `cacheFolder`.
    OWTileMapView(const Endpoints &endpoints, const QString &cacheFolder, QWidget *parent);
    // With the settings' endpoints and the user's cache folder.
    explicit OWTileMapView(QWidget *parent);
    ~OWTileMapView() override;

    OWCoordinateRegion region() const override;
    void setRegion(const OWCoordinateRegion &region, bool animated) override;

    // Whether the map may load its pictures; while not, it sends nothing.
    bool isOnline() const;
    void setOnline(bool online);

    double zoomLevel() const { return m_zoom; }
    OWCoordinate centerCoordinate() const;
    // Zooms by `levels` (negative: out) keeping the point `anchor` where it is.
    void zoomBy(double levels, const QPointF &anchor);
    void zoomBy(double levels) { zoomBy(levels, QRectF(rect()).center()); }
    bool isAnimating() const;

    // The tile address for `key`, from the layer's template.
    QUrl urlForTile(const OWTileKey &key) const;

    static constexpr double minimumZoom = 1;
    static constexpr double maximumZoom = 19;
    static constexpr int standardLayer = 0;
    static constexpr int imageryLayer = 1;
    static inline const QString copyrightUrl =
        QStringLiteral("https://www.openstreetmap.org/copyright");

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    std::optional<QPointF> pointForCoordinate(const OWCoordinate &coordinate) const override;
    void mapTypeChanged() override;
    void zoomEnabledChanged() override;

    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    struct Layer
    {
        int layer;
        double opacity;
    };

    void buildControls();
    QList<Layer> layers() const;
    int tileZoom() const;
    void drawLayer(QPainter &painter, const Layer &layer, QList<OWTileKey> &missing);
    bool drawFallback(QPainter &painter, const OWTileKey &key, const QRectF &target);
    void requestMissingTiles();
    void tileLoaded(const OWTileKey &key, const QImage &image);
    void tileFailed(const OWTileKey &key);
    void viewChanged();
    void setCenterAndZoom(QPointF center, double zoom);
    std::pair<QPointF, double> fit(const OWCoordinateRegion &region) const;
    void placeControls();
    void updateAttribution();
    void openAttribution(const QString &link);
    void panBy(QPointF delta);

    Endpoints m_endpoints;
    OWTileLoader *m_loader;
    QPointF m_center{0.5, 0.42}; // the world's unit square; a view of the whole earth at first
    double m_zoom = 1.5;
    std::optional<OWCoordinateRegion> m_fitRegion; // kept in sight across resizes until moved
    QCache<OWTileKey, QPixmap> m_tiles{192};
    QList<OWTileKey> m_missing;
    bool m_requestQueued = false;
    bool m_lastLoadFailed = false;
    QVariantAnimation *m_animation;
    QPointF m_dragFrom;
    bool m_dragging = false;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QLabel *m_attribution = nullptr;
    QLabel *m_message = nullptr;
    QTimer m_retry;
};
