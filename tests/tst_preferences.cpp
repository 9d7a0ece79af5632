/*
 * Tests the preferences window, the type editor inside it and the stored preferences behind them.
 * Window tests build a Preferences fixture, in which the panel and the editor share one context on
 * a temporary store, so a type saved in the editor reaches the panel's menu. They act through
 * widgets or controller methods and then check the widgets, the objects, the user defaults and,
 * where saving matters, the database. User defaults belong to the whole process, so they are
 * registered once and the user's values are cleared before each test. The refused saves come from
 * a second connection that holds an exclusive lock until the test releases it.
 */
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "TestSupport.h"
#include "edit/KTPreferencePanel.h"
#include "edit/OWPreferencesWindow.h"
#include "edit/OWTypeEditorController.h"
#include "edit/OWTypeIconGrid.h"
#include "model/Item.h"
#include "model/OWIconTypeModel.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "widgets/OWPopover.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

// Labels are numbered from 1 in the editor and the model, so attribute n is entry n - 1 here.
const QStringList WineLabels = {QStringLiteral("Vineyard"), QStringLiteral("Vintage"),
                                QStringLiteral("Region"), QStringLiteral("Grape")};

// One store, a type editor and the preferences controller wired as the application wires them.
struct Preferences
{
    // The editor already has its context when the panel receives it, and both work on the same
    // one, so each sees the objects that the other makes.
    Preferences()
    {
        context = store.open();
        editor.setContext(context.get());
        panel.setManagedObjectContext(context.get());
        panel.setTypeEditorController(&editor);
    }

    OWPreferencesWindow *window() { return panel.window(); }

    // Shows the window and waits until it is on screen.
    bool show()
    {
        window()->show();
        // Gives false if the window does not appear in time. Tests that send mouse clicks or ask
        // isVisible() need this first, as a child of an unshown window is never visible.
        return QTest::qWaitForWindowExposed(window());
    }

    // Ends the window's resize at once, at its final frame.
    void finishResize()
    {
        // Jumping to the end applies the final frame without waiting for the clock. Without an
        // animation there is nothing to finish.
        if (QPropertyAnimation *animation = panel.resizeAnimation())
            animation->setCurrentTime(animation->duration());
    }

    // Every type gets the labels A to D, which editedTypeKeepsItsItemsDetails() expects to find in
    // the editor.
    Type *makeType(const QString &name, const QString &icon = QStringLiteral("book"))
    {
        return Type::typeWithName(
            name,
            {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
            icon, *context);
    }

    Item *makeItem(const QString &name, Type *type)
    {
        auto *item = context->insertNewObject<Item>();
        item->setName(name);
        item->setIsType(type);
        // QVERIFY contains a bare return and cannot be used in a function that returns a value, so
        // the failure is recorded directly. The function still goes on and returns the item.
        if (!context->save())
            QTest::qFail("the fixture could not be saved", __FILE__, __LINE__);
        return item;
    }

    // Tests index this list and count on the order in which the types were made: in
    // defaultTypeMenuFollowsTheStore() entry 0 is Tool, although General Item sorts before it.
    QList<Type *> types() const { return context->fetch<Type>().value_or(QList<Type *>()); }
    QList<Tag *> tags() const { return context->fetch<Tag>().value_or(QList<Tag *>()); }

    // Opens a type through the type menu, as the user does.
    bool openType(Type *type)
    {
        QComboBox *menu = editor.typePopup();
        const int index = menu->findText(type->name());
        // Names are looked up in the menu, so a type that the menu has not picked up yet makes the
        // test fail here.
        if (index < 0)
            return false;
        menu->setCurrentIndex(index);
        // A combo box emits activated only for a choice made by the user, not for
        // setCurrentIndex(), so the signal is sent by hand. That also allows the current type to
        // be opened again.
        emit menu->activated(index);
        return editor.typeBeingEdidted() == type;
    }

    // The order of these members matters: they are destroyed from last to first, so the panel and
    // the editor go before the context they point to, and the context goes before its store.
    TempStore store;
    std::unique_ptr<ObjectContext> context;
    OWTypeEditorController editor;
    KTPreferencePanel panel;
};

QStringList itemTexts(const QComboBox *menu)
{
    QStringList texts;
    for (int i = 0; i < menu->count(); ++i)
        texts.append(menu->itemText(i));
    return texts;
}

// Reads column 0 from the model, so rows scrolled out of sight are included.
QStringList tableRows(QTableView *table)
{
    QStringList rows;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        rows.append(table->model()->index(row, 0).data().toString());
    return rows;
}

// Returns every catalogue row that uses the icon, because two entries can share one: drawer
// appears twice. The rows are also valid in the icon grid's model.
QList<int> rowsOfIcon(const QString &iconName)
{
    QList<int> rows;
    const auto entries = OWIconTypeModel::listOfIconTypes();
    for (int row = 0; row < entries.size(); ++row) {
        if (entries[row]->iconName == iconName)
            rows.append(row);
    }
    return rows;
}

} // namespace

// Slots run in the order declared here, and a slot ending in _data supplies the rows for the one
// named without that ending. Each row builds everything anew.
class TestPreferences : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // Saves the store refuses.
    void failedTypeSaveKeepsTheBoxOpen_data();
    void failedTypeSaveKeepsTheBoxOpen();
    void failedTagSaveMakesOneTag();

    // Toolbar and panes.
    void toolbarItems_data();
    void toolbarItems();
    void toolbarSetUp();
    void frameForPane_data();
    void frameForPane();
    void changingPaneKeepsTopEdge_data();
    void changingPaneKeepsTopEdge();
    void changePanesBySender_data();
    void changePanesBySender();
    void selectToolbarItemAndShowWindow();

    // Preference controls.
    void generalCheckBoxWritesItsKey_data();
    void generalCheckBoxWritesItsKey();
    void backupsPaneHoldsTheBackupControls();
    void defaultTypeMenuFollowsTheStore();
    void defaultTypeMenuStoresTheChosenTitle();
    void becomingKeySelectsTheStoredDefaultType();

    // Tags.
    void tagsPaneListsTagsWhenShown();
    void addingTagsMakesBlueTags();
    void cancelledTagIsNotMade();
    void removingTagTakesItOffItems();
    void removingWithoutSelectionDoesNothing();

    // Type editor.
    void newTypeIsSavedWithItsLabels();
    void emptyNameIsRefused();
    void editedTypeKeepsItsItemsDetails();
    void deleteType_data();
    void deleteType();
    void deleteWithNothingOpenDoesNothing();
    void typesPaneHidesTheBox();
    void iconGridStoresDrawer_data();
    void iconGridStoresDrawer();
    void iconChoiceNeedsSave();
    void iconGridWithoutSelectionStaysOpen();
    void storedValuesOfAnotherTypeReadTheDefault_data();
    void storedValuesOfAnotherTypeReadTheDefault();
    void everyPreferenceHasOneRow();
};

// Registered once for all tests: init() removes only values set by the user, and a cleared key
// then reads its registered default again.
void TestPreferences::initTestCase()
{
    // The application's registered defaults.
    OWUserDefaults::standardUserDefaults().registerDefaults(OWUserDefaults::applicationDefaults());
}

