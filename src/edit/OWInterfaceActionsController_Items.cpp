// OWInterfaceActionsController: the item editor page, the photo and the deletion of an item.

#include "edit/CBEditableImageView.h"
#include "edit/EditableImageViewDelegate.h"
#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWInterfaceActionsController.h"
#include "edit/OWItemEditorPage.h"
#include "edit/OWPictureDialog.h"
#include "edit/OWTagCompletion.h"
#include "edit/OWTagTokenField.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWFormatting.h"
#include "model/OWImageLibrary.h"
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
#include "widgets/OWAlerts.h"
#include "widgets/OWPopover.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

Q_DECLARE_METATYPE(Type *)

namespace {
constexpr qint64 knownDateBand = 49999;
} // namespace

void OWInterfaceActionsController::connectItemEditor()
{
    OWItemEditorPage *page = m_itemPage;
    m_imageViewDelegate = std::make_unique<EditableImageViewDelegate>(this);
    page->photoWell->setDelegate(m_imageViewDelegate.get());
    // A photo dropped or pasted onto the well is kept at the size the picture dialog makes.
    connect(page->photoWell, &CBEditableImageView::imageChanged, this,
            [this](const QImage &image) { setMainImage(OWPictureDialog::fittedImage(image)); });
    connect(page->saveButton, &QPushButton::clicked, this, [this] { saveItem(this); });
    connect(page->cancelButton, &QPushButton::clicked, this, [this] { cancelItem(this); });
    connect(page->itemDetailType, &QComboBox::activated, this,
            [this] { itemTypeDropdownChanged(this); });
    connect(page->itemWarrantyB, &QComboBox::activated, this, [this] { changeWarrantyType(this); });
    connect(page->unknownDateCheckBox, &QCheckBox::toggled, this,
            &OWInterfaceActionsController::toggleDateUnknown);
    page->itemWarrantyTags->setCompletionSource([this] {
        return m_managedObjectContext
                   ? OWTagDataSource::listOfTagNamesForBuilding(nullptr, *m_managedObjectContext)
                   : QStringList();
    });
}

void OWInterfaceActionsController::setMainImage(const QImage &image)
{
    m_mainImage = image;
    if (m_itemPage && m_itemPage->photoWell->image() != image)
        m_itemPage->photoWell->setImage(image);
    emit mainImageChanged(image);
}

qint64 OWInterfaceActionsController::daysBetween(const QDateTime &first, const QDateTime &and_)
{
    return Item::daysBetween(first, and_);
}

void OWInterfaceActionsController::reloadTypeMenu()
{
    QComboBox *menu = m_itemPage->itemDetailType;
    QList<Type *> types;
    if (m_managedObjectContext) {
        if (auto fetched =
                OWTypeDataSource::listOfTypesForBuilding(nullptr, *m_managedObjectContext))
            types = *fetched;
    }
    bool same = types.size() == menu->count();
    for (int i = 0; same && i < types.size(); ++i)
        same =
            menu->itemData(i).value<Type *>() == types[i] && menu->itemText(i) == types[i]->name();
    if (same)
        return;
    Type *selected = menu->currentData().value<Type *>();
    const QSignalBlocker blocker(menu);
    menu->clear();
    for (Type *type : types)
        menu->addItem(OWImageLibrary::icon(type->color()), type->name(), QVariant::fromValue(type));
    const int index = int(types.indexOf(selected));
    menu->setCurrentIndex(index >= 0 ? index : (types.isEmpty() ? -1 : 0));
}

void OWInterfaceActionsController::createNewItem(QObject *)
{
    m_editingNewItem = true;
    showNewItemScreen(this);
}

void OWInterfaceActionsController::editItem(QObject *)
{
    Item *item = m_delegate ? m_delegate->selectedItem() : nullptr;
    if (!item)
        return;
    editSpecificItem(item);
}

void OWInterfaceActionsController::editSpecificItem(Item *item)
{
    if (!item)
        return;
    m_editingNewItem = false;
    m_objectBeingEdited = item;
    showNewItemScreen(this);
}

void OWInterfaceActionsController::populateRoomDropdown()
{
    QComboBox *rooms = m_itemPage->itemLocation;
    const QString text = rooms->currentText();
    rooms->clear();
    if (const auto list =
            OWRoomDataSource::listOfRoomsForBuilding(m_currentBuilding, *m_managedObjectContext)) {
        for (Room *room : *list)
            rooms->addItem(OWImageLibrary::icon(room->icon()), room->name());
    }
    rooms->setEditText(text);
}

