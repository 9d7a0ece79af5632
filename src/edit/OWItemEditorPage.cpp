/*
 * Builds the form for one item as a scrolling body with a fixed row of buttons below it. The
 * constructor creates and names the widgets, which the editor then fills, reads and connects
 * directly. The page holds no item data of its own and does no saving; its only connection makes
 * Return in the name field press Save. The order of entries in the condition and warranty menus
 * matters, because their indexes are what gets stored.
 */
#include "edit/OWItemEditorPage.h"

#include "model/Item.h"
#include "model/OWInputLimits.h"

#include "edit/CBEditableImageView.h"
#include "edit/OWTagTokenField.h"
#include "widgets/OWFieldCheck.h"
#include "widgets/OWLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>

// Widgets are created without a parent; the layouts they are added to hand them to the page or its
// body, which then own and delete them. The object names allow widgets to be found by name.
OWItemEditorPage::OWItemEditorPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("itemEditorPage"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // Makes the body follow the width of the scroll area, so the fields stretch with the window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 16, 24, 12);
    createOrEditString = new QLabel;
    createOrEditString->setObjectName(QStringLiteral("createOrEditString"));
    QFont headingFont = createOrEditString->font();
    // Relative to the widget's own font: a 10 point font gives a 15 point heading.
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.5);
    headingFont.setBold(true);
    createOrEditString->setFont(headingFont);
    layout->addWidget(createOrEditString);

    auto *top = new QHBoxLayout;
    top->setSpacing(20);
    photoWell = new CBEditableImageView;
    photoWell->setObjectName(QStringLiteral("photoWell"));
    photoWell->setFixedSize(200, 200);
    top->addWidget(photoWell, 0, Qt::AlignTop);

    auto *basics = new QFormLayout;
    basics->setLabelAlignment(Qt::AlignRight);
    itemName = new QLineEdit;
    OWFieldCheck::limitNameLength(itemName);
    itemName->setObjectName(QStringLiteral("itemName"));
    itemLocation = new QComboBox;
    itemLocation->setObjectName(QStringLiteral("itemLocation"));
    // The room can be typed as well as chosen. NoInsert keeps typed text from becoming a list
    // entry; the editor looks the room up by that text when saving.
    itemLocation->setEditable(true);
    itemLocation->setInsertPolicy(QComboBox::NoInsert);
    dateAcquired = new OWDateField;
    dateAcquired->setObjectName(QStringLiteral("dateAcquired"));
    unknownDateCheckBox = new QCheckBox(tr("Date &unknown"));
    unknownDateCheckBox->setObjectName(QStringLiteral("unknownDateCheckBox"));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(dateAcquired, 1);
    dateRow->addWidget(unknownDateCheckBox);
    itemValue = new QLineEdit;
    itemValue->setObjectName(QStringLiteral("itemValue"));
    itemValue->setAlignment(Qt::AlignRight);
    itemValue->setMaximumWidth(160);
    itemReplacementValue = new QLineEdit;
    itemReplacementValue->setObjectName(QStringLiteral("itemReplacementValue"));
    itemReplacementValue->setAlignment(Qt::AlignRight);
    itemReplacementValue->setMaximumWidth(160);
    // Shown while the field is empty, which saveItem stores as no replacement cost and not as
    // zero.
    itemReplacementValue->setPlaceholderText(tr("Not known"));
    itemReplacementValue->setToolTip(tr("What it costs to replace one today"));
    auto *replacementLabel = new QLabel(tr("Replacement &cost:"));
    replacementLabel->setBuddy(itemReplacementValue);
    auto *valueRow = new QHBoxLayout;
    valueRow->addWidget(itemValue);
    valueRow->addSpacing(12);
    valueRow->addWidget(replacementLabel);
    valueRow->addWidget(itemReplacementValue);
    valueRow->addStretch();
    itemQuantity = new QSpinBox;
    itemQuantity->setObjectName(QStringLiteral("itemQuantity"));
    // A spin box clamps what it is given, so a quantity below 1 appears as 1 and one above the
    // maximum as the maximum.
    itemQuantity->setRange(1, int(OWInputLimits::kMaximumQuantity));
    itemQuantity->setMaximumWidth(110);
    itemCondition = new QComboBox;
    itemCondition->setObjectName(QStringLiteral("itemCondition"));
    // Positions are the stored values: none, then new to poor.
    itemCondition->addItem(tr("Not Given"));
    // The editor casts the index straight to Item::ItemCondition and back, so each condition must
    // land on the position equal to its value. That needs New to be 1 and the values to follow
    // without gaps; sorting the entries would break it.
    for (int c = Item::New; c <= Item::kLastCondition; ++c)
        itemCondition->addItem(Item::conditionName(Item::ItemCondition(c)));
    auto *conditionLabel = new QLabel(tr("Con&dition:"));
    conditionLabel->setBuddy(itemCondition);
    auto *quantityRow = new QHBoxLayout;
    quantityRow->addWidget(itemQuantity);
    quantityRow->addSpacing(12);
    quantityRow->addWidget(conditionLabel);
    quantityRow->addWidget(itemCondition);
    quantityRow->addStretch();
    itemPurchasePlace = new QLineEdit;
    itemPurchasePlace->setObjectName(QStringLiteral("itemPurchasePlace"));
    itemPurchasePlace->setMaxLength(OWInputLimits::kMaximumNameLength);
    itemDetailType = new QComboBox;
    itemDetailType->setObjectName(QStringLiteral("itemDetailType"));
    itemDetailType->setIconSize(QSize(18, 18));
    basics->addRow(tr("&Name:"), itemName);
    basics->addRow(tr("&Room:"), itemLocation);
    // QFormLayout links a label to its field by itself only when the field is a widget. This row
    // and the next two hold layouts, so their labels are made by hand and given a buddy, without
    // which the underlined key would not move the focus.
    auto *dateLabel = new QLabel(tr("Ac&quired:"));
    dateLabel->setBuddy(dateAcquired);
    basics->addRow(dateLabel, dateRow);
    auto *valueLabel = new QLabel(tr("&Value:"));
    valueLabel->setBuddy(itemValue);
    basics->addRow(valueLabel, valueRow);
    auto *quantityLabel = new QLabel(tr("Quant&ity:"));
    quantityLabel->setBuddy(itemQuantity);
    basics->addRow(quantityLabel, quantityRow);
    basics->addRow(tr("Purchased &from:"), itemPurchasePlace);
    basics->addRow(tr("&Type:"), itemDetailType);
    itemBarcode = new QLineEdit;
    itemBarcode->setObjectName(QStringLiteral("itemBarcode"));
    itemBarcode->setPlaceholderText(tr("EAN or UPC"));
    itemBarcode->setMaximumWidth(220);
    basics->addRow(tr("&Barcode:"), itemBarcode);
    top->addLayout(basics, 1);
    layout->addLayout(top);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    auto *details = new QGridLayout;
    details->addWidget(OWLabels::sectionTitle(tr("DETAILS")), 0, 0, 1, 2);
    // Row 0 holds the title, so detail i sits in row i + 1 and its object names count from 1: i =
    // 0 gives attributeName1 in row 1.
    for (int i = 0; i < 4; ++i) {
        attributeName[i] = new QLabel;
        attributeName[i]->setObjectName(QStringLiteral("attributeName%1").arg(i + 1));
        itemDetailAttribute[i] = new QLineEdit;
        itemDetailAttribute[i]->setObjectName(QStringLiteral("itemDetailAttribute%1").arg(i + 1));
        attributeName[i]->setBuddy(itemDetailAttribute[i]);
        // Sets the text of the label and the accessible name of the field, so both must exist by
        // now. The real label follows when the editor picks a type.
        setAttributeLabel(i, QString());
        details->addWidget(attributeName[i], i + 1, 0, Qt::AlignRight);
        details->addWidget(itemDetailAttribute[i], i + 1, 1);
    }
    // Row 5 lies below the last detail and takes the spare height, which keeps the rows above
    // together at the top.
    details->setRowStretch(5, 1);
    columns->addLayout(details, 1);

    auto *warranty = new QGridLayout;
    warranty->addWidget(OWLabels::sectionTitle(tr("WARRANTY")), 0, 0, 1, 2);
    itemWarrantyA = new QLineEdit;
    itemWarrantyA->setObjectName(QStringLiteral("itemWarrantyA"));
    itemWarrantyA->setMaximumWidth(70);
    // The editor treats index 0 as no warranty and disables the other warranty fields for it, so
    // that entry has to stay first.
    itemWarrantyB = new QComboBox;
    itemWarrantyB->setObjectName(QStringLiteral("itemWarrantyB"));
    // Positions are stored: none, days, months, years, lifetime.
    itemWarrantyB->addItems(
        {tr("No Warranty"), tr("Days"), tr("Months"), tr("Years"), tr("Lifetime")});
    auto *length = new QHBoxLayout;
    length->addWidget(itemWarrantyA);
    length->addWidget(itemWarrantyB, 1);
    itemWarrantyProvider = new QLineEdit;
    itemWarrantyProvider->setObjectName(QStringLiteral("itemWarrantyProvider"));
    itemWarrantyContact = new QLineEdit;
    itemWarrantyContact->setObjectName(QStringLiteral("itemWarrantyContact"));
    auto *lengthLabel = new QLabel(tr("&Length:"));
    lengthLabel->setBuddy(itemWarrantyA);
    auto *providerLabel = new QLabel(tr("&Provider:"));
    providerLabel->setBuddy(itemWarrantyProvider);
    auto *contactLabel = new QLabel(tr("C&ontact:"));
    contactLabel->setBuddy(itemWarrantyContact);
    warranty->addWidget(lengthLabel, 1, 0, Qt::AlignRight);
    warranty->addLayout(length, 1, 1);
    warranty->addWidget(providerLabel, 2, 0, Qt::AlignRight);
    warranty->addWidget(itemWarrantyProvider, 2, 1);
    warranty->addWidget(contactLabel, 3, 0, Qt::AlignRight);
    warranty->addWidget(itemWarrantyContact, 3, 1);
    // As in the details column, the first unused row takes the spare height.
    warranty->setRowStretch(4, 1);
    columns->addLayout(warranty, 1);
    layout->addSpacing(8);
    layout->addLayout(columns);

    layout->addSpacing(8);
    layout->addWidget(OWLabels::sectionTitle(tr("TAGS")));
    itemWarrantyTags = new OWTagTokenField;
    itemWarrantyTags->setObjectName(QStringLiteral("itemWarrantyTags"));
    layout->addWidget(itemWarrantyTags);
    layout->addWidget(OWLabels::sectionTitle(tr("NOTES")));
    itemWarrantyNotes = new QPlainTextEdit;
    itemWarrantyNotes->setObjectName(QStringLiteral("itemWarrantyNotes"));
    itemWarrantyNotes->setAccessibleName(tr("Notes"));
    // Without this, Tab would insert a tab character and keyboard users could not move on from the
    // notes.
    itemWarrantyNotes->setTabChangesFocus(true);
    itemWarrantyNotes->setMinimumHeight(70);
    // Of the parts in the body, only the notes have a stretch factor, so they grow when the window
    // is tall.
    layout->addWidget(itemWarrantyNotes, 1);

    auto *buttons = new QHBoxLayout;
    // The side margins match those of the body, so the buttons line up with the fields although
    // they lie outside the scroll area.
    buttons->setContentsMargins(24, 6, 24, 12);
    cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelItemButton"));
    // Escape is the editor's (OWEditor::closeOnEscape): it asks before input is lost, and an
    // open drop-down takes its own Escape first, which a shortcut would not let it do.
    saveButton = new QPushButton(tr("Save"));
    saveButton->setObjectName(QStringLiteral("saveItemButton"));
    saveButton->setDefault(true);
    // Return starts a new line in the notes, so saving from there needs a shortcut of its own.
    saveButton->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return));
    buttons->addStretch();
    buttons->addWidget(cancelButton);
    buttons->addWidget(saveButton);
    // Added to the outer layout and not to the body, so the buttons stay visible while the form
    // scrolls.
    outer->addLayout(buttons);
    // Return in the name saves, as the default button would in a dialog.
    connect(itemName, &QLineEdit::returnPressed, saveButton, &QPushButton::click);
}

// Finds the area by its class, as no member keeps it. The notes field is a QPlainTextEdit, which
// is not a QScrollArea, so it cannot be picked by mistake.
void OWItemEditorPage::scrollToTop()
{
    if (auto *scroll = findChild<QScrollArea *>())
        scroll->verticalScrollBar()->setValue(0);
}

// The index runs from 0 to 3 and is not checked. With an empty label the field would have no name
// for a screen reader, so it gets a numbered one: index 1 becomes "Detail 2". With a real label
// that name is cleared again, and the label, being the field's buddy, names it.
void OWItemEditorPage::setAttributeLabel(int index, const QString &label)
{
    attributeName[index]->setText(label);
    itemDetailAttribute[index]->setAccessibleName(label.isEmpty() ? tr("Detail %1").arg(index + 1)
                                                                  : QString());
}
