#include "report/OWReportRowLayout.h"

#include "model/Item.h"
#include "model/Room.h"
#include "report/OWReportEntry.h"

#include <QColor>
#include <QFont>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace {

constexpr int kMargin = 8;
constexpr int kNumberWidth = 44;
constexpr int kValueWidth = 200;
constexpr int kLineGap = 2;
constexpr int kTextLine = 18;
constexpr int kSmallLine = 15;

} // namespace

OWReportRowLayout::Style OWReportRowLayout::style(Field field)
{
    switch (field) {
    case Number:
        return {10, false, Qt::AlignRight | Qt::AlignTop, false};
    case RoomName:
        return {14, true, Qt::AlignLeft | Qt::AlignVCenter, false};
    case Name:
        return {11, true, Qt::AlignLeft | Qt::AlignTop, true};
    case Value:
        return {11, false, Qt::AlignRight | Qt::AlignTop, false};
    case PurchaseDate:
    case Location:
        return {9, false, Qt::AlignLeft | Qt::AlignTop, false};
    }
    return {10, false, Qt::AlignLeft | Qt::AlignTop, false};
}

QRect OWReportRowLayout::geometry(Field field, QSize size)
{
    const int w = size.width(), h = size.height();
    const int left = kNumberWidth + kMargin;
    const int textLeft = left + kPhotoSide + 2 * kMargin;
    const int valueLeft = std::max(textLeft, w - kMargin - kValueWidth);
    const int dateTop = kMargin + 2 * kTextLine + kLineGap;
    switch (field) {
    case Number:
        return {0, kMargin + 1, kNumberWidth, kTextLine};
    case RoomName:
        return {left, 0, std::max(0, w - left - kMargin), h};
    case Name:
        return {textLeft, kMargin, std::max(0, valueLeft - kMargin - textLeft), 2 * kTextLine};
    case Value:
        return {valueLeft, kMargin, std::max(0, w - kMargin - valueLeft), kTextLine};
    case PurchaseDate:
        return {textLeft, dateTop, std::max(0, w - kMargin - textLeft), kSmallLine};
    case Location:
        return {textLeft, dateTop + kSmallLine, std::max(0, w - kMargin - textLeft), kSmallLine};
    }
    return {};
}

QRect OWReportRowLayout::photoGeometry(QSize size)
{
    return {kNumberWidth + kMargin, kMargin, kPhotoSide,
            std::min(kPhotoSide, size.height() - 2 * kMargin)};
}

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
        }
        break;
    case OWReportEntry::Subtotal:
        texts[Name] = tr("Total for %1").arg(entry.name());
        texts[Value] = tr("Value: %1").arg(entry.value);
        texts[PurchaseDate] = tr("Items: %1").arg(entry.items);
        break;
    case OWReportEntry::Totals:
        texts[Name] = tr("Totals for %1").arg(entry.name());
        texts[Value] = tr("Total Value: %1").arg(entry.value);
        texts[PurchaseDate] = tr("Rooms: %1").arg(entry.rooms);
        texts[Location] = tr("Items: %1").arg(entry.items);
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

void OWReportRowLayout::draw(QPainter &painter, const QRectF &target, QSize size,
                             const Texts &texts, const QImage &photo, const QFont &base,
                             const QColor &textColor)
{
    if (size.width() <= 0 || size.height() <= 0)
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / size.width(), target.height() / size.height());
    // Fonts are sized in points of the report's unit, whatever the device's resolution.
    const qreal fontScale = kUnitsPerInch / qreal(painter.device()->logicalDpiY());
    for (int index = 0; index < kFieldCount; ++index) {
        const QString &text = texts[size_t(index)];
        if (text.isEmpty())
            continue;
        const auto field = Field(index);
        const Style fieldStyle = style(field);
        QFont font = base;
        font.setPointSizeF(fieldStyle.pointSize * fontScale);
        font.setBold(fieldStyle.bold);
        painter.setFont(font);
        painter.setPen(textColor);
        int flags = int(fieldStyle.alignment);
        if (fieldStyle.wordWrap)
            flags |= Qt::TextWordWrap;
        const QRect rect = geometry(field, size);
        painter.save();
        painter.setClipRect(rect);
        painter.drawText(rect, flags, text);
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
    pen.setWidthF(forPrint ? kUnitsPerInch / 72.0 : 1.0);
    pen.setCosmetic(!forPrint);
    painter.setPen(pen);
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
    QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
    const QRectF placed(target.left() + (target.width() - size.width()) / 2,
                        target.top() + (target.height() - size.height()) / 2, size.width(),
                        size.height());
    // The pixels the picture covers on the device (a printer page, a PDF, the screen).
    const QTransform toDevice = painter.deviceTransform();
    const qreal scale = std::sqrt(std::abs(toDevice.determinant()));
    const QSize devicePixels(std::max(1, int(std::ceil(placed.width() * scale))),
                             std::max(1, int(std::ceil(placed.height() * scale))));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pixel of rounding is not worth resampling for.
    if (image.width() > devicePixels.width() + 1 || image.height() > devicePixels.height() + 1) {
        painter.drawImage(
            placed, image.scaled(devicePixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    } else {
        painter.drawImage(placed, image);
    }
    painter.restore();
}
