/*
 * Runs the form for creating, editing and deleting a building. One page widget serves both
 * creating and editing: a show method fills the fields, remembers in m_editingNewItem and
 * m_buildingBeingEdited what a save applies to, and opens the page. Saving first checks the price,
 * floor area, year and date, then creates or updates the object, saves the environment, closes the
 * page and tells the delegate. Deleting goes through a confirmation popover and works on the
 * environment's current building, which is looked up again when the user confirms.
 */
#include "edit/OWBuildingEditor.h"

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWBuildingEditorPage.h"
#include "edit/OWEditingEnvironment.h"
#include "edit/OWEditorViews.h"
#include "model/Building.h"
#include "model/OWClock.h"
#include "model/OWInputLimits.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "widgets/OWDateField.h"
#include "widgets/OWFieldCheck.h"
#include "widgets/OWPopover.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

OWBuildingEditor::OWBuildingEditor(OWEditingEnvironment &environment, QObject *parent)
    : OWEditor(environment, parent), m_page(new OWBuildingEditorPage(environment.viewParent)),
      m_deleteBuildingPopover(new OWPopover(new OWConfirmDeleteView(tr("Delete this building?")),
                                            environment.viewParent))
{
    m_deleteBuildingPopover->setObjectName(QStringLiteral("deleteBuildingPopover"));
    // The cast is unchecked and relies on the popover having been built above with an
    // OWConfirmDeleteView as its content; change the two together.
    auto *question = static_cast<OWConfirmDeleteView *>(m_deleteBuildingPopover->contentWidget());
    connect(question->confirmButton, &QPushButton::clicked, this,
            &OWBuildingEditor::confirmDeleteBuilding);
    connect(question->cancelButton, &QPushButton::clicked, this,
            &OWBuildingEditor::cancelDeleteBuilding);

    // QComboBox emits activated only when the user picks an entry, not on setCurrentIndex, so
    // openPage calls ownerShipChanged itself after the fields are filled.
    connect(m_page->buildingOwnership, &QComboBox::activated, this,
            &OWBuildingEditor::ownerShipChanged);
    connect(m_page->saveButton, &QPushButton::clicked, this, &OWBuildingEditor::saveBuilding);
    connect(m_page->cancelButton, &QPushButton::clicked, this, &OWBuildingEditor::cancelBuilding);
    connect(m_page->deleteBuildingButton, &QPushButton::clicked, this,
            &OWBuildingEditor::showDeleteBuildingScreen);
    closeOnEscape(m_page);
}

ManagedObject *OWBuildingEditor::objectBeingEdited() const
{
    return m_buildingBeingEdited;
}

void OWBuildingEditor::showNewBuildingScreen()
{
    // Taken anew at each opening, so a changed system locale applies from the next one. The same
    // formatter writes the numbers into the fields and parses them in saveBuilding, so both must
    // use one locale.
    m_valueFormatter.setLocale(QLocale::system());
    m_editingNewItem = true;
    m_buildingBeingEdited = nullptr;
    m_page->heading->setText(tr("New Building"));
    m_page->buildingName->clear();
    m_page->buildingAddress->clear();
    m_page->buildingOwnership->setCurrentIndex(0);
    // Today stands in the field as a starting point; unless the user changes it, the building
    // is saved without a date.
    m_page->purchaseDate->setDateTime(OWClock::now().toLocalTime());
    // Read back from the field instead of kept from the clock, so the equality test in
    // saveBuilding still holds if the field adjusts the value it is given.
    m_dateShownForNone = m_page->purchaseDate->dateTime();
    m_page->purchasePrice->clear();
    m_page->yearBuilt->clear();
    m_page->squareFootage->clear();
    m_page->deleteBuildingButton->hide();
    openPage();
}

void OWBuildingEditor::showEditBuildingScreen()
{
    Building *building = m_environment.currentBuilding;
    // Without a current building the page is not opened and the editor's state stays as it was.
    if (!building)
        return;
    m_valueFormatter.setLocale(QLocale::system());
    m_editingNewItem = false;
    m_buildingBeingEdited = building;
    m_page->heading->setText(tr("Edit Building"));
    m_page->buildingName->setText(building->name());
    m_page->buildingAddress->setText(building->address());
    // Type 0 selects the first entry and any other value the second, so the index is always one of
    // the two.
    m_page->buildingOwnership->setCurrentIndex(building->propertyType() == 0 ? 0 : 1);
    m_page->purchaseDate->setDateTime(building->purchaseDate().isValid()
                                          ? building->purchaseDate().toLocalTime()
                                          : OWClock::now().toLocalTime());
    // An invalid value here means the building has a real date. It switches off the "unchanged
    // means no date" test in saveBuilding, so a stored date is kept even when the user leaves it
    // alone.
    m_dateShownForNone =
        building->purchaseDate().isValid() ? QDateTime() : m_page->purchaseDate->dateTime();
    m_page->purchasePrice->setText(m_valueFormatter.formatAmount(building->purchasePrice()));
    m_page->yearBuilt->setText(m_valueFormatter.formatWholeNumber(building->yearBuilt()));
    m_page->squareFootage->setText(m_valueFormatter.formatWholeNumber(building->squareFootage()));
    m_page->deleteBuildingButton->show();
    openPage();
}

