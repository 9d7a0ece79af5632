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
    m_imageViewField = new OWReportImageView(this);
    m_imageViewField->setObjectName(QStringLiteral("imageViewField"));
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

void OWReportCellView::layoutFields()
{
    const QSize size = this->size();
    m_itemNumberField->setGeometry(OWReportRowLayout::geometry(OWReportRowLayout::Number, size));
    m_roomNameField->setGeometry(OWReportRowLayout::geometry(OWReportRowLayout::RoomName, size));
    m_imageViewField->setGeometry(OWReportRowLayout::photoGeometry(size));
    m_itemNameField->setGeometry(OWReportRowLayout::geometry(OWReportRowLayout::Name, size));
    m_itemValueField->setGeometry(OWReportRowLayout::geometry(OWReportRowLayout::Value, size));
    m_itemPurchaseDateField->setGeometry(
        OWReportRowLayout::geometry(OWReportRowLayout::PurchaseDate, size));
    m_itemLocationField->setGeometry(
        OWReportRowLayout::geometry(OWReportRowLayout::Location, size));
}

void OWReportCellView::render(QPainter &painter, const QRectF &target, bool forPrint)
{
    const OWReportRowLayout::Texts texts = {
        m_itemNumberField->text(), m_roomNameField->text(),         m_itemNameField->text(),
        m_itemValueField->text(),  m_itemPurchaseDateField->text(), m_itemLocationField->text()};
    // Printing draws black on white; the screen uses the palette.
    OWReportRowLayout::draw(painter, target, size(), texts, m_imageViewField->image(), font(),
                            forPrint ? QColor(Qt::black) : palette().color(QPalette::Text));
}
