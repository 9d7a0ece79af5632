/*
 * Builds the sidebar's rows from one building's rooms and collections and passes what the user
 * does there to the delegate. A refresh makes a whole new tree, hands it to the model and puts the
 * earlier selection back; a change in the context runs the same refresh. Selection signals meet in
 * one handler, which m_refreshing silences during rebuilds and quiet selections.
 * m_vanishedSelection holds the uid of a row that disappeared while selected, until it returns,
 * another row is chosen, the selection is cleared quietly or the building changes.
 */
#include "browse/OWSourceListController.h"

#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "browse/SourceListControllerDelegate.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWImageLibrary.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionDataSource.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"

#include <QItemSelectionModel>
#include <QMenu>

namespace {
// The order is fixed: the refresh fills groups[0] with rooms and groups[1] with collections, and
// expands the rows at those same positions.
std::vector<std::unique_ptr<OWSourceListItem>> emptyGroups()
{
    std::vector<std::unique_ptr<OWSourceListItem>> groups;
    groups.push_back(OWSourceListItem::itemWithTitle(OWSourceListController::tr("ROOMS"),
                                                     QStringLiteral("rooms")));
    groups.push_back(OWSourceListItem::itemWithTitle(OWSourceListController::tr("COLLECTIONS"),
                                                     QStringLiteral("collections")));
    return groups;
}
} // namespace

OWSourceListController::OWSourceListController(QObject *parent, QWidget *window)
    : QObject(parent), m_views(window)
{
    m_sourceList = m_views.adopt(new OWSourceListView(m_views.parent()));
    m_model = new OWSourceListModel(this);
    m_model->setDataSource(emptyGroups());
    m_model->setDropHandler([this](ManagedObject *room) { acceptDrop(room); });
    // The model must be set before the connections below, because setModel gives the view a new
    // selection model and a connection to the earlier one would hear nothing.
    m_sourceList->setModel(m_model);
    m_sourceList->expandAll();
    connect(m_sourceList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OWSourceListController::selectionChanged);
    connect(m_sourceList, &QAbstractItemView::doubleClicked, this,
            &OWSourceListController::doubleClickedRow);
    // A click on the row already selected shows it again (after a search, say): the selection
    // does not change, so it would not otherwise be heard.
    connect(m_sourceList, &OWSourceListView::selectedRowClicked, this,
            &OWSourceListController::selectionChanged);
    m_sourceList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_sourceList, &QWidget::customContextMenuRequested, this,
            &OWSourceListController::showContextMenu);
}

OWSourceListController::~OWSourceListController() = default;

OWSourceListView *OWSourceListController::sourceList() const
{
    return m_sourceList;
}

const std::vector<std::unique_ptr<OWSourceListItem>> &OWSourceListController::dataSource() const
{
    return m_model->dataSource();
}

