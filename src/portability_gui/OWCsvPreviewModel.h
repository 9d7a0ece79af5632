#pragma once

#include "portability/OWItemCsvColumns.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The first rows of a CSV file under its header, with the field each column fills as the first
// row (editable: its edit role is the field's number). Only the shown rows are kept, so that
// the preview of a huge file is as quick as that of a small one.
class OWCsvPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit OWCsvPreviewModel(QObject *parent = nullptr);

    void setContents(const QStringList &header, const QList<QStringList> &rows,
                     const QList<int> &lines, const QList<OWItemCsvColumns::Field> &fields);
    // How a column's dates are read ("like 3/14/19"), shown beside its field.
    void setDateExamples(const QStringList &examples);

    const QList<OWItemCsvColumns::Field> &fields() const { return m_fields; }
    void setField(int column, OWItemCsvColumns::Field field);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

signals:
    void fieldsChanged();

private:
    QStringList m_header;
    QList<QStringList> m_rows;
    QList<int> m_lines;
    QList<OWItemCsvColumns::Field> m_fields;
    QStringList m_dateExamples;
};
