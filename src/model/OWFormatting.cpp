#include "model/OWFormatting.h"

#include "model/OWInputLimits.h"

#include <QCoreApplication>
#include <unicode/calendar.h>
#include <unicode/curramt.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/gregocal.h>
#include <unicode/numberformatter.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>
#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/unistr.h>

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

// The ICU objects are created on first use with ICU's default locale and time zone at that
// moment, and reused afterwards: these functions run for every row of a list. The currency's
// objects are made again when the currency in use changes. They are used from the main thread
// only. An object that ICU could not create stays null.
namespace {

QString toQString(const icu::UnicodeString &text)
{
    return QString::fromUtf16(text.getBuffer(), text.length());
}

icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

// The ISO code of the default locale's currency ("USD"); empty when the locale has none.
QString localeCurrencyIsoCode()
{
    static const QString code = [] {
        UChar iso[4] = {};
        UErrorCode status = U_ZERO_ERROR;
        ucurr_forLocale(icu::Locale::getDefault().getName(), iso, 4, &status);
        return U_SUCCESS(status) ? QString::fromUtf16(iso, 3) : QString();
    }();
    return code;
}

// The currency amounts are in: the store's, once it is known, and until then the locale's.
QString &chosenCurrencyCode()
{
    static QString code;
    return code;
}

// What formatting and reading amounts need of the currency in use, made again when the
// currency changes.
struct CurrencyRules
{
    QString code; // ISO 4217; empty when neither the store nor the locale has one
    icu::UnicodeString isoCode;
    int fractionDigits = 2;
    std::unique_ptr<icu::NumberFormat> currencyFormat; // the locale's currency style
    std::unique_ptr<icu::NumberFormat> editableFormat; // plain style, the currency's digits
    std::optional<icu::number::LocalizedNumberFormatter> rounder;
    QStringList symbols; // symbols and code that may stand beside an amount, the longest first
};

std::unique_ptr<CurrencyRules> makeCurrencyRules(const QString &code)
{
    auto rules = std::make_unique<CurrencyRules>();
    rules->code = code;
    rules->isoCode =
        icu::UnicodeString(reinterpret_cast<const UChar *>(code.utf16()), int32_t(code.size()));
    const icu::Locale &locale = icu::Locale::getDefault();
    if (!code.isEmpty()) {
        UErrorCode status = U_ZERO_ERROR;
        const int32_t digits =
            ucurr_getDefaultFractionDigits(rules->isoCode.getTerminatedBuffer(), &status);
        if (U_SUCCESS(status))
            rules->fractionDigits = int(digits);
    }
    UErrorCode status = U_ZERO_ERROR;
    rules->currencyFormat.reset(icu::NumberFormat::createCurrencyInstance(locale, status));
    if (U_FAILURE(status)) {
        rules->currencyFormat.reset();
    } else if (rules->currencyFormat) {
        if (!code.isEmpty()) {
            UErrorCode set = U_ZERO_ERROR;
            rules->currencyFormat->setCurrency(rules->isoCode.getTerminatedBuffer(), set);
        }
        rules->currencyFormat->setMinimumFractionDigits(rules->fractionDigits);
        rules->currencyFormat->setMaximumFractionDigits(rules->fractionDigits);
        rules->currencyFormat->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    }
    status = U_ZERO_ERROR;
    rules->editableFormat.reset(icu::NumberFormat::createInstance(locale, status));
    if (U_FAILURE(status)) {
        rules->editableFormat.reset();
    } else if (rules->editableFormat) {
        rules->editableFormat->setMinimumFractionDigits(rules->fractionDigits);
        rules->editableFormat->setMaximumFractionDigits(rules->fractionDigits);
        rules->editableFormat->setRoundingMode(icu::NumberFormat::kRoundHalfUp);
    }
    rules->rounder = icu::number::NumberFormatter::withLocale(icu::Locale::getRoot())
                         .precision(icu::number::Precision::fixedFraction(rules->fractionDigits))
                         .roundingMode(UNUM_ROUND_HALFUP)
                         .grouping(UNUM_GROUPING_OFF);
    if (!code.isEmpty()) {
        for (UCurrNameStyle style : {UCURR_SYMBOL_NAME, UCURR_NARROW_SYMBOL_NAME}) {
            UBool isChoice = false;
            int32_t length = 0;
            UErrorCode named = U_ZERO_ERROR;
            const UChar *name = ucurr_getName(rules->isoCode.getTerminatedBuffer(),
                                              locale.getName(), style, &isChoice, &length, &named);
            if (U_SUCCESS(named) && name)
                rules->symbols.append(QString::fromUtf16(name, length));
        }
        rules->symbols.append(code);
    } else {
        UErrorCode symbolsStatus = U_ZERO_ERROR;
        const icu::DecimalFormatSymbols formatSymbols(locale, symbolsStatus);
        if (U_SUCCESS(symbolsStatus))
            rules->symbols.append(
                toQString(formatSymbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol)));
    }
    rules->symbols.removeAll(QString());
    rules->symbols.removeDuplicates();
    // The longest first, so that "US$" goes before "$".
    std::sort(rules->symbols.begin(), rules->symbols.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    return rules;
}

const CurrencyRules &currencyRules()
{
    static std::unique_ptr<CurrencyRules> rules;
    const QString wanted =
        chosenCurrencyCode().isEmpty() ? localeCurrencyIsoCode() : chosenCurrencyCode();
    if (!rules || rules->code != wanted)
        rules = makeCurrencyRules(wanted);
    return *rules;
}

int fractionDigitsOfLocaleCurrency()
{
    return currencyRules().fractionDigits;
}

// Rounds decimal numbers to the currency's digits, halves away from zero, with no grouping.
const icu::number::LocalizedNumberFormatter &amountRounder()
{
    return *currencyRules().rounder;
}

double decimalToDouble(const std::string &decimal)
{
    bool ok = false;
    const double value = QByteArray::fromStdString(decimal).toDouble(&ok);
    if (!ok) // an overflow answers an infinity, anything else nothing
        return std::isinf(value) ? value : std::nan("");
    return value == 0 ? 0.0 : value; // no negative zero
}

UDate toUDate(const QDateTime &date)
{
    return UDate(date.toMSecsSinceEpoch());
}

QDateTime fromUDate(UDate date)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(date), Qt::UTC);
}