// Runs before every test and data row, so a switch clicked in one does not change the starting
// state of the next.
void TestPreferences::init()
{
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

// --- Toolbar and panes ---------------------------------------------------------------------

void TestPreferences::toolbarItems_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QString>("title");

    // Identifiers count from 1 while positions and tags count from 0, so View1ItemIdentifier goes
    // with tag 0.
    QTest::newRow("General") << 0 << "View1ItemIdentifier"
                             << "General"
                             << "32-Cog-3" << 0 << "General";
    QTest::newRow("Backups") << 1 << "View2ItemIdentifier"
                             << "Backups"
                             << "Refresh-3" << 1 << "Backups";
    QTest::newRow("Types") << 2 << "View3ItemIdentifier"
                           << "Types"
                           << "32-Sport-Shirt" << 2 << "Types";
    QTest::newRow("Tags") << 3 << "View4ItemIdentifier"
                          << "Tags"
                          << "32-Tags-2" << 3 << "Tags";
}

// Checks one toolbar item per row, first how it is described and then what triggering it does.
void TestPreferences::toolbarItems()
{
    QFETCH(int, position);
    QFETCH(QString, identifier);
    QFETCH(QString, label);
    QFETCH(QString, imageName);
    QFETCH(int, tag);
    QFETCH(QString, title);

    Preferences p;
    const QList<QAction *> items = p.panel.toolbar()->actions();
    QCOMPARE(items.size(), 4);
    QAction *item = items[position];
    QCOMPARE(item->property(KTPreferencePanel::itemIdentifierProperty).toString(), identifier);
    QCOMPARE(item->text(), label);
    QCOMPARE(item->iconText(), label);
    QCOMPARE(item->property(KTPreferencePanel::paletteLabelProperty).toString(), label);
    QCOMPARE(item->property(KTPreferencePanel::imageNameProperty).toString(), imageName);
    // The image name is only a stored property, so the icon is checked separately to show that an
    // image was really loaded.
    QVERIFY(!item->icon().isNull());
    QCOMPARE(item->property(KTPreferencePanel::tagProperty).toInt(), tag);
    QVERIFY(item->isCheckable());

    // Its action shows its pane, titled, and nothing else.
    if (tag == 0)
        p.panel.changePanes(3);
    // General is what a new window shows, so its row was moved to Tags first; otherwise the
    // trigger would have nothing to change.
    item->trigger();
    QCOMPARE(p.window()->windowTitle(), title);
    // Listed in tag order, so the tag serves as the index of the pane that should show.
    QWidget *const panes[] = {p.panel.view1(), p.panel.view2(), p.panel.view3(), p.panel.view4()};
    QCOMPARE(p.panel.currentPane(), panes[tag]);
    // The window is never shown in this test, which makes isVisible() false for every pane.
    // isHidden() tells which ones were hidden on purpose.
    for (QWidget *pane : panes)
        QCOMPARE(pane->isHidden(), pane != panes[tag]);
    QCOMPARE(p.panel.selectedToolbarItemIdentifier(), identifier);
}

void TestPreferences::toolbarSetUp()
{
    Preferences p;
    QToolBar *bar = p.panel.toolbar();
    QCOMPARE(KTPreferencePanel::toolbarIdentifier(),
             QStringLiteral("Belvane.ktpreferencepanel.toolbar"));
    QCOMPARE(bar->objectName(), KTPreferencePanel::toolbarIdentifier());
    QVERIFY(!bar->isMovable());
    QVERIFY(!bar->isFloatable());
    QCOMPARE(bar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    const QStringList panes = {"View1ItemIdentifier", "View2ItemIdentifier", "View3ItemIdentifier",
                               "View4ItemIdentifier"};
    QCOMPARE(p.panel.toolbarDefaultItemIdentifiers(bar), panes);
    QCOMPARE(p.panel.toolbarSelectableItemIdentifiers(bar), panes);
    const QStringList allowed = p.panel.toolbarAllowedItemIdentifiers(bar);
    // The allowed list starts with the four panes in order, followed by the three standard spacing
    // items.
    QCOMPARE(allowed.mid(0, 4), panes);
    QCOMPARE(allowed.mid(4), QStringList({KTPreferencePanel::separatorItemIdentifier,
                                          KTPreferencePanel::spaceItemIdentifier,
                                          KTPreferencePanel::flexibleSpaceItemIdentifier}));
    // Neither an unknown identifier nor a standard spacing item gives an action of the panel's
    // own.
    QVERIFY(
        !p.panel.toolbarItemForItemIdentifier(bar, QStringLiteral("View5ItemIdentifier"), true));
    QVERIFY(
        !p.panel.toolbarItemForItemIdentifier(bar, KTPreferencePanel::spaceItemIdentifier, true));

    // A new window starts on General.
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("General"));
    QCOMPARE(p.panel.selectedToolbarItemIdentifier(), QStringLiteral("View1ItemIdentifier"));
    QCOMPARE(p.panel.currentPane(), p.panel.view1());
    // Asks whether the pane would show once the window does, as the window itself is still hidden.
    QVERIFY(p.panel.view1()->isVisibleTo(p.window()));
    // The window is exactly as wide as its pane, and taller by the space above it.
    QCOMPARE(p.window()->size(),
             QSize(p.panel.view1()->width(), p.panel.view1()->height() + p.panel.spaceAbovePane()));
}

void TestPreferences::frameForPane_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QSize>("pane");
    QTest::addColumn<int>("above");
    QTest::addColumn<QRect>("expected");

    // A window 400 by 300 whose top is at 500 and a pane 480 by 250 under 78 points of
    // title bar and toolbar: 480 by 328, top still at 500.
    QTest::newRow("taller pane") << QRect(120, 500, 400, 300) << QSize(480, 250) << 78
                                 << QRect(120, 500, 480, 328);
    // 200 for the pane and 60 above it give 260; the old height of 700 plays no part.
    QTest::newRow("shorter pane") << QRect(0, 40, 560, 700) << QSize(560, 200) << 60
                                  << QRect(0, 40, 560, 260);
    // 240 and 60 give the 300 that the window already has, so the frame comes back unchanged.
    QTest::newRow("same size") << QRect(10, 10, 560, 300) << QSize(560, 240) << 60
                               << QRect(10, 10, 560, 300);
}

// The calculation is a static function, so it can be checked with plain numbers and no window.
// Position is passed through and only the size is worked out anew.
void TestPreferences::frameForPane()
{
    QFETCH(QRect, window);
    QFETCH(QSize, pane);
    QFETCH(int, above);
    QFETCH(QRect, expected);
    QCOMPARE(KTPreferencePanel::frameForPane(window, pane, above), expected);
}

void TestPreferences::changingPaneKeepsTopEdge_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    // The four rows form a round trip, 0 to 2 to 1 to 3 to 0, so each pane is left once and
    // entered once.
    QTest::newRow("General to Types") << 0 << 2;
    // Sync in the row names means pane 1, the pane titled Backups.
    QTest::newRow("Types to Sync") << 2 << 1;
    QTest::newRow("Sync to Tags") << 1 << 3;
    QTest::newRow("Tags to General") << 3 << 0;
}

