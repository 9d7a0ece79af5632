#pragma once

#include <QAbstractListModel>
#include <QList>

#include <memory>

class OWIconTypeModel;

// The entries of the type-icon catalogue as one grid cell each: the picture above its caption.
class OWTypeIconGridModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role
    {
        IconNameRole = Qt::UserRole + 1
    };

    using Entries = QList<std::shared_ptr<OWIconTypeModel>>;

    explicit OWTypeIconGridModel(QObject *parent = nullptr);

    // Replaces the entries as a whole.
    void setEntries(const Entries &entries);
    const Entries &entries() const { return m_entries; }
    std::shared_ptr<OWIconTypeModel> entryAt(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    Entries m_entries;
};
