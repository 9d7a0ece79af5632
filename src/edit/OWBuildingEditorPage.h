/*
 * Exposes the form's widgets as plain public pointers, set once by the constructor. They belong to
 * the page through Qt's parent ownership and die with it, so users may fill, read and connect them
 * but must not delete them.
 */
#pragma once

#include <QWidget>

class QComboBox;
class OWDateField;
class QLabel;
class QLineEdit;
class QPushButton;

// The building editor page of the main window; OWInterfaceActionsController fills and reads it.
class OWBuildingEditorPage : public QWidget
{
    Q_OBJECT

public:
    explicit OWBuildingEditorPage(QWidget *parent = nullptr);

    QLabel *heading;
    QLineEdit *buildingName;
    QLineEdit *buildingAddress;
    QComboBox *buildingOwnership;
    QLabel *purchaseDateTitle;
    OWDateField *purchaseDate;
    QLabel *purchasePriceTitle;
    QLineEdit *purchasePrice;
    QLineEdit *yearBuilt;
    QLineEdit *squareFootage;
    QPushButton *saveButton;
    QPushButton *cancelButton;
    QPushButton *deleteBuildingButton;
};
