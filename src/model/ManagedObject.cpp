/*
 * Sizes an object's storage from its entity's description and hands each write to the owning
 * ObjectContext. m_context starts out null, so an object must belong to a context before its first
 * write.
 */
#include "model/ManagedObject.h"

#include "model/ObjectContext.h"

// Attribute and relationship numbers index these vectors directly, so they must stay within the
// description's lists.
ManagedObject::ManagedObject(EntityKind kind)
    : m_kind(kind), m_values(size_t(entityDescription(kind).attributes.size())),
      m_toOne(size_t(entityDescription(kind).relationships.size()), nullptr),
      m_toMany(size_t(entityDescription(kind).relationships.size()))
{
}

ManagedObject::~ManagedObject() = default;

void ManagedObject::setValue(int attribute, const QVariant &value)
{
    m_context->setValue(this, attribute, value);
}

void ManagedObject::setRelatedObject(int relationship, ManagedObject *target)
{
    m_context->setRelatedObject(this, relationship, target);
}

void ManagedObject::addRelatedObject(int relationship, ManagedObject *target)
{
    m_context->addRelatedObject(this, relationship, target);
}

void ManagedObject::removeRelatedObject(int relationship, ManagedObject *target)
{
    m_context->removeRelatedObject(this, relationship, target);
}
