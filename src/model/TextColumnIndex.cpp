/*
 * Keeps the texts of each column packed in one buffer, with an offset and a length per slot, and
 * derives a folded copy for loose searches and a sort order with ranks. A new text is appended and
 * the old one left behind until compaction. The folded copy is updated along with the texts, while
 * the order is merely flagged stale and sorted again when asked for. A column must be added before
 * setText has an effect on it, and appendSlot grows the columns together so that a slot number
 * means the same object in each.
 */
#include "model/TextColumnIndex.h"

#include <algorithm>
#include <numeric>

// The result can be longer or shorter than the input (the single character "ﬁ" becomes "fi"),
// which is why the folded copy needs offsets of its own.
QString TextColumnIndex::folded(QStringView text)
{
    // Plain ASCII, the common case, needs no decomposition.
    bool ascii = true;
    // "Café" leaves this loop at é (0xE9) and takes the slow path: é splits into e and an accent,
    // the accent is dropped, and "cafe" remains.
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii) {
        QString result(text.size(), Qt::Uninitialized);
        QChar *out = result.data();
        for (QChar c : text) {
            const char16_t u = c.unicode();
            *out++ = QChar(u >= 'A' && u <= 'Z' ? char16_t(u + ('a' - 'A')) : u);
        }
        return result;
    }
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_KD);
    QString result;
    result.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const QChar::Category category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing)
            continue;
        result.append(c.toCaseFolded());
    }
    return result;
}

// Slots start as empty texts. Dropping the folded copy makes the next folded search build it from
// the new texts.
void TextColumnIndex::addColumn(int attribute, qsizetype slotCount)
{
    Column &column = m_columns[attribute];
    column.texts.offsets.assign(size_t(slotCount), 0);
    column.texts.lengths.assign(size_t(slotCount), 0);
    column.folded.reset();
    column.orderValid = false;
}

void TextColumnIndex::appendSlot()
{
    for (Column &column : m_columns) {
        for (Texts *texts : {&column.texts, column.folded ? &*column.folded : nullptr}) {
            if (!texts)
                continue;
            texts->offsets.push_back(0);
            texts->lengths.push_back(0);
        }
        // The order and ranks are now one slot short.
        column.orderValid = false;
    }
}

void TextColumnIndex::Texts::set(size_t slot, QStringView text)
{
    // The old length must be counted before it is overwritten: replacing "Sofa" by "Desk" leaves 4
    // unused characters and appends 4.
    unusedChars += lengths[slot];
    offsets[slot] = qint32(buffer.size());
    lengths[slot] = qint32(text.size());
    buffer.append(text);
    // Texts are appended on every change; reclaim the space once most of it is stale.
    if (unusedChars > 65536 && unusedChars > buffer.size() / 2)
        compact(*this);
}

void TextColumnIndex::setText(int attribute, qsizetype slot, QStringView text)
{
    auto it = m_columns.find(attribute);
    // Attributes without a column are ignored, so callers may pass them on unchecked.
    if (it == m_columns.end())
        return;
    Column &column = *it;
    // Setting the same text again keeps the sort order, which saves a full sort.
    if (column.orderValid && column.texts.at(size_t(slot)) != text)
        column.orderValid = false;
    column.texts.set(size_t(slot), text);
    if (column.folded)
        column.folded->set(size_t(slot), folded(text));
}

// The view points into the column's buffer and holds until that column's texts next change. An
// unknown column or a slot out of range gives an empty view.
QStringView TextColumnIndex::text(int attribute, qsizetype slot) const
{
    const auto it = m_columns.constFind(attribute);
    if (it == m_columns.constEnd() || slot < 0 || size_t(slot) >= it->texts.offsets.size())
        return {};
    return it->texts.at(size_t(slot));
}

