#pragma once

#include "report/OWReportPagination.h"

#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QString>

#include <array>

class QColor;
class QFont;
class QPainter;
struct OWReportEntry;

// One report row as it is printed: its texts, where each goes for the row's size, and how the
// row is drawn. The report window's row views and the report drawn without a window share it,
// so that a row looks the same on the screen, on paper and in a PDF.
class OWReportRowLayout
{
    Q_DECLARE_TR_FUNCTIONS(OWReportRowLayout)

public:
    // The report's drawing unit: one unit is 1/96 inch whatever the device, so that pages, fonts
    // and photos keep their sizes on paper.
    static constexpr qreal kUnitsPerInch = 96;
    // The side of the photo's square.
    static constexpr int kPhotoSide = 72;
    // The width a report is laid out at when nothing asks for another.
    static constexpr qreal kDefaultWidth = 720;

    enum Field
    {
        Number,
        RoomName,
        Name,
        Value,
        PurchaseDate,
        Location,
        // What a claim asks beyond the value (quantity, condition, replacement cost, where
        // bought), the item's details under their labels, and its notes.
        Claim,
        Details,
        Notes
    };
    static constexpr int kFieldCount = 9;
    using Texts = std::array<QString, kFieldCount>;
    using Geometries = std::array<QRectF, kFieldCount>;

    struct Style
    {
        qreal pointSize;
        bool bold;
        Qt::Alignment alignment;
        bool wordWrap;
    };
    static Style style(Field field);
    // Where each field goes in a row of `size`: a text that is longer than its column wraps
    // onto more lines (between words, inside a word longer than a line) and pushes the fields
    // below it down, so that nothing is cut.
    static Geometries geometries(const Texts &texts, QSizeF size);
    static QRect photoGeometry(QSizeF size);
    // The height a row of `width` needs to show its texts whole, at least `minimum`.
    static qreal heightForWidth(const Texts &texts, qreal width, qreal minimum);

    // What a row shows of its entry; fields it does not use stay empty.
    static Texts textsOfEntry(const OWReportEntry &entry);
    // A row's smallest height in the report's units; long texts make it taller.
    static qreal heightOfEntry(const OWReportEntry &entry);

    // Draws the fields with text and the photo into `target`, the row's rectangle in the
    // painter's coordinates, laid out at `size` and scaled to `target`. Fonts follow `base`.
    static void draw(QPainter &painter, const QRectF &target, QSizeF size, const Texts &texts,
                     const QImage &photo, const QFont &base, const QColor &textColor);
    // The page-edge lines along the row, when a page breaks at it.
    static void drawBorders(QPainter &painter, const QRectF &rect, qsizetype row,
                            const OWReportBorderRows &borders, bool forPrint);
    // Draws `image` centred in `target` (in the painter's coordinates) with its proportions
    // kept, resampled to the device pixels that `target` covers when it has more than those.
    static void drawImageFitted(QPainter &painter, const QRectF &target, const QImage &image);
};
