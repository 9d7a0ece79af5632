#include "report/OWReportCellView.h"

#include "report/OWReportImageView.h"

#include <QLabel>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr int kMargin = 8;
constexpr int kNumberWidth = 44;
constexpr int kValueWidth = 200;
constexpr int kLineGap = 2;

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
    m_itemNameField->setWordWrap(true);
    m_imageViewField = new OWReportImageView(this);
    m_imageViewField->setObjectName(QStringLiteral("imageViewField"));
    layoutFields();
}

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
    const int w = width(), h = height();
    const int textLine = 18, smallLine = 15;
    m_itemNumberField->setGeometry(0, kMargin + 1, kNumberWidth, textLine);
    const int left = kNumberWidth + kMargin;
    m_roomNameField->setGeometry(left, 0, std::max(0, w - left - kMargin), h);
    m_imageViewField->setGeometry(left, kMargin, kPhotoSide, std::min(kPhotoSide, h - 2 * kMargin));
    const int textLeft = left + kPhotoSide + 2 * kMargin;
    const int valueLeft = std::max(textLeft, w - kMargin - kValueWidth);
    const int textWidth = std::max(0, valueLeft - kMargin - textLeft);
    m_itemNameField->setGeometry(textLeft, kMargin, textWidth, 2 * textLine);
    m_itemValueField->setGeometry(valueLeft, kMargin, std::max(0, w - kMargin - valueLeft),
                                  textLine);
    const int dateTop = kMargin + 2 * textLine + kLineGap;
    m_itemPurchaseDateField->setGeometry(textLeft, dateTop, std::max(0, w - kMargin - textLeft),
                                         smallLine);
    m_itemLocationField->setGeometry(textLeft, dateTop + smallLine,
                                     std::max(0, w - kMargin - textLeft), smallLine);
}

void OWReportCellView::render(QPainter &painter, const QRectF &target, bool forPrint)
{
    if (width() <= 0 || height() <= 0)
        return;
    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / width(), target.height() / height());
    // Fonts are sized in points of the report's unit, whatever the device's resolution.
    const qreal fontScale = kUnitsPerInch / qreal(painter.device()->logicalDpiY());
    const QList<QLabel *> fields = {m_itemNumberField,       m_roomNameField,
                                    m_itemNameField,         m_itemValueField,
                                    m_itemPurchaseDateField, m_itemLocationField};
    for (QLabel *label : fields) {
        if (label->text().isEmpty())
            continue;
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * fontScale);
        painter.setFont(font);
        painter.setPen(forPrint ? QColor(Qt::black) : palette().color(QPalette::Text));
        int flags = int(label->alignment());
        if (label->wordWrap())
            flags |= Qt::TextWordWrap;
        const QRect geometry = label->geometry();
        painter.save();
        painter.setClipRect(geometry);
        painter.drawText(geometry, flags, label->text());
        painter.restore();
    }
    if (!m_imageViewField->image().isNull())
        OWReportImageView::drawImageFitted(painter, m_imageViewField->geometry(),
                                           m_imageViewField->image());
    painter.restore();
}
