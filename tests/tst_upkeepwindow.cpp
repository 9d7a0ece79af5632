// The warranty and upkeep lists of the sidebar, the upkeep in the detail pane and its undo,
// the overview's count and the calendar export, driven through a launched main window.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWItemListModel.h"
#include "browse/OWItemTableSortModel.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "browse/OWUpkeepPanel.h"
#include "edit/OWUpkeepEditor.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWClock.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimeZone>
#include <QTreeWidget>

namespace {

// Gives the start of the given hour in New York, midnight by default. The zone is spelled out so
// that the dates stored and the clock set in init() agree, whatever zone the machine runs in.
QDateTime newYork(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone("America/New_York"));
}

// Works backwards from the wanted end: the item is dated ten days earlier and given a warranty of
// ten days. For an end of June 16, 2026 the item is dated June 6, so the ten days run out on the
// 16th.
void setWarrantyEnd(Item *item, const QDate &end)
{
    item->setDate(newYork(end.year(), end.month(), end.day()).addDays(-10));
    item->setWarrantyA(10);
    item->setWarrantyB(Item::Days);
}

// The household store, with warranties and tasks around 15 June 2026 in "Home".
void makeStore(const QString &path)
{
    // The household has to be on disk first, because the items are fetched from it by name below.
    makeHousehold(path);
    StoreError error;
    auto context = ObjectContext::open(path, &error);
    QVERIFY(context);
    const QList<Item *> items = context->fetch<Item>().value();
    for (Item *item : items) {
        if (item->name() == "Kettle")
            setWarrantyEnd(item, QDate(2026, 6, 16)); // tomorrow
        else if (item->name() == "Toaster")
            setWarrantyEnd(item, QDate(2026, 6, 15)); // today
        else if (item->name() == "Trunk")
            setWarrantyEnd(item, QDate(2025, 6, 20)); // within the last year
        else if (item->name() == "Bench")
            setWarrantyEnd(item, QDate(2026, 6, 20)); // another building
        // A separate chain from the one above, since Kettle and Trunk each get a warranty and a
        // task. Descale was last done on April 1 and falls due on May 1, 45 days before the test's
        // June 15. Oil hinges falls due on December 1, 169 days after it.
        if (item->name() == "Kettle")
            MaintenanceTask::taskWithTitle("Descale", 1, MaintenanceTask::Months,
                                           newYork(2026, 4, 1), item, *context); // overdue
        if (item->name() == "Trunk")
            MaintenanceTask::taskWithTitle("Oil hinges", 1, MaintenanceTask::Years,
                                           newYork(2025, 12, 1), item, *context); // later
    }
    // The application reads this store from the file, so the changes must be written before the
    // function ends.
    QVERIFY(context->save());
}

// Fills the store before the application loads it. makeStore() returns nothing, and a failed
// QVERIFY in it only leaves that function, so the failure has to be picked up here to keep the
// test from going on with a half-made store.
bool launch(OWAppDelegate &delegate)
{
    makeStore(storePath(delegate));
    if (QTest::currentTestFailed())
        return false;
    return launchUntilLoaded(delegate);
}

// Reads the texts through the table's own model, so the rows come in the order the view shows
// them. Hidden columns are read as well, which is why visibility is checked separately.
QStringList column(OWCollectionViewController *list, int column)
{
    QStringList texts;
    QAbstractItemModel *model = list->itemTable()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

} // namespace

// Each test launches an application of its own on a freshly made store, with init() before it and
// cleanup() after it, so no test relies on what another has changed.
class TestUpkeepWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void theSidebarListsWarrantiesAndUpkeepAboveTheCollections();
    void markAsDoneRecordsHistoryAndUndoes();
    void aTaskIsAddedAndRemoved();
    void theOverviewCountsWarrantiesEndingSoon();

private:
    // Shared by all the tests and deleted with this object; init() gives each test a numbered
    // folder inside it.
    QTemporaryDir m_home;
};

