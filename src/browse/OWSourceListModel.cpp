/*
 * Exposes a two-level tree of nodes, groups with children under them, to Qt's item views. Each
 * index carries a raw pointer to its node in m_groups, so node() needs no search, and an index is
 * usable only until setDataSource replaces the nodes. index() and parent() must agree on rows and
 * pointers for views to walk the tree. An accepted drop reaches the handler as the target row's
 * object; no row moves here.
 */
#include "browse/OWSourceListModel.h"

#include "model/ManagedObject.h"

#include <QMimeData>

OWSourceListModel::OWSourceListModel(QObject *parent) : QAbstractItemModel(parent) {}

void OWSourceListModel::setDataSource(std::vector<std::unique_ptr<OWSourceListItem>> groups)
{
    // The assignment frees the old nodes, so the reset has to enclose it: views drop their
    // indexes, whose internal pointers would otherwise dangle.
    beginResetModel();
    m_groups = std::move(groups);
    endResetModel();
}

OWSourceListItem *OWSourceListModel::node(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<OWSourceListItem *>(index.internalPointer()) : nullptr;
}

QModelIndex OWSourceListModel::indexForObject(const ManagedObject *object) const
{
    // Children without an object hold null, so a null search would otherwise return the first of
    // them.
    if (!object)
        return {};
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const auto &children = m_groups[g]->children;
        for (size_t c = 0; c < children.size(); ++c) {
            if (children[c]->representedObject == object)
                return createIndex(int(c), 0, children[c].get());
        }
    }
    return {};
}

QModelIndex OWSourceListModel::indexForIdentifier(const QString &identifier) const
{
    if (identifier.isEmpty())
        return {};
    for (const auto &group : m_groups) {
        const auto &children = group->children;
        for (size_t c = 0; c < children.size(); ++c) {
            // A child with an object is passed over even if its identifier is equal;
            // indexForObject finds those.
            if (!children[c]->representedObject && children[c]->identifier == identifier)
                return createIndex(int(c), 0, children[c].get());
        }
    }
    return {};
}

QModelIndex OWSourceListModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid()) {
        return row < int(m_groups.size()) ? createIndex(row, 0, m_groups[size_t(row)].get())
                                          : QModelIndex();
    }
    OWSourceListItem *group = node(parent);
    if (!group || row >= int(group->children.size()))
        return {};
    return createIndex(row, 0, group->children[size_t(row)].get());
}

QModelIndex OWSourceListModel::parent(const QModelIndex &child) const
{
    OWSourceListItem *item = node(child);
    if (!item || !item->parent)
        return {};
    // The index needs the group's own row, so the group is looked up among the top-level nodes.
    // Deeper parents would not be found: the tree must stay two levels deep.
    OWSourceListItem *group = item->parent;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        if (m_groups[g].get() == group)
            return createIndex(int(g), 0, group);
    }
    return {};
}

int OWSourceListModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_groups.size());
    if (parent.column() != 0)
        return 0;
    OWSourceListItem *item = node(parent);
    return item ? int(item->children.size()) : 0;
}

int OWSourceListModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant OWSourceListModel::data(const QModelIndex &index, int role) const
{
    OWSourceListItem *item = node(index);
    if (!item)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return item->title;
    case Qt::DecorationRole:
        return item->hasIcon() ? QVariant(item->icon) : QVariant();
    case BadgeRole:
        // A count of 0 is still a badge; only -1 gives the invalid value that makes the delegate
        // leave the pill out.
        return item->hasBadge() ? QVariant(item->badgeNumber) : QVariant();
    case IsGroupRole:
        return item->isGroup();
    case RepresentedObjectRole:
        // Readers must take out a void * and cast it back to ManagedObject *, the type it was made
        // from.
        return QVariant::fromValue(static_cast<void *>(item->representedObject));
    default:
        return {};
    }
}

Qt::ItemFlags OWSourceListModel::flags(const QModelIndex &index) const
{
    OWSourceListItem *item = node(index);
    if (!item)
        return Qt::NoItemFlags;
    if (item->isGroup())
        return Qt::ItemIsEnabled;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (isRoomNode(index))
        flags |= Qt::ItemIsDropEnabled;
    return flags;
}

bool OWSourceListModel::isRoomNode(const QModelIndex &index) const
{
    OWSourceListItem *item = node(index);
    return item && item->representedObject && item->representedObject->kind() == EntityKind::Room;
}

QStringList OWSourceListModel::mimeTypes() const
{
    return {itemsMimeType};
}

Qt::DropActions OWSourceListModel::supportedDropActions() const
{
    return Qt::MoveAction;
}

bool OWSourceListModel::canDropMimeData(const QMimeData *, Qt::DropAction, int row, int,
                                        const QModelIndex &parent) const
{
    // Only onto a room row itself, never between rows.
    return row == -1 && isRoomNode(parent);
}

bool OWSourceListModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row,
                                     int column, const QModelIndex &parent)
{
    if (!canDropMimeData(data, action, row, column, parent))
        return false;
    // The check above guarantees that the node and its object are not null. The handler gets just
    // the room, as the payload is not read here.
    if (m_dropHandler)
        m_dropHandler(node(parent)->representedObject);
    return true;
}
