/*
 * Keeps the overview's map, its address search and its tile loading in step with one user
 * preference. The constructor, windowDidLoad and preferenceChanged all go through apply, which
 * reads the preference afresh. Until windowDidLoad is called, apply sets only the online switches
 * and leaves the widgets' visibility alone.
 */
#include "app/OWBuildingMap.h"

#include "browse/OWBuildingViewController.h"
#include "map/OWAddressSearchCache.h"
#include "map/OWNominatimSearch.h"
#include "map/OWTileMapView.h"
#include "model/OWUserDefaults.h"

#include <QLabel>

OWBuildingMap::OWBuildingMap(OWBuildingViewController *overview, QObject *parent)
    : QObject(parent), m_overview(overview),
      m_search(new OWNominatimSearch(OWAddressSearchCache::defaultFolder(), this)),
      m_mapView(new OWTileMapView(overview->buildingView()))
{
    m_mapView->hide();
    overview->setBuildingMapView(m_mapView);
    overview->setMapSearch(m_search);
    connect(&OWUserDefaults::standardUserDefaults(), &OWUserDefaults::changed, this,
            &OWBuildingMap::preferenceChanged);
    apply();
}

bool OWBuildingMap::isWanted() const
{
    return OWUserDefaults::standardUserDefaults().boolForKey(OWDefaultsKey::ShowBuildingMap);
}

void OWBuildingMap::windowDidLoad()
{
    m_windowLoaded = true;
    apply();
}

void OWBuildingMap::preferenceChanged(const QString &key)
{
    if (key != OWDefaultsKey::ShowBuildingMap)
        return;
    // Has to be read before apply overwrites it: only a change from off to on starts a search, and
    // then only if the map has no annotation yet.
    const bool wasEnabled = m_search->isEnabled();
    apply();
    // Turned on: show where the building is at once rather than at the next change.
    if (!wasEnabled && m_search->isEnabled() && m_mapView->annotations().isEmpty())
        m_overview->findMapLocationForBuilding(m_overview->selectedBuilding());
}

void OWBuildingMap::apply()
{
    const bool wanted = isWanted();
    m_search->setEnabled(wanted);
    m_mapView->setOnline(wanted);
    if (!m_windowLoaded)
        return;
    m_mapView->setVisible(wanted);
    // Map and image take turns.
    m_overview->buildingImageView()->setVisible(!wanted);
}
