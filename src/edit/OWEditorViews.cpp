/*
 * Builds three small forms: one for a room, one for a collection and one that asks before a
 * deletion. Each constructor lays out its widgets, adds a row from buttonRow and then hands both
 * buttons to OWDialogKeys; the two forms with a name also tie their Save button to that field.
 * Nothing is loaded or saved here: the widgets stay reachable through public pointers, and whoever
 * shows a form fills it and acts on its buttons.
 */
#include "OWEditorViews.h"
#include "widgets/OWDialogKeys.h"
#include "widgets/OWFieldCheck.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The row and its buttons have no parent yet. They get one when the caller adds the row to a
// layout set on a widget, so the result must not be dropped.
QHBoxLayout *buttonRow(QPushButton *cancel, QPushButton *confirm)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(confirm);
    confirm->setDefault(true);
    confirm->setAutoDefault(true);
    return row;
}
} // namespace

OWRoomEditorView::OWRoomEditorView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("roomEditor"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    roomNameField = new QLineEdit;
    OWFieldCheck::limitNameLength(roomNameField);
    roomNameField->setObjectName(QStringLiteral("roomNameField"));
    roomNameField->setMinimumWidth(220);
    roomIconPopup = new QComboBox;
    roomIconPopup->setObjectName(QStringLiteral("roomIconPopup"));
    roomIconPopup->setIconSize(QSize(20, 20));
    // The ampersand marks the shortcut letter: QFormLayout makes the field the buddy of its label,
    // so Alt+N moves the focus to the name.
    form->addRow(tr("&Name:"), roomNameField);
    form->addRow(tr("&Icon:"), roomIconPopup);
    layout->addLayout(form);
    saveButton = new QPushButton(tr("Save"));
    saveButton->setObjectName(QStringLiteral("saveRoomButton"));
    cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelRoomButton"));
    layout->addLayout(buttonRow(cancelButton, saveButton));
    // Needs both buttons, so it stays after they are created.
    OWDialogKeys::install(this, saveButton, cancelButton);
    OWDialogKeys::requireName(roomNameField, saveButton);
}

OWCollectionEditorView::OWCollectionEditorView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("collectionEditor"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *form = new QFormLayout;
    collectionName = new QLineEdit;
    OWFieldCheck::limitNameLength(collectionName);
    collectionName->setObjectName(QStringLiteral("collectionName"));
    collectionName->setMinimumWidth(240);
    // Rows count from 0, so "Items of the type" is 0 and "Warranty expires within N days" is 4. A
    // new kind put between them would shift the later rows away from the stored numbers.
    collectionType = new QComboBox;
    collectionType->setObjectName(QStringLiteral("collectionType"));
    // In the order of the match types stored in a collection.
    collectionType->addItems({tr("Items of the type"), tr("Items tagged"),
                              tr("Items whose name contains"), tr("Items whose details contain"),
                              tr("Warranty expires within N days")});
    collectionDetailField = new QComboBox;
    collectionDetailField->setObjectName(QStringLiteral("collectionDetailField"));
    collectionDetailField->setEditable(true);
    // Without this, pressing Return in the editable box would add the typed text to its list of
    // choices.
    collectionDetailField->setInsertPolicy(QComboBox::NoInsert);
    form->addRow(tr("&Name:"), collectionName);
    form->addRow(tr("&Show:"), collectionType);
    form->addRow(tr("&Match:"), collectionDetailField);
    layout->addLayout(form);
    saveButton = new QPushButton(tr("Save"));
    saveButton->setObjectName(QStringLiteral("saveCollectionButton"));
    cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelCollectionButton"));
    layout->addLayout(buttonRow(cancelButton, saveButton));
    OWDialogKeys::install(this, saveButton, cancelButton);
    OWDialogKeys::requireName(collectionName, saveButton);
}

OWConfirmDeleteView::OWConfirmDeleteView(const QString &text, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *line = new QHBoxLayout;
    question = new QLabel(text);
    subject = new QLabel;
    subject->setObjectName(QStringLiteral("roomOrCollectionString"));
    // A copy of the label's font, so only the weight changes. Both labels get it and read as one
    // sentence, with the subject empty until the caller sets it.
    QFont bold = question->font();
    bold.setBold(true);
    question->setFont(bold);
    subject->setFont(bold);
    line->addWidget(question);
    line->addWidget(subject);
    line->addStretch();
    layout->addLayout(line);
    confirmButton = new QPushButton(tr("Delete"));
    confirmButton->setObjectName(QStringLiteral("confirmDeleteButton"));
    cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelDeleteButton"));
    layout->addLayout(buttonRow(cancelButton, confirmButton));
    // Return presses Delete, the default button; Escape cancels.
    OWDialogKeys::install(this, confirmButton, cancelButton);
}
