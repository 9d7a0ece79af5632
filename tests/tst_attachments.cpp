/*
 * Tests attachments from the copy of a user's file into the data folder up to the table, progress
 * dialog, popover and preview that show it. Each test starts with its own data home, source folder
 * and store; small helpers fill these with items and files, and makeController() adds a controller
 * with a watched table model and a scripted open panel. Model tests call the copy functions
 * directly and look at the disk, while controller tests press buttons and keys. A copy started by
 * the controller ends after addAttachment() has returned, so those tests set up a QSignalSpy on
 * copyFinished first and then wait on it.
 */
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "ScriptedFileDialogs.h"
#include "TestSupport.h"
#include "edit/OWAttachmentController.h"
#include "edit/OWPreviewWindow.h"
#include "edit/OWUnusedAttachmentsDialog.h"
#include "model/Attachment.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWItemDuplicator.h"
#include "model/OWLog.h"
#include "model/ObjectContext.h"
#include "widgets/OWPopover.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>

#include <atomic>
#include <memory>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The seed is fixed, so two calls with the same size give the same bytes and a failure can be
// repeated. The buffer may start uninitialised because the loop writes each byte, with values from
// 0 to 255.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator generator(42);
    for (char &byte : bytes)
        byte = char(generator.bounded(256));
    return bytes;
}

// Hidden entries are asked for so that a copied ".warranty" or a stray dot file shows up. Names
// sort by character code, capitals first, so "Remote" comes before "tv.pdf". A folder that does
// not exist gives an empty list, just as an empty one does. Links whose target is missing are not
// listed, because QDir::System is not set; tests that care about them look at the link itself.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList namesOf(const QList<Attachment *> &attachments)
{
    QStringList names;
    for (const Attachment *attachment : attachments)
        names.append(attachment->name());
    return names;
}

// The colon matters: a save logs "Error = ", which this pattern leaves out, so only failure
// reports are counted.
QStringList errorLines(const OWLogCapture &log)
{
    return log.lines().filter(QRegularExpression(QStringLiteral("^Error: ")));
}

// Makes a real one-page PDF, for the preview to recognise and load.
void writePdf(const QString &path)
{
    QPdfWriter writer(path);
    writer.setTitle(QStringLiteral("Manual"));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    painter.drawText(QRect(0, 0, writer.width(), writer.height() / 4), Qt::AlignCenter,
                     QStringLiteral("Dishwasher manual"));
    // Ending the painter completes the document on disk. The writer is declared before the painter
    // and so outlives it.
    painter.end();
}

// QVERIFY in a helper returns from the helper only: if saving fails, the failure is recorded but
// the calling test goes on.
void writePng(const QString &path)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QVERIFY(image.save(path, "PNG"));
}

} // namespace

// Qt Test runs init() before and cleanup() after each test function, and again for each row of a
// "_data" function, so no row sees the files or objects of another. The members are rebuilt each
// time; a test may replace them, as the one that reopens its context does.
class TestAttachments : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void attachmentFolderIsPerUid_data();
    void attachmentFolderIsPerUid();
    void attachingCopiesTheFile_data();
    void attachingCopiesTheFile();
    void attachingAFolderCopiesItsContents_data();
    void attachingAFolderCopiesItsContents();
    void attachingTwiceMakesTwoCopies();
    void duplicatingCopiesOnlyOurOwnCopies();
    void failedCopyMakesNoAttachment_data();
    void failedCopyMakesNoAttachment();
    void chunkedCopyIsComplete_data();
    void chunkedCopyIsComplete();
    void canceledCopyLeavesNothing();
    void aFullDiskFailsTheCopyAndLeavesNothing();
    void foldersHoldingTheDataFolderAreRefused_data();
    void foldersHoldingTheDataFolderAreRefused();
    void linksInAFolderStayInside();
    void sparseFilesKeepTheirHoles();
    void unusedCopiesAreTheUnreferencedOnes();
    void unusedCopiesMoveToTheTrash();
    void previewProperties();

    void listIsSortedByName();
    void tableSortsByItsColumns_data();
    void tableSortsByItsColumns();
    void openPanelChoosesOneFile();
    void addingAttachesTheChosenFile_data();
    void addingAttachesTheChosenFile();
    void failedAddAlertsAndChangesNothing_data();
    void failedAddAlertsAndChangesNothing();
    void cancelingTheProgressDialogLeavesNothing();
    void deletingKeepsTheCopy_data();
    void deletingKeepsTheCopy();

    void previewWindowShowsTheFileKind_data();
    void previewWindowShowsTheFileKind();
    void openWithDefaultApplication();
    void keysCloseThePreview_data();
    void keysCloseThePreview();
    void previewShowsTheSelectedRow();
    void previewOpensBesideThePopover_data();
    void previewOpensBesideThePopover();
    void keysInThePopover();

private:
    Item *newItem(const QString &name);
    QString source(const QString &relativePath, const QByteArray &bytes);
    // Returns null when the copy fails. The default content serves tests that look only at names
    // or counts.
    Attachment *attach(const QString &name, Item *item, const QByteArray &bytes = "content");
    // The controller under test, with its table model watched by a model tester.
    std::unique_ptr<OWAttachmentController> makeController(Item *item);

    // Holds the data home, and so the attachment folder and the trash used by these tests. It is
    // removed from disk when reset.
    std::unique_ptr<QTemporaryDir> m_home;
    // Plays the user's own files. It lies outside the data home, since a folder that holds the
    // application's data cannot be attached.
    std::unique_ptr<QTemporaryDir> m_files;
    // The open panel of "Add Attachment" of the controller under test: answered by each test
    // that opens it.
    std::unique_ptr<ScriptedFileDialogs> m_fileDialogs;
    // The store is made before the context that is opened from it, and goes after it.
    std::unique_ptr<TempStore> m_store;
    std::unique_ptr<ObjectContext> m_context;
    // Watches the table model of the controller made last. The controller itself belongs to the
    // test and is destroyed first.
    std::unique_ptr<QAbstractItemModelTester> m_tester;
};

void TestAttachments::init()
{
    // A fresh data folder for every test, so that each sees only its own attachments.
    m_home = std::make_unique<QTemporaryDir>();
    // Must be set before the attachment folder is asked for, because QStandardPaths derives the
    // data location from this variable. The "data" folder is not created here, so tests also cover
    // a first run in which nothing exists yet.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home->filePath(QStringLiteral("data"))));
    m_files = std::make_unique<QTemporaryDir>();
    m_store = std::make_unique<TempStore>();
    m_context = m_store->open();
    QVERIFY(m_context);
}

void TestAttachments::cleanup()
{
    // Taken down from the top: the tester and the context before the store they depend on, and the
    // data home last, when nothing opened by the fixture uses it any more.
    m_tester.reset();
    m_context.reset();
    m_store.reset();
    m_files.reset();
    m_fileDialogs.reset();
    m_home.reset();
}

// The item is only inserted, not saved. Attaching a file saves the context and the item with it; a
// test that must tell the two apart saves first.
Item *TestAttachments::newItem(const QString &name)
{
    auto *item = m_context->insertNewObject<Item>();
    item->setName(name);
    return item;
}

// Writes a file below the user's folder and returns its absolute path. Callers pass paths such as
// "Project/Photos/front.jpg" without making the folders, so they rely on writeFile() to do so. A
// failed write only warns, and the path is returned all the same; the test then fails at its own
// checks.
QString TestAttachments::source(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_files->filePath(relativePath);
    if (!writeFile(path, bytes))
        qWarning("could not write %s", qPrintable(path));
    return path;
}

Attachment *TestAttachments::attach(const QString &name, Item *item, const QByteArray &bytes)
{
    return Attachment::attachmentWithPath(source(name, bytes), item, *m_context);
}