template <typename T> std::unique_ptr<T> keepIfSucceeded(T *object, UErrorCode status)
{
    std::unique_ptr<T> owned(object);
    if (U_FAILURE(status))
        owned.reset();
    return owned;
}

std::unique_ptr<icu::DateFormat> makeDateFormat(icu::DateFormat::EStyle style)
{
    // createDateInstance reports no error code; it returns null when it fails.
    return std::unique_ptr<icu::DateFormat>(
        icu::DateFormat::createDateInstance(style, icu::Locale::getDefault()));
}

icu::NumberFormat *currencyFormat()
{
    return currencyRules().currencyFormat.get();
}

// The locale's plain decimal style, used to read amounts.
icu::NumberFormat *decimalFormat()
{
    static const std::unique_ptr<icu::NumberFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        return keepIfSucceeded(icu::NumberFormat::createInstance(icu::Locale::getDefault(), status),
                               status);
    }();
    return format.get();
}

// The editors' form of an amount: plain style, grouped, with the currency's digits.
icu::NumberFormat *editableAmountFormat()
{
    return currencyRules().editableFormat.get();
}

// Reads all of `text` with `format`; false when any of it is left over.
bool parseWhole(const icu::NumberFormat &format, const icu::UnicodeString &text,
                icu::Formattable &result)
{
    icu::ParsePosition position(0);
    format.parse(text, result, position);
    return position.getErrorIndex() < 0 && position.getIndex() == text.length();
}

// The text with the currency's symbol or code taken off its start or end.
QString withoutCurrencySymbol(const QString &text)
{
    for (const QString &symbol : currencyRules().symbols) {
        if (text.startsWith(symbol, Qt::CaseInsensitive))
            return text.mid(symbol.size()).trimmed();
        if (text.endsWith(symbol, Qt::CaseInsensitive))
            return text.left(text.size() - symbol.size()).trimmed();
    }
    return text;
}

icu::NumberFormat *plainNumberFormat()
{
    static const std::unique_ptr<icu::NumberFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        auto made = keepIfSucceeded(
            icu::NumberFormat::createInstance(icu::Locale::getDefault(), status), status);
        if (made) {
            made->setGroupingUsed(false);
            made->setMaximumFractionDigits(0);
        }
        return made;
    }();
    return format.get();
}

// The one calendar for arithmetic; every use sets its time first.
icu::Calendar *calendar()
{
    static const std::unique_ptr<icu::Calendar> gregorian = [] {
        UErrorCode status = U_ZERO_ERROR;
        return keepIfSucceeded<icu::Calendar>(
            new icu::GregorianCalendar(icu::TimeZone::createDefault(), icu::Locale::getDefault(),
                                       status),
            status);
    }();
    return gregorian.get();
}

