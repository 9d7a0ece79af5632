/*
 * Takes the texts of items and rooms and paints them as labels, page by page. writePdf() hands a
 * PDF writer to print(), which calls paintPage() for each page, and that calls paintLabel() for
 * each occupied place. Places skipped at the start are counted like labels by both pageCount() and
 * paintPage(), which keeps the two in step. Layouts are in millimetres and painting is in device
 * dots, joined by one factor, `dotsPerMm`. Text is measured by fit() before drawLines() paints it.
 */
#include "labels/OWLabelSheet.h"

#include "labels/OWQrCode.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWDurableFile.h"
#include "model/OWLabelCode.h"
#include "model/Room.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>

namespace {

// Lays `text` out in `font` into lines no wider than `width`; false when a line had to be
// broken inside a word or the lines are taller than `height`.
struct FittedText
{
    QFont font;
    QStringList lines;
    double lineHeight = 0;
};

// `brokeWord` may be null; it is only ever set to true, so the caller clears it first.
QStringList wrap(const QString &text, const QFont &font, double width, bool *brokeWord)
{
    QStringList lines;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        const QString part = text.mid(line.textStart(), line.textLength());
        lines.append(part.trimmed());
        const int end = line.textStart() + line.textLength();
        // “Screwdriver” split after “Screw” has no space on either side of the break and counts as
        // broken; so does a break after a hyphen.
        if (brokeWord && end < text.size() && !text[end - 1].isSpace() && !text[end].isSpace())
            *brokeWord = true;
    }
    layout.endLayout();
    return lines;
}

// The largest size from `maxPoint` down to `minPoint` at which `text` fits `box` in at most
// `maxLines` lines; at the smallest size, the lines that fit, the last one elided.
FittedText fit(const QString &text, QFont font, const QSizeF &box, int maxLines, double maxPixels,
               double minPixels)
{
    FittedText fitted;
    // Each try is 8% smaller: 100, 92, 84.6 and so on. The first size that fits wins, and a word
    // broken in two rules a size out just as too many lines do.
    for (double pixels = maxPixels; pixels >= minPixels; pixels *= 0.92) {
        font.setPixelSize(std::max(1, int(std::floor(pixels))));
        const QFontMetricsF metrics(font);
        bool brokeWord = false;
        const QStringList lines = wrap(text, font, box.width(), &brokeWord);
        const double height = double(lines.size()) * metrics.lineSpacing();
        if (lines.size() <= maxLines && height <= box.height() && !brokeWord) {
            fitted = {font, lines, metrics.lineSpacing()};
            return fitted;
        }
    }
    font.setPixelSize(std::max(1, int(std::floor(minPixels))));
    const QFontMetricsF metrics(font);
    const int room = std::max(1, std::min(maxLines, int(box.height() / metrics.lineSpacing())));
    QStringList lines = wrap(text, font, box.width(), nullptr);
    // With 5 lines and room for 3, the first two stay and the other three are joined into the
    // third, so that eliding it shows that text is left out.
    if (lines.size() > room) {
        const QString rest = QStringList(lines.mid(room - 1)).join(QLatin1Char(' '));
        lines = lines.mid(0, room - 1);
        lines.append(rest);
    }
    for (QString &line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, box.width());
    fitted = {font, lines, metrics.lineSpacing()};
    return fitted;
}

