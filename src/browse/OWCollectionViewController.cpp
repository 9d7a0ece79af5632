/*
 * Fills one list of items from a room, a smart collection, a search or a reminder list, and shows
 * it as a sortable table with a detail pane and as a photo grid. A request first goes to
 * remember(), which records the source in m_shown and follows its context, and then to show(),
 * which depends on that record and hands the items to m_model. The grid reads m_model directly,
 * the table through m_tableModel. When the store changes, contextDidChange() repeats the recorded
 * query and updates the rows in place. Choosing a row fills the pane through showItem(); editing,
 * duplicating and deleting are passed to m_delegate, while moving items to another room is done
 * here.
 */
#include "browse/OWCollectionViewController.h"

#include "browse/CollectionViewControllerDelegate.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWItemListModel.h"
#include "browse/OWItemTableSortModel.h"
#include "browse/OWPhotoGridDelegate.h"
#include "browse/OWThumbnailCache.h"
#include "browse/OWTokenView.h"
#include "browse/OWUpkeepPanel.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceTask.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWClock.h"
#include "model/OWLog.h"
#include "model/OWRoomDataSource.h"
#include "model/OWSmartCollectionMatcher.h"
#include "model/OWTagDataSource.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "upkeep/OWReminderList.h"
#include "widgets/OWColors.h"
#include "widgets/OWColumnFitter.h"
#include "widgets/OWLabels.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The heading is scaled from the label's own font, so it follows the application's text size: a 12
// point font gives a bold 15 point heading.
QLabel *titleLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * 1.25);
    font.setBold(true);
    label->setFont(font);
    return label;
}

QLabel *countLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, OWColors::faintText(palette));
    label->setPalette(palette);
    return label;
}

// The title takes the stretch, which pushes the count to the right edge. Adding the labels to the
// bar's layout makes them children of the bar, so they live as long as it does.
QWidget *header(QLabel *title, QLabel *count)
{
    auto *bar = new QWidget;
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 8, 12, 6);
    layout->addWidget(title, 1);
    layout->addWidget(count);
    return bar;
}

} // namespace

// The order of the steps matters: the model needs the thumbnail cache, both pages need the model,
// and the last two calls touch the table and the detail pane that buildListPage() creates.
OWCollectionViewController::OWCollectionViewController(QObject *parent, QWidget *window)
    : QObject(parent), m_views(window)
{
    m_thumbnails = new OWThumbnailCache(this);
    m_model = new OWItemListModel(m_thumbnails, this);
    // The handler reads m_delegate when a drag happens, not now, so a delegate set after
    // construction is still told. With no delegate the drag is not reported.
    m_model->setDragHandler([this](const QList<Item *> &items) {
        if (m_delegate)
            m_delegate->saveListOfDraggedItems(items);
    });
    // The cache reports to the model instead of to a view, so one connection serves both the table
    // and the grid.
    connect(m_thumbnails, &OWThumbnailCache::thumbnailReady, m_model,
            &OWItemListModel::itemChanged);
    buildListPage();
    buildGridPage();
    buildViewStyleSwitch();
    showReminderColumns(false);
    hideItem();
}

OWCollectionViewController::~OWCollectionViewController() = default;

