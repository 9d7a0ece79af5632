#pragma once

#include <QWidget>

class OWMapAnnotation;

// The pin that marks an annotation on a map. The pin's tip stands on the annotation's
// coordinate; its tooltip shows the annotation's title and subtitle. A map keeps pins that
// scrolled out of sight under their reuse identifier and hands them out again.
class OWPinAnnotationView : public QWidget
{
    Q_OBJECT

public:
    // `mapView` is the map that shows the pin.
    OWPinAnnotationView(OWMapAnnotation *annotation, const QString &reuseIdentifier,
                        QWidget *mapView);

    OWMapAnnotation *annotation() const { return m_annotation; }
    void setAnnotation(OWMapAnnotation *annotation);
    QString reuseIdentifier() const { return m_reuseIdentifier; }
    bool canShowCallout() const { return m_canShowCallout; }
    void setCanShowCallout(bool canShowCallout) { m_canShowCallout = canShowCallout; }
    // Where the coordinate lies in the pin's own frame: the tip of its needle.
    QPoint anchorPoint() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    OWMapAnnotation *m_annotation = nullptr;
    QString m_reuseIdentifier;
    bool m_canShowCallout = false;
};
