#pragma once

#include "widgets/OWViewOwnership.h"

#include "model/OWItemSearch.h"
#include "model/ObjectSelection.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include "model/ObjectContext.h"

#include <optional>

class Building;
class CollectionViewControllerDelegate;
class Item;
class ObjectContext;
class OWColumnFitter;
class OWItemDetailPane;
class OWItemListModel;
class OWItemTableSortModel;
class OWThumbnailCache;
class QButtonGroup;
class QAbstractItemView;
class QLabel;
class QMenu;
class QPoint;
class QListView;
class QSplitter;
class QTableView;
class QWidget;
class Room;
class SmartCollection;

// The item list with its photo grid and detail pane: it shows a room, a collection or search
// results, fills the detail pane for the selected item and reports to its delegate.
class OWCollectionViewController : public QObject
{
    Q_OBJECT

public:
    // The window, when given, owns the pages, the view switch and the report window.
    explicit OWCollectionViewController(QObject *parent = nullptr, QWidget *window = nullptr);
    ~OWCollectionViewController() override;

    void setDelegate(CollectionViewControllerDelegate *delegate) { m_delegate = delegate; }

    // Views.
    QWidget *listPage() const { return m_listPage; }
    QWidget *gridPage() const { return m_gridPage; }
    QTableView *itemTable() const { return m_itemTable; }
    QListView *photoCollectionView() const { return m_photoCollectionView; }
    QLabel *collectionName() const { return m_collectionName; }
    QLabel *collectionNameOnPhotoView() const { return m_collectionNameOnPhotoView; }
    QLabel *itemCountField() const { return m_itemCountField; }
    OWItemDetailPane *collectionDetailView() const { return m_detailPane; }
    QWidget *viewStyleSwitch() const { return m_viewStyleSwitch; }
    // The items shown, in name order, as the photo grid shows them.
    OWItemListModel *model() const { return m_model; }
    // The item list's rows, in the order the user sorted the list by.
    OWItemTableSortModel *tableModel() const { return m_tableModel; }
    OWThumbnailCache *thumbnails() const { return m_thumbnails; }
    // The column that shows the type icons.
    int imageColumn() const;

    // State.
    const QList<Item *> &dataSource() const;
    Item *selectedItem() const { return m_selectedItem; }
    bool viewingRoom() const { return m_viewingRoom; }
    bool showingSearchResults() const { return m_shown.source == Source::Search; }
    bool showIcons() const { return m_showIcons; }
    void setShowIcons(bool show);
    bool searchAll() const { return m_searchAll; }
    void setSearchAll(bool all) { m_searchAll = all; }
    // Off, the search ignores case and diacritics ("so" finds "Sofa").
    bool matchCase() const { return m_matchCase; }
    // Above the list and the grid while a search that minds case finds nothing that ignoring
    // case would find.
    QWidget *caseHintOnList() const { return m_caseHintOnList; }
    void setMatchCase(bool on) { m_matchCase = on; }

    // Filling the list.
    void setUpRoomViewForRoom(Room *room, Building *inBuilding, ObjectContext *inContext);
    void setUpCollectionViewForCollection(SmartCollection *collection, Building *inBuilding,
                                          ObjectContext *inContext);
    void setUpSearchResultsViewForSearchString(const QString &text, Building *inBuilding,
                                               ObjectContext *inContext);
    // The building's warranties or upkeep tasks (see OWReminderList), in reminder order, with
    // the reminder columns shown.
    enum class ReminderList
    {
        Warranties,
        Upkeep
    };
    void setUpReminderList(ReminderList list, Building *inBuilding, ObjectContext *inContext);
    // The reminder list on show; nothing while another list is shown.
    std::optional<ReminderList> reminderListShown() const;
    void setUpTableViewWithArray(const QList<Item *> &items);
    void setCountValueForCollection(const QList<Item *> &items);

