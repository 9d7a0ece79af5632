/*
 * Keeps a fixed table of layouts, looked up by name or title, and works out custom grids from a
 * page, margins and gaps. Both kinds fill the same fields, from which labelRect() places a label
 * and title() describes the layout. A custom grid can come out with tiny or even negative labels,
 * so problem() has to be asked before it is used.
 */
#include "labels/OWLabelLayout.h"

namespace {

// Reduces a name to what counts in a comparison: “A4-3×8” and “a4 3x8” both become “a43x8”. The
// “×” is a symbol and not a letter, so without its own branch it would be dropped and leave
// “a438”.
QString folded(const QString &text)
{
    QString folded;
    for (QChar c : text.toLower()) {
        if (c == u'×')
            folded.append(u'x');
        else if (c.isLetterOrNumber())
            folded.append(c);
    }
    return folded;
}

// `top` comes before `left`, and each also serves for the opposite side. For a4-3x8 the width adds
// up to 2 × 7.2 + 3 × 63.5 + 2 × 2.5 = 209.9 of 210 mm.
OWLabelLayout sheet(const char *name, QSizeF page, int columns, int rows, QSizeF label, double top,
                    double left, QSizeF gap)
{
    OWLabelLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.pageSize = page;
    layout.columns = columns;
    layout.rows = rows;
    layout.labelSize = label;
    layout.gap = gap;
    layout.margins = QMarginsF(left, top, left, top);
    return layout;
}

// The page is the label itself. The gap stays at QSizeF's default of −1 × −1, which has no effect
// because one column and one row multiply it by zero.
OWLabelLayout rollOf(const char *name, QSizeF label)
{
    OWLabelLayout layout;
    layout.name = QString::fromLatin1(name);
    layout.pageSize = label;
    layout.labelSize = label;
    layout.roll = true;
    return layout;
}

constexpr QSizeF a4(210, 297);
constexpr QSizeF letter(215.9, 279.4);
constexpr double inch = 25.4;

} // namespace

const QList<OWLabelLayout> &OWLabelLayout::builtIn()
{
    // Built on the first call and kept until the program ends, so references to it stay valid.
    static const QList<OWLabelLayout> layouts = {
        // The common 24- and 14-label A4 stock.
        sheet("a4-3x8", a4, 3, 8, {63.5, 33.9}, 12.9, 7.2, {2.5, 0}),
        sheet("a4-2x7", a4, 2, 7, {99.1, 38.1}, 15.1, 4.7, {2.5, 0}),
        // The common 30- and 10-label Letter stock.
        sheet("letter-3x10", letter, 3, 10, {2.625 * inch, 1 * inch}, 0.5 * inch, 0.1875 * inch,
              {0.125 * inch, 0}),
        sheet("letter-2x5", letter, 2, 5, {4 * inch, 2 * inch}, 0.5 * inch, 0.15625 * inch,
              {0.1875 * inch, 0}),
        // Label printers: a 62 mm continuous roll cut at 40 mm, and die-cut labels.
        rollOf("62mm", {62, 40}),
        rollOf("29x90", {90, 29}),
        rollOf("54x25", {54, 25}),
    };
    return layouts;
}

std::optional<OWLabelLayout> OWLabelLayout::named(const QString &name)
{
    const QString wanted = folded(name);
    if (wanted.isEmpty())
        return std::nullopt;
    for (const OWLabelLayout &layout : builtIn()) {
        if (folded(layout.name) == wanted || folded(layout.title()) == wanted)
            return layout;
    }
    // "62 mm continuous" and "62" name the roll too.
    for (const OWLabelLayout &layout : builtIn()) {
        if (layout.roll && (wanted == folded(layout.name) + QLatin1String("continuous") ||
                            wanted + QLatin1String("mm") == folded(layout.name)))
            return layout;
    }
    return std::nullopt;
}

OWLabelLayout OWLabelLayout::customGrid(QSizeF pageSize, int columns, int rows, QMarginsF margins,
                                        QSizeF gap)
{
    OWLabelLayout layout;
    layout.name = QStringLiteral("custom");
    layout.pageSize = pageSize;
    layout.columns = std::max(1, columns);
    layout.rows = std::max(1, rows);
    layout.margins = margins;
    layout.gap = gap;
    const double width =
        pageSize.width() - margins.left() - margins.right() - gap.width() * (layout.columns - 1);
    const double height =
        pageSize.height() - margins.top() - margins.bottom() - gap.height() * (layout.rows - 1);
    // With a 210 mm page, side margins of 10, gaps of 5 and 3 columns, 210 − 20 − 10 leaves 180,
    // so each label is 60 mm wide.
    layout.labelSize = QSizeF(width / layout.columns, height / layout.rows);
    return layout;
}

OWLabelLayout::Rect OWLabelLayout::labelRect(int index) const
{
    // Counts along a row first: in a4-3x8, index 7 is column 1, row 2, at x = 7.2 + 66 = 73.2 and
    // y = 12.9 + 67.8 = 80.7 mm. The row wraps, so index 24 lands on the first place again.
    const int column = index % columns;
    const int row = (index / columns) % rows;
    return {margins.left() + column * (labelSize.width() + gap.width()),
            margins.top() + row * (labelSize.height() + gap.height()), labelSize.width(),
            labelSize.height()};
}

QString OWLabelLayout::title() const
{
    const auto mm = [](double length) { return QString::number(length, 'g', 3); };
    if (name == QLatin1String("a4-3x8"))
        return tr("A4, 3 × 8 (%1 × %2 mm)").arg(mm(labelSize.width()), mm(labelSize.height()));
    if (name == QLatin1String("a4-2x7"))
        return tr("A4, 2 × 7 (%1 × %2 mm)").arg(mm(labelSize.width()), mm(labelSize.height()));
    if (name == QLatin1String("letter-3x10"))
        return tr("Letter, 3 × 10 (2⅝ × 1 in)");
    if (name == QLatin1String("letter-2x5"))
        return tr("Letter, 2 × 5 (4 × 2 in)");
    if (name == QLatin1String("62mm"))
        return tr("Label printer, 62 mm continuous");
    if (name == QLatin1String("29x90"))
        return tr("Label printer, 29 × 90 mm");
    if (name == QLatin1String("54x25"))
        return tr("Label printer, 54 × 25 mm");
    return tr("Custom grid, %1 × %2 (%3 × %4 mm)")
        .arg(columns)
        .arg(rows)
        .arg(mm(labelSize.width()), mm(labelSize.height()));
}

QString OWLabelLayout::problem() const
{
    // Also catches the negative sizes customGrid() gives when margins and gaps exceed the page.
    if (labelSize.width() < 15 || labelSize.height() < 10)
        return tr("The labels would be smaller than 15 × 10 mm: use fewer columns or rows, or "
                  "smaller margins and gaps.");
    const double right = margins.left() + columns * labelSize.width() + (columns - 1) * gap.width();
    const double bottom = margins.top() + rows * labelSize.height() + (rows - 1) * gap.height();
    // The hundredth of a millimetre absorbs rounding in the sums.
    if (right > pageSize.width() + 0.01 || bottom > pageSize.height() + 0.01)
        return tr("The labels don’t fit on the sheet.");
    return {};
}
