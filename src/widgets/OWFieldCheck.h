#pragma once

#include <QString>

class QLineEdit;
class QWidget;

// How the editors show input they refuse, and the length limit of name fields.
namespace OWFieldCheck {

// Marks a field (error colour, the reason as its tooltip) or clears the mark. A marked line
// edit clears its mark when the user changes its text.
void markRefused(QWidget *field, const QString &reason);
void clearRefused(QWidget *field);
bool isMarkedRefused(const QWidget *field);

// Marks the field, gives it the focus with its text selected, and tells the user why in a
// sheet with "OK". The field keeps the user's text; nothing is saved.
void refuse(QWidget *field, const QString &message);

// Holds the field to OWInputLimits::kMaximumNameLength characters; when the limit is reached
// (typing or pasting), the field says so in its tooltip, shown at once.
void limitNameLength(QLineEdit *field);
QString nameLimitText();

} // namespace OWFieldCheck