void OWSourceListController::refreshSourceListWithManagedObjectContext(ObjectContext *context,
                                                                       Building *andBuilding)
{
    // The connection is made only when the context differs. Connecting again on each refresh would
    // make one change rebuild the tree several times, and a context left connected would keep
    // triggering rebuilds after the switch.
    if (context != m_context) {
        if (m_context)
            disconnect(m_context, nullptr, this, nullptr);
        m_context = context;
        if (context)
            connect(context, &ObjectContext::objectsDidChange, this,
                    &OWSourceListController::contextDidChange);
    }
    // A remembered row belongs to the building it vanished from, so it is forgotten when another
    // building is shown.
    if (andBuilding != m_building)
        m_vanishedSelection.clear();
    m_building = andBuilding;
    // The selection is read before the model gets its new tree, since the rows and nodes it refers
    // to are replaced there. At most one of these two is set: an object for a room or collection,
    // an identifier for a reminder list.
    ManagedObject *selected = selectedItemOnSourceList();
    const QString selectedList = selectedReminderList();
    const QModelIndexList selectedRows = m_sourceList->selectionModel()->selectedRows();
    const OWSourceListItem *selectedNode =
        selectedRows.isEmpty() ? nullptr : m_model->node(selectedRows.first());
    // Copied as a string because the node goes with the old tree. It stays empty for a reminder
    // list, so a reminder row that disappears is not remembered for reselection.
    const QString selectedIdentifier =
        selected && selectedNode ? selectedNode->identifier : QString();
    std::vector<std::unique_ptr<OWSourceListItem>> groups = emptyGroups();
    // These rows get no representedObject, which is how selectedReminderList tells them from
    // collections. They are appended first so that they stand above the collections.
    if (context && m_showsReminderLists) {
        groups[1]->appendChild(OWSourceListItem::itemWithTitle(
            tr("Warranties"), warrantiesIdentifier, OWImageLibrary::icon("award_star_gold_1")));
        groups[1]->appendChild(OWSourceListItem::itemWithTitle(
            tr("Upkeep"), upkeepIdentifier, OWImageLibrary::icon("setting_tools")));
    }
    if (context) {
        if (const auto rooms = OWRoomDataSource::listOfRoomsForBuilding(andBuilding, *context)) {
            for (Room *room : *rooms) {
                auto node = OWSourceListItem::itemWithTitle(room->name(), room->uid(),
                                                            OWImageLibrary::icon(room->icon()));
                node->representedObject = room;
                groups[0]->appendChild(std::move(node));
            }
        }
        if (const auto collections =
                OWSmartCollectionDataSource::listOfCollectionsForBuilding(andBuilding, *context)) {
            for (SmartCollection *collection : *collections) {
                const QString icon = OWSmartCollectionDataSource::imageNameForCollection(
                    collection, andBuilding, *context);
                auto node = OWSourceListItem::itemWithTitle(collection->name(), collection->uid(),
                                                            OWImageLibrary::icon(icon));
                node->representedObject = collection;
                groups[1]->appendChild(std::move(node));
            }
        }
    }
    // Rebuilding the rows is not a choice of the user's: keep the selection quietly.
    m_refreshing = true;
    // From here on the old nodes are gone; only the object pointer and the copied identifiers may
    // be used to find the selection again.
    m_model->setDataSource(std::move(groups));
    // The groups are new rows to the view, so both are opened again, including one the user had
    // collapsed.
    m_sourceList->expand(m_model->index(0, 0));
    m_sourceList->expand(m_model->index(1, 0));
    QModelIndex reselect =
        selected ? m_model->indexForObject(selected) : m_model->indexForIdentifier(selectedList);
    // The room or collection whose row went away while selected (deleted) is selected again
    // when it comes back (its deletion undone), as long as nothing else was chosen meanwhile.
    bool cameBack = false;
    // A remembered row is looked for only when nothing is selected now, so a later choice is not
    // overridden.
    if (!selected && selectedList.isEmpty() && !m_vanishedSelection.isEmpty()) {
        reselect = indexForStoredRow(m_vanishedSelection);
        cameBack = reselect.isValid();
    }
    if (reselect.isValid())
        m_sourceList->selectionModel()->setCurrentIndex(reselect,
                                                        QItemSelectionModel::ClearAndSelect);
    m_refreshing = false;
    // The delegate was told of an empty selection when the row vanished, so it must hear of the
    // return. For example, deleting the selected room with uid A stores A and reports null;
    // undoing that rebuilds the tree, finds A, selects it and reports the room. A row that merely
    // stayed selected through the rebuild is not reported.
    if (cameBack) {
        m_vanishedSelection.clear();
        if (m_delegate)
            m_delegate->sourceListItemWasSelected(selectedItemOnSourceList());
    } else if (!reselect.isValid() && (selected || !selectedList.isEmpty())) {
        // Stored before the delegate is called, so the identifier is already in place if the
        // delegate causes another refresh.
        m_vanishedSelection = selectedIdentifier;
        if (m_delegate)
            m_delegate->sourceListItemWasSelected(nullptr); // the selected row went away
    }
}

