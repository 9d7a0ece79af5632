#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class ManagedObject;
class OWEditingEnvironment;
class OWPopover;

// One editor (building, room, collection or item): it owns its page or popover and its own
// editing state, so that its Save always saves what it opened, whatever other editor was
// opened in between.
class OWEditor : public QObject
{
    Q_OBJECT

public:
    OWEditor(OWEditingEnvironment &environment, QObject *parent);

    // Whether the editor was opened to make a new object rather than to change one.
    bool editingNewItem() const { return m_editingNewItem; }
    virtual ManagedObject *objectBeingEdited() const = 0;

    // Open, with input the user typed that has not been saved.
    bool hasUnsavedInput() const { return isOpen() && fieldValues() != m_openedValues; }
    // What the question about unsaved input calls the object ("Lamp", "New Item").
    virtual QString nameOfEditedObject() const = 0;
    // Saves the input as the Save button does; false when it was not saved (the failure has
    // been presented and the editor stays open).
    virtual bool saveInput() = 0;
    // Closes the editor without saving, as Cancel does.
    virtual void discardInput() = 0;

signals:
    // The editor was opened for a new or an existing object.
    void opened(OWEditor *editor);

protected:
    virtual bool isOpen() const = 0;
    // Everything the user can type or choose, as text, to tell whether any of it changed;
    // the name comes first.
    virtual QStringList fieldValues() const = 0;
    // Records the fields as they are when the editor opens, and announces the opening.
    void didOpen(bool editingNewItem);
    // Whether the user changed the name (the first field) and nothing else since opening.
    bool onlyTheNameChanged() const;
    // The input as it is now has been saved.
    void markSaved() { m_openedValues = fieldValues(); }
    // Ends a popover editor's Save once the change is made: saves the store and, when it took
    // the change, calls `announce` and closes the popover. When the save fails, the popover
    // stays open with the input and the change stays pending. True when saved.
    bool saveAndClose(OWPopover *popover, const std::function<void()> &announce);

    OWEditingEnvironment &m_environment;
    bool m_editingNewItem = false;

private:
    QStringList m_openedValues;
};
