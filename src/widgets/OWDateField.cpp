/*
 * Turns typed text, calendar picks and arrow keys into a date, and shows the stored value in the
 * locale's format. Typed text and picks both go through commitText, which parses the text and
 * either marks the field as refused or stores the day through setDate and emits dateChanged. The
 * value is kept in UTC while days are compared and shown in local time. Setting a value from code
 * emits no dateChanged.
 */
#include "widgets/OWDateField.h"

#include "model/OWClock.h"
#include "model/OWInputLimits.h"
#include "widgets/OWFieldCheck.h"

#include <QAction>
#include <QCalendarWidget>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QToolTip>

namespace {

// The calendar drop-down: a popup that Escape closes without picking.
class OWDateFieldCalendar : public QCalendarWidget
{
public:
    explicit OWDateFieldCalendar(QWidget *parent) : QCalendarWidget(parent)
    {
        // The popup flag makes the calendar a window of its own although the field is its parent,
        // so it can reach beyond the field and is placed in screen coordinates.
        setWindowFlags(Qt::Popup);
        setGridVisible(false);
        setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QCalendarWidget::keyPressEvent(event);
    }
};

// Picks the century for a two-digit year. With today in 2024 the base is 1944: 45 gives 1945,
// while 44 gives 1944, which is not above the base, and so becomes 2044.
int pivotYear(int twoDigits, const QDate &today)
{
    const int base = today.year() - 80;
    int year = base - base % 100 + twoDigits;
    if (year <= base)
        year += 100;
    return year;
}

} // namespace

OWDateField::OWDateField(QWidget *parent)
    : QLineEdit(parent), m_calendar(new OWDateFieldCalendar(this))
{
    const QLocale locale;
    m_calendar->setLocale(locale);
    m_calendar->setFirstDayOfWeek(locale.firstDayOfWeek());
    m_calendar->setDateRange(QDate(OWInputLimits::kEarliestYear, 1, 1),
                             QDate(OWInputLimits::kLatestYear, 12, 31));
    m_calendar->hide();
    // Enter or a double click activates a day and a single click reports clicked. If both arrive
    // for one choice, the second pick finds the day already stored and emits nothing.
    connect(m_calendar, &QCalendarWidget::activated, this, &OWDateField::pick);
    connect(m_calendar, &QCalendarWidget::clicked, this, &OWDateField::pick);

    QIcon icon = QIcon::fromTheme(QStringLiteral("view-calendar"));
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_ArrowDown);
    QAction *drop = addAction(icon, QLineEdit::TrailingPosition);
    drop->setObjectName(QStringLiteral("showCalendar"));
    drop->setToolTip(tr("Show the calendar (F4)"));
    connect(drop, &QAction::triggered, this, &OWDateField::showCalendar);

    setPlaceholderText(editFormat(locale).toUpper());
    connect(this, &QLineEdit::editingFinished, this, &OWDateField::commitText);
}

QString OWDateField::editFormat(const QLocale &locale)
{
    // A short format with a two-digit year would hide the century, so "dd.MM.yy" becomes
    // "dd.MM.yyyy".
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
    return format;
}

