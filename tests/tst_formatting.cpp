/*
 * Checks the date, currency, plain number and calendar helpers of OWFormatting against expected
 * values in New York time and US English. Each test slot has a partner ending in _data that fills
 * a table. Qt Test runs the slot once per row, and the slot fetches its columns by name, so names
 * and types must agree between the two. initTestCase runs before the tables are used, and its
 * failure stops the run, since nearly all expected values hold in one time zone and locale only.
 */
#include "model/OWFormatting.h"

#include <QTimeZone>
#include <QtTest>

#include <limits>

using OWFormatting::CalendarUnit;

// Lets a CalendarUnit travel in a QVariant, which is how addColumn and QFETCH carry table values.
// It has to stand at global scope, ahead of the first column that uses the type.
Q_DECLARE_METATYPE(OWFormatting::CalendarUnit)

namespace {

// The tests run in New York (see CMakeLists.txt); expected values are written in its local time.
QDateTime newYork(QDate date, QTime time = QTime(12, 0))
{
    // The zone is named here instead of relying on the process's local time. Noon is a convenient
    // default because clock changes happen at night, so it exists exactly once on each day, also
    // on the days of a change.
    return QDateTime(date, time, QTimeZone("America/New_York"));
}

QDateTime utc(int year, int month, int day, int hour, int minute = 0, int second = 0)
{
    // Inputs given in UTC make the conversion to local time part of what is tested: 03:00 on 19
    // December here is 22:00 on 18 December in New York.
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

} // namespace

class TestFormatting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void dates_data();
    void dates();
    void currency_data();
    void currency();
    void plainNumber_data();
    void plainNumber();

    void completeDaysBetween_data();
    void completeDaysBetween();

    void addToDate_data();
    void addToDate();
    void addToDateWithHugeAmounts_data();
    void addToDateWithHugeAmounts();
};

// Qt Test calls this once, before the first test. TZ must match exactly, while LC_ALL needs only
// the prefix, so both "en_US" and "en_US.UTF-8" pass. LC_ALL is the one checked because it
// overrides LANG.
void TestFormatting::initTestCase()
{
    // Every expected text below depends on these; say so plainly rather than fail obscurely.
    if (qgetenv("TZ") != "America/New_York" || !qgetenv("LC_ALL").startsWith("en_US"))
        QFAIL("run with LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8 TZ=America/New_York");
}

// New York is five hours behind UTC in winter and four in summer, so several rows have a different
// calendar day in the two zones. A formatter that skipped the conversion would print the UTC day
// there.
void TestFormatting::dates_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<QString>("longText");
    QTest::addColumn<QString>("mediumText");

    QTest::addRow("winter afternoon") << utc(2026, 12, 18, 17) << "December 18, 2026"
                                      << "Dec 18, 2026";
    QTest::addRow("evening in New York, already the next day in UTC")
        << utc(2026, 12, 19, 3) << "December 18, 2026"
        << "Dec 18, 2026";
    // With daylight time, 02:30 UTC is 22:30 on the evening before.
    QTest::addRow("summer evening, daylight time") << utc(2026, 7, 4, 2, 30) << "July 3, 2026"
                                                   << "Jul 3, 2026";
    // 04:59:59 UTC is 23:59:59 in New York. Together with the next row, one second later, this
    // pins the exact moment at which day, month and year all change.
    QTest::addRow("last second of the year in New York")
        << utc(2026, 1, 1, 4, 59, 59) << "December 31, 2025"
        << "Dec 31, 2025";
    QTest::addRow("New Year's midnight in New York") << utc(2026, 1, 1, 5) << "January 1, 2026"
                                                     << "Jan 1, 2026";
    QTest::addRow("distant future") << OWFormatting::distantFuture() << "December 31, 4000"
                                    << "Dec 31, 4000";
    // An invalid date has to give an empty text, not a placeholder or a made-up day. QCOMPARE
    // treats null and empty strings as equal, so either will do.
    QTest::addRow("invalid date") << QDateTime() << QString() << QString();
}

void TestFormatting::dates()
{
    QFETCH(QDateTime, date);
    QFETCH(QString, longText);
    QFETCH(QString, mediumText);

    QCOMPARE(OWFormatting::longDate(date), longText);
    QCOMPARE(OWFormatting::mediumDate(date), mediumText);
}

void TestFormatting::currency_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("text");

    QTest::addRow("zero") << 0.0 << "$0.00";
    QTest::addRow("millions with cents") << 1234567.89 << "$1,234,567.89";
    QTest::addRow("rounded to cents") << 1234567.891 << "$1,234,567.89";
    // In binary the sum is slightly more than 0.3 (0.30000000000000004), and that tail must not
    // show in the text.
    QTest::addRow("binary sum 0.1 + 0.2") << 0.1 + 0.2 << "$0.30";
    // The sign goes before the currency symbol, with no parentheses.
    QTest::addRow("negative") << -5.0 << "-$5.00";
    QTest::addRow("negative with grouping") << -1234.5 << "-$1,234.50";
}

void TestFormatting::currency()
{
    QFETCH(double, amount);
    QFETCH(QString, text);

    QCOMPARE(OWFormatting::currency(amount), text);
}

