#pragma once

class QObject;

class BuildingViewControllerDelegate
{
public:
    virtual ~BuildingViewControllerDelegate() = default;
    // The user chose another building: false keeps the one shown (an editor kept its input).
    virtual bool mayShowAnotherBuilding() { return true; }
    // The overview has finished showing a building.
    virtual void buildingDidChange(QObject *sender) = 0;
    // The store holds no building any more (an undo removed the last one).
    virtual void buildingListBecameEmpty() = 0;
};
