#pragma once

#include "browse/OWSourceListItem.h"

#include <QAbstractItemModel>

#include <functional>

// The sidebar's tree over the controller's nodes. Group rows are never selectable; only
// room rows accept dropped items.
class OWSourceListModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role
    {
        BadgeRole = Qt::UserRole + 1,
        IsGroupRole,
        RepresentedObjectRole
    };
    static inline const QString itemsMimeType = QStringLiteral("application/x-owitemsarray");

    explicit OWSourceListModel(QObject *parent = nullptr);

    // Replaces every node.
    void setDataSource(std::vector<std::unique_ptr<OWSourceListItem>> groups);
    const std::vector<std::unique_ptr<OWSourceListItem>> &dataSource() const { return m_groups; }
    OWSourceListItem *node(const QModelIndex &index) const;
    QModelIndex indexForObject(const ManagedObject *object) const;
    // The row of a child without a stored object (the reminder lists) with that identifier.
    QModelIndex indexForIdentifier(const QString &identifier) const;
    // Called for an accepted drop onto a room row.
    void setDropHandler(std::function<void(ManagedObject *room)> handler)
    {
        m_dropHandler = std::move(handler);
    }

    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    bool isRoomNode(const QModelIndex &index) const;

    std::vector<std::unique_ptr<OWSourceListItem>> m_groups;
    std::function<void(ManagedObject *)> m_dropHandler;
};
