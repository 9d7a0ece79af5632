/*
 * Presents a list of tags as a read-only table with one column and no tree structure. The model
 * keeps no tags of its own; row count and cell values come from the data source's callbacks at the
 * moment a view asks. That is why reloadData must wrap each change of the list in the matching
 * begin and end calls.
 */
#include "edit/OWTagTableModel.h"

#include <algorithm>

OWTagTableModel::OWTagTableModel(DataSource dataSource, QObject *parent)
    : QAbstractTableModel(parent), m_dataSource(std::move(dataSource))
{
}

// Tags are compared by pointer. With before A B C and after A X B C, head is 1 and tail is 2, so
// removed is 0, inserted is 1 and the new row is row 1.
void OWTagTableModel::reloadData(const QList<Tag *> &before, const QList<Tag *> &after,
                                 const std::function<void()> &update)
{
    // The rows both lists share at the start and at the end; what lies between changed.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype head = 0;
    while (head < shorter && before[head] == after[head])
        ++head;
    qsizetype tail = 0;
    // Stopping at shorter - head keeps a row from being counted in both runs. Going from A to A A,
    // head takes the single shared row, tail stays 0 and one row is inserted at row 1.
    while (tail < shorter - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    const int removed = int(before.size() - head - tail);
    const int inserted = int(after.size() - head - tail);

    if (removed == 0 && inserted == 0) {
        update();
    } else if (removed == 0) {
        beginInsertRows({}, int(head), int(head) + inserted - 1);
        update();
        endInsertRows();
    } else if (inserted == 0) {
        beginRemoveRows({}, int(head), int(head) + removed - 1);
        update();
        endRemoveRows();
    } else {
        // Reordering and replacing tags end up here too. A reset makes views read everything
        // again, so no dataChanged is needed afterwards.
        beginResetModel();
        update();
        endResetModel();
        return;
    }
    // Tags that stayed may have been renamed elsewhere since the last reload.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DisplayRole});
}

int OWTagTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : std::max(0, m_dataSource.numberOfRows());
}

int OWTagTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant OWTagTableModel::data(const QModelIndex &index, int role) const
{
    // Turns away indexes outside the current rows before the callback is asked for them.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return m_dataSource.objectValue(index.column(), index.row());
    return {};
}

QVariant OWTagTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && section == 0 && role == Qt::DisplayRole)
        return tr("Tag");
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags OWTagTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
