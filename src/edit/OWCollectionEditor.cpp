/*
 * Runs the popover in which a smart collection's name, kind of match and match text are edited.
 * Opening for a new or an existing collection first sets what is being edited, then fills the
 * fields, and only then records them as the state that later changes are measured against. Saving
 * writes the fields to the collection and ends in saveAndClose, which keeps the popover when the
 * store does not take the change. A kind of match is stored as its index in the type menu, so the
 * menu's order and the stored numbers have to agree.
 */
#include "edit/OWCollectionEditor.h"

#include "edit/InterfaceActionsControllerDelegate.h"
#include "edit/OWEditingEnvironment.h"
#include "edit/OWEditorViews.h"
#include "model/OWTagDataSource.h"
#include "model/OWTypeDataSource.h"
#include "model/ObjectContext.h"
#include "model/SmartCollection.h"
#include "widgets/OWPopover.h"

#include <QComboBox>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

// The view comes first because the popover and the validator are built on it; members are
// initialised in the order the header declares them, so that order matters.
OWCollectionEditor::OWCollectionEditor(OWEditingEnvironment &environment, QObject *parent)
    : OWEditor(environment, parent), m_view(new OWCollectionEditorView),
      m_popover(new OWPopover(m_view, environment.viewParent)),
      m_daysValidator(new QIntValidator(0, 36'500, m_view))
{
    m_popover->setObjectName(QStringLiteral("collectionEditorPopover"));
    connect(m_view->saveButton, &QPushButton::clicked, this, &OWCollectionEditor::saveCollection);
    connect(m_view->cancelButton, &QPushButton::clicked, this,
            &OWCollectionEditor::cancelCollection);
    // activated is sent for the user's choices only, not for setCurrentIndex, so filling the form
    // does not wipe m_unlistedMatchType.
    connect(m_view->collectionType, &QComboBox::activated, this,
            &OWCollectionEditor::updateCollectionDropdown);
}

ManagedObject *OWCollectionEditor::objectBeingEdited() const
{
    return m_collectionBeingEdited;
}

void OWCollectionEditor::createNewCollection()
{
    m_editingNewItem = true;
    m_collectionBeingEdited = nullptr;
    showCollectionScreen();
}

void OWCollectionEditor::editCollection(SmartCollection *collection)
{
    if (!collection)
        return;
    m_editingNewItem = false;
    m_collectionBeingEdited = collection;
    showCollectionScreen();
}

void OWCollectionEditor::showCollectionScreen()
{
    // A kind remembered from an earlier opening must not be saved into the collection opened now.
    m_unlistedMatchType.reset();
    if (m_editingNewItem) {
        m_view->collectionName->clear();
        m_view->collectionType->setCurrentIndex(0);
        populateCollectionDropdownForType(0);
        // Cleared after populating, because populating puts back the text the field held from the
        // last opening.
        m_view->collectionDetailField->setEditText(QString());
        m_environment.showBelow(m_popover, m_environment.createButton);
    } else {
        SmartCollection *collection = m_collectionBeingEdited;
        m_view->collectionName->setText(collection->name());
        const qint64 matchType = collection->matchType();
        // With five entries, for example, 4 is listed while 5 and -1 are not.
        const bool listed = matchType >= 0 && matchType < m_view->collectionType->count();
        // A kind the menu does not list shows as a name match, the plainest reading of its
        // text, and stays stored as it is until the user picks an entry.
        m_unlistedMatchType = listed ? std::nullopt : std::optional<qint64>(matchType);
        const int shown = listed ? int(matchType) : int(ByName);
        m_view->collectionType->setCurrentIndex(shown);
        populateCollectionDropdownForType(shown);
        // The stored text goes in last: populating leaves the previous text there, or 30 for a
        // warranty.
        m_view->collectionDetailField->setEditText(collection->matchString());
        m_environment.showAtSidebarSelection(m_popover);
    }
    m_view->collectionName->setFocus();
    // Has to follow the filling of the fields, or the values just loaded would count as unsaved
    // input.
    didOpen(m_editingNewItem);
}

void OWCollectionEditor::updateCollectionDropdown(int matchType)
{
    m_unlistedMatchType.reset(); // the user's choice replaces the unlisted kind
    populateCollectionDropdownForType(matchType);
}

// Refills the suggestions for a kind of match. Refilling an emptied combo box makes its first
// entry current and overwrites the text, so the text is taken beforehand and put back at the end.
void OWCollectionEditor::populateCollectionDropdownForType(qint64 matchType)
{
    QComboBox *field = m_view->collectionDetailField;
    ObjectContext *context = m_environment.context;
    const QString typed = field->currentText(); // the typed match stays whatever the kind
    switch (matchType) {
    case ByType:
        field->clear();
        if (context)
            field->addItems(OWTypeDataSource::listOfTypeNamesForBuilding(nullptr, *context));
        break;
    case ByTag:
        field->clear();
        if (context)
            field->addItems(OWTagDataSource::listOfTagNamesForBuilding(nullptr, *context));
        break;
    case ByName:
    case ByDetails:
        field->clear();
        break;
    case ByWarrantyExpiry:
        // N, the number of days: the usual ones offered, any other typed.
        field->clear();
        field->addItems({QStringLiteral("30"), QStringLiteral("60"), QStringLiteral("90")});
        field->setValidator(m_daysValidator);
        {
            int pos = 0;
            QString days = typed;
            // Text left from another kind survives only as a whole number from 0 to 36500: 45
            // stays, while "lamp", an empty text and 40000 become 30.
            if (m_daysValidator->validate(days, pos) != QValidator::Acceptable)
                days = QStringLiteral("30");
            field->setEditText(days);
        }
        // Leaves early, since the lines after the switch would remove the validator and restore
        // the rejected text.
        return;
    // An unknown kind leaves entries, text and validator as they were.
    default:
        return;
    }
    // Without this the validator of the warranty kind would go on refusing letters.
    field->setValidator(nullptr);
    field->setEditText(typed);
}

bool OWCollectionEditor::saveCollection()
{
    ObjectContext *context = m_environment.context;
    if (!context)
        return false;
    const QString name = m_view->collectionName->text();
    const qint64 matchType = !m_editingNewItem && m_unlistedMatchType
                                 ? *m_unlistedMatchType
                                 : qint64(m_view->collectionType->currentIndex());
    const QString match = m_view->collectionDetailField->currentText();
    // When the store write fails, the popover stays with its input; a second Save then takes the
    // branch below and changes the same collection instead of making another.
    if (m_editingNewItem) {
        m_environment.nameUndoStep(tr("New Collection"));
        m_collectionBeingEdited = SmartCollection::collectionWithName(
            name, matchType, match, m_environment.currentBuilding, *context);
        // From now on the popover edits the collection it made, saved or not.
        m_editingNewItem = false;
    } else if (SmartCollection *collection = m_collectionBeingEdited;
               collection && !collection->isDeleted()) {
        // Asked before saveAndClose, which makes the present fields the new baseline. Changing
        // only the name gives "Rename Collection"; changing the kind as well gives "Edit
        // Collection".
        const bool renamed = onlyTheNameChanged();
        collection->setName(name);
        collection->setMatchType(matchType);
        collection->setMatchString(match);
        m_environment.nameUndoStep(renamed ? tr("Rename Collection") : tr("Edit Collection"));
    } else {
        // The collection is gone, perhaps deleted while the popover was open, so there is nothing
        // to write to.
        m_popover->performClose();
        return false;
    }
    // The delegate hears of the collection only after the store took it, and before the popover
    // closes.
    return saveAndClose(m_popover, [this] {
        if (m_environment.delegate)
            m_environment.delegate->collectionWasSaved(m_collectionBeingEdited);
    });
}

void OWCollectionEditor::cancelCollection()
{
    // Typed input reaches the collection only in saveCollection, so closing is enough to drop it.
    m_popover->performClose();
}

bool OWCollectionEditor::isOpen() const
{
    // Replaces the base class's flag, so a popover closed by any route counts as closed even if
    // didClose was not called.
    return m_popover->isShown();
}

QStringList OWCollectionEditor::fieldValues() const
{
    // The name must stay first: onlyTheNameChanged compares the first value apart from the rest.
    return {m_view->collectionName->text(), QString::number(m_view->collectionType->currentIndex()),
            m_view->collectionDetailField->currentText()};
}

QString OWCollectionEditor::nameOfEditedObject() const
{
    const QString name = m_view->collectionName->text();
    return name.isEmpty() ? tr("New Collection") : name;
}
