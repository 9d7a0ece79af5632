/*
 * Builds the preferences window on first use, switches its four panes from the toolbar and lets
 * the user add and remove tags. Most accessors go through window(), so asking for a part of the
 * window creates all of it; a type editor from outside must be set before that. Each toolbar
 * action carries its pane's number as a property, which changePanes() reads before showPane() fits
 * the window to the pane. The tag table reads m_tags through callbacks, so once its model exists
 * the list is replaced inside the model's reloadData(). Adding or removing a tag saves the store
 * and then fetches the list again.
 */
#include "edit/KTPreferencePanel.h"

#include "edit/OWCurrencyPopupBinding.h"
#include "edit/OWPreferencesWindow.h"
#include "edit/OWTagTableModel.h"
#include "edit/OWTypeEditorController.h"
#include "edit/OWTypeNamePopupBinding.h"
#include "model/OWImageLibrary.h"
#include "model/OWTagDataSource.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Tag.h"
#include "widgets/OWPopover.h"
#include "widgets/OWStoreSave.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLayout>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

namespace {
constexpr int resizeDuration = 160; // milliseconds

struct ToolbarItem
{
    const QString &identifier;
    // Marked for translation but not yet translated: the table is filled at start-up, so
    // toolbarItemForItemIdentifier() calls tr() when it makes the action.
    const char *label;
    const char *imageName;
    int tag;
};

const ToolbarItem toolbarItems[] = {
    {KTPreferencePanel::generalItemIdentifier, QT_TRANSLATE_NOOP("KTPreferencePanel", "General"),
     "32-Cog-3", 0},
    {KTPreferencePanel::syncItemIdentifier, QT_TRANSLATE_NOOP("KTPreferencePanel", "Backups"),
     "Refresh-3", 1},
    {KTPreferencePanel::typesItemIdentifier, QT_TRANSLATE_NOOP("KTPreferencePanel", "Types"),
     "32-Sport-Shirt", 2},
    {KTPreferencePanel::tagsItemIdentifier, QT_TRANSLATE_NOOP("KTPreferencePanel", "Tags"),
     "32-Tags-2", 3},
};

// Undoes setFixedSize(), which pins the minimum and the maximum alike. Without this the window
// would stay clamped to the last pane's size.
void releaseFixedSize(QWidget *window)
{
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}
} // namespace

KTPreferencePanel::KTPreferencePanel(QObject *parent) : QObject(parent) {}

KTPreferencePanel::~KTPreferencePanel()
{
    // The type editor's view goes with the editor, not with the window.
    if (m_typeEditor) {
        // This body runs before m_window is destroyed, so the view is no longer among the children
        // that the window deletes.
        if (QWidget *view = m_typeEditor->typeEditorView())
            view->setParent(nullptr);
    }
}

ObjectContext *KTPreferencePanel::managedObjectContext() const
{
    return m_managedObjectContext;
}

OWTypeEditorController *KTPreferencePanel::typeEditorController() const
{
    return m_typeEditor;
}

void KTPreferencePanel::setManagedObjectContext(ObjectContext *context)
{
    if (m_managedObjectContext == context)
        return;
    m_managedObjectContext = context;
    // An editor with another parent keeps the context its owner gave it; the one that window()
    // makes is this panel's child.
    if (m_typeEditor && m_typeEditor->parent() == this)
        m_typeEditor->setContext(context);
    // Both bindings are null until window() has run, which hands them the context stored above.
    if (m_defaultTypeBinding)
        m_defaultTypeBinding->setContext(context);
    if (m_currencyBinding)
        m_currencyBinding->setContext(context);
    // The tags of another store mean nothing here.
    if (m_tagModel)
        m_tagModel->reloadData(m_tags, {}, [this] { m_tags.clear(); });
    else
        m_tags.clear();
}

void KTPreferencePanel::setTypeEditorController(OWTypeEditorController *controller)
{
    // The window is given the editor's view when it is constructed, so a later editor would not
    // appear in it; the call is refused and the present editor stays.
    if (m_window) {
        qWarning("KTPreferencePanel: the type editor must be given before the window is made");
        return;
    }
    m_typeEditor = controller;
}

QString KTPreferencePanel::toolbarIdentifier()
{
    return QStringLiteral("%@.ktpreferencepanel.toolbar")
        .replace(QLatin1String("%@"), QLatin1String("Belvane"));
}

// --- The window ----------------------------------------------------------------------------