void TestUpkeepWindow::init()
{
    // Static, so the number keeps rising from test to test and no two of them share a data or
    // configuration folder.
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    // The folders must be set before a test creates its delegate and asks for the store path.
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
    // Every day count expected below is measured from June 15, 2026. The hour is 10 rather than
    // midnight, so the tests also show that a warranty ending on the 15th still reads "Today".
    OWClock::setNowForTesting(newYork(2026, 6, 15, 10));
}

void TestUpkeepWindow::cleanup()
{
    // Runs after a failed test too, so the fixed day is not carried over into whatever follows.
    OWClock::setNowForTesting({});
}

void TestUpkeepWindow::theSidebarListsWarrantiesAndUpkeepAboveTheCollections()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    OWSourceListController *sidebar = delegate.sourceListController();
    const OWSourceListItem &collections = *sidebar->dataSource()[1];
    // Checked before the children are indexed: a failed QCOMPARE leaves the test, so a shorter
    // list is never read past its end.
    QCOMPARE(collections.children.size(), size_t(3));
    QCOMPARE(collections.children[0]->title, QStringLiteral("Warranties"));
    QCOMPARE(collections.children[1]->title, QStringLiteral("Upkeep"));
    QCOMPARE(collections.children[2]->title, QStringLiteral("Tools"));

    sidebar->selectReminderList(OWSourceListController::warrantiesIdentifier);
    OWCollectionViewController *list = delegate.collectionViewController();
    QCOMPARE(delegate.tabView()->currentIndex(), int(OWMainWindow::ListPage));
    QCOMPARE(list->collectionName()->text(), QStringLiteral("Warranties"));
    // Warranties still running come first, the soonest to end at the top, and those already over
    // follow. Trunk ended on June 20, 2025, 360 days ago, and so comes last. Bench is absent
    // because it belongs to another building.
    QCOMPARE(column(list, OWItemListModel::NameColumn),
             (QStringList{"Toaster", "Kettle", "Trunk"}));
    QCOMPARE(column(list, OWItemListModel::DaysLeftColumn),
             (QStringList{"Today", "Tomorrow", "360 days ago"}));
    QCOMPARE(column(list, OWItemListModel::DueColumn).first(), QStringLiteral("June 15, 2026"));
    QVERIFY(!list->itemTable()->isColumnHidden(OWItemListModel::DaysLeftColumn));
    // A row opens its item in the detail pane.
    list->itemTable()->selectRow(1);
    QCOMPARE(list->selectedItem()->name(), QStringLiteral("Kettle"));

    sidebar->selectReminderList(OWSourceListController::upkeepIdentifier);
    QCOMPARE(list->collectionName()->text(), QStringLiteral("Upkeep"));
    // Here the overdue task leads, unlike the warranties, where the past one goes last.
    QCOMPARE(column(list, OWItemListModel::NameColumn), (QStringList{"Kettle", "Trunk"}));
    QCOMPARE(column(list, OWItemListModel::ReminderColumn), (QStringList{"Descale", "Oil hinges"}));
    QCOMPARE(column(list, OWItemListModel::DaysLeftColumn),
             (QStringList{"45 days ago", "In 169 days"}));

    // A room shows no reminder columns.
    sidebar->selectRepresentedObjectQuietly(nullptr);
    // The room is handed straight to the delegate instead of being picked in the sidebar. The same
    // table then has to swap its reminder columns for the ordinary ones.
    delegate.sourceListItemWasSelected(roomNamed(delegate.currentBuilding(), "Kitchen"));
    QVERIFY(list->itemTable()->isColumnHidden(OWItemListModel::DaysLeftColumn));
    QVERIFY(!list->itemTable()->isColumnHidden(OWItemListModel::DateColumn));
}

