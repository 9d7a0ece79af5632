/*
 * Shows one building at a time: the popup picks it, the labels give its data and totals, and the
 * map gets a pin once its address is found. A user's choice and a change of selected building both
 * run through locationChanged to setUpBuildingViewForBuilding, while a store change that keeps the
 * selection only refills the labels. The popup's item data holds the Building pointers, and
 * m_shownBuilding remembers the one last set up so that a refused choice can be undone. Setting
 * the context fills the popup but leaves the page as it is until locationChanged is called.
 */
#include "browse/OWBuildingViewController.h"

#include "browse/BuildingViewControllerDelegate.h"
#include "browse/OWBuildingLocationAnnotation.h"
#include "model/Building.h"
#include "model/OWClock.h"
#include "model/OWImageLibrary.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "upkeep/OWReminderList.h"
#include "widgets/OWLocalSearch.h"
#include "widgets/OWPinAnnotationView.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

// Lets a Building pointer travel in a QVariant, which is how the popup's entries carry their
// buildings.
Q_DECLARE_METATYPE(Building *)

OWBuildingViewController::OWBuildingViewController(QObject *parent, QWidget *window)
    : QObject(parent), m_views(window)
{
    // Has to come first: the other methods use the popup and the labels without checking that they
    // exist.
    buildView();
}

OWBuildingViewController::~OWBuildingViewController() = default;

void OWBuildingViewController::buildView()
{
    m_buildingView = m_views.adopt(new QWidget(m_views.parent()));
    m_buildingView->setObjectName(QStringLiteral("buildingView"));
    auto *layout = new QVBoxLayout(m_buildingView);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(14);

    auto *top = new QHBoxLayout;
    auto *caption = new QLabel(tr("Building:"));
    m_buildingListPopup = new QComboBox;
    m_buildingListPopup->setObjectName(QStringLiteral("buildingListPopup"));
    m_buildingListPopup->setMinimumContentsLength(18);
    m_buildingListPopup->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    caption->setBuddy(m_buildingListPopup);
    top->addWidget(caption);
    top->addWidget(m_buildingListPopup);
    top->addStretch();
    layout->addLayout(top);
    // activated fires for the user's choice only, even when the same entry is picked again;
    // setCurrentIndex does not trigger it. The popup has already moved by then, so m_shownBuilding
    // tells whether the choice differs. With A shown and B picked the delegate is asked; with A
    // picked again it is not, and A is set up afresh.
    connect(m_buildingListPopup, &QComboBox::activated, this, [this] {
        if (selectedBuilding() != m_shownBuilding && m_delegate &&
            !m_delegate->mayShowAnotherBuilding()) {
            // Goes back to the shown building's entry with signals held, so the popup announces no
            // change for a refused choice.
            const QSignalBlocker blocker(m_buildingListPopup);
            m_buildingListPopup->setCurrentIndex(
                m_buildingListPopup->findData(QVariant::fromValue(m_shownBuilding)));
            return;
        }
        locationChanged(this);
    });

    auto *header = new QHBoxLayout;
    header->setSpacing(18);
    m_buildingImageView = new QLabel;
    m_buildingImageView->setObjectName(QStringLiteral("buildingImageView"));
    m_buildingImageView->setPixmap(
        QPixmap::fromImage(OWImageLibrary::image(QStringLiteral("room-general"), 96)));
    m_buildingImageView->setFixedSize(112, 112);
    m_buildingImageView->setAlignment(Qt::AlignCenter);
    header->addWidget(m_buildingImageView);

    auto *titles = new QVBoxLayout;
    m_buildingTitle = new QLabel;
    m_buildingTitle->setObjectName(QStringLiteral("buildingTitle"));
    QFont titleFont = m_buildingTitle->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    titleFont.setBold(true);
    m_buildingTitle->setFont(titleFont);
    m_buildingAddress = new QLabel;
    m_buildingAddress->setObjectName(QStringLiteral("buildingAddress"));
    m_buildingAddress->setWordWrap(true);
    m_buildingAddress->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Equal stretches above and below centre the two lines beside the picture.
    titles->addStretch();
    titles->addWidget(m_buildingTitle);
    titles->addWidget(m_buildingAddress);
    titles->addStretch();
    header->addLayout(titles, 1);
    layout->addLayout(header);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(40);
    auto *details = new QFormLayout;
    details->setLabelAlignment(Qt::AlignRight);
    // These two captions are kept because fillBuildingView rewords them for a lease; the rows
    // passing nullptr have fixed captions.
    m_purchaseDateValue = addValueRow(details, &m_purchaseDateTitle, tr("Purchase Date"));
    m_purchasePriceValue = addValueRow(details, &m_purchasePriceTitle, tr("Purchase Price"));
    m_squareFootageValue = addValueRow(details, nullptr, tr("Square Feet"));
    m_yearBuiltValue = addValueRow(details, nullptr, tr("Year Built"));
    auto *totals = new QFormLayout;
    totals->setLabelAlignment(Qt::AlignRight);
    m_totalRooms = addValueRow(totals, nullptr, tr("Rooms"));
    m_totalItems = addValueRow(totals, nullptr, tr("Items"));
    m_totalValue = addValueRow(totals, nullptr, tr("Total Value"));
    m_warrantiesEnding = addValueRow(totals, nullptr, tr("Warranties ending in 30 days"));
    m_warrantiesEnding->setObjectName(QStringLiteral("warrantiesEndingValue"));
    columns->addLayout(details);
    columns->addLayout(totals);
    columns->addStretch();
    layout->addLayout(columns);
    // Stays empty until setBuildingMapView puts the map here; the stretch factor of 1 then gives
    // the map the spare height.
    m_mapSlot = new QVBoxLayout;
    m_mapSlot->setContentsMargins(0, 6, 0, 0);
    layout->addLayout(m_mapSlot, 1);
    layout->addStretch();

    m_purchaseDateValue->setObjectName(QStringLiteral("purchaseDateValue"));
    m_purchasePriceValue->setObjectName(QStringLiteral("purchasePriceValue"));
    m_squareFootageValue->setObjectName(QStringLiteral("squareFootageValue"));
    m_yearBuiltValue->setObjectName(QStringLiteral("yearBuiltValue"));
    m_totalRooms->setObjectName(QStringLiteral("totalRooms"));
    m_totalItems->setObjectName(QStringLiteral("totalItems"));
    m_totalValue->setObjectName(QStringLiteral("totalValue"));
    m_purchaseDateTitle->setObjectName(QStringLiteral("purchaseDateTitle"));
    m_purchasePriceTitle->setObjectName(QStringLiteral("purchasePriceTitle"));
}

