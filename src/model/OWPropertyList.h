#pragma once

#include <QString>
#include <QVariant>

#include <optional>

// Reads property-list files (XML or binary) into Qt values: dictionaries become QVariantMap,
// arrays QVariantList, and strings, numbers, booleans, dates and data their Qt types.
namespace OWPropertyList {
std::optional<QVariant> readFile(const QString &path);
} // namespace OWPropertyList