// Compares the frame before the change with the animation's target and then with the frame the
// window ends up in.
void TestPreferences::changingPaneKeepsTopEdge()
{
    QFETCH(int, from);
    QFETCH(int, to);

    Preferences p;
    // Chosen before the window is shown, so the window appears with the starting pane; a resize
    // still running is then ended before anything is measured.
    p.panel.changePanes(from);
    QVERIFY(p.show());
    p.finishResize();
    QWidget *const panes[] = {p.panel.view1(), p.panel.view2(), p.panel.view3(), p.panel.view4()};
    // With equal heights there would be no change of height to check, so this guards the choice of
    // rows.
    QVERIFY(panes[from]->height() != panes[to]->height());
    const QRect before = p.window()->geometry();
    const int above = p.panel.spaceAbovePane();
    QVERIFY(above > 0);
    QCOMPARE(before.height(), panes[from]->height() + above);

    p.panel.changePanes(to);
    // Worked out from the frame before the change, because the window's own geometry is already on
    // the move.
    const QRect expected(before.topLeft(), QSize(panes[to]->width(), panes[to]->height() + above));
    // The window moves to its new frame in a short animation.
    QPropertyAnimation *animation = p.panel.resizeAnimation();
    QVERIFY(animation);
    QCOMPARE(animation->propertyName(), QByteArray("geometry"));
    QVERIFY(animation->duration() > 0 && animation->duration() <= 300);
    // The target is known at once, while the window is still on its way there.
    QCOMPARE(animation->endValue().toRect(), expected);
    // The panes are exchanged immediately and do not wait for the animation.
    QCOMPARE(p.panel.currentPane(), panes[to]);
    QVERIFY(panes[to]->isVisible());
    QVERIFY(!panes[from]->isVisible());

    p.finishResize();
    // The window system may apply a new geometry a little later, so the comparison is repeated
    // until it holds or times out.
    QTRY_COMPARE(p.window()->geometry(), expected);
    QCOMPARE(p.window()->geometry().top(), before.top());
    QCOMPARE(p.window()->contentView()->height(), panes[to]->height());
}

void TestPreferences::changePanesBySender_data()
{
    QTest::addColumn<QVariant>("tagProperty");
    QTest::addColumn<QVariant>("actionData");
    QTest::addColumn<QString>("title");

    // A tag can reach the panel in two ways, as a property of the sending action or in the
    // action's data. An empty variant stands for one that is not given.
    QTest::newRow("menu item tagged 2") << QVariant(2) << QVariant() << "Types";
    QTest::newRow("menu item tagged 3") << QVariant(3) << QVariant() << "Tags";
    QTest::newRow("tag in the action's data") << QVariant() << QVariant(1) << "Backups";
    // A missing tag and a tag that no pane has both end on General, the pane a new window starts
    // with.
    QTest::newRow("no tag") << QVariant() << QVariant() << "General";
    QTest::newRow("unknown tag") << QVariant(7) << QVariant() << "General";
}

void TestPreferences::changePanesBySender()
{
    QFETCH(QVariant, tagProperty);
    QFETCH(QVariant, actionData);
    QFETCH(QString, title);

    Preferences p;
    QAction sender(QStringLiteral("Menu Item"));
    // An absent tag is left off altogether, so the row covers an action without the property and
    // not one with an empty value.
    if (tagProperty.isValid())
        sender.setProperty(KTPreferencePanel::tagProperty, tagProperty);
    sender.setData(actionData);
    p.panel.changePanes(&sender);
    QCOMPARE(p.window()->windowTitle(), title);
    const QHash<QString, QWidget *> panes = {{"General", p.panel.view1()},
                                             {"Backups", p.panel.view2()},
                                             {"Types", p.panel.view3()},
                                             {"Tags", p.panel.view4()}};
    QCOMPARE(p.panel.currentPane(), panes.value(title));
}

// Covers opening the window at a given pane, and the stored default type being selected when the
// window becomes active.
void TestPreferences::selectToolbarItemAndShowWindow()
{
    Preferences p;
    p.makeType(QStringLiteral("General Item"), QStringLiteral("star"));
    p.makeType(QStringLiteral("Book"));
    // As the settings menu opens the Tags pane.
    p.panel.changePanes(3);
    // Marking a toolbar item is a step of its own beside changing the pane.
    p.panel.selectToolbarItem(KTPreferencePanel::tagsItemIdentifier);
    QCOMPARE(p.panel.selectedToolbarItemIdentifier(), QStringLiteral("View4ItemIdentifier"));
    // An unknown identifier leaves the marked item as it was.
    p.panel.selectToolbarItem(QStringLiteral("NoSuchItemIdentifier"));
    QCOMPARE(p.panel.selectedToolbarItemIdentifier(), QStringLiteral("View4ItemIdentifier"));

    // Clears the menu, so the check at the end can succeed only if activating the window made the
    // selection.
    p.panel.defaultItemTypePopup()->setCurrentIndex(-1);
    p.panel.showWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.window()));
    QVERIFY(p.window()->isActiveWindow());
    // Showing the window keeps the pane chosen before and does not go back to General.
    QCOMPARE(p.panel.currentPane(), p.panel.view4());
    // Becoming key selected the stored default type.
    QCOMPARE(p.panel.defaultItemTypePopup()->currentText(), QStringLiteral("General Item"));
}

// --- Preference controls -------------------------------------------------------------------

void TestPreferences::generalCheckBoxWritesItsKey_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("key");
    // The keys are written out as text, so renaming one, which would orphan the values users have
    // stored, fails here.
    QTest::newRow("search as you type") << "searchAsYouTypeCheckBox"
                                        << "BVSearchAsYouType";
    QTest::newRow("search all details") << "searchAllDetailsCheckBox"
                                        << "BVSearchAllDetails";
    QTest::newRow("show icons") << "showIconsInListViewCheckBox"
                                << "BVShowIconsInListView";
}

void TestPreferences::generalCheckBoxWritesItsKey()
{
    QFETCH(QString, name);
    QFETCH(QString, key);

    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    // Stored before the panel is built, so the box has to read it at the start; the registered
    // default might be on.
    defaults.setValue(key, false);
    Preferences p;
    QVERIFY(p.show());
    auto *box = p.panel.view1()->findChild<QCheckBox *>(name);
    QVERIFY(box);
    QVERIFY(box->isEnabled());
    // Shows the stored value from the start.
    QVERIFY(!box->isChecked());

    // Clicked twice to see both directions written, true first and then false.
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(defaults.value(key), QVariant(true));
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(defaults.value(key), QVariant(false));

    // And follows the key when it changes elsewhere.
    defaults.setValue(key, true);
    // The box watches its key, so it changes at once without the window being opened again.
    QVERIFY(box->isChecked());
}

