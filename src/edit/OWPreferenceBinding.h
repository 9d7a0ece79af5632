#pragma once

#include <QString>

class QButtonGroup;
class QCheckBox;
class QSpinBox;

// Ties preference controls to their keys: a control shows the stored value from the start and
// whenever the key changes, and writes the key when the user changes the control.
namespace OWPreferenceBinding {
// A check box bound to a boolean key.
void bindCheckBox(QCheckBox *box, const QString &key);
// A group of exclusive buttons bound to an integer key; each button's id is its value.
void bindButtonGroup(QButtonGroup *group, const QString &key);
// A spin box bound to an integer key.
void bindSpinBox(QSpinBox *box, const QString &key);
} // namespace OWPreferenceBinding
