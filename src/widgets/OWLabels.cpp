/*
 * Builds parentless labels in the windows' shared dimmed style, which their caller places, and
 * switches a label in and out of a warning look. The dimming is a palette role rather than a fixed
 * colour, so it follows the palette in use. setWarning gives the label a palette of its own and
 * marks that in the dynamic property owWarning.
 */
#include "widgets/OWLabels.h"

#include <QColor>
#include <QLabel>
#include <QPalette>
#include <QVariant>

QLabel *OWLabels::sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setBold(true);
    label->setFont(font);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QLabel *OWLabels::note(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setForegroundRole(QPalette::PlaceholderText);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 0.9);
    label->setFont(font);
    return label;
}

QColor OWLabels::errorColor(const QPalette &palette)
{
    // Dark red on light windows, a light red on dark ones.
    return palette.color(QPalette::Window).lightnessF() < 0.5 ? QColor(0xff, 0x7b, 0x72)
                                                              : QColor(0xc0, 0x1c, 0x28);
}

void OWLabels::setWarning(QLabel *label, bool warn, const QString &tooltip)
{
    if (warn) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, errorColor(label->palette()));
        label->setPalette(palette);
        label->setToolTip(tooltip);
        label->setProperty("owWarning", true);
    } else if (label->property("owWarning").toBool()) {
        // An empty palette drops the label's own colours, so it inherits its surroundings' again.
        // The property test spares labels that never warned, whose palette and tooltip stay
        // untouched.
        label->setPalette(QPalette());
        label->setToolTip(QString());
        label->setProperty("owWarning", false);
    }
}
