#pragma once

#include <QColor>
#include <QPalette>

// Colours drawn by hand, worked out from the palette so that they read in light and dark themes
// alike: text keeps a contrast of at least 4.5 to 1 with what it is drawn on (WCAG AA).
namespace OWColors {

// The WCAG relative luminance of a colour (0 black to 1 white) and the contrast ratio of two
// colours (1 to 21).
double luminance(const QColor &color);
double contrastRatio(const QColor &a, const QColor &b);
// `from` moved the fraction `amount` of the way to `to`.
QColor blend(const QColor &from, const QColor &to, double amount);
// `text` where it reads on `background`; otherwise the one of black and white that reads best.
QColor readableOn(const QColor &background, const QColor &text);

// A tag chip: a tint of the highlight colour on the base colour, its edge, and its text.
struct Chip
{
    QColor fill;
    QColor edge;
    QColor text;
};
Chip chip(const QPalette &palette, QPalette::ColorGroup group = QPalette::Active);

// The text of a count, a note or a group title beside normal text: fainter, still readable on
// its background (the window, or the base of a list).
QColor faintText(const QPalette &palette, QPalette::ColorRole background = QPalette::Window,
                 QPalette::ColorRole text = QPalette::WindowText);

constexpr double minimumTextContrast = 4.5;

} // namespace OWColors
