#pragma once

#include "widgets/OWDateField.h"

#include <QWidget>

class CBEditableImageView;
class OWTagTokenField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// The item editor page of the main window; OWInterfaceActionsController fills and reads it.
class OWItemEditorPage : public QWidget
{
    Q_OBJECT

public:
    explicit OWItemEditorPage(QWidget *parent = nullptr);

    // Shows the label of detail field index (0 to 3); a detail without a label is still named
    // for screen readers.
    void setAttributeLabel(int index, const QString &label);
    // Shows the page from its top (the heading and the name).
    void scrollToTop();

    QLabel *createOrEditString;
    QLineEdit *itemName;
    QComboBox *itemLocation;
    OWDateField *dateAcquired;
    QCheckBox *unknownDateCheckBox;
    QLineEdit *itemValue;
    QLineEdit *itemReplacementValue;
    QSpinBox *itemQuantity;
    QComboBox *itemCondition;
    QLineEdit *itemPurchasePlace;
    QComboBox *itemDetailType;
    QLineEdit *itemBarcode;
    QLabel *attributeName[4];
    QLineEdit *itemDetailAttribute[4];
    QLineEdit *itemWarrantyA;
    QComboBox *itemWarrantyB;
    QLineEdit *itemWarrantyProvider;
    QLineEdit *itemWarrantyContact;
    OWTagTokenField *itemWarrantyTags;
    QPlainTextEdit *itemWarrantyNotes;
    CBEditableImageView *photoWell;
    QPushButton *saveButton;
    QPushButton *cancelButton;
};
