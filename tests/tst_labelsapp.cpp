// Labels and scanning in the application: codes typed by a scanner into the search field and
// into the window, a picture of a label, moving items by scanning, the Print Labels window and
// the command line that writes labels as a PDF.
#include "AppFixtures.h"
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "TestSupport.h"
#include "app/OWAppDelegate.h"
#include "app/OWLabelsCoordinator.h"
#include "app/OWMainWindow.h"
#include "browse/OWCollectionViewController.h"
#include "browse/OWItemDetailPane.h"
#include "browse/OWSourceListController.h"
#include "browse/OWSourceListModel.h"
#include "browse/OWSourceListView.h"
#include "cli/OWCommandLine.h"
#include "labels/OWCodeReader.h"
#include "labels/OWLabelSheet.h"
#include "labels_gui/OWPrintLabelsDialog.h"
#include "labels_gui/OWScanIntoRoomDialog.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWLabelCode.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfDocument>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUndoStack>

namespace {

// Finds an action by its object name and gives null if there is none, so a renamed action has to
// be renamed in the tests too.
QAction *action(const OWAppDelegate &delegate, const char *name)
{
    return delegate.window()->findChild<QAction *>(QLatin1String(name));
}

// Selects the first sidebar row with exactly this title, at any depth. A missing title is reported
// as a failure, but QVERIFY2 leaves just this helper, and the calling test runs on.
void selectSidebarRow(OWAppDelegate &delegate, const QString &title)
{
    const QAbstractItemModel *model = delegate.sourceListController()->model();
    // The search starts at the first top-level row, descends into children and stops at one hit.
    // With no hit, value(0) is an invalid index.
    const QModelIndex row = model
                                ->match(model->index(0, 0), Qt::DisplayRole, title, 1,
                                        Qt::MatchExactly | Qt::MatchRecursive)
                                .value(0);
    QVERIFY2(row.isValid(), qPrintable(title));
    // Makes the row both current and the sole selected one, as a click would.
    delegate.sourceListController()->sourceList()->selectionModel()->setCurrentIndex(
        row, QItemSelectionModel::ClearAndSelect);
}

// Null when the fetch fails or no item has the name; with several of that name, the first one
// fetched.
Item *itemNamed(ObjectContext &context, const QString &name)
{
    const auto items =
        context.fetch<Item>([&name](const Item *item) { return item->name() == name; });
    return items && !items->isEmpty() ? items->first() : nullptr;
}

// What the window shows: the building, the list's title, the item in the detail pane.
QString shown(const OWAppDelegate &delegate)
{
    OWCollectionViewController *list = delegate.collectionViewController();
    const OWItemDetailPane *pane = list->collectionDetailView();
    const Item *item = list->selectedItem();
    // Reads for example "Home / Kitchen / Toaster". The last part is a dash when no item is
    // selected or the detail pane is hidden. isVisibleTo asks about the pane within the window,
    // whether or not the window itself is on screen.
    return QStringLiteral("%1 / %2 / %3")
        .arg(delegate.currentBuilding() ? delegate.currentBuilding()->name() : QString(),
             delegate.window()->findChild<QLabel *>(QStringLiteral("collectionName"))
                 ? delegate.window()->findChild<QLabel *>(QStringLiteral("collectionName"))->text()
                 : QString(),
             item && pane->isVisibleTo(delegate.window()) ? item->name() : QStringLiteral("-"));
}

// Reads the QR codes of a PDF page by page, so codes of different pages keep the order of the
// pages. An unreadable file gives an empty list.
QStringList pdfCodes(const QString &path)
{
    QStringList codes;
    QPdfDocument document;
    if (document.load(path) != QPdfDocument::Error::None)
        return codes;
    for (int page = 0; page < document.pageCount(); ++page) {
        const QImage rendered =
            document.render(page, (document.pagePointSize(page) * 300.0 / 72.0).toSize());
        // The rendered page is transparent where nothing is drawn, so it is laid on white before
        // it is decoded.
        QImage paper(rendered.size(), QImage::Format_RGB32);
        paper.fill(Qt::white);
        QPainter(&paper).drawImage(0, 0, rendered);
        codes += OWCodeReader::read(paper);
    }
    return codes;
}

} // namespace

