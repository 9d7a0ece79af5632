#pragma once

#include <QWidget>

class OWTokenView;
class QLabel;
class QPushButton;

// The views of the detail pane beside the item list; OWCollectionViewController fills them.
class OWItemDetailPane : public QWidget
{
    Q_OBJECT

public:
    explicit OWItemDetailPane(QWidget *parent = nullptr);

    QLabel *itemName;
    QLabel *imageField;
    QLabel *dateAcquiredLabel;
    QLabel *dateAcquiredField;
    QLabel *valueLabel;
    QLabel *valueField;
    QLabel *locationLabel;
    QLabel *locationField;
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
    QLabel *numberOfAttachmentsField;
    QPushButton *btnEdit;
    QPushButton *btnAttach;
    QPushButton *btnTrash;
};