void TestPreferences::backupsPaneHoldsTheBackupControls()
{
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    // Off at the start, so one click has to turn it on, whatever the registered default is.
    defaults.setValue(OWDefaultsKey::BackUpAutomatically, false);
    Preferences p;
    // Given before the window is asked for, so the panel has to remember the folder until there is
    // a label to show it.
    p.panel.setBackupsFolder(QStringLiteral("/data/Belvane/Backups"));
    QVERIFY(p.show());
    p.panel.changePanes(1);
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Backups"));
    QWidget *pane = p.panel.view2();

    // The automatic backups' switch, bound to its key.
    QCheckBox *automatic = p.window()->backUpAutomaticallyBox();
    // Each control is checked to be inside the Backups pane, since the window's accessors alone
    // would find it on any pane.
    QVERIFY(pane->isAncestorOf(automatic));
    QVERIFY(
        !p.panel.view1()->findChild<QCheckBox *>(QStringLiteral("backUpAutomaticallyCheckBox")));
    QVERIFY(!automatic->isChecked());
    QTest::mouseClick(automatic, Qt::LeftButton);
    QCOMPARE(defaults.value(OWDefaultsKey::BackUpAutomatically), QVariant(true));

    // Where they go, given before or after the window exists.
    QCOMPARE(p.window()->backupsFolderLabel()->text(), QStringLiteral("/data/Belvane/Backups"));
    p.panel.setBackupsFolder(QStringLiteral("/elsewhere/Backups"));
    QCOMPARE(p.window()->backupsFolderLabel()->text(), QStringLiteral("/elsewhere/Backups"));

    // Back Up Now asks for a backup; the advice to keep one elsewhere is there.
    QSignalSpy requested(&p.panel, &KTPreferencePanel::backUpNowRequested);
    QVERIFY(pane->isAncestorOf(p.window()->backUpNowButton()));
    // The panel only passes the wish on as a signal. Nothing is connected but the spy, so no
    // backup is made here.
    p.window()->backUpNowButton()->click();
    QCOMPARE(requested.count(), 1);
    QVERIFY(pane->findChild<QWidget *>(QStringLiteral("backupAdvice")));
    QVERIFY(!pane->findChild<QWidget *>(QStringLiteral("syncNotice")));
}

void TestPreferences::defaultTypeMenuFollowsTheStore()
{
    Preferences p;
    // Made out of alphabetical order on purpose, so that a menu in name order shows that it was
    // sorted.
    p.makeType(QStringLiteral("Tool"));
    p.makeType(QStringLiteral("General Item"), QStringLiteral("star"));
    QComboBox *menu = p.panel.defaultItemTypePopup();
    QCOMPARE(itemTexts(menu), QStringList({"General Item", "Tool"}));
    // No choice was stored, so this is the registered default, selected as soon as a type of that
    // name exists.
    QCOMPARE(menu->currentText(), QStringLiteral("General Item"));

    // A new type joins the menu in name order.
    p.makeType(QStringLiteral("Book"));
    QCOMPARE(itemTexts(menu), QStringList({"Book", "General Item", "Tool"}));

    // A type renamed in the type editor shows its new name only.
    p.panel.changePanes(2);
    // Entry 0 is Tool, the first type made.
    QVERIFY(p.openType(p.types()[0]));
    p.editor.typeName()->setText(QStringLiteral("Workshop Tool"));
    p.editor.saveType();
    // The old name is gone, and the renamed type stands where its new name sorts.
    QCOMPARE(itemTexts(menu), QStringList({"Book", "General Item", "Workshop Tool"}));
    QCOMPARE(itemTexts(p.editor.typePopup()), itemTexts(menu));

    // A deleted type leaves it.
    p.context->deleteObject(p.types()[1]);
    // Deletion is announced when pending changes are processed. Nothing is saved, so the menu
    // follows the context and not the file.
    p.context->processPendingChanges();
    QCOMPARE(itemTexts(menu), QStringList({"Book", "Workshop Tool"}));
    // With the stored type gone the menu selects nothing instead of moving to a neighbour, and the
    // preference keeps its title.
    QCOMPARE(menu->currentIndex(), -1);
    QCOMPARE(OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType),
             QStringLiteral("General Item"));
}

// The menu reads Book, General Item, Tool and starts on General Item, so Down reaches Tool and two
// presses of Up reach Book.
void TestPreferences::defaultTypeMenuStoresTheChosenTitle()
{
    Preferences p;
    p.makeType(QStringLiteral("Book"));
    p.makeType(QStringLiteral("General Item"), QStringLiteral("star"));
    p.makeType(QStringLiteral("Tool"));
    QVERIFY(p.show());
    QComboBox *menu = p.panel.defaultItemTypePopup();
    menu->setFocus();
    // Keys go through the combo box as a user's choice does; setting the index in code would not
    // store anything.
    QTest::keyClick(menu, Qt::Key_Down);
    QCOMPARE(menu->currentText(), QStringLiteral("Tool"));
    QCOMPARE(OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType),
             QStringLiteral("Tool"));
    QTest::keyClick(menu, Qt::Key_Up);
    QTest::keyClick(menu, Qt::Key_Up);
    QCOMPARE(OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType),
             QStringLiteral("Book"));
}

void TestPreferences::becomingKeySelectsTheStoredDefaultType()
{
    Preferences p;
    Type *general = p.makeType(QStringLiteral("General Item"), QStringLiteral("star"));
    p.makeType(QStringLiteral("Book"));
    QComboBox *menu = p.panel.defaultItemTypePopup();
    // An index set in code is not stored as a preference, so becoming key puts the stored General
    // Item back.
    menu->setCurrentIndex(menu->findText(QStringLiteral("Book")));
    // Called directly, so the test does not depend on the window system activating the window.
    p.panel.windowDidBecomeKey();
    QCOMPARE(menu->currentText(), QStringLiteral("General Item"));

    // Renamed, the stored title no longer names a type: nothing is selected.
    general->setName(QStringLiteral("Everything Else"));
    QVERIFY(p.context->save());
    // The preference stores a title and not the object, so renaming the type breaks the connection
    // until another type is chosen.
    p.panel.windowDidBecomeKey();
    QCOMPARE(menu->currentIndex(), -1);
}

// --- Tags ----------------------------------------------------------------------------------

