#include "edit/OWEditor.h"

#include "edit/OWEditingEnvironment.h"
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"

#include <QKeyEvent>
#include <QWidget>

OWEditor::OWEditor(OWEditingEnvironment &environment, QObject *parent)
    : QObject(parent), m_environment(environment)
{
}

void OWEditor::didOpen(bool editingNewItem)
{
    m_editingNewItem = editingNewItem;
    m_openedValues = fieldValues();
    m_open = true;
    emit opened(this);
}

OWEditor::UnsavedInputAnswer OWEditor::askAboutUnsavedInput(const QString &name)
{
    const int choice = OWAlerts::current().runAlert(
        {tr("Do you want to save the changes you made to “%1”?").arg(name),
         tr("Your changes will be lost if you don't save them."),
         {tr("Save"), tr("Don't Save"), tr("Cancel")}});
    if (choice == 0)
        return UnsavedInputAnswer::Save;
    if (choice == 1)
        return UnsavedInputAnswer::DontSave;
    return UnsavedInputAnswer::Cancel; // Escape or the window closed: nothing is lost
}

bool OWEditor::mayLeave()
{
    if (!isOpen())
        return true;
    if (hasUnsavedInput()) {
        switch (askAboutUnsavedInput(nameOfEditedObject())) {
        case UnsavedInputAnswer::Save:
            if (!saveInput())
                return false; // refused or failed: the editor stays with the input
            break;
        case UnsavedInputAnswer::DontSave:
            inputWasDropped();
            break;
        case UnsavedInputAnswer::Cancel:
            return false;
        }
    }
    didClose();
    return true;
}

void OWEditor::escapePressed()
{
    if (!isOpen())
        return;
    const bool held = hasUnsavedInput();
    if (!held) {
        discardInput();
        return;
    }
    switch (askAboutUnsavedInput(nameOfEditedObject())) {
    case UnsavedInputAnswer::Save:
        saveInput(); // a refusal keeps the editor with the input
        break;
    case UnsavedInputAnswer::DontSave:
        discardInput();
        break;
    case UnsavedInputAnswer::Cancel:
        break;
    }
}

void OWEditor::closeOnEscape(QWidget *view)
{
    view->installEventFilter(this);
}

bool OWEditor::eventFilter(QObject *watched, QEvent *event)
{
    // A key a child did not take travels up to the view: the drop-downs, the completers and
    // the calendar take their own Escape, so only an Escape meant for the editor arrives.
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
        static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        escapePressed();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool OWEditor::onlyTheNameChanged() const
{
    const QStringList values = fieldValues();
    if (values.size() != m_openedValues.size() || values.isEmpty())
        return false;
    return values.first() != m_openedValues.first() && values.mid(1) == m_openedValues.mid(1);
}

bool OWEditor::saveAndClose(OWPopover *popover, const std::function<void()> &announce)
{
    if (!m_environment.save()) {
        m_environment.reopen(popover);
        return false;
    }
    markSaved();
    didClose();
    announce();
    popover->performClose();
    return true;
}