void OWCollectionViewController::buildListPage()
{
    m_listPage = m_views.adopt(new QWidget(m_views.parent()));
    m_listPage->setObjectName(QStringLiteral("listPage"));
    m_listPage->setProperty("identifier", 3);
    auto *layout = new QVBoxLayout(m_listPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_collectionName = titleLabel(QStringLiteral("collectionName"));
    m_itemCountField = countLabel(QStringLiteral("itemCountField"));
    layout->addWidget(header(m_collectionName, m_itemCountField));
    m_caseHintOnList = makeCaseHint(QStringLiteral("caseHintOnList"));
    layout->addWidget(m_caseHintOnList);

    m_itemTable = new QTableView;
    m_itemTable->setObjectName(QStringLiteral("itemTable"));
    m_itemTable->setAccessibleName(tr("Items"));
    m_tableModel = new OWItemTableSortModel(m_model, this);
    // This has to come before the column settings and the selection connection below. The header
    // has no sections until the view has a model, and setting a model gives the view a new
    // selection model, so an earlier connection would listen to the old one.
    m_itemTable->setModel(m_tableModel);
    m_itemTable->verticalHeader()->hide();
    m_itemTable->verticalHeader()->setDefaultSectionSize(24);
    m_itemTable->horizontalHeader()->setHighlightSections(false);
    // The name column takes whatever width the others leave, which is why it gets no width of its
    // own below.
    m_itemTable->horizontalHeader()->setSectionResizeMode(OWItemListModel::NameColumn,
                                                          QHeaderView::Stretch);
    m_itemTable->setColumnWidth(OWItemListModel::ImageColumn, 30);
    m_itemTable->setColumnWidth(OWItemListModel::RoomColumn, 100);
    m_itemTable->setColumnWidth(OWItemListModel::TypeColumn, 100);
    m_itemTable->setColumnWidth(OWItemListModel::ValueColumn, 90);
    m_itemTable->setColumnWidth(OWItemListModel::DateColumn, 130);
    m_itemTable->setColumnWidth(OWItemListModel::ReminderColumn, 150);
    m_itemTable->setColumnWidth(OWItemListModel::DueColumn, 130);
    m_itemTable->setColumnWidth(OWItemListModel::DaysLeftColumn, 90);
    m_itemTable->horizontalHeader()->setMinimumSectionSize(28);
    // A narrow list (the window at its least size with the detail pane open) gives up the
    // room and type columns before the name gets too short; value and date stay.
    m_columnFitter = new OWColumnFitter(m_itemTable, OWItemListModel::NameColumn, 120);
    m_columnFitter->setGiveUpOrder({OWItemListModel::TypeColumn, OWItemListModel::RoomColumn});
    m_itemTable->setIconSize(QSize(18, 18));
    m_itemTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_itemTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_itemTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the list; the arrows move within it.
    m_itemTable->setTabKeyNavigation(false);
    m_itemTable->setShowGrid(false);
    m_itemTable->setAlternatingRowColors(true);
    m_itemTable->setWordWrap(false);
    // From here on the view sorts whenever the header's indicator moves, so placing the indicator
    // on the next line also sorts the rows by name.
    m_itemTable->setSortingEnabled(true);
    m_itemTable->horizontalHeader()->setSortIndicator(OWItemListModel::NameColumn,
                                                      Qt::AscendingOrder);
    m_itemTable->setDragEnabled(true);
    m_itemTable->setDragDropMode(QAbstractItemView::DragOnly);
    m_itemTable->setFrameShape(QFrame::NoFrame);
    connect(m_itemTable->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OWCollectionViewController::tableSelectionChanged);
    connect(m_itemTable, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { doubleClickedRow(index.row()); });
    m_itemTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_itemTable, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { showContextMenu(m_itemTable, position); });

    m_detailPane = new OWItemDetailPane;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("detailScrollArea"));
    // The pane becomes a child of the area's viewport, which makes the area its grandparent.
    // revealDetailPane() and hideItem() climb exactly these two levels, so a change of the nesting
    // has to be made there too.
    scroll->setWidget(m_detailPane);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumWidth(260);

    m_listSplitter = new QSplitter(Qt::Horizontal);
    m_listSplitter->addWidget(m_itemTable);
    m_listSplitter->addWidget(scroll);
    // Extra width goes to the table while the pane keeps its size. Since neither side can be
    // dragged shut, it is hideItem() that takes the pane out of view.
    m_listSplitter->setStretchFactor(0, 1);
    m_listSplitter->setStretchFactor(1, 0);
    m_listSplitter->setChildrenCollapsible(false);
    m_listSplitter->setSizes({600, 280});
    layout->addWidget(m_listSplitter, 1);
}

void OWCollectionViewController::buildGridPage()
{
    m_gridPage = m_views.adopt(new QWidget(m_views.parent()));
    m_gridPage->setObjectName(QStringLiteral("gridPage"));
    m_gridPage->setProperty("identifier", 4);
    auto *layout = new QVBoxLayout(m_gridPage);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_collectionNameOnPhotoView = titleLabel(QStringLiteral("collectionNameOnPhotoView"));
    m_itemCountOnPhotoView = countLabel(QStringLiteral("itemCountOnPhotoView"));
    layout->addWidget(header(m_collectionNameOnPhotoView, m_itemCountOnPhotoView));
    m_caseHintOnGrid = makeCaseHint(QStringLiteral("caseHintOnGrid"));
    layout->addWidget(m_caseHintOnGrid);
    m_photoCollectionView = new QListView;
    m_photoCollectionView->setObjectName(QStringLiteral("photoCollectionView"));
    m_photoCollectionView->setAccessibleName(tr("Item photos"));
    m_photoCollectionView->setViewMode(QListView::IconMode);
    m_photoCollectionView->setResizeMode(QListView::Adjust);
    // Static movement keeps the photos in model order, as the user cannot drag them about; the
    // Adjust mode lays them out again when the width changes.
    m_photoCollectionView->setMovement(QListView::Static);
    // The view may measure one cell and use that size for the rest, which keeps a long list quick
    // to lay out. It holds only while the delegate draws its cells in one size, the one given to
    // the grid below.
    m_photoCollectionView->setUniformItemSizes(true);
    m_photoCollectionView->setGridSize(
        QSize(OWPhotoGridDelegate::cellWidth, OWPhotoGridDelegate::cellHeight));
    m_photoCollectionView->setItemDelegate(new OWPhotoGridDelegate(m_photoCollectionView));
    m_photoCollectionView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_photoCollectionView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // There is no sorting model in between, so a grid row is a row of m_model and the photos
    // appear in the order in which the items were handed over.
    m_photoCollectionView->setModel(m_model);
    m_photoCollectionView->setFrameShape(QFrame::NoFrame);
    m_photoCollectionView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_photoCollectionView, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &position) { showContextMenu(m_photoCollectionView, position); });
    layout->addWidget(m_photoCollectionView, 1);
}

