#pragma once

#include "widgets/OWLocalSearch.h"
#include "widgets/OWMapAnnotation.h"

// The pin of a building on the overview's map: its name as the title, its address as the
// subtitle, standing where the address search found the place.
class OWBuildingLocationAnnotation : public OWMapAnnotation
{
public:
    OWBuildingLocationAnnotation(const OWMapItem &mapItem, const QString &andAddress,
                                 const QString &andName);

    QString name() const { return m_name; }
    QString address() const { return m_address; }
    OWCoordinate theCoordinate() const { return m_theCoordinate; }

    OWCoordinate coordinate() const override { return m_theCoordinate; }
    QString title() const override { return m_name; }
    QString subtitle() const override { return m_address; }

private:
    QString m_name;
    QString m_address;
    OWCoordinate m_theCoordinate;
};
