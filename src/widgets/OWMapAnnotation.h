/*
 * Gives a map a marked place's position and texts without knowing the concrete type.
 */
#pragma once

#include "widgets/OWMapGeometry.h"

#include <QString>

// Something marked on a map.
class OWMapAnnotation
{
public:
    virtual ~OWMapAnnotation() = default;
    virtual OWCoordinate coordinate() const = 0;
    virtual QString title() const = 0;
    virtual QString subtitle() const = 0;
};
