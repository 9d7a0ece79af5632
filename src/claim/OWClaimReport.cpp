/*
 * Lays a claim out as a list of blocks and paints them page by page on a paged device. In print,
 * the build functions append blocks, paginate gives each one a page and a top, and only then does
 * a painter run the blocks' draw functions, so the page total is known from page one. Layout is in
 * points, and print scales the painter to the device. Draw functions run after the build functions
 * have returned, so they hold copies of what they need; photo loaders alone still point into the
 * model. writePdf puts file handling around print.
 */
#include "claim/OWClaimReport.h"

#include "claim/OWClaimItemFacts.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWDueDates.h"
#include "model/OWDurableFile.h"
#include "model/OWFormatting.h"
#include "model/OWItemTotals.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTextLayout>

#include <cmath>

namespace {

// Layout is in points (1/72 inch).
constexpr qreal kHeaderHeight = 28;
// Header and footer are taken off the printable height in print, and paginate fills the rest. A4
// with 36-point margins has about 770 points, so 770 - 28 - 24 = 718 remain for the body.
constexpr qreal kFooterHeight = 24;
// Width of the label column in field; values start this far from the left edge and wrap in what is
// left.
constexpr qreal kLabelWidth = 150;
constexpr qreal kRowGap = 3;
constexpr qreal kPointsPerCm = 72 / 2.54;
constexpr qreal kMainPhotoWidth = 12 * kPointsPerCm; // at least 8 cm, as asked
// 12 cm is about 340 points and 8 cm about 227. buildItemPhotos applies this minimum after the
// height limit, so a narrow main photo can become taller than kPhotoMaxHeight.
constexpr qreal kMinimumMainPhotoWidth = 8 * kPointsPerCm;
constexpr qreal kOtherPhotoWidth = 9 * kPointsPerCm;
constexpr qreal kPhotoMaxHeight = 11 * kPointsPerCm;

// A one-pixel image at 72 dpi to measure text against. One pixel is one point there, so line
// heights come out in layout units whatever device is printed on. 72 / 0.0254 rounds to 2835 dots
// per metre, which Qt turns back into 72 dpi.
QPaintDevice *pointDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(72 / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Starts from the application's font, so a QGuiApplication must exist before a report is laid out.
QFont font(qreal points, bool bold = false, bool italic = false)
{
    QFont f = QGuiApplication::font();
    f.setPointSizeF(points);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

// The font as the painter must be given it: the painter draws in points whatever the device.
QFont deviceFont(const QFont &f, const QPainter &painter)
{
    // Qt turns a point size into pixels by the device's dpi, and the painter's scale would then
    // enlarge it a second time. At 300 dpi, 12 points become 12 * 72 / 300 = 2.88; Qt makes that
    // 12 pixels, and the scale of 300 / 72 brings it to 50, a sixth of an inch.
    QFont scaled = f;
    scaled.setPointSizeF(f.pointSizeF() * 72 / qreal(painter.device()->logicalDpiY()));
    return scaled;
}

// Where a line sits in the text it was broken from, and its height in points.
struct TextLine
{
    int start;
    int length;
    qreal height;
};

// QTextLayout starts a new line at a line separator but not at a newline. Callers must cut their
// lines out of the returned text, since that is what breakLines measured.
QString withLineSeparators(QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Breaks the text into lines at most `width` wide: between words, and inside a word that is
// longer than a line, so that nothing is ever cut off.
QList<TextLine> breakLines(const QString &text, const QFont &f, qreal width,
                           QPaintDevice *device = pointDevice())
{
    QList<TextLine> lines;
    QTextLayout layout(text, f, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A column with no room left still gets a width of one, so the text wraps character by
        // character.
        line.setLineWidth(std::max<qreal>(1, width));
        lines.append({line.textStart(), line.textLength(), line.height()});
    }
    layout.endLayout();
    return lines;
}

// Draws the text wrapped into the width, from `topLeft`.
void drawWrapped(QPainter &painter, const QString &text, const QFont &f, const QPointF &topLeft,
                 qreal width)
{
    // Callers pass the unscaled font. Width and wrap mode must match the breakLines call that gave
    // the row its height, or the text can run out of its row.
    const QFont df = deviceFont(f, painter);
    QTextLayout layout(text, df, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    qreal y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max<qreal>(1, width));
        // A text layout leaves its lines at the origin unless they are moved, so each one is set
        // below those before it.
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    layout.draw(&painter, topLeft);
}

QString money(double amount)
{
    return OWFormatting::currency(amount);
}

QString dash()
{
    return QStringLiteral("—");
}

// Reads a picture with its EXIF orientation applied, no larger than `maxPixels` on its longer
// side (pictures are never enlarged).
QImage readPicture(QIODevice *device, int maxPixels)
{
    QImageReader reader(device);
    reader.setAutoTransform(true);
    // The reader reports the stored size, before the picture is turned. The Rotate90 bit is set
    // for a 270 degree turn too, so this one test tells whether width and height change places.
    QSize size = reader.size();
    if (size.isValid() && reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    if (size.isValid() && std::max(size.width(), size.height()) > maxPixels)
        reader.setScaledSize(size.scaled(maxPixels, maxPixels, Qt::KeepAspectRatio));
    // A scaled read of a rotated picture scales before it turns.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) {
        // With maxPixels 1000, a picture stored as 4000 x 3000 with a quarter turn counts as 3000
        // x 4000 and is fitted to 750 x 1000. Swapped to 1000 x 750 for the read, it comes out as
        // 750 x 1000 once turned. A picture that is small enough has no scaled size set and skips
        // this.
        QSize scaled = reader.scaledSize();
        if (scaled.isValid()) {
            scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    // Null when the data cannot be decoded; the draw functions test for that before they paint.
    return reader.read();
}

// Gives the size as displayed, so the aspect ratio worked out from it fits the picture that
// readPicture returns later. Invalid when the size cannot be told.
QSize pictureSize(QIODevice *device)
{
    QImageReader reader(device);
    reader.setAutoTransform(true);
    QSize size = reader.size();
    if (size.isValid() && reader.transformation() & QImageIOHandler::TransformationRotate90)
        size.transpose();
    return size;
}

// One piece of the report that is never split across pages.
struct Block
{
    // In points. Full-page blocks leave it at 0, and paginate and print use the body height for
    // them instead.
    qreal height = 0;
    // Gets the block's rectangle in points, its top counted from the top of the page body. It must
    // be set, because print calls it for every block and an empty std::function throws.
    std::function<void(QPainter &, const QRectF &)> draw;
    bool newPage = false;  // starts a page of its own
    bool fullPage = false; // takes the whole page body (a receipt's page)
};

} // namespace

// The blocks in reading order and, once paginate has run, their places on the pages. Set width
// before adding text, which is wrapped to it at once, and bodyHeight before photos are added or
// pages are made.
class OWClaimLayout
{
public:
    qreal width = 0;
    qreal bodyHeight = 0;
    QList<Block> blocks;
    // Points to a block by its index in blocks; top is measured from the top of the page body.
    struct Placed
    {
        qsizetype block;
        qreal top;
    };
    QList<QList<Placed>> pages;

    void add(Block block) { blocks.append(std::move(block)); }

    void spacer(qreal height)
    {
        add({height, [](QPainter &, const QRectF &) {}});
    }

    // Text of one font across the width, one block a line so that pages break between lines.
    void paragraph(const QString &text, const QFont &f, qreal indent = 0, bool newPage = false)
    {
        const QString laid = withLineSeparators(text);
        const QList<TextLine> lines = breakLines(laid, f, width - indent);
        // Only the first line may carry the newPage flag; on every line it would put each line on
        // a page of its own.
        bool first = true;
        for (const TextLine &line : lines) {
            const QString part = laid.mid(line.start, line.length);
            // drawText at a point takes the baseline, not the top, so the ascent is added. It is
            // measured with the unscaled font on the 72 dpi device to get it in points.
            add({line.height,
                 [part, f, indent](QPainter &p, const QRectF &r) {
                     p.setFont(deviceFont(f, p));
                     p.drawText(QPointF(r.left() + indent,
                                        r.top() + QFontMetricsF(f, pointDevice()).ascent()),
                                part);
                 },
                 newPage && first});
            first = false;
        }
    }

    // A label and its value: the label in its column, the value wrapping beside it; a long
    // value continues line by line, on the next page when it must.
    void field(const QString &label, const QString &value, bool prominent = false)
    {
        const QFont labelFont = font(prominent ? 12 : 9.5, true);
        const QFont valueFont = font(prominent ? 12 : 9.5, prominent);
        // An empty value becomes a dash, so callers can pass what they have and the row still
        // appears with its label.
        const QString laid = withLineSeparators(value.isEmpty() ? dash() : value);
        const QList<TextLine> lines = breakLines(laid, valueFont, width - kLabelWidth);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString part = laid.mid(lines[i].start, lines[i].length);
            const QString shownLabel = i == 0 ? label : QString();
            // The gap follows the last line only, which keeps a wrapped value together: three
            // lines of 12 points make blocks of 12, 12 and 15.
            const bool last = i == lines.size() - 1;
            add({lines[i].height + (last ? kRowGap : 0),
                 [part, shownLabel, labelFont, valueFont](QPainter &p, const QRectF &r) {
                     const qreal ascent = QFontMetricsF(valueFont, pointDevice()).ascent();
                     if (!shownLabel.isEmpty()) {
                         p.setFont(deviceFont(labelFont, p));
                         // Eight points of the label column stay free as a gap before the value.
                         p.drawText(QRectF(r.left(), r.top(), kLabelWidth - 8, r.height()),
                                    Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                                    shownLabel);
                     }
                     p.setFont(deviceFont(valueFont, p));
                     p.drawText(QPointF(r.left() + kLabelWidth, r.top() + ascent), part);
                 }});
        }
    }

    void rule()
    {
        add({8, [](QPainter &p, const QRectF &r) {
                 QPen pen{QColor(Qt::darkGray)};
                 pen.setWidthF(0.5);
                 p.setPen(pen);
                 p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
                 p.setPen(Qt::black);
             }});
    }

    // Places the blocks in order, starting from empty pages each time. With a body of 718 points,
    // a 12-point block at y = 710 would end at 722, so it goes to the top of the next page.
    void paginate()
    {
        pages.clear();
        pages.append(QList<Placed>());
        qreal y = 0;
        for (qsizetype i = 0; i < blocks.size(); ++i) {
            const Block &block = blocks[i];
            // A break is made only on a page that already holds something. A first block that asks
            // for a new page therefore stays on page one, and a block taller than the body leaves
            // no blank page before it.
            const bool pageEmpty = pages.last().isEmpty();
            if (!pageEmpty && (block.newPage || block.fullPage || y + block.height > bodyHeight)) {
                pages.append(QList<Placed>());
                y = 0;
            }
            pages.last().append(Placed{i, y});
            // A full-page block uses up the body, so the next block that has a height opens a new
            // page.
            y += block.fullPage ? bodyHeight : block.height;
        }
    }
};

OWClaimReport::OWClaimReport(OWClaimScope scope, OWClaimDetails details)
    : m_scope(std::move(scope)), m_details(std::move(details))
{
}

OWClaimReport::~OWClaimReport() = default;

// Letter or A4 by the territory of the default locale, with margins of half an inch (36 points).
QPageLayout OWClaimReport::defaultPageLayout()
{
    const QLocale::Territory territory = QLocale().territory();
    const bool letter = territory == QLocale::UnitedStates || territory == QLocale::Canada;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

// 0 until print has paginated a layout. After that it is the count from the latest layout, even if
// drawing it failed or was stopped.
int OWClaimReport::pageCount() const
{
    return m_layout ? int(m_layout->pages.size()) : 0;
}

// Prints into the file and commits it only when every page was drawn. When progress stops the job,
// this returns false and print leaves an empty error text.
bool OWClaimReport::writePdf(const QString &path, QString *error,
                             const std::function<bool(int, int)> &progress)
{
    OWDurableFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        // Both texts go in with a single arg call, so a percent sign and digit in the path are not
        // taken for a place marker.
        if (error)
            *error = tr("The file “%1” could not be written: %2").arg(path, file.errorString());
        return false;
    }
    bool printed = false;
    {
        // The writer works on the file, so this inner scope makes it go before the file is
        // committed or cancelled.
        QPdfWriter writer(&file);
        writer.setResolution(kPrintDpi);
        writer.setPageLayout(defaultPageLayout());
        writer.setCreator(QStringLiteral("Belvane"));
        writer.setTitle(tr("Claim Report: %1").arg(m_scope.title));
        printed = print(&writer, error, progress);
    } // the writer finishes the document when it goes
    if (!printed) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = tr("The file “%1” could not be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

// Goes in first and so needs no newPage flag. Without a building in the scope, the title stands
// alone above the policy answers.
void OWClaimReport::buildCover(OWClaimLayout &layout) const
{
    layout.paragraph(tr("Insurance Claim Inventory"), font(22, true));
    layout.spacer(6);
    layout.paragraph(m_scope.title, font(14));
    if (m_scope.building) {
        layout.paragraph(m_scope.building->name(), font(12, true));
        if (!m_scope.building->address().isEmpty())
            layout.paragraph(m_scope.building->address(), font(10));
    }
    layout.spacer(18);
    layout.paragraph(tr("POLICY AND LOSS"), font(10, true));
    layout.rule();
    layout.field(tr("Policyholder"), m_details.policyholder);
    layout.field(tr("Policy number"), m_details.policyNumber);
    layout.field(tr("Insurer"), m_details.insurer);
    // A QDateTime needs a time of day. Noon exists on every date, while midnight can be skipped
    // where the clocks change.
    layout.field(tr("Date of loss"),
                 m_details.lossDate.isValid()
                     ? OWFormatting::longDate(QDateTime(m_details.lossDate, QTime(12, 0)))
                     : QString());
    layout.field(tr("Kind of loss"), m_details.lossKind);
    layout.field(tr("Prepared on"), OWFormatting::longDate(OWClock::now()));
    layout.spacer(18);
    OWItemTotals totals;
    for (const Item *item : m_scope.allItems())
        totals.add(item);
    layout.paragraph(tr("TOTALS"), font(10, true));
    layout.rule();
    layout.field(tr("Items"), QLocale().toString(totals.items));
    layout.field(tr("Quantity"), QLocale().toString(totals.quantity));
    layout.field(tr("Value paid"), money(totals.value));
    layout.field(tr("Replacement total"), money(totals.replacementValue));
    // With 10 items of which 7 have a replacement cost, the note counts 10 - 7 = 3, so that the
    // total is not read as covering everything.
    if (totals.itemsWithReplacementValue < totals.items)
        layout.paragraph(tr("%n item(s) without a replacement cost are not in the replacement "
                            "total.",
                            nullptr, int(totals.items - totals.itemsWithReplacementValue)),
                         font(9, false, true));
}

void OWClaimReport::buildSummary(OWClaimLayout &layout) const
{
    layout.paragraph(tr("Summary by Room"), font(16, true), 0, true);
    layout.spacer(8);
    const qreal w = layout.width;
    // Room, items, quantity, value paid, replacement total; the room's name wraps.
    const qreal numberColumn = 60, moneyColumn = 110;
    // The room column gets what the other four leave. On A4, 523 - 2 * 60 - 2 * 110 = 183 points.
    const qreal roomWidth = w - 2 * numberColumn - 2 * moneyColumn;
    // Adds one table row as a single block, so a row is not split between pages. Its height is
    // that of the wrapped room name plus a gap above and below; the other cells stand beside the
    // name's first line.
    auto row = [&layout, w, roomWidth, numberColumn, moneyColumn](const QStringList &cells,
                                                                  bool bold) {
        const QFont f = font(9.5, bold);
        const QString room = withLineSeparators(cells.value(0));
        const QList<TextLine> lines = breakLines(room, f, roomWidth - 6);
        qreal height = kRowGap * 2;
        for (const TextLine &line : lines)
            height += line.height;
        // The row is drawn long after buildSummary has returned, so its data is captured by value.
        // The helper itself may refer to layout, as it runs only while the table is built.
        layout.add(
            {height, [cells, f, room, roomWidth, numberColumn, moneyColumn, w,
                      bold](QPainter &p, const QRectF &r) {
                 p.setFont(deviceFont(f, p));
                 drawWrapped(p, room, f, QPointF(r.left(), r.top() + kRowGap), roomWidth - 6);
                 const qreal widths[] = {numberColumn, numberColumn, moneyColumn, moneyColumn};
                 qreal x = r.left() + roomWidth;
                 for (int c = 1; c < 5; ++c) {
                     p.setFont(deviceFont(f, p));
                     p.drawText(
                         QRectF(x, r.top() + kRowGap, widths[c - 1] - 4, r.height() - kRowGap),
                         Qt::AlignRight | Qt::AlignTop, cells.value(c));
                     x += widths[c - 1];
                 }
                 // Bold marks the heading and the total row; both get a line along their top edge.
                 if (bold) {
                     QPen pen(Qt::black);
                     pen.setWidthF(0.75);
                     p.setPen(pen);
                     p.drawLine(r.topLeft(), QPointF(r.left() + w, r.top()));
                 }
             }});
    };
    row({tr("Room"), tr("Items"), tr("Quantity"), tr("Value paid"), tr("Replacement")}, true);
    OWItemTotals grand;
    for (const OWClaimScope::RoomItems &room : m_scope.rooms) {
        OWItemTotals totals;
        for (const Item *item : room.items)
            totals.add(item);
        // The last row is made from the same room sums as the rows above it, so the table agrees
        // with itself.
        grand.add(totals);
        row({room.roomName, QLocale().toString(totals.items), QLocale().toString(totals.quantity),
             money(totals.value), money(totals.replacementValue)},
            false);
    }
    row({tr("Total"), QLocale().toString(grand.items), QLocale().toString(grand.quantity),
         money(grand.value), money(grand.replacementValue)},
        true);
}

// Gives each item a page of its own to start on. A serial number is set large under the name and
// shows up again in its usual place among the details from buildItemFields.
void OWClaimReport::buildItemSection(OWClaimLayout &layout, const Item *item, int number) const
{
    // The name is put in last, so a percent sign and digit in it stay as typed.
    layout.paragraph(tr("%1. %2").arg(number).arg(item->name()), font(16, true), 0, true);
    const QString serial = OWClaimItemFacts::serialNumber(item);
    if (!serial.isEmpty()) {
        layout.spacer(4);
        layout.field(tr("Serial Number"), serial, true);
    }
    layout.rule();
    buildItemFields(layout, item);
    buildItemPhotos(layout, item);
    buildItemService(layout, item);
    // Receipts come last because their full-page blocks end the page; fields added after them
    // would land on a page apart from the rest.
    buildItemReceipts(layout, item);
}

void OWClaimReport::buildItemService(OWClaimLayout &layout, const Item *item) const
{
    // Insurers ask whether an appliance was looked after: each task, and when it was done.
    const QList<MaintenanceTask *> tasks = item->containsMaintenanceTasks();
    if (tasks.isEmpty())
        return;
    layout.spacer(8);
    layout.paragraph(tr("SERVICE HISTORY"), font(10, true));
    layout.rule();
    const QDateTime now = OWClock::now();
    for (const MaintenanceTask *task : tasks) {
        const QList<MaintenanceRecord *> records = task->containsRecords();
        QString summary;
        // "last on" takes the final record in the list, so it depends on containsRecords giving
        // the oldest first.
        if (records.isEmpty())
            summary = tr("never recorded as done");
        else if (records.size() == 1)
            summary = tr("done once, on %1").arg(Item::displayDateForDate(records.first()->date()));
        else
            summary = tr("done %1 times, last on %2")
                          .arg(QString::number(records.size()),
                               Item::displayDateForDate(records.last()->date()));
        summary +=
            tr("; next due %1").arg(Item::displayDateForDate(OWDueDates::nextDue(*task, now)));
        layout.field(task->title(), summary, true);
        // One row per record, with only the parts it has. A record with no cost, note or file has
        // an empty value, which field shows as a dash.
        for (const MaintenanceRecord *record : records) {
            QStringList parts;
            if (record->hasCost())
                parts << money(record->cost());
            if (!record->note().isEmpty())
                parts << record->note();
            if (const Attachment *invoice = record->invoice())
                parts << tr("file: %1").arg(invoice->name());
            layout.field(Item::displayDateForDate(record->date()),
                         parts.join(QStringLiteral(" · ")));
        }
        // With a single record, the total would only repeat its cost.
        if (records.size() > 1)
            layout.field(tr("Total cost"), money(task->totalCost()));
    }
}

void OWClaimReport::buildItemFields(OWClaimLayout &layout, const Item *item) const
{
    layout.field(tr("Room"), item->inRoom() ? item->inRoom()->name() : QString());
    const Type *type = item->isType();
    layout.field(tr("Type"), type ? type->name() : QString());
    // A detail with a label but no value is kept and shows a dash. A value whose label is empty,
    // as when the item has no type, appears as "Detail 3" or the like; a detail with neither is
    // left out.
    for (int n = 1; n <= 4; ++n) {
        const QString label = type ? type->attributename(n) : QString();
        if (label.isEmpty() && item->attribute(n).isEmpty())
            continue;
        layout.field(label.isEmpty() ? tr("Detail %1").arg(n) : label, item->attribute(n));
    }
    layout.field(tr("Quantity"), QLocale().toString(item->quantity()));
    layout.field(tr("Date acquired"), item->displayDate());
    const std::optional<int> age = OWClaimItemFacts::ageInYears(item);
    // An age of 0 is a known age and is printed. Only a missing one gives the dash.
    layout.field(tr("Age"), age ? tr("%n year(s)", nullptr, *age) : QString());
    layout.field(tr("Price paid (each)"), item->displayValue());
    // For a single piece, the total would repeat the price above.
    if (item->quantity() > 1 && item->hasValue())
        layout.field(tr("Price paid (all)"), money(item->totalValue().value_or(0)));
    layout.field(tr("Purchased from"), item->purchasePlace());
    layout.field(tr("Replacement cost (each)"), item->displayReplacementValue());
    layout.field(tr("Replacement total"), item->hasReplacementValue()
                                              ? money(item->totalReplacementValue().value_or(0))
                                              : QString());
    layout.field(tr("Condition"), item->displayCondition());
    // Without a warranty, all three rows are left out instead of showing three dashes.
    if (item->warrantyB() != Item::NoWarranty) {
        layout.field(tr("Warranty ends"), item->displayWarrantyExpiration());
        layout.field(tr("Warranty provider"), item->warrantyProvider());
        layout.field(tr("Warranty contact"), item->warrantyContact());
    }
    QStringList tags;
    for (const Tag *tag : item->containsTags())
        tags.append(tag->name());
    tags.sort();
    if (!tags.isEmpty())
        layout.field(tr("Tags"), tags.join(QStringLiteral(", ")));
    if (!item->notes().isEmpty())
        layout.field(tr("Notes"), item->notes());
}

void OWClaimReport::buildItemPhotos(OWClaimLayout &layout, const Item *item) const
{
    const QList<OWClaimItemFacts::Photo> photos = OWClaimItemFacts::photos(item);
    if (photos.isEmpty())
        return;
    layout.spacer(8);
    layout.paragraph(photos.size() == 1 ? tr("PHOTO") : tr("PHOTOS"), font(10, true));
    layout.rule();
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const OWClaimItemFacts::Photo &photo = photos[i];
        // Read here for the size alone, then let go. The draw function reads the bytes again, so
        // the layout does not hold every photo in memory at once.
        QByteArray bytes = photo.bytes();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        const QSize size = pictureSize(&buffer);
        // A photo whose size cannot be told is left out. This also keeps zero out of the divisions
        // below.
        if (!size.isValid() || size.isEmpty())
            continue;
        const qreal aspect = qreal(size.width()) / size.height();
        const qreal maxWidth = std::min(layout.width, i == 0 ? kMainPhotoWidth : kOtherPhotoWidth);
        // A 3:2 main photo gets min(340, 312 * 1.5) = 340 points and a height of 227. An upright
        // 2:3 one gets 312 * 0.667 = 208, is raised to 227 by the minimum, and stands 340 high.
        qreal w = std::min(maxWidth, kPhotoMaxHeight * aspect);
        if (i == 0)
            w = std::min(layout.width, std::max(w, kMinimumMainPhotoWidth));
        qreal h = w / aspect;
        // The 40 points kept free cover the caption (14) and the gap (8), so the block fits on one
        // page. This limit comes last and can take the main photo below its minimum width.
        if (h > layout.bodyHeight - 40) {
            h = layout.bodyHeight - 40;
            w = h * aspect;
        }
        const QString caption = photo.caption;
        const qreal captionHeight = caption.isEmpty() ? 0 : 14;
        // Copied because the photos list ends with this function, before anything is drawn.
        auto load = photo.bytes;
        layout.add({h + captionHeight + 8, [load, w, h, caption](QPainter &p, const QRectF &r) {
                        QByteArray data = load();
                        QBuffer device(&data);
                        device.open(QIODevice::ReadOnly);
                        // Enough pixels for print resolution and no more: a longer side of 144
                        // points is two inches, so 2 * kPrintDpi pixels.
                        const int pixels = int(std::ceil(std::max(w, h) / 72 * kPrintDpi));
                        const QImage image = readPicture(&device, pixels);
                        const QRectF target(r.left(), r.top(), w, h);
                        // If the picture cannot be decoded now, its space stays empty but the
                        // caption is still drawn.
                        if (!image.isNull())
                            p.drawImage(target, image);
                        if (!caption.isEmpty()) {
                            const QFont f = font(9, false, true);
                            p.setFont(deviceFont(f, p));
                            p.drawText(QRectF(r.left(), r.top() + h + 2, r.width(), 14),
                                       Qt::AlignLeft | Qt::AlignTop, caption);
                        }
                    }});
    }
}

void OWClaimReport::buildItemReceipts(OWClaimLayout &layout, const Item *item) const
{
    const QList<OWClaimItemFacts::Receipt> receipts = OWClaimItemFacts::receipts(item);
    if (receipts.isEmpty())
        return;
    layout.spacer(8);
    layout.paragraph(tr("RECEIPTS AND PROOF OF OWNERSHIP"), font(10, true));
    layout.rule();
    for (const OWClaimItemFacts::Receipt &receipt : receipts) {
        // A missing file also has the kind Other, so its row ends in "the file is missing (file,
        // not shown)".
        const QString size = receipt.size < 0 ? tr("the file is missing")
                                              : QLocale().formattedDataSize(receipt.size);
        QString kind;
        switch (receipt.kind) {
        case OWClaimItemFacts::Receipt::Image:
            kind = tr("picture, placed on its own page");
            break;
        case OWClaimItemFacts::Receipt::Pdf:
            kind = tr("PDF, its pages placed after this one");
            break;
        case OWClaimItemFacts::Receipt::Other:
            kind = tr("file, not shown");
            break;
        }
        layout.field(receipt.name, tr("%1 (%2)").arg(size, kind));
    }
    const QString itemName = item->name();
    // A second pass, so that the whole list stands together before the first full page breaks it
    // off. The pages follow in the order of the list.
    for (const OWClaimItemFacts::Receipt &receipt : receipts) {
        if (receipt.size < 0)
            continue;
        if (receipt.kind == OWClaimItemFacts::Receipt::Image) {
            const QString title = tr("Receipt for %1: %2").arg(itemName, receipt.name);
            const QString path = receipt.path;
            Block block;
            block.fullPage = true;
            block.draw = [path, title](QPainter &p, const QRectF &r) {
                p.setFont(deviceFont(font(10, true), p));
                p.drawText(QRectF(r.left(), r.top(), r.width(), 16), Qt::AlignLeft, title);
                // Opened only when the page is drawn. If that fails, the page keeps its title and
                // is otherwise blank.
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return;
                // The top 20 points belong to the title, and the picture is fitted into the rest.
                const QRectF area(r.left(), r.top() + 20, r.width(), r.height() - 20);
                const int pixels =
                    int(std::ceil(std::max(area.width(), area.height()) / 72 * kPrintDpi));
                const QImage image = readPicture(&file, pixels);
                if (image.isNull())
                    return;
                const QSizeF fitted = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(area.topLeft(), fitted), image);
            };
            layout.add(block);
        } else if (receipt.kind == OWClaimItemFacts::Receipt::Pdf) {
            // Opened here only to count the pages. A PDF that does not load adds none, but its row
            // in the list remains.
            QPdfDocument document;
            if (document.load(receipt.path) != QPdfDocument::Error::None)
                continue;
            const int pages = document.pageCount();
            const QString path = receipt.path;
            for (int page = 0; page < pages; ++page) {
                const QString title = tr("Receipt for %1: %2, page %3 of %4")
                                          .arg(itemName, receipt.name)
                                          .arg(page + 1)
                                          .arg(pages);
                Block block;
                block.fullPage = true;
                block.draw = [path, page, title](QPainter &p, const QRectF &r) {
                    p.setFont(deviceFont(font(10, true), p));
                    p.drawText(QRectF(r.left(), r.top(), r.width(), 16), Qt::AlignLeft, title);
                    // Loaded again for each page, since the document used for counting is gone by
                    // now and the block keeps just the path and page number.
                    QPdfDocument pdf;
                    if (pdf.load(path) != QPdfDocument::Error::None)
                        return;
                    const QRectF area(r.left(), r.top() + 20, r.width(), r.height() - 20);
                    // An A4 receipt of 595 x 842 points in an area of 523 x 698 is fitted to about
                    // 493 x 698. The pixel size then follows from those points at kPrintDpi.
                    const QSizeF fitted =
                        pdf.pagePointSize(page).scaled(area.size(), Qt::KeepAspectRatio);
                    const QSize pixels = (fitted / 72 * kPrintDpi).toSize();
                    const QImage image = pdf.render(page, pixels);
                    if (!image.isNull())
                        p.drawImage(QRectF(area.topLeft(), fitted), image);
                    // The outline shows where the receipt's page ends on the white paper. It is
                    // drawn even when the page could not be rendered.
                    QPen pen{QColor(Qt::gray)};
                    pen.setWidthF(0.5);
                    p.setPen(pen);
                    p.drawRect(QRectF(area.topLeft(), fitted));
                    p.setPen(Qt::black);
                };
                layout.add(block);
            }
        }
    }
}

// Counts from the top of the printable area, so print calls it after scaling but before moving
// down to the body. Header text ends at 18, its line is at 23 and the body starts at 28.
void OWClaimReport::drawPageFrame(QPainter &painter, int page, int pages) const
{
    const qreal w = m_layout->width;
    const QFont f = font(8.5);
    const QFont bold = font(8.5, true);
    painter.setPen(Qt::black);
    const QRectF header(0, 0, w, kHeaderHeight - 10);
    painter.setFont(deviceFont(bold, painter));
    painter.drawText(header, Qt::AlignLeft | Qt::AlignBottom,
                     m_scope.building ? m_scope.building->name() : m_scope.title);
    // This font stays set for the footer texts below.
    painter.setFont(deviceFont(f, painter));
    QString right = tr("Claim Report");
    if (!m_details.policyNumber.isEmpty())
        right = tr("Claim Report, policy %1").arg(m_details.policyNumber);
    painter.drawText(header, Qt::AlignRight | Qt::AlignBottom, right);
    QPen pen{QColor(Qt::darkGray)};
    pen.setWidthF(0.5);
    painter.setPen(pen);
    painter.drawLine(QPointF(0, kHeaderHeight - 5), QPointF(w, kHeaderHeight - 5));
    // With a body of 718 points the footer starts at 28 + 718 = 746: its line is at 751 and its
    // text runs from 755 to 770, the end of the printable area.
    const qreal footerTop = kHeaderHeight + m_layout->bodyHeight;
    painter.drawLine(QPointF(0, footerTop + 5), QPointF(w, footerTop + 5));
    painter.setPen(Qt::black);
    const QRectF footer(0, footerTop + 9, w, kFooterHeight - 9);
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop,
                     tr("Printed %1").arg(OWFormatting::longDate(OWClock::now())));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignTop,
                     tr("Page %1 of %2").arg(page).arg(pages));
}

// Builds a fresh layout for the device's page and paints it. On failure it returns false with the
// reason in error, if one was given.
bool OWClaimReport::print(QPagedPaintDevice *device, QString *error,
                          const std::function<bool(int, int)> &progress)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QRectF paint = device->pageLayout().paintRect(QPageLayout::Point);
    m_layout = std::make_unique<OWClaimLayout>();
    m_layout->width = paint.width();
    m_layout->bodyHeight = paint.height() - kHeaderHeight - kFooterHeight;
    // Checked before anything is laid out. A4 passes with about 523 x 718; A6, some 298 points
    // wide, is refused.
    if (m_layout->width < 300 || m_layout->bodyHeight < 300)
        return fail(tr("The page is too small for the claim report."));

    buildCover(*m_layout);
    buildSummary(*m_layout);
    int number = 0;
    for (const OWClaimScope::RoomItems &room : m_scope.rooms) {
        for (const Item *item : room.items)
            buildItemSection(*m_layout, item, ++number);
    }
    // Needs every block in place, and must come before painting, because the page total in each
    // footer is taken from it.
    m_layout->paginate();

    QPainter painter;
    if (!painter.begin(device))
        return fail(tr("The claim report could not be drawn on this device."));
    // From points to device units: at 300 dpi, one point is 300 / 72, about 4.17 units.
    const qreal scale = device->logicalDpiX() / 72.0;
    const int pages = int(m_layout->pages.size());
    for (int page = 0; page < pages; ++page) {
        // begin has already opened the first page, so a new one is asked for from the second on.
        if (page > 0 && !device->newPage()) {
            painter.end();
            return fail(tr("The claim report could not be written."));
        }
        // Undone at the end of each page; otherwise scale and shift would pile up from page to
        // page.
        painter.save();
        painter.scale(scale, scale);
        drawPageFrame(painter, page + 1, pages);
        painter.translate(0, kHeaderHeight);
        for (const OWClaimLayout::Placed &placed : std::as_const(m_layout->pages[page])) {
            const Block &block = m_layout->blocks[placed.block];
            const qreal height = block.fullPage ? m_layout->bodyHeight : block.height;
            // Each block starts with a black pen and leaves no font or pen setting behind for the
            // next one.
            painter.save();
            painter.setPen(Qt::black);
            block.draw(painter, QRectF(0, placed.top, m_layout->width, height));
            painter.restore();
        }
        painter.restore();
        // Told of each page once it is drawn. An answer of false stops the job with an empty error
        // text, which lets the caller tell a stop from a failure.
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            return fail(QString());
        }
    }
    if (!painter.end())
        return fail(tr("The claim report could not be written."));
    return true;
}
