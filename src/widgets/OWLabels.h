#pragma once

#include <QString>

class QLabel;

// The few kinds of label the windows share, so that they look alike everywhere.
namespace OWLabels {
// A small bold upper-case heading in the dimmed text colour ("DETAILS", "WARRANTY").
QLabel *sectionTitle(const QString &text);
// A smaller, dimmed line that explains the control above it.
QLabel *note(const QString &text);
} // namespace OWLabels
