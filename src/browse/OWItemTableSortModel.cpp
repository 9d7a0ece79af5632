/*
 * Orders the shared item model's rows for a view of its own and translates between the two row
 * numberings. Callers give and get rows as sorted here, while m_items counts rows in its own
 * order. The comparison receives source indexes, so it looks its items up in m_items directly.
 */
#include "browse/OWItemTableSortModel.h"

#include "browse/OWItemListModel.h"
#include "model/Item.h"
#include "model/Room.h"
#include "model/Type.h"

OWItemTableSortModel::OWItemTableSortModel(OWItemListModel *items, QObject *parent)
    : QSortFilterProxyModel(parent), m_items(items)
{
    setSourceModel(items);
    setDynamicSortFilter(true);
}

Item *OWItemTableSortModel::itemAt(int row) const
{
    return m_items->itemAt(mapToSource(index(row, 0)).row());
}

int OWItemTableSortModel::rowOf(const Item *item) const
{
    // An item the source doesn't list gives -1 here, before any index is built for it.
    const int row = m_items->rowOf(item);
    return row < 0 ? -1 : mapFromSource(m_items->index(row, 0)).row();
}

bool OWItemTableSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    // The shared model lists the items by name, so its rows break ties in name order.
    const Item *a = m_items->itemAt(left.row());
    const Item *b = m_items->itemAt(right.row());
    // A row without an item has no keys to compare, so source position decides.
    if (!a || !b)
        return left.row() < right.row();
    int order = 0;
    switch (left.column()) {
    case OWItemListModel::RoomColumn:
        order = QString::compare(a->inRoom() ? a->inRoom()->name() : QString(),
                                 b->inRoom() ? b->inRoom()->name() : QString());
        break;
    case OWItemListModel::TypeColumn:
        order = QString::compare(a->isType() ? a->isType()->name() : QString(),
                                 b->isType() ? b->isType()->name() : QString());
        break;
    case OWItemListModel::ValueColumn: {
        // An item without a value sorts as 0, level with one whose value is 0.0.
        const double x = a->hasValue() ? a->value() : 0.0;
        const double y = b->hasValue() ? b->value() : 0.0;
        order = x < y ? -1 : (y < x ? 1 : 0);
        break;
    }
    case OWItemListModel::DateColumn:
        order = a->date() < b->date() ? -1 : (b->date() < a->date() ? 1 : 0);
        break;
    case OWItemListModel::ReminderColumn:
    case OWItemListModel::DueColumn:
    case OWItemListModel::DaysLeftColumn:
        // remindsEarlier answers one direction only, so it is asked both ways; two refusals mean a
        // tie.
        order = m_items->remindsEarlier(a, b) ? -1 : (m_items->remindsEarlier(b, a) ? 1 : 0);
        break;
    default:
        break; // name and icon columns: name order
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