// The button ids are the segment numbers, 0 for the list and 1 for the photos, and they are what
// the delegate receives. A button group is exclusive by default, so checking one button unchecks
// the other and each repaints itself through its toggled signal.
void OWCollectionViewController::buildViewStyleSwitch()
{
    m_viewStyleSwitch = m_views.adopt(new QWidget(m_views.parent()));
    m_viewStyleSwitch->setObjectName(QStringLiteral("viewStyleSwitch"));
    auto *layout = new QHBoxLayout(m_viewStyleSwitch);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_viewStyleButtons = new QButtonGroup(m_viewStyleSwitch);
    const QStringList titles = {tr("List"), tr("Photos")};
    const QStringList icons = {QStringLiteral("view-list-details"),
                               QStringLiteral("view-list-icons")};
    for (int segment = 0; segment < 2; ++segment) {
        auto *button = new QToolButton;
        button->setObjectName(segment == 0 ? QStringLiteral("listStyleButton")
                                           : QStringLiteral("photoStyleButton"));
        button->setText(titles[segment]);
        button->setIcon(QIcon::fromTheme(icons[segment]));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setCheckable(true);
        button->setAutoRaise(false);
        button->setToolTip(segment == 0 ? tr("Show the items as a list")
                                        : tr("Show the items' photos"));
        // The chosen style shows in the highlight colour, which every theme sets apart.
        const auto showState = [button](bool checked) {
            // Starting from the parent's palette is what removes the highlight again. The button's
            // own palette still holds the highlight colours after it was checked, so starting from
            // that would leave them in place when it is unchecked.
            QPalette palette =
                button->parentWidget() ? button->parentWidget()->palette() : QPalette();
            if (checked) {
                palette.setColor(QPalette::Button, palette.color(QPalette::Highlight));
                palette.setColor(QPalette::ButtonText,
                                 OWColors::readableOn(palette.color(QPalette::Highlight),
                                                      palette.color(QPalette::HighlightedText)));
            }
            button->setPalette(palette);
            QFont font = button->font();
            font.setBold(checked);
            button->setFont(font);
        };
        connect(button, &QToolButton::toggled, button, showState);
        m_viewStyleButtons->addButton(button, segment);
        layout->addWidget(button);
    }
    // The toggled signal is connected by now, so this also gives the list button its chosen look.
    m_viewStyleButtons->button(0)->setChecked(true);
    connect(m_viewStyleButtons, &QButtonGroup::idClicked, this,
            &OWCollectionViewController::switchFromListToPhotoView);
}

int OWCollectionViewController::imageColumn() const
{
    return OWItemListModel::ImageColumn;
}

// The items come in the model's order, which need not be the order the table is sorted in; a table
// row has to be looked up through m_tableModel.
const QList<Item *> &OWCollectionViewController::dataSource() const
{
    return m_model->items();
}

void OWCollectionViewController::setShowIcons(bool show)
{
    m_showIcons = show;
    m_itemTable->setColumnHidden(imageColumn(), !show);
}

// --- Filling the list ----------------------------------------------------------------------

void OWCollectionViewController::show(const QList<Item *> &items, const QString &title,
                                      bool viewingRoom)
{
    m_collectionName->setText(title);
    m_collectionNameOnPhotoView->setText(title);
    // searchResults() has just stored its count for a search, and the hint below needs it. For the
    // other sources the number is left over from an earlier search and is dropped.
    if (m_shown.source != Source::Search)
        m_itemsMatchingWithoutCase = 0;
    showCaseHint();
    setCountValueForCollection(items);
    setUpTableViewWithArray(items);
    hideItem();
    // Clearing the table's selection reports an empty selection, which tableSelectionChanged()
    // ignores, so the pane hidden on the line above stays hidden.
    m_itemTable->clearSelection();
    m_photoCollectionView->clearSelection();
    // fillDetailPane() reads this to leave out the location row, which would say the same for each
    // item of the room.
    m_viewingRoom = viewingRoom;
    // Every item of a room's list is in that room: its column is the first to go.
    m_columnFitter->setGiveUpOrder(
        viewingRoom ? QList<int>{OWItemListModel::RoomColumn, OWItemListModel::TypeColumn}
                    : QList<int>{OWItemListModel::TypeColumn, OWItemListModel::RoomColumn});
}

void OWCollectionViewController::setUpRoomViewForRoom(Room *room, Building *inBuilding,
                                                      ObjectContext *inContext)
{
    // Without a room the source is Nothing, so the list and the title are empty and later changes
    // of the store do not refill them.
    remember({.source = room ? Source::Room : Source::Nothing,
              .room = room,
              .building = inBuilding,
              .context = inContext});
    show(room ? room->containsItems() : QList<Item *>(), room ? room->name() : QString(), true);
}

// Records what was asked for, so that contextDidChange() can ask it again. The reminder cells and
// columns are cleared here unless the new source is a reminder list; otherwise they would linger
// on an ordinary list.
void OWCollectionViewController::remember(Shown shown)
{
    if (shown.source != Source::Warranties && shown.source != Source::Upkeep) {
        m_model->setReminders({});
        showReminderColumns(false);
    }
    // A room can name its own context, so its list follows the store even when the caller passes
    // none. The other sources have no such fallback: without a context, contextDidChange() returns
    // at once for them.
    if (!shown.context && shown.room)
        shown.context = shown.room->managedObjectContext();
    m_shown = std::move(shown);
    if (m_shown.context)
        followChanges(m_shown.context);
}

void OWCollectionViewController::setUpCollectionViewForCollection(SmartCollection *collection,
                                                                  Building *inBuilding,
                                                                  ObjectContext *inContext)
{
    remember({.source = collection ? Source::Collection : Source::Nothing,
              .collection = collection,
              .building = inBuilding,
              .context = inContext});
    QList<Item *> items;
    if (inContext)
        items =
            OWSmartCollectionMatcher::itemsMatchingCollection(collection, inBuilding, *inContext);
    show(items, collection ? collection->name() : QString(), false);
}

