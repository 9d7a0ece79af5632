#pragma once

#include <QByteArray>
#include <QString>

// Where the map's services are: the build's addresses, each overridden by its preference when
// that holds a non-empty text. Tile addresses are templates with {z}, {x} and {y}, and {r},
// which stands for "@2x" on high-resolution screens and for nothing elsewhere.
namespace OWMapEndpoints {
QString searchEndpoint();
QString tileEndpoint();
// Empty when there is no imagery service: the street map then serves the hybrid type too.
QString imageryEndpoint();
// Credit for the imagery service, shown beside the street map's own; may be empty.
QString imageryAttribution();
// Names the application, its version and how to reach its makers, as the services ask.
QByteArray userAgent();
} // namespace OWMapEndpoints
