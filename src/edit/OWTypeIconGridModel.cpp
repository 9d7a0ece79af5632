/*
 * Serves a list of shared catalogue entries to a Qt view as a flat, read-only list. setEntries
 * swaps the whole list inside a model reset, after which the view asks rowCount, flags and data
 * again for its cells.
 */
#include "edit/OWTypeIconGridModel.h"

#include "model/OWIconTypeModel.h"
#include "model/OWImageLibrary.h"

#include <QIcon>

#include <QPixmap>

OWTypeIconGridModel::OWTypeIconGridModel(QObject *parent) : QAbstractListModel(parent) {}

void OWTypeIconGridModel::setEntries(const Entries &entries)
{
    // The reset pair makes attached views drop their indexes and selection, since an old row
    // number may now mean another entry.
    beginResetModel();
    m_entries = entries;
    endResetModel();
}

std::shared_ptr<OWIconTypeModel> OWTypeIconGridModel::entryAt(int row) const
{
    return row >= 0 && row < m_entries.size() ? m_entries[row] : nullptr;
}

int OWTypeIconGridModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children, so rows are reported for the root
    // alone.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant OWTypeIconGridModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const OWIconTypeModel &entry = *m_entries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        return entry.description;
    case Qt::DecorationRole: {
        // Drawn from the artwork itself where it can be, so it is sharp at any size.
        QIcon icon = OWImageLibrary::icon(entry.iconName);
        // The entry's own image is the fallback for a null library icon; with neither, the invalid
        // variant leaves the cell without a picture.
        if (icon.isNull() && !entry.iconImage.isNull())
            icon = QIcon(QPixmap::fromImage(entry.iconImage));
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case IconNameRole:
        return entry.iconName;
    default:
        return {};
    }
}

Qt::ItemFlags OWTypeIconGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