void OWInterfaceActionsController::showNewItemScreen(QObject *)
{
    OWItemEditorPage *page = m_itemPage;
    m_valueFormatter.setLocale(QLocale::system());
    reloadTypeMenu();
    if (m_editingNewItem) {
        page->unknownDateCheckBox->setChecked(false);
        toggleDateUnknown(false);
        page->createOrEditString->setText(QStringLiteral("Create a New Item"));
        clearImage(this);
        page->itemName->clear();
        ManagedObject *selected = m_delegate ? m_delegate->selectedRoom() : nullptr;
        populateRoomDropdown();
        page->itemLocation->setEditText(selected && selected->kind() == EntityKind::Room
                                            ? static_cast<Room *>(selected)->name()
                                            : QStringLiteral("Unsorted"));
        page->dateAcquired->setDateValue(OWClock::now());
        page->itemValue->setText(m_valueFormatter.formatAmount(0));
        const int type = page->itemDetailType->findText(
            OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType),
            Qt::MatchExactly);
        page->itemDetailType->setCurrentIndex(type >= 0 ? type : 0);
        itemTypeDropdownChanged(this);
        page->itemWarrantyA->clear();
        page->itemWarrantyB->setCurrentIndex(0);
        page->itemWarrantyContact->clear();
        page->itemWarrantyProvider->clear();
        page->itemWarrantyTags->setTokens({});
        for (QLineEdit *field : page->itemDetailAttribute)
            field->clear();
        page->itemWarrantyNotes->clear();
        changeWarrantyType(this);
    } else if (m_objectBeingEdited && m_objectBeingEdited->kind() == EntityKind::Item) {
        auto *item = static_cast<Item *>(m_objectBeingEdited);
        page->createOrEditString->setText(QStringLiteral("Edit Item"));
        setMainImage(item->image());
        page->itemName->setText(item->name());
        populateRoomDropdown();
        page->itemLocation->setEditText(item->inRoom() ? item->inRoom()->name() : QString());
        OWLog(QStringLiteral("Item Date: %1").arg(StoreSchema::dateToText(item->date())));
        page->itemValue->setText(m_valueFormatter.formatAmount(item->value()));
        const qint64 days = daysBetween(OWClock::now(), item->date());
        const bool unknown = !item->hasDate() || days < -knownDateBand || days > knownDateBand;
        {
            const QSignalBlocker blocker(page->unknownDateCheckBox);
            page->unknownDateCheckBox->setChecked(unknown);
        }
        toggleDateUnknown(unknown);
        page->dateAcquired->setDateValue(item->hasDate() ? item->date()
                                                         : OWFormatting::distantPast());
        for (int i = 0; i < page->itemDetailType->count(); ++i) {
            Type *type = page->itemDetailType->itemData(i).value<Type *>();
            if (type && item->isType() && type->uid() == item->isType()->uid()) {
                page->itemDetailType->setCurrentIndex(i);
                break;
            }
        }
        itemTypeDropdownChanged(this);
        for (int n = 1; n <= 4; ++n)
            page->itemDetailAttribute[n - 1]->setText(item->attribute(n));
        page->itemWarrantyA->setText(QString::number(item->warrantyA()));
        page->itemWarrantyB->setCurrentIndex(
            item->warrantyB() >= 0 && item->warrantyB() < page->itemWarrantyB->count()
                ? int(item->warrantyB())
                : 0);
        page->itemWarrantyContact->setText(item->warrantyContact());
        page->itemWarrantyProvider->setText(item->warrantyProvider());
        changeWarrantyType(this);
        QStringList tags;
        for (Tag *tag : item->containsTags())
            tags.append(tag->name());
        page->itemWarrantyTags->setTokens(tags);
        page->itemWarrantyNotes->setPlainText(item->notes());
    } else {
        return;
    }
    m_tabView->setCurrentWidget(page);
    page->itemName->setFocus();
}

void OWInterfaceActionsController::itemTypeDropdownChanged(QObject *)
{
    changeTypeDescriptionsForType(m_itemPage->itemDetailType->currentData().value<Type *>());
}

void OWInterfaceActionsController::changeTypeDescriptionsForType(Type *type)
{
    for (int n = 1; n <= 4; ++n)
        m_itemPage->attributeName[n - 1]->setText(type ? type->attributename(n) : QString());
}

