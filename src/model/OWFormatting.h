#pragma once

#include <QDateTime>
#include <QString>

// Locale-aware formatting and Gregorian calendar arithmetic through ICU, in the user's
// current locale and time zone (ICU's defaults, taken from the environment).
namespace OWFormatting {

enum class CalendarUnit
{
    Day,
    Month,
    Year
};

// Date in the locale's long style, no time ("December 18, 2026" in English).
QString longDate(const QDateTime &date);
// Date in the locale's medium style, no time ("Dec 18, 2026" in English).
QString mediumDate(const QDateTime &date);
// Amount in the locale's currency style ("$1,234,567.89" in the United States).
QString currency(double amount);
// Whole number with no grouping and no decimals.
QString plainNumber(double number);

// Complete days from `from` to `to` in the Gregorian calendar of the user's time zone;
// negative when `to` is earlier.
qint64 completeDaysBetween(const QDateTime &from, const QDateTime &to);
// Calendar addition; a day missing in the target month becomes that month's last day.
QDateTime addToDate(const QDateTime &date, CalendarUnit unit, qint64 amount);

// The earliest and latest dates the application uses: 1 January of year 1 and of year 4001, UTC.
QDateTime distantPast();
QDateTime distantFuture();

} // namespace OWFormatting
