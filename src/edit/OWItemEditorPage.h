#pragma once

#include <QDateTimeEdit>
#include <QWidget>

class CBEditableImageView;
class OWPhotoStrip;
class OWTagTokenField;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

// A date picker that can also hold dates it cannot show (the "not known" date of year 1): the
// value set is kept exactly until the user picks another date.
class OWDatePicker : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit OWDatePicker(QWidget *parent = nullptr);
    QDateTime dateValue() const { return m_value; }
    void setDateValue(const QDateTime &value);

private:
    QDateTime m_value;
};

// The item editor page of the main window; OWInterfaceActionsController fills and reads it.
class OWItemEditorPage : public QWidget
{
    Q_OBJECT

public:
    explicit OWItemEditorPage(QWidget *parent = nullptr);

    // Shows the label of detail field index (0 to 3); a detail without a label is still named
    // for screen readers.
    void setAttributeLabel(int index, const QString &label);

    QLabel *createOrEditString;
    QLineEdit *itemName;
    QComboBox *itemLocation;
    OWDatePicker *dateAcquired;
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
    // Every photo of the item; the well shows the main one.
    OWPhotoStrip *photoStrip;
    QPushButton *saveButton;
    QPushButton *cancelButton;
};
