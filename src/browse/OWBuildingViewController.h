#pragma once

#include "widgets/OWMapView.h"
#include "widgets/OWViewOwnership.h"

#include <QObject>
#include <QPointer>

class Building;
class BuildingViewControllerDelegate;
class ObjectContext;
class OWLocalSearch;
struct OWLocalSearchResponse;
class QComboBox;
class QLabel;
class QVBoxLayout;
class QWidget;

// The building overview page: the building list, the building's data and its totals, and a
// map on which the building's address is looked up and pinned. The map view and the address
// search service are handed in by whoever lays out the window; without them there is no map.
class OWBuildingViewController : public QObject, public OWMapViewDelegate
{
    Q_OBJECT

public:
    // The window, when given, owns the overview page.
    explicit OWBuildingViewController(QObject *parent = nullptr, QWidget *window = nullptr);
    ~OWBuildingViewController() override;

    void setDelegate(BuildingViewControllerDelegate *delegate) { m_delegate = delegate; }
    void setManagedObjectContext(ObjectContext *context);
    ObjectContext *managedObjectContext() const { return m_context; }

    QWidget *buildingView() const { return m_buildingView; }
    QComboBox *buildingListPopup() const { return m_buildingListPopup; }
    OWMapView *buildingMapView() const { return m_buildingMapView; }
    // The map goes below the building's data; `mapView` must have the page as its parent.
    void setBuildingMapView(OWMapView *mapView);
    void setMapSearch(OWLocalSearch *search) { m_mapSearch = search; }
    OWLocalSearch *mapSearch() const { return m_mapSearch; }
    QLabel *buildingImageView() const { return m_buildingImageView; }
    // The building of the popup's selected entry, or none.
    Building *selectedBuilding() const;
    // Selects the first entry titled `name`; with none, the popup has no selection.
    void selectBuildingNamed(const QString &name);
    void selectBuildingAtIndex(int index);

    // Shows the building of the popup's selected entry.
    void locationChanged(QObject *sender = nullptr);
    void setUpBuildingViewForBuilding(Building *building);
    // Starts the look-up of the building's address; the map shows the place when it is found.
    // Nothing is sent while the search service is disabled or the building has no address.
    void findMapLocationForBuilding(Building *building);
    void displayMapLocationOnMap(const OWLocalSearchResponse &response, Building *forBuilding);
    // The pin of an annotation, reused under "MyLocation".
    OWPinAnnotationView *mapView(OWMapView *sender, OWMapAnnotation *viewForAnnotation) override;
    static inline const QString pinReuseIdentifier = QStringLiteral("MyLocation");

    // Rebuilds the popup from the store, keeping the selected building when it still exists.
    void reloadBuildingList();
    // Follows a change of the store (an edit, an undo, a redo): the popup and the overview
    // show what is there now; when the shown building went away, the first remaining one is
    // shown as if the user had picked it.
    void contextDidChange();

private:
    OWViewOwnership m_views; // first: the views it owns go last
    void buildView();
    void fillBuildingView(Building *building);
    QLabel *addValueRow(class QFormLayout *form, QLabel **title, const QString &caption);

    BuildingViewControllerDelegate *m_delegate = nullptr;
    ObjectContext *m_context = nullptr;
    QPointer<QWidget> m_buildingView;
    QComboBox *m_buildingListPopup = nullptr;
    Building *m_shownBuilding = nullptr; // the building the overview shows
    QLabel *m_buildingTitle = nullptr;
    QLabel *m_buildingAddress = nullptr;
    QLabel *m_purchaseDateTitle = nullptr;
    QLabel *m_purchaseDateValue = nullptr;
    QLabel *m_purchasePriceTitle = nullptr;
    QLabel *m_purchasePriceValue = nullptr;
    QLabel *m_squareFootageValue = nullptr;
    QLabel *m_yearBuiltValue = nullptr;
    QLabel *m_totalRooms = nullptr;
    QLabel *m_totalItems = nullptr;
    QLabel *m_totalValue = nullptr;
    QLabel *m_warrantiesEnding = nullptr;
    QVBoxLayout *m_mapSlot = nullptr;
    OWMapView *m_buildingMapView = nullptr;
    OWLocalSearch *m_mapSearch = nullptr;
    QLabel *m_buildingImageView = nullptr;
};
