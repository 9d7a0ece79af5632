/*
 * Measures how well two colours contrast and mixes new ones, so that drawn text stays legible.
 * Everything rests on luminance, which contrastRatio turns into a ratio; readableOn, and through
 * it chip and faintText, tests candidates against minimumTextContrast. The functions keep no state
 * and read the palette anew at each call.
 */
#include "widgets/OWColors.h"

#include <algorithm>
#include <cmath>

namespace {
double channel(double value)
{
    return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}
} // namespace

double OWColors::luminance(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) +
           0.0722 * channel(rgb.blueF());
}

double OWColors::contrastRatio(const QColor &a, const QColor &b)
{
    const double first = luminance(a);
    const double second = luminance(b);
    // Adding 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 = 21, a
    // colour on itself 1.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor OWColors::blend(const QColor &from, const QColor &to, double amount)
{
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    QColor mixed;
    mixed.setRgbF(float(a.redF() + (b.redF() - a.redF()) * amount),
                  float(a.greenF() + (b.greenF() - a.greenF()) * amount),
                  float(a.blueF() + (b.blueF() - a.blueF()) * amount));
    return mixed;
}

QColor OWColors::readableOn(const QColor &background, const QColor &text)
{
    if (contrastRatio(background, text) >= minimumTextContrast)
        return text;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    // One of the two is enough on any background: their ratios multiply to 21, so the larger is at
    // least the root of 21, about 4.58.
    return contrastRatio(background, black) >= contrastRatio(background, white) ? black : white;
}

OWColors::Chip OWColors::chip(const QPalette &palette, QPalette::ColorGroup group)
{
    const QColor base = palette.color(group, QPalette::Base);
    const QColor highlight = palette.color(group, QPalette::Highlight);
    Chip result;
    result.fill = blend(base, highlight, 0.22);
    result.edge = blend(base, highlight, 0.55);
    result.text = readableOn(result.fill, palette.color(group, QPalette::Text));
    return result;
}

QColor OWColors::faintText(const QPalette &palette, QPalette::ColorRole background,
                           QPalette::ColorRole text)
{
    const QColor behind = palette.color(background);
    const QColor full = palette.color(text);
    // As far towards the background as the text still reads.
    for (double amount = 0.45; amount > 0; amount -= 0.05) {
        const QColor faint = blend(full, behind, amount);
        if (contrastRatio(behind, faint) >= minimumTextContrast)
            return faint;
    }
    // Reached when no step passed; the full text colour gets its own test here before black or
    // white replaces it.
    return readableOn(behind, full);
}
