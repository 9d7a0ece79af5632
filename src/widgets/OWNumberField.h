#pragma once

#include <QLocale>
#include <QString>

// Reads and writes the numbers of the editors' text fields in the user's locale. Text that
// does not read as a number counts as 0; amounts keep every cent that was typed.
class OWNumberField
{
public:
    // Switches to the user's current locale.
    void setLocale(const QLocale &locale) { m_locale = locale; }
    double amount(const QString &text) const;
    qint64 wholeNumber(const QString &text) const;
    QString formatAmount(double amount) const;
    QString formatWholeNumber(qint64 number) const;

private:
    QLocale m_locale = QLocale::system();
};
