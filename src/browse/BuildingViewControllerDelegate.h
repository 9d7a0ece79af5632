#pragma once

class QObject;

class BuildingViewControllerDelegate
{
public:
    virtual ~BuildingViewControllerDelegate() = default;
    // The overview has finished showing a building.
    virtual void buildingDidChange(QObject *sender) = 0;
};