// The order of the calls matters. reminderItems() gives the model its reminder cells before show()
// puts the matching items in, and show() sorts by name, so the order by due date has to be set
// after it.
void OWCollectionViewController::setUpReminderList(ReminderList list, Building *inBuilding,
                                                   ObjectContext *inContext)
{
    const Source source = list == ReminderList::Warranties ? Source::Warranties : Source::Upkeep;
    remember({.source = source, .building = inBuilding, .context = inContext});
    QList<Item *> items;
    if (inContext && inContext->isOpen())
        items = reminderItems(source, inBuilding, *inContext);
    show(items, reminderTitle(source), false);
    showReminderColumns(true);
    // Reminder order: by group, then by date.
    m_itemTable->horizontalHeader()->blockSignals(true);
    // With the header's signals blocked, moving the indicator does not make the view sort. The
    // explicit sort() below does it once, even when the indicator was on this column already.
    m_itemTable->horizontalHeader()->setSortIndicator(OWItemListModel::DueColumn,
                                                      Qt::AscendingOrder);
    m_itemTable->horizontalHeader()->blockSignals(false);
    m_tableModel->sort(OWItemListModel::DueColumn, Qt::AscendingOrder);
}

// Empty while a room, a collection, a search or nothing is shown.
std::optional<OWCollectionViewController::ReminderList>
OWCollectionViewController::reminderListShown() const
{
    if (m_shown.source == Source::Warranties)
        return ReminderList::Warranties;
    if (m_shown.source == Source::Upkeep)
        return ReminderList::Upkeep;
    return std::nullopt;
}

// Turns the reminders into one row per item, in the order in which each item first comes up.
// Besides returning the items it replaces the model's reminder cells, so the caller has to put the
// returned items into the model to keep the two in step.
QList<Item *> OWCollectionViewController::reminderItems(Source source, Building *building,
                                                        ObjectContext &context)
{
    const QDateTime now = OWClock::now();
    const QList<OWReminder> reminders = source == Source::Warranties
                                            ? OWReminderList::warranties(building, context, now)
                                            : OWReminderList::upkeep(building, context, now);
    QHash<const Item *, OWItemListModel::ReminderCells> cells;
    QHash<const Item *, int> more;
    QList<Item *> items;
    for (const OWReminder &reminder : reminders) {
        // The first reminder of an item gives the row its text, date and days left; later ones are
        // only counted. An item with three reminders ends up as one row with a count of 2.
        if (cells.contains(reminder.item)) {
            ++more[reminder.item];
            continue;
        }
        QString what;
        // A reminder without a task is about the warranty. With daysLeft at -1 it reads as ended,
        // while 0 still reads as ending.
        if (reminder.task)
            what = reminder.task->title();
        else if (reminder.daysLeft < 0)
            what = tr("Warranty ended");
        else
            what = tr("Warranty ends");
        cells.insert(reminder.item, {what, reminder.due, reminder.daysLeft, int(reminder.group)});
        items.append(reminder.item);
    }
    // An item is counted here only after its first reminder was stored, so the look-up in cells
    // finds an entry and never adds an empty one. A count of 1 gives "(and one more)" and a count
    // of 2 gives "(and 2 more)". In the second form both values go into one arg() call, so a "%2"
    // inside a task's title stays as it was typed.
    for (auto it = more.begin(); it != more.end(); ++it) {
        OWItemListModel::ReminderCells &cell = cells[it.key()];
        cell.what = it.value() == 1
                        ? tr("%1 (and one more)").arg(cell.what)
                        : tr("%1 (and %2 more)").arg(cell.what, QString::number(it.value()));
    }
    m_model->setReminders(std::move(cells));
    return items;
}

QString OWCollectionViewController::reminderTitle(Source source) const
{
    return source == Source::Warranties ? tr("Warranties") : tr("Upkeep");
}

void OWCollectionViewController::showReminderColumns(bool shown)
{
    for (int column : {OWItemListModel::ReminderColumn, OWItemListModel::DueColumn,
                       OWItemListModel::DaysLeftColumn})
        m_itemTable->setColumnHidden(column, !shown);
    // The acquisition date makes room for the reminder's.
    m_itemTable->setColumnHidden(OWItemListModel::DateColumn, shown);
}

ObjectSelection OWCollectionViewController::itemsOfBuilding(Building *building,
                                                            ObjectContext &context)
{
    return OWSmartCollectionMatcher::itemsOfBuilding(building, context);
}

void OWCollectionViewController::setUpSearchResultsViewForSearchString(const QString &text,
                                                                       Building *inBuilding,
                                                                       ObjectContext *inContext)
{
    remember({.source = Source::Search,
              .searchText = text,
              .building = inBuilding,
              .context = inContext});
    QList<Item *> items;
    if (inContext && inContext->isOpen())
        items = searchResults(text, inBuilding, *inContext);
    show(items, tr("Search Results"), false);
    showCaseHint();
}

QList<Item *> OWCollectionViewController::searchResults(const QString &text, Building *inBuilding,
                                                        ObjectContext &context)
{
    // The two settings are read at each search, so a repeat after a change of the store uses the
    // present ones and not those of the first run.
    const OWItemSearch::Query query{text, inBuilding, m_searchAll, m_matchCase};
    // Finding the items also updates the count that showCaseHint() reports. With case minded, no
    // hits for "lamp" and three items that say "Lamp", the count becomes 3; a single hit, or a
    // search that ignores case, makes it 0 and spares the second search.
    QList<Item *> items = m_search.find(query, context);
    // A search that minds case and finds nothing says what ignoring case would find.
    m_itemsMatchingWithoutCase =
        items.isEmpty() && m_matchCase ? OWItemSearch::countIgnoringCase(query, context) : 0;
    return items;
}