class TestLabelsApp : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void aScannerTypesIntoTheSearchField_data();
    void aScannerTypesIntoTheSearchField();
    void aScannerTypesIntoTheWindow();
    void codesThatNameNothingHereSaySo_data();
    void codesThatNameNothingHereSaySo();
    void aPictureOfALabelOpensItsItem();
    void scanningItemsIntoARoomIsOneUndoStep();
    void printLabelsExportsThePdfShown();
    void labelsPdfCommand_data();
    void labelsPdfCommand();

private:
    // Lives as long as the test object, so all tests share it. The numbered folders made by init
    // keep their stores apart, while pictures and PDFs go straight into it.
    QTemporaryDir m_home;
};

// QTest calls this before every test and every data row, so each starts with an empty data folder,
// default settings and no file choosers left over.
void TestLabelsApp::init()
{
    // Static, so it goes on counting between calls: the first test works in folder 1, the next in
    // folder 2.
    static int run = 0;
    const QString base = m_home.filePath(QString::number(++run));
    // Set before a test creates its OWAppDelegate, so that the store and the settings belong to
    // this run and not to the person running it.
    qputenv("XDG_DATA_HOME", QFile::encodeName(base + "/data"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(base + "/config"));
    // The defaults are one object for the whole process, so a value set in an earlier row, such as
    // SearchAsYouType, would still apply.
    OWUserDefaults::standardUserDefaults().removeAllUserValues();
    // The choosers are static and outlive the test that set them. Some hold references to that
    // test's local variables, which are gone by now.
    OWLabelsCoordinator::setPictureChooser({});
    OWPrintLabelsDialog::setSaveFileChooser({});
}

// A plain name stands for the item's label code, the prefixes "link:" and "room:" for an item link
// and a room's code, and "barcode" for a product barcode. The last column has the form that
// shown() returns.
void TestLabelsApp::aScannerTypesIntoTheSearchField_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("asYouType");
    QTest::addColumn<QString>("expected");
    QTest::newRow("item code") << "Toaster" << true << "Home / Kitchen / Toaster";
    QTest::newRow("item code, search on Return")
        << "Toaster" << false << "Home / Kitchen / Toaster";
    QTest::newRow("item link") << "link:Trunk" << true << "Home / Attic / Trunk";
    // A room's code opens the room and selects nothing in it, hence the dash.
    QTest::newRow("room code") << "room:Attic" << true << "Home / Attic / -";
    // The code leads out of the current building: the window has to change from Home to Summer
    // House.
    QTest::newRow("item of another building") << "Bench" << true << "Summer House / Porch / Bench";
    // Several items can share a product barcode, so it fills the list with results and opens no
    // item.
    QTest::newRow("product barcode") << "barcode" << true << "Home / Search Results / -";
}

void TestLabelsApp::aScannerTypesIntoTheSearchField()
{
    QFETCH(QString, what);
    QFETCH(bool, asYouType);
    QFETCH(QString, expected);
    OWAppDelegate delegate;
    // The household is written to the store before the launch, so the application finds it there
    // when it loads.
    makeHousehold(storePath(delegate));
    // Set before the launch, so the window has the setting from its start.
    OWUserDefaults::standardUserDefaults().setValue(OWDefaultsKey::SearchAsYouType, asYouType);
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext &context = *delegate.managedObjectContext();
    Item *kettle = itemNamed(context, QStringLiteral("Kettle"));
    kettle->setBarcode(QStringLiteral("4006381333931"));
    QVERIFY(context.save());
    QString typed;
    if (what == QLatin1String("barcode"))
        typed = QStringLiteral("4006381333931");
    else if (what.startsWith(QLatin1String("link:"))) {
        // Both prefixes are five characters long, so "link:Trunk" leaves "Trunk".
        const Item *item = itemNamed(context, what.mid(5));
        typed =
            OWScannedCode::linkText(OWScannedCode::Kind::ItemLink, item->uid(), item->labelCode());
    } else if (what.startsWith(QLatin1String("room:"))) {
        // Looks in the current building only, so the room named in the row has to be in the one
        // shown after the launch.
        typed = roomNamed(delegate.currentBuilding(), what.mid(5))->labelCode();
    } else {
        typed = itemNamed(context, what)->labelCode();
    }
    QLineEdit *field = delegate.window()->searchField();
    field->setFocus();
    // A scanner works like a keyboard: it sends the characters one by one and then Return. With
    // search as you type, parts of the code are therefore searched for before the whole is there.
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(shown(delegate), expected);
    // A barcode leaves its hits in the list. After a label code or link the field has to be empty.
    if (what == QLatin1String("barcode"))
        QCOMPARE(delegate.collectionViewController()->dataSource(), QList<Item *>{kettle});
    else
        QVERIFY(field->text().isEmpty()); // the search no longer describes the list
}

