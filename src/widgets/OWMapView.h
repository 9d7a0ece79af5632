#pragma once

#include "widgets/OWMapGeometry.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

class OWMapAnnotation;
class OWMapView;
class OWPinAnnotationView;

// How the map is drawn: the street map, or aerial imagery with the street map's roads and
// labels over it.
enum class OWMapType
{
    Standard,
    Hybrid
};

// Supplies the view of each annotation the map shows.
class OWMapViewDelegate
{
public:
    virtual ~OWMapViewDelegate() = default;
    // The view for `viewForAnnotation`, made with the map as its parent, or reused from
    // `dequeueReusableAnnotationViewWithIdentifier`.
    virtual OWPinAnnotationView *mapView(OWMapView *sender, OWMapAnnotation *viewForAnnotation) = 0;
};

// A map with annotations. It owns the annotations added to it; each one that lies in sight
// has a view from the delegate, and views of annotations out of sight wait under their reuse
// identifier until the delegate asks for one again.
class OWMapView : public QWidget
{
    Q_OBJECT

public:
    explicit OWMapView(QWidget *parent);
    ~OWMapView() override;

    void setDelegate(OWMapViewDelegate *delegate) { m_delegate = delegate; }
    OWMapViewDelegate *delegate() const { return m_delegate; }

    // The region in sight.
    virtual OWCoordinateRegion region() const = 0;
    // Moves the map so that `region` fills as much of it as it can.
    virtual void setRegion(const OWCoordinateRegion &region, bool animated) = 0;

    OWMapType mapType() const { return m_mapType; }
    void setMapType(OWMapType type);
    // Whether the user may zoom, with the zoom controls, the wheel or the keyboard.
    bool isZoomEnabled() const { return m_zoomEnabled; }
    void setZoomEnabled(bool enabled);

    void addAnnotation(std::unique_ptr<OWMapAnnotation> annotation);
    QList<OWMapAnnotation *> annotations() const;
    // The view that shows `annotation` now, or none while it is out of sight.
    OWPinAnnotationView *viewForAnnotation(OWMapAnnotation *annotation) const;
    // A view waiting under `identifier`, or none.
    OWPinAnnotationView *dequeueReusableAnnotationViewWithIdentifier(const QString &identifier);

signals:
    void regionDidChange();

protected:
    // Where `coordinate` lies in the widget, or nothing when it is out of sight.
    virtual std::optional<QPointF> pointForCoordinate(const OWCoordinate &coordinate) const = 0;
    virtual void mapTypeChanged() {}
    virtual void zoomEnabledChanged() {}
    // Places the views of the annotations in sight, asking the delegate for missing ones.
    void layOutAnnotationViews();

private:
    OWMapViewDelegate *m_delegate = nullptr;
    OWMapType m_mapType = OWMapType::Standard;
    bool m_zoomEnabled = false;
    std::vector<std::unique_ptr<OWMapAnnotation>> m_annotations;
    QHash<OWMapAnnotation *, OWPinAnnotationView *> m_views;
    QHash<QString, QList<OWPinAnnotationView *>> m_reusable;
};
