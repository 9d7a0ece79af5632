/*
 * Reads a money text in two steps that the caller runs in order: cleaned() strips currency symbols
 * and grouping separators, and number() parses what is left with ICU. The constructor takes
 * symbols, separator and number format from the default locale once, so a later change of locale
 * needs a new parser. In a US locale “$1,234.50” becomes “1234.50” and then 1234.5.
 */
#include "content/OWLegacyValueParser.h"

#include "model/OWFormatting.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/parsepos.h>
#include <unicode/unistr.h>

#include <cmath>

namespace {

// Both classes hold UTF-16, so the units are copied without conversion.
QString toQString(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

icu::UnicodeString toUnicode(const QString &text)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t *>(text.utf16()),
                              int32_t(text.size()));
}

bool isSpace(QChar c)
{
    // Besides ordinary white space, the no-break spaces that currency formats put between
    // the amount and the symbol.
    return c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || c == QChar(0x2007);
}

QString trimmed(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && isSpace(text[start]))
        ++start;
    while (end > start && isSpace(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

} // namespace

OWLegacyValueParser::OWLegacyValueParser() : m_storeCurrencySymbols(OWFormatting::currencySymbols())
{
    const icu::Locale locale = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    const icu::DecimalFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        m_currencySymbol = toQString(symbols.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
        m_groupingSeparator = toQString(
            symbols.getSymbol(icu::DecimalFormatSymbols::kMonetaryGroupingSeparatorSymbol));
    }
    // ICU calls do nothing when handed a failed status, so without this reset missing symbols
    // would cost the number format too.
    status = U_ZERO_ERROR;
    m_format.reset(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    if (U_FAILURE(status))
        m_format.reset();
    else
        m_format->setGroupingUsed(false);
}

// Defined here because the header only forward-declares NumberFormat, and unique_ptr needs the
// full type to delete it.
OWLegacyValueParser::~OWLegacyValueParser() = default;

QString OWLegacyValueParser::cleaned(const QString &text) const
{
    QString result = text;
    // The amounts arrive in the store's currency; the symbol they were typed with is the
    // locale's, and either may stand beside them.
    for (const QString &symbol : m_storeCurrencySymbols)
        result.remove(symbol, Qt::CaseInsensitive);
    // Symbols go before the separator because one may contain it: with “.” as separator, “kr.”
    // would otherwise be cut to “kr” and no longer match.
    if (!m_currencySymbol.isEmpty())
        result.remove(m_currencySymbol);
    if (!m_groupingSeparator.isEmpty())
        result.remove(m_groupingSeparator);
    return result;
}

std::optional<double> OWLegacyValueParser::number(const QString &cleanedText) const
{
    const QString text = trimmed(cleanedText);
    if (!m_format || text.isEmpty())
        return std::nullopt;
    const icu::UnicodeString unicode = toUnicode(text);
    icu::Formattable result;
    icu::ParsePosition position(0);
    m_format->parse(unicode, result, position);
    // ICU stops quietly at the first character it cannot use: “12 kg” ends at index 2 of 5 and is
    // refused, not read as 12.
    if (position.getErrorIndex() >= 0 || position.getIndex() != unicode.length())
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    const double value = result.getDouble(status);
    // ICU can also parse the signs for infinity and not-a-number, which are no amounts.
    if (U_FAILURE(status) || !std::isfinite(value))
        return std::nullopt;
    return value;
}