// The keys go to the item table and not to the search field. They are sent the same way both
// times, so what differs is the text: a label code opens its item, a plain word does not.
void TestLabelsApp::aScannerTypesIntoTheWindow()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext &context = *delegate.managedObjectContext();
    selectSidebarRow(delegate, QStringLiteral("Attic"));
    QTableView *table = delegate.collectionViewController()->itemTable();
    table->setFocus();
    QApplication::setActiveWindow(delegate.window());
    // The window system may give the focus a moment later, and keys sent before that would not
    // arrive as a user's do, so the test waits.
    QTRY_COMPARE(QApplication::focusWidget(), table);
    const Item *toaster = itemNamed(context, QStringLiteral("Toaster"));
    // The toaster is not in the Attic list on screen, so the table's own type-ahead could not have
    // found it.
    QTest::keyClicks(table, toaster->labelCode());
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(shown(delegate), QStringLiteral("Home / Kitchen / Toaster"));
    // A person's typing in a list (its type-ahead) opens nothing.
    selectSidebarRow(delegate, QStringLiteral("Attic"));
    // Starts again from the Attic, which does hold a Trunk, so the word matches an item and still
    // must not open it.
    table->setFocus();
    QTest::keyClicks(table, QStringLiteral("Trunk"));
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(shown(delegate), QStringLiteral("Home / Attic / -"));
}

// The second column is a part of the message expected. If it is empty, no alert may appear and the
// text is searched for as usual.
void TestLabelsApp::codesThatNameNothingHereSaySo_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("alert");
    // A well-formed link with a uid and a code that the household does not have.
    QTest::newRow("another inventory's label")
        << "belvane:item/0123456789ABCDEF0123456789ABCDEF/ZZZ-ZZ9"
        << "This label belongs to another Belvane inventory.";
    // The word "deleted" is a marker that the test replaces with a real code, since codes are
    // handed out when the household is made.
    QTest::newRow("a deleted item's label") << "deleted"
                                            << "was deleted";
    // Six characters, as many as a code has, but the exclamation mark cannot be part of one.
    QTest::newRow("words") << "Bench!"
                           << "";
}

void TestLabelsApp::codesThatNameNothingHereSaySo()
{
    QFETCH(QString, typed);
    QFETCH(QString, alert);
    // Declared before the delegate, so it is destroyed after it and is there for as long as the
    // application is.
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext &context = *delegate.managedObjectContext();
    if (typed == QLatin1String("deleted")) {
        Item *trunk = itemNamed(context, QStringLiteral("Trunk"));
        // The code is read before the item is deleted.
        typed = trunk->labelCode();
        context.deleteObject(trunk);
        QVERIFY(context.save());
    }
    QLineEdit *field = delegate.window()->searchField();
    QTest::keyClicks(field, typed);
    QTest::keyClick(field, Qt::Key_Return);
    if (alert.isEmpty()) {
        QVERIFY(alerts.alerts.isEmpty());
        QCOMPARE(shown(delegate), QStringLiteral("Home / Search Results / -"));
    } else {
        // Exactly one: the characters typed before Return must not raise alerts of their own.
        QCOMPARE(alerts.alerts.size(), 1);
        QVERIFY2(alerts.alerts.first().message.contains(alert),
                 qPrintable(alerts.alerts.first().message));
    }
}

