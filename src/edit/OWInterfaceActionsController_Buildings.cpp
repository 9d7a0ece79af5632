// OWInterfaceActionsController: the building editor page and the deletion of a building.

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWBuildingEditorPage.h"
#include "edit/OWInterfaceActionsController.h"
#include "model/Building.h"
#include "model/OWClock.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void OWInterfaceActionsController::showNewBuildingScreen(QObject *)
{
    OWBuildingEditorPage *page = m_buildingPage;
    m_buildingValueFormatter.setLocale(QLocale::system());
    m_editingNewItem = true;
    m_objectBeingEdited = nullptr;
    page->heading->setText(tr("New Building"));
    page->buildingName->clear();
    page->buildingAddress->clear();
    page->buildingOwnership->setCurrentIndex(0);
    page->purchaseDate->setDateTime(OWClock::now().toLocalTime());
    page->purchasePrice->clear();
    page->yearBuilt->clear();
    page->squareFootage->clear();
    page->deleteBuildingButton->hide();
    ownerShipChanged(this);
    m_tabView->setCurrentWidget(page);
    page->buildingName->setFocus();
}

void OWInterfaceActionsController::showEditBuildingScreen(QObject *)
{
    Building *building = m_currentBuilding;
    if (!building)
        return;
    OWBuildingEditorPage *page = m_buildingPage;
    m_buildingValueFormatter.setLocale(QLocale::system());
    m_editingNewItem = false;
    m_objectBeingEdited = building;
    page->heading->setText(tr("Edit Building"));
    page->buildingName->setText(building->name());
    page->buildingAddress->setText(building->address());
    page->buildingOwnership->setCurrentIndex(building->propertyType() == 0 ? 0 : 1);
    page->purchaseDate->setDateTime(building->purchaseDate().isValid()
                                        ? building->purchaseDate().toLocalTime()
                                        : OWClock::now().toLocalTime());
    page->purchasePrice->setText(m_buildingValueFormatter.formatAmount(building->purchasePrice()));
    page->yearBuilt->setText(m_buildingValueFormatter.formatWholeNumber(building->yearBuilt()));
    page->squareFootage->setText(
        m_buildingValueFormatter.formatWholeNumber(building->squareFootage()));
    page->deleteBuildingButton->show();
    ownerShipChanged(this);
    m_tabView->setCurrentWidget(page);
    page->buildingName->setFocus();
}

void OWInterfaceActionsController::ownerShipChanged(QObject *)
{
    OWBuildingEditorPage *page = m_buildingPage;
    const bool owned = page->buildingOwnership->currentIndex() == 0;
    page->purchaseDateTitle->setText(
        (owned ? QStringLiteral("Purchase Date") : QStringLiteral("Lease Start")).toUpper());
    page->purchasePriceTitle->setText(
        (owned ? QStringLiteral("Purchase Price") : QStringLiteral("Lease Cost")).toUpper());
}

void OWInterfaceActionsController::saveBuilding(QObject *)
{
    OWBuildingEditorPage *page = m_buildingPage;
    const QString name = page->buildingName->text();
    // The price keeps the cents as typed.
    const double price = m_buildingValueFormatter.amount(page->purchasePrice->text());
    const qint64 area = m_buildingValueFormatter.wholeNumber(page->squareFootage->text());
    const qint64 year = m_buildingValueFormatter.wholeNumber(page->yearBuilt->text());
    const QDateTime date = page->purchaseDate->dateTime().toUTC();
    if (m_editingNewItem) {
        Building::buildingWithDescription({
            .buildingWithDescription = name,
            .andAddress = page->buildingAddress->text(),
            .andPropertyType = qint32(page->buildingOwnership->currentIndex()),
            .andPurchaseDate = date,
            .andPurchasePrice = price,
            .andSquareFootage = area,
            .andYearBuilt = year,
            .forContext = m_managedObjectContext,
        });
    } else if (auto *building = static_cast<Building *>(m_objectBeingEdited);
               building && building->kind() == EntityKind::Building) {
        building->setName(name);
        building->setAddress(page->buildingAddress->text());
        building->setPropertyType(page->buildingOwnership->currentIndex());
        building->setPurchaseDate(date);
        building->setPurchasePrice(price);
        building->setSquareFootage(area);
        building->setYearBuilt(year);
        saveOrPresentError(*m_managedObjectContext);
    }
    if (m_delegate)
        m_delegate->buildingWasSaved(page->buildingName->text());
}

void OWInterfaceActionsController::cancelBuilding(QObject *)
{
    if (m_delegate)
        m_delegate->buildingEditsWereCanceled();
}

void OWInterfaceActionsController::showDeleteBuildingScreen(QObject *)
{
    if (Building::countOfBuildingsInContext(*m_managedObjectContext) <= 1) {
        showSheet(QStringLiteral(
            "Oops! You can't delete the last building. Create a new building first."));
        return;
    }
    if (m_currentBuilding && !m_currentBuilding->containsRooms().isEmpty()) {
        OWLog(QStringLiteral("Can't Delete Becuase Rooms in Building"));
        showSheet(QStringLiteral("Oops! You can't delete this building because it still has "
                                 "rooms in it. Delete the rooms first."));
        return;
    }
    QWidget *anchor = m_buildingPage->deleteBuildingButton;
    if (!anchor->isVisible())
        anchor = m_theSettingsButton;
    showBelow(m_deleteBuildingPopover, anchor);
}

void OWInterfaceActionsController::confirmDeleteBuilding(QObject *)
{
    if (m_currentBuilding)
        m_managedObjectContext->deleteObject(m_currentBuilding);
    saveOrPresentError(*m_managedObjectContext);
    m_deleteBuildingPopover->performClose();
    if (m_delegate)
        m_delegate->buildingWasDeleted();
}

void OWInterfaceActionsController::cancelDeleteBuilding(QObject *)
{
    m_deleteBuildingPopover->performClose();
}