QModelIndex OWSourceListController::indexForStoredRow(const QString &identifier) const
{
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QModelIndex group = m_model->index(g, 0);
        for (int c = 0; c < m_model->rowCount(group); ++c) {
            const QModelIndex row = m_model->index(c, 0, group);
            const OWSourceListItem *node = m_model->node(row);
            // Requiring an object leaves out the reminder rows, whose identifiers are fixed words
            // and not uids.
            if (node && node->representedObject && node->identifier == identifier)
                return row;
        }
    }
    return {};
}

ManagedObject *OWSourceListController::selectedItemOnSourceList() const
{
    const QModelIndexList rows = m_sourceList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    OWSourceListItem *node = m_model->node(rows.first());
    return node ? node->representedObject : nullptr;
}

// Walks the tree as the view shows it, counting group rows and the children of expanded groups.
// With two rooms under an open first group, row 0 is the group, rows 1 and 2 are the rooms and row
// 3 is the second group, which gives null. With the first group collapsed, the second group is row
// 1. A negative row or one past the end also gives null.
ManagedObject *OWSourceListController::itemAtSpecificIndex(int row) const
{
    int visible = 0;
    for (int g = 0; g < m_model->rowCount(); ++g) {
        const QModelIndex group = m_model->index(g, 0);
        if (visible++ == row)
            return nullptr; // a group row
        if (!m_sourceList->isExpanded(group))
            continue;
        for (int c = 0; c < m_model->rowCount(group); ++c) {
            if (visible++ == row)
                return m_model->node(m_model->index(c, 0, group))->representedObject;
        }
    }
    return nullptr;
}

void OWSourceListController::selectionChanged()
{
    // Selection changes made during a rebuild or a quiet selection stop here and never reach the
    // delegate.
    if (m_refreshing || !m_delegate)
        return;
    // An empty selection keeps the remembered row, so it can still be restored when its object
    // returns.
    if (!m_sourceList->selectionModel()->selectedRows().isEmpty())
        m_vanishedSelection.clear(); // the user chose another row
    const QString list = selectedReminderList();
    if (!list.isEmpty())
        m_delegate->reminderListWasSelected(list);
    else
        m_delegate->sourceListItemWasSelected(selectedItemOnSourceList());
}

void OWSourceListController::setShowsReminderLists(bool shows)
{
    m_showsReminderLists = shows;
    // Without a context there are no rows to rebuild; the flag then takes effect at the first
    // refresh.
    if (m_context)
        refreshSourceListWithManagedObjectContext(m_context, m_building);
}

QString OWSourceListController::selectedReminderList() const
{
    const QModelIndexList rows = m_sourceList->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return {};
    const OWSourceListItem *node = m_model->node(rows.first());
    // What remains after leaving out group rows and rows with an object are the reminder lists.
    if (!node || node->isGroup() || node->representedObject)
        return {};
    return node->identifier;
}

