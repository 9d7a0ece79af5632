/*
 * Runs the built command-line program as a child process and checks its exit status, its two
 * output streams and the files it leaves behind. A test makes a Home, which is a temporary folder
 * tree the child is pointed at through environment variables, fills its store in-process, and then
 * starts commands through belvane(), which hands back a Run. Because commands that write to the
 * store are refused while it is open, a context has to be destroyed before the next such command
 * starts. Status 2 stands for a wrong command line and 1 for a command that was understood but
 * failed.
 */
#include "Fixtures.h"
#include "TestSupport.h"
#include "config/OWBuildSettings.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/MaintenanceRecord.h"
#include "model/MaintenanceTask.h"
#include "model/OWFormatting.h"
#include "model/OWStoreLock.h"
#include "model/Room.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>

namespace {

struct Run
{
    // Stays -1 when the child did not finish in time or crashed, so no test that expects 0, 1 or 2
    // can pass by accident.
    int status = -1;
    QString out;
    QString err;
};

// A home of its own: data and preference folders in a temporary folder.
struct Home
{
    // Must stay the first member: the paths below are built from it by their initialisers, which
    // run in declaration order. Its destructor removes the whole tree.
    QTemporaryDir dir;
    QString data = dir.filePath(QStringLiteral("data"));
    QString store = data + QStringLiteral("/Belvane/" BELVANE_APP_ID "/BelvaneData.sqlite");
    QString attachments = data + QStringLiteral("/Belvane/Attachments");

    // `fileSizeLimit` (bytes, 0 for none) stands for a disk that is nearly full: no file the
    // command writes grows past it.
    Run belvane(const QStringList &arguments, rlim_t fileSizeLimit = 0) const
    {
        QProcess process;
        if (fileSizeLimit > 0) {
            // The modifier runs in the child between fork and exec, so the limit never touches the
            // test process. Being code that runs after a fork, it may use async-signal-safe calls
            // only.
            process.setChildProcessModifier([fileSizeLimit] {
                // Going past the limit raises SIGXFSZ, which by default kills the process. An
                // ignored signal stays ignored across exec, so the program sees write fail with
                // EFBIG instead and has to report it.
                std::signal(SIGXFSZ, SIG_IGN);
                struct rlimit limit = {};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                // Lowering the soft limit is enough; the hard limit is read first and written back
                // as it was.
                limit.rlim_cur = fileSizeLimit;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        // No display server of any kind: the commands need none.
        env.remove(QStringLiteral("DISPLAY"));
        env.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // A platform inherited from the surrounding session, such as offscreen, would hide a
        // command that wrongly depends on a display.
        env.remove(QStringLiteral("QT_QPA_PLATFORM"));
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(BELVANE_EXECUTABLE), arguments);
        // After 60 seconds the default Run with status -1 is returned, and the QProcess destructor
        // kills the child.
        if (!process.waitForFinished(60000))
            return {};
        // An exit code means something only after a normal exit, so a crash is mapped to -1.
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput()),
                QString::fromUtf8(process.readAllStandardError())};
    }

    // Opens the store in the test process, on a fresh home too, since the missing folders are made
    // first. While the returned context lives, --restore and --import-csv on this home are
    // refused.
    std::unique_ptr<ObjectContext> open() const
    {
        QDir().mkpath(QFileInfo(store).path());
        return ObjectContext::open(store, nullptr);
    }

