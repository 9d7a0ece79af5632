#pragma once

#include <QAbstractTableModel>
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
        ColumnCount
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
    std::function<void(const QList<Item *> &)> m_dragHandler;
};