OWPreferencesWindow *KTPreferencePanel::window()
{
    if (m_window)
        return m_window.get();
    if (!m_typeEditor) {
        m_typeEditor = new OWTypeEditorController(this);
        m_typeEditor->setContext(m_managedObjectContext);
    }
    m_window = std::make_unique<OWPreferencesWindow>(m_typeEditor->typeEditorView());
    // setBackupsFolder() does not build the window; a folder set earlier was stored and is handed
    // over here.
    if (!m_backupsFolder.isEmpty())
        m_window->setBackupsFolder(m_backupsFolder);
    connect(m_window.get(), &OWPreferencesWindow::backUpNowRequested, this,
            &KTPreferencePanel::backUpNowRequested);

    QTableView *table = m_window->tagTableView();
    // The row count and the cell values are read from m_tags through these callbacks, so m_tags
    // must not change behind the model's back.
    m_tagModel =
        new OWTagTableModel({[this] { return numberOfRowsInTableView(m_window->tagTableView()); },
                             [this](int column, int row) {
                                 return tableViewObjectValue(m_window->tagTableView(), column, row);
                             }},
                            this);
    // setModel() gives the view a new selection model, so it has to come before the connections to
    // selectionModel() below.
    table->setModel(m_tagModel);
    QToolButton *remove = m_window->removeTagButton();
    remove->setEnabled(false);
    // A removed row leaves the selection without a selection change.
    auto updateRemove = [table, remove] {
        remove->setEnabled(table->selectionModel()->hasSelection());
    };
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, remove, updateRemove);
    connect(m_tagModel, &QAbstractItemModel::rowsRemoved, remove, updateRemove);
    connect(m_tagModel, &QAbstractItemModel::modelReset, remove, updateRemove);
    connect(m_window->addTagButton(), &QToolButton::clicked, this,
            [this] { addTag(m_window->addTagButton()); });
    connect(remove, &QToolButton::clicked, this, [this, remove] { removeTag(remove); });
    connect(m_window->saveTagButton(), &QPushButton::clicked, this,
            [this] { saveTag(m_window->saveTagButton()); });
    connect(m_window->tagNameField(), &QLineEdit::returnPressed, this,
            [this] { saveTag(m_window->tagNameField()); });
    connect(m_window->cancelTagButton(), &QPushButton::clicked, this,
            [this] { cancelTag(m_window->cancelTagButton()); });

    m_defaultTypeBinding = new OWTypeNamePopupBinding(m_window->defaultItemTypePopup(),
                                                      OWDefaultsKey::DefaultItemType, this);
    m_defaultTypeBinding->setContext(m_managedObjectContext);
    m_currencyBinding = new OWCurrencyPopupBinding(m_window->currencyPopup(), this);
    m_currencyBinding->setContext(m_managedObjectContext);

    // m_window is set by now, so the calls to window() made from here return at once instead of
    // starting a second build.
    awakeFromNib();
    return m_window.get();
}

QWidget *KTPreferencePanel::contentView()
{
    return window()->contentView();
}

QWidget *KTPreferencePanel::view1()
{
    return window()->view1();
}

void KTPreferencePanel::setBackupsFolder(const QString &folder)
{
    m_backupsFolder = folder;
    if (m_window)
        m_window->setBackupsFolder(folder);
}

QWidget *KTPreferencePanel::view2()
{
    return window()->view2();
}

QWidget *KTPreferencePanel::view3()
{
    return window()->view3();
}

QWidget *KTPreferencePanel::view4()
{
    return window()->view4();
}

QToolBar *KTPreferencePanel::toolbar()
{
    return window()->toolbar();
}

QTableView *KTPreferencePanel::tagTableView()
{
    return window()->tagTableView();
}

QLineEdit *KTPreferencePanel::tagNameField()
{
    return window()->tagNameField();
}

OWPopover *KTPreferencePanel::tagPopover()
{
    return window()->tagPopover();
}

QAbstractButton *KTPreferencePanel::addTagButton()
{
    return window()->addTagButton();
}

QComboBox *KTPreferencePanel::defaultItemTypePopup()
{
    return window()->defaultItemTypePopup();
}

QWidget *KTPreferencePanel::typeBox()
{
    // Called for its effect: it sees to it that m_typeEditor has been set up before it is read.
    window();
    return m_typeEditor ? m_typeEditor->typeBox() : nullptr;
}