// The controller comes back with its item set and its list loaded, so attachments must be made
// before this call to show up, or setUpDataSourceForItem() must be called again.
std::unique_ptr<OWAttachmentController> TestAttachments::makeController(Item *item)
{
    auto controller = std::make_unique<OWAttachmentController>();
    // In this mode a breach of the model rules, such as a wrong row count after an insertion,
    // fails the running test.
    m_tester = std::make_unique<QAbstractItemModelTester>(
        controller->tableModel(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The old object goes before the new one is made. The assignment alone would build the new one
    // first and destroy the old one afterwards, so for a moment both would exist.
    m_fileDialogs.reset();
    m_fileDialogs = std::make_unique<ScriptedFileDialogs>(); // unexpected until answered
    controller->setCurrentItem(item);
    controller->setUpDataSourceForItem(item);
    return controller;
}

// MARK: - The attachment folder and the factory

void TestAttachments::attachmentFolderIsPerUid_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("uid") << QStringLiteral("0123456789ABCDEF0123456789ABCDEF") << true;
    QTest::newRow("empty") << QString() << false;
    // As a folder name, ".." would mean the parent of the attachment folder, "../Outside" a
    // neighbour of it, and "A/B" a folder two levels down. Each must be turned down, because a uid
    // has to name one folder directly inside the attachment folder.
    QTest::newRow("parent folder") << QStringLiteral("..") << false;
    QTest::newRow("climbs out") << QStringLiteral("../Outside") << false;
    QTest::newRow("nested") << QStringLiteral("A/B") << false;
}

void TestAttachments::attachmentFolderIsPerUid()
{
    QFETCH(QString, uid);
    QFETCH(bool, accepted);
    const QString attachments = m_home->filePath(QStringLiteral("data/Belvane/Attachments"));
    QCOMPARE(OWAttachmentDataSource::attachmentFolder(), attachments);
    // Not the store's folder, and not version-one data's "Attachments".
    QVERIFY(!attachments.startsWith(QFileInfo(m_store->path()).absolutePath()));

    // Asking for the path also creates the folder, which is why the accepted case can test isDir()
    // at once.
    const QString folder = OWAttachmentDataSource().destinationPathForAttachmentWithUID(uid);
    if (accepted) {
        QCOMPARE(folder, attachments + QLatin1Char('/') + uid);
        QVERIFY(QFileInfo(folder).isDir());
    } else {
        QVERIFY(folder.isEmpty());
        // A refused uid leaves no trace: not even the attachment folder has been created.
        QCOMPARE(entriesOf(m_home->filePath(QStringLiteral("data/Belvane"))), QStringList());
    }
}

void TestAttachments::attachingCopiesTheFile_data()
{
    QTest::addColumn<QString>("sourcePath");
    QTest::addColumn<QString>("expectedName");
    QTest::newRow("plain name") << QStringLiteral("Receipts/report.pdf")
                                << QStringLiteral("report.pdf");
    QTest::newRow("spaces and accents")
        << QStringLiteral("Quittung März 2024.pdf") << QStringLiteral("Quittung März 2024.pdf");
    QTest::newRow("hidden file") << QStringLiteral(".warranty") << QStringLiteral(".warranty");
    // "a/b" goes down two folders and "../.." comes back up, so the file meant is "evil.txt" at
    // the top of the user's folder, and only that last part may become the name of the copy.
    QTest::newRow("dot dot in the source path")
        << QStringLiteral("a/b/../../evil.txt") << QStringLiteral("evil.txt");
}

void TestAttachments::attachingCopiesTheFile()
{
    QFETCH(QString, sourcePath);
    QFETCH(QString, expectedName);
    // The system walks a path such as "a/b/../../evil.txt" folder by folder, so "a/b" has to exist
    // even though the file is not inside it.
    QDir(m_files->path()).mkpath(QStringLiteral("a/b"));
    const QByteArray bytes = randomBytes(3000);
    // The file is written under the cleaned path, while the uncleaned one is handed to the
    // attachment below.
    QVERIFY(writeFile(QDir::cleanPath(m_files->filePath(sourcePath)), bytes));
    Item *item = newItem(QStringLiteral("Dishwasher"));

    // Capture starts after the item is made, so the log holds only what attaching writes.
    OWLogCapture log;
    Attachment *attachment =
        Attachment::attachmentWithPath(m_files->filePath(sourcePath), item, *m_context);
    QVERIFY(attachment);
    QCOMPARE(attachment->name(), expectedName);
    // A uid is 32 uppercase hexadecimal digits. The test for unused copies builds its orphan
    // folders with names of this form.
    QVERIFY(
        QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(attachment->uid()).hasMatch());
    const QString attachments = OWAttachmentDataSource::attachmentFolder();
    QCOMPARE(attachment->path(), attachments + '/' + attachment->uid() + '/' + expectedName);
    QCOMPARE(attachment->forItem(), item);
    QCOMPARE(item->containsAttachments(), QList<Attachment *>{attachment});
    // The copy, and nothing else, inside its own folder.
    QCOMPARE(entriesOf(attachments), QStringList{attachment->uid()});
    QCOMPARE(entriesOf(attachments + '/' + attachment->uid()), QStringList{expectedName});
    QCOMPARE(readFile(attachment->path()), bytes);
    // Saved, and the save logged.
    QVERIFY(!m_context->hasChanges());
    // Read from the database rather than from the object, to show that name and uid reached the
    // store.
    QCOMPARE(m_store->query(QStringLiteral("SELECT name || '|' || uid FROM Attachment")).toString(),
             expectedName + '|' + attachment->uid());
    // The line a save writes, with nothing after the equals sign when it succeeds. Finding it once
    // and nothing else means one save and no failure report.
    QCOMPARE(log.lines(), QStringList{QStringLiteral("Error = ")});
}

void TestAttachments::attachingAFolderCopiesItsContents_data()
{
    QTest::addColumn<QString>("sourcePath");
    QTest::newRow("folder") << QStringLiteral("Manuals");
    // The two other spellings name the same folder but do not end in its name: "Manuals/" has
    // nothing after the last separator, and "Manuals/Remote/.." steps back up to "Manuals". The
    // name has to come from the folder that is meant, not from the last piece of text.
    QTest::newRow("trailing separator") << QStringLiteral("Manuals/");
    QTest::newRow("ends in ..") << QStringLiteral("Manuals/Remote/..");
}

void TestAttachments::attachingAFolderCopiesItsContents()
{
    QFETCH(QString, sourcePath);
    source(QStringLiteral("Manuals/tv.pdf"), "tv");
    source(QStringLiteral("Manuals/Remote/remote.txt"), "remote");
    // A pipe among the files holds nothing to keep; it is left out rather than waited on.
    QCOMPARE(
        ::mkfifo(QFile::encodeName(m_files->filePath(QStringLiteral("Manuals/pipe"))).constData(),
                 0600),
        0);
    Item *item = newItem(QStringLiteral("Television"));

    Attachment *attachment =
        Attachment::attachmentWithPath(m_files->filePath(sourcePath), item, *m_context);
    QVERIFY(attachment);
    QCOMPARE(attachment->name(), QStringLiteral("Manuals"));
    QCOMPARE(entriesOf(attachment->path()), (QStringList{"Remote", "tv.pdf"}));
    QCOMPARE(readFile(attachment->path() + "/Remote/remote.txt"), QByteArray("remote"));
    QCOMPARE(readFile(attachment->path() + "/tv.pdf"), QByteArray("tv"));
    // The folder is copied as one entry inside the uid folder; its files are not spread out beside
    // it.
    QCOMPARE(entriesOf(QFileInfo(attachment->path()).absolutePath()), QStringList{"Manuals"});
}

// Two attachments may share a file name because each copy lies in a folder of its own, named by
// its uid. Attaching the same file again therefore cannot overwrite the first copy.
void TestAttachments::attachingTwiceMakesTwoCopies()
{
    Item *item = newItem(QStringLiteral("Dishwasher"));
    const QString manual = source(QStringLiteral("manual.pdf"), "manual");
    Attachment *first = Attachment::attachmentWithPath(manual, item, *m_context);
    Attachment *second = Attachment::attachmentWithPath(manual, item, *m_context);
    QVERIFY(first && second);
    QVERIFY(first->uid() != second->uid());
    QVERIFY(first->path() != second->path());
    QCOMPARE(entriesOf(OWAttachmentDataSource::attachmentFolder()).size(), 2);
    QCOMPARE(readFile(first->path()), QByteArray("manual"));
    QCOMPARE(readFile(second->path()), QByteArray("manual"));
    QCOMPARE(namesOf(*OWAttachmentDataSource::listOfAttachmentsForItem(item, *m_context)),
             (QStringList{"manual.pdf", "manual.pdf"}));
}

void TestAttachments::duplicatingCopiesOnlyOurOwnCopies()
{
    Item *item = newItem(QStringLiteral("Kettle"));
    QVERIFY(Attachment::attachmentWithPath(source(QStringLiteral("manual.pdf"), "manual"), item,
                                           *m_context));
    // A path that a restored or hand-made store points outside the attachments folder.
    const QString outside = source(QStringLiteral("secret.txt"), "not for the backup");
    // Built by hand because attachmentWithPath() would copy the file into the attachment folder,
    // and the point here is a path that stays outside it.
    auto *foreign = m_context->insertNewObject<Attachment>();
    foreign->setName(QStringLiteral("secret.txt"));
    foreign->setPath(outside);
    foreign->setForItem(item);
    QVERIFY(m_context->save());
    QVERIFY(!Attachment::isInsideAttachmentFolder(outside));

    const OWItemDuplicator::Result result = OWItemDuplicator::duplicateItem(item, *m_context);
    QVERIFY(result.copy);
    // One attachment that cannot be copied does not stop the duplication: the new item exists,
    // carries the other attachment, and the one left out is reported by name.
    QCOMPARE(result.failedAttachments, QStringList{QStringLiteral("secret.txt")});
    QCOMPARE(namesOf(*OWAttachmentDataSource::listOfAttachmentsForItem(result.copy, *m_context)),
             QStringList{QStringLiteral("manual.pdf")});
    // Walks the uid folders below as well, so the outside file's content would be found under
    // whatever name it had been copied.
    QDirIterator copies(OWAttachmentDataSource::attachmentFolder(), QDir::Files,
                        QDirIterator::Subdirectories);
    while (copies.hasNext())
        QVERIFY2(readFile(copies.next()) != "not for the backup", qPrintable(copies.filePath()));
}

void TestAttachments::failedCopyMakesNoAttachment_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("source vanished") << QStringLiteral("missing");
    QTest::newRow("dangling link") << QStringLiteral("dangling");
    QTest::newRow("unreadable source") << QStringLiteral("unreadable");
    QTest::newRow("no file name") << QStringLiteral("root");
    QTest::newRow("Attachments is a file") << QStringLiteral("blocked");
    QTest::newRow("a pipe") << QStringLiteral("fifo");
    QTest::newRow("a link to a pipe") << QStringLiteral("fifolink");
    QTest::newRow("a socket") << QStringLiteral("socket");
}

