#pragma once

#include <optional>

#include "edit/OWEditor.h"

class OWCollectionEditorView;
class OWPopover;
class QIntValidator;
class SmartCollection;

// The collection editor popover: a new collection of the current building, or an existing one.
class OWCollectionEditor : public OWEditor
{
    Q_OBJECT

public:
    OWCollectionEditor(OWEditingEnvironment &environment, QObject *parent);

    OWPopover *popover() const { return m_popover; }
    OWCollectionEditorView *view() const { return m_view; }
    ManagedObject *objectBeingEdited() const override;

    void createNewCollection();
    void editCollection(SmartCollection *collection);
    void updateCollectionDropdown(int matchType);
    void populateCollectionDropdownForType(qint64 matchType);
    bool saveCollection();
    void cancelCollection();

    QString nameOfEditedObject() const override;
    bool saveInput() override { return saveCollection(); }
    void discardInput() override { cancelCollection(); }

protected:
    bool isOpen() const override;
    QStringList fieldValues() const override;

private:
    void showCollectionScreen();

    OWCollectionEditorView *m_view;
    OWPopover *m_popover;
    // Whole days, for the warranty collection's N.
    QIntValidator *m_daysValidator;
    SmartCollection *m_collectionBeingEdited = nullptr;
    // A stored kind of match that the menu has no entry for: kept on Save unless the user
    // picks an entry.
    std::optional<qint64> m_unlistedMatchType;
};