    // A building "Home" with three items and one attachment copy.
    void fill() const
    {
        auto context = open();
        auto *home = Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
        // A building without items, used later as an import target. The backup test counts 2 rooms
        // for the 2 buildings, so a new building brings a room of its own, which the loop below
        // relies on when it takes the first one.
        Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Empty"), .forContext = context.get()});
        for (int i = 0; i < 3; ++i) {
            auto *item = context->insertNewObject<Item>();
            item->setName(QStringLiteral("Item %1").arg(i));
            item->setUid(QStringLiteral("ITEM-%1").arg(i));
            // Amounts with no exact binary form, so an export that printed raw doubles would show
            // up. Item 2 gets 30.15, the figure the CSV test searches for.
            item->setValue(std::array{10.05, 20.1, 30.15}[size_t(i)]);
            item->setInRoom(home->containsRooms().first());
        }
        // qFail records the failure against the running test but does not leave this function.
        if (!context->save())
            QTest::qFail("the fixture store could not be saved", __FILE__, __LINE__);
        // Just a file: no Attachment object refers to it here. Backup and restore therefore have
        // to carry the folder's contents, not merely what the store mentions. The full export test
        // adds the object for it.
        writeFile(attachments + QStringLiteral("/ABC/receipt.txt"), "paid");
    }
};

// A building as an export and an import carry it: its rooms' items with their attachments
// (name and content), tasks and history.
QStringList describeBuilding(ObjectContext &context, const QString &name)
{
    // One line per item, with its fields joined by bars. Uids are part of the line, so an import
    // that handed out new ones would not compare equal.
    QStringList lines;
    const QList<Item *> items = context.fetch<Item>().value();
    for (const Item *item : items) {
        // Both links are followed unchecked, so an item must have a room and that room a building.
        if (item->inRoom()->inBuilding()->name() != name)
            continue;
        QStringList parts{item->inRoom()->name(), item->name(), item->uid(),
                          QString::number(item->value()), item->notes()};
        // The content is compared rather than the path, because the path differs between two
        // homes. The receipt gives "receipt.txt=paid".
        for (const Attachment *attachment : item->containsAttachments())
            parts << attachment->name() + QLatin1Char('=') +
                         QString::fromUtf8(readFile(attachment->path()));
        for (const MaintenanceTask *task : item->containsMaintenanceTasks()) {
            // Times are written in UTC so that the text depends on the instant and not on how the
            // date's time zone is stored.
            parts << task->title() << QString::number(task->intervalCount())
                  << QString::number(task->intervalUnit())
                  << task->lastDone().toUTC().toString(Qt::ISODate) << task->uid();
            for (const MaintenanceRecord *entry : task->containsRecords())
                parts << entry->date().toUTC().toString(Qt::ISODate)
                      << QString::number(entry->cost()) << entry->note() << entry->uid()
                      << (entry->invoice() ? entry->invoice()->name() : QString());
        }
        lines.append(parts.join(QLatin1Char('|')));
    }
    // Two stores may return their items in different orders; sorting keeps that from counting as a
    // difference.
    lines.sort();
    return lines;
}

// True for "a\n", false for empty text, for "a" without its newline and for "a\nb\n".
bool oneLine(const QString &text)
{
    return text.endsWith(QLatin1Char('\n')) && text.count(QLatin1Char('\n')) == 1;
}

} // namespace

// Test functions share no members; state lives in the Home objects they create, so they can run
// alone or in any order. A slot ending in _data supplies the rows for the one it is named after.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void versionAndHelp();
    void usageErrors_data();
    void usageErrors();
    void backupAndRestoreOnAFreshHome();
    void refusedRestoreChangesNothing();
    void restoreAndImportRefusedWhileTheStoreIsOpen();
    void exportAndImportCsv();
    void fullExportComesBackBuildingByBuilding();
    void reportWithoutADisplay();
    void aFullDiskFailsEveryWriter_data();
    void aFullDiskFailsEveryWriter();
};