void TestPreferences::tagsPaneListsTagsWhenShown()
{
    Preferences p;
    // The tester watches the model for the rest of the test and reports wrong indexes or missing
    // row signals as failures.
    QAbstractItemModelTester tester(p.panel.tagTableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Tag::tagWithName(QStringLiteral("Insured"), QStringLiteral("blue"), nullptr, *p.context);
    Tag::tagWithName(QStringLiteral("Gift"), QStringLiteral("blue"), nullptr, *p.context);
    // Tags are loaded when their pane is shown, so two tags in the store still mean no rows.
    QCOMPARE(p.panel.numberOfRowsInTableView(p.panel.tagTableView()), 0);

    p.panel.changePanes(3);
    // Rows are in the order made, not by name: Insured comes before Gift.
    QCOMPARE(tableRows(p.panel.tagTableView()), QStringList({"Insured", "Gift"}));
    QCOMPARE(p.panel.tags(), p.tags());

    // A tag made elsewhere shows when the pane is shown again.
    Tag::tagWithName(QStringLiteral("Kitchen"), QStringLiteral("blue"), nullptr, *p.context);
    // Still two, because the panel keeps its loaded list while the pane stays open.
    QCOMPARE(p.panel.tags().size(), 2);
    // Leaving and coming back is what loads the list again.
    p.panel.changePanes(0);
    p.panel.changePanes(3);
    QCOMPARE(tableRows(p.panel.tagTableView()), QStringList({"Insured", "Gift", "Kitchen"}));
}

void TestPreferences::addingTagsMakesBlueTags()
{
    Preferences p;
    QAbstractItemModelTester tester(p.panel.tagTableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    p.panel.changePanes(3);
    QVERIFY(p.show());
    // The second round uses the same name again to show that no existing tag is reused.
    for (int round = 0; round < 2; ++round) {
        // Text put in before the popover opens has to be cleared by opening it, or it would end up
        // in the new name.
        p.panel.tagNameField()->setText(QStringLiteral("left over"));
        QTest::mouseClick(p.window()->addTagButton(), Qt::LeftButton);
        QVERIFY(p.panel.tagPopover()->isShown());
        QVERIFY(p.panel.tagNameField()->text().isEmpty());
        QTest::keyClicks(p.panel.tagNameField(), QStringLiteral("Red"));
        QTest::mouseClick(p.window()->saveTagButton(), Qt::LeftButton);
        QVERIFY(!p.panel.tagPopover()->isShown());
    }
    // The same name twice gives two tags.
    QCOMPARE(tableRows(p.panel.tagTableView()), QStringList({"Red", "Red"}));
    const QList<Tag *> tags = p.tags();
    QCOMPARE(tags.size(), 2);
    for (const Tag *tag : tags) {
        QCOMPARE(tag->name(), QStringLiteral("Red"));
        // The panel writes Blue with a capital, unlike the blue that other tests pass in
        // themselves. The query below compares case as well.
        QCOMPARE(tag->color(), QStringLiteral("Blue"));
        QVERIFY(tag->forItem().isEmpty());
    }
    // Nothing is pending, so each tag was saved as it was added.
    QVERIFY(!p.context->hasChanges());
    QCOMPARE(p.store.query(QStringLiteral("SELECT COUNT(*) FROM Tag WHERE color = 'Blue'")).toInt(),
             2);
}

void TestPreferences::cancelledTagIsNotMade()
{
    Preferences p;
    p.panel.changePanes(3);
    QVERIFY(p.show());
    p.panel.addTag();
    QTest::keyClicks(p.panel.tagNameField(), QStringLiteral("Garage"));
    QTest::mouseClick(p.window()->cancelTagButton(), Qt::LeftButton);
    QVERIFY(!p.panel.tagPopover()->isShown());
    // Tags come into being on Save, so cancelling leaves no object behind in the context.
    QVERIFY(p.tags().isEmpty());
    QCOMPARE(p.panel.tagTableView()->model()->rowCount(), 0);
}

// One item has both tags and the other only the doomed one, which shows that the right tag goes
// and the other stays.
void TestPreferences::removingTagTakesItOffItems()
{
    Preferences p;
    QAbstractItemModelTester tester(p.panel.tagTableView()->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    Type *type = p.makeType(QStringLiteral("Book"));
    Tag *keep =
        Tag::tagWithName(QStringLiteral("Insured"), QStringLiteral("blue"), nullptr, *p.context);
    Tag *gone =
        Tag::tagWithName(QStringLiteral("Gift"), QStringLiteral("blue"), nullptr, *p.context);
    Item *first = p.makeItem(QStringLiteral("Atlas"), type);
    Item *second = p.makeItem(QStringLiteral("Novel"), type);
    // Relations and tags are saved before the removal, so the check for pending changes at the end
    // concerns the removal alone.
    first->addTag(keep);
    first->addTag(gone);
    second->addTag(gone);
    QVERIFY(p.context->save());

    p.panel.changePanes(3);
    QVERIFY(p.show());
    // Row 1 is Gift, the second tag made.
    p.panel.tagTableView()->selectRow(1);
    QTest::mouseClick(p.window()->removeTagButton(), Qt::LeftButton);

    QCOMPARE(tableRows(p.panel.tagTableView()), QStringList({"Insured"}));
    QCOMPARE(p.tags(), QList<Tag *>({keep}));
    // The item drops the tag by itself; its list must not keep a pointer to a deleted object.
    QCOMPARE(first->containsTags(), QList<Tag *>({keep}));
    QVERIFY(second->containsTags().isEmpty());
    QVERIFY(!p.context->hasChanges());
    QCOMPARE(p.store.query(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), 1);
    // Nothing is selected afterwards, so a second click removes nothing.
    QVERIFY(!p.panel.tagTableView()->selectionModel()->hasSelection());
    // The button is tied to the selection, so a repeated click cannot take the tag that moved up
    // into the freed row.
    QVERIFY(!p.window()->removeTagButton()->isEnabled());
}

void TestPreferences::removingWithoutSelectionDoesNothing()
{
    Preferences p;
    Tag::tagWithName(QStringLiteral("Insured"), QStringLiteral("blue"), nullptr, *p.context);
    p.panel.changePanes(3);
    p.panel.tagTableView()->clearSelection();
    // Called directly, because the button is disabled without a selection and a click would not
    // reach the code.
    p.panel.removeTag();
    QCOMPARE(p.tags().size(), 1);
    QCOMPARE(tableRows(p.panel.tagTableView()), QStringList({"Insured"}));
}

// --- Type editor ---------------------------------------------------------------------------

void TestPreferences::newTypeIsSavedWithItsLabels()
{
    Preferences p;
    p.makeType(QStringLiteral("Book"));
    p.panel.changePanes(2);
    QVERIFY(p.show());
    // Showing the Types pane alone opens nothing; the box appears with a type or with New.
    QVERIFY(!p.editor.typeBox()->isVisible());

    // Left overs of the type shown before are cleared.
    QVERIFY(p.openType(p.types()[0]));
    QTest::mouseClick(p.editor.newTypeButton(), Qt::LeftButton);
    QVERIFY(p.editor.typeBox()->isVisible());
    // No object exists yet: null here means that the next save creates a type.
    QVERIFY(!p.editor.typeBeingEdidted());
    QCOMPARE(p.editor.typeDescription()->text(), QStringLiteral("Create a New Type"));
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("star"));
    // An icon does not tell which picture it holds, so the editor keeps the shown image's name in
    // a property.
    QCOMPARE(
        p.editor.typeIconButton()->property(OWTypeEditorController::shownImageProperty).toString(),
        QStringLiteral("star"));
    QVERIFY(p.editor.typeName()->text().isEmpty());
    for (int n = 1; n <= 4; ++n)
        QVERIFY(p.editor.typeAttribute(n)->text().isEmpty());

    QTest::keyClicks(p.editor.typeName(), QStringLiteral("Wine"));
    for (int n = 1; n <= 4; ++n)
        QTest::keyClicks(p.editor.typeAttribute(n), WineLabels[n - 1]);
    QTest::mouseClick(p.editor.saveTypeButton(), Qt::LeftButton);

    QCOMPARE(p.types().size(), 2);
    // Entry 1, as Book was made first.
    Type *wine = p.types()[1];
    QCOMPARE(wine->name(), QStringLiteral("Wine"));
    for (int n = 1; n <= 4; ++n)
        QCOMPARE(wine->attributename(n), WineLabels[n - 1]);
    // The type's color field holds the name of its icon, here the star that the form started with.
    QCOMPARE(wine->color(), QStringLiteral("star"));
    QVERIFY(!wine->uid().isEmpty());
    QVERIFY(!p.context->hasChanges());
    // After the save the editor holds the new type, which makes a further save an edit.
    QCOMPARE(p.editor.typeBeingEdidted(), wine);
    QCOMPARE(p.editor.typeDescription()->text(), QStringLiteral("Wine"));
    // The box closes; the new type is the one selected in the menu.
    QVERIFY(!p.editor.typeBox()->isVisible());
    QCOMPARE(itemTexts(p.editor.typePopup()), QStringList({"Book", "Wine"}));
    QCOMPARE(p.editor.typePopup()->currentText(), QStringLiteral("Wine"));
    // Opened again and saved, it changes; no other type is made.
    QVERIFY(p.openType(wine));
    QVERIFY(p.editor.typeBox()->isVisible());
    QCOMPARE(p.editor.typeName()->text(), QStringLiteral("Wine"));
    // The cursor is at the end of the loaded name, so one letter turns Wine into Wines.
    QTest::keyClicks(p.editor.typeName(), QStringLiteral("s"));
    QTest::mouseClick(p.editor.saveTypeButton(), Qt::LeftButton);
    QCOMPARE(p.types().size(), 2);
    QCOMPARE(wine->name(), QStringLiteral("Wines"));
}

// A name of nothing but spaces counts as empty. It is refused by the button, by Return in a field
// and by saveType() itself, for an existing type as well as a new one.
void TestPreferences::emptyNameIsRefused()
{
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"));
    QVERIFY(p.openType(book));
    QVERIFY(p.editor.saveTypeButton()->isEnabled());
    p.editor.typeName()->setText(QStringLiteral("   "));
    QVERIFY(!p.editor.saveTypeButton()->isEnabled());
    // Return and a direct call both go round the disabled button, so each of them has to meet the
    // same check.
    QTest::keyClick(p.editor.typeAttribute(1), Qt::Key_Return);
    p.editor.saveType();
    QCOMPARE(book->name(), QStringLiteral("Book"));

    p.editor.addNewType();
    QVERIFY(!p.editor.saveTypeButton()->isEnabled());
    // With no type open a save would create one, so the refusal must leave the number of types at
    // 1.
    p.editor.saveType();
    QCOMPARE(p.types().size(), 1);
    QTest::keyClicks(p.editor.typeName(), QStringLiteral("Lamp"));
    QVERIFY(p.editor.saveTypeButton()->isEnabled());
    // Typing a name only fills the form; the context is touched when the type is saved.
    QVERIFY(!p.context->hasChanges());
}

// Items store their details by position and the type stores the labels, so giving label 1 a new
// name must leave the item's value Penguin in place.
void TestPreferences::editedTypeKeepsItsItemsDetails()
{
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"), QStringLiteral("book"));
    // A second type gives the menu something else to jump to; after the save it still has to show
    // the edited type under its new name.
    p.makeType(QStringLiteral("Appliance"), QStringLiteral("microwave"));
    Item *atlas = p.makeItem(QStringLiteral("Atlas"), book);
    atlas->setAttribute(1, QStringLiteral("Penguin"));
    QVERIFY(p.context->save());
    p.panel.changePanes(2);
    QVERIFY(p.show());

    QVERIFY(p.openType(book));
    QCOMPARE(p.editor.typeBeingEdidted(), book);
    QVERIFY(p.editor.typeBox()->isVisible());
    QCOMPARE(p.editor.typeDescription()->text(), QStringLiteral("Book"));
    QCOMPARE(p.editor.typeName()->text(), QStringLiteral("Book"));
    QCOMPARE(p.editor.typeAttribute1()->text(), QStringLiteral("A"));
    QCOMPARE(p.editor.typeAttribute4()->text(), QStringLiteral("D"));
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("book"));
    QVERIFY(p.editor.deleteTypeButton()->isEnabled());

    p.editor.typeName()->setText(QStringLiteral("Books"));
    p.editor.typeAttribute1()->setText(QStringLiteral("Publisher"));
    // The form writes all its fields back on Save, so the untouched label and the icon are checked
    // as well.
    QTest::mouseClick(p.editor.saveTypeButton(), Qt::LeftButton);
    QCOMPARE(book->name(), QStringLiteral("Books"));
    QCOMPARE(book->attributename(1), QStringLiteral("Publisher"));
    QCOMPARE(book->attributename(2), QStringLiteral("B"));
    QCOMPARE(book->color(), QStringLiteral("book"));
    QCOMPARE(atlas->attribute(1), QStringLiteral("Penguin"));
    // The item points to the same object as before: the type was changed in place and not
    // replaced.
    QCOMPARE(atlas->isType(), book);
    QCOMPARE(p.types().size(), 2);
    QVERIFY(!p.context->hasChanges());
    QCOMPARE(p.editor.typeDescription()->text(), QStringLiteral("Books"));
    QVERIFY(!p.editor.typeBox()->isVisible());
    QCOMPARE(p.editor.typePopup()->currentText(), QStringLiteral("Books"));
}

void TestPreferences::deleteType_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::newRow("used by an item") << true;
    QTest::newRow("used by no item") << false;
}

