/*
 * Builds the building form once, in the constructor: a heading, a column of labelled fields and a
 * row of buttons. The widgets stay reachable as public pointers for outside code to fill, read and
 * connect; only the name rules and the Return key are wired here. The captions for purchase date
 * and price start empty, so their text has to be set from outside before the page makes sense.
 */
#include "edit/OWBuildingEditorPage.h"

#include "model/OWInputLimits.h"
#include "widgets/OWDateField.h"
#include "widgets/OWDialogKeys.h"
#include "widgets/OWFieldCheck.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

OWBuildingEditorPage::OWBuildingEditorPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("buildingEditorPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 20);
    heading = new QLabel(tr("Building"));
    QFont font = heading->font();
    // Scales whatever size the label starts with: a 10 point font gives a 15 point heading, and a
    // larger font keeps the same proportion.
    font.setPointSizeF(font.pointSizeF() * 1.5);
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);
    layout->addSpacing(8);

    // The form and the fields below are made without a parent; adding the form to the page's
    // layout makes the page their owner.
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    buildingName = new QLineEdit;
    OWFieldCheck::limitNameLength(buildingName);
    buildingName->setObjectName(QStringLiteral("buildingName"));
    buildingAddress = new QLineEdit;
    buildingAddress->setObjectName(QStringLiteral("buildingAddress"));
    buildingOwnership = new QComboBox;
    buildingOwnership->setObjectName(QStringLiteral("buildingOwnership"));
    // Owned becomes index 0 and Leased index 1, so code that goes by the index depends on this
    // order.
    buildingOwnership->addItems({tr("Owned"), tr("Leased")});
    purchaseDateTitle = new QLabel;
    purchaseDateTitle->setObjectName(QStringLiteral("purchaseDateTitle"));
    purchaseDate = new OWDateField;
    purchaseDate->setObjectName(QStringLiteral("purchaseDate"));
    purchasePriceTitle = new QLabel;
    purchasePriceTitle->setObjectName(QStringLiteral("purchasePriceTitle"));
    purchasePrice = new QLineEdit;
    purchasePrice->setObjectName(QStringLiteral("purchasePrice"));
    purchasePrice->setAlignment(Qt::AlignRight);
    purchasePrice->setMaximumWidth(180);
    yearBuilt = new QLineEdit;
    yearBuilt->setObjectName(QStringLiteral("yearBuilt"));
    yearBuilt->setMaximumWidth(100);
    squareFootage = new QLineEdit;
    squareFootage->setObjectName(QStringLiteral("squareFootage"));
    squareFootage->setMaximumWidth(100);
    form->addRow(tr("&Name:"), buildingName);
    form->addRow(tr("&Address:"), buildingAddress);
    form->addRow(tr("&Ownership:"), buildingOwnership);
    form->addRow(purchaseDateTitle, purchaseDate);
    form->addRow(purchasePriceTitle, purchasePrice);
    form->addRow(tr("&Year Built:"), yearBuilt);
    form->addRow(tr("Square &Feet:"), squareFootage);
    // Rows added with a label widget get no buddy by themselves, unlike the rows added with a
    // text, so a mnemonic in these captions would not reach its field without this.
    purchaseDateTitle->setBuddy(purchaseDate);
    purchasePriceTitle->setBuddy(purchasePrice);
    layout->addLayout(form);
    layout->addStretch();

    auto *buttons = new QHBoxLayout;
    deleteBuildingButton = new QPushButton(tr("Delete Building…"));
    deleteBuildingButton->setObjectName(QStringLiteral("deleteBuildingButton"));
    cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelBuildingButton"));
    saveButton = new QPushButton(tr("Save"));
    saveButton->setObjectName(QStringLiteral("saveBuildingButton"));
    // Outside a QDialog this flag alone does not make Return press the button, which is why the
    // keys are wired separately below.
    saveButton->setDefault(true);
    buttons->addWidget(deleteBuildingButton);
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    layout->addLayout(buttons);
    // Return saves from any field; a building needs a name. Escape is the editor's
    // (OWEditor::closeOnEscape): it asks before input is lost.
    OWDialogKeys::install(this, saveButton, nullptr);
    // The Return connection below goes through click(), which does nothing while the button is
    // disabled, so the key cannot get past a disabled Save.
    OWDialogKeys::requireName(buildingName, saveButton);
    // Return in the name saves, as the default button would in a dialog.
    connect(buildingName, &QLineEdit::returnPressed, saveButton, &QPushButton::click);
}
