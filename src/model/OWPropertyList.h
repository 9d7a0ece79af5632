#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Reads property-list files (XML or binary) into Qt values: dictionaries become QVariantMap,
// arrays QVariantList, and strings, numbers, booleans, dates and data their Qt types.
// Writing takes the same kinds of values back; other values are left out.
namespace OWPropertyList {
std::optional<QVariant> readFile(const QString &path);

enum class Format
{
    Xml,
    Binary
};
// The property list of `value` in that format; empty when it cannot be made.
QByteArray toBytes(const QVariant &value, Format format);
// Writes the property list of `value` to `path`, replacing the file; false when that fails.
[[nodiscard]] bool writeFile(const QString &path, const QVariant &value, Format format);
} // namespace OWPropertyList
