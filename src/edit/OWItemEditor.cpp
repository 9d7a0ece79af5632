/*
 * Fills the item editor page from an item or with defaults, checks what the user typed and writes
 * it back to the store. createNewItem, editSpecificItem and editDuplicate set the shared state
 * (the item, its building, whether it is new) and then go through showNewItemScreen, which fills
 * the page. saveItem checks the input first and only then creates or changes the item, so refused
 * input leaves the item untouched. Cancelling a duplicate also undoes the copy, provided nothing
 * was done after it. Deletion runs apart from this, on the item selected in the window.
 */
#include "edit/OWItemEditor.h"

#include "edit/CBEditableImageView.h"
#include "edit/EditableImageViewDelegate.h"
#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWEditingEnvironment.h"
#include "edit/OWEditorViews.h"
#include "edit/OWItemEditorPage.h"
#include "edit/OWPictureDialog.h"
#include "edit/OWTagTokenField.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/OWImageLibrary.h"
#include "model/OWInputLimits.h"
#include "model/OWLog.h"
#include "model/OWRoomDataSource.h"
#include "model/OWTagDataSource.h"
#include "model/OWTypeDataSource.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/StoreSchema.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "widgets/OWFieldCheck.h"
#include "widgets/OWPopover.h"
#include "widgets/OWStoreSave.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QUndoStack>

// Lets a QVariant carry a Type pointer; the type menu keeps one as the data of each entry.
Q_DECLARE_METATYPE(Type *)

namespace {
// In days, to either side of now. fillForItem shows a date further away than this as unknown:
// 50000 days ago is unknown, 49999 is still a date.
constexpr qint64 knownDateBand = 49999;
} // namespace

OWItemEditor::OWItemEditor(OWEditingEnvironment &environment, QObject *parent)
    : OWEditor(environment, parent), m_page(new OWItemEditorPage(environment.viewParent)),
      m_deleteItemPopover(
          new OWPopover(new OWConfirmDeleteView(tr("Delete this item?")), environment.viewParent)),
      m_imageViewDelegate(std::make_unique<EditableImageViewDelegate>(this))
{
    m_deleteItemPopover->setObjectName(QStringLiteral("deleteItemPopover"));
    // The cast relies on the popover having been built around an OWConfirmDeleteView in the
    // initializer list above.
    auto *question = static_cast<OWConfirmDeleteView *>(m_deleteItemPopover->contentWidget());
    connect(question->confirmButton, &QPushButton::clicked, this, &OWItemEditor::confirmDeleteItem);
    connect(question->cancelButton, &QPushButton::clicked, this, &OWItemEditor::cancelDeleteItem);

    OWItemEditorPage *page = m_page.data();
    page->photoWell->setDelegate(m_imageViewDelegate.get());
    // A photo dropped or pasted onto the well is kept at the size the picture dialog makes.
    connect(page->photoWell, &CBEditableImageView::imageChanged, this,
            [this](const QImage &image) { setMainImage(OWPictureDialog::fittedImage(image)); });
    connect(page->saveButton, &QPushButton::clicked, this, &OWItemEditor::saveItem);
    connect(page->cancelButton, &QPushButton::clicked, this, &OWItemEditor::cancelItem);
    // QComboBox emits activated only when the user chooses an entry, not on setCurrentIndex. The
    // fill methods therefore call these two handlers themselves after setting an index.
    connect(page->itemDetailType, &QComboBox::activated, this,
            &OWItemEditor::itemTypeDropdownChanged);
    connect(page->itemWarrantyB, &QComboBox::activated, this, &OWItemEditor::changeWarrantyType);
    connect(page->unknownDateCheckBox, &QCheckBox::toggled, this, &OWItemEditor::toggleDateUnknown);
    closeOnEscape(page);
    // The context is read at each request and not captured, so the names come from whichever store
    // is open then; with none open there is nothing to complete.
    page->itemWarrantyTags->setCompletionSource([this] {
        ObjectContext *context = m_environment.context;
        return context ? OWTagDataSource::listOfTagNamesForBuilding(nullptr, *context)
                       : QStringList();
    });
}

OWItemEditor::~OWItemEditor()
{
    // The well must not keep a pointer to the image delegate, which goes with this editor.
    if (m_page)
        m_page->photoWell->setDelegate(nullptr);
}

