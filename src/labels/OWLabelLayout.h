#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

#include <optional>

// How labels sit on paper, every length in millimetres: a sheet of label stock with a grid of
// labels, or a label printer's roll that takes one label a page.
struct OWLabelLayout
{
    Q_DECLARE_TR_FUNCTIONS(OWLabelLayout)

public:
    QString name;    // the name the command line and the preferences use, "a4-3x8"
    QSizeF pageSize; // the sheet, or one label of a roll
    int columns = 1;
    int rows = 1;
    QMarginsF margins; // from the sheet's edges to the grid
    QSizeF labelSize;
    QSizeF gap;        // between neighbouring labels, across and down
    bool roll = false; // a label printer: one label a page

    int labelsPerPage() const { return columns * rows; }
    // The label at `index` (0 for the first of a page) on its page.
    struct Rect
    {
        double x, y, width, height;
    };
    Rect labelRect(int index) const;
    // The title shown in the layout menu, with the size.
    QString title() const;
    // A problem that stops the grid from fitting on its sheet, or an empty text.
    QString problem() const;

    static const QList<OWLabelLayout> &builtIn();
    // A built-in layout by its name or title, forgiving case, spaces and "×" for "x".
    static std::optional<OWLabelLayout> named(const QString &name);
    // A grid of the user's own on a sheet of `pageSize`: the label size follows from the
    // margins and gaps.
    static OWLabelLayout customGrid(QSizeF pageSize, int columns, int rows, QMarginsF margins,
                                    QSizeF gap);
};
