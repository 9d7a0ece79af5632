#pragma once

#include <QString>

class QColor;
class QLabel;
class QPalette;

// The few kinds of label the windows share, so that they look alike everywhere.
namespace OWLabels {
// A small bold upper-case heading in the dimmed text colour ("DETAILS", "WARRANTY").
QLabel *sectionTitle(const QString &text);
// A smaller, dimmed line that explains the control above it.
QLabel *note(const QString &text);
// A red that reads on the palette's window colour, for text that warns (an expired warranty).
QColor errorColor(const QPalette &palette);
// Draws the label's text in the error colour with `tooltip`, or, with `warn` false, as before.
void setWarning(QLabel *label, bool warn, const QString &tooltip);
} // namespace OWLabels
