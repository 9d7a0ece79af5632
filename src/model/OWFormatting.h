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
// Amount in the locale's plain number style with the currency's fraction digits and grouping,
// no symbol: what an editor's money field shows ("1,234.50" in the United States).
QString editableAmount(double amount);
// Whole number with no grouping and no decimals.
QString plainNumber(double number);

// The number of fraction digits of the locale's currency (2 for dollars, 0 for yen).
int currencyFractionDigits();
// Rounds an amount to the currency's fraction digits, halves away from zero, on its shortest
// decimal form (so 12.345 becomes 12.35). Every amount the user enters passes through it
// once, and the currency formats above round the same way.
double roundedAmount(double amount);

// What reading an amount typed by the user gave.
struct AmountInput
{
    enum Problem
    {
        None,
        Unreadable,
        OtherCurrency,
        Negative,
        TooLarge
    };
    Problem problem = Unreadable;
    double amount = 0; // rounded to the currency's fraction digits; 0 when there is a problem
    bool ok() const { return problem == None; }
};
// Reads an amount the way the user's locale writes it: grouping, the locale's own digits, the
// currency symbol or code before or after it with or without a space. An empty text reads as
// 0. Negative amounts, amounts above OWInputLimits::kMaximumAmount and text that is not wholly
// an amount are refused.
AmountInput parseAmount(const QString &text);
// A sentence for the user that says why `text` was refused.
QString amountProblemText(const QString &text, AmountInput::Problem problem);

// Complete days from `from` to `to` in the Gregorian calendar of the user's time zone;
// negative when `to` is earlier.
qint64 completeDaysBetween(const QDateTime &from, const QDateTime &to);
// The calendar day on which a moment falls in the user's time zone (Gregorian), and the first
// moment of a day there (local midnight, or the first moment after it on a day that skips it).
QDate calendarDay(const QDateTime &date);
QDateTime startOfCalendarDay(const QDate &day);
// Calendar addition; a day missing in the target month becomes that month's last day.
QDateTime addToDate(const QDateTime &date, CalendarUnit unit, qint64 amount);

// The earliest and latest dates the application uses: 1 January of year 1 and of year 4001, UTC.
QDateTime distantPast();
QDateTime distantFuture();

} // namespace OWFormatting
