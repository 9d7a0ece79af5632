/*
 * Presents a list of items to Qt views as a flat table and lets rows be dragged out of it. The
 * order of m_items is the row order; setItems, updateItems and sort change it between the signals
 * that views need to keep up. Reminder cells live apart, looked up by item, so they stay with
 * their items when rows move. data() reads the items afresh on each request, so after an item is
 * edited itemChanged or updateItems has to run before views know to repaint.
 */
#include "browse/OWItemListModel.h"

#include "browse/OWThumbnailCache.h"
#include "model/Item.h"
#include "model/OWDueDates.h"
#include "model/OWImageLibrary.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/Type.h"

#include <QColor>
#include <QDataStream>
#include <QIODevice>
#include <QIcon>
#include <QMimeData>
#include <QSet>

namespace {
// Finds the icon by the name that the type's color() returns. The "blank" fallback is stored under
// the name asked for, so a missing icon is looked up once. The cache is shared by the whole
// process and has no lock, so calls belong on the GUI thread.
QIcon typeIcon(const Item *item)
{
    static QHash<QString, QIcon> icons; // a few dozen type icons, drawn for every visible row
    const QString name = item->isType() ? item->isType()->color() : QString();
    auto it = icons.find(name);
    if (it == icons.end()) {
        QIcon icon = OWImageLibrary::icon(name);
        if (icon.isNull())
            icon = OWImageLibrary::icon(QStringLiteral("blank"));
        it = icons.insert(name, icon);
    }
    return *it;
}
} // namespace

OWItemListModel::OWItemListModel(OWThumbnailCache *thumbnails, QObject *parent)
    : QAbstractTableModel(parent), m_thumbnails(thumbnails)
{
}

// A reset invalidates persistent indexes, so views lose their selection and current row;
// updateItems is the way to keep them.
void OWItemListModel::setItems(const QList<Item *> &items)
{
    beginResetModel();
    m_items = items;
    endResetModel();
}

// Turns the old list into the new one by removing, reordering and inserting, so selections survive
// on the items that stay. From A B C D to D A E: B and C go as one run, A D becomes D A, then E is
// inserted at row 2.
void OWItemListModel::updateItems(const QList<Item *> &items)
{
    const QSet<Item *> wanted(items.begin(), items.end());
    // Going from the bottom up, a removal leaves the numbers of the rows still to be checked
    // unchanged.
    for (int row = int(m_items.size()) - 1; row >= 0;) {
        if (wanted.contains(m_items[row])) {
            --row;
            continue;
        }
        int first = row;
        while (first > 0 && !wanted.contains(m_items[first - 1]))
            --first;
        beginRemoveRows({}, first, row);
        m_items.remove(first, row - first + 1);
        endRemoveRows();
        row = first - 1;
    }

    // Taken after the removals and before the insertions, so it holds just the survivors; the
    // insertion walk below uses it to tell new items from old.
    const QSet<Item *> kept(m_items.begin(), m_items.end());
    QList<Item *> order;
    order.reserve(m_items.size());
    for (Item *item : items) {
        if (kept.contains(item))
            order.append(item);
    }
    if (order != m_items) {
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        QHash<const Item *, int> rows;
        for (int row = 0; row < order.size(); ++row)
            rows.insert(order[row], row);
        // Each saved index is carried over by item: old row to item through m_items, then item to
        // new row through `rows`. m_items must therefore keep the old order until `after` is
        // complete.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex &index : before)
            after.append(this->index(rows.value(m_items[index.row()]), index.column()));
        m_items = order;
        changePersistentIndexList(before, after);
        emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    }

    // What stays is now in the order of `items`: walk both and insert the runs of new items.
    int row = 0;
    for (int i = 0; i < items.size();) {
        if (row < m_items.size() && m_items[row] == items[i]) {
            ++row;
            ++i;
            continue;
        }
        int end = i;
        while (end < items.size() && !kept.contains(items[end]))
            ++end;
        const int count = end - i;
        if (count == 0) { // `items` repeats an item: no row-by-row path, replace the list
            setItems(items);
            return;
        }
        beginInsertRows({}, row, row + count - 1);
        // Opens a gap of null pointers and fills it before endInsertRows tells the views, so they
        // aren't sent to read an empty row.
        m_items.insert(row, count, nullptr);
        std::copy(items.begin() + i, items.begin() + end, m_items.begin() + row);
        endInsertRows();
        row += count;
        i = end;
    }
    // The steps above report only rows that moved, came or went; items that stayed may have new
    // values, so every cell is announced as changed.
    if (!m_items.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_items.size()) - 1, ColumnCount - 1));
}

