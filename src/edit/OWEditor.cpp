#include "edit/OWEditor.h"

#include "edit/OWEditingEnvironment.h"
#include "widgets/OWPopover.h"

OWEditor::OWEditor(OWEditingEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(environment)
{
}

void OWEditor::didOpen(bool editingNewItem)
{
    m_editingNewItem = editingNewItem;
    m_openedValues = fieldValues();
    emit opened(this);
}

bool OWEditor::onlyTheNameChanged() const
{
    const QStringList values = fieldValues();
    if (values.size() != m_openedValues.size() || values.isEmpty())
        return false;
    return values.first() != m_openedValues.first() && values.mid(1) == m_openedValues.mid(1);
}

bool OWEditor::saveAndClose(OWPopover *popover, const std::function<void()> &announce)
{
    if (!m_environment.save()) {
        m_environment.reopen(popover);
        return false;
    }
    markSaved();
    announce();
    popover->performClose();
    return true;
}
