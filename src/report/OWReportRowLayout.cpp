/*
 * Turns one report entry into positioned, painted texts. textsOfEntry fills a fixed array of
 * fields, heightForWidth finds the height those texts need, and draw paints them with the photo;
 * the last two both go through geometries, so measuring and painting agree on where each field
 * sits. Texts are measured on a tiny image of 96 dots an inch, where a dot is a unit, and painted
 * with fonts rescaled for the real device. The methods are static, so callers keep the texts and
 * sizes and pass them in again.
 */
#include "report/OWReportRowLayout.h"

#include "model/Item.h"
#include "model/Room.h"
#include "model/Type.h"
#include "report/OWReportEntry.h"

#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr int kMargin = 8;
constexpr int kNumberWidth = 44;
constexpr int kValueWidth = 200;
constexpr int kLineGap = 2;
constexpr int kTextLine = 18;
constexpr int kSmallLine = 15;

// A device of the report's unit, 96 dots an inch, on which texts are measured.
QPaintDevice *reportUnitDevice()
{
    // 96 / 0.0254 rounds to 3780 dots a metre. At that density 9 points measure 12 units, so
    // heights taken here are already in report units. The image is built on first use and shared
    // afterwards.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(OWReportRowLayout::kUnitsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

QString withLineSeparators(QString text)
{
    // QTextLayout does not break a line at a newline character, only at the Unicode line
    // separator; without this, separate details and notes would run together.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Lays the text out in lines at most `width` wide, breaking between words and, for a word
// longer than a line, inside it; answers the height of the lines.
qreal layOut(QTextLayout &layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

QFont fontOf(const OWReportRowLayout::Style &style, const QFont &base, qreal scale)
{
    QFont font = base;
    font.setPointSizeF(style.pointSize * scale);
    font.setBold(style.bold);
    return font;
}

qreal wrappedHeight(const QString &text, const OWReportRowLayout::Style &style, qreal width)
{
    if (text.isEmpty())
        return 0;
    QTextLayout layout(withLineSeparators(text), fontOf(style, QGuiApplication::font(), 1),
                       reportUnitDevice());
    // A little more than measured: a printer's font metrics may differ from the unit device's
    // by a fraction of a line.
    return std::ceil(layOut(layout, width) * 1.04 + 1);
}

} // namespace

// wordWrap picks how draw paints a field: wrapping fields go through QTextLayout and may grow the
// row, the others are one clipped drawText in a rectangle of fixed height. geometries measures
// with the same styles, so a larger size for a wrapping field also pushes down the fields below
// it.
OWReportRowLayout::Style OWReportRowLayout::style(Field field)
{
    switch (field) {
    case Number:
        return {10, false, Qt::AlignRight | Qt::AlignTop, false};
    case RoomName:
        return {14, true, Qt::AlignLeft | Qt::AlignVCenter, true};
    case Name:
        return {11, true, Qt::AlignLeft | Qt::AlignTop, true};
    case Value:
        return {11, false, Qt::AlignRight | Qt::AlignTop, false};
    case PurchaseDate:
        return {9, false, Qt::AlignLeft | Qt::AlignTop, false};
    case Location:
    case Claim:
    case Details:
    case Notes:
        return {9, false, Qt::AlignLeft | Qt::AlignTop, true};
    }
    return {10, false, Qt::AlignLeft | Qt::AlignTop, false};
}

OWReportRowLayout::Geometries OWReportRowLayout::geometries(const Texts &texts, QSizeF size)
{
    const qreal w = size.width(), h = size.height();
    const qreal left = kNumberWidth + kMargin;
    const qreal textLeft = left + kPhotoSide + 2 * kMargin;
    // At width 720 the texts start at 44 + 8 + 72 + 16 = 140 and the value column at 720 - 8 - 200
    // = 512, which leaves the name 512 - 8 - 140 = 364 and full-width fields 572. At width 300 the
    // value column would start at 92, over the photo, so it is held at 140: the name's width drops
    // to 0 and the value gets 152.
    const qreal valueLeft = std::max(textLeft, w - kMargin - kValueWidth);
    const qreal nameWidth = std::max<qreal>(0, valueLeft - kMargin - textLeft);
    const qreal fullWidth = std::max<qreal>(0, w - kMargin - textLeft);
    Geometries rects;
    rects[Number] = QRectF(0, kMargin + 1, kNumberWidth, kTextLine);
    const qreal roomWidth = std::max<qreal>(0, w - left - kMargin);
    // An entry fills either the room name or the fields from Name on, so their rectangles may
    // overlap.
    rects[RoomName] = QRectF(
        left, 0, roomWidth,
        std::max(h, wrappedHeight(texts[RoomName], style(RoomName), roomWidth) + 2 * kMargin));
    // Two lines are reserved even for a short name, so the date then starts at 8 + 36 + 2 = 46.
    const qreal nameHeight =
        std::max<qreal>(2 * kTextLine, wrappedHeight(texts[Name], style(Name), nameWidth));
    rects[Name] = QRectF(textLeft, kMargin, nameWidth, nameHeight);
    rects[Value] =
        QRectF(valueLeft, kMargin, std::max<qreal>(0, w - kMargin - valueLeft), kTextLine);
    qreal top = kMargin + nameHeight + kLineGap;
    rects[PurchaseDate] = QRectF(textLeft, top, fullWidth, kSmallLine);
    top += kSmallLine;
    // The fields stack without gaps, each starting where the one before ended; an empty one other
    // than the location has height 0 and moves nothing. With a one-line location alone, it runs
    // from 61 to 76 and the rest sit at 76.
    for (Field field : {Location, Claim, Details, Notes}) {
        const QString &text = texts[size_t(field)];
        qreal height =
            text.isEmpty()
                ? 0
                : std::max<qreal>(kSmallLine, wrappedHeight(text, style(field), fullWidth));
        if (field == Location)
            height = std::max<qreal>(kSmallLine, height); // its line is kept even when empty
        rects[size_t(field)] = QRectF(textLeft, top, fullWidth, height);
        top += height;
    }
    return rects;
}

qreal OWReportRowLayout::heightForWidth(const Texts &texts, qreal width, qreal minimum)
{
    const Geometries rects = geometries(texts, QSizeF(width, minimum));
    // Notes comes last in the stack, so its bottom is the lowest even when it is empty. A short
    // item row needs 76 + 8 = 84 and stays at a minimum of 88; one claim line raises it to 99.
    qreal needed = rects[Notes].bottom() + kMargin;
    if (!texts[RoomName].isEmpty())
        needed = std::max(needed, rects[RoomName].height());
    return std::max(minimum, std::ceil(needed));
}

// The photo stays at the top of a tall row and loses height in a short one: 72 at row height 88,
// 48 at 64. At 16 or less no height is left and drawImageFitted draws nothing.
QRect OWReportRowLayout::photoGeometry(QSizeF size)
{
    return {kNumberWidth + kMargin, kMargin, kPhotoSide,
            std::min(kPhotoSide, int(size.height()) - 2 * kMargin)};
}

namespace {

const QString kSeparator = QStringLiteral("  ·  ");

// What a claim asks of the item beyond its value, on one line; empty when nothing of it is
// known (one item of unknown condition, bought nobody knows where).
QString claimLine(const Item *item)
{
    QStringList parts;
    if (item->quantity() > 1)
        parts << OWReportRowLayout::tr("Quantity: %1").arg(item->quantity());
    if (item->condition() != Item::NoCondition)
        parts << OWReportRowLayout::tr("Condition: %1").arg(item->displayCondition());
    if (item->hasReplacementValue())
        parts << OWReportRowLayout::tr("Replacement: %1").arg(item->displayReplacementValue());
    if (!item->purchasePlace().isEmpty())
        parts << OWReportRowLayout::tr("Purchased from: %1").arg(item->purchasePlace());
    return parts.join(kSeparator);
}

// The item's details under their type's labels, one a line.
QString detailLines(const Item *item)
{
    const Type *type = item->isType();
    QStringList lines;
    // Attributes are numbered from 1. Empty ones are skipped without leaving a blank line, and a
    // detail with no type or label stands alone.
    for (int n = 1; n <= 4; ++n) {
        const QString detail = item->attribute(n);
        if (detail.isEmpty())
            continue;
        const QString label = type ? type->attributename(n) : QString();
        // Both values go into one arg call: with chained calls, a %2 inside the label would be
        // taken for a place to fill.
        lines << (label.isEmpty() ? detail : OWReportRowLayout::tr("%1: %2").arg(label, detail));
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

OWReportRowLayout::Texts OWReportRowLayout::textsOfEntry(const OWReportEntry &entry)
{
    Texts texts;
    texts[Number] = entry.number < 0 ? QString() : tr("%1.").arg(entry.number);
    switch (entry.kind) {
    case OWReportEntry::Header:
        texts[RoomName] = entry.name();
        break;
    case OWReportEntry::ItemRow:
        if (Item *item = entry.item()) {
            texts[Name] = item->name();
            texts[Value] = tr("Value: %1").arg(item->displayValue());
            texts[PurchaseDate] = tr("Purchased: %1").arg(item->displayDate());
            texts[Location] =
                tr("Location: %1").arg(item->inRoom() ? item->inRoom()->name() : QString());
            texts[Claim] = claimLine(item);
            texts[Details] = detailLines(item);
            texts[Notes] = item->notes();
        }
        break;
    // Total rows borrow the item fields for their place and style: here the item count sits where
    // the date goes and the quantity where the location goes.
    case OWReportEntry::Subtotal:
        texts[Name] = tr("Total for %1").arg(entry.name());
        texts[Value] = tr("Value: %1").arg(entry.value);
        texts[PurchaseDate] = tr("Items: %1").arg(entry.items);
        texts[Location] = tr("Quantity: %1").arg(entry.quantity);
        if (!entry.replacementValue.isEmpty())
            texts[Claim] = tr("Replacement total: %1").arg(entry.replacementValue);
        break;
    case OWReportEntry::Totals:
        texts[Name] = tr("Totals for %1").arg(entry.name());
        texts[Value] = tr("Total Value: %1").arg(entry.value);
        texts[PurchaseDate] = tr("Rooms: %1").arg(entry.rooms);
        texts[Location] = tr("Items: %1").arg(entry.items);
        texts[Claim] = tr("Quantity: %1").arg(entry.quantity);
        if (!entry.replacementValue.isEmpty())
            texts[Claim] += kSeparator + tr("Replacement total: %1").arg(entry.replacementValue);
        break;
    }
    return texts;
}

qreal OWReportRowLayout::heightOfEntry(const OWReportEntry &entry)
{
    switch (entry.kind) {
    case OWReportEntry::Header:
        return 44;
    case OWReportEntry::ItemRow:
        return 88;
    case OWReportEntry::Subtotal:
        return 64;
    case OWReportEntry::Totals:
        return 80;
    }
    return 44;
}

void OWReportRowLayout::draw(QPainter &painter, const QRectF &target, QSizeF size,
                             const Texts &texts, const QImage &photo, const QFont &base,
                             const QColor &textColor)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter.save();
    painter.translate(target.topLeft());
    // A row laid out at 720 by 88 and given a target of 360 by 44 is drawn at half size, not laid
    // out again for the smaller width.
    painter.scale(target.width() / size.width(), target.height() / size.height());
    // Fonts are sized in points of the report's unit, whatever the device's resolution.
    const qreal fontScale = kUnitsPerInch / qreal(painter.device()->logicalDpiY());
    const Geometries rects = geometries(texts, size);
    for (int index = 0; index < kFieldCount; ++index) {
        const QString &text = texts[size_t(index)];
        if (text.isEmpty())
            continue;
        const auto field = Field(index);
        const Style fieldStyle = style(field);
        // The painter's scaling enlarges the font too, so at 300 dpi 11 points are asked for as
        // 3.52.
        const QFont font = fontOf(fieldStyle, base, fontScale);
        painter.setFont(font);
        painter.setPen(textColor);
        const QRectF rect = rects[size_t(index)];
        if (fieldStyle.wordWrap) {
            // Whole lines, never clipped: the row was made tall enough for them.
            QTextLayout layout(withLineSeparators(text), font, painter.device());
            const qreal height = layOut(layout, rect.width());
            qreal y = rect.top();
            if (fieldStyle.alignment & Qt::AlignVCenter)
                y += std::max<qreal>(0, (rect.height() - height) / 2);
            layout.draw(&painter, QPointF(rect.left(), y));
            continue;
        }
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, int(fieldStyle.alignment), text);
        painter.restore();
    }
    if (!photo.isNull())
        drawImageFitted(painter, photoGeometry(size), photo);
    painter.restore();
}

void OWReportRowLayout::drawBorders(QPainter &painter, const QRectF &rect, qsizetype row,
                                    const OWReportBorderRows &borders, bool forPrint)
{
    if (borders.isEmpty())
        return;
    painter.save();
    // Dark grey, one point wide.
    QPen pen(QColor(Qt::darkGray));
    // On paper one point is 96 / 72 = 1.33 units and scales with the page; on screen the cosmetic
    // pen stays one pixel wide at any zoom.
    pen.setWidthF(forPrint ? kUnitsPerInch / 72.0 : 1.0);
    pen.setCosmetic(!forPrint);
    painter.setPen(pen);
    // Both lists are read by the same index, and the bottom one may be shorter, hence its own
    // bound. A row found in both gets both lines.
    for (qsizetype i = 0; i < borders.topBorderRows.size(); ++i) {
        if (borders.topBorderRows[i] == row)
            painter.drawLine(rect.topLeft(), rect.topRight());
        if (i < borders.bottomBorderRows.size() && borders.bottomBorderRows[i] == row)
            painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    painter.restore();
}

void OWReportRowLayout::drawImageFitted(QPainter &painter, const QRectF &target,
                                        const QImage &image)
{
    if (image.isNull() || target.isEmpty())
        return;
    // A 400 by 300 photo in the 72-unit square becomes 72 by 54 and sits 9 units down. Smaller
    // pictures are enlarged the same way.
    QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF placed(target.left() + (target.width() - size.width()) / 2,
                        target.top() + (target.height() - size.height()) / 2, size.width(),
                        size.height());
    // The pixels the picture covers on the device (a printer page, a PDF, the screen).
    const QTransform toDevice = painter.deviceTransform();
    // The root of the determinant is the geometric mean of the two axes' scales and ignores
    // rotation: at 3.125, 72 by 54 units cover 225 by 169 pixels.
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const QSize devicePixels(std::max(1, int(std::ceil(placed.width() * scale))),
                             std::max(1, int(std::ceil(placed.height() * scale))));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pixel of rounding is not worth resampling for.
    if (image.width() > devicePixels.width() + 1 || image.height() > devicePixels.height() + 1) {
        // The proportions were settled in placed, so the rounded pixel size is used as it is. A
        // photo already decoded at 225 by 169 for that area takes the other branch and is not
        // resampled twice.
        painter.drawImage(
            placed, image.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        painter.drawImage(placed, image);
    }
    painter.restore();
}
