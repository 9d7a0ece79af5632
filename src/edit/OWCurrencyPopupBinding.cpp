/*
 * Keeps a currency menu and the store's currency code in step. The menu is filled once, and
 * showStoredValue then selects the store's currency whenever the store is switched, reports a
 * change or has been offered a new choice. A choice by the user is written only after a
 * confirmation, and the selection is read back from the store afterwards, so a cancelled or failed
 * change reverts by itself. The code kept as each item's data is what counts; the text is for
 * display.
 */
#include "edit/OWCurrencyPopupBinding.h"

#include "model/OWFormatting.h"
#include "model/ObjectContext.h"
#include "widgets/OWAlerts.h"

#include <QComboBox>
#include <QLocale>

#include <algorithm>

namespace {

// The currencies the menu offers: those of the world's locales, by name in the user's
// language, each with its code.
QStringList offeredCurrencies()
{
    QStringList codes;
    for (const QLocale &locale : QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript,
                                                          QLocale::AnyTerritory)) {
        const QString code = locale.currencySymbol(QLocale::CurrencyIsoCode);
        // Many locales share a currency: Germany and France both give EUR, and the second is
        // dropped.
        if (!code.isEmpty() && !codes.contains(code) && OWFormatting::isCurrencyCode(code))
            codes.append(code);
    }
    // Sorted by the names shown, not the codes: in English, Euro (EUR) comes before Swiss Franc
    // (CHF).
    std::sort(codes.begin(), codes.end(), [](const QString &a, const QString &b) {
        return QString::localeAwareCompare(OWFormatting::currencyName(a),
                                           OWFormatting::currencyName(b)) < 0;
    });
    return codes;
}

} // namespace

OWCurrencyPopupBinding::OWCurrencyPopupBinding(QComboBox *popup, QObject *parent)
    : QObject(parent), m_popup(popup)
{
    fillWithCurrencies(popup);
    connect(popup, &QComboBox::activated, this, &OWCurrencyPopupBinding::chosen);
    // No store is set yet, so this leaves the menu disabled with nothing selected until setContext
    // is called.
    showStoredValue();
}

void OWCurrencyPopupBinding::fillWithCurrencies(QComboBox *popup)
{
    // Appends without clearing, so filling the same menu twice would list the currencies twice.
    for (const QString &code : offeredCurrencies())
        popup->addItem(QStringLiteral("%1 (%2)").arg(OWFormatting::currencyName(code), code), code);
}

void OWCurrencyPopupBinding::setContext(ObjectContext *context)
{
    if (m_context == context)
        return;
    // The pointer reads null once the old store object is destroyed, and its connections went with
    // it; only a living one has to be disconnected, or its changes would still refresh this menu.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (context)
        connect(context, &ObjectContext::currencyDidChange, this,
                &OWCurrencyPopupBinding::showStoredValue);
    showStoredValue();
}

void OWCurrencyPopupBinding::showStoredValue()
{
    if (!m_popup)
        return;
    const QString code = m_context ? m_context->currencyCode() : QString();
    // -1 selects nothing, which is what a missing store or an empty code shows.
    int index = code.isEmpty() ? -1 : m_popup->findData(code);
    if (index < 0 && !code.isEmpty()) {
        // A currency of the past that no locale uses any more still shows as the store's.
        m_popup->addItem(QStringLiteral("%1 (%2)").arg(OWFormatting::currencyName(code), code),
                         code);
        index = m_popup->count() - 1;
    }
    // Setting the index in code does not send activated, so showing the value never raises the
    // question in chosen.
    m_popup->setCurrentIndex(index);
    m_popup->setEnabled(m_context != nullptr);
}

void OWCurrencyPopupBinding::chosen(int index)
{
    if (!m_popup || !m_context)
        return;
    const QString code = m_popup->itemData(index).toString();
    const QString current = m_context->currencyCode();
    if (code.isEmpty() || code == current)
        return;
    constexpr double example = 1234.56;
    OWAlertRequest request;
    request.message =
        tr("Do you want amounts to read in %1?").arg(OWFormatting::currencyName(code));
    request.informativeText =
        tr("Every amount in this inventory is kept as it is and only reads in the new currency: "
           "%1 becomes %2. Nothing is converted.")
            .arg(OWFormatting::money(example, current), OWFormatting::money(example, code));
    request.buttons = {tr("Change Currency"), tr("Cancel")};
    // Button 0 is Change Currency; any other answer leaves the store alone. The menu already shows
    // the new choice by now, so it has to be set back.
    if (OWAlerts::current().runAlert(request) != 0) {
        showStoredValue();
        return;
    }
    StoreError error;
    if (!m_context->setCurrencyCode(code, &error))
        OWAlerts::current().presentError(error);
    // After a failed write this returns the menu to the currency still stored.
    showStoredValue();
}
