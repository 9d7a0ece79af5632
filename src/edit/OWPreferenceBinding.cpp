/*
 * Keeps a control and a stored preference in step in both directions. Each bind function copies
 * the stored value into the control, then listens to OWUserDefaults::changed for its own key and
 * to the control for edits. Values coming from the store are set with signals blocked, so they are
 * not written straight back.
 */
#include "edit/OWPreferenceBinding.h"

#include "model/OWUserDefaults.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QSpinBox>

namespace OWPreferenceBinding {

void bindCheckBox(QCheckBox *box, const QString &key)
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    auto show = [box, key] {
        const QSignalBlocker blocker(box);
        box->setChecked(OWUserDefaults::standardUserDefaults().boolForKey(key));
    };
    show();
    // The box is the context object, so the connection ends with it and the lambda never touches a
    // deleted control.
    QObject::connect(&defaults, &OWUserDefaults::changed, box, [show, key](const QString &changed) {
        if (changed == key)
            show();
    });
    QObject::connect(box, &QCheckBox::toggled, box, [key](bool checked) {
        OWUserDefaults::standardUserDefaults().setValue(key, checked);
    });
}

void bindSpinBox(QSpinBox *box, const QString &key)
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    auto show = [box, key] {
        const QSignalBlocker blocker(box);
        // QSpinBox clamps to its range: a stored 400 in a box of 1 to 365 shows as 365 while the
        // key keeps 400. Set the range before binding.
        box->setValue(int(OWUserDefaults::standardUserDefaults().integerForKey(key)));
    };
    show();
    QObject::connect(&defaults, &OWUserDefaults::changed, box, [show, key](const QString &changed) {
        if (changed == key)
            show();
    });
    QObject::connect(box, &QSpinBox::valueChanged, box, [key](int value) {
        OWUserDefaults::standardUserDefaults().setValue(key, value);
    });
}

void bindButtonGroup(QButtonGroup *group, const QString &key)
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    auto show = [group, key] {
        const int value = int(OWUserDefaults::standardUserDefaults().integerForKey(key));
        // A value that no button stands for leaves them all off.
        const QSignalBlocker groupBlocker(group);
        const bool exclusive = group->exclusive();
        // An exclusive group refuses to uncheck its current button, so exclusivity is lifted while
        // the states are set.
        group->setExclusive(false);
        for (QAbstractButton *button : group->buttons()) {
            const QSignalBlocker blocker(button);
            button->setChecked(group->id(button) == value);
        }
        group->setExclusive(exclusive);
    };
    show();
    QObject::connect(&defaults, &OWUserDefaults::changed, group,
                     [show, key](const QString &changed) {
                         if (changed == key)
                             show();
                     });
    QObject::connect(group, &QButtonGroup::idToggled, group, [key](int id, bool checked) {
        // Switching from id 1 to id 2 reports both buttons; just the checked one, 2, is written.
        if (checked)
            OWUserDefaults::standardUserDefaults().setValue(key, id);
    });
}

} // namespace OWPreferenceBinding