void TestAttachments::failedCopyMakesNoAttachment()
{
    QFETCH(QString, failure);
    // Each row starts from a good file and then spoils it, puts another path in its place or
    // blocks the destination, so that one cause of failure is tested at a time.
    QString path = source(QStringLiteral("receipt.pdf"), "receipt");
    if (failure == "missing") {
        QVERIFY(QFile::remove(path));
    } else if (failure == "dangling") {
        const QString link = m_files->filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(m_files->filePath(QStringLiteral("gone.pdf")), link));
        path = link;
    } else if (failure == "unreadable") {
        // Permission bits do not stop the superuser, so under that account the copy would succeed
        // and the row would prove nothing.
        if (geteuid() == 0)
            QSKIP("the superuser reads every file");
        // Only the owner's write bit stays set, so opening the file for reading is refused.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else if (failure == "root") {
        // The root folder has no last path component that could serve as the attachment's name.
        path = QStringLiteral("/");
    } else if (failure == "blocked") {
        // An ordinary file takes the attachment folder's place, so no uid folder can be made below
        // it.
        QVERIFY(writeFile(OWAttachmentDataSource::attachmentFolder(), "not a folder"));
    } else if (failure.startsWith("fifo")) {
        // Nobody ever writes into it: reading it would wait for ever.
        path = m_files->filePath(QStringLiteral("pipe"));
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (failure == "fifolink") {
            const QString link = m_files->filePath(QStringLiteral("pipe-link"));
            QVERIFY(QFile::link(path, link));
            path = link;
        }
    } else if (failure == "socket") {
        path = m_files->filePath(QStringLiteral("socket"));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        // sun_path is a short fixed array. The strict comparison leaves at least one byte free,
        // and as the struct starts out zeroed, the copied name stays terminated.
        QVERIFY(name.size() < qsizetype(sizeof address.sun_path));
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        // Binding creates the socket's entry on disk, and that entry remains after the descriptor
        // is closed, which is what the test needs.
        QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(fd);
    }
    Item *item = newItem(QStringLiteral("Dishwasher"));
    // With the item saved first, unsaved changes found after the failed attempt can only come from
    // that attempt.
    QVERIFY(m_context->save());

    // Must start after the save above, which would otherwise add the "Error = " line that is
    // counted as zero below.
    OWLogCapture log;
    QCOMPARE(Attachment::attachmentWithPath(path, item, *m_context), nullptr);
    QCOMPARE(errorLines(log).size(), 1);
    // There has to be a reason behind the "Error: " prefix, not just the prefix.
    QVERIFY(errorLines(log).first().size() > QStringLiteral("Error: ").size());
    if (failure.startsWith("fifo") || failure == "socket")
        QVERIFY2(errorLines(log).first().contains(QStringLiteral("not an ordinary file")),
                 qPrintable(errorLines(log).first()));
    QCOMPARE(log.count(QStringLiteral("Error = ")), 0); // nothing was saved
    QCOMPARE(m_context->fetch<Attachment>()->size(), 0);
    QVERIFY(!m_context->hasChanges());
    QVERIFY(item->containsAttachments().isEmpty());
    // No file was written anywhere in the attachment folder.
    const QFileInfo folder(OWAttachmentDataSource::attachmentFolder());
    // A uid folder may remain, but it has to be empty. When the path is taken by an ordinary file
    // there is nothing to look into.
    if (folder.isDir()) {
        for (const QString &uid : entriesOf(folder.filePath()))
            QCOMPARE(entriesOf(folder.filePath() + '/' + uid), QStringList());
    }
}

void TestAttachments::chunkedCopyIsComplete_data()
{
    QTest::addColumn<qint64>("chunkSize");
    QTest::addColumn<int>("fileSize");
    QTest::newRow("one byte at a time") << qint64(1) << 777;
    // 10000 bytes in chunks of 4096 arrive as 4096, 8192 and 10000, the last chunk being a short
    // one of 1808 bytes.
    QTest::newRow("uneven chunks") << qint64(4096) << 10000;
    QTest::newRow("exact chunks") << qint64(1000) << 10000;
    QTest::newRow("larger than the file") << qint64(1 << 20) << 10000;
    QTest::newRow("empty file") << qint64(4096) << 0;
}

void TestAttachments::chunkedCopyIsComplete()
{
    QFETCH(qint64, chunkSize);
    QFETCH(int, fileSize);
    const QByteArray bytes = randomBytes(fileSize);
    // Planning comes first and fixes the destination inside a new uid folder; copy() then does the
    // reading and writing.
    const Attachment::PlannedCopy plan = Attachment::planCopy(source("data.bin", bytes));
    QVERIFY(plan.isValid());

    QList<qint64> reported;
    Attachment::CopyOptions options;
    options.chunkSize = chunkSize;
    // QCOMPARE inside the lambda leaves only the lambda, but a wrong total is still recorded as a
    // failure of the test. The total has to be the same in each call.
    options.progress = [&](qint64 copied, qint64 total) {
        QCOMPARE(total, qint64(fileSize));
        reported.append(copied);
    };
    QString error;
    QCOMPARE(Attachment::copy(plan, options, &error), Attachment::CopyOutcome::Copied);
    QVERIFY(error.isEmpty());
    QCOMPARE(readFile(plan.destination), bytes);
    // The number of chunks, rounded up: (10000 + 4095) / 4096 is 3, (10000 + 999) / 1000 is 10,
    // and a chunk larger than the file gives 1. An empty file gives (0 + 4095) / 4096, which is 0,
    // so it is copied without a single progress report.
    QCOMPARE(reported.size(), int((fileSize + chunkSize - 1) / chunkSize));
    if (!reported.isEmpty())
        QCOMPARE(reported.last(), qint64(fileSize));
}

void TestAttachments::canceledCopyLeavesNothing()
{
    // 256 KiB is 64 chunks of 4096 bytes, so canceling after the third one happens long before the
    // copy could finish.
    const QByteArray bytes = randomBytes(256 * 1024);
    const Attachment::PlannedCopy plan = Attachment::planCopy(source("video.mov", bytes));
    QVERIFY(QFileInfo(plan.folder).isDir());

    bool sawPartialCopy = false;
    qint64 copiedSoFar = 0;
    Attachment::CopyOptions options;
    options.chunkSize = 4096;
    options.progress = [&](qint64 copied, qint64) { copiedSoFar = copied; };
    // Lets the copy run until three chunks, 12288 bytes, have been reported, and cancels then.
    // Noting at that moment that the destination exists proves there was a partial file to remove;
    // without it the test would also pass if nothing had been written.
    options.isCanceled = [&] {
        if (copiedSoFar < 3 * 4096)
            return false;
        sawPartialCopy = QFileInfo::exists(plan.destination);
        return true;
    };
    QString error;
    QCOMPARE(Attachment::copy(plan, options, &error), Attachment::CopyOutcome::Canceled);
    QVERIFY(sawPartialCopy);
    // Canceling is the user's wish and not a failure, so no error text is set.
    QVERIFY(error.isEmpty());
    QVERIFY(!QFileInfo::exists(plan.destination));

    // Clean-up has two steps: copy() has already removed the partial file, and discardCopy()
    // clears away the uid folder that planCopy() made.
    Attachment::discardCopy(plan);
    QVERIFY(!QFileInfo::exists(plan.folder));
    QCOMPARE(entriesOf(OWAttachmentDataSource::attachmentFolder()), QStringList());
}