// A type that an item uses is refused with an explanation, and an unused one goes at once. Both
// rows start with the type open in the editor.
void TestPreferences::deleteType()
{
    QFETCH(bool, inUse);

    ScriptedAlerts alerts;
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"));
    // The second type stays, so the counts and menus below show that only the chosen one was
    // removed.
    p.makeType(QStringLiteral("Tool"));
    if (inUse)
        p.makeItem(QStringLiteral("Atlas"), book);
    p.panel.changePanes(2);
    QVERIFY(p.show());
    QVERIFY(p.openType(book));
    QTest::mouseClick(p.editor.deleteTypeButton(), Qt::LeftButton);

    if (inUse) {
        QCOMPARE(alerts.alerts.size(), 1);
        const OWAlertRequest &alert = alerts.alerts.first();
        QCOMPARE(alert.message, QStringLiteral("Error Deleting"));
        QCOMPARE(
            alert.informativeText,
            QStringLiteral("This type can't be deleted because it assigned to one or more items."));
        QCOMPARE(alert.buttons, QStringList({"Got It"}));
        QVERIFY(!alert.asSheet);
        // After a refusal everything is as before: both types exist, and the type is still open in
        // its box.
        QCOMPARE(p.types().size(), 2);
        QVERIFY(!book->isDeleted());
        QCOMPARE(p.editor.typeBeingEdidted(), book);
        QVERIFY(p.editor.typeBox()->isVisible());
    } else {
        // An unused type is deleted without any question.
        QVERIFY(alerts.alerts.isEmpty());
        // The object's address is still usable after the deletion, which is how the test can ask
        // it.
        QVERIFY(book->isDeleted());
        QCOMPARE(p.types().size(), 1);
        QVERIFY(!p.context->hasChanges());
        QCOMPARE(p.store.query(QStringLiteral("SELECT COUNT(*) FROM Type")).toInt(), 1);
        QVERIFY(!p.editor.typeBeingEdidted());
        QVERIFY(!p.editor.typeBox()->isVisible());
        // The editor's menu and the General pane's menu follow the same context, so the type
        // leaves both.
        QCOMPARE(itemTexts(p.editor.typePopup()), QStringList({"Tool"}));
        QCOMPARE(itemTexts(p.panel.defaultItemTypePopup()), QStringList({"Tool"}));
    }
}

