// Reports from the application: the report commands of the main window and the command line
// that writes a report as a PDF without a window.

#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWMainWindow.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "claim/OWClaimDetails.h"
#include "claim/OWClaimSpreadsheet.h"
#include "cli/OWCommandLine.h"
#include "cli/OWReportCommand.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWDataLocations.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "report_gui/OWClaimController.h"
#include "report_gui/OWClaimDialog.h"
#include "report_gui/OWReportController.h"
#include "report_gui/OWReportViewDelegate.h"
#include "report_gui/OWReportWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Flattens the viewer's entries, in order, into plain strings that a test can compare with one
// list. A subtotal entry becomes the fixed word "subtotal" whatever its own name is, so the
// expected rows depend on where subtotals stand and not on their amounts.
QStringList rowNames(const OWReportViewDelegate *viewer)
{
    QStringList names;
    for (const OWReportEntry &entry : viewer->dataSource())
        names << (entry.kind == OWReportEntry::Subtotal ? "subtotal" : entry.name());
    return names;
}

// Joins the text of the pages in page order, with a newline after each page. A file that is absent
// or can't be loaded gives an empty string, which satisfies any "does not contain" check, so
// callers also need a check that the file exists or holds expected text.
QString pdfText(const QString &path)
{
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return {};
    QString text;
    for (int page = 0; page < document.pageCount(); ++page)
        text += document.getAllText(page).text() + QLatin1Char('\n');
    return text;
}

} // namespace

// Covers two routes to a report. The window tests fill a store, launch an OWAppDelegate on it and
// trigger the menu actions by object name; the command line tests call OWCommandLine or
// OWReportCommand directly, with no delegate. Qt Test calls init() before each test function and
// again before each data row, so the rows don't share a data directory.
class TestReportApp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void reportCommands_data();
    void reportCommands();
    void reportPdfCommand_data();
    void reportPdfCommand();
    void reportPdfWithoutAStore();
    void claimReportFromTheWindow();
    void claimSpreadsheetOfTheSelectedItems();

private:
    // Parent of the numbered directories that init() hands out. It lives as long as the test
    // object, and the directories are removed with it.
    QTemporaryDir m_home;
};

// Points the XDG data and config locations at a new directory, so a store or setting from one run
// isn't found by the next. This has to happen before a test asks for a store path or creates the
// delegate.
void TestReportApp::init()
{
    // Static, so the count carries on across test functions and data rows: the first run gets
    // "1/data" and "1/config" below m_home, the second "2/data" and "2/config".
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // The defaults object is reached through a static accessor and can outlive a single test, so
    // its values are cleared as well as the directory being changed.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
}

void TestReportApp::reportCommands_data()
{
    QTest::addColumn<QString>("selected"); // a sidebar row's title
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("selected room")
        << "Kitchen"
        << "runReportForSelectionAction" << QStringList{"Kitchen", "Kettle", "Toaster", "subtotal"};
    // Toaster is expected here and under Kitchen too: an item can be reached through its room and
    // through a collection.
    QTest::newRow("selected collection")
        << "Tools"
        << "runReportForSelectionAction" << QStringList{"Tools", "Toaster", "Trunk", "subtotal"};
    // "ROOMS" is the heading above the rooms and stands for no room itself. The report window is
    // still expected to open, with no rows.
    QTest::newRow("group row: nothing loaded") << "ROOMS"
                                               << "runReportForSelectionAction" << QStringList{};
    // The building command ignores that only Kitchen is selected. Rooms come in the order Attic,
    // Kitchen, Unsorted, each closed by a subtotal; Unsorted has no items, so its subtotal follows
    // its name at once. The last row is the building's own entry, which is not of the Subtotal
    // kind and so shows as "Home".
    QTest::newRow("building") << "Kitchen"
                              << "runReportForBuildingAction"
                              << QStringList{"Attic",    "Trunk",   "subtotal", "Kitchen",
                                             "Kettle",   "Toaster", "subtotal", "Unsorted",
                                             "subtotal", "Home"};
}

void TestReportApp::reportCommands()
{
    QFETCH(QString, selected);
    QFETCH(QString, command);
    QFETCH(QStringList, rows);
    OWAppDelegate delegate;
    // The store is filled before launch, so that the delegate finds the household when it starts
    // up.
    makeHousehold(storePath(delegate));
    delegate.applicationDidFinishLaunching();
    QVERIFY(QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 3000));
    // The first building in the list is the current one: Home.
    QCOMPARE(delegate.currentBuilding()->name(), QStringLiteral("Home"));

    OWSourceListView *sidebar = delegate.sourceListController()->sourceList();
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    // The search starts at the first top-level row and descends into children, because rooms and
    // collections sit below group rows. It stops at one hit; with none, value(0) gives an invalid
    // index, which the next check reports by title.
    const QModelIndex row = model
                                ->match(model->index(0, 0), Qt::DisplayRole, selected, 1,
                                        Qt::MatchExactly | Qt::MatchRecursive)
                                .value(0);
    QVERIFY2(row.isValid(), qPrintable(selected));
    // Item views take mouse events on their viewport, and visualRect() is in viewport coordinates,
    // so the click must go there and not to the view itself.
    QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {}, sidebar->visualRect(row).center());

    auto *action = delegate.window()->findChild<QAction *>(command);
    QVERIFY(action);
    action->trigger();
    OWReportWindow *window = delegate.reportController()->reportWindow();
    QVERIFY(window->isVisible());
    QCOMPARE(window->parentWidget(), delegate.window());
    QCOMPARE(rowNames(window->reportViewer()), rows);
}

