#pragma once

#include "edit/OWEditor.h"
#include "edit/OWItemEditorPage.h"
#include "widgets/OWNumberField.h"

#include <QImage>
#include <QPointer>

#include <memory>
#include <optional>

class Building;
class EditableImageViewDelegate;
class Item;
class OWPopover;
class Type;

// The item editor page with its photo, and the question that deletes the shown item. The
// item keeps its own building: an item opened from a collection or a search is saved into a
// room of the building it is in, whatever building the window shows.
class OWItemEditor : public OWEditor
{
    Q_OBJECT

public:
    OWItemEditor(OWEditingEnvironment &environment, QObject *parent);
    ~OWItemEditor() override;

    OWItemEditorPage *page() const { return m_page; }
    OWPopover *deleteItemPopover() const { return m_deleteItemPopover; }
    ManagedObject *objectBeingEdited() const override;
    // The building whose rooms the editor offers and saves into.
    Building *buildingOfItem() const { return m_buildingOfItem; }

    QImage mainImage() const { return m_mainImage; }
    void setMainImage(const QImage &image);

    void createNewItem();
    void editSpecificItem(Item *item);
    // Opens the copy Duplicate just made and saved. Cancel, Escape or Don't Save takes the copy
    // back (with its attachment files) as long as nothing was done after it; Save keeps it.
    void editDuplicate(Item *copy);
    // Saves the page's input; false when the store refused it (the page stays open).
    bool saveItem();
    void cancelItem();
    void itemTypeDropdownChanged();
    void changeTypeDescriptionsForType(Type *type);
    void changeWarrantyType();
    void toggleDateUnknown(bool unknown);
    void populateRoomDropdown();
    void showRoomName(const QString &name);
    // Keeps the type menu filled with the store's types, by name.
    void reloadTypeMenu();
    void editImage();
    void clearImage();
    void launchPictureTaker();
    void pictureTakerDidEnd(int returnCode, const QImage &outputImage);

    void deleteItem();
    void confirmDeleteItem();
    void cancelDeleteItem();

    QString nameOfEditedObject() const override;
    bool saveInput() override { return saveItem(); }
    void discardInput() override { cancelItem(); }

signals:
    void mainImageChanged(const QImage &image);

protected:
    QStringList fieldValues() const override;
    void inputWasDropped() override { dropDuplicate(); }

private:
    void showNewItemScreen();
    void dropDuplicate();
    void fillForNewItem();
    void fillForItem(Item *item);
    void applyInput(Item *item, const QStringList &tags, double value, qint64 length,
                    std::optional<double> replacementValue);

    // The page goes with the window that shows it, which may be before this editor goes.
    QPointer<OWItemEditorPage> m_page;
    OWPopover *m_deleteItemPopover;
    std::unique_ptr<EditableImageViewDelegate> m_imageViewDelegate;
    Item *m_itemBeingEdited = nullptr;
    Item *m_unsavedDuplicate = nullptr; // a copy that Cancel takes back
    int m_duplicateUndoIndex = -1;      // the undo stack's index right after the copy
    Building *m_buildingOfItem = nullptr;
    QImage m_mainImage;
    OWNumberField m_valueFormatter;
};
