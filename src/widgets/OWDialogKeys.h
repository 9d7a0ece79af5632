#pragma once

#include <QObject>
#include <QPointer>

class QAbstractButton;
class QLineEdit;
class QWidget;

// The keys of a form that is not a dialog (an editor page, a popover): Return or Enter clicks
// its accept button whatever control has the focus, Escape its reject button. A disabled
// button is not clicked. Text editors that take Return for a new line keep it.
class OWDialogKeys : public QObject
{
    Q_OBJECT

public:
    // Watches `form` and every widget in it; owned by `form`.
    static OWDialogKeys *install(QWidget *form, QAbstractButton *accept, QAbstractButton *reject);

    // Keeps `button` disabled while `name` holds nothing but spaces.
    static void requireName(QLineEdit *name, QAbstractButton *button);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    OWDialogKeys(QWidget *form, QAbstractButton *accept, QAbstractButton *reject);
    void watch(QWidget *widget);

    QWidget *m_form;
    QPointer<QAbstractButton> m_accept;
    QPointer<QAbstractButton> m_reject;
};
