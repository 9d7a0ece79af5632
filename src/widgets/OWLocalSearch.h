#pragma once

#include "widgets/OWMapGeometry.h"

#include <QList>
#include <QString>

#include <functional>

class QObject;

// One place an address search found.
struct OWMapItem
{
    QString name;           // the service's name for the place
    OWCoordinate placemark; // where it is
};

// What to look for, and where the user is looking.
struct OWLocalSearchRequest
{
    QString naturalLanguageQuery;
    OWCoordinateRegion region; // a hint; places inside it rank higher
    // Look-ups under the same key that wait for their turn replace each other.
    QString key;
};

// The places found, best first, and the region that shows them.
struct OWLocalSearchResponse
{
    QList<OWMapItem> mapItems;
    OWCoordinateRegion boundingRegion;
};

// An address search service. Answers arrive later, on the main thread, and only while the
// `context` object given with the request lives.
class OWLocalSearch
{
public:
    // `response` holds at least one place, or `error` says why there is none.
    using Completion =
        std::function<void(const OWLocalSearchResponse &response, const QString &error)>;

    virtual ~OWLocalSearch() = default;
    // Whether look-ups may leave this computer; while not, none is sent.
    virtual bool isEnabled() const = 0;
    virtual void startWithRequest(const OWLocalSearchRequest &request, QObject *context,
                                  Completion completionHandler) = 0;
};
