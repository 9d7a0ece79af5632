#pragma once

#include <QObject>
#include <QPointer>

class Building;
class ObjectContext;
class QStandardItemModel;
#include <QTreeView>
class SourceListControllerDelegate;

// The sidebar: the rooms and collections of the current building under two group rows.
class OWSourceListController : public QObject
{
    Q_OBJECT

public:
    explicit OWSourceListController(QObject *parent = nullptr);
    ~OWSourceListController() override;

    void setDelegate(SourceListControllerDelegate *delegate) { m_delegate = delegate; }
    QTreeView *sourceList() const { return m_sourceList; }
    void refreshSourceListWithManagedObjectContext(ObjectContext *context, Building *andBuilding);

private:
    SourceListControllerDelegate *m_delegate = nullptr;
    QPointer<QTreeView> m_sourceList;
    QStandardItemModel *m_model = nullptr;
};