// A disk that fills up during the copy: the copy fails with the reason, and no partial copy
// stays behind for an attachment to point at.
void TestAttachments::aFullDiskFailsTheCopyAndLeavesNothing()
{
    const QByteArray bytes = randomBytes(256 * 1024);
    const Attachment::PlannedCopy plan = Attachment::planCopy(source("scan.tiff", bytes));
    QVERIFY(plan.isValid());
    QString error;
    // Starts with the opposite of what is expected, so the check below passes only if copy()
    // really returned Failed.
    Attachment::CopyOutcome outcome = Attachment::CopyOutcome::Copied;
    {
        // A limit on file size takes the place of a full disk: 64 KiB are allowed and 256 KiB are
        // to be written, so the copy breaks off part-way.
        FileSizeLimit full(64 * 1024);
        outcome = Attachment::copy(plan, {}, &error);
    }
    QCOMPARE(outcome, Attachment::CopyOutcome::Failed);
    // Going over the size limit is reported as EFBIG. The text is taken from strerror() so that
    // the comparison uses the system's own wording.
    QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
    QVERIFY(!QFileInfo::exists(plan.destination));
    Attachment::discardCopy(plan);
    QCOMPARE(entriesOf(OWAttachmentDataSource::attachmentFolder()), QStringList());
}

void TestAttachments::foldersHoldingTheDataFolderAreRefused_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("the folder above the data folder") << "data home";
    QTest::newRow("the data folder itself") << "data folder";
    QTest::newRow("the attachment folder") << "attachments";
    QTest::newRow("the store's folder") << "store";
    QTest::newRow("a link to the folder above") << "link";
}

// Attaching a folder that holds the application's own folders would copy the copy into
// itself until the disk is full; it is refused before anything is written.
void TestAttachments::foldersHoldingTheDataFolderAreRefused()
{
    QFETCH(QString, which);
    Item *item = newItem(QStringLiteral("Laptop"));
    attach(QStringLiteral("earlier.pdf"), item); // the attachment folder exists and has a copy
    const QString attachments = OWAttachmentDataSource::attachmentFolder();
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QString path;
    if (which == "data home")
        path = m_home->filePath(QStringLiteral("data"));
    else if (which == "data folder")
        path = dataFolder;
    else if (which == "attachments")
        path = attachments;
    else if (which == "store")
        path = m_store->folder();
    else {
        path = m_files->filePath(QStringLiteral("shortcut"));
        // The link points two levels above the application's folder and its own path looks
        // harmless, so the refusal has to be based on where the link leads.
        QVERIFY(QFile::link(m_home->path(), path));
    }
    // Holds the uid folder of "earlier.pdf". Comparing with it later shows that the refusal came
    // before a new uid folder was made.
    const QStringList before = entriesOf(attachments);

    OWLogCapture log;
    QCOMPARE(Attachment::attachmentWithPath(path, item, *m_context), nullptr);
    QCOMPARE(errorLines(log).size(), 1);
    // The same wording is expected in each of the five cases, the store's folder and the link
    // included.
    QVERIFY2(errorLines(log).first().contains(QStringLiteral("own data folder")),
             qPrintable(errorLines(log).first()));
    QCOMPARE(entriesOf(attachments), before);
    QCOMPARE(item->containsAttachments().size(), 1);

    // The controller says so to the user.
    ScriptedAlerts alerts;
    auto controller = makeController(item);
    m_fileDialogs->answerWith(path);
    // The spy is connected before the copy starts, so the signal cannot be missed.
    QSignalSpy finished(controller.get(), &OWAttachmentController::copyFinished);
    controller->addAttachment();
    QVERIFY(finished.wait(5000));
    QCOMPARE(alerts.alerts.size(), 1);
    QVERIFY(alerts.alerts.first().informativeText.contains(QStringLiteral("own data folder")));
    QCOMPARE(entriesOf(attachments), before);
}

void TestAttachments::linksInAFolderStayInside()
{
    const QString folder = m_files->filePath(QStringLiteral("Project"));
    source(QStringLiteral("Project/plan.txt"), "plan");
    source(QStringLiteral("Project/Photos/front.jpg"), "front");
    source(QStringLiteral("secret.txt"), "secret");
    struct Link
    {
        const char *name, *target;
    };
    // Relative targets count from the folder that holds the link. "../plan.txt" in
    // "Project/Photos" is therefore "Project/plan.txt" and stays inside, while "../secret.txt" in
    // "Project" leaves the folder. The link to "nothing-here" has no target, but its path stays
    // inside, so it is kept.
    const QList<Link> links = {
        {"Project/relative.txt", "plan.txt"},
        {"Project/Photos/up.txt", "../plan.txt"},
        {"Project/album", "Photos"},
        {"Project/dangling-inside", "nothing-here"},
        {"Project/escape.txt", "../secret.txt"},
        {"Project/etc", "/etc"},
    };
    for (const Link &link : links)
        QVERIFY(QFile::link(QString::fromUtf8(link.target), m_files->filePath(link.name)));
    // An absolute link to a file inside the folder. Copied word for word it would lead back to the
    // user's original, so the copy needs a changed target.
    QVERIFY(QFile::link(m_files->filePath(QStringLiteral("Project/plan.txt")),
                        m_files->filePath(QStringLiteral("Project/absolute.txt"))));

    const Attachment::PlannedCopy plan = Attachment::planCopy(folder);
    QString error;
    QStringList skipped;
    QCOMPARE(Attachment::copy(plan, {}, &error, &skipped), Attachment::CopyOutcome::Copied);
    QCOMPARE(error, QString());
    // Sorted here so that the test does not depend on the order in which the folder is walked.
    skipped.sort();
    QCOMPARE(skipped, (QStringList{"escape.txt", "etc"}));

    const QDir copy(plan.destination);
    // "dangling-inside" is missing from this list because entriesOf() does not show links without
    // a target; it is checked by itself further down.
    QCOMPARE(entriesOf(copy.path()),
             (QStringList{"Photos", "absolute.txt", "album", "plan.txt", "relative.txt"}));
    // Every kept link points into the copy, never back at the user's folder.
    for (const QString &name : {QStringLiteral("relative.txt"), QStringLiteral("absolute.txt"),
                                QStringLiteral("Photos/up.txt")}) {
        const QFileInfo link(copy.filePath(name));
        QVERIFY2(link.isSymLink(), qPrintable(name));
        // The canonical path has its links resolved, so equality shows that the link ends at the
        // plan inside the copy and not at the original with the same content.
        QCOMPARE(link.canonicalFilePath(),
                 QFileInfo(copy.filePath(QStringLiteral("plan.txt"))).canonicalFilePath());
        QCOMPARE(readFile(link.filePath()), QByteArray("plan"));
    }
    QVERIFY(QFileInfo(copy.filePath(QStringLiteral("album"))).isSymLink());
    QCOMPARE(readFile(copy.filePath(QStringLiteral("album/front.jpg"))), QByteArray("front"));
    QVERIFY(QFileInfo(copy.filePath(QStringLiteral("dangling-inside"))).isSymLink());

    // Through the controller the user hears of the links left out.
    ScriptedAlerts alerts;
    Item *item = newItem(QStringLiteral("House plans"));
    auto controller = makeController(item);
    m_fileDialogs->answerWith(folder);
    QSignalSpy finished(controller.get(), &OWAttachmentController::copyFinished);
    controller->addAttachment();
    QVERIFY(finished.wait(5000));
    // Links left out do not stop the copy: the attachment is made, and the alert only informs.
    QCOMPARE(item->containsAttachments().size(), 1);
    QCOMPARE(alerts.alerts.size(), 1);
    // The two are "escape.txt" and "etc", the same as in the direct copy above.
    QVERIFY(alerts.alerts.first().message.contains(QStringLiteral("2 symbolic links")));
    QVERIFY(alerts.alerts.first().informativeText.contains(QStringLiteral("escape.txt")));
}

void TestAttachments::sparseFilesKeepTheirHoles()
{
    const QString path = m_files->filePath(QStringLiteral("disk.img"));
    // 64 MiB, of which little more than 10000 bytes are ever written.
    constexpr qint64 size = 64 << 20;
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("start");
        // Growing the file without writing leaves a hole between "start" and the middle at 32 MiB.
        // The following seek puts the random block right behind that hole.
        QVERIFY(file.resize(size / 2));
        QVERIFY(file.seek(size / 2));
        file.write(randomBytes(10000));
        QVERIFY(file.resize(size)); // a hole at the end as well
    }
    // The word struct is needed because a function of the same name hides the type.
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);
    // st_blocks counts units of 512 bytes. Where more than half of the 64 MiB is really allocated,
    // the file system has filled in the holes and the test has nothing to compare.
    if (qint64(before.st_blocks) * 512 > size / 2)
        QSKIP("the temporary folder's file system keeps no holes");

    const Attachment::PlannedCopy plan = Attachment::planCopy(path);
    qint64 lastReported = 0;
    Attachment::CopyOptions options;
    options.progress = [&](qint64 copied, qint64) { lastReported = copied; };
    QCOMPARE(Attachment::copy(plan, options), Attachment::CopyOutcome::Copied);
    // Holes count as copied bytes, so progress still reaches the full 64 MiB and a progress bar
    // would end at its maximum.
    QCOMPARE(lastReported, size);
    QCOMPARE(QFileInfo(plan.destination).size(), size);
    QCOMPARE(readFile(plan.destination), readFile(path));
    struct stat after = {};
    QCOMPARE(::stat(QFile::encodeName(plan.destination).constData(), &after), 0);
    // The shift binds before the comparison, so the bound is 1 MiB: ample for the data, and far
    // below the 64 MiB that a copy with its holes written out would take.
    QVERIFY2(qint64(after.st_blocks) * 512 < 1 << 20,
             qPrintable(QString::number(qint64(after.st_blocks) * 512)));
}