QString formatDate(const icu::DateFormat *format, const QDateTime &date)
{
    if (!format || !date.isValid())
        return {};
    icu::UnicodeString text;
    format->format(toUDate(date), text);
    return toQString(text);
}

QString formatNumber(const icu::NumberFormat *format, double number)
{
    if (!format)
        return {};
    icu::UnicodeString text;
    format->format(number, text);
    return toQString(text);
}

} // namespace

QString OWFormatting::longDate(const QDateTime &date)
{
    static const auto format = makeDateFormat(icu::DateFormat::kLong);
    return formatDate(format.get(), date);
}

QString OWFormatting::mediumDate(const QDateTime &date)
{
    static const auto format = makeDateFormat(icu::DateFormat::kMedium);
    return formatDate(format.get(), date);
}

QString OWFormatting::currency(double amount)
{
    return formatNumber(currencyFormat(), amount);
}

QString OWFormatting::money(double amount, const QString &currencyCode)
{
    if (currencyCode.isEmpty() || currencyCode == currencyRules().code)
        return currency(amount);
    const std::unique_ptr<CurrencyRules> other = makeCurrencyRules(currencyCode);
    return formatNumber(other->currencyFormat.get(), amount);
}

QString OWFormatting::currencyCode()
{
    return currencyRules().code;
}

QStringList OWFormatting::currencySymbols()
{
    return currencyRules().symbols;
}

QString OWFormatting::localeCurrencyCode()
{
    return localeCurrencyIsoCode();
}

void OWFormatting::setCurrencyCode(const QString &code)
{
    chosenCurrencyCode() = code;
}

bool OWFormatting::isCurrencyCode(const QString &code)
{
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    }
    // A code ICU knows as a currency in use today or in the past, so that its symbol and digits
    // are known.
    UErrorCode status = U_ZERO_ERROR;
    UEnumeration *codes = ucurr_openISOCurrencies(UCURR_ALL, &status);
    bool found = false;
    if (U_SUCCESS(status)) {
        const QByteArray latin1 = code.toLatin1();
        int32_t length = 0;
        while (const char *next = uenum_next(codes, &length, &status)) {
            if (U_FAILURE(status))
                break;
            if (qstrncmp(next, latin1.constData(), 3) == 0 && length == 3) {
                found = true;
                break;
            }
        }
    }
    uenum_close(codes);
    return found;
}

QString OWFormatting::currencyName(const QString &code)
{
    if (code.isEmpty())
        return {};
    const QString iso = code.left(3);
    icu::UnicodeString isoCode(reinterpret_cast<const UChar *>(iso.utf16()), int32_t(iso.size()));
    UBool isChoice = false;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar *name =
        ucurr_getName(isoCode.getTerminatedBuffer(), icu::Locale::getDefault().getName(),
                      UCURR_LONG_NAME, &isChoice, &length, &status);
    return U_SUCCESS(status) && name ? QString::fromUtf16(name, length) : code;
}

QString OWFormatting::editableAmount(double amount)
{
    return formatNumber(editableAmountFormat(), amount);
}

int OWFormatting::currencyFractionDigits()
{
    return fractionDigitsOfLocaleCurrency();
}

double OWFormatting::roundedAmount(double amount)
{
    if (!std::isfinite(amount))
        return amount;
    UErrorCode status = U_ZERO_ERROR;
    const auto decimal =
        amountRounder().formatDouble(amount, status).toDecimalNumber<std::string>(status);
    return U_SUCCESS(status) ? decimalToDouble(decimal) : amount;
}

