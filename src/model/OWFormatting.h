#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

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
// Amounts are in one currency, the store's: ObjectContext sets it from the store it opens, and
// until then it is the locale's. The locale gives only the digits, separators and where the
// symbol goes: dollars read "$1,234.56" in the United States and "1.234,56 $" in Germany.
//
// The ISO 4217 code of the currency amounts are in ("USD").
QString currencyCode();
// Sets the currency amounts are in; an empty code stands for the locale's.
void setCurrencyCode(const QString &code);
// The ISO 4217 code of the locale's currency; empty when the locale names none.
QString localeCurrencyCode();
// True for an ISO 4217 code of three capital letters that ICU knows.
bool isCurrencyCode(const QString &code);
// The symbols and the code that may stand beside an amount in the currency amounts are in, the
// longest first ("US$", "USD", "$").
QStringList currencySymbols();
// The currency's name in the user's language ("US Dollar"); the code when it has none.
QString currencyName(const QString &code);

// Amount in the currency amounts are in, in the locale's currency style ("$1,234,567.89").
QString currency(double amount);
// Amount in the currency `currencyCode` (the one amounts are in when empty), in the locale's
// currency style.
QString money(double amount, const QString &currencyCode);
// Amount in the locale's plain number style with the currency's fraction digits and grouping,
// no symbol: what an editor's money field shows ("1,234.50" in the United States).
QString editableAmount(double amount);
// Whole number with no grouping and no decimals.
QString plainNumber(double number);

// The number of fraction digits of the currency amounts are in (2 for dollars, 0 for yen).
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
// symbol or code of the currency amounts are in before or after it with or without a space;
// an amount in another currency is refused. An empty text reads as
// 0. Negative amounts, amounts above OWInputLimits::kMaximumAmount and text that is not wholly
// an amount are refused.
AmountInput parseAmount(const QString &text);
// A sentence for the user that says why `text` was refused.
QString amountProblemText(const QString &text, AmountInput::Problem problem);

// Complete days from `from` to `to` in the Gregorian calendar of the user's time zone;
// negative when `to` is earlier.
qint64 completeDaysBetween(const QDateTime &from, const QDateTime &to);
// Calendar addition; a day missing in the target month becomes that month's last day.
QDateTime addToDate(const QDateTime &date, CalendarUnit unit, qint64 amount);

// The earliest and latest dates the application uses: 1 January of year 1 and of year 4001, UTC.
QDateTime distantPast();
QDateTime distantFuture();

} // namespace OWFormatting
