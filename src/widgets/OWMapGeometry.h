#pragma once

#include <QMetaType>

#include <cmath>

// A place on the earth, in degrees.
struct OWCoordinate
{
    double latitude = 0;
    double longitude = 0;
    // Finite numbers on the earth: a service's "nan" or "1e999" is no place.
    bool isValid() const
    {
        return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90 &&
               std::abs(longitude) <= 180;
    }
    friend bool operator==(const OWCoordinate &, const OWCoordinate &) = default;
};

// The extent of a region around its centre, in degrees.
struct OWCoordinateSpan
{
    double latitudeDelta = 0;
    double longitudeDelta = 0;
    friend bool operator==(const OWCoordinateSpan &, const OWCoordinateSpan &) = default;
};

// A region of the map: its centre and its extent.
struct OWCoordinateRegion
{
    OWCoordinate center;
    OWCoordinateSpan span;

    // The region between two latitudes and two longitudes, in degrees.
    static OWCoordinateRegion fromBounds(double south, double north, double west, double east)
    {
        return {{(south + north) / 2, (west + east) / 2}, {north - south, east - west}};
    }
    double south() const { return center.latitude - span.latitudeDelta / 2; }
    double north() const { return center.latitude + span.latitudeDelta / 2; }
    double west() const { return center.longitude - span.longitudeDelta / 2; }
    double east() const { return center.longitude + span.longitudeDelta / 2; }
    bool isValid() const
    {
        return center.isValid() && std::isfinite(span.latitudeDelta) &&
               std::isfinite(span.longitudeDelta) && span.latitudeDelta > 0 &&
               span.longitudeDelta > 0;
    }
    friend bool operator==(const OWCoordinateRegion &, const OWCoordinateRegion &) = default;
};

Q_DECLARE_METATYPE(OWCoordinate)
Q_DECLARE_METATYPE(OWCoordinateRegion)