// Plain numbers are whole and ungrouped. 1234.4 gives 1234 and 1234.6 gives 1235, so the value is
// rounded, not cut. No row ends in exactly .5, which leaves the treatment of ties open.
void TestFormatting::plainNumber_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");

    QTest::addRow("zero") << 0.0 << "0";
    QTest::addRow("thousands, no grouping") << 1500.0 << "1500";
    QTest::addRow("millions, no grouping") << 1234567.0 << "1234567";
    QTest::addRow("fraction rounded down") << 1234.4 << "1234";
    QTest::addRow("fraction rounded up") << 1234.6 << "1235";
    QTest::addRow("negative") << -42.0 << "-42";
}

void TestFormatting::plainNumber()
{
    QFETCH(double, number);
    QFETCH(QString, text);

    QCOMPARE(OWFormatting::plainNumber(number), text);
}

// The result is signed, positive when the second date is later, and partial days are dropped
// towards zero: 23 hours count as 0 in both directions, not as -1 when going back.
void TestFormatting::completeDaysBetween_data()
{
    QTest::addColumn<QDateTime>("from");
    QTest::addColumn<QDateTime>("to");
    QTest::addColumn<qint64>("days");

    const QDate day(2026, 12, 18);
    const QDateTime noon = newYork(day);
    const QDateTime evening = newYork(day, QTime(20, 0));

    QTest::addRow("same moment") << noon << noon << qint64(0);
    // 864001 seconds: the extra second must not start an eleventh day.
    QTest::addRow("10 days and 1 second later")
        << noon << noon.addSecs(10 * 86400 + 1) << qint64(10);
    QTest::addRow("23 hours later") << noon << noon.addSecs(23 * 3600) << qint64(0);
    QTest::addRow("1 day earlier") << noon << noon.addDays(-1) << qint64(-1);
    QTest::addRow("23 hours earlier") << noon << noon.addSecs(-23 * 3600) << qint64(0);
    // 86401 seconds back is one complete day and a second, so -1; rounding down would give -2.
    QTest::addRow("1 day and 1 second earlier") << noon << noon.addSecs(-86401) << qint64(-1);

    // Elapsed time would give 1 (47 hours) and 1 (24.5 hours); calendar days in New York differ.
    QTest::addRow("across spring-forward, noon to noon")
        << newYork(QDate(2026, 3, 7)) << newYork(QDate(2026, 3, 9)) << qint64(2);
    QTest::addRow("across spring-forward, backwards")
        << newYork(QDate(2026, 3, 9)) << newYork(QDate(2026, 3, 7)) << qint64(-2);
    // The day after fall-back has reached 11:30, half an hour short of the starting noon, so no
    // calendar day is complete although 24.5 hours have passed.
    QTest::addRow("across fall-back, short of the time of day")
        << newYork(QDate(2026, 10, 31)) << newYork(QDate(2026, 11, 1), QTime(11, 30)) << qint64(0);
    QTest::addRow("across fall-back, noon to noon")
        << newYork(QDate(2026, 10, 31)) << newYork(QDate(2026, 11, 1)) << qint64(1);

    // The distant past is the evening of 31 December, year 0, in New York and the distant future
    // 7 pm on 31 December 4000, so the time of day of `from` decides the last partial day.
    const qint64 sinceYearOne = QDate(1, 1, 1).daysTo(day);
    // Counting back from noon, the last day would end at noon on 31 December of year 0, but the
    // target is that day's evening, so this day stays incomplete. From 20:00 the evening hour is
    // passed and one more day counts.
    QTest::addRow("noon to the distant past")
        << noon << OWFormatting::distantPast() << -sinceYearOne;
    QTest::addRow("evening to the distant past")
        << evening << OWFormatting::distantPast() << -(sinceYearOne + 1);
    // The mirror case: 19:00 on the last day lies after noon, which completes the day, but before
    // 20:00, which leaves it one short.
    const qint64 untilLastDay = day.daysTo(QDate(4000, 12, 31));
    QTest::addRow("noon to the distant future")
        << noon << OWFormatting::distantFuture() << untilLastDay;
    QTest::addRow("evening to the distant future")
        << evening << OWFormatting::distantFuture() << untilLastDay - 1;
}

void TestFormatting::completeDaysBetween()
{
    QFETCH(QDateTime, from);
    QFETCH(QDateTime, to);
    QFETCH(qint64, days);

    QCOMPARE(OWFormatting::completeDaysBetween(from, to), days);
}