OWFormatting::AmountInput OWFormatting::parseAmount(const QString &text)
{
    AmountInput input;
    QString trimmed = text.trimmed();
    // Direction marks that right-to-left locales put around numbers carry no meaning here.
    trimmed.remove(QChar(0x200E)).remove(QChar(0x200F)).remove(QChar(0x061C));
    if (trimmed.isEmpty()) {
        input.problem = AmountInput::None;
        return input;
    }
    const icu::NumberFormat *currencyStyle = currencyFormat();
    const icu::NumberFormat *decimalStyle = decimalFormat();
    if (!currencyStyle || !decimalStyle)
        return input;

    std::string decimal;
    double roughly = 0; // the value before rounding, only to tell the far too large apart
    UErrorCode status = U_ZERO_ERROR;
    // First as the locale writes money, which also tells a foreign currency apart.
    const icu::UnicodeString whole = toUnicode(trimmed);
    icu::ParsePosition position(0);
    std::unique_ptr<icu::CurrencyAmount> money(currencyStyle->parseCurrency(whole, position));
    if (money && position.getIndex() == whole.length()) {
        if (!currencyRules().isoCode.isEmpty() &&
            icu::UnicodeString(money->getISOCurrency()) != currencyRules().isoCode) {
            input.problem = AmountInput::OtherCurrency;
            return input;
        }
        icu::Formattable number(money->getNumber());
        roughly = number.getDouble(status);
        roughly = number.getDouble(status);
        decimal = number.getDecimalNumber(status).data();
    } else {
        icu::Formattable number;
        if (!parseWhole(*decimalStyle, toUnicode(withoutCurrencySymbol(trimmed)), number))
            return input;
        roughly = number.getDouble(status);
        decimal = number.getDecimalNumber(status).data();
    }
    if (U_FAILURE(status) || decimal.empty())
        return input;
    if (decimal.front() == '-' && decimal.find_first_of("123456789") != std::string::npos) {
        input.problem = AmountInput::Negative;
        return input;
    }
    if (!std::isfinite(roughly) || std::abs(roughly) > 2 * OWInputLimits::kMaximumAmount) {
        input.problem = roughly < 0 ? AmountInput::Negative : AmountInput::TooLarge;
        return input;
    }
    const auto rounded = amountRounder()
                             .formatDecimal(icu::StringPiece(decimal), status)
                             .toDecimalNumber<std::string>(status);
    const double amount = U_SUCCESS(status) ? decimalToDouble(rounded) : std::nan("");
    if (std::isnan(amount))
        return input;
    if (amount > OWInputLimits::kMaximumAmount) {
        input.problem = AmountInput::TooLarge;
        return input;
    }
    input.problem = AmountInput::None;
    input.amount = amount;
    return input;
}

QString OWFormatting::amountProblemText(const QString &text, AmountInput::Problem problem)
{
    switch (problem) {
    case AmountInput::None:
        break;
    case AmountInput::Unreadable:
        return QStringLiteral("\u201C%1\u201D is not an amount. Type an amount such as %2.")
            .arg(text.trimmed(), editableAmount(1234.5));
    case AmountInput::OtherCurrency:
        return QStringLiteral("\u201C%1\u201D is in another currency. Type the amount in %2.")
            .arg(text.trimmed(), currencyRules().code);
    case AmountInput::Negative:
        return QCoreApplication::translate("OWFormatting", "An amount can\u2019t be negative.");
    case AmountInput::TooLarge:
        return QCoreApplication::translate("OWFormatting", "An amount can be at most %1.")
            .arg(currency(OWInputLimits::kMaximumAmount));
    }
    return {};
}

QString OWFormatting::plainNumber(double number)
{
    return formatNumber(plainNumberFormat(), number);
}

qint64 OWFormatting::completeDaysBetween(const QDateTime &from, const QDateTime &to)
{
    icu::Calendar *cal = calendar();
    if (!cal || !from.isValid() || !to.isValid())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(from), status);
    // fieldDifference moves the calendar forward by the whole days it counts and stops short of
    // `to`, so the time of day and daylight-saving changes in the user's zone both count.
    const int32_t days = cal->fieldDifference(toUDate(to), UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 0;
}

QDateTime OWFormatting::addToDate(const QDateTime &date, CalendarUnit unit, qint64 amount)
{
    icu::Calendar *cal = calendar();
    if (!cal || !date.isValid())
        return date;
    // Once a result passes about 5.8 million years ICU wraps around instead of failing, and it
    // overflows on month and year amounts near the int range. So amounts stop at five million
    // years either way, which is still far beyond any date the application shows.
    UCalendarDateFields field = UCAL_YEAR;
    qint64 limit = 5'000'000;
    if (unit == CalendarUnit::Month) {
        field = UCAL_MONTH;
        limit *= 12;
    } else if (unit == CalendarUnit::Day) {
        field = UCAL_DATE;
        limit *= 365;
    }
    UErrorCode status = U_ZERO_ERROR;
    cal->setTime(toUDate(date), status);
    cal->add(field, int32_t(std::clamp(amount, -limit, limit)), status);
    const UDate result = cal->getTime(status);
    return U_SUCCESS(status) ? fromUDate(result) : date;
}

QDateTime OWFormatting::distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

QDateTime OWFormatting::distantFuture()
{
    return QDateTime(QDate(4001, 1, 1), QTime(0, 0), Qt::UTC);
}
