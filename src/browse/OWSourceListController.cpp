#include "OWSourceListController.h"

#include "Building.h"
#include "OWImageLibrary.h"
#include "OWRoomDataSource.h"
#include "OWSmartCollectionDataSource.h"
#include "ObjectContext.h"
#include "Room.h"
#include "SmartCollection.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

OWSourceListController::OWSourceListController(QObject *parent) : QObject(parent)
{
    m_sourceList = new QTreeView;
    m_sourceList->setObjectName(QStringLiteral("sourceList"));
    m_sourceList->setHeaderHidden(true);
    m_sourceList->setIconSize(QSize(16, 16));
    m_sourceList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new QStandardItemModel(this);
    m_sourceList->setModel(m_model);
}

OWSourceListController::~OWSourceListController()
{
    delete m_sourceList;
}

void OWSourceListController::refreshSourceListWithManagedObjectContext(ObjectContext *context,
                                                                       Building *andBuilding)
{
    m_model->clear();
    auto group = [this](const QString &title) {
        auto *row = new QStandardItem(title);
        row->setSelectable(false);
        QFont font = row->font();
        font.setBold(true);
        font.setPointSizeF(font.pointSizeF() * 0.85);
        row->setFont(font);
        m_model->appendRow(row);
        return row;
    };
    QStandardItem *rooms = group(QStringLiteral("ROOMS"));
    QStandardItem *collections = group(QStringLiteral("COLLECTIONS"));
    if (context && andBuilding) {
        if (const auto list = OWRoomDataSource::listOfRoomsForBuilding(andBuilding, *context)) {
            for (Room *room : *list)
                rooms->appendRow(new QStandardItem(OWImageLibrary::icon(room->icon()), room->name()));
        }
        if (const auto list =
                OWSmartCollectionDataSource::listOfCollectionsForBuilding(andBuilding, *context)) {
            for (SmartCollection *collection : *list) {
                const QString icon = OWSmartCollectionDataSource::imageNameForCollection(
                    collection, andBuilding, *context);
                collections->appendRow(
                    new QStandardItem(OWImageLibrary::icon(icon), collection->name()));
            }
        }
    }
    m_sourceList->expandAll();
}