void TestAttachments::unusedCopiesAreTheUnreferencedOnes()
{
    Item *item = newItem(QStringLiteral("Stereo"));
    attach(QStringLiteral("manual.pdf"), item); // in use all along
    Attachment *removed = attach(QStringLiteral("receipt.pdf"), item, "receipt!");
    const QString attachments = OWAttachmentDataSource::attachmentFolder();
    // A folder with the form of a uid that no attachment refers to, which is what counts as
    // unused. The "notes" folder below lacks that form and must never be offered for removal.
    const QString orphan = attachments + QStringLiteral("/0123456789ABCDEF0123456789ABCDEF");
    QVERIFY(writeFile(orphan + QStringLiteral("/old.txt"), "12345"));
    QVERIFY(writeFile(attachments + QStringLiteral("/notes/mine.txt"), "not ours"));
    // Stands for a copy that is still running: the folder exists, but no attachment refers to it
    // yet. Passing it to unusedCopies() keeps it off the list.
    const QString copying = attachments + QStringLiteral("/FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF");
    QVERIFY(QDir().mkpath(copying));
    // Undo groups are closed before and after the deletion, so the undo() further down takes back
    // the deletion alone and not the attaching before it.
    m_context->endUndoGrouping();
    m_context->deleteObject(removed);
    QVERIFY(m_context->save());
    m_context->endUndoGrouping();

    // Undo can still bring the removed attachment back, so its copy counts as used.
    auto unused = OWAttachmentDataSource::unusedCopies(*m_context, {copying});
    QCOMPARE(unused.size(), 1);
    QCOMPARE(unused.first().folder, orphan);
    QCOMPARE(unused.first().names, QStringList{"old.txt"});
    // The five bytes of "12345" in the orphan; the removed receipt's eight are not counted yet.
    QCOMPARE(OWAttachmentDataSource::totalSize(unused), qint64(5));
    m_context->undo();
    QCOMPARE(item->containsAttachments().size(), 2);

    // In a later session only the orphans are unused: the removed one once it is gone.
    m_context->deleteObject(removed);
    QVERIFY(m_context->save());
    // Read while the old context still exists, since the object belongs to it and must not be
    // touched after the reset.
    const QString removedFolder = QFileInfo(removed->path()).absolutePath();
    // A new context has no undo history, so nothing can bring the receipt back and its copy
    // becomes unused.
    m_context.reset();
    m_context = m_store->open();
    QVERIFY(m_context);
    // This time nothing is excluded, so the folder of the running copy is listed too.
    unused = OWAttachmentDataSource::unusedCopies(*m_context);
    QStringList folders;
    for (const auto &copy : unused)
        folders.append(copy.folder);
    folders.sort();
    QStringList expected{orphan, removedFolder, copying};
    expected.sort();
    QCOMPARE(folders, expected);
    // Five bytes for "old.txt" and eight for "receipt!"; the third folder is empty and adds
    // nothing.
    QCOMPARE(OWAttachmentDataSource::totalSize(unused), qint64(5 + 8));
}

void TestAttachments::unusedCopiesMoveToTheTrash()
{
    Item *item = newItem(QStringLiteral("Camera"));
    Attachment *kept = attach(QStringLiteral("manual.pdf"), item);
    const QString attachments = OWAttachmentDataSource::attachmentFolder();
    const QString first = attachments + QStringLiteral("/0123456789ABCDEF0123456789ABCDEF");
    const QString second = attachments + QStringLiteral("/ABCDEF0123456789ABCDEF0123456789");
    QVERIFY(writeFile(first + QStringLiteral("/old.txt"), "12345"));
    QVERIFY(writeFile(second + QStringLiteral("/keep-me.txt"), "1234567"));

    // The user unchecks one and moves the other.
    int rows = -1;
    QString summary;
    // The call below blocks in a modal dialog, so the clicks are queued beforehand and run inside
    // the dialog's own event loop. A failed QVERIFY in here leaves only the lambda.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<OWUnusedAttachmentsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        rows = dialog->copyList()->topLevelItemCount();
        summary = dialog->findChild<QLabel *>(QStringLiteral("unusedAttachmentsSummary"))->text();
        // Row 1 is the second folder, "ABCDEF…", as the later checks confirm: that one stays and
        // the first is moved.
        dialog->copyList()->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
        dialog->findChild<QPushButton *>(QStringLiteral("moveToTrashButton"))->click();
    });
    ScriptedAlerts alerts;
    // The result is the number of copies moved to the trash, here one of the two offered.
    QCOMPARE(OWUnusedAttachmentsDialog::removeUnusedAttachmentFiles(*m_context, {}, nullptr), 1);
    QCOMPARE(rows, 2);
    // "12345" and "1234567" make 5 + 7 = 12 bytes. The attachment in use is not part of the sum.
    QVERIFY2(summary.contains(QStringLiteral("2 attachment copies")) &&
                 summary.contains(QStringLiteral("12 bytes")),
             qPrintable(summary));
    QVERIFY(alerts.alerts.isEmpty());
    QVERIFY(!QFileInfo::exists(first));
    QVERIFY(QFileInfo::exists(second));
    QVERIFY(QFileInfo::exists(kept->path()));
    // The trash is found through XDG_DATA_HOME, which init() points into the test's own folder, so
    // the trash of the person running the tests is not touched.
    const QString trash = m_home->filePath(QStringLiteral("data/Trash/files"));
    QVERIFY2(entriesOf(trash).contains(QStringLiteral("0123456789ABCDEF0123456789ABCDEF")),
             qPrintable(entriesOf(trash).join(',')));

    // With nothing left over, the user is told so.
    QVERIFY(QDir(second).removeRecursively());
    // No click is queued this time: with nothing to offer, the call must return by itself after
    // the alert instead of waiting in a dialog.
    QCOMPARE(OWUnusedAttachmentsDialog::removeUnusedAttachmentFiles(*m_context, {}, nullptr), 0);
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message,
             QStringLiteral("There are no unused attachment files."));
}

void TestAttachments::previewProperties()
{
    Item *item = newItem(QStringLiteral("Dishwasher"));
    Attachment *attachment = attach(QStringLiteral("manual.pdf"), item);
    QVERIFY(attachment);
    QCOMPARE(attachment->previewItemTitle(), QStringLiteral("Preview: manual.pdf"));
    QCOMPARE(attachment->itemURL(), QUrl::fromLocalFile(attachment->path()));
    QCOMPARE(attachment->previewItemURL(), QUrl::fromLocalFile(attachment->path()));
    // The URL names the file itself; a slash at the end would mark it as a folder.
    QVERIFY(!attachment->previewItemURL().path().endsWith('/'));
    // The title follows the copy's file name, not the name in the list.
    attachment->setName(QStringLiteral("Renamed"));
    QCOMPARE(attachment->previewItemTitle(), QStringLiteral("Preview: manual.pdf"));
}

// MARK: - The controller's table

void TestAttachments::listIsSortedByName()
{
    Item *item = newItem(QStringLiteral("Dishwasher"));
    Item *other = newItem(QStringLiteral("Dryer"));
    for (const char *name : {"b.txt", "a.txt", "C.txt", "B.txt"})
        QVERIFY(attach(QString::fromLatin1(name), item));
    // Belongs to another item and would sort first, so it would show up at the top if the list
    // were not limited to one item.
    QVERIFY(attach(QStringLiteral("A other.txt"), other));

    auto controller = makeController(item);
    // Order by character code: capitals come before small letters, so "C.txt" stands before
    // "a.txt".
    const QStringList byName{"B.txt", "C.txt", "a.txt", "b.txt"};
    QCOMPARE(namesOf(controller->dataSource()), byName);
    QTableView *table = controller->attachmentTable();
    QCOMPARE(table->model()->rowCount(), 4);
    QCOMPARE(table->model()->index(2, 0).data().toString(), QStringLiteral("a.txt"));

    // Whatever order the user chose, the list is by name again after the next reload.
    table->sortByColumn(OWAttachmentTableModel::NameColumn, Qt::DescendingOrder);
    QCOMPARE(namesOf(controller->dataSource()).first(), QStringLiteral("b.txt"));
    QVERIFY(attach(QStringLiteral("0.txt"), item));
    controller->setUpDataSourceForItem(item);
    // A digit sorts before the letters, so the new file goes to the front of the unchanged rest.
    QCOMPARE(namesOf(controller->dataSource()), QStringList{"0.txt"} + byName);
    // The arrow in the header goes back to ascending too, in step with the list.
    QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);

    // An item without attachments, and no item at all, list nothing.
    controller->setUpDataSourceForItem(newItem(QStringLiteral("Oven")));
    QCOMPARE(table->model()->rowCount(), 0);
    controller->setUpDataSourceForItem(nullptr);
    QCOMPARE(table->model()->rowCount(), 0);
}