    // The detail pane.
    void showItem(Item *item);
    void hideItem();
    void showItemFromPhotoView(QObject *sender = nullptr);
    // The context menu of the list and the grid for the selected items (the first one is
    // the item Edit, Duplicate, Attachments and Delete act on): Move to lists the rooms of
    // the items' building. The menu belongs to the list page and goes when it closes.
    QMenu *contextMenuForItems(const QList<Item *> &items);
    // The items selected in the list or the grid, in row order.
    QList<Item *> selectedItems(const QAbstractItemView *view) const;
    // Highlights the item's row without showing it again.
    void selectRowOfItemQuietly(Item *item);
    // Follows a change of the store (an edit, an undo, a redo): the list shows what its room,
    // collection or search holds now, keeping the selection on the items still listed; the
    // detail pane shows its item as it is now, or hides when the item left the list. A room
    // or collection that was deleted leaves an empty list with no title.
    void contextDidChange();

    // Actions.
    void doubleClickedRow(int row);
    // 0 the list, 1 the photo grid.
    void switchFromListToPhotoView(int segment);
    // Shows which view style is on screen in the list/grid switch.
    void setViewStyleShown(int segment);

private:
    OWViewOwnership m_views; // first: the views it owns go last
    void buildListPage();
    void buildGridPage();
    void buildViewStyleSwitch();
    enum class Source
    {
        Nothing,
        Room,
        Collection,
        Search,
        Warranties,
        Upkeep
    };
    // What the list shows, so that it can be listed again when the store changes.
    struct Shown
    {
        Source source = Source::Nothing;
        Room *room = nullptr;
        SmartCollection *collection = nullptr;
        QString searchText = {};
        Building *building = nullptr;
        QPointer<ObjectContext> context;
    };
    void remember(Shown shown);
    // The items of a reminder list, one row per item (its earliest reminder), handing the
    // reminder columns their cells.
    QList<Item *> reminderItems(Source source, Building *building, ObjectContext &context);
    QString reminderTitle(Source source) const;
    void showReminderColumns(bool shown);
    QList<Item *> searchResults(const QString &text, Building *inBuilding, ObjectContext &context);
    QWidget *makeCaseHint(const QString &name);
    void showCaseHint();
    void fillDetailPane(Item *item);
    void followSelectedItem();
    void revealDetailPane();
    void show(const QList<Item *> &items, const QString &title, bool viewingRoom);
    void tableSelectionChanged();
    void showContextMenu(QAbstractItemView *view, const QPoint &position);
    ObjectSelection itemsOfBuilding(Building *building, ObjectContext &context);
    // The pane's attachment count follows attachments added or removed while it shows.
    void updateAttachmentCount();
    void followChanges(ObjectContext *context);

    CollectionViewControllerDelegate *m_delegate = nullptr;
    OWThumbnailCache *m_thumbnails = nullptr;
    OWItemListModel *m_model = nullptr;
    OWItemTableSortModel *m_tableModel = nullptr;
    QPointer<QWidget> m_listPage;
    QPointer<QWidget> m_gridPage;
    QPointer<QWidget> m_viewStyleSwitch;
    QButtonGroup *m_viewStyleButtons = nullptr;
    QTableView *m_itemTable = nullptr;
    OWColumnFitter *m_columnFitter = nullptr;
    QListView *m_photoCollectionView = nullptr;
    QLabel *m_collectionName = nullptr;
    QLabel *m_collectionNameOnPhotoView = nullptr;
    QLabel *m_itemCountField = nullptr;
    QLabel *m_itemCountOnPhotoView = nullptr;
    // "No items match…" with a button that turns Match Case off, above the list and the grid.
    QWidget *m_caseHintOnList = nullptr;
    QWidget *m_caseHintOnGrid = nullptr;
    int m_itemsMatchingWithoutCase = 0;
    OWItemDetailPane *m_detailPane = nullptr;
    QSplitter *m_listSplitter = nullptr;
    Item *m_selectedItem = nullptr;
    QPointer<ObjectContext> m_followedContext;
    Shown m_shown;
    bool m_following = false;
    bool m_viewingRoom = false;
    bool m_showIcons = true;
    bool m_searchAll = true;
    bool m_matchCase = true;

    // The search, which narrows its last result when the next keystroke only adds to it.
    OWItemSearch m_search;
};
