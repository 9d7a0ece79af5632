/*
 * Owns a map's annotations and pairs those in sight with views the delegate supplies, while a
 * subclass does the projection through pointForCoordinate. layOutAnnotationViews moves views
 * between m_views, keyed by annotation, and m_reusable, keyed by reuse identifier. Here only
 * addAnnotation calls it, so a subclass calls it whenever its projection changes.
 */
#include "widgets/OWMapView.h"

#include "widgets/OWMapAnnotation.h"
#include "widgets/OWPinAnnotationView.h"

OWMapView::OWMapView(QWidget *parent) : QWidget(parent) {}

OWMapView::~OWMapView()
{
    // The views are children and go with the widget; they must not see their annotations go.
    for (OWPinAnnotationView *view : std::as_const(m_views))
        view->setAnnotation(nullptr);
}

void OWMapView::setMapType(OWMapType type)
{
    if (m_mapType == type)
        return;
    m_mapType = type;
    mapTypeChanged();
    update();
}

void OWMapView::setZoomEnabled(bool enabled)
{
    if (m_zoomEnabled == enabled)
        return;
    m_zoomEnabled = enabled;
    zoomEnabledChanged();
}

void OWMapView::addAnnotation(std::unique_ptr<OWMapAnnotation> annotation)
{
    if (!annotation)
        return;
    m_annotations.push_back(std::move(annotation));
    layOutAnnotationViews();
}

QList<OWMapAnnotation *> OWMapView::annotations() const
{
    QList<OWMapAnnotation *> result;
    result.reserve(qsizetype(m_annotations.size()));
    for (const auto &annotation : m_annotations)
        result.append(annotation.get());
    return result;
}

OWPinAnnotationView *OWMapView::viewForAnnotation(OWMapAnnotation *annotation) const
{
    return m_views.value(annotation);
}

OWPinAnnotationView *
OWMapView::dequeueReusableAnnotationViewWithIdentifier(const QString &identifier)
{
    auto it = m_reusable.find(identifier);
    if (it == m_reusable.end() || it->isEmpty())
        return nullptr;
    // Taking the view out of the list keeps one view from serving two annotations. It comes back
    // hidden and without an annotation, so the delegate has to set one.
    return it->takeLast();
}

void OWMapView::layOutAnnotationViews()
{
    for (const auto &owned : m_annotations) {
        OWMapAnnotation *annotation = owned.get();
        const std::optional<QPointF> point = pointForCoordinate(annotation->coordinate());
        OWPinAnnotationView *view = m_views.value(annotation);
        if (!point) {
            if (view) {
                // Out of sight: the view waits for the next annotation that needs one.
                view->hide();
                view->setAnnotation(nullptr);
                m_views.remove(annotation);
                m_reusable[view->reuseIdentifier()].append(view);
            }
            continue;
        }
        // With no delegate, or a null answer from it, the annotation stays without a view and is
        // asked about again at the next layout.
        if (!view) {
            if (!m_delegate)
                continue;
            view = m_delegate->mapView(this, annotation);
            if (!view)
                continue;
            if (view->parentWidget() != this)
                view->setParent(this);
            m_views.insert(annotation, view);
        }
        // Subtracting the anchor puts the pin's tip on the point: with an anchor of (11, 33), the
        // point (100, 80) moves the view to (89, 47).
        view->move(point->toPoint() - view->anchorPoint());
        view->show();
        view->raise();
    }
}
