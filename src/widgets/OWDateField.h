#pragma once

#include <QDateTime>
#include <QLineEdit>
#include <QLocale>

#include <optional>

class QCalendarWidget;

// A date typed in the locale's short numeric format ("3/15/2021", "15.03.2021"; an ISO date
// "2021-03-15" is read too), with a calendar that drops down on F4, Alt+Down or the field's
// button. The field holds the value it was given exactly (time of day included, and the "not
// known" date of year 1 that it never shows) until the user types or picks another day; text it
// cannot read is marked and never turns into a date.
class OWDateField : public QLineEdit
{
    Q_OBJECT

public:
    explicit OWDateField(QWidget *parent = nullptr);

    // The value in UTC as set, or with the day the user entered.
    QDateTime dateValue() const { return m_value; }
    void setDateValue(const QDateTime &value);
    // The same value in local time, and its local day.
    QDateTime dateTime() const { return m_value.toLocalTime(); }
    void setDateTime(const QDateTime &value) { setDateValue(value); }
    QDate date() const { return m_value.toLocalTime().date(); }
    void setDate(const QDate &date);

    // False while the text is not a date (the value then stays the last one read).
    bool isReadable() const { return m_readable; }
    // Reads the text now (as leaving the field does); false when it is not a date.
    bool commitText();

    void showCalendar();
    QCalendarWidget *calendar() const { return m_calendar; }

    // The format the field shows and reads first: the locale's short date with a four-digit
    // year.
    static QString editFormat(const QLocale &locale);
    // The day `text` names in `locale`, or nothing. Two-digit years fall in the hundred years
    // around `today` (80 back, 19 ahead).
    static std::optional<QDate> parse(const QString &text, const QLocale &locale,
                                      const QDate &today);
    // What the user is told when the text is not a date.
    static QString unreadableMessage(const QLocale &locale);

signals:
    void dateChanged(const QDate &date);

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showValue();
    void pick(const QDate &day);

    QDateTime m_value;
    bool m_readable = true;
    QCalendarWidget *m_calendar;
};
