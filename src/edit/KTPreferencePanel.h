#pragma once

#include <QObject>

class ObjectContext;

// The preferences window's controller. It holds the store's context for its panes.
class KTPreferencePanel : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    void setManagedObjectContext(ObjectContext *context) { m_managedObjectContext = context; }
    ObjectContext *managedObjectContext() const { return m_managedObjectContext; }

private:
    ObjectContext *m_managedObjectContext = nullptr;
};