void TestAttachments::tableSortsByItsColumns_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("name, descending")
        << int(OWAttachmentTableModel::NameColumn) << int(Qt::DescendingOrder)
        << QStringList{"notes.txt", "big.png", "Manual.pdf"};
    // The files have 5, 2000 and 9000 bytes. The order has to be by number: compared as text,
    // "2000" would come before "5".
    QTest::newRow("size, ascending")
        << int(OWAttachmentTableModel::SizeColumn) << int(Qt::AscendingOrder)
        << QStringList{"notes.txt", "Manual.pdf", "big.png"};
    QTest::newRow("size, descending")
        << int(OWAttachmentTableModel::SizeColumn) << int(Qt::DescendingOrder)
        << QStringList{"big.png", "Manual.pdf", "notes.txt"};
    QTest::newRow("kind, ascending")
        << int(OWAttachmentTableModel::KindColumn) << int(Qt::AscendingOrder)
        << QStringList{"Manual.pdf", "big.png", "notes.txt"};
}

void TestAttachments::tableSortsByItsColumns()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, expected);
    Item *item = newItem(QStringLiteral("Dishwasher"));
    QVERIFY(attach(QStringLiteral("notes.txt"), item, "short"));
    QVERIFY(attach(QStringLiteral("Manual.pdf"), item, QByteArray(2000, 'm')));
    QVERIFY(attach(QStringLiteral("big.png"), item, QByteArray(9000, 'b')));
    auto controller = makeController(item);
    QTableView *table = controller->attachmentTable();
    // The list starts in name order, "Manual.pdf", "big.png", "notes.txt", which makes row 1 the
    // picture.
    table->selectRow(1); // "big.png"
    Attachment *selected = controller->selectedAttachment();
    QCOMPARE(selected->name(), QStringLiteral("big.png"));

    // What a click on the column's header does.
    table->sortByColumn(column, Qt::SortOrder(order));
    QCOMPARE(namesOf(controller->dataSource()), expected);
    // The selection stays on the same attachment.
    QCOMPARE(controller->selectedAttachment(), selected);
}

void TestAttachments::openPanelChoosesOneFile()
{
    Item *item = newItem(QStringLiteral("Dishwasher"));
    // makeController() is not used because it installs the scripted answers, and here the real
    // QFileDialog has to appear.
    OWAttachmentController controller; // with its own open panel
    controller.setCurrentItem(item);
    controller.setUpDataSourceForItem(item);
    const QString manual = source(QStringLiteral("manual.pdf"), "manual");
    QString title, prompt;
    // Begins with a value the panel must not have, so the check further down shows that the mode
    // was really read.
    QFileDialog::FileMode mode = QFileDialog::Directory;
    // Queued first, because addAttachment() blocks while the panel is open; the lambda runs inside
    // the panel's event loop.
    QTimer::singleShot(0, &controller, [&] {
        auto *panel = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!panel)
            return;
        title = panel->windowTitle();
        prompt = panel->labelText(QFileDialog::Accept);
        mode = panel->fileMode();
        panel->selectFile(manual);
        // accept() is protected in QFileDialog but public in QDialog. Calling it through the base
        // pointer still runs the panel's own version, as the function is virtual.
        static_cast<QDialog *>(panel)->accept();
    });
    QSignalSpy finished(&controller, &OWAttachmentController::copyFinished);
    controller.attachmentPopover()->showRelativeToRect(QRect(200, 200, 40, 20), nullptr,
                                                       OWPopover::Edge::Below);
    controller.addAttachment();
    // The popover is open again after the panel, where it was.
    QVERIFY(controller.attachmentPopover()->isShown());
    QCOMPARE(controller.attachmentPopover()->anchorRect(), QRect(200, 200, 40, 20));
    QCOMPARE(title, QStringLiteral("Select File to Attach"));
    QCOMPARE(prompt, QStringLiteral("Attach"));
    QCOMPARE(mode, QFileDialog::ExistingFile);
    // Closing the panel only starts the copy; the list has the new row once copyFinished has
    // arrived.
    QVERIFY(finished.wait());
    QCOMPARE(namesOf(controller.dataSource()), QStringList{"manual.pdf"});
}

void TestAttachments::addingAttachesTheChosenFile_data()
{
    QTest::addColumn<bool>("userConfirms");
    QTest::newRow("file chosen") << true;
    QTest::newRow("panel canceled") << false;
}

void TestAttachments::addingAttachesTheChosenFile()
{
    QFETCH(bool, userConfirms);
    Item *item = newItem(QStringLiteral("Dishwasher"));
    QVERIFY(attach(QStringLiteral("warranty.pdf"), item));
    auto controller = makeController(item);
    const QString manual = source(QStringLiteral("manual.pdf"), randomBytes(5000));
    int asked = 0;
    // An empty answer is what a canceled panel gives. Counting the calls shows that a click opens
    // the panel exactly once.
    m_fileDialogs->answer = [&](const OWFileRequest &) {
        ++asked;
        return OWFileAnswer{userConfirms ? manual : QString()};
    };
    QSignalSpy finished(controller.get(), &OWAttachmentController::copyFinished);
    QSignalSpy added(controller.get(), &OWAttachmentController::attachmentAdded);

    QTest::mouseClick(controller->addButton(), Qt::LeftButton);
    QCOMPARE(asked, 1);
    if (!userConfirms) {
        QVERIFY(!controller->isCopying());
        QCOMPARE(namesOf(controller->dataSource()), QStringList{"warranty.pdf"});
        QCOMPARE(m_context->fetch<Attachment>()->size(), 1);
        return;
    }
    // The copy is still under way when the click returns, and the button stays disabled until it
    // ends, so a second copy cannot be started from it meanwhile.
    QVERIFY(controller->isCopying());
    QVERIFY(!controller->addButton()->isEnabled());
    QVERIFY(finished.wait());
    QCOMPARE(added.size(), 1);
    // The signal carries a pointer to the new attachment. The spy can hand it out because main()
    // registers the pointer type.
    auto *attachment = added.first().first().value<Attachment *>();
    QCOMPARE(attachment->forItem(), item);
    QCOMPARE(readFile(attachment->path()), readFile(manual));
    QCOMPARE(namesOf(controller->dataSource()), (QStringList{"manual.pdf", "warranty.pdf"}));
    // The new attachment is selected after the list is reloaded, although the list held another
    // one before.
    QCOMPARE(controller->selectedAttachment(), attachment);
    QVERIFY(!m_context->hasChanges());
    QVERIFY(controller->addButton()->isEnabled());
    QCOMPARE(controller->copyProgressDialog(), nullptr);
}

void TestAttachments::failedAddAlertsAndChangesNothing_data()
{
    QTest::addColumn<bool>("blockFolder");
    QTest::newRow("source vanished") << false;
    QTest::newRow("Attachments is a file") << true;
}

void TestAttachments::failedAddAlertsAndChangesNothing()
{
    QFETCH(bool, blockFolder);
    Item *item = newItem(QStringLiteral("Dishwasher"));
    QVERIFY(attach(QStringLiteral("warranty.pdf"), item));
    auto controller = makeController(item);
    const QString receipt = source(QStringLiteral("receipt.pdf"), "receipt");
    if (blockFolder) {
        // Move the folder aside and put a file in its place.
        const QString folder = OWAttachmentDataSource::attachmentFolder();
        // The copy attached earlier moves along with the folder, but its record stays in the
        // store, so the list still has one row afterwards.
        QVERIFY(QDir().rename(folder, folder + ".aside"));
        QVERIFY(writeFile(folder, "not a folder"));
    } else {
        // The file vanishes between being chosen and being copied.
        QVERIFY(QFile::remove(receipt));
    }
    m_fileDialogs->answerWith(receipt);
    ScriptedAlerts alerts;
    // Started after the first file has been attached, so the failed attempt's report is the only
    // error line expected.
    OWLogCapture log;
    QSignalSpy finished(controller.get(), &OWAttachmentController::copyFinished);

    controller->addAttachment();
    QVERIFY(finished.wait());
    QCOMPARE(errorLines(log).size(), 1);
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(alerts.alerts.first().message, QStringLiteral("“receipt.pdf” could not be attached."));
    // The user reads the same reason that goes into the log; only the prefix differs.
    QCOMPARE("Error: " + alerts.alerts.first().informativeText, errorLines(log).first());
    QVERIFY(alerts.alerts.first().critical);
    QCOMPARE(m_context->fetch<Attachment>()->size(), 1);
    QCOMPARE(namesOf(controller->dataSource()), QStringList{"warranty.pdf"});
    QVERIFY(!controller->isCopying());
}

