/*
 * Turns the text of number fields into values and back, using m_locale for whole numbers and
 * OWFormatting for amounts.
 */
#include "widgets/OWNumberField.h"

#include <cmath>

OWFormatting::AmountInput OWNumberField::amount(const QString &text) const
{
    return OWFormatting::parseAmount(text);
}

std::optional<qint64> OWNumberField::wholeNumber(const QString &text, qint64 maximum) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return 0;
    bool ok = false;
    qint64 value = m_locale.toLongLong(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toLongLong(trimmed, &ok);
    if (!ok) {
        // "12.0" and "1,200" in the locale's own digits still read as whole numbers.
        const double fractional = m_locale.toDouble(trimmed, &ok);
        // A double stops holding every whole number just above 9e15 (at 2^53), so larger values
        // are refused rather than rounded. A value such as 12.5 differs from its floor, 12, and is
        // refused too.
        if (!ok || !std::isfinite(fractional) || fractional != std::floor(fractional) ||
            std::abs(fractional) > 9e15)
            return std::nullopt;
        value = qint64(fractional);
    }
    if (value < 0 || value > maximum)
        return std::nullopt;
    return value;
}

QString OWNumberField::formatAmount(double amount) const
{
    return OWFormatting::editableAmount(amount);
}

QString OWNumberField::formatWholeNumber(qint64 number) const
{
    QLocale plain = m_locale;
    // The option is set on a copy, so m_locale keeps its grouping. In an English locale 1200 is
    // written "1200", not "1,200".
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(number);
}
