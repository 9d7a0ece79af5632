#include "widgets/OWNumberField.h"

#include <cmath>

double OWNumberField::amount(const QString &text) const
{
    QString trimmed = text.trimmed();
    // Let people type or paste the currency symbol along with the amount.
    trimmed.remove(m_locale.currencySymbol(QLocale::CurrencySymbol));
    trimmed = trimmed.trimmed();
    bool ok = false;
    double value = m_locale.toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toDouble(trimmed, &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

qint64 OWNumberField::wholeNumber(const QString &text) const
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    qint64 value = m_locale.toLongLong(trimmed, &ok);
    if (!ok)
        value = QLocale::c().toLongLong(trimmed, &ok);
    if (!ok) {
        const double fractional = amount(trimmed); // "12.0" reads as 12
        return std::isfinite(fractional) && std::abs(fractional) < 9e18 ? qint64(fractional) : 0;
    }
    return value;
}

QString OWNumberField::formatAmount(double amount) const
{
    return m_locale.toString(amount, 'f', 2);
}

QString OWNumberField::formatWholeNumber(qint64 number) const
{
    QLocale plain = m_locale;
    plain.setNumberOptions(QLocale::OmitGroupSeparator);
    return plain.toString(number);
}