void TestAttachments::cancelingTheProgressDialogLeavesNothing()
{
    Item *item = newItem(QStringLiteral("Television"));
    auto controller = makeController(item);
    // 1 MiB is 256 chunks of 4096 bytes, so there is plenty left to copy when Cancel is pressed.
    const QString video = source(QStringLiteral("unboxing.mov"), randomBytes(1 << 20));
    m_fileDialogs->answerWith(video);
    // Hold the copy after its first chunk until the test has pressed Cancel.
    controller->copyChunkSize = 4096;
    // The two semaphores hand control back and forth: the first tells the test that a chunk has
    // been written, the second lets the copy go on.
    QSemaphore reachedFirstChunk, mayContinue;
    // Atomic because the copying thread counts while the test's thread reads the result.
    std::atomic_int chunks = 0;
    // Called on the copying thread, which is why it may block while the test works on the dialog.
    // Only the first chunk waits; later ones would merely be counted.
    controller->copyChunkCopied = [&](qint64) {
        if (chunks++ == 0) {
            reachedFirstChunk.release();
            // The wait ends after ten seconds at the latest, so a test that fails early does not
            // hold the copying thread for ever.
            mayContinue.tryAcquire(1, 10000);
        }
    };
    ScriptedAlerts alerts;
    OWLogCapture log;
    QSignalSpy finished(controller.get(), &OWAttachmentController::copyFinished);
    QSignalSpy added(controller.get(), &OWAttachmentController::attachmentAdded);

    OWPopover *popover = controller->attachmentPopover();
    popover->showRelativeToRect(QRect(200, 200, 40, 20), nullptr, OWPopover::Edge::Below);
    controller->addAttachment();
    QVERIFY(reachedFirstChunk.tryAcquire(1, 10000));
    // The dialog may be deleted when the copy ends. The QPointer turns null in that case, and the
    // check near the end accepts either a deleted or a hidden dialog.
    QPointer<QProgressDialog> progress = controller->copyProgressDialog();
    QVERIFY(progress);
    QCOMPARE(progress->minimumDuration(), 400);
    // What the dialog does once the copy has taken a moment: it shows, and the popover closes.
    progress->show();
    QVERIFY(!popover->isShown());
    auto *cancel = progress->findChild<QPushButton *>();
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    // Cancel has to come before the release. The other way round, the copy could write more chunks
    // before it noticed, and the count of one would not hold.
    cancel->click();
    mayContinue.release();
    QVERIFY(finished.wait());

    QCOMPARE(int(chunks), 1); // it stopped at the next chunk
    QCOMPARE(added.size(), 0);
    QCOMPARE(m_context->fetch<Attachment>()->size(), 0);
    QCOMPARE(controller->tableModel()->rowCount(), 0);
    QCOMPARE(entriesOf(OWAttachmentDataSource::attachmentFolder()), QStringList());
    // Canceling is neither a failure shown to the user nor one written to the log.
    QCOMPARE(alerts.alerts.size(), 0);
    QCOMPARE(errorLines(log).size(), 0);
    QVERIFY(!controller->isCopying());
    QVERIFY(!progress || !progress->isVisible());
    QVERIFY(popover->isShown()); // back where the user left it
}

void TestAttachments::deletingKeepsTheCopy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("selectRow");
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("Delete button") << QStringLiteral("button") << true << true;
    QTest::newRow("Delete key") << QStringLiteral("key") << true << true;
    QTest::newRow("Delete key, cancelled") << QStringLiteral("key") << true << false;
    // The button is disabled while no row is selected, so this row calls the action directly to
    // show that it does nothing, not even ask.
    QTest::newRow("no row selected") << QStringLiteral("action") << false << true;
}

void TestAttachments::deletingKeepsTheCopy()
{
    QFETCH(QString, how);
    QFETCH(bool, selectRow);
    QFETCH(bool, confirmed);
    ScriptedAlerts alerts;
    // Answers are button positions: 0 agrees to the removal and 1 declines. When no row is
    // selected the queued answer is simply left over.
    alerts.answers.enqueue(confirmed ? 0 : 1);
    Item *item = newItem(QStringLiteral("Dishwasher"));
    Attachment *manual = attach(QStringLiteral("manual.pdf"), item, "manual");
    Attachment *receipt = attach(QStringLiteral("receipt.pdf"), item, "receipt");
    QVERIFY(manual && receipt);
    // Taken before the deletion, to find the copy on disk afterwards.
    const QString manualPath = manual->path();
    auto controller = makeController(item);
    QTableView *table = controller->attachmentTable();
    if (selectRow)
        table->selectRow(0);
    QCOMPARE(controller->deleteButton()->isEnabled(), selectRow);

    if (how == "button")
        QTest::mouseClick(controller->deleteButton(), Qt::LeftButton);
    else if (how == "key")
        QTest::keyClick(table, Qt::Key_Delete);
    else
        controller->deleteAttachment();

    // Nothing is removed without the user's yes.
    QCOMPARE(alerts.alerts.size(), selectRow ? 1 : 0);
    if (selectRow)
        QCOMPARE(alerts.alerts.first().message,
                 QStringLiteral("Remove the attachment “manual.pdf”?"));
    if (!selectRow || !confirmed) {
        QCOMPARE(namesOf(controller->dataSource()), (QStringList{"manual.pdf", "receipt.pdf"}));
        QVERIFY(!manual->isDeleted());
        return;
    }
    QVERIFY(manual->isDeleted());
    QCOMPARE(namesOf(controller->dataSource()), QStringList{"receipt.pdf"});
    // Asks the database itself, which shows that the removal was saved and not only made in
    // memory.
    QCOMPARE(m_store->query(QStringLiteral("SELECT group_concat(name) FROM Attachment")).toString(),
             QStringLiteral("receipt.pdf"));
    QCOMPARE(readFile(manualPath), QByteArray("manual"));
    // Both uid folders are still there. Removing an attachment takes away the record only; the
    // file stays and is later offered by the dialog for unused copies.
    QCOMPARE(entriesOf(OWAttachmentDataSource::attachmentFolder()).size(), 2);
}

// MARK: - The preview

void TestAttachments::previewWindowShowsTheFileKind_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<OWPreviewWindow::Kind>("kind");
    QTest::addColumn<QString>("viewName");
    QTest::newRow("png") << "photo.png" << OWPreviewWindow::Kind::Image << "previewImage";
    QTest::newRow("pdf") << "manual.pdf" << OWPreviewWindow::Kind::Pdf << "previewPdf";
    QTest::newRow("txt") << "notes.txt" << OWPreviewWindow::Kind::Text << "previewText";
    // With no extension to go by, the kind has to come from the content.
    QTest::newRow("UTF-8 without extension")
        << "README" << OWPreviewWindow::Kind::Text << "previewText";
    QTest::newRow("bin") << "firmware.bin" << OWPreviewWindow::Kind::Other
                         << "openWithDefaultApplicationButton";
    // The name says PDF, but the content cannot be loaded as one, so the window falls back to
    // offering the default application. A missing file ends the same way.
    QTest::newRow("broken pdf") << "broken.pdf" << OWPreviewWindow::Kind::Other
                                << "openWithDefaultApplicationButton";
    QTest::newRow("missing file") << "gone.txt" << OWPreviewWindow::Kind::Other
                                  << "openWithDefaultApplicationButton";
}

void TestAttachments::previewWindowShowsTheFileKind()
{
    QFETCH(QString, fileName);
    QFETCH(OWPreviewWindow::Kind, kind);
    QFETCH(QString, viewName);
    // "gone.txt" passes through the branches below without being written, which makes it the
    // missing file.
    const QString path = m_files->filePath(fileName);
    if (fileName.endsWith(".png"))
        writePng(path);
    else if (fileName == "manual.pdf")
        writePdf(path);
    else if (fileName == "broken.pdf")
        QVERIFY(writeFile(path, "%PDF-1.4 this is not really a PDF"));
    else if (fileName.endsWith(".bin"))
        QVERIFY(writeFile(path, randomBytes(4096)));
    else if (fileName != "gone.txt")
        QVERIFY(writeFile(path, "Filter: replace every 6 months.\nModell Spülmaschine ✓\n"));

    OWPreviewWindow window(path, QStringLiteral("Preview: %1").arg(fileName));
    // The window is never shown here: its kind, title and view are settled once the constructor
    // has run.
    QCOMPARE(window.kind(), kind);
    QCOMPARE(window.windowTitle(), "Preview: " + fileName);
    QVERIFY(window.findChild<QWidget *>(viewName));
    if (kind == OWPreviewWindow::Kind::Text) {
        auto *text = window.findChild<QPlainTextEdit *>(viewName);
        QVERIFY(text->isReadOnly());
        // Compared with the file decoded as UTF-8, so the umlaut and the check mark must survive
        // as well as the line breaks.
        QCOMPARE(text->toPlainText(), QString::fromUtf8(readFile(path)));
    }
}

