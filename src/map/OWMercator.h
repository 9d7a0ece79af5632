#pragma once

#include "widgets/OWMapGeometry.h"

#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>

// The spherical Mercator projection of slippy maps: the world is the unit square, x growing
// eastwards from 180° W, y growing southwards from about 85° N. At zoom z it is 2^z tiles of
// 256 pixels wide.
namespace OWMercator {
constexpr int tileSize = 256;
constexpr double maxLatitude = 85.0511287798;

inline QPointF project(const OWCoordinate &coordinate)
{
    const double latitude = std::clamp(coordinate.latitude, -maxLatitude, maxLatitude);
    const double phi = latitude * std::numbers::pi / 180;
    return {(coordinate.longitude + 180) / 360,
            (1 - std::log(std::tan(phi) + 1 / std::cos(phi)) / std::numbers::pi) / 2};
}

inline OWCoordinate unproject(const QPointF &world)
{
    const double latitude =
        std::atan(std::sinh(std::numbers::pi * (1 - 2 * world.y()))) * 180 / std::numbers::pi;
    return {latitude, world.x() * 360 - 180};
}

// Pixels per world unit at a zoom.
inline double scale(double zoom)
{
    return tileSize * std::exp2(zoom);
}
} // namespace OWMercator
