// OWInterfaceActionsController: the building editor page and the deletion of a building.

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWBuildingEditorPage.h"
#include "edit/OWInterfaceActionsController.h"
#include "model/Building.h"
#include "model/OWClock.h"
#include "model/OWInputLimits.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "widgets/OWFieldCheck.h"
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
    // Refused input keeps the editor open with the user's text, and the building as it was.
    const OWFormatting::AmountInput priceInput =
        m_buildingValueFormatter.amount(page->purchasePrice->text());
    if (!priceInput.ok()) {
        OWFieldCheck::refuse(
            page->purchasePrice,
            OWFormatting::amountProblemText(page->purchasePrice->text(), priceInput.problem));
        return;
    }
    const double price = priceInput.amount;
    const std::optional<qint64> area = m_buildingValueFormatter.wholeNumber(
        page->squareFootage->text(), OWInputLimits::kMaximumFloorArea);
    if (!area) {
        OWFieldCheck::refuse(page->squareFootage,
                             tr("The floor area must be a whole number from 0 to %1.")
                                 .arg(OWInputLimits::kMaximumFloorArea));
        return;
    }
    const std::optional<qint64> year =
        m_buildingValueFormatter.wholeNumber(page->yearBuilt->text(), OWInputLimits::kLatestYear);
    if (!year) {
        OWFieldCheck::refuse(
            page->yearBuilt,
            tr("The year built must be a year from 0 to %1.").arg(OWInputLimits::kLatestYear));
        return;
    }
    const QDateTime date = page->purchaseDate->dateTime().toUTC();
    if (!OWInputLimits::isStorableDate(date)) {
        OWFieldCheck::refuse(page->purchaseDate, tr("The date must lie in the years %1 to %2.")
                                                     .arg(OWInputLimits::kEarliestYear)
                                                     .arg(OWInputLimits::kLatestYear));
        return;
    }
    if (m_editingNewItem) {
        Building::buildingWithDescription({
            .buildingWithDescription = name,
            .andAddress = page->buildingAddress->text(),
            .andPropertyType = qint32(page->buildingOwnership->currentIndex()),
            .andPurchaseDate = date,
            .andPurchasePrice = price,
            .andSquareFootage = *area,
            .andYearBuilt = *year,
            .forContext = m_managedObjectContext,
        });
    } else if (auto *building = static_cast<Building *>(m_objectBeingEdited);
               building && building->kind() == EntityKind::Building) {
        building->setName(name);
        building->setAddress(page->buildingAddress->text());
        building->setPropertyType(page->buildingOwnership->currentIndex());
        building->setPurchaseDate(date);
        building->setPurchasePrice(price);
        building->setSquareFootage(*area);
        building->setYearBuilt(*year);
        m_managedObjectContext->save();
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
    m_managedObjectContext->save();
    m_deleteBuildingPopover->performClose();
    if (m_delegate)
        m_delegate->buildingWasDeleted();
}

void OWInterfaceActionsController::cancelDeleteBuilding(QObject *)
{
    m_deleteBuildingPopover->performClose();
}
