#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ObjectContext;
class QComboBox;

// Keeps a menu listing the name of every type of the store, by name, as the types are made,
// renamed and deleted, and binds its choice to a text preference: the item titled with the
// stored value is selected (none when no type has that name), and choosing an item stores its
// title.
class OWTypeNamePopupBinding : public QObject
{
    Q_OBJECT

public:
    OWTypeNamePopupBinding(QComboBox *popup, const QString &key, QObject *parent = nullptr);

    void setContext(ObjectContext *context);
    // Lists the store's types again.
    void reload();
    // Selects the item titled with the stored value.
    void showStoredValue();

private:
    QPointer<QComboBox> m_popup;
    QString m_key;
    QPointer<ObjectContext> m_context;
};
