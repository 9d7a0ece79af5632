#pragma once

#include "report/OWReportRowLayout.h"

#include <QWidget>

class OWReportImageView;
class QLabel;
class QPainter;

// The view of one report row: its number, the room's name on a header row, and an item's name,
// value, purchase date, room and photo, what a claim asks, its details and notes. Fields a row
// does not use are left empty, and only the fields with text are drawn.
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
    // Draws the fields into `target`, the row's rectangle in the painter's coordinates, at the
    // view's size scaled to it. Printing draws black on white; the screen uses the palette.
    void render(QPainter &painter, const QRectF &target, bool forPrint);

    // The report's drawing unit: one view pixel is 1/96 inch whatever the screen.
    static constexpr qreal kUnitsPerInch = OWReportRowLayout::kUnitsPerInch;
    static constexpr int kPhotoSide = OWReportRowLayout::kPhotoSide;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QLabel *field(const char *name, OWReportRowLayout::Field field);
    OWReportRowLayout::Texts texts() const;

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