void TestUpkeepWindow::markAsDoneRecordsHistoryAndUndoes()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    OWSourceListController *sidebar = delegate.sourceListController();
    sidebar->selectReminderList(OWSourceListController::upkeepIdentifier);
    OWCollectionViewController *list = delegate.collectionViewController();
    list->itemTable()->selectRow(0);
    Item *kettle = list->selectedItem();
    QCOMPARE(kettle->name(), QStringLiteral("Kettle"));
    OWUpkeepPanel *panel = list->collectionDetailView()->upkeep;
    QCOMPARE(panel->taskTree()->topLevelItemCount(), 1);
    QVERIFY(panel->markAsDoneButton()->isEnabled());

    // The dialog is replaced by a function that fills in the fields and returns true to accept. It
    // captures the locals by reference, so they must outlive every click that can call it.
    OWUpkeepEditor *editor = delegate.upkeepEditor();
    ScriptedAlerts alerts;
    int asked = 0;
    QDate offered;
    editor->runDoneDialog = [&](OWMarkAsDoneDialog &dialog) -> bool {
        ++asked;
        offered = dialog.date->date();
        // The first answer is not a number and the second is, so one click takes the editor
        // through both the refusal and the success.
        dialog.cost->setText(asked == 1 ? "twelve" : "$12.50");
        dialog.note->setText("New filter");
        return true;
    };
    QTest::mouseClick(panel->markAsDoneButton(), Qt::LeftButton);
    // The unreadable cost was refused and asked again; the day offered is today.
    QCOMPARE(asked, 2);
    // Written at each asking, so this is the day in the second dialog.
    QCOMPARE(offered, QDate(2026, 6, 15));
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts[0].message, QStringLiteral("The cost cannot be read."));
    MaintenanceTask *task = kettle->containsMaintenanceTasks().first();
    QCOMPARE(task->containsRecords().size(), 1);
    QCOMPARE(task->containsRecords().first()->cost(), 12.5);
    // The chosen day is stored as its midnight in New York, not as the clock's ten o'clock.
    QCOMPARE(task->lastDone(), newYork(2026, 6, 15));
    // Counted in the store file itself. The test has not called save() yet, so marking as done
    // must have saved by itself.
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM MaintenanceRecord").toInt(), 1);
    // One month from June 15 is July 15, 30 days away, which still puts Kettle ahead of Trunk.
    QCOMPARE(column(list, OWItemListModel::DaysLeftColumn),
             (QStringList{"In 30 days", "In 169 days"}));
    QTreeWidgetItem *row = panel->taskTree()->topLevelItem(0);
    QCOMPARE(row->childCount(), 1);
    QCOMPARE(row->child(0)->text(2), QStringLiteral("New filter"));
    QVERIFY(row->text(2).contains("total $12.50"));

    ObjectContext *context = delegate.managedObjectContext();
    // The step closes with the turn of the event loop, named after the action.
    QTRY_COMPARE(context->undoManager()->undoText(), QStringLiteral("Mark as Done"));
    // A single undo must take back both the record and the new last-done day, since marking as
    // done is one step.
    context->undo();
    QVERIFY(task->containsRecords().isEmpty());
    QCOMPARE(task->lastDone(), newYork(2026, 4, 1));
    QTRY_COMPARE(column(list, OWItemListModel::DaysLeftColumn),
                 (QStringList{"45 days ago", "In 169 days"}));
    QTRY_COMPARE(panel->taskTree()->topLevelItem(0)->childCount(), 0);
    // The undo is saved explicitly before the file is counted again.
    QVERIFY(context->save());
    QCOMPARE(query(storePath(delegate), "SELECT count(*) FROM MaintenanceRecord").toInt(), 0);

    // Cancel changes nothing.
    editor->runDoneDialog = [](OWMarkAsDoneDialog &) { return false; };
    QTest::mouseClick(panel->markAsDoneButton(), Qt::LeftButton);
    QVERIFY(task->containsRecords().isEmpty());
}

