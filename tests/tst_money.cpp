/*
 * Checks reading typed amounts, writing currency text and the range of dates that may be stored,
 * all through OWFormatting and OWInputLimits. Qt Test fills a table from each `_data` slot and
 * then runs the slot of the same name once per row. Two of the tables keep only the rows whose
 * locale name equals ICU's default, while the round trip and date rows run under whatever locale
 * is set. The store currency is state shared by the formatting calls, so the test that sets it
 * also resets it before the next row.
 */
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"

#include <QtTest>

#include <unicode/locid.h>

using OWFormatting::AmountInput;

// Qt's meta-type system must know the nested enum before it can be a column type or be read by
// QFETCH, and the macro has to stand at global scope, ahead of those uses.
Q_DECLARE_METATYPE(AmountInput::Problem)

// Reading amounts as the user's locale writes them. The suite runs once per locale it has
// cases for (see CMakeLists.txt); each run takes the cases of the locale ICU runs in.
class TestMoney : public QObject
{
    Q_OBJECT

private slots:
    void parseAmount_data();
    void parseAmount();
    void roundTrip_data();
    void roundTrip();
    void storeCurrencyInTheLocalesDigits_data();
    void storeCurrencyInTheLocalesDigits();
    void storableDates_data();
    void storableDates();

private:
    // Asks ICU rather than QLocale. The tables compare this name as a whole string, so a default
    // such as en_US_POSIX would select no en_US rows.
    static QString locale() { return QString::fromLatin1(icu::Locale::getDefault().getName()); }
};

void TestMoney::parseAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<AmountInput::Problem>("problem");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown"); // the currency form of the amount read

    struct Case
    {
        const char *locale, *name;
        QString text;
        AmountInput::Problem problem;
        double amount;
        // Left empty where no currency text is checked: in every row that expects a problem, and
        // in the ar_EG rows, which check only the amount.
        QString shown;
    };
    const auto ok = AmountInput::None;
    const QString nbsp(QChar(0x00A0));
    // Rounding comes before the upper limit: 999999999999.994 rounds down to the largest amount
    // and is accepted, while 999999999999.995 rounds up to 1000000000000 and is TooLarge. Text
    // such as 1e309, which no double can hold, must also give TooLarge and not Unreadable.
    const QList<Case> cases = {
        {"en_US", "plain", "5", ok, 5, "$5.00"},
        {"en_US", "empty reads as zero", "  ", ok, 0, "$0.00"},
        {"en_US", "grouping and cents", "1,234.56", ok, 1234.56, "$1,234.56"},
        {"en_US", "symbol", "$5", ok, 5, "$5.00"},
        {"en_US", "symbol and space", "$ 5", ok, 5, "$5.00"},
        {"en_US", "symbol after", "5$", ok, 5, "$5.00"},
        {"en_US", "currency code", "USD 12.5", ok, 12.5, "$12.50"},
        {"en_US", "half a cent rounds up", "12.345", ok, 12.35, "$12.35"},
        {"en_US", "below half a cent rounds down", "12.3449", ok, 12.34, "$12.34"},
        {"en_US", "largest amount", "999,999,999,999.99", ok, 999'999'999'999.99,
         "$999,999,999,999.99"},
        {"en_US", "rounds to the largest", "999999999999.994", ok, 999'999'999'999.99,
         "$999,999,999,999.99"},
        {"en_US", "letters", "abc", AmountInput::Unreadable, 0, ""},
        {"en_US", "trailing letters", "5abc", AmountInput::Unreadable, 0, ""},
        {"en_US", "two decimal points", "12.3.4", AmountInput::Unreadable, 0, ""},
        {"en_US", "beyond double", "1e309", AmountInput::TooLarge, 0, ""},
        {"en_US", "huge", "1e308", AmountInput::TooLarge, 0, ""},
        {"en_US", "a cent too much", "1000000000000", AmountInput::TooLarge, 0, ""},
        {"en_US", "rounds above the largest", "999999999999.995", AmountInput::TooLarge, 0, ""},
        {"en_US", "negative", "-5", AmountInput::Negative, 0, ""},
        {"en_US", "negative with symbol", "-$5", AmountInput::Negative, 0, ""},
        {"en_US", "another currency", QString::fromUtf8("€5"), AmountInput::OtherCurrency, 0, ""},
        {"de_DE", "comma decimals", "1.234,56", ok, 1234.56, "1.234,56" + nbsp + "€"},
        {"de_DE", "symbol after with space", QString::fromUtf8("1.234,56 €"), ok, 1234.56,
         "1.234,56" + nbsp + "€"},
        {"de_DE", "symbol after, no space", QString::fromUtf8("7€"), ok, 7, "7,00" + nbsp + "€"},
        {"de_DE", "the other locale's form", "1,234.56", AmountInput::Unreadable, 0, ""},
        {"ar_EG", "the locale's own digits", QString::fromUtf8("١٢٫٣٤"), ok, 12.34, ""},
        {"ar_EG", "western digits", "5", ok, 5, ""},
        {"ja_JP", "yen have no fraction", "500.5", ok, 501, QString::fromUtf8("￥501")},
        {"ja_JP", "yen symbol", QString::fromUtf8("¥1,200"), ok, 1200,
         QString::fromUtf8("￥1,200")},
    };
    for (const Case &c : cases) {
        // The locale is part of the row's tag, so a failure report names it.
        if (locale() == QLatin1String(c.locale))
            QTest::addRow("%s %s", c.locale, c.name) << c.text << c.problem << c.amount << c.shown;
    }
}