void OWInterfaceActionsController::changeWarrantyType(QObject *)
{
    OWItemEditorPage *page = m_itemPage;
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

void OWInterfaceActionsController::toggleDateUnknown(bool unknown)
{
    OWDatePicker *picker = m_itemPage->dateAcquired;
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

void OWInterfaceActionsController::saveItem(QObject *)
{
    OWItemEditorPage *page = m_itemPage;
    const QImage image = m_mainImage;
    const QString name = page->itemName->text();
    const QDateTime date = page->dateAcquired->dateValue();
    const QString notes = page->itemWarrantyNotes->toPlainText();
    const double value = m_valueFormatter.amount(page->itemValue->text()); // cents as typed
    const qint64 length = m_valueFormatter.wholeNumber(page->itemWarrantyA->text());
    const qint64 unit = std::max(0, page->itemWarrantyB->currentIndex());
    const QString contact = page->itemWarrantyContact->text();
    const QString provider = page->itemWarrantyProvider->text();
    QStringList tags;
    for (const QString &tag : page->itemWarrantyTags->tokensIncludingPendingText()) {
        if (!tags.contains(tag))
            tags.append(tag);
    }
    Type *type = page->itemDetailType->currentData().value<Type *>();
    QStringList details;
    for (QLineEdit *field : page->itemDetailAttribute)
        details.append(field->text());

    Item *item = nullptr;
    if (m_editingNewItem) {
        item = Item::itemWithName({
            .itemWithName = name,
            .andAcquireDate = date,
            .andImage = image,
            .andNotes = notes,
            .andValue = value,
            .andWarrantyA = length,
            .andWarrantyB = unit,
            .andWarrantyContact = contact,
            .andWarrantyProvider = provider,
            .andTags = tags,
            .inRoom = page->itemLocation->currentText(),
            .ofType = type,
            .withAttributes = details + QStringList{QString()},
            .inBuilding = m_currentBuilding,
            .inContext = m_managedObjectContext,
        });
    } else if (m_objectBeingEdited && m_objectBeingEdited->kind() == EntityKind::Item) {
        item = static_cast<Item *>(m_objectBeingEdited);
        item->setName(name);
        item->setDate(date);
        item->setImage(image);
        item->setNotes(notes);
        item->setValue(value);
        item->setWarrantyA(length);
        item->setWarrantyB(unit);
        item->setWarrantyContact(contact);
        item->setWarrantyProvider(provider);
        item->setIsType(type);
        for (int n = 1; n <= 4; ++n)
            item->setAttribute(n, details[n - 1]);
        const QSet<Tag *> newTags =
            OWTagDataSource::listOfTagsFromTagNames(tags, *m_managedObjectContext);
        for (Tag *tag : item->containsTags()) {
            if (!newTags.contains(tag))
                item->removeTag(tag);
        }
        for (Tag *tag : newTags)
            item->addTag(tag);
        item->setInRoom(Room::existingRoomForName(page->itemLocation->currentText(),
                                                  m_currentBuilding, *m_managedObjectContext));
        StoreError error;
        const bool saved = m_managedObjectContext->save(&error);
        OWLog(QStringLiteral("Error = %1").arg(error.toString()));
        if (!saved)
            OWAlerts::current().presentError(error);
    }
    if (item && m_delegate)
        m_delegate->itemWasSaved(item);
}

void OWInterfaceActionsController::cancelItem(QObject *)
{
    if (m_delegate)
        m_delegate->itemEditsWereCanceled();
}

void OWInterfaceActionsController::editImage(QObject *)
{
    launchPictureTaker(this);
}

void OWInterfaceActionsController::clearImage(QObject *)
{
    setMainImage(QImage());
}

void OWInterfaceActionsController::launchPictureTaker(QObject *)
{
    bool accepted = false;
    const QImage output =
        OWPictureDialog::takePicture(QApplication::activeWindow(), m_mainImage, &accepted);
    pictureTakerDidEnd(accepted ? 1 : 0, output);
}

void OWInterfaceActionsController::pictureTakerDidEnd(int returnCode, const QImage &outputImage)
{
    if (returnCode == 1)
        setMainImage(outputImage);
}

QStringList OWInterfaceActionsController::completionsForSubstring(const QString &substring) const
{
    if (!m_managedObjectContext)
        return {};
    return OWTagCompletion::completionsForSubstring(
        OWTagDataSource::listOfTagNamesForBuilding(nullptr, *m_managedObjectContext), substring);
}

void OWInterfaceActionsController::deleteItem(QObject *)
{
    showBelow(m_deleteItemPopover, m_theTrashItemButton);
}

void OWInterfaceActionsController::confirmDeleteItem(QObject *)
{
    Item *item = m_delegate ? m_delegate->selectedItem() : nullptr;
    if (!item || item->isDeleted()) {
        // Nothing is shown, so there is nothing to delete.
        m_deleteItemPopover->performClose();
        return;
    }
    m_managedObjectContext->deleteObject(item);
    if (m_delegate)
        m_delegate->itemWasDeleted(item);
    saveOrPresentError(*m_managedObjectContext);
    m_deleteItemPopover->performClose();
}

void OWInterfaceActionsController::cancelDeleteItem(QObject *)
{
    m_deleteItemPopover->performClose();
}