// Both pages carry a bar and both are updated, whichever page is in view, so switching between
// them needs no refresh.
void OWCollectionViewController::showCaseHint()
{
    const bool shown = m_shown.source == Source::Search && m_itemsMatchingWithoutCase > 0;
    const QString text = tr("No items match. %n items match when case is ignored.", nullptr,
                            m_itemsMatchingWithoutCase);
    for (QWidget *bar : {m_caseHintOnList, m_caseHintOnGrid}) {
        if (!bar)
            continue;
        // The label is found by the name makeCaseHint() gives it; renaming it there alone would
        // leave the bar without its text.
        if (auto *label = bar->findChild<QLabel *>(QStringLiteral("caseHintText")))
            label->setText(text);
        bar->setVisible(shown);
    }
}

QWidget *OWCollectionViewController::makeCaseHint(const QString &name)
{
    auto *bar = new QFrame;
    bar->setObjectName(name);
    bar->setFrameShape(QFrame::StyledPanel);
    bar->setAutoFillBackground(true);
    bar->setBackgroundRole(QPalette::AlternateBase);
    auto *layout = new QHBoxLayout(bar);
    layout->setContentsMargins(12, 6, 12, 6);
    auto *label = new QLabel;
    label->setObjectName(QStringLiteral("caseHintText"));
    label->setWordWrap(true);
    layout->addWidget(label, 1);
    auto *ignore = new QPushButton(tr("&Ignore Case"));
    ignore->setObjectName(QStringLiteral("ignoreCaseButton"));
    ignore->setToolTip(tr("Turn Match Case off and search again"));
    // The click only writes the stored setting; neither m_matchCase nor the list is touched here.
    // Passing this as the context ends the connection together with the controller.
    connect(ignore, &QPushButton::clicked, this, [] {
        OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchMatchCase, false);
    });
    layout->addWidget(ignore);
    // Without this the bar would appear along with its page, before any search had a count to
    // report.
    bar->hide();
    return bar;
}

// The items are sorted by name before they reach the model because the grid shows them in model
// order. The table's indicator and sorting go back to the name as well, so a column the user
// sorted by in the previous list does not carry over to the new one.
void OWCollectionViewController::setUpTableViewWithArray(const QList<Item *> &items)
{
    QList<Item *> sorted = items;
    // The context that does the sorting is taken from the first item, so the items have to belong
    // to one context. An empty list has nobody to ask and nothing to sort.
    if (!sorted.isEmpty())
        sorted.first()->managedObjectContext()->sortByName(sorted);
    m_itemTable->horizontalHeader()->blockSignals(true);
    m_itemTable->horizontalHeader()->setSortIndicator(OWItemListModel::NameColumn,
                                                      Qt::AscendingOrder);
    m_itemTable->horizontalHeader()->blockSignals(false);
    m_model->setItems(sorted);
    m_tableModel->sort(OWItemListModel::NameColumn, Qt::AscendingOrder);
}

void OWCollectionViewController::setCountValueForCollection(const QList<Item *> &items)
{
    const QString count = tr("%n items", nullptr, int(items.size()));
    m_itemCountField->setText(count);
    m_itemCountOnPhotoView->setText(count);
}

// --- The detail pane -----------------------------------------------------------------------

void OWCollectionViewController::showItem(Item *item)
{
    if (!item)
        return;
    // The pane is filled before the delegate is told and before the pane is revealed, so neither
    // meets the previous item's values. A refresh after a change of the store calls
    // fillDetailPane() directly and is therefore not reported as showing an item.
    fillDetailPane(item);
    if (m_delegate)
        m_delegate->itemWasShown(item);
    revealDetailPane();
}