ManagedObject *OWItemEditor::objectBeingEdited() const
{
    return m_itemBeingEdited;
}

// m_mainImage is the photo that gets saved, and the well only displays it. Each change of photo
// should come through here so that the two agree and mainImageChanged is sent.
void OWItemEditor::setMainImage(const QImage &image)
{
    m_mainImage = image;
    // A photo that came from the well is already shown there, so it is set again only if fitting
    // changed it.
    if (m_page->photoWell->image() != image)
        m_page->photoWell->setImage(image);
    emit mainImageChanged(image);
}

// Refills the type menu only when the types or their names differ from what it shows, and keeps
// the selected type if it is still in the store.
void OWItemEditor::reloadTypeMenu()
{
    QComboBox *menu = m_page->itemDetailType;
    QList<Type *> types;
    if (ObjectContext *context = m_environment.context) {
        if (auto fetched = OWTypeDataSource::listOfTypesForBuilding(nullptr, *context))
            types = *fetched;
    }
    // Entries are compared by pointer and text, in order. The stored pointers are never followed
    // here, so an entry whose type has gone does no harm.
    bool same = types.size() == menu->count();
    for (int i = 0; same && i < types.size(); ++i)
        same =
            menu->itemData(i).value<Type *>() == types[i] && menu->itemText(i) == types[i]->name();
    if (same)
        return;
    // Must be read before the menu is cleared. It is only looked up in the new list, not
    // dereferenced.
    Type *selected = menu->currentData().value<Type *>();
    // Clearing and refilling moves the current index several times; listeners should not hear of
    // those passing selections.
    const QSignalBlocker blocker(menu);
    menu->clear();
    for (Type *type : types)
        menu->addItem(OWImageLibrary::icon(type->color()), type->name(), QVariant::fromValue(type));
    const int index = int(types.indexOf(selected));
    // A selected type that has gone falls back to the first entry, and an empty menu to no
    // selection (-1).
    menu->setCurrentIndex(index >= 0 ? index : (types.isEmpty() ? -1 : 0));
}

// No item exists until saveItem makes one. The building is remembered now, so switching the window
// to another building while the page is open does not move the new item.
void OWItemEditor::createNewItem()
{
    m_unsavedDuplicate = nullptr;
    m_editingNewItem = true;
    m_itemBeingEdited = nullptr;
    m_buildingOfItem = m_environment.currentBuilding;
    showNewItemScreen();
}

void OWItemEditor::editSpecificItem(Item *item)
{
    if (!item)
        return;
    // Opening any item ends the claim on an earlier duplicate, so a later Cancel cannot undo it.
    m_unsavedDuplicate = nullptr;
    m_editingNewItem = false;
    m_itemBeingEdited = item;
    Room *room = item->inRoom();
    // An item without a room, or whose room has no building, is offered the rooms of the building
    // the window shows.
    m_buildingOfItem =
        room && room->inBuilding() ? room->inBuilding() : m_environment.currentBuilding;
    showNewItemScreen();
}

void OWItemEditor::editDuplicate(Item *copy)
{
    // Has to run first, because editSpecificItem clears m_unsavedDuplicate, which is set below.
    editSpecificItem(copy);
    if (!copy || !m_environment.context)
        return;
    m_unsavedDuplicate = copy;
    // dropDuplicate compares against this index to tell whether anything was done since the copy
    // was made.
    m_duplicateUndoIndex = m_environment.context->undoManager()->index();
}

// Takes back an unsaved duplicate by undoing the step that made it, saves the removal and then
// deletes the copied attachment files. Without a pending duplicate it does nothing.
void OWItemEditor::dropDuplicate()
{
    Item *copy = m_unsavedDuplicate;
    // Cleared before any early return, so a second call finds nothing to undo.
    m_unsavedDuplicate = nullptr;
    ObjectContext *context = m_environment.context;
    if (!copy || copy->isDeleted() || !context)
        return;
    QUndoStack *undo = context->undoManager();
    // Comes before the index is read, so that the comparison below sees the stack as it stands
    // after the grouping has ended. If the copy left the index at 7 and an edit raised it to 8,
    // the copy stays.
    context->endUndoGrouping();
    // Only while the copy is the last thing done: anything later would go with it.
    if (undo->index() != m_duplicateUndoIndex || !undo->canUndo())
        return;
    // The paths are collected before the undo, while the copy still has its attachments.
    QStringList files;
    for (const Attachment *attachment : copy->containsAttachments())
        files.append(attachment->path());
    context->undo();
    // Nothing is left to redo either, so the copy's own files can go.
    auto *clearRedo = new QUndoCommand;
    // Pushing a command makes the stack discard everything that could be redone. An obsolete
    // command is then deleted and not kept, so no empty step appears in the undo history.
    clearRedo->setObsolete(true);
    undo->push(clearRedo);
    if (!m_environment.save())
        return; // presented; the copy's files stay for the pending removal's sake
    // Reached only once the removal is saved, so the store no longer refers to these files when
    // they are discarded.
    for (const QString &file : std::as_const(files)) {
        Attachment::PlannedCopy copied;
        copied.destination = file;
        copied.folder = QFileInfo(file).absolutePath();
        Attachment::discardCopy(copied);
    }
}