// Answers the height used, so that the caller can put the next block right below.
double drawLines(QPainter &painter, const FittedText &text, QPointF topLeft, double width)
{
    painter.setFont(text.font);
    const QFontMetricsF metrics(text.font);
    double y = topLeft.y();
    for (const QString &line : text.lines) {
        painter.drawText(QRectF(topLeft.x(), y, width, text.lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += text.lineHeight;
    }
    return y - topLeft.y();
}

} // namespace

QPageLayout OWLabelSheet::pageLayout(const OWLabelLayout &layout)
{
    // Page sizes are given upright; a page wider than tall is the landscape form of one.
    const QSizeF size = layout.pageSize;
    // A roll label of 90 × 29 mm becomes a 29 × 90 page in landscape.
    const bool wide = size.width() > size.height();
    return QPageLayout(QPageSize(wide ? size.transposed() : size, QPageSize::Millimeter),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

OWLabelContent OWLabelContent::forItem(const Item *item)
{
    OWLabelContent label;
    label.code = item->labelCode();
    label.qrText =
        OWScannedCode::linkText(OWScannedCode::Kind::ItemLink, item->uid(), item->labelCode());
    label.name = item->name();
    // An item in no room keeps an empty place, and paintLabel() then gives its space to the name.
    if (const Room *room = item->inRoom()) {
        label.place = room->name();
        if (const Building *building = room->inBuilding())
            label.place = QStringLiteral("%1 · %2").arg(building->name(), room->name());
    }
    return label;
}

OWLabelContent OWLabelContent::forRoom(const Room *room)
{
    OWLabelContent label;
    label.code = room->labelCode();
    label.qrText =
        OWScannedCode::linkText(OWScannedCode::Kind::RoomLink, room->uid(), room->labelCode());
    label.name = room->name();
    if (const Building *building = room->inBuilding())
        label.place = building->name();
    return label;
}

OWLabelSheet::OWLabelSheet(OWLabelLayout layout, QList<OWLabelContent> labels, int startAt)
    : m_layout(std::move(layout)), m_labels(std::move(labels))
{
    // Kept within the first sheet: with 24 places, 5 skips 4, 0 skips none and 99 skips 23. A roll
    // skips nothing.
    if (!m_layout.roll)
        m_skip = std::clamp(startAt, 1, m_layout.labelsPerPage()) - 1;
}

int OWLabelSheet::pageCount() const
{
    const int perPage = m_layout.labelsPerPage();
    const int places = int(m_labels.size()) + m_skip;
    // Rounds up: 30 labels after 4 skipped places on sheets of 24 give (34 + 23) / 24 = 2. Without
    // labels there is still one page, a blank one.
    return std::max(1, (places + perPage - 1) / perPage);
}

void OWLabelSheet::paintPage(QPainter &painter, int page, double dotsPerMm) const
{
    const int perPage = m_layout.labelsPerPage();
    for (int place = 0; place < perPage; ++place) {
        // With 4 places skipped, place 3 of page 0 gives −1 and stays empty, while page 1 begins
        // at label 20.
        const int index = page * perPage + place - m_skip;
        if (index < 0 || index >= m_labels.size())
            continue;
        const OWLabelLayout::Rect r = m_layout.labelRect(place);
        paintLabel(
            painter,
            QRectF(r.x * dotsPerMm, r.y * dotsPerMm, r.width * dotsPerMm, r.height * dotsPerMm),
            m_labels[index], dotsPerMm);
    }
}

bool OWLabelSheet::print(QPagedPaintDevice &device) const
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const double dotsPerMm = device.logicalDpiX() / 25.4;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        // painter.begin() has already started the first page, so a new one is asked for only
        // between pages.
        if (page > 0 && !device.newPage())
            return false;
        paintPage(painter, page, dotsPerMm);
    }
    return painter.end();
}

bool OWLabelSheet::writePdf(const QString &path, QString *error) const
{
    OWDurableFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    {
        // The writer lives in a block of its own so that it is finished and gone before the file
        // is committed.
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Belvane"));
        writer.setTitle(QFileInfo(path).completeBaseName());
        // Set before print(), which takes its scale from the device: 600 / 25.4 is about 23.6 dots
        // per millimetre.
        writer.setResolution(600);
        writer.setPageLayout(pageLayout(m_layout));
        if (!print(writer)) {
            *error = QStringLiteral("the labels couldn’t be drawn");
            file.cancelWriting();
            return false;
        }
    }
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void OWLabelSheet::paintLabel(QPainter &painter, const QRectF &rect, const OWLabelContent &label,
                              double dotsPerMm)
{
    painter.save();
    // Keeps a text that is still too tall or wide from running into the neighbouring label.
    painter.setClipRect(rect);
    // At most 2 mm, and less on labels under 25 mm high: 0.8 mm at 10.
    const double pad = std::min(2.0 * dotsPerMm, rect.height() * 0.08);
    const QRectF inner = rect.adjusted(pad, pad, -pad, -pad);
    // The code on the left, as tall as the label allows and at most half its width.
    const double side = std::min(inner.height(), inner.width() * 0.5);
    OWQrCode::encode(label.qrText)
        .paint(painter, QRectF(inner.left(), inner.center().y() - side / 2, side, side));

    // On a 63.5 × 33.9 mm label, 59.5 × 29.9 is left inside the padding; the code takes 29.75 and
    // the text 27.75 mm of the width.
    const QRectF text(inner.left() + side + pad, inner.top(), inner.width() - side - pad,
                      inner.height());
    painter.setPen(Qt::black);
    QFont sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    sans.setBold(true);
    mono.setBold(true);
    const double minPixels = 1.6 * dotsPerMm; // about 4.5 pt
    const double largest = std::min(5.0 * dotsPerMm, text.height() / 3);
    // The code keeps its own line at the bottom; the name and the place share what is left.
    const FittedText code =
        fit(label.code, mono, QSizeF(text.width(), text.height() / 3), 1, largest, minPixels);
    const double codeHeight = double(code.lines.size()) * code.lineHeight;
    // The code is fitted first, then the place, and the name last, as each one's box depends on
    // the height the earlier ones took.
    const double above = text.height() - codeHeight - pad / 2;
    sans.setBold(false);
    const FittedText place =
        label.place.isEmpty()
            ? FittedText()
            : fit(label.place, sans, QSizeF(text.width(), above / 3), 2, largest * 0.8, minPixels);
    const double placeHeight = double(place.lines.size()) * place.lineHeight;
    sans.setBold(true);
    const FittedText name =
        fit(label.name, sans, QSizeF(text.width(), above - placeHeight), 4, largest, minPixels);
    double y = text.top();
    y += drawLines(painter, name, QPointF(text.left(), y), text.width());
    drawLines(painter, place, QPointF(text.left(), y), text.width());
    drawLines(painter, code, QPointF(text.left(), text.bottom() - codeHeight), text.width());
    painter.restore();
}
