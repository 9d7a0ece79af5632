#pragma once

#include <QObject>

class ObjectContext;

// The type editor's controller. It holds the store's context for the editor.
class OWTypeEditorController : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void setContext(ObjectContext *context) { m_context = context; }
    ObjectContext *context() const { return m_context; }

private:
    ObjectContext *m_context = nullptr;
};
