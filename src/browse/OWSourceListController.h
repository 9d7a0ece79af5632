#pragma once

#include "widgets/OWViewOwnership.h"

#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class Building;
class ManagedObject;
class ObjectContext;
class OWSourceListItem;
class OWSourceListModel;
class OWSourceListView;
class QMenu;
class QPoint;
class SourceListControllerDelegate;

// The sidebar: the rooms and collections of the current building under two group rows.
// It reports selections, double-clicks and drops to its delegate and decides nothing else.
class OWSourceListController : public QObject
{
    Q_OBJECT

public:
    // The window, when given, owns the sidebar view.
    explicit OWSourceListController(QObject *parent = nullptr, QWidget *window = nullptr);
    ~OWSourceListController() override;

    void setDelegate(SourceListControllerDelegate *delegate) { m_delegate = delegate; }
    OWSourceListView *sourceList() const;
    OWSourceListModel *model() const { return m_model; }
    const std::vector<std::unique_ptr<OWSourceListItem>> &dataSource() const;

    // Rebuilds the tree for the building; the selected row stays selected when its room or
    // collection is still there.
    void refreshSourceListWithManagedObjectContext(ObjectContext *context, Building *andBuilding);
    // The room or collection of the selected row; none for no row or a group row.
    ManagedObject *selectedItemOnSourceList() const;
    // The room or collection shown at a row of the view, counted from the top.
    ManagedObject *itemAtSpecificIndex(int row) const;
    void doubleClickedRow(const QModelIndex &index);
    // Selects the row of a room or collection without reporting it as the user's choice.
    void selectRepresentedObjectQuietly(ManagedObject *object);
    // Rows for the building's warranty and upkeep lists above its collections; off unless
    // turned on.
    void setShowsReminderLists(bool shows);
    static inline const QString warrantiesIdentifier = QStringLiteral("warranties");
    static inline const QString upkeepIdentifier = QStringLiteral("upkeep");
    // The identifier of the selected reminder list's row; empty when none is selected.
    QString selectedReminderList() const;
    // Selects a reminder list's row and reports it as the user's choice.
    void selectReminderList(const QString &identifier);
    // Leaves no row selected, without reporting it.
    void clearSelectionQuietly();
    // The context menu of a room or collection row (Edit, Report, Delete); null for other
    // rows. The menu belongs to the sidebar and goes when it closes.
    QMenu *contextMenuForObject(ManagedObject *object);

private:
    OWViewOwnership m_views; // first: the views it owns go last
    void selectionChanged();
    void acceptDrop(ManagedObject *room);
    // Rebuilds the rows for the building shown when the store changes (edits, undo, redo).
    void contextDidChange();
    void showContextMenu(const QPoint &position);
    // The row of a room or collection by its identifier (the object's uid).
    QModelIndex indexForStoredRow(const QString &identifier) const;

    SourceListControllerDelegate *m_delegate = nullptr;
    QPointer<OWSourceListView> m_sourceList;
    OWSourceListModel *m_model = nullptr;
    QPointer<ObjectContext> m_context;
    Building *m_building = nullptr;
    bool m_refreshing = false;
    // The identifier of the row that went away while it was selected.
    QString m_vanishedSelection;
    bool m_showsReminderLists = false;
};
