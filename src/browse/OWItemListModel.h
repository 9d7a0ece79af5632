#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QHash>
#include <QList>

#include <functional>

class Item;
class OWThumbnailCache;

// The items shown, for both the item list and the photo grid.
class OWItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column
    {
        ImageColumn,
        NameColumn,
        RoomColumn,
        TypeColumn,
        ValueColumn,
        DateColumn,
        // Shown only with the warranty and upkeep lists.
        ReminderColumn,
        DueColumn,
        DaysLeftColumn,
        ColumnCount
    };
    // What the reminder columns show for an item.
    struct ReminderCells
    {
        QString what;    // "Warranty" or the task's title
        QDateTime due;   // the warranty's end or the task's due date
        qint64 daysLeft; // calendar days from today
        int group;       // lists sort by group, then by date
    };
    enum Role
    {
        IdentifierRole = Qt::UserRole + 1,
        ItemRole,
        ThumbnailRole,
        SortRole
    };
    static inline const QString itemsMimeType = QStringLiteral("application/x-owitemsarray");

    explicit OWItemListModel(OWThumbnailCache *thumbnails, QObject *parent = nullptr);

    // Replaces the list as a whole.
    void setItems(const QList<Item *> &items);
    // Makes the list `items` row by row: rows that left are removed, the rows that stay take
    // their new order and new items are inserted where they stand, so that selections and
    // the scroll position stay on the items still listed. Every row's cells are refreshed.
    void updateItems(const QList<Item *> &items);
    const QList<Item *> &items() const { return m_items; }
    Item *itemAt(int row) const
    {
        return row >= 0 && row < m_items.size() ? m_items[row] : nullptr;
    }
    int rowOf(const Item *item) const { return int(m_items.indexOf(item)); }
    // Called when rows are dragged, with their items in row order.
    void setDragHandler(std::function<void(const QList<Item *> &)> handler)
    {
        m_dragHandler = std::move(handler);
    }
    // The reminder columns' cells, by item; items without an entry leave them empty.
    void setReminders(QHash<const Item *, ReminderCells> reminders);
    const ReminderCells *reminderOf(const Item *item) const
    {
        const auto found = m_reminders.constFind(item);
        return found == m_reminders.constEnd() ? nullptr : &*found;
    }
    // Whether `a` comes before `b` in reminder order (group, then date); items without
    // reminders come last.
    bool remindsEarlier(const Item *a, const Item *b) const;
    // Announces that an item's cells (its thumbnail included) may show something new.
    void itemChanged(const Item *item);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order) override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    OWThumbnailCache *m_thumbnails;
    QList<Item *> m_items;
    QHash<const Item *, ReminderCells> m_reminders;
    std::function<void(const QList<Item *> &)> m_dragHandler;
};