// Fills the pane without revealing it. The item must not be null and must have a context. It is
// stored in m_selectedItem first, because updateAttachmentCount() further down works from that
// field and would otherwise count for the previous item.
void OWCollectionViewController::fillDetailPane(Item *item)
{
    m_selectedItem = item;
    OWItemDetailPane *pane = m_detailPane;
    pane->itemName->setText(item->name());
    const QImage photo = item->image();
    // The picture is fitted into a square of 200 with its proportions kept: 400 by 100 becomes 200
    // by 50, and 100 by 50 is enlarged to 200 by 100. Without a photo the field is emptied, so the
    // last item's picture does not stay, and then hidden.
    pane->imageField->setPixmap(photo.isNull()
                                    ? QPixmap()
                                    : QPixmap::fromImage(photo.scaled(200, 200, Qt::KeepAspectRatio,
                                                                      Qt::SmoothTransformation)));
    pane->imageField->setVisible(!photo.isNull());
    pane->dateAcquiredField->setText(item->displayDate());
    pane->valueField->setText(item->displayValue());
    pane->locationField->setText(item->inRoom() ? item->inRoom()->name() : QString());
    const qint64 quantity = item->quantity();
    pane->quantityField->setText(QLocale().toString(quantity));
    pane->replacementValueField->setText(item->displayReplacementValue());
    pane->purchasePlaceField->setText(item->purchasePlace());
    pane->conditionField->setText(item->displayCondition());
    // Label and value are listed in pairs under the same condition, so a row comes and goes as a
    // whole. A quantity of 1 is not shown, 2 or more is.
    const std::pair<QLabel *, bool> claimRows[] = {
        {pane->quantityLabel, quantity > 1},
        {pane->quantityField, quantity > 1},
        {pane->replacementValueLabel, item->hasReplacementValue()},
        {pane->replacementValueField, item->hasReplacementValue()},
        {pane->purchasePlaceLabel, !item->purchasePlace().isEmpty()},
        {pane->purchasePlaceField, !item->purchasePlace().isEmpty()},
        {pane->conditionLabel, item->condition() != Item::NoCondition},
        {pane->conditionField, item->condition() != Item::NoCondition}};
    for (const auto &[view, shown] : claimRows)
        view->setVisible(shown);
    pane->warrantyExpiresField->setText(item->displayWarrantyExpiration());
    OWLabels::setWarning(pane->warrantyExpiresField, item->isWarrantyExpired(), tr("Expired"));
    pane->warrantyContact->setText(item->warrantyContact());
    pane->warrantyProvider->setText(item->warrantyProvider());
    pane->notesField->setText(item->notes());
    pane->labelCodeField->setText(item->labelCode());
    pane->barcodeField->setText(item->barcode());
    for (QLabel *view : {pane->barcodeLabel, pane->barcodeField})
        view->setVisible(!item->barcode().isEmpty());

    Type *type = item->isType();
    pane->typeNameField->setText(
        QStringLiteral("%1 Details").arg(type ? type->name() : QString()).toUpper());
    bool anyAttribute = false;
    // Attributes are numbered from 1 while the pane's arrays start at 0, so attribute 1 goes to
    // element 0. A label whose value is empty is hidden with it, and the type heading is kept only
    // when at least one of the four rows shows.
    for (int n = 1; n <= 4; ++n) {
        pane->attributeLabels[n - 1]->setText(type ? type->attributename(n) : QString());
        pane->attributeDetails[n - 1]->setText(item->attribute(n));
        const bool empty = item->attribute(n) == QLatin1String("");
        pane->attributeLabels[n - 1]->setVisible(!empty);
        pane->attributeDetails[n - 1]->setVisible(!empty);
        anyAttribute = anyAttribute || !empty;
    }
    ObjectContext &context = *item->managedObjectContext();
    const QStringList tags = OWTagDataSource::listOfTagsForItem(item, context);
    pane->tagsField->setTokens(tags);
    pane->upkeep->showTasksOfItem(item);
    updateAttachmentCount();
    followChanges(&context);

    pane->locationField->setVisible(!m_viewingRoom);
    pane->locationLabel->setVisible(!m_viewingRoom);
    pane->typeNameField->setVisible(anyAttribute);
    pane->tagsField->setVisible(!tags.isEmpty());
    pane->tagsLabel->setVisible(!tags.isEmpty());
    const bool noNotes = pane->notesField->text().isEmpty();
    pane->notesField->setVisible(!noNotes);
    pane->notesLabel->setVisible(!noNotes);
    // A zero here hides the whole warranty block, even when a provider or a contact was filled in
    // above.
    const bool noWarranty = item->warrantyB() == 0;
    for (QLabel *view : {pane->warrantyLabel, pane->warrantyContact, pane->warrantyExpiresField,
                         pane->warrantyProvider})
        view->setVisible(!noWarranty);
}

// Undoes both halves of hideItem(): the scroll area has to be shown too, since a visible pane
// inside a hidden area would not appear.
void OWCollectionViewController::revealDetailPane()
{
    OWItemDetailPane *pane = m_detailPane;
    pane->parentWidget()->parentWidget()->show(); // the pane's scroll area
    pane->setVisible(true);
    for (QPushButton *button : {pane->btnEdit, pane->btnAttach, pane->btnTrash}) {
        button->setEnabled(true);
        button->setVisible(true);
    }
}

// Does nothing without a selected item or when that item was deleted. If no list of attachments
// comes back, the count shown is that for 0.
void OWCollectionViewController::updateAttachmentCount()
{
    if (!m_selectedItem || m_selectedItem->isDeleted())
        return;
    const auto attachments = OWAttachmentDataSource::listOfAttachmentsForItem(
        m_selectedItem, *m_selectedItem->managedObjectContext());
    m_detailPane->numberOfAttachmentsField->setText(
        OWAttachmentDataSource::humanCountOfAttachmentsForCount(
            attachments ? quint64(attachments->size()) : 0));
}

// Keeps a single context connected; the argument must not be null. The early return matters
// because fillDetailPane() calls this on each refresh: a second connection to the same context
// would run contextDidChange() twice for one change.
void OWCollectionViewController::followChanges(ObjectContext *context)
{
    if (m_followedContext == context)
        return;
    if (m_followedContext)
        disconnect(m_followedContext, nullptr, this, nullptr);
    m_followedContext = context;
    connect(context, &ObjectContext::objectsDidChange, this,
            &OWCollectionViewController::contextDidChange);
}

