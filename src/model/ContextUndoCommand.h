#pragma once

#include <QUndoCommand>
#include <QVariant>

#include <vector>

class ManagedObject;
class ObjectContext;

// One change made through the object context, with what it takes to undo and redo it.
struct ContextChange
{
    enum Kind
    {
        Value,
        ToOne,
        ManyAdd,
        ManyRemove,
        Insert,
        Delete
    };
    Kind kind;
    ManagedObject *object;
    int index = -1; // the attribute or relationship
    QVariant oldValue = {};
    QVariant newValue = {};
    ManagedObject *oldTarget = nullptr;
    ManagedObject *newTarget = nullptr;
};

// One undo step: the changes of one user action, undone in reverse order.
class ContextUndoCommand : public QUndoCommand
{
public:
    explicit ContextUndoCommand(ObjectContext *context) : m_context(context) {}

    void undo() override;
    void redo() override;

    void append(ContextChange change) { m_changes.push_back(std::move(change)); }
    bool isEmpty() const { return m_changes.empty(); }

private:
    ObjectContext *m_context;
    std::vector<ContextChange> m_changes;
    bool m_pushed = false;
};
