#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

// Text attributes of one entity kept side by side in one buffer per attribute, so that a
// "contains" search or a sort over 100,000 objects reads contiguous memory instead of chasing
// every object and string on the heap. Slots are the objects' positions in their kind's list.
class TextColumnIndex
{
public:
    bool hasColumn(int attribute) const { return m_columns.contains(attribute); }
    // Starts a column; the caller then sets every slot's text.
    void addColumn(int attribute, qsizetype slotCount);
    void appendSlot();
    void setText(int attribute, qsizetype slot, QStringView text);
    QStringView text(int attribute, qsizetype slot) const;
    // Marks in `matches` (sized to the slot count) every slot whose text contains `needle`,
    // looking only at slots marked in `within` when it is given.
    void markMatches(int attribute, QStringView needle, std::vector<char> &matches,
                     const std::vector<char> *within) const;
    // The slots in ascending order of their texts (plain code-unit comparison, ties by slot),
    // and each slot's position in that order. Worked out again after the texts change.
    const std::vector<qint32> &order(int attribute);
    const std::vector<qint32> &ranks(int attribute);

private:
    struct Column
    {
        QString buffer;
        std::vector<qint32> offsets;
        std::vector<qint32> lengths;
        qsizetype unusedChars = 0;
        std::vector<qint32> order;
        std::vector<qint32> ranks;
        bool orderValid = false;
    };
    static void compact(Column &column);
    static void sortColumn(Column &column);

    QHash<int, Column> m_columns;
};
