/*
 * Lays out one report row and paints it, using child labels mainly as holders of text, font and
 * position. All positions come from arrange(), which the constructor and resizeEvent() reach
 * through layoutFields() and which heightForWidth() calls for the height it answers. render()
 * computes no positions of its own: it reads the geometry the last arrange() left, so the view
 * must have been laid out at its current size first. Wrapped texts are measured and drawn by the
 * same layOut() helper, on a 96 dpi image when measuring and on the painter's device when drawing.
 */
#include "report/OWReportCellView.h"

#include "report/OWReportImageView.h"

#include <QImage>
#include <QLabel>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace {

constexpr int kMargin = 8;
constexpr int kNumberWidth = 44;
constexpr int kValueWidth = 200;
constexpr int kLineGap = 2;
constexpr qreal kTextLine = 18, kSmallLine = 15;

// A device of the report's unit, 96 dots an inch, on which texts are measured.
QPaintDevice *reportUnitDevice()
{
    // Built once, on the first call, and shared by later measurements. 96 / 0.0254 is 3779.5,
    // rounded to 3780 dots per metre, which Qt turns back into 96 dots an inch.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMeter = int(std::lround(OWReportCellView::kUnitsPerInch / 0.0254));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

// Lays the text out in lines at most `width` wide, breaking between words and, for a word
// longer than the line, inside it; answers the height of the lines.
qreal layOut(QTextLayout &layout, qreal width)
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    qreal height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A column squeezed to no width still gets lines one unit wide, so the layout has a
        // positive width to break at.
        line.setLineWidth(std::max<qreal>(1, width));
        // Each line starts where the previous one ended. These positions stay in the layout, and
        // render() later draws from them.
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout.endLayout();
    return height;
}

// QTextLayout lays out a single paragraph and does not break at a newline character, only at a
// line separator. The text is a copy, so the label keeps its own.
QString withLineSeparators(QString text)
{
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return text;
}

// Height to reserve for a label's text at that width; an empty label takes none. Text measured at
// 30 units reserves 30 * 1.04 + 1 = 32.2, rounded up to 33.
qreal wrappedHeight(const QLabel *label, qreal width)
{
    if (label->text().isEmpty())
        return 0;
    QTextLayout layout(withLineSeparators(label->text()), label->font(), reportUnitDevice());
    // A little more than measured: the printer's font metrics may differ from the unit
    // device's by a fraction of a line.
    return std::ceil(layOut(layout, width) * 1.04 + 1);
}

} // namespace

OWReportCellView::OWReportCellView(const QString &identifier, QWidget *parent)
    : QWidget(parent), m_identifier(identifier)
{
    setObjectName(identifier);
    m_itemNumberField = field("itemNumberField", 10, false, Qt::AlignRight | Qt::AlignTop);
    m_roomNameField = field("roomNameField", 14, true, Qt::AlignLeft | Qt::AlignVCenter);
    m_itemNameField = field("itemNameField", 11, true, Qt::AlignLeft | Qt::AlignTop);
    m_itemValueField = field("itemValueField", 11, false, Qt::AlignRight | Qt::AlignTop);
    m_itemPurchaseDateField =
        field("itemPurchaseDateField", 9, false, Qt::AlignLeft | Qt::AlignTop);
    m_itemLocationField = field("itemLocationField", 9, false, Qt::AlignLeft | Qt::AlignTop);
    m_itemClaimField = field("itemClaimField", 9, false, Qt::AlignLeft | Qt::AlignTop);
    m_itemDetailsField = field("itemDetailsField", 9, false, Qt::AlignLeft | Qt::AlignTop);
    m_itemNotesField = field("itemNotesField", 9, false, Qt::AlignLeft | Qt::AlignTop);
    // The word wrap flag also steers render(): these six are drawn as whole wrapped lines, while
    // the number, value and date are drawn clipped to their rectangles.
    for (QLabel *wrapped : {m_roomNameField, m_itemNameField, m_itemLocationField, m_itemClaimField,
                            m_itemDetailsField, m_itemNotesField})
        wrapped->setWordWrap(true);
    QFont notesFont = m_itemNotesField->font();
    notesFont.setItalic(true);
    m_itemNotesField->setFont(notesFont);
    m_imageViewField = new OWReportImageView(this);
    m_imageViewField->setObjectName(QStringLiteral("imageViewField"));
    // Must come last, because arrange() uses every label and the image view.
    layoutFields();
}

// Makes a label owned by this view through its parent. The point size is meant for 96 dots an
// inch; render() converts it for the device it paints on.
QLabel *OWReportCellView::field(const char *name, qreal pointSize, bool bold,
                                Qt::Alignment alignment)
{
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->setAlignment(alignment);
    return label;
}

void OWReportCellView::resizeEvent(QResizeEvent *)
{
    layoutFields();
}

void OWReportCellView::layoutFields()
{
    arrange(width(), height());
}

// Measuring also moves the fields: they stay placed for this width and minimum until
// layoutFields() or a resize places them again.
qreal OWReportCellView::heightForWidth(qreal width, qreal minimum)
{
    return std::max(minimum, arrange(width, minimum));
}