std::optional<QDate> OWDateField::parse(const QString &text, const QLocale &locale,
                                        const QDate &today)
{
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    // The separators may differ from the locale's and from each other, and a closing dot is
    // allowed, so "15. 3. 2021" and "15-3/2021" both match.
    static const QRegularExpression numeric(
        QStringLiteral("^(\\d{1,4})\\s*[./\\-\\s]\\s*(\\d{1,4})\\s*[./\\-\\s]\\s*(\\d{1,4})\\.?$"));
    const QRegularExpressionMatch match = numeric.match(typed);
    if (match.hasMatch()) {
        const QString parts[3] = {match.captured(1), match.captured(2), match.captured(3)};
        // The order of day, month and year in the locale's own short format.
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        // Pairs compare by position first, so sorting puts the letters in the locale's order:
        // "M/d/yy" has M at 0, d at 2 and y at 4, which gives "Mdy".
        QList<QPair<qsizetype, QChar>> order = {
            {format.indexOf(QLatin1Char('d')), QLatin1Char('d')},
            {format.indexOf(QLatin1Char('M')), QLatin1Char('M')},
            {format.indexOf(QLatin1Char('y')), QLatin1Char('y')}};
        std::sort(order.begin(), order.end());
        QString fields = QString(order[0].second) + order[1].second + order[2].second;
        // A four-digit first number is a year: the ISO order, whatever the locale.
        if (parts[0].size() > 2 && fields.front() != QLatin1Char('y'))
            fields = QStringLiteral("yMd");
        int day = 0, month = 0, year = 0;
        for (int i = 0; i < 3; ++i) {
            const int number = parts[i].toInt();
            switch (fields[i].unicode()) {
            case 'd':
                if (parts[i].size() > 2)
                    return std::nullopt;
                day = number;
                break;
            case 'M':
                if (parts[i].size() > 2)
                    return std::nullopt;
                month = number;
                break;
            default:
                // One or two digits get a century, three are refused, and four stand as typed. In
                // the order "Mdy" with today in 2024, "3/15/21" gives month 3, day 15 and, from
                // 1921, the year 2021.
                year = parts[i].size() <= 2 ? pivotYear(number, today) : number;
                if (parts[i].size() == 3)
                    return std::nullopt;
                break;
            }
        }
        // Numbers that form no real day, such as February 30, end here as unreadable; the
        // month-name formats are not tried for them.
        const QDate date(year, month, day);
        return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
    }
    // Dates with month names, as the locale writes them.
    QString longFormat = locale.dateFormat(QLocale::LongFormat);
    // Lets the weekday be left out: "dddd, MMMM d, yyyy" becomes "MMMM d, yyyy", which reads
    // "March 15, 2021".
    QString withoutWeekday = longFormat;
    withoutWeekday.remove(QRegularExpression(QStringLiteral("dddd[,.]?\\s*")));
    for (const QString &format : {longFormat, withoutWeekday}) {
        const QDate date = locale.toDate(typed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

QString OWDateField::unreadableMessage(const QLocale &locale)
{
    const QDate example(2021, 3, 15);
    return tr("Type the date as %1 or as %2.")
        .arg(locale.toString(example, editFormat(locale)), example.toString(Qt::ISODate));
}

void OWDateField::setDateValue(const QDateTime &value)
{
    m_value = value.toUTC();
    m_readable = true;
    // The text change below comes from code and does not emit textEdited, so an earlier mark has
    // to be cleared here.
    OWFieldCheck::clearRefused(this);
    showValue();
}

void OWDateField::setDate(const QDate &date)
{
    // Only the day changes: the local time of day is carried over from the old value, and noon
    // stands in when there was none.
    const QDateTime local = m_value.toLocalTime();
    setDateValue(QDateTime(date, local.isValid() ? local.time() : QTime(12, 0)));
}

void OWDateField::showValue()
{
    const QLocale locale;
    const QDate day = date();
    // The "not known" date of year 1 is shown as nothing.
    if (!m_value.isValid() || day.year() < OWInputLimits::kEarliestYear)
        setText(QString());
    else
        setText(locale.toString(day, editFormat(locale)));
    setCursorPosition(0);
}

bool OWDateField::commitText()
{
    const QLocale locale;
    const std::optional<QDate> typed = parse(text(), locale, OWClock::now().toLocalTime().date());
    // Empty text counts as unreadable too. m_value is left alone, so callers must ask isReadable
    // before they rely on it.
    if (!typed) {
        m_readable = false;
        OWFieldCheck::markRefused(this, unreadableMessage(locale));
        return false;
    }
    m_readable = true;
    OWFieldCheck::clearRefused(this);
    // Typing the stored day again must not rewrite the value or emit a signal; it only tidies the
    // text, for instance "3/15/21" into the full form.
    if (*typed != date() || !m_value.isValid()) {
        setDate(*typed);
        emit dateChanged(*typed);
    } else {
        showValue();
    }
    return true;
}

void OWDateField::showCalendar()
{
    if (!isEnabled() || isReadOnly())
        return;
    const QLocale locale;
    const std::optional<QDate> typed = parse(text(), locale, OWClock::now().toLocalTime().date());
    // The calendar opens on the typed day if it can be read, then on the stored one, then on
    // today. The year test keeps a year 1 value from being selected.
    m_calendar->setSelectedDate(typed ? *typed
                                      : (date().isValid() && date().year() >= 1000
                                             ? date()
                                             : OWClock::now().toLocalTime().date()));
    m_calendar->adjustSize();
    QPoint below = mapToGlobal(QPoint(0, height()));
    const QSize size = m_calendar->sizeHint();
    // A calendar that would pass the bottom of the screen goes above the field instead. The inner
    // max keeps the upper bound from falling below the lower one on a narrow screen, as std::clamp
    // requires.
    if (const QScreen *screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        if (below.y() + size.height() > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        below.setX(
            std::clamp(below.x(), area.left(), std::max(area.left(), area.right() - size.width())));
    }
    m_calendar->move(below);
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void OWDateField::pick(const QDate &day)
{
    m_calendar->close();
    // Going through the text gives a pick the same path as typing: commitText clears a mark and
    // emits dateChanged only for a new day.
    setText(QLocale().toString(day, editFormat(QLocale())));
    commitText();
    setFocus(Qt::PopupFocusReason);
}

bool OWDateField::event(QEvent *event)
{
    // A tooltip that is set, such as the reason of a refusal, takes precedence and is left to the
    // base class.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        auto *help = static_cast<QHelpEvent *>(event);
        QToolTip::showText(help->globalPos(),
                           unreadableMessage(QLocale()) + QLatin1Char(' ') +
                               tr("F4 or Alt+Down shows the calendar."),
                           this);
        return true;
    }
    return QLineEdit::event(event);
}

void OWDateField::keyPressEvent(QKeyEvent *event)
{
    const bool altDown = event->key() == Qt::Key_Down && (event->modifiers() & Qt::AltModifier);
    if (event->key() == Qt::Key_F4 || altDown) {
        showCalendar();
        return;
    }
    if ((event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
        event->modifiers() == Qt::NoModifier) {
        // The arrows step a day from the day shown.
        if (commitText()) {
            const QDate next = date().addDays(event->key() == Qt::Key_Up ? 1 : -1);
            setDate(next);
            emit dateChanged(next);
        }
        return;
    }
    QLineEdit::keyPressEvent(event);
}