// Lists the rooms of the item's building, not of the window's. m_buildingOfItem must be set before
// this is called.
void OWItemEditor::populateRoomDropdown()
{
    QComboBox *rooms = m_page->itemLocation;
    // Clearing the list and adding the first room both change the edit text, so the text is saved
    // here and put back by showRoomName.
    const QString text = rooms->currentText();
    rooms->clear();
    if (ObjectContext *context = m_environment.context) {
        if (const auto list =
                OWRoomDataSource::listOfRoomsForBuilding(m_buildingOfItem, *context)) {
            for (Room *room : *list)
                rooms->addItem(OWImageLibrary::icon(room->icon()), room->name());
        }
    }
    showRoomName(text);
}

void OWItemEditor::showRoomName(const QString &name)
{
    // Choosing the entry (rather than only typing its name) shows that room's icon beside it.
    QComboBox *rooms = m_page->itemLocation;
    const int index = rooms->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The text is set even when no entry matches, since saveItem looks the room up by text and not
    // by index. Matching is case-sensitive: "garage" does not select "Garage".
    if (index >= 0)
        rooms->setCurrentIndex(index);
    rooms->setEditText(name);
}

// The common way in for new and existing items. The mode, the item and its building must be set
// before the call.
void OWItemEditor::showNewItemScreen()
{
    // The system locale is read again at each opening. The same formatter writes the amounts here
    // and parses them in saveItem, so both use the same separators.
    m_valueFormatter.setLocale(QLocale::system());
    // The menu must be current before the fill methods look for a type in it.
    reloadTypeMenu();
    if (m_editingNewItem)
        fillForNewItem();
    else
        fillForItem(m_itemBeingEdited);
    m_environment.showPage(m_page);
    m_page->scrollToTop();
    m_page->itemName->setFocus();
    // Comes after the filling, when the fields already hold their starting values.
    didOpen(m_editingNewItem);
}

// Sets every field explicitly, because the page is reused and still holds the input of the item
// shown before.
void OWItemEditor::fillForNewItem()
{
    OWItemEditorPage *page = m_page.data();
    page->unknownDateCheckBox->setChecked(false);
    // Called directly because setChecked emits toggled only when the state changes; a box that was
    // already clear would leave the date field as it was.
    toggleDateUnknown(false);
    page->createOrEditString->setText(tr("Create a New Item"));
    clearImage();
    page->itemName->clear();
    // selectedRoom can return an object of another kind, so the kind is checked before the cast.
    // Anything but a room gives the name Unsorted.
    ManagedObject *selected =
        m_environment.delegate ? m_environment.delegate->selectedRoom() : nullptr;
    populateRoomDropdown();
    showRoomName(selected && selected->kind() == EntityKind::Room
                     ? static_cast<Room *>(selected)->name()
                     : QStringLiteral("Unsorted"));
    page->dateAcquired->setDateValue(OWClock::now());
    page->itemValue->setText(m_valueFormatter.formatAmount(0));
    page->itemReplacementValue->clear();
    page->itemQuantity->setValue(1);
    page->itemCondition->setCurrentIndex(0);
    page->itemPurchasePlace->clear();
    const int type = page->itemDetailType->findText(
        OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType),
        Qt::MatchExactly);
    // A default type that is not in the menu gives findText's -1, and the first type is chosen
    // instead.
    page->itemDetailType->setCurrentIndex(type >= 0 ? type : 0);
    itemTypeDropdownChanged();
    page->itemBarcode->clear();
    page->itemWarrantyA->clear();
    page->itemWarrantyB->setCurrentIndex(0);
    page->itemWarrantyContact->clear();
    page->itemWarrantyProvider->clear();
    page->itemWarrantyTags->setTokens({});
    for (QLineEdit *field : page->itemDetailAttribute)
        field->clear();
    page->itemWarrantyNotes->clear();
    // Index 0 was set in code and sent no signal, so this call is what disables the length,
    // provider and contact fields.
    changeWarrantyType();
}

