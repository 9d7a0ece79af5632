/*
 * Builds one report row as nine text labels and a photo, and can draw the same row into any
 * painter. OWReportRowLayout decides the styles, the rectangles and the drawing; the view only
 * keeps the texts and the image and hands them over with its size. Placing starts from the
 * constructor and from each resize, while render goes by the current texts and not by the labels'
 * rectangles.
 */
#include "report_gui/OWReportCellView.h"

#include "report_gui/OWReportImageView.h"

#include <QLabel>
#include <QPaintDevice>
#include <QPainter>

OWReportCellView::OWReportCellView(const QString &identifier, QWidget *parent)
    : QWidget(parent), m_identifier(identifier)
{
    setObjectName(identifier);
    m_itemNumberField = field("itemNumberField", OWReportRowLayout::Number);
    m_roomNameField = field("roomNameField", OWReportRowLayout::RoomName);
    m_itemNameField = field("itemNameField", OWReportRowLayout::Name);
    m_itemValueField = field("itemValueField", OWReportRowLayout::Value);
    m_itemPurchaseDateField = field("itemPurchaseDateField", OWReportRowLayout::PurchaseDate);
    m_itemLocationField = field("itemLocationField", OWReportRowLayout::Location);
    m_itemClaimField = field("itemClaimField", OWReportRowLayout::Claim);
    m_itemDetailsField = field("itemDetailsField", OWReportRowLayout::Details);
    m_itemNotesField = field("itemNotesField", OWReportRowLayout::Notes);
    m_imageViewField = new OWReportImageView(this);
    m_imageViewField->setObjectName(QStringLiteral("imageViewField"));
    // Comes last because layoutFields uses every field pointer, and none of them has a value
    // before the lines above.
    layoutFields();
}

QLabel *OWReportCellView::field(const char *name, OWReportRowLayout::Field field)
{
    const OWReportRowLayout::Style style = OWReportRowLayout::style(field);
    auto *label = new QLabel(this);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPointSizeF(style.pointSize);
    font.setBold(style.bold);
    label->setFont(font);
    label->setAlignment(style.alignment);
    label->setWordWrap(style.wordWrap);
    return label;
}

void OWReportCellView::resizeEvent(QResizeEvent *)
{
    layoutFields();
}

OWReportRowLayout::Texts OWReportCellView::texts() const
{
    // The order must be that of OWReportRowLayout::Field, since texts are looked up by that enum
    // elsewhere.
    return {m_itemNumberField->text(), m_roomNameField->text(),         m_itemNameField->text(),
            m_itemValueField->text(),  m_itemPurchaseDateField->text(), m_itemLocationField->text(),
            m_itemClaimField->text(),  m_itemDetailsField->text(),      m_itemNotesField->text()};
}

void OWReportCellView::layoutFields()
{
    const OWReportRowLayout::Geometries rects = OWReportRowLayout::geometries(texts(), size());
    QLabel *const fields[] = {m_itemNumberField, m_roomNameField,         m_itemNameField,
                              m_itemValueField,  m_itemPurchaseDateField, m_itemLocationField,
                              m_itemClaimField,  m_itemDetailsField,      m_itemNotesField};
    // One index serves both arrays, so `fields` must keep the order of texts(). toAlignedRect
    // rounds outwards so that no text is cut: a field from x 10.4 to 30.6 becomes 10 to 31.
    for (int i = 0; i < OWReportRowLayout::kFieldCount; ++i)
        fields[i]->setGeometry(rects[size_t(i)].toAlignedRect());
    m_imageViewField->setGeometry(OWReportRowLayout::photoGeometry(size()));
}

void OWReportCellView::render(QPainter &painter, const QRectF &target, bool forPrint)
{
    // Printing draws black on white; the screen uses the palette.
    OWReportRowLayout::draw(painter, target, size(), texts(), m_imageViewField->image(), font(),
                            forPrint ? QColor(Qt::black) : palette().color(QPalette::Text));
}
