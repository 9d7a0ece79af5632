/*
 * Feeds the import preview table: setContents swaps in a header, sample rows, line numbers and
 * fields, and views read them back through data and headerData. Model row 0 is made up from the
 * field choices, so sample row n sits at model row n + 1. An edit of that row, from a view or
 * through setField, ends in setData, which emits fieldsChanged; setContents resets the model
 * without that signal.
 */
#include "portability_gui/OWCsvPreviewModel.h"

#include <QFont>

using Field = OWItemCsvColumns::Field;

OWCsvPreviewModel::OWCsvPreviewModel(QObject *parent) : QAbstractTableModel(parent) {}

void OWCsvPreviewModel::setContents(const QStringList &header, const QList<QStringList> &rows,
                                    const QList<int> &lines, const QList<Field> &fields)
{
    // The lists change together inside the reset because data and headerData look them up with the
    // same column and row numbers. Date examples described the old columns, so they go too.
    beginResetModel();
    m_header = header;
    m_rows = rows;
    m_lines = lines;
    m_fields = fields;
    m_dateExamples.clear();
    endResetModel();
}

void OWCsvPreviewModel::setDateExamples(const QStringList &examples)
{
    if (examples == m_dateExamples)
        return;
    m_dateExamples = examples;
    if (!m_header.isEmpty())
        emit dataChanged(index(0, 0), index(0, int(m_header.size()) - 1));
}

void OWCsvPreviewModel::setField(int column, Field field)
{
    setData(index(0, column), int(field), Qt::EditRole);
}

int OWCsvPreviewModel::rowCount(const QModelIndex &parent) const
{
    // 100 sample rows give 101 model rows; an empty header gives none, not even the field row.
    return parent.isValid() || m_header.isEmpty() ? 0 : int(m_rows.size()) + 1;
}

int OWCsvPreviewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_header.size());
}

QVariant OWCsvPreviewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= m_header.size())
        return {};
    if (index.row() == 0) {
        const Field field = m_fields.value(index.column(), Field::Ignore);
        if (role == Qt::EditRole)
            return int(field);
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
            const QString example = m_dateExamples.value(index.column());
            const QString name = OWItemCsvColumns::displayName(field);
            return example.isEmpty() ? name : tr("%1 (like %2)").arg(name, example);
        }
        if (role == Qt::ToolTipRole)
            return tr("Press F2 or double-click to choose the field this column fills.");
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    }
    // simplified() folds line breaks and runs of spaces so that a long cell stays on one line; the
    // tool tip keeps the text as it was read.
    if (role == Qt::DisplayRole)
        return m_rows.value(index.row() - 1).value(index.column()).simplified();
    if (role == Qt::ToolTipRole)
        return m_rows.value(index.row() - 1).value(index.column());
    return {};
}

bool OWCsvPreviewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() != 0 || role != Qt::EditRole ||
        index.column() >= m_fields.size())
        return false;
    const auto field = Field(value.toInt());
    // Picking the field already set is accepted without a signal, so listeners have nothing to
    // redo.
    if (m_fields[index.column()] == field)
        return true;
    m_fields[index.column()] = field;
    emit dataChanged(index, index);
    emit fieldsChanged();
    return true;
}

QVariant OWCsvPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return m_header.value(section);
    if (section == 0)
        return tr("Field");
    return m_lines.value(section - 1);
}

Qt::ItemFlags OWCsvPreviewModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.row() == 0)
        flags |= Qt::ItemIsEditable;
    return flags;
}