// Paints a label into a picture, saves it as a JPEG and opens it through the menu action, then
// does the same with a picture that holds no code.
void TestLabelsApp::aPictureOfALabelOpensItsItem()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    const Item *trunk = itemNamed(*delegate.managedObjectContext(), QStringLiteral("Trunk"));
    // A photo of the label: slightly turned, on a grey table.
    QImage photo(900, 700, QImage::Format_RGB32);
    photo.fill(QColor(160, 160, 150));
    {
        QPainter painter(&photo);
        // Moves the origin to the middle of the 900 by 700 picture first, so that the label turns
        // about its own centre.
        painter.translate(450, 350);
        painter.rotate(8);
        // White paper that reaches 10 pixels beyond the label on each side, between it and the
        // grey.
        painter.fillRect(QRectF(-330, -130, 660, 260), Qt::white);
        // 640 by 240 pixels at 10 dots per mm make a label of 64 by 24 mm.
        OWLabelSheet::paintLabel(painter, QRectF(-320, -120, 640, 240),
                                 OWLabelContent::forItem(trunk), 10);
    }
    const QString path = m_home.filePath(QStringLiteral("label.jpg"));
    // The painter has ended with its block, so the picture is complete. Saving at quality 85 also
    // blurs the code a little, as a camera's file would.
    QVERIFY(photo.save(path, "JPG", 85));
    // Takes the place of the file dialog. The path is captured by value, so the chooser stays
    // valid until init clears it.
    OWLabelsCoordinator::setPictureChooser([path](QWidget *) { return path; });
    action(delegate, "scanPictureAction")->trigger();
    QVERIFY(alerts.alerts.isEmpty());
    QCOMPARE(shown(delegate), QStringLiteral("Home / Attic / Trunk"));

    // A picture without a code says so.
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    // Overwrites the same file, so the chooser already set now hands over the blank picture.
    QVERIFY(blank.save(path, "JPG"));
    action(delegate, "scanPictureAction")->trigger();
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("No code was found in the picture."));
}