void TestCommandLine::versionAndHelp()
{
    Home home;
    const Run version = home.belvane({QStringLiteral("--version")});
    QCOMPARE(version.status, 0);
    // The whole output is compared, so an extra line or a missing newline fails here. The help
    // text below is only searched for option names.
    QCOMPARE(version.out, QStringLiteral("Belvane " BELVANE_VERSION "\n"));
    const Run help = home.belvane({QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    for (const char *option : {"--backup", "--restore", "--export-csv", "--import-csv",
                               "--building", "--version", "--help"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
}

void TestCommandLine::usageErrors_data()
{
    // Column names have to match the QFETCH names in usageErrors(), which looks them up by text at
    // run time.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown option") << QStringList{"--backup", "x.zip", "--frobnicate"} << 2;
    // Without a known command the window would open; a mistyped one is a usage error instead.
    QTest::newRow("mistyped command") << QStringList{"--bakup", "x.zip"} << 2;
    // An option that only narrows a command is not a command by itself.
    QTest::newRow("refinement alone") << QStringList{"--building", "Home"} << 2;
    QTest::newRow("stray argument") << QStringList{"x.zip"} << 2;
    // --with-photos goes with --export-csv; given with --backup it is an error rather than
    // silently ignored.
    QTest::newRow("refinement of another command")
        << QStringList{"--backup", "x.zip", "--with-photos"} << 2;
    QTest::newRow("missing file") << QStringList{"--backup"} << 2;
    QTest::newRow("two commands") << QStringList{"--backup", "a", "--restore", "b"} << 2;
    QTest::newRow("import without building") << QStringList{"--import-csv", "a.csv"} << 2;
    // Well-formed from here on, hence status 1: the home is never filled, so there is no store,
    // and in the next row no archive.
    QTest::newRow("no store to back up") << QStringList{"--backup", "x.zip"} << 1;
    QTest::newRow("restore of a missing file") << QStringList{"--restore", "missing.zip"} << 1;
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    Home home;
    const Run run = home.belvane(arguments);
    QCOMPARE(run.status, status);
    // Both kinds of failure give exactly one line on the error stream, starting with the program's
    // name, so scripts can rely on its shape.
    QVERIFY2(oneLine(run.err) && run.err.startsWith(QLatin1String("belvane: ")),
             qPrintable(run.err));
}

void TestCommandLine::backupAndRestoreOnAFreshHome()
{
    Home first;
    first.fill();
    const QString archive = first.dir.filePath(QStringLiteral("backup.zip"));
    const Run backup = first.belvane({QStringLiteral("--backup"), archive});
    QVERIFY2(backup.status == 0, qPrintable(backup.err));
    QVERIFY(backup.out.contains(QLatin1String("2 buildings, 2 rooms, 3 items")));

    // Never opened before the restore, so the command itself has to create the data folders.
    Home second;
    const Run restore = second.belvane({QStringLiteral("--restore"), archive});
    QVERIFY2(restore.status == 0, qPrintable(restore.err));
    QCOMPARE(readFile(second.attachments + QStringLiteral("/ABC/receipt.txt")), QByteArray("paid"));
    // Opened only after the command has finished, since an open store would make the restore fail.
    auto context = second.open();
    QVERIFY(context);
    QCOMPARE(context->fetch<Item>()->size(), 3);
    QCOMPARE(context->fetch<Building>()->size(), 2);
}

void TestCommandLine::refusedRestoreChangesNothing()
{
    Home home;
    home.fill();
    const QString archive = home.dir.filePath(QStringLiteral("backup.zip"));
    QCOMPARE(home.belvane({QStringLiteral("--backup"), archive}).status, 0);
    QByteArray bytes = readFile(archive);
    // A ZIP archive keeps its central directory at the end, so cutting off 100 bytes leaves a file
    // that begins correctly but cannot be read as an archive.
    bytes.chop(100);
    const QString truncated = home.dir.filePath(QStringLiteral("truncated.zip"));
    writeFile(truncated, bytes);
    // Taken after the backup, so that whatever the backup itself did to the folder is not blamed
    // on the restore.
    const QByteArray storeBefore = readFile(home.store);
    const QStringList before = QDir(QFileInfo(home.store).path()).entryList(QDir::Files);

    const Run run = home.belvane({QStringLiteral("--restore"), truncated});
    QCOMPARE(run.status, 1);
    QVERIFY2(oneLine(run.err) && run.err.contains(QLatin1String("restore refused")),
             qPrintable(run.err));
    QCOMPARE(readFile(home.store), storeBefore);
    // Comparing names as well as bytes catches journals or half-restored copies left next to the
    // store.
    QCOMPARE(QDir(QFileInfo(home.store).path()).entryList(QDir::Files), before);
    // Hidden entries are listed too, so a leftover staging folder with a dot name would be seen.
    QCOMPARE(QDir(home.data + QStringLiteral("/Belvane"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             (QStringList{QStringLiteral("Attachments"), QStringLiteral(BELVANE_APP_ID)}));
}

void TestCommandLine::restoreAndImportRefusedWhileTheStoreIsOpen()
{
    Home home;
    home.fill();
    const QString archive = home.dir.filePath(QStringLiteral("backup.zip"));
    QCOMPARE(home.belvane({QStringLiteral("--backup"), archive}).status, 0);
    const QString csv = home.dir.filePath(QStringLiteral("items.csv"));
    writeFile(csv, "Name\nLamp\n");
    auto open = home.open(); // as the running application holds it
    QVERIFY(open);
    // These two commands replace or change the store, so both must be refused while another
    // process holds it.
    for (const QStringList &arguments :
         {QStringList{QStringLiteral("--restore"), archive},
          QStringList{QStringLiteral("--import-csv"), csv, QStringLiteral("--building"),
                      QStringLiteral("Home")}}) {
        const Run run = home.belvane(arguments);
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(QLatin1String("open in Belvane")), qPrintable(run.err));
    }
    // A backup works while the store is in use.
    QCOMPARE(home.belvane({QStringLiteral("--backup"), archive}).status, 0);
    // Closes the store, so that the refusals in the next block can come from the lock alone.
    open.reset();
    // The application's lock alone refuses them as well (it is taken before the store opens).
    {
        // Lives in its own block: leaving the block gives the lock up, which the final restore
        // needs.
        OWStoreLock held(home.store);
        QCOMPARE(held.tryLock(), OWStoreLock::Result::Acquired);
        for (const QStringList &arguments :
             {QStringList{QStringLiteral("--restore"), archive},
              QStringList{QStringLiteral("--import-csv"), csv, QStringLiteral("--building"),
                          QStringLiteral("Home")}}) {
            const Run run = home.belvane(arguments);
            QCOMPARE(run.status, 1);
            QVERIFY2(run.err.contains(QLatin1String("open in Belvane")), qPrintable(run.err));
        }
    }
    // The same archive and arguments now succeed, which shows the earlier refusals were due to the
    // holder and nothing else.
    QCOMPARE(home.belvane({QStringLiteral("--restore"), archive}).status, 0);
}

void TestCommandLine::exportAndImportCsv()
{
    Home home;
    home.fill();
    const QString csv = home.dir.filePath(QStringLiteral("items.csv"));
    const Run exported = home.belvane({QStringLiteral("--export-csv"), csv,
                                       QStringLiteral("--building"), QStringLiteral("Home")});
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    // One header line plus three items, each ended by CRLF; no field in this fixture contains a
    // line break.
    QCOMPARE(readFile(csv).count("\r\n"), 4);
    // The commas on both sides show that the value is written unquoted and unrounded.
    QVERIFY(readFile(csv).contains(",30.15,"));

    // The same file again updates its items: nothing is doubled.
    const Run again = home.belvane({QStringLiteral("--import-csv"), csv,
                                    QStringLiteral("--building"), QStringLiteral("Empty")});
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QVERIFY2(again.out.contains(QLatin1String("0 new items, 3 updated")), qPrintable(again.out));
    // The temporary context is destroyed at the end of the statement, so the store is closed again
    // before the next import.
    QCOMPARE(home.open()->fetch<Item>()->size(), 3);
    // Copies into one building, when asked for.
    const Run imported = home.belvane(
        {QStringLiteral("--import-csv"), csv, QStringLiteral("--building"), QStringLiteral("Empty"),
         QStringLiteral("--one-building"), QStringLiteral("--as-copies")});
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    {
        // Kept in a block so that it is gone before the next import runs.
        auto context = home.open();
        const QList<Item *> items = context->fetch<Item>().value();
        QCOMPARE(items.size(), 6);
        int inEmpty = 0;
        for (const Item *item : items)
            inEmpty += item->inRoom()->inBuilding()->name() == QLatin1String("Empty") ? 1 : 0;
        // Six items with three in Empty also means that the earlier update did not pull the
        // originals into the building named on its command line.
        QCOMPARE(inEmpty, 3);
    }

    const QString bad = home.dir.filePath(QStringLiteral("bad.csv"));
    writeFile(bad, "Name,Value\nGood,1\nBad,abc\n");
    const QStringList importBad{QStringLiteral("--import-csv"), bad, QStringLiteral("--building"),
                                QStringLiteral("Empty")};
    const Run refused = home.belvane(importBad);
    QCOMPARE(refused.status, 1);
    QVERIFY2(oneLine(refused.err) && refused.err.contains(QLatin1String("line 3")),
             qPrintable(refused.err));
    // Still 6: the valid row before the bad one was not kept either, so a refused import is all or
    // nothing.
    QCOMPARE(home.open()->fetch<Item>()->size(), 6);
    const Run skipped = home.belvane(importBad + QStringList{QStringLiteral("--skip-bad-rows")});
    QCOMPARE(skipped.status, 0);
    // With bad rows skipped, Good is added to the 6 items and Bad is dropped.
    QCOMPARE(home.open()->fetch<Item>()->size(), 7);

    const Run missing = home.belvane({QStringLiteral("--export-csv"), csv,
                                      QStringLiteral("--building"), QStringLiteral("Nowhere")});
    QCOMPARE(missing.status, 1);
    QVERIFY(oneLine(missing.err));
}

// Every building, with attachments and upkeep, exported with the photos and imported into an
// empty home (whose one building --building names), comes back building by building; the same
// files again change nothing.
void TestCommandLine::fullExportComesBackBuildingByBuilding()
{
    Home home;
    home.fill();
    QStringList buildings{QStringLiteral("Home"), QStringLiteral("Cabin")};
    {
        auto context = home.open();
        auto *cabin = Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Cabin"), .forContext = context.get()});
        auto *canoe = context->insertNewObject<Item>();
        canoe->setName(QStringLiteral("Canoe"));
        canoe->setUid(QStringLiteral("CANOE"));
        // A comma and double quotes, which a CSV field can carry only when it is quoted and its
        // inner quotes are doubled.
        canoe->setNotes(QStringLiteral("Red, \"fast\""));
        canoe->setInRoom(cabin->containsRooms().first());
        Item *first =
            context->fetch<Item>([](const Item *i) { return i->uid() == "ITEM-0"; })->value(0);
        auto *receipt = context->insertNewObject<Attachment>();
        receipt->setName(QStringLiteral("receipt.txt"));
        // Points at the file fill() wrote, so the export has real content to copy.
        receipt->setPath(home.attachments + QStringLiteral("/ABC/receipt.txt"));
        receipt->setUid(QStringLiteral("ABC"));
        receipt->setForItem(first);
        for (Item *item : {first, canoe}) {
            MaintenanceTask *task =
                MaintenanceTask::taskWithTitle(QStringLiteral("Check %1").arg(item->name()), 6,
                                               MaintenanceTask::Months, {}, item, *context);
            // A leap day, a fractional cost and a note with a comma travel along. Only the first
            // item's entry has an invoice, so the case without one is covered too.
            task->markAsDone(OWFormatting::startOfCalendarDay(QDate(2024, 2, 29)), 49.9,
                             QStringLiteral("done, all fine"), item == first ? receipt : nullptr);
        }
        QVERIFY(context->save());
    }
    QStringList original;
    {
        // Read back through a new context, so the reference is what was saved and not what was
        // still in memory.
        auto context = home.open();
        for (const QString &name : std::as_const(buildings))
            original.append(describeBuilding(*context, name).join(QLatin1Char('\n')));
    }
    const QString csv = home.dir.filePath(QStringLiteral("all.csv"));
    const Run exported =
        home.belvane({QStringLiteral("--export-csv"), csv, QStringLiteral("--with-photos")});
    QVERIFY2(exported.status == 0, qPrintable(exported.err));
    // The upkeep goes to a second file beside the first, named after it: all.csv gives "all
    // Upkeep.csv".
    QVERIFY(QFileInfo::exists(home.dir.filePath(QStringLiteral("all Upkeep.csv"))));

    Home fresh;
    {
        auto context = fresh.open();
        Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Mine"), .forContext = context.get()});
        QVERIFY(context->save());
    }
    const QStringList import{QStringLiteral("--import-csv"), csv, QStringLiteral("--building"),
                             QStringLiteral("Mine")};
    const Run imported = fresh.belvane(import);
    QVERIFY2(imported.status == 0, qPrintable(imported.err));
    // Three items from Home and the canoe from Cabin.
    QVERIFY2(imported.out.contains(QLatin1String("4 new items, 0 updated")),
             qPrintable(imported.out));
    QVERIFY2(imported.out.contains(QLatin1String("2 upkeep tasks (0 updated), 2 history entries")),
             qPrintable(imported.out));
    // A failing check inside the lambda leaves the lambda only; the test is marked as failed but
    // goes on.
    auto compare = [&] {
        auto context = fresh.open();
        QStringList back;
        for (const QString &name : std::as_const(buildings))
            back.append(describeBuilding(*context, name).join(QLatin1Char('\n')));
        QCOMPARE(back, original);
        // Naming Mine on the command line must not draw the rows there, since each of them names
        // its own building.
        QCOMPARE(describeBuilding(*context, QStringLiteral("Mine")), QStringList());
        // The first home still exists, so a path pointing back into it would read the same content
        // and pass the comparison above. Only the prefix tells the two apart.
        for (const Attachment *attachment :
             context->fetch<Attachment>().value_or(QList<Attachment *>{}))
            QVERIFY2(attachment->path().startsWith(fresh.attachments),
                     qPrintable(attachment->path()));
    };
    compare();
    const Run again = fresh.belvane(import);
    QVERIFY2(again.status == 0, qPrintable(again.err));
    QVERIFY2(again.out.contains(QLatin1String("0 new items, 4 updated")), qPrintable(again.out));
    // The updated figures are part of the totals: two tasks and two entries were handled, and none
    // of them was new.
    QVERIFY2(again.out.contains(
                 QLatin1String("2 upkeep tasks (2 updated), 2 history entries (2 updated)")),
             qPrintable(again.out));
    compare();
}

void TestCommandLine::reportWithoutADisplay()
{
    // A report lays out text; it does so off screen, without a display server.
    Home home;
    home.fill();
    const QString pdf = home.dir.filePath(QStringLiteral("report.pdf"));
    const Run report = home.belvane({QStringLiteral("--report-pdf"), pdf});
    QVERIFY2(report.status == 0, qPrintable(report.err));
    QVERIFY(QFileInfo(pdf).size() > 0);
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // These five bytes open a PDF file, so an error text written under that name would not pass.
    QVERIFY(file.read(5) == "%PDF-");
}

void TestCommandLine::aFullDiskFailsEveryWriter_data()
{
    QTest::addColumn<QStringList>("arguments"); // "OUT" stands for the file written
    QTest::addRow("csv") << QStringList{"--export-csv", "OUT"};
    QTest::addRow("csv with photos") << QStringList{"--export-csv", "OUT", "--with-photos"};
    QTest::addRow("pdf report") << QStringList{"--report-pdf", "OUT", "--building", "Home"};
    QTest::addRow("backup") << QStringList{"--backup", "OUT"};
}

// On a disk that fills up, a writer says so in one line and exits non-zero, and nothing takes
// the place of the file it was to write.
void TestCommandLine::aFullDiskFailsEveryWriter()
{
    QFETCH(QStringList, arguments);
    Home home;
    home.fill();
    {
        auto context = home.open();
        Room *room = context
                         ->fetch<Building>(
                             [](const Building *b) { return b->name() == QLatin1String("Home"); })
                         ->first()
                         ->containsRooms()
                         .first();
        QImage photo(64, 64, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        for (int i = 0; i < 400; ++i) {
            auto *item = context->insertNewObject<Item>();
            item->setName(QStringLiteral("Filler %1").arg(i));
            // 400 notes of 300 characters make 120,000 characters, three times the limit used
            // below, so the plain CSV cannot fit.
            item->setNotes(QString(300, QLatin1Char('n')));
            item->setImage(photo);
            item->setInRoom(room);
        }
        QVERIFY(context->save());
    }
    // A folder apart from the home, so that anything found in it afterwards comes from the writer,
    // temporary files included.
    QTemporaryDir out;
    const QString file = out.filePath(arguments.contains("--backup") ? "inventory.zip" : "out");
    arguments.replace(arguments.indexOf("OUT"), file);
    // Room for the store's own shared memory file (32 KiB), not for what is written.
    const Run full = home.belvane(arguments, 40000);
    // A status of -1 would mean a crash or a timeout, which is not an orderly failure.
    QVERIFY2(full.status != 0 && full.status != -1, qPrintable(full.err));
    // EFBIG is what writing past the file size limit gives; a disk that is really full gives
    // ENOSPC. The system's own reason has to reach the user.
    QVERIFY2(oneLine(full.err) && full.err.contains(QString::fromLocal8Bit(std::strerror(EFBIG))),
             qPrintable(full.err));
    QVERIFY(full.out.isEmpty());
    QCOMPARE(folderEntries(out.path()), QStringList());

    // The control run: the same arguments without the limit succeed and write more than 40000
    // bytes, so it was the limit that stopped the first run.
    const Run roomy = home.belvane(arguments);
    QVERIFY2(roomy.status == 0, qPrintable(roomy.err));
    QVERIFY(QFileInfo(file).size() > 40000);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
