#pragma once

#include "model/ManagedObject.h"

#include <vector>

// A set of objects of one kind, one flag per slot of the context's list of that kind.
class ObjectSelection
{
public:
    ObjectSelection(EntityKind kind, size_t slotCount) : m_kind(kind), m_flags(slotCount, 0) {}

    EntityKind kind() const { return m_kind; }
    void add(const ManagedObject *object) { m_flags[size_t(object->slot())] = 1; }
    bool contains(const ManagedObject *object) const
    {
        return object->kind() == m_kind && size_t(object->slot()) < m_flags.size() &&
               m_flags[size_t(object->slot())];
    }
    const std::vector<char> &flags() const { return m_flags; }
    std::vector<char> &flags() { return m_flags; }

private:
    EntityKind m_kind;
    std::vector<char> m_flags;
};