void OWBuildingEditor::openPage()
{
    ownerShipChanged();
    m_environment.showPage(m_page);
    m_page->buildingName->setFocus();
    didOpen(m_editingNewItem);
}

// Index 0 counts as owned and gives the purchase titles; any other index gives the lease titles.
// Only the titles change: the same date and price fields hold the values in both cases.
void OWBuildingEditor::ownerShipChanged()
{
    const bool owned = m_page->buildingOwnership->currentIndex() == 0;
    m_page->purchaseDateTitle->setText((owned ? tr("Purchase Date") : tr("Lease Start")).toUpper());
    m_page->purchasePriceTitle->setText(
        (owned ? tr("Purchase Price") : tr("Lease Cost")).toUpper());
}

bool OWBuildingEditor::saveBuilding()
{
    ObjectContext *context = m_environment.context;
    if (!context)
        return false;
    OWBuildingEditorPage *page = m_page;
    const QString name = page->buildingName->text();
    // Refused input keeps the editor open with the user's text, and the building as it was.
    const OWFormatting::AmountInput priceInput =
        m_valueFormatter.amount(page->purchasePrice->text());
    // The checks run in the order price, floor area, year, date, and the first refusal ends the
    // save, so the user sees one problem at a time. No setter is called before the last check has
    // passed.
    if (!priceInput.ok()) {
        OWFieldCheck::refuse(
            page->purchasePrice,
            OWFormatting::amountProblemText(page->purchasePrice->text(), priceInput.problem));
        return false;
    }
    const double price = priceInput.amount;
    const std::optional<qint64> area =
        m_valueFormatter.wholeNumber(page->squareFootage->text(), OWInputLimits::kMaximumFloorArea);
    if (!area) {
        OWFieldCheck::refuse(page->squareFootage,
                             tr("The floor area must be a whole number from 0 to %1.")
                                 .arg(OWInputLimits::kMaximumFloorArea));
        return false;
    }
    const std::optional<qint64> year =
        m_valueFormatter.wholeNumber(page->yearBuilt->text(), OWInputLimits::kLatestYear);
    if (!year) {
        OWFieldCheck::refuse(
            page->yearBuilt,
            tr("The year built must be a year from 0 to %1.").arg(OWInputLimits::kLatestYear));
        return false;
    }
    // Typed text has to be committed before dateTime() is read below; otherwise the date read
    // could be the one from before the typing.
    if (!page->purchaseDate->commitText()) {
        OWFieldCheck::refuse(page->purchaseDate, OWDateField::unreadableMessage(QLocale()));
        return false;
    }
    // The date the field showed for a building without one, unchanged, is no date.
    const QDateTime shown = page->purchaseDate->dateTime();
    // For example, a building without a date opened at 14:05 shows today 14:05. Left alone, it
    // equals m_dateShownForNone and a null date is saved; moved to yesterday, it differs and is
    // saved in UTC. The show methods convert back to local time.
    const QDateTime date =
        m_dateShownForNone.isValid() && shown == m_dateShownForNone ? QDateTime() : shown.toUTC();
    if (!OWInputLimits::isStorableDate(date)) {
        OWFieldCheck::refuse(page->purchaseDate, tr("The date must lie in the years %1 to %2.")
                                                     .arg(OWInputLimits::kEarliestYear)
                                                     .arg(OWInputLimits::kLatestYear));
        return false;
    }
    // If the store refuses a new building, the flag is already false and the pointer set, so a
    // second attempt takes the update branch and does not create a second building.
    if (m_editingNewItem) {
        m_environment.nameUndoStep(tr("New Building"));
        m_buildingBeingEdited = Building::buildingWithDescription({
            .buildingWithDescription = name,
            .andAddress = m_page->buildingAddress->text(),
            .andPropertyType = qint32(m_page->buildingOwnership->currentIndex()),
            .andPurchaseDate = date,
            .andPurchasePrice = price,
            .andSquareFootage = *area,
            .andYearBuilt = *year,
            .forContext = context,
        });
        // From now on the page edits the building it made, whether or not the store took it.
        m_editingNewItem = false;
    } else if (Building *building = m_buildingBeingEdited; building && !building->isDeleted()) {
        // This chooses only the label of the undo step; all seven values are written either way.
        // It is asked before the setters run.
        const bool renamed = onlyTheNameChanged();
        building->setName(name);
        building->setAddress(m_page->buildingAddress->text());
        building->setPropertyType(m_page->buildingOwnership->currentIndex());
        building->setPurchaseDate(date);
        building->setPurchasePrice(price);
        building->setSquareFootage(*area);
        building->setYearBuilt(*year);
        m_environment.nameUndoStep(renamed ? tr("Rename Building") : tr("Edit Building"));
    } else {
        // There is no building to write to, because none is set or it has been deleted since the
        // page opened. The page stays open and the delegate is not told.
        return false;
    }
    if (!m_environment.save())
        return false; // the page stays open with the input; the change stays pending
    // Reached only when the save succeeded, so a refused save neither marks the input as saved nor
    // closes the page. The delegate hears of it last, after the page has closed.
    markSaved();
    didClose();
    if (m_environment.delegate)
        m_environment.delegate->buildingWasSaved(name);
    return true;
}