// Scans four texts into the Attic, two of which move an item. Each move is saved at once, yet
// together they have to be undone and redone as one step.
void TestLabelsApp::scanningItemsIntoARoomIsOneUndoStep()
{
    ScriptedAlerts alerts;
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext &context = *delegate.managedObjectContext();
    Item *kettle = itemNamed(context, QStringLiteral("Kettle"));
    Item *toaster = itemNamed(context, QStringLiteral("Toaster"));
    Item *trunk = itemNamed(context, QStringLiteral("Trunk"));
    Room *kitchen = kettle->inRoom();
    Room *attic = trunk->inRoom();
    selectSidebarRow(delegate, QStringLiteral("Attic"));
    // Counted before the dialog opens, because selecting and loading may have left steps already.
    const int stepsBefore = context.undoManager()->count();
    QStringList moved;
    QStringList statuses;
    // The action below does not return until the dialog is closed, so the work in the dialog is
    // queued first and runs from the dialog's own event loop. The locals captured by reference are
    // still alive then.
    QTimer::singleShot(0, &delegate, [&] {
        OWScanIntoRoomDialog *dialog = delegate.labelsCoordinator()->scanIntoRoomDialog();
        // A failure here leaves the lambda and not the test; the comparisons after the trigger
        // then fail on the empty lists.
        QVERIFY(dialog);
        // In turn: an item that moves, one that is in the room already, one in small letters that
        // moves, and a text that is no code. The status is noted after each, so statuses has the
        // same order.
        for (const QString &code : {kettle->labelCode(), trunk->labelCode(),
                                    toaster->labelCode().toLower(), QStringLiteral("nothing")}) {
            QTest::keyClicks(dialog->codeField(), code);
            QTest::keyClick(dialog->codeField(), Qt::Key_Return);
            statuses << dialog->findChild<QLabel *>(QStringLiteral("scanIntoRoomStatus"))->text();
            // Every move is saved at once, and the list follows it.
            QApplication::processEvents();
        }
        auto *list = dialog->findChild<QListWidget *>(QStringLiteral("scanIntoRoomMoved"));
        for (int row = 0; row < list->count(); ++row)
            moved << list->item(row)->text();
        // Closing the dialog lets trigger() return and the test go on.
        dialog->findChild<QPushButton *>(QStringLiteral("scanIntoRoomDone"))->click();
    });
    action(delegate, "scanItemsIntoRoomAction")->trigger();
    // Two lines for four scans: the trunk and the unknown text are not listed as moved.
    QCOMPARE(moved, (QStringList{"Kettle, from Home · Kitchen", "Toaster, from Home · Kitchen"}));
    // value() gives an empty string when the dialog never ran, where an index would run past the
    // end.
    QCOMPARE(statuses.value(1), QStringLiteral("Trunk is in Attic already."));
    QCOMPARE(statuses.value(3), QStringLiteral("No item carries the code “nothing”."));
    QCOMPARE(kettle->inRoom(), attic);
    QCOMPARE(toaster->inRoom(), attic);
    // Nothing is left to save after the dialog, since each scan saved its own move.
    QVERIFY(!context.hasChanges());
    // Two items moved, but the undo stack grew by one.
    QCOMPARE(context.undoManager()->count(), stepsBefore + 1);
    QCOMPARE(action(delegate, "undoAction")->text(), QStringLiteral("&Undo Move Scanned Items"));

    action(delegate, "undoAction")->trigger();
    QCOMPARE(kettle->inRoom(), kitchen);
    QCOMPARE(toaster->inRoom(), kitchen);
    // The trunk was scanned too but never moved, so undoing must leave it where it was.
    QCOMPARE(trunk->inRoom(), attic);
    action(delegate, "redoAction")->trigger();
    QCOMPARE(kettle->inRoom(), attic);
    QCOMPARE(toaster->inRoom(), attic);
    QVERIFY(alerts.alerts.isEmpty());
}

// Drives the Print Labels window from a queued call, as the scanning test does, and then compares
// the exported PDF with the links of the Kitchen's items.
void TestLabelsApp::printLabelsExportsThePdfShown()
{
    OWAppDelegate delegate;
    makeHousehold(storePath(delegate));
    QVERIFY(launchUntilLoaded(delegate));
    ObjectContext &context = *delegate.managedObjectContext();
    selectSidebarRow(delegate, QStringLiteral("Kitchen"));
    const QString pdf = m_home.filePath(QStringLiteral("kitchen.pdf"));
    QString suggested;
    // Takes the place of the save dialog: notes the name offered and answers with a path in the
    // test's folder. It refers to locals of this test, so init has to clear it before the next
    // one.
    OWPrintLabelsDialog::setSaveFileChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return pdf;
    });
    QStringList subjects;
    QString summary;
    bool exported = false;
    QTimer::singleShot(0, &delegate, [&] {
        auto *dialog = delegate.window()->findChild<OWPrintLabelsDialog *>();
        QVERIFY(dialog);
        auto *subject = dialog->findChild<QComboBox *>(QStringLiteral("labelsSubject"));
        for (int i = 0; i < subject->count(); ++i)
            subjects << subject->itemText(i);
        // The first subject is the room selected in the sidebar, here the Kitchen.
        subject->setCurrentIndex(0);
        dialog->chooseLayout(QStringLiteral("a4-2x7"));
        dialog->setStartAt(14); // the last label of the sheet: the second goes on a new one
        // Read after layout and start are set. The sheet has 2 * 7 = 14 places, so one label fills
        // the last of them and the other needs a second sheet.
        summary = dialog->findChild<QLabel *>(QStringLiteral("labelsSummary"))->text();
        exported = dialog->exportAsPdf();
        dialog->reject();
    });
    action(delegate, "printLabelsAction")->trigger();
    QCOMPARE(subjects,
             (QStringList{"The items of Kitchen", "Every item of Home", "The rooms of Home"}));
    QCOMPARE(summary, QStringLiteral("Labels: 2, sheets: 2."));
    QVERIFY(exported);
    // Compares the end only, since a folder may come before the file name.
    QVERIFY2(suggested.endsWith(QStringLiteral("Labels – Kitchen.pdf")), qPrintable(suggested));
    QStringList expected;
    for (const QString &name : {QStringLiteral("Kettle"), QStringLiteral("Toaster")}) {
        const Item *item = itemNamed(context, name);
        expected << OWScannedCode::linkText(OWScannedCode::Kind::ItemLink, item->uid(),
                                            item->labelCode());
    }
    // Compared without sorting: each page holds one label, and pdfCodes keeps the order of the
    // pages.
    QCOMPARE(pdfCodes(pdf), expected);
}

