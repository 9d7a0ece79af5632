#pragma once

#include <QObject>
#include <QStringList>

#include <functional>

class ManagedObject;
class OWEditingEnvironment;
class OWPopover;
class QWidget;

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
    // Open for editing (see isOpen).
    bool isEditing() const { return isOpen(); }
    // What the question about unsaved input calls the object ("Lamp", "New Item").
    virtual QString nameOfEditedObject() const = 0;
    // Saves the input as the Save button does; false when it was not saved (the failure has
    // been presented and the editor stays open).
    virtual bool saveInput() = 0;
    // Closes the editor without saving, as Cancel does.
    virtual void discardInput() = 0;

    // The one rule for every way out of an editor other than its own Save and Cancel buttons.
    // Without unsaved input the editor lets go at once. With some it asks "Do you want to save
    // the changes you made to …?": Save saves as the Save button does (a refused or failed save
    // keeps the editor), Don't Save lets the input go, Cancel keeps the editor as it was. True
    // when the editor let go: the caller may then show something else in its place. The
    // editor's own page is left to the caller; `leave` closes nothing on screen.
    bool mayLeave();
    // Escape on the editor itself: what mayLeave answers, then the editor closes as Cancel
    // closes it. An open drop-down or completer takes its Escape first and closes alone.
    void escapePressed();
    // Answers Escape on `view` and on every child that lets it pass (see escapePressed).
    void closeOnEscape(QWidget *view);

    enum class UnsavedInputAnswer
    {
        Save,
        DontSave,
        Cancel
    };
    // Asks about the unsaved input of an object called `name`.
    static UnsavedInputAnswer askAboutUnsavedInput(const QString &name);

signals:
    // The editor was opened for a new or an existing object.
    void opened(OWEditor *editor);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Open: shown for editing, until its input is saved or let go. A page editor stays open
    // whatever page the window shows meanwhile, so its input never depends on what is on
    // screen; a popover editor is open while its popover shows.
    virtual bool isOpen() const { return m_open; }
    // The editor let its input go (saved, cancelled or left).
    void didClose() { m_open = false; }
    // The user chose Don't Save while leaving: undo what opening made, if anything.
    virtual void inputWasDropped() {}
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
    bool m_open = false;
};