void TextColumnIndex::compact(Texts &texts)
{
    QString packed;
    packed.reserve(texts.buffer.size() - texts.unusedChars);
    for (size_t slot = 0; slot < texts.offsets.size(); ++slot) {
        // The old offset is read before it is replaced. Texts "ab" at 5 and "c" at 2 end up at 0
        // and 2, in slot order.
        const qint32 offset = texts.offsets[slot];
        texts.offsets[slot] = qint32(packed.size());
        packed.append(QStringView(texts.buffer).mid(offset, texts.lengths[slot]));
    }
    texts.buffer = packed;
    texts.unusedChars = 0;
}

void TextColumnIndex::Texts::mark(QStringView needle, std::vector<char> &matches,
                                  const std::vector<char> *within) const
{
    const QChar *base = buffer.constData();
    const qint32 needleSize = qint32(needle.size());
    for (size_t slot = 0; slot < offsets.size(); ++slot) {
        const qint32 length = lengths[slot];
        // Marks already set are kept, so calls for several attributes add up to an "or". An empty
        // needle matches each slot that gets past this test.
        if (matches[slot] || length < needleSize || (within && !(*within)[slot]))
            continue;
        if (QStringView(base + offsets[slot], length).contains(needle))
            matches[slot] = 1;
    }
}

void TextColumnIndex::markMatches(int attribute, QStringView needle, std::vector<char> &matches,
                                  const std::vector<char> *within, Matching matching) const
{
    const auto it = m_columns.find(attribute);
    if (it == m_columns.end())
        return;
    Column &column = *it;
    if (matching == Matching::Exact) {
        column.texts.mark(needle, matches, within);
        return;
    }
    // This fills the cache although the method is const, so a first folded search counts as a
    // write when threads share the index.
    if (!column.folded) {
        Texts texts;
        const size_t count = column.texts.offsets.size();
        texts.offsets.resize(count);
        texts.lengths.resize(count);
        texts.buffer.reserve(column.texts.buffer.size() - column.texts.unusedChars);
        for (size_t slot = 0; slot < count; ++slot) {
            const QString text = folded(column.texts.at(slot));
            texts.offsets[slot] = qint32(texts.buffer.size());
            texts.lengths[slot] = qint32(text.size());
            texts.buffer.append(text);
        }
        column.folded = std::move(texts);
    }
    // The needle is folded the same way as the texts, otherwise "Café" could not match "cafe".
    column.folded->mark(folded(needle), matches, within);
}

void TextColumnIndex::sortColumn(Column &column)
{
    const Texts &texts = column.texts;
    const size_t count = texts.offsets.size();
    column.order.resize(count);
    // Starting from ascending slots, the stable sort leaves equal texts in slot order.
    std::iota(column.order.begin(), column.order.end(), 0);
    const QChar *base = texts.buffer.constData();
    auto view = [&](qint32 slot) {
        return QStringView(base + texts.offsets[size_t(slot)], texts.lengths[size_t(slot)]);
    };
    std::stable_sort(column.order.begin(), column.order.end(), [&](qint32 a, qint32 b) {
        return QtPrivate::compareStrings(view(a), view(b), Qt::CaseSensitive) < 0;
    });
    column.ranks.resize(count);
    // The ranks are the inverse of the order: texts "c", "a", "b" give the order 1, 2, 0 and the
    // ranks 2, 0, 1.
    for (size_t position = 0; position < count; ++position)
        column.ranks[size_t(column.order[position])] = qint32(position);
    column.orderValid = true;
}

const std::vector<qint32> &TextColumnIndex::order(int attribute)
{
    // An attribute without a column gets an empty one here. The returned reference should not be
    // kept across a later change to the index.
    Column &column = m_columns[attribute];
    if (!column.orderValid)
        sortColumn(column);
    return column.order;
}

const std::vector<qint32> &TextColumnIndex::ranks(int attribute)
{
    Column &column = m_columns[attribute];
    // One sort serves both the order and the ranks until a text changes.
    if (!column.orderValid)
        sortColumn(column);
    return column.ranks;
}
