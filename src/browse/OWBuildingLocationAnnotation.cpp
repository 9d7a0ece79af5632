/*
 * Takes a pin's texts from the caller and its position from the search result's placemark, fixed
 * at construction.
 */
#include "browse/OWBuildingLocationAnnotation.h"

OWBuildingLocationAnnotation::OWBuildingLocationAnnotation(const OWMapItem &mapItem,
                                                           const QString &andAddress,
                                                           const QString &andName)
    : m_name(andName), m_address(andAddress), m_theCoordinate(mapItem.placemark)
{
}
