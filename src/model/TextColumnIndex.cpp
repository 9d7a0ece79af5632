#include "TextColumnIndex.h"

void TextColumnIndex::addColumn(int attribute, qsizetype slotCount)
{
    Column &column = m_columns[attribute];
    column.offsets.assign(size_t(slotCount), 0);
    column.lengths.assign(size_t(slotCount), 0);
}

void TextColumnIndex::appendSlot()
{
    for (Column &column : m_columns) {
        column.offsets.push_back(0);
        column.lengths.push_back(0);
    }
}

void TextColumnIndex::setText(int attribute, qsizetype slot, QStringView text)
{
    auto it = m_columns.find(attribute);
    if (it == m_columns.end())
        return;
    Column &column = *it;
    column.unusedChars += column.lengths[size_t(slot)];
    column.offsets[size_t(slot)] = qint32(column.buffer.size());
    column.lengths[size_t(slot)] = qint32(text.size());
    column.buffer.append(text);
    // Texts are appended on every change; reclaim the space once most of it is stale.
    if (column.unusedChars > 65536 && column.unusedChars > column.buffer.size() / 2)
        compact(column);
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

void TextColumnIndex::markMatches(int attribute, QStringView needle,
                                  std::vector<char> &matches) const
{
    const auto it = m_columns.constFind(attribute);
    if (it == m_columns.constEnd())
        return;
    const Column &column = *it;
    const QChar *base = column.buffer.constData();
    const qint32 needleSize = qint32(needle.size());
    for (size_t slot = 0; slot < column.offsets.size(); ++slot) {
        const qint32 length = column.lengths[slot];
        if (matches[slot] || length < needleSize)
            continue;
        if (QStringView(base + column.offsets[slot], length).contains(needle))
            matches[slot] = 1;
    }
}
