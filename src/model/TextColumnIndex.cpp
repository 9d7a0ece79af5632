#include "model/TextColumnIndex.h"

#include <algorithm>
#include <numeric>

void TextColumnIndex::addColumn(int attribute, qsizetype slotCount)
{
    Column &column = m_columns[attribute];
    column.offsets.assign(size_t(slotCount), 0);
    column.lengths.assign(size_t(slotCount), 0);
    column.orderValid = false;
}

void TextColumnIndex::appendSlot()
{
    for (Column &column : m_columns) {
        column.offsets.push_back(0);
        column.lengths.push_back(0);
        column.orderValid = false;
    }
}

void TextColumnIndex::setText(int attribute, qsizetype slot, QStringView text)
{
    auto it = m_columns.find(attribute);
    if (it == m_columns.end())
        return;
    Column &column = *it;
    if (column.orderValid && this->text(attribute, slot) != text)
        column.orderValid = false;
    column.unusedChars += column.lengths[size_t(slot)];
    column.offsets[size_t(slot)] = qint32(column.buffer.size());
    column.lengths[size_t(slot)] = qint32(text.size());
    column.buffer.append(text);
    // Texts are appended on every change; reclaim the space once most of it is stale.
    if (column.unusedChars > 65536 && column.unusedChars > column.buffer.size() / 2)
        compact(column);
}

QStringView TextColumnIndex::text(int attribute, qsizetype slot) const
{
    const auto it = m_columns.constFind(attribute);
    if (it == m_columns.constEnd() || slot < 0 || size_t(slot) >= it->offsets.size())
        return {};
    return QStringView(it->buffer).mid(it->offsets[size_t(slot)], it->lengths[size_t(slot)]);
}

void TextColumnIndex::compact(Column &column)
{
    QString packed;
    packed.reserve(column.buffer.size() - column.unusedChars);
    for (size_t slot = 0; slot < column.offsets.size(); ++slot) {
        const qint32 offset = column.offsets[slot];
        column.offsets[slot] = qint32(packed.size());
        packed.append(QStringView(column.buffer).mid(offset, column.lengths[slot]));
    }
    column.buffer = packed;
    column.unusedChars = 0;
}

void TextColumnIndex::markMatches(int attribute, QStringView needle, std::vector<char> &matches,
                                  const std::vector<char> *within) const
{
    const auto it = m_columns.constFind(attribute);
    if (it == m_columns.constEnd())
        return;
    const Column &column = *it;
    const QChar *base = column.buffer.constData();
    const qint32 needleSize = qint32(needle.size());
    for (size_t slot = 0; slot < column.offsets.size(); ++slot) {
        const qint32 length = column.lengths[slot];
        if (matches[slot] || length < needleSize || (within && !(*within)[slot]))
            continue;
        if (QStringView(base + column.offsets[slot], length).contains(needle))
            matches[slot] = 1;
    }
}

void TextColumnIndex::sortColumn(Column &column)
{
    const size_t count = column.offsets.size();
    column.order.resize(count);
    std::iota(column.order.begin(), column.order.end(), 0);
    const QChar *base = column.buffer.constData();
    auto view = [&](qint32 slot) {
        return QStringView(base + column.offsets[size_t(slot)], column.lengths[size_t(slot)]);
    };
    std::stable_sort(column.order.begin(), column.order.end(), [&](qint32 a, qint32 b) {
        return QtPrivate::compareStrings(view(a), view(b), Qt::CaseSensitive) < 0;
    });
    column.ranks.resize(count);
    for (size_t position = 0; position < count; ++position)
        column.ranks[size_t(column.order[position])] = qint32(position);
    column.orderValid = true;
}

const std::vector<qint32> &TextColumnIndex::order(int attribute)
{
    Column &column = m_columns[attribute];
    if (!column.orderValid)
        sortColumn(column);
    return column.order;
}

const std::vector<qint32> &TextColumnIndex::ranks(int attribute)
{
    Column &column = m_columns[attribute];
    if (!column.orderValid)
        sortColumn(column);
    return column.ranks;
}