// Copies an existing item into the page. Several steps depend on order: the date handler and the
// warranty handler both overwrite fields.
void OWItemEditor::fillForItem(Item *item)
{
    OWItemEditorPage *page = m_page.data();
    page->createOrEditString->setText(tr("Edit Item"));
    setMainImage(item->image());
    page->itemName->setText(item->name());
    populateRoomDropdown();
    showRoomName(item->inRoom() ? item->inRoom()->name() : QString());
    OWLog(QStringLiteral("Item Date: %1").arg(StoreSchema::dateToText(item->date())));
    page->itemValue->setText(m_valueFormatter.formatAmount(item->value()));
    page->itemReplacementValue->setText(
        item->hasReplacementValue() ? m_valueFormatter.formatAmount(item->replacementValue())
                                    : QString());
    page->itemQuantity->setValue(int(item->quantity()));
    page->itemCondition->setCurrentIndex(int(item->condition()));
    page->itemPurchasePlace->setText(item->purchasePlace());
    // An item without a date, or one outside the band on either side of today, is shown with the
    // unknown box ticked.
    const qint64 days = Item::daysBetween(OWClock::now(), item->date());
    const bool unknown = !item->hasDate() || days < -knownDateBand || days > knownDateBand;
    {
        // Blocked so that toggleDateUnknown runs exactly once, through the call below, whether or
        // not the box changes.
        const QSignalBlocker blocker(page->unknownDateCheckBox);
        page->unknownDateCheckBox->setChecked(unknown);
    }
    toggleDateUnknown(unknown);
    // Must follow toggleDateUnknown, which puts the current time or the distant past into the
    // field. A date outside the band is kept as it is in the hidden field.
    page->dateAcquired->setDateValue(item->hasDate() ? item->date() : OWFormatting::distantPast());
    for (int i = 0; i < page->itemDetailType->count(); ++i) {
        // Types are matched by uid, not by pointer.
        Type *type = page->itemDetailType->itemData(i).value<Type *>();
        if (type && item->isType() && type->uid() == item->isType()->uid()) {
            page->itemDetailType->setCurrentIndex(i);
            break;
        }
    }
    itemTypeDropdownChanged();
    for (int n = 1; n <= 4; ++n)
        page->itemDetailAttribute[n - 1]->setText(item->attribute(n));
    page->itemBarcode->setText(item->barcode());
    page->itemWarrantyA->setText(QString::number(item->warrantyA()));
    // A stored value with no entry in the menu is shown as index 0, No Warranty. With five
    // entries, 4 is kept while 5 or -1 becomes 0.
    page->itemWarrantyB->setCurrentIndex(item->warrantyB() >= 0 &&
                                                 item->warrantyB() < page->itemWarrantyB->count()
                                             ? int(item->warrantyB())
                                             : 0);
    page->itemWarrantyContact->setText(item->warrantyContact());
    page->itemWarrantyProvider->setText(item->warrantyProvider());
    // Runs after the warranty fields are filled, so that without a warranty they end up empty and
    // disabled.
    changeWarrantyType();
    QStringList tags;
    for (Tag *tag : item->containsTags())
        tags.append(tag->name());
    page->itemWarrantyTags->setTokens(tags);
    page->itemWarrantyNotes->setPlainText(item->notes());
}

void OWItemEditor::itemTypeDropdownChanged()
{
    changeTypeDescriptionsForType(m_page->itemDetailType->currentData().value<Type *>());
}

// Attributes are numbered from 1 in the model and from 0 on the page. A null type, as when the
// menu is empty, blanks the labels but leaves the typed details alone.
void OWItemEditor::changeTypeDescriptionsForType(Type *type)
{
    for (int n = 1; n <= 4; ++n)
        m_page->setAttributeLabel(n - 1, type ? type->attributename(n) : QString());
}