void TestAttachments::openWithDefaultApplication()
{
    const QString path = source(QStringLiteral("firmware.bin"), randomBytes(100));
    OWPreviewWindow window(path, QStringLiteral("Preview: firmware.bin"));
    QList<QUrl> opened;
    // Replaces the call that would hand the file to the desktop, so the test starts no other
    // program and can see which URL was meant.
    window.openUrl = [&](const QUrl &url) {
        opened.append(url);
        return true;
    };
    auto *button = window.findChild<QPushButton *>("openWithDefaultApplicationButton");
    QVERIFY(button && button->isEnabled());
    QCOMPARE(button->text(), QStringLiteral("Open with Default Application"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(opened, QList<QUrl>{QUrl::fromLocalFile(path)});
}

void TestAttachments::keysCloseThePreview_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape, image") << "photo.png" << int(Qt::Key_Escape) << false << true;
    QTest::newRow("Space, image") << "photo.png" << int(Qt::Key_Space) << false << true;
    QTest::newRow("letter, text") << "notes.txt" << int(Qt::Key_A) << false << true;
    QTest::newRow("arrow, text") << "notes.txt" << int(Qt::Key_Down) << false << true;
    QTest::newRow("Return, other") << "data.bin" << int(Qt::Key_Return) << false << true;
    // A modifier pressed alone is not taken as a key that closes; it may be the start of a
    // shortcut.
    QTest::newRow("Shift alone") << "notes.txt" << int(Qt::Key_Shift) << false << false;
    // Space also opens the preview from the table. If it is held a little too long, its repeats
    // arrive in the new window and must not close it at once.
    QTest::newRow("held key repeating") << "notes.txt" << int(Qt::Key_Space) << true << false;
}

void TestAttachments::keysCloseThePreview()
{
    QFETCH(QString, fileName);
    QFETCH(int, key);
    QFETCH(bool, autoRepeat);
    QFETCH(bool, closes);
    const QString path = m_files->filePath(fileName);
    if (fileName.endsWith(".png"))
        writePng(path);
    else
        QVERIFY(writeFile(path, fileName.endsWith(".bin") ? randomBytes(512) : "a\nb\nc\n"));
    OWPreviewWindow window(path, QStringLiteral("Preview"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The key goes where the keyboard focus would be: the text view, or the window itself.
    QWidget *target = window.findChild<QPlainTextEdit *>();
    // Images and other files have no text view, so the window receives the key directly.
    if (!target)
        target = &window;
    // Built by hand because QTest::keyClick() offers no way to mark a key press as a repeat.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &press);
    QCOMPARE(window.isVisible(), !closes);
}

void TestAttachments::previewShowsTheSelectedRow()
{
    Item *item = newItem(QStringLiteral("Dishwasher"));
    QVERIFY(attach(QStringLiteral("a-manual.txt"), item, "manual"));
    QVERIFY(attach(QStringLiteral("b-receipt.txt"), item, "receipt"));
    auto controller = makeController(item);
    QTableView *table = controller->attachmentTable();

    // No row selected: nothing opens.
    QVERIFY(!controller->previewButton()->isEnabled());
    // The button is disabled, so the action is called directly to cover the case without a
    // selection.
    controller->togglePreviewPanel();
    QCOMPARE(controller->previewPanel(), nullptr);

    table->selectRow(1);
    QTest::mouseClick(controller->previewButton(), Qt::LeftButton);
    OWPreviewWindow *preview = controller->previewPanel();
    QVERIFY(preview);
    QCOMPARE(preview->windowTitle(), QStringLiteral("Preview: b-receipt.txt"));
    QCOMPARE(preview->filePath(), controller->dataSource().at(1)->path());

    // The open preview follows the selection, where it is.
    const QRect where = preview->geometry();
    table->selectRow(0);
    QVERIFY(controller->previewPanel());
    QCOMPARE(controller->previewPanel()->windowTitle(), QStringLiteral("Preview: a-manual.txt"));
    QCOMPARE(controller->previewPanel()->filePath(), controller->dataSource().at(0)->path());
    QCOMPARE(controller->previewPanel()->geometry(), where);
    table->selectRow(1);
    QCOMPARE(controller->previewPanel()->windowTitle(), QStringLiteral("Preview: b-receipt.txt"));
    // Leaves row 0 selected, so the preview reopened below has to show "a-manual.txt" and not the
    // file it was first opened with.
    table->selectRow(0);

    // The action again closes it; once more opens the row selected now.
    controller->togglePreviewPanel();
    QCOMPARE(controller->previewPanel(), nullptr);
    controller->togglePreviewPanel();
    QVERIFY(controller->previewPanel());
    QCOMPARE(controller->previewPanel()->windowTitle(), QStringLiteral("Preview: a-manual.txt"));
}

void TestAttachments::previewOpensBesideThePopover_data()
{
    QTest::addColumn<QPoint>("anchor"); // as fractions of the screen, in percent
    QTest::newRow("left of the screen") << QPoint(10, 30);
    QTest::newRow("middle") << QPoint(50, 50);
    QTest::newRow("right, low") << QPoint(90, 85);
}

// The popover stays in front; the preview it opens never lies under it.
void TestAttachments::previewOpensBesideThePopover()
{
    QFETCH(QPoint, anchor);
    Item *item = newItem(QStringLiteral("Dishwasher"));
    QVERIFY(attach(QStringLiteral("manual.txt"), item, "manual"));
    auto controller = makeController(item);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Turns percentages into screen coordinates, multiplying before dividing so that integer
    // division does not give 0. On a screen of 800 by 600 starting at 0,0, the anchor 90,85
    // becomes 720,510, close to the lower right corner, where there is little room to the right or
    // below.
    const QPoint at(screen.left() + screen.width() * anchor.x() / 100,
                    screen.top() + screen.height() * anchor.y() / 100);
    OWPopover *popover = controller->attachmentPopover();
    popover->showRelativeToRect(QRect(at, QSize(40, 20)), nullptr, OWPopover::Edge::Below);
    QVERIFY(popover->isShown());
    controller->attachmentTable()->selectRow(0);

    controller->togglePreviewPanel();
    OWPreviewWindow *preview = controller->previewPanel();
    QVERIFY(preview);
    QVERIFY(popover->isShown());
    // The popover is measured with its frame, so the preview may not cover its border either. On
    // failure the preview's position and size are printed.
    QVERIFY2(!preview->geometry().intersects(popover->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(preview->x())
                            .arg(preview->y())
                            .arg(preview->width())
                            .arg(preview->height())));
    // Avoiding the popover must not push the preview off the screen.
    QVERIFY(screen.contains(preview->geometry()));
}

void TestAttachments::keysInThePopover()
{
    Item *item = newItem(QStringLiteral("Dishwasher"));
    QVERIFY(attach(QStringLiteral("manual.txt"), item, "manual"));
    QVERIFY(attach(QStringLiteral("receipt.txt"), item, "receipt"));
    auto controller = makeController(item);
    OWPopover *popover = controller->attachmentPopover();
    popover->showRelativeToRect(QRect(200, 200, 40, 20), nullptr, OWPopover::Edge::Below);
    QTableView *table = controller->attachmentTable();
    table->selectRow(1);

    // Space previews the selected row; the popover stays open.
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(controller->previewPanel());
    QCOMPARE(controller->previewPanel()->windowTitle(), QStringLiteral("Preview: receipt.txt"));
    QVERIFY(popover->isShown());
    // While the preview is open the popover keeps the keyboard: any key closes the preview and
    // does nothing else, not even Delete or Escape.
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(controller->previewPanel(), nullptr);
    // Both attachments remain and no alert was scripted before this point: the Delete key was used
    // up by closing the preview.
    QCOMPARE(controller->dataSource().size(), 2);
    QTest::keyClick(table, Qt::Key_Space);
    QVERIFY(controller->previewPanel());
    QTest::keyClick(table, Qt::Key_Escape);
    QCOMPARE(controller->previewPanel(), nullptr);
    // The same holds for Escape: it closed the preview and did not reach the popover.
    QVERIFY(popover->isShown());
    // With the preview closed, Delete deletes the row, once the user agrees.
    ScriptedAlerts alerts;
    // The answer is queued before the key press, since the question is asked and answered while
    // the key is being handled.
    alerts.answers.enqueue(0);
    QTest::keyClick(table, Qt::Key_Delete);
    QCOMPARE(alerts.alerts.size(), 1);
    QCOMPARE(namesOf(controller->dataSource()), QStringList{"manual.txt"});
}

// Has its own main function because the pointer type must be registered before the tests run:
// QSignalSpy stores the argument of attachmentAdded as a QVariant and needs to know its type.
int main(int argc, char *argv[])
{
    qRegisterMetaType<Attachment *>();
    return runAppTest<TestAttachments>(argc, argv);
}

#include "tst_attachments.moc"