void TestMoney::parseAmount()
{
    QFETCH(QString, text);
    QFETCH(AmountInput::Problem, problem);
    QFETCH(double, amount);
    QFETCH(QString, shown);

    const AmountInput input = OWFormatting::parseAmount(text);
    QCOMPARE(input.problem, problem);
    // QCOMPARE on doubles allows a relative difference of about 1e-12, which near
    // 999,999,999,999.99 is almost a whole unit. The currency text compared below is what pins the
    // cents there. Rows with a problem expect exactly 0.
    QCOMPARE(input.amount, amount);
    if (input.ok() && !shown.isEmpty())
        QCOMPARE(OWFormatting::currency(input.amount), shown);
    // Each refusal must also give the user a message, whichever problem it was.
    if (!input.ok())
        QVERIFY(!OWFormatting::amountProblemText(text, problem).isEmpty());
}

// What the editor shows reads back as the same amount, and the list shows the same digits.
void TestMoney::roundTrip_data()
{
    // These rows carry no locale and hold no expected text. The expected value is computed by
    // roundedAmount() in the test, so they also fit a currency without cents, as in ja_JP, where
    // 500.5 reads as 501.
    QTest::addColumn<double>("stored");
    QTest::addRow("whole") << 5.0;
    QTest::addRow("cents") << 1234567.89;
    QTest::addRow("stored before rounding existed") << 12.345;
    QTest::addRow("binary sum") << 0.1 + 0.2;
    QTest::addRow("largest whole amount") << 999'999'999'999.0;
}

void TestMoney::roundTrip()
{
    QFETCH(double, stored);

    const QString edited = OWFormatting::editableAmount(stored);
    const AmountInput input = OWFormatting::parseAmount(edited);
    QVERIFY2(input.ok(), qPrintable(edited));
    // Compared with the rounded value, since the editor's text may hold fewer decimals than the
    // stored number: 12.345 comes back as 12.35 where the currency has cents.
    QCOMPARE(input.amount, OWFormatting::roundedAmount(stored));
    QCOMPARE(OWFormatting::currency(input.amount), OWFormatting::currency(stored));
}

