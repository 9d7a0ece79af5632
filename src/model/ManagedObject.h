#pragma once

#include "model/EntityDescription.h"

#include <QDateTime>
#include <QList>
#include <QVariant>

#include <vector>

class ObjectContext;

// One stored object, owned by its ObjectContext. Attribute values and relationships are read
// and written through the context so that every change is tracked, undoable and saved.
class ManagedObject
{
public:
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject &) = delete;
    ManagedObject &operator=(const ManagedObject &) = delete;

    EntityKind kind() const { return m_kind; }
    const EntityDescription &entity() const { return entityDescription(m_kind); }
    // The row id of the object; assigned when it is inserted, never reused.
    qint64 objectId() const { return m_id; }
    ObjectContext *managedObjectContext() const { return m_context; }
    // The object's position in its context's list of its kind, in store order.
    qint32 slot() const { return m_slot; }

    // Deleted objects stay readable until the context is destroyed, but no fetch returns them.
    bool isDeleted() const { return m_deleted; }
    bool isInserted() const { return !m_stored && !m_deleted; }
    bool hasChanges() const
    {
        return m_dirty || m_joinDirty || m_imageDirty || m_deleted != !m_stored;
    }

    QVariant value(int attribute) const { return m_values[size_t(attribute)]; }
    void setValue(int attribute, const QVariant &value);

    ManagedObject *relatedObject(int relationship) const { return m_toOne[size_t(relationship)]; }
    void setRelatedObject(int relationship, ManagedObject *target);
    const QList<ManagedObject *> &relatedObjects(int relationship) const
    {
        return m_toMany[size_t(relationship)];
    }
    void addRelatedObject(int relationship, ManagedObject *target);
    void removeRelatedObject(int relationship, ManagedObject *target);

protected:
    explicit ManagedObject(EntityKind kind);

    QString text(int attribute) const { return m_values[size_t(attribute)].toString(); }
    qint64 integer(int attribute) const { return m_values[size_t(attribute)].toLongLong(); }
    double real(int attribute) const { return m_values[size_t(attribute)].toDouble(); }
    QDateTime date(int attribute) const { return m_values[size_t(attribute)].toDateTime(); }
    bool has(int attribute) const { return m_values[size_t(attribute)].isValid(); }

    template <class T> T *related(int relationship) const
    {
        return static_cast<T *>(m_toOne[size_t(relationship)]);
    }
    template <class T> QList<T *> relatedList(int relationship) const
    {
        QList<T *> result;
        const auto &objects = m_toMany[size_t(relationship)];
        result.reserve(objects.size());
        for (ManagedObject *object : objects)
            result.append(static_cast<T *>(object));
        return result;
    }

private:
    friend class ObjectContext;

    EntityKind m_kind;
    qint64 m_id = 0;
    qint32 m_slot = -1; // position in the context's list of its kind
    ObjectContext *m_context = nullptr;
    bool m_stored = false;     // a row for it exists in the store file
    bool m_deleted = false;    // deleted in the context (or an undone insertion)
    bool m_dirty = false;      // columns changed since the last save
    bool m_joinDirty = false;  // many-to-many memberships changed since the last save
    bool m_imageDirty = false; // image bytes changed since the last save
    std::vector<QVariant> m_values;
    std::vector<ManagedObject *> m_toOne;
    std::vector<QList<ManagedObject *>> m_toMany;
};
