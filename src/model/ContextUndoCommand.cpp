#include "model/ContextUndoCommand.h"

#include "model/ObjectContext.h"

void ContextUndoCommand::undo()
{
    for (auto it = m_changes.rbegin(); it != m_changes.rend(); ++it)
        m_context->apply(*it, false);
}

void ContextUndoCommand::redo()
{
    // The changes were already made when the step was pushed: only later redos apply them.
    if (m_pushed) {
        for (const ContextChange &change : m_changes)
            m_context->apply(change, true);
    }
    m_pushed = true;
}
