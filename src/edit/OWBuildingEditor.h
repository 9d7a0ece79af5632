#pragma once

#include <QDateTime>

#include "edit/OWEditor.h"
#include "widgets/OWNumberField.h"

class Building;
class OWBuildingEditorPage;
class OWPopover;

// The building editor page (new and existing buildings) and the question that deletes the
// current building.
class OWBuildingEditor : public OWEditor
{
    Q_OBJECT

public:
    OWBuildingEditor(OWEditingEnvironment &environment, QObject *parent);

    OWBuildingEditorPage *page() const { return m_page; }
    OWPopover *deleteBuildingPopover() const { return m_deleteBuildingPopover; }
    ManagedObject *objectBeingEdited() const override;

    void showNewBuildingScreen();
    void showEditBuildingScreen();
    void ownerShipChanged();
    // Saves the page's input; false when the store refused it (the page stays open).
    bool saveBuilding();
    void cancelBuilding();
    void showDeleteBuildingScreen();
    void confirmDeleteBuilding();
    void cancelDeleteBuilding();

    QString nameOfEditedObject() const override;
    bool saveInput() override { return saveBuilding(); }
    void discardInput() override { cancelBuilding(); }

protected:
    QStringList fieldValues() const override;

private:
    void openPage();

    OWBuildingEditorPage *m_page;
    OWPopover *m_deleteBuildingPopover;
    // What the date field shows for a building without a purchase date (invalid when it has
    // one): left as it is, the building is saved without a date.
    QDateTime m_dateShownForNone;
    Building *m_buildingBeingEdited = nullptr;
    OWNumberField m_valueFormatter;
};
