#pragma once

#include <QWidget>

class OWReportImageView;
class QLabel;
class QPainter;

// The view of one report row: its number, the room's name on a header row, and an item's name,
// value, purchase date, room and photo, then what a claim asks (quantity, condition, where it
// was bought, replacement cost), its details and its notes. Fields a row does not use are left
// empty, and only the fields with text are drawn. Long texts wrap onto more lines and the row
// grows (heightForWidth); nothing is cut.
class OWReportCellView : public QWidget
{
    Q_OBJECT

public:
    explicit OWReportCellView(const QString &identifier, QWidget *parent);

    QString identifier() const { return m_identifier; }

    QLabel *itemNumberField() const { return m_itemNumberField; }
    QLabel *roomNameField() const { return m_roomNameField; }
    QLabel *itemNameField() const { return m_itemNameField; }
    QLabel *itemValueField() const { return m_itemValueField; }
    QLabel *itemPurchaseDateField() const { return m_itemPurchaseDateField; }
    QLabel *itemLocationField() const { return m_itemLocationField; }
    QLabel *itemClaimField() const { return m_itemClaimField; }
    QLabel *itemDetailsField() const { return m_itemDetailsField; }
    QLabel *itemNotesField() const { return m_itemNotesField; }
    OWReportImageView *imageViewField() const { return m_imageViewField; }

    // Places the fields for the view's current size.
    void layoutFields();
    // The height the row needs at that width to show every text whole, at least `minimum`.
    qreal heightForWidth(qreal width, qreal minimum);
    // Draws the fields into `target`, the row's rectangle in the painter's coordinates, at the
    // view's size scaled to it. Printing draws black on white; the screen uses the palette.
    void render(QPainter &painter, const QRectF &target, bool forPrint);

    // The report's drawing unit: one view pixel is 1/96 inch whatever the screen, so that
    // pages, fonts and photos keep their sizes on paper.
    static constexpr qreal kUnitsPerInch = 96;
    // The side of the photo's square.
    static constexpr int kPhotoSide = 72;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *field(const char *name, qreal pointSize, bool bold, Qt::Alignment alignment);
    // Places the fields for a row `w` wide and answers the height their texts need.
    qreal arrange(qreal w, qreal h);

    QString m_identifier;
    QLabel *m_itemNumberField;
    QLabel *m_roomNameField;
    QLabel *m_itemNameField;
    QLabel *m_itemValueField;
    QLabel *m_itemPurchaseDateField;
    QLabel *m_itemLocationField;
    QLabel *m_itemClaimField;
    QLabel *m_itemDetailsField;
    QLabel *m_itemNotesField;
    OWReportImageView *m_imageViewField;
};