// The expected status follows the kind of outcome: 0 when the report is written, 1 when a named
// building, room or collection isn't found, and 2 when the arguments themselves don't fit
// together.
void TestReportApp::reportPdfCommand_data()
{
    QTest::addColumn<bool>("withFile"); // --report-pdf FILE in front of the arguments
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("notShown");

    QTest::newRow("first building by name")
        << true << QStringList{} << 0 << QStringList{"Home", "Building Report", "Kettle", "Trunk"}
        << QStringList{"Bench"};
    QTest::newRow("named building")
        << true << QStringList{"--building", "Summer House"} << 0
        << QStringList{"Summer House", "Bench", "$300.00"} << QStringList{"Kettle"};
    QTest::newRow("room") << true << QStringList{"--room", "Kitchen"} << 0
                          << QStringList{"Room Report: Kitchen", "Kettle", "Value: $40.00",
                                         "Toaster"}
                          << QStringList{"Trunk"};
    QTest::newRow("collection") << true << QStringList{"--collection", "Tools"} << 0
                                << QStringList{"Toaster", "Trunk"} << QStringList{"Kettle"};
    QTest::newRow("unknown building")
        << true << QStringList{"--building", "Castle"} << 1 << QStringList{} << QStringList{};
    QTest::newRow("unknown room") << true << QStringList{"--room", "Cellar"} << 1 << QStringList{}
                                  << QStringList{};
    QTest::newRow("unknown collection")
        << true << QStringList{"--collection", "Cars"} << 1 << QStringList{} << QStringList{};
    QTest::newRow("room and collection")
        << true << QStringList{"--room", "Kitchen", "--collection", "Tools"} << 2 << QStringList{}
        << QStringList{};
    // With withFile false the command is just "--room Kitchen": a scope with no report asked for.
    QTest::newRow("room without a report")
        << false << QStringList{"--room", "Kitchen"} << 2 << QStringList{} << QStringList{};
    QTest::newRow("report without a file")
        << false << QStringList{"--report-pdf"} << 2 << QStringList{} << QStringList{};
}

void TestReportApp::reportPdfCommand()
{
    QFETCH(bool, withFile);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, notShown);
    // No path is passed to the command, so the household goes where OWDataLocations says the store
    // is.
    makeHousehold(OWDataLocations::storePath());
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    // The first element takes the place of the program name, as in argv; the options start after
    // it.
    QStringList command{"belvane"};
    if (withFile)
        command << "--report-pdf" << pdf;
    QCOMPARE(OWCommandLine::runCommand(command + arguments), status);
    // The file must exist exactly when the command succeeds, so a refused command may not leave a
    // partial PDF behind.
    QCOMPARE(QFileInfo::exists(pdf), status == 0);
    const QString text = pdfText(pdf);
    for (const QString &expected : shown)
        QVERIFY2(text.contains(expected), qPrintable(expected + " in\n" + text));
    for (const QString &unexpected : notShown)
        QVERIFY2(!text.contains(unexpected), qPrintable(unexpected));
    // Arguments that end in an error must still be recognised as a command line, for instance a
    // lone "--report-pdf" with status 2.
    QVERIFY(OWCommandLine::wantsCommandLine(command + arguments));
}

void TestReportApp::reportPdfWithoutAStore()
{
    // With no store there is nothing to report, and no store is made.
    QTemporaryDir dir;
    // The "none" directory doesn't exist either, so creating a store would first mean creating its
    // folder.
    const QString missing = dir.filePath(QStringLiteral("none/BelvaneData.sqlite"));
    QCOMPARE(OWReportCommand::write({.file = dir.filePath(QStringLiteral("r.pdf"))}, missing), 1);
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("r.pdf"))));
}

