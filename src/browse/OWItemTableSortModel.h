#pragma once

#include <QSortFilterProxyModel>

class Item;
class OWItemListModel;

// The item list's own order over the model that the list and the photo grid share: sorting
// the list by a column leaves the grid in name order. Equal keys keep name order.
class OWItemTableSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit OWItemTableSortModel(OWItemListModel *items, QObject *parent = nullptr);

    Item *itemAt(int row) const;
    int rowOf(const Item *item) const;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    OWItemListModel *m_items;
};