void OWSourceListController::selectReminderList(const QString &identifier)
{
    // A list without a row, as when reminder lists are turned off, leaves the selection as it is.
    const QModelIndex index = m_model->indexForIdentifier(identifier);
    if (!index.isValid())
        return;
    // Selecting the current row again emits no selectionChanged, so the delegate is called
    // directly. In the other case the change of selection reports itself through
    // selectionChanged().
    if (selectedReminderList() == identifier && m_delegate)
        m_delegate->reminderListWasSelected(identifier); // shown again, as asked
    else
        m_sourceList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

void OWSourceListController::doubleClickedRow(const QModelIndex &index)
{
    OWSourceListItem *node = m_model->node(index);
    // Group and reminder rows carry no object, so double-clicking them asks for no editor.
    if (!node || !node->representedObject || !m_delegate)
        return;
    if (node->representedObject->kind() == EntityKind::Room)
        m_delegate->roomNeedsToBeEdited(static_cast<Room *>(node->representedObject));
    else if (node->representedObject->kind() == EntityKind::SmartCollection)
        m_delegate->collectionNeedsToBeEdited(
            static_cast<SmartCollection *>(node->representedObject));
}

void OWSourceListController::acceptDrop(ManagedObject *target)
{
    if (!m_delegate)
        return;
    // The cast is unchecked: the model's drop handler must be called with rooms only.
    auto *room = static_cast<Room *>(target);
    for (Item *item : m_delegate->listOfDraggedItems())
        item->moveToNewRoom(room, *item->managedObjectContext());
    // Called once after all the moves, not once per item.
    m_delegate->collectionViewNeedsToBeUpdated();
}

void OWSourceListController::contextDidChange()
{
    if (m_context)
        refreshSourceListWithManagedObjectContext(m_context, m_building);
}

void OWSourceListController::showContextMenu(const QPoint &position)
{
    const QModelIndex index = m_sourceList->indexAt(position);
    OWSourceListItem *node = m_model->node(index);
    if (!node || !node->representedObject)
        return;
    // The menu acts on the row it was opened on, so that row becomes the selection.
    m_sourceList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    // The position is in the viewport's coordinates, so it is the viewport that maps it to the
    // screen. popup() returns at once and the actions run later.
    if (QMenu *menu = contextMenuForObject(node->representedObject))
        menu->popup(m_sourceList->viewport()->mapToGlobal(position));
}

QMenu *OWSourceListController::contextMenuForObject(ManagedObject *object)
{
    if (!object ||
        (object->kind() != EntityKind::Room && object->kind() != EntityKind::SmartCollection))
        return nullptr;
    auto *menu = new QMenu(m_sourceList);
    menu->setObjectName(QStringLiteral("sourceListContextMenu"));
    // Without this, each menu opened would stay a child of the sidebar for as long as the sidebar
    // lives.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction *edit = menu->addAction(tr("&Edit…"));
    edit->setObjectName(QStringLiteral("editSourceListItemAction"));
    // The menu can stay open while things change, so the delegate and the object's deletion are
    // checked when the action fires, not when the menu is built. The other two actions do the
    // same.
    connect(edit, &QAction::triggered, this, [this, object] {
        if (!m_delegate || object->isDeleted())
            return;
        if (object->kind() == EntityKind::Room)
            m_delegate->roomNeedsToBeEdited(static_cast<Room *>(object));
        else
            m_delegate->collectionNeedsToBeEdited(static_cast<SmartCollection *>(object));
    });
    QAction *report = menu->addAction(tr("&Report"));
    report->setObjectName(QStringLiteral("reportSourceListItemAction"));
    connect(report, &QAction::triggered, this, [this, object] {
        if (m_delegate && !object->isDeleted())
            m_delegate->sourceListItemNeedsReport(object);
    });
    menu->addSeparator();
    QAction *remove = menu->addAction(tr("&Delete…"));
    remove->setObjectName(QStringLiteral("deleteSourceListItemAction"));
    connect(remove, &QAction::triggered, this, [this, object] {
        if (m_delegate && !object->isDeleted())
            m_delegate->sourceListItemNeedsToBeDeleted(object);
    });
    return menu;
}

void OWSourceListController::clearSelectionQuietly()
{
    // Forgotten too, or a later refresh could select and report a row after the selection was
    // cleared on purpose.
    m_vanishedSelection.clear();
    m_refreshing = true;
    // clear() emits selectionChanged, so the flag has to be set around it.
    m_sourceList->selectionModel()->clear();
    m_refreshing = false;
}

void OWSourceListController::selectRepresentedObjectQuietly(ManagedObject *object)
{
    const QModelIndex index = m_model->indexForObject(object);
    // An object without a row changes nothing: the selection and the remembered row both stay.
    if (!index.isValid())
        return;
    m_vanishedSelection.clear();
    m_refreshing = true;
    m_sourceList->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    m_refreshing = false;
}
