/*
 * Converts between property-list files and Qt values by way of a libplist node tree. Reading
 * checks the nesting of the raw bytes, lets libplist parse them, copies the tree into QVariants
 * with toVariant and frees it. Writing builds a tree with toNode, serialises it and frees it. Both
 * recursive functions count the root as depth 1 and give up past the shared nesting limit, which
 * makes the whole conversion fail.
 */
#include "model/OWPropertyList.h"

#include "model/OWPropertyListNesting.h"

#include <QDateTime>
#include <QFile>

#include <plist/plist.h>

#include <cstdlib>

namespace {

// Seconds between the Unix epoch and the property-list epoch, 1 January 2001.
constexpr qint64 plistEpochOffset = 978307200;

// The value of `node`, which sits `depth` containers deep; nothing past the nesting limit.
std::optional<QVariant> toVariant(plist_t node, int depth)
{
    // Plain values count as a level too: a string inside 256 nested arrays sits at depth 257 and
    // is refused.
    if (depth > OWPropertyListNesting::maximumDepth)
        return std::nullopt;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // The 64 bits are taken as signed, so a value of 2^63 or more comes out negative.
        return QVariant::fromValue<qint64>(qint64(value));
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        char *value = nullptr;
        plist_get_string_val(node, &value);
        const QString text = QString::fromUtf8(value);
        // libplist hands out a copy that the caller has to free; fromUtf8 has made its own by now.
        std::free(value);
        return text;
    }
    case PLIST_DATA: {
        char *value = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &value, &length);
        const QByteArray bytes(value, qsizetype(length));
        std::free(value);
        return bytes;
    }
    case PLIST_DATE: {
        int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        // The offset is a qint64, so the sum is made in 64 bits. Zero seconds gives
        // 978,307,200,000 ms, the start of 2001 in UTC; fractions of a millisecond are dropped.
        return QDateTime::fromMSecsSinceEpoch(
            (plistEpochOffset + seconds) * 1000 + microseconds / 1000, Qt::UTC);
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t count = plist_array_get_size(node);
        for (uint32_t i = 0; i < count; ++i) {
            std::optional<QVariant> element = toVariant(plist_array_get_item(node, i), depth + 1);
            // One unreadable element fails the whole array, and through the recursion the whole
            // file, rather than leaving a gap.
            if (!element)
                return std::nullopt;
            list.append(std::move(*element));
        }
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(node, &iterator);
        bool complete = true;
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iterator, &key, &value);
            // A null key marks the end of the dictionary. The key is a copy to be freed, while the
            // value still belongs to the tree.
            if (!key)
                break;
            std::optional<QVariant> element = toVariant(value, depth + 1);
            if (element)
                map.insert(QString::fromUtf8(key), *element);
            // Freed before the failure check, and the loop is left by break instead of return, so
            // that neither the key nor the iterator leaks.
            std::free(key);
            if (!element) {
                complete = false;
                break;
            }
        }
        std::free(iterator);
        if (!complete)
            return std::nullopt;
        return map;
    }
    default:
        // This is an empty optional, not an empty QVariant, so a node of another kind makes the
        // containing read fail.
        return {};
    }
}

// The node of `value`, which sits `depth` containers deep; null for a kind of value that is left
// out. Past the nesting limit nothing is made and `tooDeep` is set.
plist_t toNode(const QVariant &value, int depth, bool &tooDeep)
{
    // The flag tells this null apart from the one for an unsupported kind, which is merely left
    // out.
    if (depth > OWPropertyListNesting::maximumDepth) {
        tooDeep = true;
        return nullptr;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // The integer types share one node kind, so an int written here is read back as a qint64.
        return plist_new_uint(uint64_t(value.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return plist_new_real(value.toDouble());
    case QMetaType::QString:
        return plist_new_string(value.toString().toUtf8().constData());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return plist_new_data(bytes.constData(), uint64_t(bytes.size()));
    }
    case QMetaType::QDateTime: {
        const qint64 msecs = value.toDateTime().toMSecsSinceEpoch() - plistEpochOffset * 1000;
        // Rounds down for dates before 2001 too, so that the microseconds stay positive: -1500 ms
        // gives -2 seconds and 500,000 microseconds.
        const qint64 seconds = msecs >= 0 ? msecs / 1000 : -((-msecs + 999) / 1000);
        return plist_new_date(int32_t(seconds), int32_t((msecs - seconds * 1000) * 1000));
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        plist_t array = plist_new_array();
        for (const QVariant &element : value.toList()) {
            // Appending hands the node over to the array. An element without a node is skipped and
            // later ones move up, so three elements with an unsupported one in the middle are
            // written as two.
            if (plist_t node = toNode(element, depth + 1, tooDeep))
                plist_array_append_item(array, node);
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        plist_t dict = plist_new_dict();
        const QVariantMap map = value.toMap();
        for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
            if (plist_t node = toNode(it.value(), depth + 1, tooDeep))
                plist_dict_set_item(dict, it.key().toUtf8().constData(), node);
        }
        return dict;
    }
    default:
        return nullptr;
    }
}

} // namespace

QByteArray OWPropertyList::toBytes(const QVariant &value, Format format)
{
    bool tooDeep = false;
    plist_t root = toNode(value, 1, tooDeep);
    // Past the limit the tree may be partly built; it is freed and dropped rather than written
    // with pieces missing.
    if (!root || tooDeep) {
        if (root)
            plist_free(root);
        return {};
    }
    char *bytes = nullptr;
    uint32_t length = 0;
    if (format == Format::Xml)
        plist_to_xml(root, &bytes, &length);
    else
        plist_to_bin(root, &bytes, &length);
    plist_free(root);
    QByteArray result(bytes, qsizetype(length));
    // The buffer belongs to libplist, and each format has its own function to free it.
    if (format == Format::Xml)
        plist_to_xml_free(bytes);
    else
        plist_to_bin_free(bytes);
    return result;
}

bool OWPropertyList::writeFile(const QString &path, const QVariant &value, Format format)
{
    const QByteArray bytes = toBytes(value, format);
    // Returns before the file is opened, so a value that cannot be converted leaves an existing
    // file untouched.
    if (bytes.isEmpty())
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size() && file.flush();
}

std::optional<QVariant> OWPropertyList::readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // plist_from_memory takes a 32-bit length, so a larger file would be cut short by the cast
    // below.
    if (bytes.isEmpty() || bytes.size() > std::numeric_limits<uint32_t>::max())
        return std::nullopt;
    // libplist recurses as deep as the file nests: a file past the limit is unreadable.
    if (!OWPropertyListNesting::isWithin(bytes))
        return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return std::nullopt;
    // The QVariants hold copies of the data, so the tree can be freed before they are returned.
    std::optional<QVariant> value = toVariant(root, 1);
    plist_free(root);
    return value;
}
