#include "edit/OWEditor.h"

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