// Adds a row with a muted caption and an empty, selectable value label, and returns the value
// label for the caller to fill. The caption label is handed back through title, which may be null.
QLabel *OWBuildingViewController::addValueRow(QFormLayout *form, QLabel **title,
                                              const QString &caption)
{
    auto *label = new QLabel(caption);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
    auto *value = new QLabel;
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, value);
    if (title)
        *title = label;
    return value;
}

void OWBuildingViewController::setManagedObjectContext(ObjectContext *context)
{
    // Without this the former context would go on driving the popup, and setting the same context
    // twice would run contextDidChange twice for each change.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (m_context)
        connect(m_context, &ObjectContext::objectsDidChange, this,
                &OWBuildingViewController::contextDidChange);
    reloadBuildingList();
}

// Brings the popup in line with the store, in name order, and keeps the selected building if it
// still exists. It is matched by pointer, so a rename does not lose it. With A, B and C listed and
// B selected, removing A leaves B selected at index 0; removing B finds -1 and falls back to A at
// index 0. No context or a failed fetch counts as no buildings, which gives index -1.
void OWBuildingViewController::reloadBuildingList()
{
    // Read before clear(), which drops the selection.
    Building *selected = selectedBuilding();
    QList<Building *> buildings;
    if (m_context) {
        if (auto fetched = m_context->fetch<Building>({}, ObjectContext::Order::ByName))
            buildings = *fetched;
    }
    // Nothing to do when the entries are the same buildings under the same titles.
    bool same = buildings.size() == m_buildingListPopup->count();
    // A renamed building keeps its pointer, so the titles are compared too; comparing position by
    // position also catches a changed order.
    for (int i = 0; same && i < buildings.size(); ++i) {
        same = m_buildingListPopup->itemData(i).value<Building *>() == buildings[i] &&
               m_buildingListPopup->itemText(i) == buildings[i]->name();
    }
    if (same)
        return;
    // Clearing and refilling moves the current index several times; contextDidChange compares the
    // selection before and after instead of listening to those steps.
    const QSignalBlocker blocker(m_buildingListPopup);
    m_buildingListPopup->clear();
    for (Building *building : buildings)
        m_buildingListPopup->addItem(building->name(), QVariant::fromValue(building));
    const int index = int(buildings.indexOf(selected));
    m_buildingListPopup->setCurrentIndex(index >= 0 ? index : (buildings.isEmpty() ? -1 : 0));
}