// Index 0 means no warranty: the length, contact and provider are cleared as well as disabled, so
// saveItem cannot store leftovers. Text cleared this way does not return when another entry is
// chosen.
void OWItemEditor::changeWarrantyType()
{
    OWItemEditorPage *page = m_page.data();
    const bool none = page->itemWarrantyB->currentIndex() == 0;
    if (none) {
        page->itemWarrantyA->clear();
        page->itemWarrantyContact->clear();
        page->itemWarrantyProvider->clear();
    }
    for (QLineEdit *field :
         {page->itemWarrantyA, page->itemWarrantyProvider, page->itemWarrantyContact})
        field->setEnabled(!none);
}

// An unknown date is held as the distant past in a hidden field, so saveItem reads the date from
// the same place in both cases. Clearing the box starts from the current time and not from the
// date shown earlier.
void OWItemEditor::toggleDateUnknown(bool unknown)
{
    OWDateField *picker = m_page->dateAcquired;
    if (unknown) {
        picker->setEnabled(false);
        picker->setVisible(false);
        picker->setDateValue(OWFormatting::distantPast());
    } else {
        picker->setDateValue(OWClock::now());
        picker->setEnabled(true);
        picker->setVisible(true);
    }
}

// Writes the checked input into an existing item without saving it. The caller must have made sure
// of the context and parsed the numbers.
void OWItemEditor::applyInput(Item *item, const QStringList &tags, double value, qint64 length,
                              std::optional<double> replacementValue)
{
    ObjectContext &context = *m_environment.context;
    OWItemEditorPage *page = m_page.data();
    item->setDate(page->dateAcquired->dateValue());
    item->setImage(m_mainImage);
    item->setNotes(page->itemWarrantyNotes->toPlainText());
    item->setValue(value);
    item->setReplacementValue(replacementValue);
    item->setQuantity(page->itemQuantity->value());
    // A combo box without a selection reports -1, which is stored as 0.
    item->setCondition(Item::ItemCondition(std::max(0, page->itemCondition->currentIndex())));
    if (item->purchasePlace() != page->itemPurchasePlace->text())
        item->setPurchasePlace(page->itemPurchasePlace->text());
    item->setWarrantyA(length);
    item->setWarrantyB(std::max(0, page->itemWarrantyB->currentIndex()));
    item->setWarrantyContact(page->itemWarrantyContact->text());
    item->setWarrantyProvider(page->itemWarrantyProvider->text());
    item->setBarcode(page->itemBarcode->text().trimmed());
    item->setIsType(page->itemDetailType->currentData().value<Type *>());
    for (int n = 1; n <= 4; ++n)
        item->setAttribute(n, page->itemDetailAttribute[n - 1]->text());
    const QSet<Tag *> newTags = OWTagDataSource::listOfTagsFromTagNames(tags, context);
    // Only the difference is removed: with tags A and B on the item and B and C on the page, A
    // goes, B stays and C is added below.
    for (Tag *tag : item->containsTags()) {
        if (!newTags.contains(tag))
            item->removeTag(tag);
    }
    for (Tag *tag : newTags)
        item->addTag(tag);
    // The room is one of the item's own building, not of the building the window shows.
    item->setInRoom(
        Room::existingRoomForName(page->itemLocation->currentText(), m_buildingOfItem, context));
}