// Columns from left to right are number, photo, then texts with the value at the right edge. For w
// = 540 the photo starts at 52, the texts at 52 + 72 + 16 = 140 and the value at 540 - 8 - 200 =
// 332, which leaves the name 184 and the lines below it 392. `h` only stretches the room name and
// limits the photo; it does not enter the answer.
qreal OWReportCellView::arrange(qreal w, qreal h)
{
    // Negative sizes, which a narrow row can produce, become zero. toAlignedRect() then grows the
    // rectangle outwards to whole pixels, so no part of the computed area is lost.
    auto place = [](QLabel *label, qreal x, qreal y, qreal width, qreal height) {
        label->setGeometry(
            QRectF(x, y, std::max<qreal>(0, width), std::max<qreal>(0, height)).toAlignedRect());
    };
    place(m_itemNumberField, 0, kMargin + 1, kNumberWidth, kTextLine);
    const qreal left = kNumberWidth + kMargin;
    const qreal roomWidth = std::max<qreal>(0, w - left - kMargin);
    const qreal roomHeight = wrappedHeight(m_roomNameField, roomWidth);
    // The room name spans the whole row so that it can be centred vertically in it.
    place(m_roomNameField, left, 0, roomWidth, std::max(h, roomHeight + 2 * kMargin));
    m_imageViewField->setGeometry(
        QRectF(left, kMargin, kPhotoSide, std::min<qreal>(kPhotoSide, h - 2 * kMargin))
            .toAlignedRect());
    const qreal textLeft = left + kPhotoSide + 2 * kMargin;
    // In a narrow row the value stops at the start of the texts instead of sliding over the photo,
    // and the name's width falls to zero.
    const qreal valueLeft = std::max(textLeft, w - kMargin - kValueWidth);
    const qreal textWidth = std::max<qreal>(0, valueLeft - kMargin - textLeft);
    const qreal fullWidth = std::max<qreal>(0, w - kMargin - textLeft);
    // Two lines are reserved even for a short name, so the lines below start at the same height in
    // rows whose names fit in 36 units.
    const qreal nameHeight = std::max(2 * kTextLine, wrappedHeight(m_itemNameField, textWidth));
    place(m_itemNameField, textLeft, kMargin, textWidth, nameHeight);
    place(m_itemValueField, valueLeft, kMargin, w - kMargin - valueLeft, kTextLine);
    qreal top = kMargin + nameHeight + kLineGap;
    place(m_itemPurchaseDateField, textLeft, top, fullWidth, kSmallLine);
    top += kSmallLine;
    for (QLabel *label :
         {m_itemLocationField, m_itemClaimField, m_itemDetailsField, m_itemNotesField}) {
        // An empty field takes no height, so the fields after it move up and leave no gap.
        qreal height =
            label->text().isEmpty() ? 0 : std::max(kSmallLine, wrappedHeight(label, fullWidth));
        if (label == m_itemLocationField)
            height = std::max(kSmallLine, height); // its line is kept even when empty
        place(label, textLeft, top, fullWidth, height);
        top += height;
    }
    // With a name of up to two lines and only the date and location lines, this is 8 + 36 + 2 + 15
    // + 15 + 8 = 84. A photo raises it to 72 + 16 = 88.
    qreal needed = top + kMargin;
    if (!m_roomNameField->text().isEmpty())
        needed = std::max(needed, roomHeight + 2 * kMargin);
    if (!m_imageViewField->image().isNull())
        needed = std::max<qreal>(needed, kPhotoSide + 2 * kMargin);
    return needed;
}

void OWReportCellView::render(QPainter &painter, const QRectF &target, bool forPrint)
{
    // The size divides the target's size below, so a view without an area cannot be drawn.
    if (width() <= 0 || height() <= 0)
        return;
    // From here on the painter works in the view's own coordinates, so the labels' geometry can be
    // used unchanged.
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width(), target.height() / height());
    // Fonts are sized in points of the report's unit, whatever the device's resolution.
    const qreal fontScale = kUnitsPerInch / qreal(painter.device()->logicalDpiY());
    const QList<QLabel *> fields = {m_itemNumberField, m_roomNameField,         m_itemNameField,
                                    m_itemValueField,  m_itemPurchaseDateField, m_itemLocationField,
                                    m_itemClaimField,  m_itemDetailsField,      m_itemNotesField};
    for (QLabel *label : fields) {
        if (label->text().isEmpty())
            continue;
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * fontScale);
        painter.setFont(font);
        painter.setPen(forPrint ? QColor(Qt::black) : palette().color(QPalette::Text));
        const QRect geometry = label->geometry();
        if (label->wordWrap()) {
            // Whole lines, never clipped: the row was made tall enough for them.
            QTextLayout layout(withLineSeparators(label->text()), font, painter.device());
            const qreal height = layOut(layout, geometry.width());
            qreal y = geometry.top();
            // Only the room name is both wrapped and centred. Text taller than its rectangle
            // starts at the top instead of above it.
            if (label->alignment() & Qt::AlignVCenter)
                y += std::max<qreal>(0, (geometry.height() - height) / 2);
            layout.draw(&painter, QPointF(geometry.left(), y));
            continue;
        }
        // The inner save keeps this clip from cutting the fields drawn after it.
        painter.save();
        painter.setClipRect(geometry);
        painter.drawText(geometry, int(label->alignment()), label->text());
        painter.restore();
    }
    if (!m_imageViewField->image().isNull())
        OWReportImageView::drawImageFitted(painter, m_imageViewField->geometry(),
                                           m_imageViewField->image());
    painter.restore();
}
