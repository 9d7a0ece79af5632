#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <vector>

// Text attributes of one entity kept side by side in one buffer per attribute, so that a
// "contains" search over 100,000 objects reads contiguous memory instead of chasing every
// object and string on the heap. Slots are the objects' positions in their kind's list.
class TextColumnIndex
{
public:
    bool hasColumn(int attribute) const { return m_columns.contains(attribute); }
    // Starts a column; the caller then sets every slot's text.
    void addColumn(int attribute, qsizetype slotCount);
    void appendSlot();
    void setText(int attribute, qsizetype slot, QStringView text);
    // Marks in `matches` (sized to the slot count) every slot whose text contains `needle`.
    void markMatches(int attribute, QStringView needle, std::vector<char> &matches) const;

private:
    struct Column
    {
        QString buffer;
        std::vector<qint32> offsets;
        std::vector<qint32> lengths;
        qsizetype unusedChars = 0;
    };
    static void compact(Column &column);

    QHash<int, Column> m_columns;
};