void TestUpkeepWindow::aTaskIsAddedAndRemoved()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    delegate.sourceListItemWasSelected(roomNamed(delegate.currentBuilding(), "Kitchen"));
    OWCollectionViewController *list = delegate.collectionViewController();
    list->itemTable()->selectRow(1);
    Item *toaster = list->selectedItem();
    // Guards the row number used above: the rest of the test would otherwise work on the wrong
    // item.
    QCOMPARE(toaster->name(), QStringLiteral("Toaster"));
    OWUpkeepPanel *panel = list->collectionDetailView()->upkeep;
    // isVisibleTo() asks whether the tree would show if the panel did, so the answer does not
    // depend on the panel being on screen.
    QVERIFY(!panel->taskTree()->isVisibleTo(panel));
    QVERIFY(!panel->markAsDoneButton()->isEnabled());
    delegate.upkeepEditor()->runTaskDialog = [](OWMaintenanceTaskDialog &dialog) -> bool {
        dialog.title->setText("  Clean crumb tray ");
        dialog.everyCount->setValue(2);
        // The unit is used as a row number, so the combo box must list the units in the order of
        // the enum's values.
        dialog.everyUnit->setCurrentIndex(MaintenanceTask::Weeks);
        dialog.lastDone->setDate(QDate(2026, 6, 10));
        return true;
    };
    QTest::mouseClick(panel->addTaskButton(), Qt::LeftButton);
    QCOMPARE(toaster->containsMaintenanceTasks().size(), 1);
    // Waiting for the name also lets the adding close as a step of its own before the removal
    // below begins.
    QTRY_COMPARE(delegate.managedObjectContext()->undoManager()->undoText(),
                 QStringLiteral("Add Upkeep Task"));
    MaintenanceTask *task = toaster->containsMaintenanceTasks().first();
    // The spaces typed around the title have been trimmed.
    QCOMPARE(task->title(), QStringLiteral("Clean crumb tray"));
    QCOMPARE(task->intervalUnit(), MaintenanceTask::Weeks);
    QTRY_COMPARE(panel->taskTree()->topLevelItemCount(), 1);
    // Two weeks from June 10 is June 24, nine days after the 15th.
    QCOMPARE(panel->taskTree()->topLevelItem(0)->text(1),
             QStringLiteral("June 24, 2026 (In 9 days)"));
    // The new task is selected without a click, and the remove button below depends on that.
    QCOMPARE(panel->selectedTask(), task);
    QCOMPARE(
        query(storePath(delegate), "SELECT title FROM MaintenanceTask WHERE title LIKE 'Clean%'")
            .toString(),
        QStringLiteral("Clean crumb tray"));
    QTest::mouseClick(panel->removeTaskButton(), Qt::LeftButton);
    QVERIFY(toaster->containsMaintenanceTasks().isEmpty());
    QTRY_VERIFY(!panel->taskTree()->isVisibleTo(panel));
    QTRY_COMPARE(delegate.managedObjectContext()->undoManager()->undoText(),
                 QStringLiteral("Remove Upkeep Task"));
    // Undone only once the removal's name has appeared, so that this takes back the removal and
    // not the adding.
    delegate.managedObjectContext()->undo();
    QCOMPARE(toaster->containsMaintenanceTasks().size(), 1);
}

void TestUpkeepWindow::theOverviewCountsWarrantiesEndingSoon()
{
    OWAppDelegate delegate;
    QVERIFY(launch(delegate));
    auto *count = delegate.window()->findChild<QLabel *>("warrantiesEndingValue");
    QVERIFY(count);
    // Toaster, ending today, and Kettle, ending tomorrow. Trunk is already over, and Bench, though
    // it ends on June 20, is not in this building.
    QCOMPARE(count->text(), QStringLiteral("2"));
}

int main(int argc, char *argv[])
{
    return runAppTest<TestUpkeepWindow>(argc, argv);
}

#include "tst_upkeepwindow.moc"
