#pragma once

#include <QObject>

class OWBuildingViewController;
class OWNominatimSearch;
class OWTileMapView;

// The overview's map and its address search. Both stay quiet until the user turns on the
// preference "Show a map of the building's address": until then no address and no tile
// request leaves the computer, and the overview shows its image instead of the map.
class OWBuildingMap : public QObject
{
    Q_OBJECT

public:
    OWBuildingMap(OWBuildingViewController *overview, QObject *parent);

    OWNominatimSearch *search() const { return m_search; }
    OWTileMapView *mapView() const { return m_mapView; }
    bool isWanted() const;

    // The window is laid out and shown: from now on the map shows while the preference is on.
    void windowDidLoad();

private:
    void preferenceChanged(const QString &key);
    void apply();

    OWBuildingViewController *m_overview;
    OWNominatimSearch *m_search;
    OWTileMapView *m_mapView;
    bool m_windowLoaded = false;
};