// Claim Report… asks for the policy and the loss, offers the selected room first, writes the
// PDF where the user says, and fills the same answers in next time for that building.
void TestReportApp::claimReportFromTheWindow()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    delegate.applicationDidFinishLaunching();
    QVERIFY(QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 3000));
    OWSourceListView *sidebar = delegate.sourceListController()->sourceList();
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    const QModelIndex kitchen = model
                                    ->match(model->index(0, 0), Qt::DisplayRole, "Kitchen", 1,
                                            Qt::MatchExactly | Qt::MatchRecursive)
                                    .value(0);
    QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {},
                      sidebar->visualRect(kitchen).center());

    QTemporaryDir dir;
    // Given without an extension on purpose: the text is read back from "claim.pdf", so the export
    // has to add the ending.
    const QString pdf = dir.filePath(QStringLiteral("claim"));
    QStringList offered;
    OWClaimDetails shown;
    // Stands in for the file dialog and notes the suggested name. It runs when the export button
    // is clicked, after the dialog hook has noted the scope, so offered holds the scope at 0 and
    // the file name at 1.
    OWClaimController::setSaveFileChooser([&](const QString &suggested, const QString &) {
        offered << suggested;
        return pdf;
    });
    OWClaimController::setDialogHook([&](OWClaimDialog &dialog) {
        offered << dialog.scopeBox()->currentText();
        shown = dialog.details();
        dialog.policyholderField()->setText(QStringLiteral("Grace Hopper"));
        dialog.policyNumberField()->setText(QStringLiteral("POL-99"));
        dialog.lossKindBox()->setCurrentText(QStringLiteral("Theft"));
        dialog.button(OWClaimDialog::ExportPdf)->click();
    });
    auto *action = delegate.window()->findChild<QAction *>("claimReportAction");
    QVERIFY(action);
    action->trigger();
    QCOMPARE(offered.value(0), QStringLiteral("Room: Kitchen"));
    QVERIFY(offered.value(1).endsWith(QLatin1String(".pdf")));
    const QString text = pdfText(pdf + ".pdf");
    for (const char *expected : {"Grace Hopper", "POL-99", "Theft", "Kettle", "Toaster"})
        QVERIFY2(text.contains(QLatin1String(expected)), expected);
    QVERIFY(!text.contains(QLatin1String("Trunk"))); // the attic is not in the kitchen's claim

    // The answers come back for the same building; Cancel writes nothing.
    offered.clear();
    // This hook adds nothing to offered, so an entry there could only come from the file chooser.
    // The details are read before anything is typed, so they can only be the remembered answers.
    OWClaimController::setDialogHook([&](OWClaimDialog &dialog) {
        shown = dialog.details();
        dialog.reject();
    });
    action->trigger();
    QCOMPARE(shown.policyholder, QStringLiteral("Grace Hopper"));
    QCOMPARE(shown.lossKind, QStringLiteral("Theft"));
    QVERIFY(offered.isEmpty());
    // Both hooks are static and their lambdas refer to locals of this function, so they are
    // cleared before those locals go away.
    OWClaimController::setDialogHook({});
    OWClaimController::setSaveFileChooser({});
}

// With items selected in the list, the spreadsheet covers them unless the user picks more.
void TestReportApp::claimSpreadsheetOfTheSelectedItems()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    delegate.applicationDidFinishLaunching();
    QVERIFY(QTest::qWaitFor([&] { return delegate.window()->isVisible(); }, 3000));
    OWSourceListView *sidebar = delegate.sourceListController()->sourceList();
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    const QModelIndex kitchen = model
                                    ->match(model->index(0, 0), Qt::DisplayRole, "Kitchen", 1,
                                            Qt::MatchExactly | Qt::MatchRecursive)
                                    .value(0);
    QTest::mouseClick(sidebar->viewport(), Qt::LeftButton, {},
                      sidebar->visualRect(kitchen).center());
    QTableView *table = delegate.collectionViewController()->itemTable();
    // The table is ready once it shows the kitchen's two items, Kettle and Toaster. Selecting a
    // row earlier could act on a list that is about to be replaced.
    QVERIFY(QTest::qWaitFor([&] { return table->isVisible() && table->model()->rowCount() == 2; },
                            3000));
    table->selectRow(0);

    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("claim.xlsx"));
    QStringList choices;
    OWClaimController::setSaveFileChooser([&](const QString &, const QString &) { return xlsx; });
    OWClaimController::setDialogHook([&](OWClaimDialog &dialog) {
        // Collects the whole list of scopes, then exports without changing the current one.
        for (int i = 0; i < dialog.scopeBox()->count(); ++i)
            choices << dialog.scopeBox()->itemText(i);
        dialog.button(OWClaimDialog::ExportSpreadsheet)->click();
    });
    delegate.window()->findChild<QAction *>("exportClaimSpreadsheetAction")->trigger();
    // One selected row gives the count in "Selected items (1)", and the choices widen from there
    // to the room and the building. The extra parentheses keep the commas in the braces from
    // splitting the macro's arguments.
    QCOMPARE(choices, (QStringList{"Selected items (1)", "Room: Kitchen", "Building: Home"}));
    // QFileInfo reports size 0 for a file that doesn't exist, so this checks both that it was
    // written and that it has content.
    QVERIFY(QFileInfo(xlsx).size() > 0);
    QVERIFY(QFileInfo(OWClaimSpreadsheet::filesFolderFor(xlsx)).isDir());
    OWClaimController::setDialogHook({});
    OWClaimController::setSaveFileChooser({});
}

int main(int argc, char *argv[])
{
    return runAppTest<TestReportApp>(argc, argv);
}

#include "tst_reportapp.moc"
