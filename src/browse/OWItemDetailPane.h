#pragma once

#include <QImage>
#include <QList>
#include <QStringList>
#include <QWidget>

class OWTokenView;
class OWUpkeepPanel;
class QLabel;
class QPushButton;
class QToolButton;

// The views of the detail pane beside the item list; OWCollectionViewController fills them.
class OWItemDetailPane : public QWidget
{
    Q_OBJECT

public:
    explicit OWItemDetailPane(QWidget *parent = nullptr);

    QLabel *itemName;
    // The main photo; a click, Return or Space opens the photo viewer on it.
    QLabel *imageField;
    // Small pictures of every photo when there are several; each opens the viewer on its photo.
    QWidget *photoStrip;
    // Shows these thumbnails (in the item's photo order) in the strip; none or one hides it.
    void setPhotoThumbnails(const QList<QImage> &thumbnails, const QStringList &captions);
    QLabel *dateAcquiredLabel;
    QLabel *dateAcquiredField;
    QLabel *valueLabel;
    QLabel *valueField;
    QLabel *locationLabel;
    QLabel *locationField;
    QLabel *labelCodeLabel;
    QLabel *labelCodeField;
    QLabel *barcodeLabel;
    QLabel *barcodeField;
    // What a claim asks beyond the value; each row hides while it has nothing to show.
    QLabel *quantityLabel;
    QLabel *quantityField;
    QLabel *replacementValueLabel;
    QLabel *replacementValueField;
    QLabel *purchasePlaceLabel;
    QLabel *purchasePlaceField;
    QLabel *conditionLabel;
    QLabel *conditionField;
    QLabel *typeNameField;
    QLabel *attributeLabels[4];
    QLabel *attributeDetails[4];
    QLabel *tagsLabel;
    OWTokenView *tagsField;
    QLabel *notesLabel;
    QLabel *notesField;
    QLabel *warrantyLabel;
    QLabel *warrantyExpiresField;
    QLabel *warrantyProvider;
    QLabel *warrantyContact;
    QLabel *upkeepLabel;
    OWUpkeepPanel *upkeep;
    QLabel *numberOfAttachmentsField;
    QPushButton *btnEdit;
    QPushButton *btnAttach;
    QPushButton *btnTrash;

signals:
    // The photo at `index` of the item's photos was clicked or chosen with the keyboard.
    void photoActivated(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<QToolButton *> m_photoButtons;
};