// Checks the fields one by one, stops at the first refused one and returns false. Nothing is
// written to the store before all checks have passed.
bool OWItemEditor::saveItem()
{
    ObjectContext *context = m_environment.context;
    if (!context)
        return false;
    OWItemEditorPage *page = m_page.data();
    const QString name = page->itemName->text();
    // Refused input keeps the editor open with the user's text, and the item as it was.
    const OWFormatting::AmountInput valueInput = m_valueFormatter.amount(page->itemValue->text());
    if (!valueInput.ok()) {
        OWFieldCheck::refuse(page->itemValue, OWFormatting::amountProblemText(
                                                  page->itemValue->text(), valueInput.problem));
        return false;
    }
    const double value = valueInput.amount;
    // An empty replacement cost is one nobody knows, not a cost of nothing.
    std::optional<double> replacementValue;
    if (!page->itemReplacementValue->text().trimmed().isEmpty()) {
        const OWFormatting::AmountInput replacementInput =
            m_valueFormatter.amount(page->itemReplacementValue->text());
        if (!replacementInput.ok()) {
            OWFieldCheck::refuse(page->itemReplacementValue,
                                 OWFormatting::amountProblemText(page->itemReplacementValue->text(),
                                                                 replacementInput.problem));
            return false;
        }
        replacementValue = replacementInput.amount;
    }
    const std::optional<qint64> lengthInput = m_valueFormatter.wholeNumber(
        page->itemWarrantyA->text(), OWInputLimits::kMaximumWarrantyLength);
    if (!lengthInput) {
        OWFieldCheck::refuse(page->itemWarrantyA,
                             tr("The warranty length must be a whole number from 0 to %1.")
                                 .arg(OWInputLimits::kMaximumWarrantyLength));
        return false;
    }
    const qint64 length = *lengthInput;
    // commitText takes over a date that is typed but not yet accepted, so it has to run before
    // dateValue is read. With the box ticked the field is hidden and its text is not checked.
    if (!page->unknownDateCheckBox->isChecked() && !page->dateAcquired->commitText()) {
        OWFieldCheck::refuse(page->dateAcquired, OWDateField::unreadableMessage(QLocale()));
        return false;
    }
    const QDateTime date = page->dateAcquired->dateValue();
    if (!OWInputLimits::isStorableDate(date)) {
        OWFieldCheck::refuse(page->dateAcquired,
                             tr("The date acquired must lie in the years %1 to %2.")
                                 .arg(OWInputLimits::kEarliestYear)
                                 .arg(OWInputLimits::kLatestYear));
        return false;
    }
    // Text still being typed counts as a tag. Repeats are dropped in order, so red, blue, red
    // gives red, blue; the comparison is case-sensitive.
    QStringList tags;
    for (const QString &tag : page->itemWarrantyTags->tokensIncludingPendingText()) {
        if (!tags.contains(tag))
            tags.append(tag);
    }

    Item *item = nullptr;
    if (m_editingNewItem) {
        m_environment.nameUndoStep(tr("New Item"));
        QStringList details;
        for (QLineEdit *field : page->itemDetailAttribute)
            details.append(field->text());
        // The four details are passed with an empty fifth string after them.
        item = Item::itemWithName({
            .itemWithName = name,
            .andAcquireDate = date,
            .andImage = m_mainImage,
            .andNotes = page->itemWarrantyNotes->toPlainText(),
            .andValue = value,
            .andWarrantyA = length,
            .andWarrantyB = std::max(0, page->itemWarrantyB->currentIndex()),
            .andWarrantyContact = page->itemWarrantyContact->text(),
            .andWarrantyProvider = page->itemWarrantyProvider->text(),
            .andTags = tags,
            .andQuantity = page->itemQuantity->value(),
            .andPurchasePlace = page->itemPurchasePlace->text(),
            .andReplacementValue = replacementValue,
            .andCondition = Item::ItemCondition(std::max(0, page->itemCondition->currentIndex())),
            .inRoom = page->itemLocation->currentText(),
            .ofType = page->itemDetailType->currentData().value<Type *>(),
            .withAttributes = details + QStringList{QString()},
            .inBuilding = m_buildingOfItem,
            .inContext = context,
        });
        // The barcode is not among the values passed above, so it is set separately, before the
        // save below, and goes into the store with the rest.
        if (item && !page->itemBarcode->text().trimmed().isEmpty())
            item->setBarcode(page->itemBarcode->text().trimmed());
        // From now on the page edits the item it made, whether or not the store took it, so
        // that saving again never makes a second one.
        m_editingNewItem = false;
        m_itemBeingEdited = item;
        StoreError error;
        // Without pending changes there is nothing to save, and the item counts as saved.
        if (context->hasChanges() && !OWStoreSave::saveOrPresentError(*context, &error))
            return false; // the page stays open with the input; the item stays pending
    } else if (m_itemBeingEdited && !m_itemBeingEdited->isDeleted()) {
        item = m_itemBeingEdited;
        // Asked before the item is changed; it only decides what the undo step is called.
        const bool renamed = onlyTheNameChanged();
        item->setName(name);
        applyInput(item, tags, value, length, replacementValue);
        m_environment.nameUndoStep(renamed ? tr("Rename Item") : tr("Edit Item"));
        StoreError error;
        const bool saved = context->save(&error);
        OWLog(QStringLiteral("Error = %1").arg(error.toString()));
        if (!saved) {
            OWStoreSave::presentSaveError(error);
            return false; // the page stays open with the input; the change stays pending
        }
    } else {
        // The item was deleted while its page was open, or none was ever set.
        return false;
    }
    markSaved();
    didClose();
    m_unsavedDuplicate = nullptr; // saved: the copy stays
    if (m_environment.delegate)
        m_environment.delegate->itemWasSaved(item);
    return true;
}