void TestPreferences::deleteWithNothingOpenDoesNothing()
{
    ScriptedAlerts alerts;
    Preferences p;
    p.makeType(QStringLiteral("Book"));
    // New leaves the editor without a type object, so there is nothing that Delete could act on.
    p.editor.addNewType();
    p.editor.deleteType();
    QCOMPARE(p.types().size(), 1);
    QVERIFY(alerts.alerts.isEmpty());
    // The window is not shown here, so visibility is asked relative to the editor's own view.
    QVERIFY(p.editor.typeBox()->isVisibleTo(p.editor.typeEditorView()));
    QVERIFY(!p.editor.deleteTypeButton()->isEnabled());
}

// Coming back to the pane closes the box without forgetting which type was open.
void TestPreferences::typesPaneHidesTheBox()
{
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"));
    p.panel.changePanes(2);
    QVERIFY(p.show());
    QVERIFY(p.openType(book));
    QVERIFY(p.editor.typeBox()->isVisible());
    QCOMPARE(p.panel.typeBox(), p.editor.typeBox());

    p.panel.changePanes(0);
    p.panel.changePanes(2);
    QVERIFY(!p.editor.typeBox()->isVisible());
    // Only the box is hidden; the editor still holds the type.
    QCOMPARE(p.editor.typeBeingEdidted(), book);
    // The Types pane keeps its size whether a type is open or not.
    const QSize closed = p.panel.view3()->size();
    // The size was taken with the box closed. Were it to change with the box, the window would
    // need resizing for each type opened.
    QVERIFY(p.openType(book));
    QCOMPARE(p.panel.view3()->size(), closed);
    QVERIFY(p.panel.view3()->isAncestorOf(p.editor.typeBox()));
}

void TestPreferences::iconGridStoresDrawer_data()
{
    QTest::addColumn<int>("row");
    // Looked up in the catalogue, so adding or moving entries does not break the rows.
    const QList<int> rows = rowsOfIcon(QStringLiteral("drawer"));
    // Leaves the function unless there are exactly two, which also keeps the two indexes below in
    // range.
    QCOMPARE(rows.size(), 2);
    QTest::newRow("first drawer") << rows[0];
    QTest::newRow("second drawer") << rows[1];
}

// Follows an icon from the grid to the form and then to the type, which must not change before
// Save. Both entries sharing the drawer image are tried.
void TestPreferences::iconGridStoresDrawer()
{
    QFETCH(int, row);

    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"));
    p.panel.changePanes(2);
    QVERIFY(p.show());
    QVERIFY(p.openType(book));
    QTest::mouseClick(p.editor.typeIconButton(), Qt::LeftButton);
    OWPopover *popover = p.editor.typePopover();
    QVERIFY(popover->isShown());
    QToolButton *button = p.editor.typeIconButton();
    // The popover is anchored in screen coordinates, so the button's rectangle is converted before
    // comparing.
    QCOMPARE(popover->anchorRect(), QRect(button->mapToGlobal(QPoint(0, 0)), button->size()));

    // Every entry of the catalogue is a cell, both drawers included.
    OWTypeIconGrid *grid = p.editor.collectionView();
    QAbstractItemModelTester tester(grid->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The catalogue's size is fixed here; adding or removing an icon means changing both numbers.
    QCOMPARE(grid->model()->rowCount(), 92);
    QCOMPARE(p.editor.typeIcons().size(), 92);
    const QModelIndex cell = grid->model()->index(row, 0);
    QCOMPARE(cell.data(Qt::DisplayRole).toString(), QStringLiteral("Furnitire - Dresser"));
    QVERIFY(!cell.data(Qt::DecorationRole).value<QIcon>().isNull());
    // The grid opens with nothing selected, even though the type has an icon, so a click on any
    // cell counts as a new choice.
    QVERIFY(grid->selectionModel()->selectedIndexes().isEmpty());

    // A cell out of view has a rectangle outside the viewport, where a click would miss it, so it
    // is scrolled in first.
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    QVERIFY(!popover->isShown());
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("drawer"));
    QCOMPARE(
        p.editor.typeIconButton()->property(OWTypeEditorController::shownImageProperty).toString(),
        QStringLiteral("drawer"));
    // Only the form has changed so far; the type keeps its old icon.
    QCOMPARE(book->color(), QStringLiteral("book"));

    QTest::mouseClick(p.editor.saveTypeButton(), Qt::LeftButton);
    QCOMPARE(book->color(), QStringLiteral("drawer"));
    QVERIFY(!p.context->hasChanges());
}

// The chosen icon belongs to the form. Opening another type throws it away, and opening the first
// again reads the icon from the object.
void TestPreferences::iconChoiceNeedsSave()
{
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"), QStringLiteral("book"));
    Type *tool = p.makeType(QStringLiteral("Tool"), QStringLiteral("hammer"));
    p.panel.changePanes(2);
    QVERIFY(p.show());
    QVERIFY(p.openType(book));
    p.editor.chooseIcon();
    // Selected through the model and confirmed by a direct call, which covers the choice without a
    // mouse click.
    p.editor.collectionView()->selectionModel()->select(
        p.editor.collectionView()->model()->index(rowsOfIcon(QStringLiteral("drawer"))[0], 0),
        QItemSelectionModel::ClearAndSelect);
    p.editor.chooseNewIcon();
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("drawer"));

    // Another type chosen without saving: the first keeps its icon.
    QVERIFY(p.openType(tool));
    QCOMPARE(book->color(), QStringLiteral("book"));
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("hammer"));
    // Drawer would still show here if the form kept its unsaved choice.
    QVERIFY(p.openType(book));
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("book"));
    QCOMPARE(
        p.editor.typeIconButton()->property(OWTypeEditorController::shownImageProperty).toString(),
        QStringLiteral("book"));
}

// Confirming without a selected cell changes nothing and leaves the popover up, so the user can
// still pick an icon or cancel.
void TestPreferences::iconGridWithoutSelectionStaysOpen()
{
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"), QStringLiteral("book"));
    p.panel.changePanes(2);
    QVERIFY(p.show());
    QVERIFY(p.openType(book));
    p.editor.chooseIcon();
    p.editor.chooseNewIcon();
    QVERIFY(p.editor.typePopover()->isShown());
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("book"));

    // Cancel closes it and changes nothing.
    QPushButton *cancel =
        p.editor.typePopover()->findChild<QPushButton *>(QStringLiteral("cancelTypePopoverButton"));
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    QVERIFY(!p.editor.typePopover()->isShown());
    QCOMPARE(p.editor.typeIconName(), QStringLiteral("book"));
    // Cancelling closes the popover only, not the type's box beneath it.
    QVERIFY(p.editor.typeBox()->isVisible());
}

// --- Saves the store refuses ---------------------------------------------------------------

