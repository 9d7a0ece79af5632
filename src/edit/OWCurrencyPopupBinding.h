#pragma once

#include <QObject>
#include <QPointer>

class ObjectContext;
class QComboBox;

// Binds a menu of currencies to the store's currency: the store's is selected, and choosing
// another asks first, because the amounts stay as they are and only read in the new currency
// ($1,234.56 becomes €1,234.56; nothing is converted). Cancel, or a store that cannot be
// written, selects the store's currency again.
class OWCurrencyPopupBinding : public QObject
{
    Q_OBJECT

public:
    explicit OWCurrencyPopupBinding(QComboBox *popup, QObject *parent = nullptr);

    void setContext(ObjectContext *context);
    // Selects the store's currency (none while no store is open).
    void showStoredValue();

    // Fills `popup` with the currencies of the world's locales, by name in the user's
    // language, each with its code as the item's data.
    static void fillWithCurrencies(QComboBox *popup);

private:
    void chosen(int index);

    QPointer<QComboBox> m_popup;
    QPointer<ObjectContext> m_context;
};