void TestFormatting::addToDate_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<CalendarUnit>("unit");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QDateTime>("expected");

    // Both ends are taken at noon, so each row also checks that the time of day survives. The name
    // goes through "%s" because addRow expects a printf format.
    auto add = [](const char *name, QDate from, CalendarUnit unit, qint64 amount, QDate to) {
        QTest::addRow("%s", name) << newYork(from) << unit << amount << newYork(to);
    };
    const QDate day(2026, 12, 18);

    // A day missing from the target month becomes that month's last day; it does not run over into
    // March.
    add("31 Jan + 1 month, common year", QDate(2025, 1, 31), CalendarUnit::Month, 1,
        QDate(2025, 2, 28));
    add("31 Jan + 1 month, leap year", QDate(2024, 1, 31), CalendarUnit::Month, 1,
        QDate(2024, 2, 29));
    add("31 Aug + 1 month", QDate(2026, 8, 31), CalendarUnit::Month, 1, QDate(2026, 9, 30));
    add("31 Mar - 1 month", QDate(2026, 3, 31), CalendarUnit::Month, -1, QDate(2026, 2, 28));
    add("months across the year end", QDate(2026, 11, 15), CalendarUnit::Month, 3,
        QDate(2027, 2, 15));
    add("29 Feb + 1 year", QDate(2024, 2, 29), CalendarUnit::Year, 1, QDate(2025, 2, 28));
    add("29 Feb + 4 years", QDate(2024, 2, 29), CalendarUnit::Year, 4, QDate(2028, 2, 29));
    add("years forward", day, CalendarUnit::Year, 3, QDate(2029, 12, 18));
    add("years back", day, CalendarUnit::Year, -26, QDate(2000, 12, 18));
    add("days forward", day, CalendarUnit::Day, 10, QDate(2026, 12, 28));
    // 18 + 14 = 32, one more than December has, hence 1 January.
    add("days across the year end", day, CalendarUnit::Day, 14, QDate(2027, 1, 1));
    add("days back", day, CalendarUnit::Day, -10, QDate(2026, 12, 8));
    // The expected day comes from QDate's own arithmetic, not from a literal.
    add("many days", day, CalendarUnit::Day, 100000, day.addDays(100000));
    add("zero", day, CalendarUnit::Month, 0, day);
    // Adding days keeps the time of day, so these are 47 and 25 hours.
    add("days across spring-forward", QDate(2026, 3, 7), CalendarUnit::Day, 2, QDate(2026, 3, 9));
    add("days across fall-back", QDate(2026, 10, 31), CalendarUnit::Day, 1, QDate(2026, 11, 1));

    QTest::addRow("invalid date") << QDateTime() << CalendarUnit::Day << qint64(1) << QDateTime();
}

void TestFormatting::addToDate()
{
    QFETCH(QDateTime, date);
    QFETCH(CalendarUnit, unit);
    QFETCH(qint64, amount);
    QFETCH(QDateTime, expected);

    QCOMPARE(OWFormatting::addToDate(date, unit, amount), expected);
}

// These amounts lie at or beyond the limits of int. Even the smallest shift, 2^32 + 5 days, is
// about 11.7 million years, so the test can demand a year past one million in each row.
void TestFormatting::addToDateWithHugeAmounts_data()
{
    QTest::addColumn<CalendarUnit>("unit");
    QTest::addColumn<qint64>("amount");

    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    constexpr qint64 smallest = std::numeric_limits<qint64>::min();
    // 2^32 + 5 would become 5 if simply cut to 32 bits.
    constexpr qint64 wrapsToFive = (qint64(1) << 32) + 5;

    QTest::addRow("days, largest") << CalendarUnit::Day << largest;
    QTest::addRow("days, smallest") << CalendarUnit::Day << smallest;
    QTest::addRow("days, 2^32 + 5") << CalendarUnit::Day << wrapsToFive;
    QTest::addRow("months, largest") << CalendarUnit::Month << largest;
    QTest::addRow("months, smallest") << CalendarUnit::Month << smallest;
    QTest::addRow("months, 2^32 + 5") << CalendarUnit::Month << wrapsToFive;
    QTest::addRow("years, largest") << CalendarUnit::Year << largest;
    QTest::addRow("years, smallest") << CalendarUnit::Year << smallest;
    QTest::addRow("years, 2^32 + 5") << CalendarUnit::Year << wrapsToFive;
    // This amount still fits an int, but adding it to the year 2026 would overflow one.
    QTest::addRow("years, int maximum")
        << CalendarUnit::Year << qint64(std::numeric_limits<int>::max());
    // About 179 million years back. This value has no positive counterpart in an int, so code that
    // negates it would overflow.
    QTest::addRow("months, int minimum")
        << CalendarUnit::Month << qint64(std::numeric_limits<int>::min());
}

// Amounts far beyond any calendar still move the date a very long way in their own direction.
void TestFormatting::addToDateWithHugeAmounts()
{
    QFETCH(CalendarUnit, unit);
    QFETCH(qint64, amount);

    const QDateTime result = OWFormatting::addToDate(newYork(QDate(2026, 12, 18)), unit, amount);
    // Validity is checked first, because an invalid date has no meaningful year to compare.
    QVERIFY(result.isValid());
    // Kept in a variable so that the pointer handed to QVERIFY2 stays valid; the text shows the
    // year reached when a row fails.
    const QByteArray year = "year " + QByteArray::number(result.date().year());
    if (amount > 0)
        QVERIFY2(result.date().year() > 1'000'000, year.constData());
    else
        QVERIFY2(result.date().year() < -1'000'000, year.constData());
}

// Runs with a QCoreApplication, so the test needs no display. The .moc file has to be included
// below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestFormatting)
#include "tst_formatting.moc"
