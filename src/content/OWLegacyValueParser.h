#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class NumberFormat;
U_NAMESPACE_END

// Reads the money texts of version-one records ("$1,234.50") in the user's current locale
// (ICU's default locale): the store's and the locale's currency symbols and the currency
// grouping separator are removed, and the rest is read as a plain number in that locale.
class OWLegacyValueParser
{
public:
    OWLegacyValueParser();
    ~OWLegacyValueParser();
    OWLegacyValueParser(const OWLegacyValueParser &) = delete;
    OWLegacyValueParser &operator=(const OWLegacyValueParser &) = delete;

    // The text without the locale's currency symbol and currency grouping separator.
    QString cleaned(const QString &text) const;
    // The number the whole cleaned text stands for (surrounding white space aside), or
    // nothing when it is not one finite number.
    std::optional<double> number(const QString &cleanedText) const;

private:
    QStringList m_storeCurrencySymbols;
    QString m_currencySymbol;
    QString m_groupingSeparator;
    std::unique_ptr<icu::NumberFormat> m_format;
};