void OWCollectionViewController::contextDidChange()
{
    ObjectContext *context = m_shown.context;
    if (!context || !context->isOpen())
        return;
    QList<Item *> items;
    QString title;
    switch (m_shown.source) {
    case Source::Nothing:
        // There is no list to refill, but the item in the pane may have been edited or deleted.
        followSelectedItem();
        return;
    case Source::Room:
        // A deleted room leaves the items empty and the title null, and the null title is what the
        // check after the switch goes by. Collections are treated in the same way below.
        if (m_shown.room && !m_shown.room->isDeleted()) {
            items = m_shown.room->containsItems();
            title = m_shown.room->name();
        }
        break;
    case Source::Collection:
        if (m_shown.collection && !m_shown.collection->isDeleted()) {
            items = OWSmartCollectionMatcher::itemsMatchingCollection(m_shown.collection,
                                                                      m_shown.building, *context);
            title = m_shown.collection->name();
        }
        break;
    case Source::Search:
        items = searchResults(m_shown.searchText, m_shown.building, *context);
        title = tr("Search Results");
        break;
    case Source::Warranties:
    case Source::Upkeep:
        items = reminderItems(m_shown.source, m_shown.building, *context);
        title = reminderTitle(m_shown.source);
        break;
    }
    if (title.isNull()) { // the room or collection shown was deleted: show nothing
        // This forgets the context along with the source, so later changes end at the check at the
        // top until a new list is set up.
        m_shown = {};
        m_selectedItem = nullptr;
        hideItem();
    }
    m_collectionName->setText(title);
    m_collectionNameOnPhotoView->setText(title);
    setCountValueForCollection(items);

    // Rows come and go one by one, so the selection and the scroll position stay.
    m_following = true;
    // The name order has to be made again here, as an item may have been renamed and the grid does
    // no sorting of its own.
    QList<Item *> sorted = items;
    context->sortByName(sorted);
    // Removing a selected row can change the table's selection. While m_following is set,
    // tableSelectionChanged() ignores that; otherwise a deletion could show a neighbouring item
    // and report it to the delegate as if the user had picked it.
    m_model->updateItems(sorted);
    m_following = false;
    // This comes after the update of the rows because it asks the model whether the item is still
    // listed.
    followSelectedItem();
}

// The pane closes when its item was deleted or has left the list, for instance when it was moved
// out of the room shown. With the source at Nothing there is no list to leave, so only deletion
// counts. A hidden pane is not refilled.
void OWCollectionViewController::followSelectedItem()
{
    if (!m_selectedItem)
        return;
    const bool listed = m_shown.source == Source::Nothing || m_model->rowOf(m_selectedItem) >= 0;
    if (m_selectedItem->isDeleted() || !listed) {
        m_selectedItem = nullptr;
        hideItem();
    } else if (!m_detailPane->isHidden()) {
        fillDetailPane(m_selectedItem);
    }
}

// Leaves m_selectedItem as it is; callers that give up the item clear the field themselves. Hiding
// the scroll area, and not just the pane in it, hands the whole width of the splitter to the
// table.
void OWCollectionViewController::hideItem()
{
    OWItemDetailPane *pane = m_detailPane;
    for (QPushButton *button : {pane->btnEdit, pane->btnAttach, pane->btnTrash})
        button->setVisible(false);
    for (QPushButton *button : {pane->btnEdit, pane->btnAttach, pane->btnTrash})
        button->setEnabled(false);
    pane->setVisible(false);
    if (QWidget *scroll = pane->parentWidget() ? pane->parentWidget()->parentWidget() : nullptr)
        scroll->hide();
}

void OWCollectionViewController::showItemFromPhotoView(QObject *)
{
    // The first index of the selection is its lowest, whatever order the cells were chosen in.
    int first = -1;
    // Cells chosen in the order 7, 3, 5 give row 3. With nothing selected, first stays at -1, and
    // the look-up below has to yield no item for it.
    for (const QModelIndex &index : m_photoCollectionView->selectionModel()->selectedIndexes()) {
        if (first < 0 || index.row() < first)
            first = index.row();
    }
    Item *item = m_model->itemAt(first);
    if (!item) {
        OWLog(QStringLiteral("No Item Selected"));
        return;
    }
    showItem(item);
}

// Marks the item's row without showing the item. With the selection model's signals blocked,
// tableSelectionChanged() does not run, so the pane and the delegate are left alone. The view
// misses the change for the same reason, which is why its viewport is repainted by hand. An item
// that has no row leaves the selection unchanged.
void OWCollectionViewController::selectRowOfItemQuietly(Item *item)
{
    const int row = m_tableModel->rowOf(item);
    if (row < 0)
        return;
    const QSignalBlocker blocker(m_itemTable->selectionModel());
    m_itemTable->selectionModel()->setCurrentIndex(
        m_tableModel->index(row, OWItemListModel::NameColumn),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_itemTable->viewport()->update();
    m_itemTable->scrollTo(m_tableModel->index(row, OWItemListModel::NameColumn));
}

// A selected table row yields an index for each of its cells, so repeated rows are dropped.
// Sorting them returns the items from top to bottom and not in the order they were clicked. Row
// numbers differ between the views: those of the table are resolved through m_tableModel, those of
// the grid through m_model.
QList<Item *> OWCollectionViewController::selectedItems(const QAbstractItemView *view) const
{
    QList<int> rows;
    for (const QModelIndex &index : view->selectionModel()->selectedIndexes()) {
        if (!rows.contains(index.row()))
            rows.append(index.row());
    }
    std::sort(rows.begin(), rows.end());
    QList<Item *> items;
    for (int row : rows) {
        if (Item *item = view == m_itemTable ? m_tableModel->itemAt(row) : m_model->itemAt(row))
            items.append(item);
    }
    return items;
}

void OWCollectionViewController::showContextMenu(QAbstractItemView *view, const QPoint &position)
{
    const QModelIndex index = view->indexAt(position);
    Item *clicked =
        view == m_itemTable ? m_tableModel->itemAt(index.row()) : m_model->itemAt(index.row());
    if (!index.isValid() || !clicked)
        return;
    // A click outside the selection makes the clicked row the selection, as a left click
    // would; inside it, the menu acts on the whole selection.
    if (!view->selectionModel()->isSelected(index)) {
        view->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                           QItemSelectionModel::Rows);
    }
    QList<Item *> items = selectedItems(view);
    // The clicked item goes to the front because contextMenuForItems() applies its single-item
    // entries to the first one. With rows 2, 5 and 7 selected, a click on 5 gives 5, 2, 7.
    items.removeOne(clicked);
    items.prepend(clicked);
    if (QMenu *menu = contextMenuForItems(items))
        menu->popup(view->viewport()->mapToGlobal(position));
}

