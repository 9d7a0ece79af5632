#include "OWCollectionViewController.h"

#include <QHeaderView>
#include <QListView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

OWCollectionViewController::OWCollectionViewController(QObject *parent) : QObject(parent)
{
    m_listPage = new QWidget;
    m_listPage->setObjectName(QStringLiteral("listPage"));
    m_listPage->setProperty("identifier", 3);
    auto *layout = new QVBoxLayout(m_listPage);
    layout->setContentsMargins(0, 0, 0, 0);
    m_itemTable = new QTableView;
    m_itemTable->setObjectName(QStringLiteral("itemTable"));
    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({QString(), tr("Name"), tr("Room"), tr("Type"), tr("Value")});
    m_model->horizontalHeaderItem(0)->setData(QStringLiteral("image"), Qt::UserRole);
    m_itemTable->setModel(m_model);
    m_itemTable->verticalHeader()->hide();
    m_itemTable->horizontalHeader()->setStretchLastSection(true);
    m_itemTable->setColumnWidth(0, 28);
    m_itemTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_itemTable->setShowGrid(false);
    m_itemTable->setAlternatingRowColors(true);
    layout->addWidget(m_itemTable);

    m_gridPage = new QWidget;
    m_gridPage->setObjectName(QStringLiteral("gridPage"));
    m_gridPage->setProperty("identifier", 4);
    auto *gridLayout = new QVBoxLayout(m_gridPage);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QListView;
    grid->setObjectName(QStringLiteral("photoGrid"));
    grid->setViewMode(QListView::IconMode);
    gridLayout->addWidget(grid);
}

OWCollectionViewController::~OWCollectionViewController()
{
    delete m_listPage;
    delete m_gridPage;
}

void OWCollectionViewController::setShowIcons(bool show)
{
    m_showIcons = show;
}
