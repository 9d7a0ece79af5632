/*
 * Ties a combo box to one text preference in both directions and fills it with the types of the
 * current context. A choice by the user is written to the preference, and a change of that
 * preference comes back through showStoredValue. Each objectsDidChange of the context runs reload,
 * which rebuilds the items only when they differ.
 */
#include "edit/OWTypeNamePopupBinding.h"

#include "model/OWImageLibrary.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Type.h"

#include <QComboBox>
#include <QSignalBlocker>

OWTypeNamePopupBinding::OWTypeNamePopupBinding(QComboBox *popup, const QString &key,
                                               QObject *parent)
    : QObject(parent), m_popup(popup), m_key(key)
{
    // textActivated fires for the user's choice but not for setCurrentIndex, so showing the stored
    // value does not write it back.
    connect(popup, &QComboBox::textActivated, this, [this](const QString &title) {
        OWUserDefaults::standardUserDefaults().setValue(m_key, title);
    });
    connect(&OWUserDefaults::standardUserDefaults(), &OWUserDefaults::changed, this,
            [this](const QString &changed) {
                if (changed == m_key)
                    showStoredValue();
            });
}

void OWTypeNamePopupBinding::setContext(ObjectContext *context)
{
    if (m_context == context)
        return;
    // Without this, changes in the former context would go on triggering reload.
    if (m_context)
        disconnect(m_context, nullptr, this, nullptr);
    m_context = context;
    if (m_context)
        connect(m_context, &ObjectContext::objectsDidChange, this, &OWTypeNamePopupBinding::reload);
    reload();
}

void OWTypeNamePopupBinding::reload()
{
    if (!m_popup)
        return;
    QList<Type *> types;
    if (m_context) {
        if (auto fetched = m_context->fetch<Type>({}, ObjectContext::Order::ByName))
            types = *fetched;
    }
    // Compares the count, then name and color row by row, so a change that touches neither leaves
    // the items and selection alone.
    bool same = types.size() == m_popup->count();
    for (int i = 0; same && i < types.size(); ++i)
        same = m_popup->itemText(i) == types[i]->name() &&
               m_popup->itemData(i).toString() == types[i]->color();
    if (same)
        return;
    // Clearing and refilling move the current index; listeners of the popup should not see those
    // passing selections.
    const QSignalBlocker blocker(m_popup);
    m_popup->clear();
    for (const Type *type : types)
        m_popup->addItem(OWImageLibrary::icon(type->color()), type->name(), type->color());
    showStoredValue();
}

void OWTypeNamePopupBinding::showStoredValue()
{
    if (!m_popup)
        return;
    const QSignalBlocker blocker(m_popup);
    // findText answers -1 when no item has that exact title, and index -1 clears the selection
    // while the preference keeps its value.
    m_popup->setCurrentIndex(
        m_popup->findText(OWUserDefaults::standardUserDefaults().stringForKey(m_key),
                          Qt::MatchExactly | Qt::MatchCaseSensitive));
}