// An item that isn't listed is ignored.
void OWItemListModel::itemChanged(const Item *item)
{
    const int row = rowOf(item);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

// Rows have no children, so a valid parent gets 0, as Qt expects of a table; columnCount does the
// same.
int OWItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_items.size());
}

int OWItemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant OWItemListModel::data(const QModelIndex &index, int role) const
{
    Item *item = itemAt(index.row());
    if (!item || !index.isValid())
        return {};
    switch (role) {
    case ItemRole:
        // The pointer travels as void *, so a reader has to take out a void * and cast it back to
        // Item *.
        return QVariant::fromValue(static_cast<void *>(item));
    case ThumbnailRole:
        return m_thumbnails ? QVariant(m_thumbnails->thumbnail(item)) : QVariant();
    case Qt::DecorationRole:
        return index.column() == ImageColumn ? QVariant(typeIcon(item)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == ValueColumn ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                             : QVariant();
    case Qt::DisplayRole:
    // The tooltip repeats the cell's text, so a value cut off by a narrow column can still be
    // read.
    case Qt::ToolTipRole:
        switch (index.column()) {
        case NameColumn:
            return item->name();
        case RoomColumn:
            return item->inRoom() ? item->inRoom()->name() : QString();
        case TypeColumn:
            return item->isType() ? item->isType()->name() : QString();
        case ValueColumn:
            return item->displayValue();
        case DateColumn:
            return item->displayDate();
        // The three reminder columns stay blank for an item that has no entry in the reminders.
        case ReminderColumn:
            return reminderOf(item) ? reminderOf(item)->what : QString();
        case DueColumn:
            return reminderOf(item) ? Item::displayDateForDate(reminderOf(item)->due) : QString();
        case DaysLeftColumn:
            return reminderOf(item) ? OWDueDates::daysLeftText(reminderOf(item)->daysLeft)
                                    : QString();
        default:
            return {};
        }
    // Zero days left keeps the normal colour; -1 is the first value to turn dark red.
    case Qt::ForegroundRole:
        // What is past its day stands out.
        if (index.column() == DaysLeftColumn && reminderOf(item) && reminderOf(item)->daysLeft < 0)
            return QColor(Qt::red).darker(130);
        return {};
    default:
        return {};
    }
}

QVariant OWItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    // Indexed by section, so the entries must stay in column order and a new column needs one
    // here. Unlike the titles below, these names aren't translated and can serve as stable keys.
    static const char *const identifiers[] = {"image", "name",     "room", "type",    "value",
                                              "date",  "reminder", "due",  "daysLeft"};
    if (role == IdentifierRole && section >= 0 && section < ColumnCount)
        return QString::fromLatin1(identifiers[section]);
    if (role != Qt::DisplayRole)
        return {};
    switch (section) {
    case NameColumn:
        return tr("Name");
    case RoomColumn:
        return tr("Room");
    case TypeColumn:
        return tr("Type");
    case ValueColumn:
        return tr("Value");
    case DateColumn:
        return tr("Date Acquired");
    case ReminderColumn:
        return tr("Reminder");
    case DueColumn:
        return tr("Due");
    case DaysLeftColumn:
        return tr("Days Left");
    default:
        return QString();
    }
}

Qt::ItemFlags OWItemListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

