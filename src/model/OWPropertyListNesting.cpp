#include "model/OWPropertyListNesting.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <vector>

namespace {

// --- XML: every element counts as a level, so the limit holds for any tag names. -----------

// Index just past `terminator` at or after `from`, or -1.
qsizetype skipPast(QByteArrayView text, qsizetype from, QByteArrayView terminator)
{
    const qsizetype at = text.indexOf(terminator, from);
    return at < 0 ? -1 : at + terminator.size();
}

// Index just past the '>' that ends the tag opened at `from`, skipping quoted attribute values.
qsizetype endOfTag(QByteArrayView text, qsizetype from)
{
    char quote = 0;
    for (qsizetype i = from; i < text.size(); ++i) {
        const char c = text[i];
        if (quote) {
            if (c == quote)
                quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return -1;
}

bool xmlIsWithin(QByteArrayView text, int limit)
{
    int depth = 0;
    qsizetype i = 0;
    while ((i = text.indexOf('<', i)) >= 0) {
        const QByteArrayView rest = text.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipPast(text, i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipPast(text, i + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipPast(text, i + 2, "?>");
        } else if (rest.startsWith("<!")) {
            // A document type, perhaps with an internal subset in brackets before its '>'.
            const qsizetype close = endOfTag(text, i);
            const qsizetype bracket = text.indexOf('[', i);
            if (bracket >= 0 && (close < 0 || bracket < close)) {
                i = skipPast(text, bracket, "]");
                if (i >= 0)
                    i = endOfTag(text, i);
            } else {
                i = close;
            }
        } else if (rest.startsWith("</")) {
            --depth;
            i = endOfTag(text, i);
        } else {
            const qsizetype end = endOfTag(text, i);
            if (end >= 0 && text[end - 2] != '/' && ++depth > limit)
                return false;
            i = end;
        }
        if (i < 0)
            return true; // unterminated: not well-formed, and no deeper than counted so far
    }
    return true;
}

// --- Binary: the object table read through the trailer, walked with a stack of our own. -----

class BinaryPropertyList
{
public:
    explicit BinaryPropertyList(QByteArrayView bytes) : m_bytes(bytes) {}

    // Reads the trailer; false when it does not describe a table inside the file.
    bool readTrailer()
    {
        constexpr qsizetype trailerSize = 32;
        if (m_bytes.size() < 8 + trailerSize)
            return false;
        const qsizetype trailer = m_bytes.size() - trailerSize;
        m_offsetSize = int(uint8_t(m_bytes[trailer + 6]));
        m_refSize = int(uint8_t(m_bytes[trailer + 7]));
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_refSize < 1 || m_refSize > 8)
            return false;
        const std::optional<uint64_t> count = integer(trailer + 8, 8);
        const std::optional<uint64_t> top = integer(trailer + 16, 8);
        const std::optional<uint64_t> table = integer(trailer + 24, 8);
        if (!count || !top || !table || *count == 0 || *top >= *count ||
            *table >= uint64_t(trailer) ||
            *count > (uint64_t(trailer) - *table) / uint64_t(m_offsetSize))
            return false;
        m_count = *count;
        m_top = *top;
        m_table = qsizetype(*table);
        return true;
    }

    uint64_t count() const { return m_count; }
    uint64_t top() const { return m_top; }

    // The objects that object `index` contains (keys and values for a dictionary); nothing
    // when the object cannot be read.
    std::optional<std::vector<uint64_t>> references(uint64_t index) const
    {
        const std::optional<uint64_t> offset =
            integer(m_table + qsizetype(index) * m_offsetSize, m_offsetSize);
        if (!offset || *offset >= uint64_t(m_bytes.size()))
            return std::nullopt;
        qsizetype at = qsizetype(*offset);
        const uint8_t marker = uint8_t(m_bytes[at++]);
        const int kind = marker >> 4;
        const bool array = kind == 0xA, set = kind == 0xC, dictionary = kind == 0xD;
        if (!array && !set && !dictionary)
            return std::vector<uint64_t>();
        uint64_t entries = marker & 0x0F;
        if (entries == 0x0F) {
            // The count follows as an integer object: marker 0x1n, then 2^n bytes.
            if (at >= m_bytes.size() || (uint8_t(m_bytes[at]) >> 4) != 0x1)
                return std::nullopt;
            const int width = 1 << (uint8_t(m_bytes[at]) & 0x0F);
            const std::optional<uint64_t> value =
                width <= 8 ? integer(at + 1, width) : std::nullopt;
            if (!value)
                return std::nullopt;
            entries = *value;
            at += 1 + width;
        }
        const uint64_t refs = dictionary ? entries * 2 : entries;
        if (entries > uint64_t(m_bytes.size()) ||
            refs > uint64_t(m_bytes.size() - at) / uint64_t(m_refSize))
            return std::nullopt;
        std::vector<uint64_t> result;
        result.reserve(size_t(refs));
        for (uint64_t r = 0; r < refs; ++r) {
            const std::optional<uint64_t> ref = integer(at + qsizetype(r) * m_refSize, m_refSize);
            if (!ref || *ref >= m_count)
                return std::nullopt;
            result.push_back(*ref);
        }
        return result;
    }

private:
    std::optional<uint64_t> integer(qsizetype at, int width) const
    {
        if (at < 0 || width > 8 || at > m_bytes.size() - width)
            return std::nullopt;
        uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value = (value << 8) | uint8_t(m_bytes[at + i]);
        return value;
    }

    QByteArrayView m_bytes;
    int m_offsetSize = 0;
    int m_refSize = 0;
    uint64_t m_count = 0;
    uint64_t m_top = 0;
    qsizetype m_table = 0;
};

bool binaryIsWithin(QByteArrayView bytes, int limit)
{
    BinaryPropertyList list(bytes);
    if (!list.readTrailer())
        return false;
    // Depth-first from the top object. An object shared by several containers is walked once;
    // its height is remembered, so the walk stays linear in the size of the file.
    enum : uint8_t
    {
        Unseen,
        OnPath,
        Done
    };
    std::vector<uint8_t> state(size_t(list.count()), Unseen);
    std::vector<int> height(size_t(list.count()), 0);
    struct Frame
    {
        uint64_t object;
        std::vector<uint64_t> children;
        size_t next = 0;
        int tallestChild = 0;
    };
    std::vector<Frame> path;
    const auto enter = [&](uint64_t object) {
        std::optional<std::vector<uint64_t>> children = list.references(object);
        if (!children)
            return false;
        state[size_t(object)] = OnPath;
        path.push_back({object, std::move(*children)});
        return int(path.size()) <= limit;
    };
    if (!enter(list.top()))
        return false;
    while (!path.empty()) {
        Frame &frame = path.back();
        if (frame.next < frame.children.size()) {
            const uint64_t child = frame.children[frame.next++];
            switch (state[size_t(child)]) {
            case OnPath:
                return false; // it contains itself
            case Done:
                frame.tallestChild = std::max(frame.tallestChild, height[size_t(child)]);
                if (int(path.size()) + height[size_t(child)] > limit)
                    return false;
                break;
            case Unseen:
                if (!enter(child))
                    return false;
                break;
            }
            continue;
        }
        const int done = frame.tallestChild + 1;
        state[size_t(frame.object)] = Done;
        height[size_t(frame.object)] = done;
        path.pop_back();
        if (!path.empty())
            path.back().tallestChild = std::max(path.back().tallestChild, done);
    }
    return true;
}

} // namespace

bool OWPropertyListNesting::isWithin(const QByteArray &bytes, int limit)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("bplist"))
        return binaryIsWithin(view, limit);
    return xmlIsWithin(view, limit);
}
