#include "model/OWFormatting.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/gregocal.h>
#include <unicode/numfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

// The ICU objects are created on first use with ICU's default locale and time zone at that
// moment, and reused afterwards: these functions run for every row of a list. They are used from
// the main thread only. An object that ICU could not create stays null.
namespace {

QString toQString(const icu::UnicodeString &text)
{
    return QString::fromUtf16(text.getBuffer(), text.length());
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
    static const std::unique_ptr<icu::NumberFormat> format = [] {
        UErrorCode status = U_ZERO_ERROR;
        return keepIfSucceeded(
            icu::NumberFormat::createCurrencyInstance(icu::Locale::getDefault(), status), status);
    }();
    return format.get();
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
