#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>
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
    enum class Matching
    {
        Exact,  // case- and diacritic-sensitive
        Folded, // ignores case and diacritics ("so" finds "Sofa", "cafe" finds "Café")
    };
    // Marks in `matches` (sized to the slot count) every slot whose text contains `needle`,
    // looking only at slots marked in `within` when it is given. A folded search reads a
    // folded copy of the column, made on its first use and kept up to date after it, so that
    // it runs as fast as an exact one.
    void markMatches(int attribute, QStringView needle, std::vector<char> &matches,
                     const std::vector<char> *within, Matching matching = Matching::Exact) const;
    // The text without case and diacritics: decomposed, combining marks dropped, case-folded.
    static QString folded(QStringView text);
    // The slots in ascending order of their texts (plain code-unit comparison, ties by slot),
    // and each slot's position in that order. Worked out again after the texts change.
    const std::vector<qint32> &order(int attribute);
    const std::vector<qint32> &ranks(int attribute);

private:
    // The texts of one column, packed in one buffer.
    struct Texts
    {
        QString buffer;
        std::vector<qint32> offsets;
        std::vector<qint32> lengths;
        qsizetype unusedChars = 0;

        void set(size_t slot, QStringView text);
        QStringView at(size_t slot) const
        {
            return QStringView(buffer).mid(offsets[slot], lengths[slot]);
        }
        void mark(QStringView needle, std::vector<char> &matches,
                  const std::vector<char> *within) const;
    };
    struct Column
    {
        Texts texts;
        // The folded texts, once a folded search asked for them.
        std::optional<Texts> folded;
        std::vector<qint32> order;
        std::vector<qint32> ranks;
        bool orderValid = false;
    };
    static void compact(Texts &texts);
    static void sortColumn(Column &column);

    mutable QHash<int, Column> m_columns;
};