// The status is 0 when the PDF was written, 1 when the room does not exist and 2 when the options
// themselves cannot be used. The last column names the items whose labels must be in the PDF.
void TestLabelsApp::labelsPdfCommand_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("a room") << QStringList{"--room", "Kitchen", "--layout", "54x25"} << 0
                            << QStringList{"Kettle", "Toaster"};
    // The Porch is in Summer House and is found without a --building option.
    QTest::newRow("a room of another building")
        << QStringList{"--room", "Porch", "--layout", "62 mm continuous"} << 0
        << QStringList{"Bench"};
    // Takes the items of all rooms in Home; the Bench is in another building and must be missing.
    QTest::newRow("a building") << QStringList{"--building", "Home", "--layout", "Letter 3x10"} << 0
                                << QStringList{"Trunk", "Kettle", "Toaster"};
    QTest::newRow("unknown layout") << QStringList{"--layout", "A5"} << 2 << QStringList{};
    QTest::newRow("unknown room") << QStringList{"--room", "Cellar"} << 1 << QStringList{};
    // --layout means nothing without labels to print, so together with --backup it is refused.
    QTest::newRow("layout without labels")
        << QStringList{"--backup", "x.zip", "--layout", "62mm"} << 2 << QStringList{};
}

void TestLabelsApp::labelsPdfCommand()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, items);
    {
        // Used just to find the store's path and fill it. It is gone before the command opens the
        // same store.
        OWAppDelegate delegate;
        makeHousehold(storePath(delegate));
    }
    // Named after the data row, because m_home is shared: a PDF left by an earlier row cannot pass
    // for this one's.
    const QString pdf =
        m_home.filePath(QStringLiteral("labels-%1.pdf").arg(QTest::currentDataTag()));
    QStringList arguments{QStringLiteral("belvane")};
    // The row with --backup gets no --labels-pdf, as its point is a layout given without labels.
    if (!options.contains(QStringLiteral("--backup")))
        arguments << QStringLiteral("--labels-pdf") << pdf;
    QCOMPARE(OWCommandLine::runCommand(arguments + options), status);
    if (status != 0) {
        // A command that fails must not leave a file behind.
        QVERIFY(!QFile::exists(pdf));
        return;
    }
    // The application is launched after the command, so the uids and codes it loads from the store
    // must be the ones the command has printed.
    OWAppDelegate delegate;
    QVERIFY(launchUntilLoaded(delegate));
    QStringList expected;
    for (const QString &name : std::as_const(items)) {
        const Item *item = itemNamed(*delegate.managedObjectContext(), name);
        expected << OWScannedCode::linkText(OWScannedCode::Kind::ItemLink, item->uid(),
                                            item->labelCode());
    }
    // ZXing reports the codes of one page in no fixed order.
    QStringList decoded = pdfCodes(pdf);
    decoded.sort();
    expected.sort();
    QCOMPARE(decoded, expected);
}

int main(int argc, char *argv[])
{
    return runAppTest<TestLabelsApp>(argc, argv);
}

#include "tst_labelsapp.moc"
