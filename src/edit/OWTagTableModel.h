#pragma once

#include <QAbstractTableModel>
#include <QList>

#include <functional>

class Tag;

// The tag table's rows, read from its data source (the preferences controller's tag list).
// The data source's list changes only inside `reloadData`, which announces the difference
// as one insertion or one removal where it can, and as a reset otherwise.
class OWTagTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct DataSource
    {
        std::function<int()> numberOfRows;
        std::function<QVariant(int column, int row)> objectValue;
    };

    explicit OWTagTableModel(DataSource dataSource, QObject *parent = nullptr);

    // `update` turns the data source's rows from `before` into `after`.
    void reloadData(const QList<Tag *> &before, const QList<Tag *> &after,
                    const std::function<void()> &update);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    DataSource m_dataSource;
};