// A null map is accepted and turns address lookups off, since findMapLocationForBuilding checks
// for it. Otherwise this object becomes the map's delegate, in which role mapView supplies the pin
// views.
void OWBuildingViewController::setBuildingMapView(OWMapView *mapView)
{
    m_buildingMapView = mapView;
    if (!mapView)
        return;
    mapView->setDelegate(this);
    m_mapSlot->addWidget(mapView);
}

Building *OWBuildingViewController::selectedBuilding() const
{
    const int index = m_buildingListPopup->currentIndex();
    return index < 0 ? nullptr : m_buildingListPopup->itemData(index).value<Building *>();
}

// Moves the popup only; the page follows when locationChanged is called. Reloading first lets a
// building just added be found. An unknown name leaves nothing selected, and of two buildings with
// the same name the first is taken.
void OWBuildingViewController::selectBuildingNamed(const QString &name)
{
    reloadBuildingList();
    m_buildingListPopup->setCurrentIndex(m_buildingListPopup->findText(name, Qt::MatchExactly));
}

void OWBuildingViewController::selectBuildingAtIndex(int index)
{
    reloadBuildingList();
    // With 3 buildings, index 2 selects the last one and index 3 clears the selection.
    m_buildingListPopup->setCurrentIndex(index < m_buildingListPopup->count() ? index : -1);
}

void OWBuildingViewController::locationChanged(QObject *)
{
    setUpBuildingViewForBuilding(selectedBuilding());
}

// The selection before and after the reload decides what happens. The same building only has its
// labels refilled, without a new map search. A different one means the old building is gone and
// the popup fell back to the first, which is then set up in full. If none is left, the page is
// cleared and the delegate told once: on later changes both selections are null and count as
// equal.
void OWBuildingViewController::contextDidChange()
{
    Building *shown = selectedBuilding();
    reloadBuildingList();
    Building *now = selectedBuilding();
    if (now == shown) {
        fillBuildingView(now); // its data or totals may have changed
        return;
    }
    if (!now) {
        fillBuildingView(nullptr);
        if (m_delegate)
            m_delegate->buildingListBecameEmpty();
        return;
    }
    locationChanged(this);
}

// The delegate is told last, when m_shownBuilding and the labels already stand for the new
// building. The map may still be waiting for its search result.
void OWBuildingViewController::setUpBuildingViewForBuilding(Building *building)
{
    m_shownBuilding = building;
    // Only a building shown anew is looked up: a refresh after an edit adds no pin.
    findMapLocationForBuilding(building);
    fillBuildingView(building);
    if (m_delegate)
        m_delegate->buildingDidChange(this);
}

