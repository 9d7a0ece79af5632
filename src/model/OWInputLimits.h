#pragma once

#include <QDateTime>
#include <QtGlobal>

// The limits of what the inventory stores, shared by the entities and the editors.
namespace OWInputLimits {

// Longest name of a building, room, collection, item, type or tag, in UTF-16 code units.
constexpr int kMaximumNameLength = 200;

// Largest amount of money a price or value can hold; amounts are never negative.
constexpr double kMaximumAmount = 999'999'999'999.99;

// Largest warranty length (in its unit) and floor area the editors take.
constexpr qint64 kMaximumWarrantyLength = 9999;
constexpr qint64 kMaximumFloorArea = 999'999'999;

// Largest quantity of one item; the smallest is one.
constexpr qint64 kMaximumQuantity = 999'999;

// Dates are kept for the years 100 to 9999. The one exception is the "not known" mark, the
// distant past of the formatting helpers, which stands for an acquisition date nobody knows.
constexpr int kEarliestYear = 100;
constexpr int kLatestYear = 9999;

// True for a date the store can keep: no date at all, the "not known" mark, or a moment whose
// UTC year lies in the range above.
bool isStorableDate(const QDateTime &date);

} // namespace OWInputLimits