void OWItemEditor::cancelItem()
{
    // The copy is taken back before the delegate hears of the cancel, so the delegate already
    // finds it gone.
    dropDuplicate();
    didClose();
    if (m_environment.delegate)
        m_environment.delegate->itemEditsWereCanceled();
}

// A snapshot of all the input as text, for comparing one state of the page with another. A field
// added to the page must be added here too, or changes to it will not show in the snapshot.
QStringList OWItemEditor::fieldValues() const
{
    const OWItemEditorPage *page = m_page.data();
    // The photo is represented by its cache key, which copies of the same QImage share, so no
    // pixels need comparing. Tags are joined with line breaks to make one value.
    QStringList values = {page->itemName->text(),
                          page->itemLocation->currentText(),
                          page->dateAcquired->dateValue().toString(Qt::ISODateWithMs),
                          page->unknownDateCheckBox->isChecked() ? QStringLiteral("1")
                                                                 : QStringLiteral("0"),
                          page->itemValue->text(),
                          page->itemReplacementValue->text(),
                          QString::number(page->itemQuantity->value()),
                          QString::number(page->itemCondition->currentIndex()),
                          page->itemPurchasePlace->text(),
                          page->itemDetailType->currentText(),
                          page->itemWarrantyA->text(),
                          QString::number(page->itemWarrantyB->currentIndex()),
                          page->itemWarrantyProvider->text(),
                          page->itemWarrantyContact->text(),
                          page->itemWarrantyTags->tokensIncludingPendingText().join(u'\n'),
                          page->itemWarrantyNotes->toPlainText(),
                          QString::number(m_mainImage.cacheKey()),
                          page->itemBarcode->text()};
    for (const QLineEdit *field : page->itemDetailAttribute)
        values.append(field->text());
    return values;
}

// Uses the name as typed, even if it is not saved yet.
QString OWItemEditor::nameOfEditedObject() const
{
    const QString name = m_page->itemName->text();
    return name.isEmpty() ? tr("New Item") : name;
}

void OWItemEditor::editImage()
{
    launchPictureTaker();
}

void OWItemEditor::clearImage()
{
    setMainImage(QImage());
}

// Offers the current photo to the dialog and turns its answer into the return code that
// pictureTakerDidEnd expects: 1 for accepted, 0 for cancelled.
void OWItemEditor::launchPictureTaker()
{
    bool accepted = false;
    const QImage output =
        OWPictureDialog::takePicture(QApplication::activeWindow(), m_mainImage, &accepted);
    pictureTakerDidEnd(accepted ? 1 : 0, output);
}

// Any code but 1 leaves the present photo in place.
void OWItemEditor::pictureTakerDidEnd(int returnCode, const QImage &outputImage)
{
    if (returnCode == 1)
        setMainImage(outputImage);
}

// Only asks the question; the deletion happens in confirmDeleteItem.
void OWItemEditor::deleteItem()
{
    m_environment.showBelow(m_deleteItemPopover, m_environment.trashItemButton);
}

void OWItemEditor::confirmDeleteItem()
{
    m_deleteItemPopover->performClose();
    // The item is the one selected in the window when the question is answered, which need not be
    // the one open in the editor. That is why it is compared with m_itemBeingEdited further down.
    Item *item = m_environment.delegate ? m_environment.delegate->selectedItem() : nullptr;
    ObjectContext *context = m_environment.context;
    if (!item || item->isDeleted() || !context)
        return; // nothing is shown, so there is nothing to delete
    m_environment.nameUndoStep(tr("Delete Item"));
    context->deleteObject(item);
    if (item == m_itemBeingEdited)
        didClose(); // nothing is left to edit
    if (m_environment.delegate)
        m_environment.delegate->itemWasDeleted(item);
    // A failed save is presented; the deletion stays pending for the next save.
    m_environment.save();
}

void OWItemEditor::cancelDeleteItem()
{
    m_deleteItemPopover->performClose();
}