// Sorts in place and moves the persistent indexes along, so a selection stays on its items.
void OWItemListModel::sort(int column, Qt::SortOrder order)
{
    if (m_items.isEmpty())
        return;
    // The first item supplies the context for the whole list, which is why an empty list returns
    // early.
    ObjectContext *context = m_items.first()->managedObjectContext();
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read after layoutAboutToBeChanged, because views and proxies may create persistent indexes
    // in answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QList<Item *> previous = m_items;
    // Name order first, so that other columns break ties by name.
    context->sortByName(m_items);
    auto byKey = [this, column](const Item *a, const Item *b) {
        switch (column) {
        case RoomColumn:
            return QString::compare(a->inRoom() ? a->inRoom()->name() : QString(),
                                    b->inRoom() ? b->inRoom()->name() : QString()) < 0;
        case TypeColumn:
            return QString::compare(a->isType() ? a->isType()->name() : QString(),
                                    b->isType() ? b->isType()->name() : QString()) < 0;
        case ValueColumn:
            // An item without a value sorts as 0, level with one worth nothing.
            return (a->hasValue() ? a->value() : 0.0) < (b->hasValue() ? b->value() : 0.0);
        case DateColumn:
            return a->date() < b->date();
        case ReminderColumn:
        case DueColumn:
        case DaysLeftColumn:
            return remindsEarlier(a, b);
        default:
            return false;
        }
    };
    // The sort must be stable to keep the name order among equals: Chair and Lamp, both worth 50,
    // stay in that order. The name and image columns are done already.
    if (column != NameColumn && column != ImageColumn)
        std::stable_sort(m_items.begin(), m_items.end(), byKey);
    // Reversing the finished list turns ties round as well, so Lamp then comes before Chair.
    if (order == Qt::DescendingOrder)
        std::reverse(m_items.begin(), m_items.end());
    QModelIndexList after;
    // `previous` still has the old order, which turns an old row into its item; rowOf then finds
    // the item's new row.
    for (const QModelIndex &index : before)
        after.append(this->index(rowOf(previous[index.row()]), index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

// Replaces all reminder cells at once and repaints their columns, which must stay next to each
// other for this range to cover them. Rows aren't sorted again here.
void OWItemListModel::setReminders(QHash<const Item *, ReminderCells> reminders)
{
    m_reminders = std::move(reminders);
    if (!m_items.isEmpty())
        emit dataChanged(index(0, ReminderColumn), index(int(m_items.size()) - 1, DaysLeftColumn));
}

// Orders by group, then by due date, so group 1 due in June precedes group 2 due in May. Items
// without a reminder come last, and two of them count as equal, which sorting needs for a
// consistent order.
bool OWItemListModel::remindsEarlier(const Item *a, const Item *b) const
{
    const ReminderCells *x = reminderOf(a);
    const ReminderCells *y = reminderOf(b);
    if (!x || !y)
        return x && !y;
    if (x->group != y->group)
        return x->group < y->group;
    return x->due < y->due;
}

QStringList OWItemListModel::mimeTypes() const
{
    return {itemsMimeType};
}

// Starts a drag: packs the row numbers and hands the items themselves to the drag handler, if one
// is set. The caller owns the returned object.
QMimeData *OWItemListModel::mimeData(const QModelIndexList &indexes) const
{
    QList<int> rows;
    for (const QModelIndex &index : indexes) {
        // A selected row arrives as one index per column, so repeats are dropped to list its item
        // once.
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    // Indexes can come in the order they were selected; sorting hands the items over in row order.
    std::sort(rows.begin(), rows.end());
    QList<Item *> dragged;
    for (int row : rows) {
        if (Item *item = itemAt(row))
            dragged.append(item);
    }
    // The data only marks the drag as one of items; the items travel through the delegate.
    QByteArray archive;
    QDataStream stream(&archive, QIODevice::WriteOnly);
    stream << rows;
    auto *mime = new QMimeData;
    mime->setData(itemsMimeType, archive);
    if (m_dragHandler)
        m_dragHandler(dragged);
    return mime;
}

// Only a move is offered, so a target that accepts just copies can't take the drag.
Qt::DropActions OWItemListModel::supportedDragActions() const
{
    return Qt::MoveAction;
}