// What was typed since the last save attempt lives only in the fields, so closing the page drops
// it without touching the building.
void OWBuildingEditor::cancelBuilding()
{
    didClose();
    if (m_environment.delegate)
        m_environment.delegate->buildingEditsWereCanceled();
}

// The ownership is given as its index, so it does not depend on the translated entry text. The ISO
// format leaves out milliseconds, so dates that differ only within a second give the same string.
QStringList OWBuildingEditor::fieldValues() const
{
    return {m_page->buildingName->text(),
            m_page->buildingAddress->text(),
            QString::number(m_page->buildingOwnership->currentIndex()),
            m_page->purchaseDate->dateTime().toString(Qt::ISODate),
            m_page->purchasePrice->text(),
            m_page->yearBuilt->text(),
            m_page->squareFootage->text()};
}

// With an empty name field the page's heading stands in, for example "New Building".
QString OWBuildingEditor::nameOfEditedObject() const
{
    const QString name = m_page->buildingName->text();
    return name.isEmpty() ? m_page->heading->text() : name;
}

void OWBuildingEditor::showDeleteBuildingScreen()
{
    ObjectContext *context = m_environment.context;
    if (!context)
        return;
    // With one building left the request is refused; with two it goes on to the check for rooms.
    if (Building::countOfBuildingsInContext(*context) <= 1) {
        m_environment.showSheet(QStringLiteral(
            "Oops! You can't delete the last building. Create a new building first."));
        return;
    }
    Building *building = m_environment.currentBuilding;
    if (building && !building->containsRooms().isEmpty()) {
        OWLog(QStringLiteral("Can't Delete Becuase Rooms in Building"));
        m_environment.showSheet(QStringLiteral("Oops! You can't delete this building because it "
                                               "still has rooms in it. Delete the rooms first."));
        return;
    }
    QWidget *anchor = m_page->deleteBuildingButton;
    // The button is hidden while a new building is entered, and isVisible() is also false when the
    // page itself is not on screen. The popover then hangs from the settings button.
    if (!anchor->isVisible())
        anchor = m_environment.settingsButton;
    m_environment.showBelow(m_deleteBuildingPopover, anchor);
}

void OWBuildingEditor::confirmDeleteBuilding()
{
    ObjectContext *context = m_environment.context;
    // Closed before the context is checked, so the popover goes away even when nothing can be
    // deleted.
    m_deleteBuildingPopover->performClose();
    if (!context)
        return;
    if (Building *building = m_environment.currentBuilding) {
        m_environment.nameUndoStep(tr("Delete Building"));
        context->deleteObject(building);
        // The current building need not be the one on the page, so the page closes only when they
        // are the same. Only the pointers are compared here; the deleted object is not read.
        if (building == m_buildingBeingEdited)
            didClose(); // nothing is left to edit
    }
    // A failed save is presented; the deletion stays pending for the next save.
    m_environment.save();
    if (m_environment.delegate)
        m_environment.delegate->buildingWasDeleted();
}

void OWBuildingEditor::cancelDeleteBuilding()
{
    m_deleteBuildingPopover->performClose();
}