void OWBuildingViewController::fillBuildingView(Building *building)
{
    if (building) {
        m_buildingTitle->setText(building->name());
        m_buildingAddress->setText(building->address());
        m_purchaseDateValue->setText(building->formattedPurchaseDate());
        m_purchasePriceValue->setText(building->formattedPurchasePrice());
        m_squareFootageValue->setText(building->formattedSquareFeet());
        m_yearBuiltValue->setText(building->formattedYearBuilt());
        // value() yields an empty string for a missing entry, so a short list leaves labels blank
        // instead of reading past its end.
        const QStringList totals = building->formattedTotalRoomsAndItemsAndValue();
        m_totalRooms->setText(totals.value(0));
        m_totalItems->setText(totals.value(1));
        m_totalValue->setText(totals.value(2));
        if (ObjectContext *context = building->managedObjectContext())
            m_warrantiesEnding->setText(QString::number(OWReminderList::warrantiesEndingWithin(
                building, *context, OWReminderList::overviewWarrantyDays, OWClock::now())));
        // Property type 0 gets the purchase captions, any other value the lease captions.
        const bool owned = building->propertyType() == 0;
        m_purchaseDateTitle->setText(owned ? tr("Purchase Date") : tr("Lease Start"));
        m_purchasePriceTitle->setText(owned ? tr("Purchase Price") : tr("Lease Cost"));
    } else {
        for (QLabel *label : {m_buildingTitle, m_buildingAddress, m_purchaseDateValue,
                              m_purchasePriceValue, m_squareFootageValue, m_yearBuiltValue,
                              m_totalRooms, m_totalItems, m_totalValue, m_warrantiesEnding})
            label->clear();
    }
}

// Asks for the place of the building's address and leaves the pin to the callback. Without a
// building, a map or a search object nothing is started.
void OWBuildingViewController::findMapLocationForBuilding(Building *building)
{
    if (!building || !m_buildingMapView || !m_mapSearch)
        return;
    // Addresses leave this computer only once the user has asked for the map.
    if (!m_mapSearch->isEnabled())
        return;
    if (building->address().isNull())
        return; // nothing to look for; the map keeps what it shows
    OWLocalSearchRequest request;
    request.naturalLanguageQuery = building->address();
    request.region = m_buildingMapView->region();
    request.key = building->uid();
    // Deleted objects stay readable while their context lives.
    QPointer<ObjectContext> context = building->managedObjectContext();
    m_mapSearch->startWithRequest(
        request, this,
        [this, building, context](const OWLocalSearchResponse &response, const QString &error) {
            // The callback holds a plain Building pointer, which must not be touched once its
            // context is gone.
            if (!context)
                return;
            if (!response.mapItems.isEmpty())
                displayMapLocationOnMap(response, building);
            else
                OWLog(QStringLiteral("No results, %1").arg(error));
        });
}

// Moves the map to the region spanning the results but pins only the first of them, labelled with
// the building's own name and address rather than the search result's.
void OWBuildingViewController::displayMapLocationOnMap(const OWLocalSearchResponse &response,
                                                       Building *forBuilding)
{
    if (!m_buildingMapView || response.mapItems.isEmpty() || !forBuilding)
        return;
    // A window at scale 1.0 gets the hybrid map; one at 1.25 or 2.0 gets the standard map.
    const double scale = m_buildingView->window()->devicePixelRatioF();
    m_buildingMapView->setMapType(scale == 1.0 ? OWMapType::Hybrid : OWMapType::Standard);
    m_buildingMapView->setRegion(response.boundingRegion, true);
    m_buildingMapView->addAnnotation(std::make_unique<OWBuildingLocationAnnotation>(
        response.mapItems.first(), forBuilding->address(), forBuilding->name()));
    m_buildingMapView->setZoomEnabled(true);
}

// Takes a pin view the map can reuse and builds a new one only when there is none.
OWPinAnnotationView *OWBuildingViewController::mapView(OWMapView *sender,
                                                       OWMapAnnotation *viewForAnnotation)
{
    OWPinAnnotationView *view =
        sender->dequeueReusableAnnotationViewWithIdentifier(pinReuseIdentifier);
    if (view) {
        // A reused view has to be pointed at the annotation it now stands for.
        view->setAnnotation(viewForAnnotation);
        return view;
    }
    // Made under the same identifier as the lookup above uses; with another one it would not be
    // found for reuse.
    view = new OWPinAnnotationView(viewForAnnotation, pinReuseIdentifier, sender);
    view->setEnabled(true);
    view->setCanShowCallout(false);
    return view;
}