// The currency is the store's; the locale only writes the digits and places the symbol.
void TestMoney::storeCurrencyInTheLocalesDigits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("amount");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("typed"); // a form the user may type, read back as the amount

    const QString nbsp(QChar(0x00A0));
    struct Case
    {
        const char *locale, *name, *code;
        double amount;
        QString shown, typed;
    };
    // The number of decimals follows the currency and not the locale: 1234.5 yen show as 1,235
    // under en_US, and 12.5 dollars keep their cents under ja_JP. The CHF row is typed with the
    // code in front although it is shown behind.
    const QList<Case> cases = {
        {"en_US", "dollars", "USD", 29486.38, "$29,486.38", "29,486.38"},
        {"en_US", "euros", "EUR", 29486.38, QString::fromUtf8("€29,486.38"),
         QString::fromUtf8("€29,486.38")},
        {"en_US", "yen round to whole", "JPY", 1234.5, QString::fromUtf8("¥1,235"), "1,235"},
        {"de_DE", "dollars keep their symbol", "USD", 29486.38, "29.486,38" + nbsp + "$",
         "29.486,38 $"},
        {"de_DE", "euros", "EUR", 29486.38, "29.486,38" + nbsp + QString::fromUtf8("€"),
         "29.486,38"},
        {"de_DE", "the code", "CHF", 5, "5,00" + nbsp + "CHF", "CHF 5"},
        {"ja_JP", "dollars have cents", "USD", 12.5, "$12.50", "12.50"},
    };
    for (const Case &c : cases) {
        if (locale() == QLatin1String(c.locale))
            QTest::addRow("%s %s", c.locale, c.name)
                << QString::fromLatin1(c.code) << c.amount << c.shown << c.typed;
    }
}

void TestMoney::storeCurrencyInTheLocalesDigits()
{
    // A locale with rows in parseAmount_data() may have none here, as with ar_EG. Qt Test then
    // still calls the slot once, without a row, and QFETCH would have nothing to fetch.
    if (!QTest::currentDataTag())
        QSKIP("no cases for this locale");
    QFETCH(QString, code);
    QFETCH(double, amount);
    QFETCH(QString, shown);
    QFETCH(QString, typed);

    OWFormatting::setCurrencyCode(code);
    // A failing QCOMPARE or QVERIFY2 returns from the function at once, so the reset sits in a
    // scope guard. Otherwise the code set here would carry over into later rows.
    const auto restore = qScopeGuard([] { OWFormatting::setCurrencyCode({}); });
    QCOMPARE(OWFormatting::currencyCode(), code);
    QCOMPARE(OWFormatting::currency(amount), shown);
    const AmountInput input = OWFormatting::parseAmount(typed);
    QVERIFY2(input.ok(), qPrintable(typed));
    // Compared as text because the amount read may be rounded: the yen row starts from 1234.5 but
    // reads back 1235, and both show as ¥1,235.
    QCOMPARE(OWFormatting::currency(input.amount), shown);
    // The locale's own currency is a foreign one now, unless it is the store's.
    if (OWFormatting::localeCurrencyCode() != code) {
        // Under de_DE with a USD store, for example, this writes five euros, which must be refused
        // as OtherCurrency and not read as five dollars.
        const QString local = OWFormatting::money(5, OWFormatting::localeCurrencyCode());
        QCOMPARE(OWFormatting::parseAmount(local).problem, AmountInput::OtherCurrency);
    }
}

void TestMoney::storableDates_data()
{
    QTest::addColumn<QDateTime>("date");
    QTest::addColumn<bool>("storable");
    // A fixed UTC time makes the rows independent of the machine's time zone. Noon also stays on
    // the same day under any offset below twelve hours, so the rows on 1 January and 31 December
    // do not slip into another year.
    const auto utc = [](int year, int month, int day) {
        return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
    };
    // A null QDateTime and the distantPast() mark are accepted as special values. Apart from them
    // the rows accept years 100 to 9999 and refuse the neighbours on both sides, 99 and 10000.
    QTest::addRow("no date") << QDateTime() << true;
    QTest::addRow("not known mark") << OWFormatting::distantPast() << true;
    QTest::addRow("first storable year") << utc(100, 1, 1) << true;
    QTest::addRow("last storable year") << utc(9999, 12, 31) << true;
    QTest::addRow("year 99") << utc(99, 12, 31) << false;
    QTest::addRow("year 1, not the mark") << utc(1, 6, 1) << false;
    QTest::addRow("year 10000") << utc(10000, 1, 1) << false;
    // QDate takes negative years as years before the common era, so this is a valid date that must
    // be refused for its range.
    QTest::addRow("before the common era") << utc(-5, 1, 1) << false;
}

void TestMoney::storableDates()
{
    QFETCH(QDateTime, date);
    QFETCH(bool, storable);
    QCOMPARE(OWInputLimits::isStorableDate(date), storable);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc output is included
// below because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestMoney)
#include "tst_money.moc"
