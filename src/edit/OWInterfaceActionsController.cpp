#include "OWInterfaceActionsController.h"

#include "Building.h"
#include "OWClock.h"
#include "OWWelcomeWindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

OWInterfaceActionsController::OWInterfaceActionsController(QObject *parent) : QObject(parent) {}

void OWInterfaceActionsController::setWelcomeWindow(OWWelcomeWindow *window)
{
    m_welcomeWindow = window;
    connect(window->showScreenTwoButton(), &QPushButton::clicked, this,
            [this] { showScreenTwo(this); });
    connect(window->saveBuildingButton(), &QPushButton::clicked, this,
            [this] { saveBuildingAndShowScreenThree(this); });
}

QStackedWidget *OWInterfaceActionsController::welcomeTabView() const
{
    return m_welcomeWindow ? m_welcomeWindow->tabView() : nullptr;
}

QLineEdit *OWInterfaceActionsController::welcomeBuildingName() const
{
    return m_welcomeWindow ? m_welcomeWindow->buildingName() : nullptr;
}

QLineEdit *OWInterfaceActionsController::welcomeBuildingAddress() const
{
    return m_welcomeWindow ? m_welcomeWindow->buildingAddress() : nullptr;
}

void OWInterfaceActionsController::showScreenTwo(QObject *)
{
    welcomeTabView()->setCurrentIndex(1);
}

void OWInterfaceActionsController::saveBuildingAndShowScreenThree(QObject *)
{
    m_buildingCreatedByWelcomeWindow = Building::buildingWithDescription({
        .buildingWithDescription = welcomeBuildingName()->text(),
        .andAddress = welcomeBuildingAddress()->text(),
        .andPropertyType = 0,
        .andPurchaseDate = OWClock::now(),
        .andPurchasePrice = 0,
        .andSquareFootage = 0,
        .andYearBuilt = 0,
        .forContext = m_managedObjectContext,
    });
    welcomeTabView()->setCurrentIndex(2);
}

void OWInterfaceActionsController::showEditRoomPopoverForRoom(Room *) {}

void OWInterfaceActionsController::editCollection(SmartCollection *) {}

void OWInterfaceActionsController::editSpecificItem(Item *) {}

void OWInterfaceActionsController::closeAttachmentPopover() {}