// Edit, Duplicate, Attachments and Delete act on the first item only, Move to on the whole list.
// The result is null for an empty list; otherwise the caller has to show the menu, because it is
// closing that makes it delete itself.
QMenu *OWCollectionViewController::contextMenuForItems(const QList<Item *> &items)
{
    if (items.isEmpty() || !items.first())
        return nullptr;
    Item *item = items.first();
    auto *menu = new QMenu(m_listPage);
    menu->setObjectName(QStringLiteral("itemContextMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [this, menu, item](const QString &text, const char *name,
                                  void (CollectionViewControllerDelegate::*operation)(Item *)) {
        QAction *action = menu->addAction(text);
        action->setObjectName(QLatin1String(name));
        // The store can change while the menu is open, so the item and the delegate are tested
        // when the entry is chosen and not when the menu is built.
        connect(action, &QAction::triggered, this, [this, item, operation] {
            if (m_delegate && !item->isDeleted())
                (m_delegate->*operation)(item);
        });
    };
    add(tr("&Edit…"), "editItemContextAction",
        &CollectionViewControllerDelegate::itemNeedsToBeEdited);
    add(tr("Dupli&cate"), "duplicateItemContextAction",
        &CollectionViewControllerDelegate::itemNeedsToBeDuplicated);

    QMenu *move = menu->addMenu(tr("&Move to"));
    move->setObjectName(QStringLiteral("moveToMenu"));
    const Room *room = item->inRoom();
    // The rooms on offer are those of the first item's building, also when the other items are
    // elsewhere. If that item is in no room, the building the list was set up for is used.
    Building *building = room ? room->inBuilding() : m_shown.building;
    ObjectContext *context = item->managedObjectContext();
    const auto rooms =
        context ? OWRoomDataSource::listOfRoomsForBuilding(building, *context) : std::nullopt;
    // Capturing this reference by value copies the list, so each handler below still has its items
    // after this method has returned.
    const QList<Item *> &moved = items;
    for (Room *target : rooms.value_or(QList<Room *>())) {
        QAction *action = move->addAction(target->name());
        // One item that is elsewhere is enough to enable a room. With one item in the kitchen and
        // one in the attic both rooms can be chosen; with both in the kitchen, the kitchen cannot.
        bool allThere = true;
        for (const Item *each : moved)
            allThere = allThere && each->inRoom() == target;
        action->setEnabled(!allThere); // where they are already
        connect(action, &QAction::triggered, this, [moved, target, context] {
            // The room is tested again at the moment of choice, as are the items below: a deleted
            // item is passed over and the others still move.
            if (target->isDeleted())
                return;
            context->endUndoGrouping(); // one undo step for the whole move
            context->setUndoActionName(moved.size() == 1 ? tr("Move Item") : tr("Move Items"));
            for (Item *each : moved) {
                if (!each->isDeleted())
                    each->moveToNewRoom(target, *context);
            }
            context->endUndoGrouping();
        });
    }
    // With no context or no rooms the submenu is empty and cannot be opened.
    move->setEnabled(!move->isEmpty());

    add(tr("&Attachments…"), "attachmentsItemContextAction",
        &CollectionViewControllerDelegate::attachmentsOfItemNeedToBeShown);
    menu->addSeparator();
    add(tr("&Delete…"), "deleteItemContextAction",
        &CollectionViewControllerDelegate::itemNeedsToBeDeleted);
    return menu;
}

// An empty selection leaves the pane as it is.
void OWCollectionViewController::tableSelectionChanged()
{
    if (m_following)
        return; // rows followed the store; the user chose nothing
    QItemSelectionModel *selection = m_itemTable->selectionModel();
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty())
        return;
    // When a selection is extended, the current row is the one reached last, so its item is shown.
    // Deselecting a row with a Ctrl-click leaves it current but no longer selected; in that case
    // the last of the rows still selected is used.
    const QModelIndex current = selection->currentIndex();
    const int row = current.isValid() && selection->isRowSelected(current.row())
                        ? current.row()
                        : rows.last().row();
    showItem(m_tableModel->itemAt(row));
}

// --- Actions -------------------------------------------------------------------------------

void OWCollectionViewController::doubleClickedRow(int row)
{
    // The row counts in the table's sorted order, so it is resolved through m_tableModel and not
    // through m_model.
    Item *item = m_tableModel->itemAt(row);
    if (item && m_delegate)
        m_delegate->itemNeedsToBeEdited(item);
}

// Only passes the choice on: both pages belong to this object, but putting the right one in view
// is left to the delegate.
void OWCollectionViewController::switchFromListToPhotoView(int segment)
{
    if (m_delegate)
        m_delegate->showCorrectCollectionView(segment);
}

// Makes the buttons match a page chosen by other means. setChecked() does not emit idClicked, so
// the delegate is not asked to switch once more. A segment other than 0 or 1 has no button and is
// ignored.
void OWCollectionViewController::setViewStyleShown(int segment)
{
    if (QAbstractButton *button = m_viewStyleButtons->button(segment))
        button->setChecked(true);
}