void KTPreferencePanel::awakeFromNib()
{
    // The unique connection lets this method run again without windowDidBecomeKey() being called
    // twice for one activation.
    connect(m_window.get(), &OWPreferencesWindow::becameKey, this,
            &KTPreferencePanel::windowDidBecomeKey, Qt::UniqueConnection);
    mapViewsToToolbar();
    // The toolbar goes in first, because firstPane() measures the space above the content view to
    // size the window.
    firstPane();
    // Centring waits until firstPane() has given the window its size. Later pane changes keep the
    // top left corner, so they do not centre it again.
    if (QScreen *screen = m_window->screen()) {
        QRect frame = m_window->geometry();
        frame.moveCenter(screen->availableGeometry().center());
        m_window->setGeometry(frame);
    }
}

void KTPreferencePanel::showWindow()
{
    OWPreferencesWindow *preferences = window();
    preferences->show();
    preferences->raise();
    preferences->activateWindow();
}

// Reads the stored default again at each activation, so a change made elsewhere shows up in the
// popup. When no entry matches the title exactly, findText() answers -1 and the popup shows no
// selection.
void KTPreferencePanel::windowDidBecomeKey()
{
    QComboBox *popup = defaultItemTypePopup();
    const QString title =
        OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType);
    popup->setCurrentIndex(popup->findText(title, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

// --- Toolbar -------------------------------------------------------------------------------

void KTPreferencePanel::mapViewsToToolbar()
{
    QToolBar *bar = m_window->toolbar();
    if (!bar) {
        bar = new QToolBar;
        bar->setObjectName(toolbarIdentifier());
    }
    // Not customisable, nothing of it saved, icon and label.
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->toggleViewAction()->setVisible(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setWindowTitle(tr("Preferences"));
    bar->clear();
    m_toolbarItems = std::make_unique<QActionGroup>(nullptr);
    // Checking one pane's button unchecks the one before, so selectedToolbarItemIdentifier() finds
    // at most one.
    m_toolbarItems->setExclusive(true);
    const QStringList selectable = toolbarSelectableItemIdentifiers(bar);
    for (const QString &identifier : toolbarDefaultItemIdentifiers(bar)) {
        QAction *item = toolbarItemForItemIdentifier(bar, identifier, true);
        if (!item)
            continue;
        bar->addAction(item);
        if (selectable.contains(identifier)) {
            item->setCheckable(true);
            m_toolbarItems->addAction(item);
        }
        // The button exists once the action has been added to the bar, so it cannot be named any
        // earlier.
        if (QWidget *button = bar->widgetForAction(item))
            button->setObjectName(identifier + QStringLiteral("Button"));
    }
    m_window->setToolbar(bar);
    // Title and checked button are set by hand to match firstPane(), which shows its pane without
    // going through changePanes().
    m_window->setWindowTitle(tr("General"));
    selectToolbarItem(generalItemIdentifier);
}

QStringList KTPreferencePanel::toolbarDefaultItemIdentifiers(QToolBar *) const
{
    return {generalItemIdentifier, syncItemIdentifier, typesItemIdentifier, tagsItemIdentifier};
}

QStringList KTPreferencePanel::toolbarAllowedItemIdentifiers(QToolBar *toolbar) const
{
    return toolbarDefaultItemIdentifiers(toolbar) +
           QStringList{separatorItemIdentifier, spaceItemIdentifier, flexibleSpaceItemIdentifier};
}

QStringList KTPreferencePanel::toolbarSelectableItemIdentifiers(QToolBar *toolbar) const
{
    return toolbarDefaultItemIdentifiers(toolbar);
}

// Makes a new action at each call, owned by `toolbar`. An identifier that the table lacks gives
// null, which mapViewsToToolbar() skips.
QAction *KTPreferencePanel::toolbarItemForItemIdentifier(QToolBar *toolbar,
                                                         const QString &itemIdentifier,
                                                         bool /*willBeInsertedIntoToolbar*/)
{
    for (const ToolbarItem &entry : toolbarItems) {
        if (entry.identifier != itemIdentifier)
            continue;
        const QString label = tr(entry.label);
        const QString image = QLatin1String(entry.imageName);
        auto *item = new QAction(OWImageLibrary::icon(image), label, toolbar);
        item->setObjectName(itemIdentifier);
        item->setIconText(label);
        item->setToolTip(label);
        item->setProperty(itemIdentifierProperty, itemIdentifier);
        item->setProperty(paletteLabelProperty, label);
        item->setProperty(imageNameProperty, image);
        // Read back by changePanes(QObject *): a click on "Types" finds 2 here and ends in
        // changePanes(2).
        item->setProperty(tagProperty, entry.tag);
        connect(item, &QAction::triggered, this, [this, item] { changePanes(item); });
        return item;
    }
    return nullptr;
}

void KTPreferencePanel::selectToolbarItem(const QString &identifier)
{
    QToolBar *bar = toolbar();
    if (!bar)
        return;
    for (QAction *item : bar->actions()) {
        if (item->isCheckable() &&
            item->property(itemIdentifierProperty).toString() == identifier) {
            // setChecked() does not emit triggered(), so this moves the highlight without changing
            // the pane.
            item->setChecked(true);
            return;
        }
    }
}

QString KTPreferencePanel::selectedToolbarItemIdentifier()
{
    window();
    QAction *checked = m_toolbarItems ? m_toolbarItems->checkedAction() : nullptr;
    return checked ? checked->property(itemIdentifierProperty).toString() : QString();
}

// --- Panes ---------------------------------------------------------------------------------

void KTPreferencePanel::firstPane()
{
    showPane(window()->view1());
}

void KTPreferencePanel::changePanes(QObject *sender)
{
    if (!sender)
        return;
    QVariant tag = sender->property(tagProperty);
    // A sender without the property may still be an action that carries the number in its data().
    if (!tag.isValid()) {
        if (auto *action = qobject_cast<QAction *>(sender))
            tag = action->data();
    }
    bool ok = false;
    const int value = tag.toInt(&ok);
    // toInt() answers 0 for a value it cannot read, and 0 is the General pane, so without `ok` a
    // sender with no number would switch to General.
    if (ok)
        changePanes(value);
}

void KTPreferencePanel::changePanes(int tag)
{
    OWPreferencesWindow *preferences = window();
    QWidget *pane = nullptr;
    switch (tag) {
    case 0:
        preferences->setWindowTitle(tr("General"));
        pane = preferences->view1();
        break;
    case 1:
        preferences->setWindowTitle(tr("Backups"));
        pane = preferences->view2();
        break;
    case 2:
        preferences->setWindowTitle(tr("Types"));
        if (QWidget *box = typeBox())
            box->hide();
        pane = preferences->view3();
        break;
    case 3:
        // Fetched at each visit and before the pane is shown, so tags changed elsewhere in the
        // meantime appear at once.
        setUpTagDataSource();
        preferences->setWindowTitle(tr("Tags"));
        pane = preferences->view4();
        break;
    default:
        return;
    }
    showPane(pane);
}

// Keeps the top left corner, so the window grows and shrinks at its right and bottom edges. A pane
// of 500 × 300 with 70 pixels above it gives a window of 500 × 370 in the same place.
QRect KTPreferencePanel::frameForPane(const QRect &windowFrame, const QSize &paneSize,
                                      int spaceAbovePane)
{
    return {windowFrame.topLeft(), QSize(paneSize.width(), paneSize.height() + spaceAbovePane)};
}

int KTPreferencePanel::spaceAbovePane()
{
    OWPreferencesWindow *preferences = window();
    // A window that has not been shown may not be styled or laid out yet. The first call comes
    // from awakeFromNib(), before any show(), and would otherwise read a position that is not
    // final.
    preferences->ensurePolished();
    if (QLayout *layout = preferences->layout())
        layout->activate();
    // The content view's top is where the layout puts it whatever the window's height; its
    // height may lag behind while the window is hidden.
    return preferences->contentView()->geometry().top();
}

void KTPreferencePanel::showPane(QWidget *pane)
{
    OWPreferencesWindow *preferences = m_window.get();
    // The pane's own size() decides the window's size; the pane is not resized here, so it must
    // have its final size before it comes in.
    const QRect target = frameForPane(preferences->geometry(), pane->size(), spaceAbovePane());
    if (m_currentPane && m_currentPane != pane)
        m_currentPane->hide();
    // An animation still running would go on moving the window towards the last pane's size.
    // stop() does not emit finished(), so that size is not pinned either.
    if (m_resizeAnimation)
        m_resizeAnimation->stop();
    if (preferences->isVisible() && target != preferences->geometry()) {
        // The size pinned for the last pane would clamp the steps of the animation.
        releaseFixedSize(preferences);
        auto *animation = new QPropertyAnimation(preferences, "geometry", preferences);
        animation->setDuration(resizeDuration);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        animation->setStartValue(preferences->geometry());
        animation->setEndValue(target);
        // The size is pinned when the animation ends, after which the user cannot resize the
        // window by hand.
        connect(animation, &QPropertyAnimation::finished, preferences,
                [preferences, target] { preferences->setFixedSize(target.size()); });
        m_resizeAnimation = animation;
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        releaseFixedSize(preferences);
        preferences->setGeometry(target);
        preferences->setFixedSize(target.size());
    }
    // The pane is shown while the window may still be moving to its size, so it is put at the
    // content's corner and above its siblings right away.
    pane->move(0, 0);
    pane->show();
    pane->raise();
    m_currentPane = pane;
}

// --- Tags ----------------------------------------------------------------------------------

int KTPreferencePanel::numberOfRowsInTableView(QTableView *) const
{
    return int(m_tags.size());
}

QVariant KTPreferencePanel::tableViewObjectValue(QTableView *, int, int row) const
{
    // value() answers null for a row outside the list, so a request that is out of range gives an
    // empty cell. The column is not looked at.
    const Tag *tag = m_tags.value(row);
    return tag ? QVariant(tag->name()) : QVariant();
}

void KTPreferencePanel::setUpTagDataSource()
{
    QList<Tag *> tags;
    if (m_managedObjectContext) {
        // When no context is set or the fetch brings back no list, `tags` stays empty and the
        // table is cleared.
        if (auto fetched = OWTagDataSource::listOfTagsForBuilding(nullptr, *m_managedObjectContext))
            tags = *fetched;
    }
    // A Qt model has to announce a change around the moment its data changes, so the assignment is
    // handed over as a callback instead of being made here first. The callback captures the local
    // `tags` by reference and therefore has to run before reloadData() returns.
    if (m_tagModel)
        m_tagModel->reloadData(m_tags, tags, [this, &tags] { m_tags = tags; });
    else
        m_tags = tags;
}

void KTPreferencePanel::addTag(QObject *)
{
    OWPreferencesWindow *preferences = window();
    // Forgets a tag left pending by a failed save; otherwise saveTag() would rename that one
    // instead of making a new tag.
    m_unsavedTag = nullptr;
    preferences->tagNameField()->clear();
    QToolButton *anchor = preferences->addTagButton();
    preferences->tagPopover()->showRelativeToRect(anchor->rect(), anchor, OWPopover::Edge::Below);
    preferences->tagNameField()->setFocus();
}

void KTPreferencePanel::saveTag(QObject *)
{
    OWPreferencesWindow *preferences = window();
    if (m_managedObjectContext) {
        const QString name = preferences->tagNameField()->text();
        m_managedObjectContext->setUndoActionName(tr("New Tag"));
        // After a failed save the popover names the tag it made then, never a second one.
        if (m_unsavedTag && !m_unsavedTag->isDeleted())
            m_unsavedTag->setName(name);
        else
            m_unsavedTag =
                Tag::tagWithName(name, QStringLiteral("Blue"), nullptr, *m_managedObjectContext);
        if (!OWStoreSave::saveOrPresentError(*m_managedObjectContext)) {
            // The popover stays open with the name; the tag stays pending.
            setUpTagDataSource();
            OWPopover *popover = preferences->tagPopover();
            // The popover may have closed while the error was presented, so it is opened again at
            // its last anchor. The typed name is still in the field, which this method does not
            // clear.
            if (!popover->isShown())
                popover->showRelativeToRect(popover->anchorRect(), nullptr, popover->shownEdge());
            return;
        }
        // The tag is stored now, so the next save must make another tag and not rename this one.
        m_unsavedTag = nullptr;
    }
    setUpTagDataSource();
    preferences->tagPopover()->performClose();
}

void KTPreferencePanel::cancelTag(QObject *)
{
    window()->tagPopover()->performClose();
}

void KTPreferencePanel::removeTag(QObject *)
{
    QTableView *table = tagTableView();
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (rows.isEmpty() || !m_managedObjectContext)
        return;
    // The table's row is used directly as an index into m_tags, so both must keep the same order.
    // A sorting proxy between them would make this delete the wrong tag.
    Tag *tag = m_tags.value(rows.first().row());
    if (!tag)
        return;
    m_managedObjectContext->setUndoActionName(tr("Remove Tag"));
    m_managedObjectContext->deleteObject(tag);
    // A failed save is presented; the removal stays pending for the next save.
    OWStoreSave::saveOrPresentError(*m_managedObjectContext);
    setUpTagDataSource();
    // The table moves the selection to a neighbour; removing asks no confirmation, so a second
    // click must not take that one too.
    table->clearSelection();
}
