#pragma once

#include "model/OWFormatting.h"

#include <QLocale>
#include <QString>

#include <optional>

// Reads and writes the numbers of the editors' text fields in the user's locale. Amounts are
// read by OWFormatting::parseAmount and rounded once to the currency's digits; whole numbers
// must be wholly a number between 0 and a limit. Nothing unreadable counts as 0.
class OWNumberField
{
public:
    // Switches to the user's current locale.
    void setLocale(const QLocale &locale) { m_locale = locale; }
    OWFormatting::AmountInput amount(const QString &text) const;
    // The whole number in `text` (empty reads as 0), or nothing when the text is not a whole
    // number from 0 to `maximum`.
    std::optional<qint64> wholeNumber(const QString &text, qint64 maximum) const;
    QString formatAmount(double amount) const;
    QString formatWholeNumber(qint64 number) const;

private:
    QLocale m_locale = QLocale::system();
};