void TestPreferences::failedTypeSaveKeepsTheBoxOpen_data()
{
    QTest::addColumn<bool>("newType");
    QTest::newRow("new type") << true;
    QTest::newRow("edited type") << false;
}

// The failure is presented once, the box keeps the input, and the next Save stores it once.
void TestPreferences::failedTypeSaveKeepsTheBoxOpen()
{
    QFETCH(bool, newType);
    Preferences p;
    Type *book = p.makeType(QStringLiteral("Book"));
    // Nothing is pending before the failing save, so the changes found after it come from that
    // save.
    QVERIFY(p.context->save());
    if (newType)
        p.editor.addNewType();
    else
        QVERIFY(p.openType(book));
    p.editor.typeName()->setText(QStringLiteral("Wine"));
    // Typing alone counts as unsaved input, before anything reaches the context.
    QVERIFY(p.editor.hasUnsavedInput());

    ScriptedAlerts alerts;
    SqliteDatabase locker;
    QVERIFY(locker.open(p.store.path(), SqliteDatabase::OpenMode::ReadWrite));
    // An exclusive transaction on a second connection stops the context's own connection from
    // writing, so the save fails with a real error from SQLite.
    QVERIFY(locker.exec("BEGIN EXCLUSIVE"));
    QVERIFY(!p.editor.saveType());
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(alerts.errors.first().failureReason.contains("locked"));
    QVERIFY(!p.editor.typeBox()->isHidden());
    QCOMPARE(p.editor.typeName()->text(), QStringLiteral("Wine"));
    QVERIFY(p.editor.hasUnsavedInput());
    // The failed save leaves its change in the context, so the retry has to reuse it and not add
    // another.
    QVERIFY(p.context->hasChanges());

    // The lock has to go first, or the second save would fail in the same way.
    QVERIFY(locker.exec("ROLLBACK"));
    QVERIFY(p.editor.saveType());
    // Still one: the retry succeeded without a further message.
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(!p.context->hasChanges());
    // Wine beside Book when it was new, or Book renamed to Wine. A third or second type would mean
    // that the retry made a copy.
    QCOMPARE(p.types().size(), newType ? 2 : 1);
    QCOMPARE(p.store.query("SELECT count(*) FROM Type WHERE name = 'Wine'").toInt(), 1);
    QVERIFY(!p.editor.hasUnsavedInput());
}

// The same course for a tag: a refused save keeps the typed name, and the retry stores one tag,
// not two.
void TestPreferences::failedTagSaveMakesOneTag()
{
    Preferences p;
    ScriptedAlerts alerts;
    p.panel.addTag();
    p.panel.window()->tagNameField()->setText(QStringLiteral("Fragile"));
    SqliteDatabase locker;
    QVERIFY(locker.open(p.store.path(), SqliteDatabase::OpenMode::ReadWrite));
    QVERIFY(locker.exec("BEGIN EXCLUSIVE"));
    p.panel.saveTag();
    QCOMPARE(alerts.errors.size(), 1);
    // The tag already exists in the context at this point, though not in the file.
    QVERIFY(p.context->hasChanges());
    QCOMPARE(p.panel.window()->tagNameField()->text(), QStringLiteral("Fragile"));

    QVERIFY(locker.exec("ROLLBACK"));
    p.panel.saveTag();
    QCOMPARE(alerts.errors.size(), 1);
    QVERIFY(!p.context->hasChanges());
    // Asked of the store, where a tag made again by the retry would count as 2.
    QCOMPARE(p.store.query("SELECT count(*) FROM Tag WHERE name = 'Fragile'").toInt(), 1);
}

void TestPreferences::storedValuesOfAnotherTypeReadTheDefault_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("line"); // as a person might have typed it into the file
    QTest::addColumn<QVariant>("expected");
    // The file holds only text, so the word false has to come back as a real boolean.
    QTest::newRow("switch") << OWDefaultsKey::SearchAsYouType << QByteArray("false")
                            << QVariant(false);
    // A word that is no boolean gives the registered default, which is on for this key.
    QTest::newRow("switch of nonsense")
        << OWDefaultsKey::SearchAsYouType << QByteArray("maybe") << QVariant(true);
    QTest::newRow("number") << OWDefaultsKey::SelectedViewStyle << QByteArray("1") << QVariant(1);
    // A word where a number belongs gives the default 0. The row before uses 1, so a value that
    // was read can be told from the default.
    QTest::newRow("number of nonsense")
        << OWDefaultsKey::SelectedViewStyle << QByteArray("wide") << QVariant(0);
    QTest::newRow("text") << OWDefaultsKey::DefaultItemType << QByteArray("Books")
                          << QVariant(QStringLiteral("Books"));
    // In an INI file an unquoted comma makes a value a list, so this is no single text and the
    // default title is used.
    QTest::newRow("list for a text") << OWDefaultsKey::DefaultItemType << QByteArray("Books, Art")
                                     << QVariant(QStringLiteral("General Item"));
}

// Writes the preferences file by hand, as an outside edit would, and reads it back through the
// shared defaults.
void TestPreferences::storedValuesOfAnotherTypeReadTheDefault()
{
    QFETCH(QString, key);
    QFETCH(QByteArray, line);
    QFETCH(QVariant, expected);
    OWUserDefaults &defaults = OWUserDefaults::standardUserDefaults();
    // Fails early if the key is not a known preference, since only those have a type and a default
    // to fall back on.
    QVERIFY(OWUserDefaults::preference(key));
    const QString file =
        QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
            .filePath(QStringLiteral("Belvane/Belvane.conf"));
    // Replaces the whole file. The unknown key at the end has to be tolerated and must not disturb
    // the line before it.
    QVERIFY(writeFile(file, "[General]\n" + key.toUtf8() + "=" + line + "\nBVNoSuchKey=1\n"));
    // The shared object has been in use since the start of the run, so it has to be told to read
    // the changed file.
    QVERIFY(defaults.synchronize());
    QCOMPARE(defaults.value(key), expected);
    // QVariant treats a boolean and a number of equal value as equal, so the type is compared
    // separately.
    QCOMPARE(defaults.value(key).metaType(), expected.metaType());
}

// Checks the table of preferences itself: each row has a default and no key appears twice.
void TestPreferences::everyPreferenceHasOneRow()
{
    QSet<QString> keys;
    for (const OWPreference &row : OWUserDefaults::preferences()) {
        // An invalid default would leave nothing to return for a missing or unreadable value, and
        // no type to compare it with.
        QVERIFY2(row.defaultValue.isValid(), qPrintable(row.key));
        QVERIFY2(!keys.contains(row.key), qPrintable(row.key));
        keys.insert(row.key);
    }
    // Equal sizes mean that the registered defaults hold as many entries as there are distinct
    // keys.
    QCOMPARE(OWUserDefaults::applicationDefaults().size(), keys.size());
    // An unknown key gives null and not some fallback row, which is what the check in the test
    // above relies on.
    QVERIFY(!OWUserDefaults::preference(QStringLiteral("BVNoSuchKey")));
}

int main(int argc, char *argv[])
{
    return runAppTest<TestPreferences>(argc, argv);
}

#include "tst_preferences.moc"
