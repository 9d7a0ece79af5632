#pragma once

#include "model/EntityDescription.h"

#include <QDateTime>
#include <QStringList>

class SqliteDatabase;

// The layout of the store file and its numbered migrations. docs/schema.md describes it.
namespace StoreSchema {

// Stamped into the file header: "BELV".
constexpr int applicationId = 0x42454C56;
// The version this build writes; `PRAGMA user_version` holds the version of a file.
constexpr int currentVersion = 7;

// Columns of an entity's table after `id`: its attributes (image bytes live in a side table)
// followed by one column per to-one relationship.
QStringList columnNames(const EntityDescription &entity);

// Runs the steps from `fromVersion` up to `toVersion`, each in its own transaction that
// also records its number in `user_version`. Stops at the first failing step.
[[nodiscard]] bool migrate(SqliteDatabase &db, int fromVersion, QString *error,
                           int toVersion = currentVersion);

// Compares the layout of the open store `db` (its tables and their columns, indexes, triggers
// and views) with the layout the steps up to `version` make, built afresh in memory. Returns
// an empty text when they are alike, otherwise a sentence naming the first difference. Only
// the layout is read: nothing the file holds is run.
QString layoutDifference(SqliteDatabase &db, int version);

// The StoreSetting row that holds the ISO 4217 code of the store's currency.
inline constexpr char currencySetting[] = "currencyCode";

// Dates are kept as UTC text in SQLite's own format, "YYYY-MM-DD HH:MM:SS.SSS".
QString dateToText(const QDateTime &date);
QDateTime dateFromText(const QString &text);

} // namespace StoreSchema
