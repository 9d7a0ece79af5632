/*
 * Gives a plain form the Return and Escape behaviour of a dialog through an event filter on the
 * form and its widgets. install sets the filter on what exists, and ChildAdded events extend it to
 * later children. eventFilter lets through keys that belong to a popup, a text editor or a
 * completer before it clicks a button.
 */
#include "widgets/OWDialogKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

OWDialogKeys::OWDialogKeys(QWidget *form, QAbstractButton *accept, QAbstractButton *reject)
    : QObject(form), m_form(form), m_accept(accept), m_reject(reject)
{
}

OWDialogKeys *OWDialogKeys::install(QWidget *form, QAbstractButton *accept, QAbstractButton *reject)
{
    auto *keys = new OWDialogKeys(form, accept, reject);
    keys->watch(form);
    for (QWidget *child : form->findChildren<QWidget *>())
        keys->watch(child);
    return keys;
}

void OWDialogKeys::watch(QWidget *widget)
{
    widget->installEventFilter(this);
}

void OWDialogKeys::requireName(QLineEdit *name, QAbstractButton *button)
{
    // The button is also the context of the connection, so the lambda is not called once the
    // button is gone. The direct call below sets the state for the text already there.
    const auto update = [name, button] { button->setEnabled(!name->text().trimmed().isEmpty()); };
    QObject::connect(name, &QLineEdit::textChanged, button, update);
    update();
}

bool OWDialogKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ChildAdded) {
        // Widgets added later (a combo box's line edit, say) are watched as well.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child()))
            watch(child);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The Enter key of the number pad carries the keypad modifier, which must not count; keys with
    // Shift, Ctrl or Alt go on to the control.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (modifiers != Qt::NoModifier)
        return false;
    // Popups of the form's controls (a combo box's list, a calendar) are windows of their own
    // and keep their keys; multi-line text takes Return itself.
    if (auto *widget = qobject_cast<QWidget *>(watched);
        !widget || widget->window() != m_form->window())
        return false;
    if (qobject_cast<QPlainTextEdit *>(watched) || qobject_cast<QTextEdit *>(watched))
        return false;
    // While completions are showing, Return picks one and Escape closes the list, so the form must
    // not take either.
    if (auto *line = qobject_cast<QLineEdit *>(watched); line && line->completer() &&
                                                         line->completer()->popup() &&
                                                         line->completer()->popup()->isVisible())
        return false;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_accept && m_accept->isEnabled() && m_accept->isVisible())
            m_accept->click();
        // Return is swallowed even when the button could not be clicked, so no other control acts
        // on it. Escape without an enabled reject button passes on.
        return true;
    }
    if (key->key() == Qt::Key_Escape && m_reject && m_reject->isEnabled()) {
        m_reject->click();
        return true;
    }
    return false;
}
