#include "Fixtures.h"
#include "TestSupport.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/Room.h"
#include "model/StoreSchema.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "portability/OWBackupReader.h"
#include "portability/OWBackupWriter.h"
#include "portability/OWBlockWriter.h"
#include "portability/OWLeftoverFolders.h"
#include "portability/OWSha256.h"
#include "portability/OWStoreRestorer.h"
#include "portability/OWStoreStream.h"
#include "portability/OWStreamingVfs.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <tuple>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// Every row of every table, as text, for comparing two stores.
QStringList dumpStore(const QString &path, const QStringList &skipColumns = {})
{
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly))
        return {QStringLiteral("cannot open")};
    QStringList lines;
    SqliteStatement tables = db.prepare(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    QStringList names;
    while (tables.step())
        names.append(tables.text(0));
    for (const QString &table : names) {
        SqliteStatement rows = db.prepare(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        SqliteStatement columns =
            db.prepare(QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
        QStringList columnNames;
        while (columns.step())
            columnNames.append(columns.text(0));
        while (rows.step()) {
            QStringList values;
            for (int c = 0; c < rows.columnCount(); ++c) {
                if (skipColumns.contains(table + QLatin1Char('.') + columnNames.value(c)))
                    continue;
                values.append(rows.isNull(c) ? QStringLiteral("NULL")
                                             : QString::fromLatin1(rows.blob(c).toHex()));
            }
            lines.append(table + QLatin1Char(':') + values.join(QLatin1Char('|')));
        }
    }
    lines.sort();
    return lines;
}

// Relative path and bytes of every file under `folder`.
QMap<QString, QByteArray> filesUnder(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// Replaces a member of `archive` by `bytes`, recording its size and checksum in the manifest
// as a writer would, so that only the checks behind the checksums see the change.
bool replaceMember(const QString &archive, const QString &member, const QByteArray &bytes)
{
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), 0, nullptr);
    if (!za)
        return false;
    const auto read = [za](const char *name) {
        zip_stat_t stat;
        QByteArray data;
        if (zip_stat(za, name, 0, &stat) != 0)
            return data;
        data.resize(qsizetype(stat.size));
        zip_file_t *file = zip_fopen(za, name, 0);
        if (file) {
            zip_fread(file, data.data(), stat.size);
            zip_fclose(file);
        }
        return data;
    };
    QString why;
    std::optional<OWBackupManifest> manifest =
        OWBackupManifest::fromJson(read("manifest.json"), &why);
    if (!manifest) {
        zip_discard(za);
        return false;
    }
    for (OWBackupMember &entry : manifest->members) {
        if (entry.path == member)
            entry = {member, bytes.size(), OWSha256::hashOf(bytes)};
    }
    static QByteArray keptBytes, keptManifest;
    keptBytes = bytes;
    keptManifest = manifest->toJson();
    const bool replaced = zip_file_add(za, member.toUtf8().constData(),
                                       zip_source_buffer(za, keptBytes.constData(),
                                                         zip_uint64_t(keptBytes.size()), 0),
                                       ZIP_FL_OVERWRITE) >= 0 &&
                          zip_file_add(za, "manifest.json",
                                       zip_source_buffer(za, keptManifest.constData(),
                                                         zip_uint64_t(keptManifest.size()), 0),
                                       ZIP_FL_OVERWRITE) >= 0;
    return zip_close(za) == 0 && replaced;
}

// The archive's store changed by `sql`, run on a copy with SQLite's own shell rules relaxed so
// that the layout itself can be rewritten.
bool alterArchivedStore(const QString &archive, const QString &scratch, const QByteArray &sql)
{
    QTemporaryDir unpacked(scratch + QStringLiteral("/unpack-XXXXXX"));
    zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
    if (!za)
        return false;
    zip_stat_t stat;
    zip_stat(za, "BelvaneData.sqlite", 0, &stat);
    QByteArray store(qsizetype(stat.size), Qt::Uninitialized);
    zip_file_t *file = zip_fopen(za, "BelvaneData.sqlite", 0);
    zip_fread(file, store.data(), stat.size);
    zip_fclose(file);
    zip_discard(za);
    const QString path = unpacked.filePath(QStringLiteral("store.sqlite"));
    writeFile(path, store);
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    char *message = nullptr;
    const bool ran = sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ran)
        qWarning("%s", message);
    sqlite3_free(message);
    sqlite3_close(db);
    return ran && replaceMember(archive, QStringLiteral("BelvaneData.sqlite"), readFile(path));
}

OWBackupProgress noProgress()
{
    return {};
}

// A small inventory: two buildings, items with a photo, tags, a type and two attachments.
struct Inventory
{
    QTemporaryDir dir;
    QString store = dir.filePath(QStringLiteral("app/BelvaneData.sqlite"));
    QString attachments = dir.filePath(QStringLiteral("Attachments"));
    std::unique_ptr<ObjectContext> context;

    Inventory()
    {
        QDir().mkpath(QFileInfo(store).path());
        StoreError error;
        context = ObjectContext::open(store, &error);
        auto *home = Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Home"), .forContext = context.get()});
        auto *cabin = Building::buildingWithDescription(
            {.buildingWithDescription = QStringLiteral("Cabin"), .forContext = context.get()});
        auto *type = context->insertNewObject<Type>();
        type->setName(QStringLiteral("Electronics"));
        auto *tag = context->insertNewObject<Tag>();
        tag->setName(QStringLiteral("insured"));
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        for (int i = 0; i < 5; ++i) {
            auto *item = context->insertNewObject<Item>();
            item->setName(QStringLiteral("Thing %1 — ünï").arg(i));
            item->setValue(19.99 + i);
            item->setInRoom((i % 2 ? cabin : home)->containsRooms().first());
            item->setIsType(type);
            item->addTag(tag);
            item->setUid(QStringLiteral("ITEM%1").arg(i));
            if (i == 0)
                item->setImage(photo);
            if (i < 2) {
                auto *attachment = context->insertNewObject<Attachment>();
                const QString uid = QStringLiteral("ATT%1").arg(i);
                const QString name = i ? QStringLiteral("manual.pdf") : QStringLiteral("réçu.txt");
                attachment->setUid(uid);
                attachment->setName(name);
                attachment->setPath(QDir(attachments).filePath(uid + QLatin1Char('/') + name));
                attachment->setForItem(item);
                writeFile(attachment->path(), QByteArray(1000 + 7000 * i, char('a' + i)));
            }
        }
        writeFile(QDir(attachments).filePath(QStringLiteral("ATT1/notes/more.txt")), "more");
        if (!context->save(&error))
            QTest::qFail("the fixture store could not be saved", __FILE__, __LINE__);
    }
    OWBackupRequest request(const QString &destination) const
    {
        return {store, attachments, destination};
    }
};

} // namespace

class TestBackup : public QObject
{
    Q_OBJECT

private slots:
    void backupHoldsStoreAttachmentsAndManifest();
    void restoreRoundTrip();
    void filesThatCannotBeCarriedAreNamed();
    void leftoversOfDeadProcessesAreRemoved();
    void restoredPathsStayInTheAttachmentsFolder();
    void refusesBadArchives_data();
    void refusesBadArchives();
    void refusesForeignLayouts_data();
    void refusesForeignLayouts();
    void storeChecksStopOnCancelAndTimeLimit();
    void memberLargerThanDeclaredStopsAtFirstByteOver();
    void refusesMemberNamesOutsideItsFolders_data();
    void refusesMemberNamesOutsideItsFolders();
    void cancelLeavesNothingBehind();
    void failedBackupLeavesExistingArchive();
    void damagedStoreMakesNoBackup();
    void putInPlaceKeepsDatedCopies();
    void interruptedSwapIsFinishedOrRolledBack_data();
    void interruptedSwapIsFinishedOrRolledBack();
    void snapshotMatchesStore_data();
    void snapshotMatchesStore();
    void snapshotCanBeCanceledMidway();
    void streamIsTheStoreAsItsTransactionSawIt();
    void streamStopsWhenCanceled();
    void streamingLayerTakesWritesInOrderOnly();
    void unfollowableStreamFallsBackToSnapshotFile();
    void blockWriterReportsFailure();
    void backgroundHashMatchesDirectHash();
};

void TestBackup::backupHoldsStoreAttachmentsAndManifest()
{
    Inventory inventory;
    // A change saved into the write-ahead log, with the store still open, is in the snapshot.
    Item *item = inventory.context->fetch<Item>().value().first();
    item->setName(QStringLiteral("Renamed while open"));
    QVERIFY(inventory.context->save());

    const QString archive = inventory.dir.filePath(QStringLiteral("out/backup.zip"));
    QDir().mkpath(QFileInfo(archive).path());
    QString error;
    OWBackupManifest manifest;
    std::vector<double> reported;
    OWBackupProgress progress{{}, [&](double done) { reported.push_back(done); }};
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), progress, &error, &manifest),
             OWBackupOutcome::Done);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(QFileInfo(archive).size() > 0);
    QCOMPARE(QDir(QFileInfo(archive).path())
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("backup.zip")});
    QVERIFY(!reported.empty());
    QVERIFY(std::is_sorted(reported.begin(), reported.end()));
    QCOMPARE(reported.back(), 1.0);

    QCOMPARE(manifest.buildings, 2);
    QCOMPARE(manifest.rooms, 2);
    QCOMPARE(manifest.items, 5);
    QCOMPARE(manifest.attachments, 2);
    QCOMPARE(manifest.schemaVersion, StoreSchema::currentVersion);
    QStringList paths;
    for (const OWBackupMember &member : manifest.members)
        paths.append(member.path);
    QCOMPARE(paths, (QStringList{QStringLiteral("BelvaneData.sqlite"),
                                 QStringLiteral("Attachments/ATT0/réçu.txt"),
                                 QStringLiteral("Attachments/ATT1/manual.pdf"),
                                 QStringLiteral("Attachments/ATT1/notes/more.txt")}));

    // The archive as another zip reader sees it: the manifest's checksums are the members'.
    int zipError = 0;
    zip_t *za =
        zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zipError);
    QVERIFY(za);
    auto readMember = [za](const QString &name) {
        zip_stat_t st;
        if (zip_stat(za, name.toUtf8().constData(), 0, &st) != 0)
            return QByteArray("missing");
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        zip_file_t *file = zip_fopen_index(za, st.index, 0);
        zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        return bytes;
    };
    const auto parsed =
        OWBackupManifest::fromJson(readMember(QStringLiteral("manifest.json")), &error);
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(parsed->members, manifest.members);
    for (const OWBackupMember &member : parsed->members) {
        const QByteArray bytes = readMember(member.path);
        QCOMPARE(bytes.size(), member.size);
        QCOMPARE(OWSha256::hashOf(bytes), member.sha256);
    }
    QCOMPARE(readMember(QStringLiteral("Attachments/ATT1/notes/more.txt")), QByteArray("more"));
    zip_discard(za);
}

void TestBackup::restoreRoundTrip()
{
    Inventory inventory;
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    inventory.context->close();

    // A second home: nothing there yet.
    QTemporaryDir home;
    const OWStoreLocations live{home.filePath(QStringLiteral("app/BelvaneData.sqlite")),
                                home.filePath(QStringLiteral("Attachments"))};
    QTemporaryDir staging(home.filePath(QStringLiteral(".restore-XXXXXX")));
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Done);
    QCOMPARE(contents.manifest.items, 5);
    QStringList kept;
    QVERIFY2(
        OWStoreRestorer::putInPlace(contents, live, QDateTime::currentDateTime(), &kept, &error),
        qPrintable(error));
    QVERIFY(kept.isEmpty());

    // The same rows, except that attachment paths now name the new home's copies.
    const QStringList skipPath{QStringLiteral("Attachment.path")};
    QCOMPARE(dumpStore(live.storePath, skipPath), dumpStore(inventory.store, skipPath));
    QCOMPARE(filesUnder(live.attachmentsFolder), filesUnder(inventory.attachments));
    auto context = ObjectContext::open(live.storePath, nullptr);
    QVERIFY(context);
    const QList<Attachment *> attachments = context->fetch<Attachment>().value();
    QCOMPARE(attachments.size(), 2);
    for (const Attachment *attachment : attachments) {
        QVERIFY(attachment->path().startsWith(live.attachmentsFolder + QLatin1Char('/')));
        QVERIFY(QFileInfo::exists(attachment->path()));
    }
    Item *photographed = nullptr;
    const QList<Item *> items = context->fetch<Item>().value();
    for (Item *item : items) {
        if (item->hasImage())
            photographed = item;
    }
    QVERIFY(photographed);
    QCOMPARE(photographed->image().size(), QSize(40, 30));
    context->close();

    // Backing the restored inventory up again gives the same contents.
    const QString again = home.filePath(QStringLiteral("again.zip"));
    QCOMPARE(OWBackupWriter::writeBackup({live.storePath, live.attachmentsFolder, again},
                                         noProgress(), &error),
             OWBackupOutcome::Done);
    QTemporaryDir second;
    OWBackupContents secondContents;
    QCOMPARE(OWBackupReader::verifyAndExtract(again, second.path(), noProgress(), &secondContents,
                                              &error),
             OWBackupOutcome::Done);
    QCOMPARE(dumpStore(secondContents.storePath), dumpStore(live.storePath));
    QCOMPARE(filesUnder(secondContents.attachmentsFolder), filesUnder(live.attachmentsFolder));
}

void TestBackup::restoredPathsStayInTheAttachmentsFolder()
{
    Inventory inventory;
    {
        // One attachment points elsewhere on this computer, and its copy is not in the folder.
        auto *foreign = inventory.context->insertNewObject<Attachment>();
        foreign->setUid(QStringLiteral("FOREIGN"));
        foreign->setName(QStringLiteral("passwd"));
        foreign->setPath(QStringLiteral("/etc/passwd"));
        foreign->setForItem(inventory.context->fetch<Item>().value().first());
        auto *odd = inventory.context->insertNewObject<Attachment>();
        odd->setUid(QStringLiteral(".."));
        odd->setName(QStringLiteral(".."));
        odd->setPath(QStringLiteral("/etc"));
        odd->setForItem(inventory.context->fetch<Item>().value().first());
        QVERIFY(inventory.context->save());
    }
    inventory.context->close();
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    QTemporaryDir home;
    const OWStoreLocations live{home.filePath(QStringLiteral("app/BelvaneData.sqlite")),
                                home.filePath(QStringLiteral("Attachments"))};
    QTemporaryDir staging(home.filePath(QStringLiteral(".restore-XXXXXX")));
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Done);
    QVERIFY2(
        OWStoreRestorer::putInPlace(contents, live, QDateTime::currentDateTime(), nullptr, &error),
        qPrintable(error));
    SqliteDatabase db;
    QVERIFY(db.open(live.storePath, SqliteDatabase::OpenMode::ReadOnly));
    SqliteStatement paths = db.prepare(QStringLiteral("SELECT uid, path FROM Attachment"));
    int seen = 0;
    QVERIFY(paths.forEachRow([&] {
        ++seen;
        const QString path = paths.text(1);
        QVERIFY2(QDir::cleanPath(path).startsWith(live.attachmentsFolder + QLatin1Char('/')),
                 qPrintable(path));
        // The foreign ones point where no file is: they show as missing.
        if (paths.text(0) == QLatin1String("FOREIGN") || paths.text(0) == QLatin1String(".."))
            QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
        else
            QVERIFY2(QFileInfo(path).isFile(), qPrintable(path));
    }));
    QCOMPARE(seen, 4);
}

void TestBackup::leftoversOfDeadProcessesAreRemoved()
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    const QString ours = QString::number(QCoreApplication::applicationPid());
    const QStringList names{
        QStringLiteral(".belvane-restore-999999999-aaaaaa"), // its process is gone
        QStringLiteral(".belvane-backup-999999998-bbbbbb"),
        QStringLiteral(".belvane-restore-%1-cccccc").arg(ours), // still at work
        QStringLiteral(".belvane-backup-dddddd"),               // an older build's, fresh
        QStringLiteral(".belvane-restore-eeeeee"),              // an older build's, old
        QStringLiteral("Backups")};
    for (const QString &name : names)
        QVERIFY(writeFile(folder.filePath(name + QStringLiteral("/Attachments/x/file")), "x"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QVERIFY(QFileInfo(folder.filePath(names[4])).lastModified().secsTo(now) < 3600);
    QCOMPARE(OWLeftoverFolders::removeDead(folder.path(), now.addSecs(2 * 3600)), 2);
    QCOMPARE(OWLeftoverFolders::removeDead(folder.path(), now.addDays(2)), 2);
    QCOMPARE(folder.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
             (QStringList{names[2], QStringLiteral("Backups")}));
    // The templates name this process.
    QVERIFY(QFileInfo(OWLeftoverFolders::backupTemplate(folder.path()))
                .fileName()
                .startsWith(QStringLiteral(".belvane-backup-%1-").arg(ours)));
}

void TestBackup::refusesBadArchives_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("expected");
    QTest::newRow("truncated") << "truncate"
                               << "not a Belvane backup, or it is damaged";
    QTest::newRow("one byte altered") << "flip"
                                      << "damaged";
    QTest::newRow("not an archive") << "text"
                                    << "not a Belvane backup";
    QTest::newRow("foreign SQLite file") << "foreign"
                                         << "does not hold a Belvane inventory";
    QTest::newRow("newer schema") << "newer"
                                  << "newer version of Belvane";
    QTest::newRow("no manifest") << "nomanifest"
                                 << "no manifest";
    QTest::newRow("member not in manifest") << "extra"
                                            << "not in its manifest";
    QTest::newRow("damaged store") << "corrupt"
                                   << "integrity check";
}

void TestBackup::refusesBadArchives()
{
    QFETCH(QString, damage);
    QFETCH(QString, expected);
    Inventory inventory;
    inventory.context->close();
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    if (damage == QLatin1String("foreign")) {
        const QString foreign = inventory.dir.filePath(QStringLiteral("foreign.sqlite"));
        SqliteDatabase db;
        QVERIFY(db.open(foreign, SqliteDatabase::OpenMode::ReadWriteCreate));
        QVERIFY(db.exec(QStringLiteral("CREATE TABLE t(x); INSERT INTO t VALUES (1);")));
        db.close();
        QCOMPARE(OWBackupWriter::writeBackup({foreign, {}, archive}, noProgress(), &error),
                 OWBackupOutcome::Done);
    } else {
        if (damage == QLatin1String("newer")) {
            SqliteDatabase db;
            QVERIFY(db.open(inventory.store, SqliteDatabase::OpenMode::ReadWrite));
            QVERIFY(db.exec(QStringLiteral("PRAGMA user_version = 99")));
        }
        QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
                 OWBackupOutcome::Done);
        // The writer makes no backup of a damaged store: the damage is done to the archive's.
        if (damage == QLatin1String("corrupt"))
            QVERIFY(alterArchivedStore(archive, inventory.dir.path(),
                                       "PRAGMA writable_schema = ON; UPDATE sqlite_master SET "
                                       "rootpage = 2 WHERE name = 'Item';"));
    }
    QByteArray bytes = readFile(archive);
    if (damage == QLatin1String("truncate")) {
        bytes.truncate(bytes.size() * 2 / 3);
    } else if (damage == QLatin1String("flip")) {
        bytes[bytes.size() / 3] = char(bytes[bytes.size() / 3] ^ 0x01);
    } else if (damage == QLatin1String("text")) {
        bytes = "just some text\n";
    }
    QFile::remove(archive);
    QVERIFY(writeFile(archive, bytes));
    if (damage == QLatin1String("nomanifest") || damage == QLatin1String("extra")) {
        zip_t *za = zip_open(QFile::encodeName(archive).constData(), 0, nullptr);
        QVERIFY(za);
        if (damage == QLatin1String("nomanifest")) {
            zip_delete(za, zip_uint64_t(zip_name_locate(za, "manifest.json", 0)));
        } else {
            static const char extra[] = "surprise";
            zip_file_add(za, "Attachments/X/extra.txt",
                         zip_source_buffer(za, extra, sizeof extra, 0), 0);
        }
        QCOMPARE(zip_close(za), 0);
    }

    QTemporaryDir staging;
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Failed);
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY(contents.storePath.isEmpty());
}

void TestBackup::refusesForeignLayouts_data()
{
    QTest::addColumn<QByteArray>("sql");
    QTest::addColumn<QString>("expected");
    QTest::newRow("missing table")
        << QByteArray("DROP TABLE SmartCollection;") << "lacks the table “SmartCollection”";
    QTest::newRow("recursive view")
        << QByteArray("DROP TABLE Building; CREATE VIEW Building AS WITH RECURSIVE n(x) AS "
                      "(SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS id FROM n;")
        << "“Building” is a view, not a table";
    QTest::newRow("booby-trapped trigger")
        << QByteArray("CREATE TRIGGER wipe AFTER UPDATE ON Item BEGIN DELETE FROM Item; END;")
        << "trigger “wipe” that Belvane does not make";
    QTest::newRow("extra view") << QByteArray("CREATE VIEW everything AS SELECT * FROM Item;")
                                << "view “everything” that Belvane does not make";
    QTest::newRow("missing index")
        << QByteArray("DROP INDEX Item_inRoom;") << "lacks the index “Item_inRoom”";
    QTest::newRow("missing column") << QByteArray("ALTER TABLE Room DROP COLUMN icon;")
                                    << "table “Room” lacks the column “icon”";
    QTest::newRow("extra column") << QByteArray("ALTER TABLE Tag ADD COLUMN secret TEXT;")
                                  << "column “secret” that Belvane does not make";
    QTest::newRow("index on another column")
        << QByteArray("DROP INDEX Item_isType; CREATE INDEX Item_isType ON Item (name);")
        << "index “Item_isType” is defined differently";
    QTest::newRow("older version, newer layout")
        << QByteArray("PRAGMA user_version = 1;") << "an index “Attachment_forItem” that Belvane";
}

void TestBackup::refusesForeignLayouts()
{
    QFETCH(QByteArray, sql);
    QFETCH(QString, expected);
    Inventory inventory;
    inventory.context->close();
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    QVERIFY(alterArchivedStore(archive, inventory.dir.path(), sql));

    QTemporaryDir staging;
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Failed);
    QVERIFY2(error.contains(expected), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("Choose another backup")), qPrintable(error));
    QVERIFY(contents.storePath.isEmpty());
    // Nothing of the archive ran: the staged store still holds every item.
    SqliteDatabase staged;
    QVERIFY(staged.open(staging.filePath(QStringLiteral("BelvaneData.sqlite")),
                        SqliteDatabase::OpenMode::ReadOnly));
    QCOMPARE(staged.scalar(QStringLiteral("SELECT count(*) FROM Item")).toLongLong(), 5);
}

void TestBackup::storeChecksStopOnCancelAndTimeLimit()
{
    Inventory inventory;
    inventory.context->close();
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    QTemporaryDir staging;
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Done);
    const auto limit = std::chrono::minutes(1);
    int questions = 0;
    const OWBackupProgress counting{[&] { return ++questions < 0; }, {}};
    QCOMPARE(
        OWBackupReader::verifyStore(contents.storePath, contents.manifest, counting, limit, &error),
        OWBackupOutcome::Done);
    // Asked while the queries run, not only once after each of the seven.
    QVERIFY2(questions > 7, qPrintable(QString::number(questions)));
    // A cancel stops the checks wherever it comes.
    for (int cancelAfter : {0, 1, questions / 3, questions / 2, questions - 1}) {
        int asked = 0;
        const OWBackupProgress progress{[&] { return asked++ >= cancelAfter; }, {}};
        QCOMPARE(OWBackupReader::verifyStore(contents.storePath, contents.manifest, progress, limit,
                                             &error),
                 OWBackupOutcome::Canceled);
    }
    error.clear();
    QCOMPARE(OWBackupReader::verifyStore(contents.storePath, contents.manifest, noProgress(),
                                         std::chrono::milliseconds(0), &error),
             OWBackupOutcome::Failed);
    QVERIFY2(error.contains(QStringLiteral("could not be checked within")), qPrintable(error));
}

void TestBackup::memberLargerThanDeclaredStopsAtFirstByteOver()
{
    Inventory inventory;
    inventory.context->close();
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    // 64 MiB of zeros (a few kilobytes packed) that the manifest and both zip headers call
    // ten bytes long.
    const QString member = QStringLiteral("Attachments/ATT1/manual.pdf");
    QVERIFY(replaceMember(archive, member, QByteArray(64 << 20, '\0')));
    QByteArray bytes = readFile(archive);
    const QByteArray name = member.toUtf8();
    int patched = 0;
    for (const auto &[signature, sizeAt, nameAt] :
         {std::tuple{QByteArray("PK\x01\x02", 4), 24, 46},
          std::tuple{QByteArray("PK\x03\x04", 4), 22, 30}}) {
        for (qsizetype at = bytes.indexOf(signature); at >= 0;
             at = bytes.indexOf(signature, at + 1)) {
            if (bytes.mid(at + nameAt, name.size()) != name)
                continue;
            const char ten[4] = {10, 0, 0, 0};
            bytes.replace(at + sizeAt, 4, ten, 4);
            ++patched;
        }
    }
    QCOMPARE(patched, 2);
    QByteArray manifest;
    {
        zip_t *za = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, nullptr);
        QVERIFY(za);
        zip_stat_t stat;
        QCOMPARE(zip_stat(za, "manifest.json", 0, &stat), 0);
        manifest.resize(qsizetype(stat.size));
        zip_file_t *file = zip_fopen(za, "manifest.json", 0);
        QVERIFY(file);
        zip_fread(file, manifest.data(), stat.size);
        zip_fclose(file);
        zip_discard(za);
    }
    QString why;
    std::optional<OWBackupManifest> parsed = OWBackupManifest::fromJson(manifest, &why);
    QVERIFY(parsed);
    QFile::remove(archive);
    QVERIFY(writeFile(archive, bytes));
    for (OWBackupMember &entry : parsed->members) {
        if (entry.path == member)
            entry.size = 10;
    }
    // The manifest keeps its own size in the headers, so it is rewritten through libzip.
    {
        zip_t *za = zip_open(QFile::encodeName(archive).constData(), 0, nullptr);
        QVERIFY(za);
        static QByteArray json;
        json = parsed->toJson();
        QVERIFY(zip_file_add(za, "manifest.json",
                             zip_source_buffer(za, json.constData(), zip_uint64_t(json.size()), 0),
                             ZIP_FL_OVERWRITE) >= 0);
        QCOMPARE(zip_close(za), 0);
    }

    QTemporaryDir staging;
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Failed);
    QVERIFY2(error.contains(member), qPrintable(error));
    const QFileInfo unpacked(staging.filePath(member));
    QVERIFY2(unpacked.size() <= 11, qPrintable(QString::number(unpacked.size())));
}

void TestBackup::refusesMemberNamesOutsideItsFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("acceptable");
    QTest::newRow("store") << "BelvaneData.sqlite" << true;
    QTest::newRow("attachment") << "Attachments/ABC/file.pdf" << true;
    QTest::newRow("attachment folder") << "Attachments/ABC/" << true;
    QTest::newRow("parent") << "Attachments/../../evil" << false;
    QTest::newRow("absolute") << "/etc/passwd" << false;
    QTest::newRow("backslash") << "Attachments\\..\\evil" << false;
    QTest::newRow("elsewhere") << "Other/file" << false;
    QTest::newRow("bare folder") << "Attachments/" << false;
    QTest::newRow("dot") << "Attachments/./x" << false;
}

void TestBackup::refusesMemberNamesOutsideItsFolders()
{
    QFETCH(QString, name);
    QFETCH(bool, acceptable);
    QCOMPARE(OWBackupReader::isAcceptableMemberName(name), acceptable);
}

void TestBackup::cancelLeavesNothingBehind()
{
    Inventory inventory;
    const QString folder = inventory.dir.filePath(QStringLiteral("out"));
    QDir().mkpath(folder);
    const QString archive = QDir(folder).filePath(QStringLiteral("backup.zip"));
    for (int cancelAfter : {0, 1, 3}) {
        int asked = 0;
        OWBackupProgress progress{[&] { return asked++ >= cancelAfter; }, {}};
        QString error;
        QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), progress, &error),
                 OWBackupOutcome::Canceled);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }
}

void TestBackup::failedBackupLeavesExistingArchive()
{
    Inventory inventory;
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QVERIFY(writeFile(archive, "an older backup"));
    OWBackupRequest request = inventory.request(archive);
    request.storePath = inventory.dir.filePath(QStringLiteral("missing.sqlite"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(request, noProgress(), &error), OWBackupOutcome::Failed);
    QVERIFY(!error.isEmpty());
    QCOMPARE(readFile(archive), QByteArray("an older backup"));
}

void TestBackup::damagedStoreMakesNoBackup()
{
    Inventory inventory;
    inventory.context->close();
    // One key of an index is wrong: only the full check sees it.
    QVERIFY(changeIndexKey(inventory.store, QStringLiteral("Item_inRoom")));
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QVERIFY(writeFile(archive, "an older backup"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Failed);
    QVERIFY2(error.contains(QStringLiteral("is damaged")) &&
                 error.contains(QStringLiteral("Item_inRoom")),
             qPrintable(error));
    QCOMPARE(readFile(archive), QByteArray("an older backup"));
}

void TestBackup::filesThatCannotBeCarriedAreNamed()
{
    Inventory inventory;
    const QByteArray folder = QFile::encodeName(inventory.attachments + QStringLiteral("/ATT1"));
    // A Latin-1 name from another system, a link out of the folder, a link to one of ours, a
    // pipe.
    const int fd = ::open((folder + "/caf\xe9.txt").constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "latin", 5), ssize_t(5));
    ::close(fd);
    const QString outside = inventory.dir.filePath(QStringLiteral("private.txt"));
    QVERIFY(writeFile(outside, "private"));
    QVERIFY(QFile::link(outside, inventory.attachments + QStringLiteral("/ATT1/out.txt")));
    QVERIFY(QFile::link(inventory.attachments + QStringLiteral("/ATT1/manual.pdf"),
                        inventory.attachments + QStringLiteral("/ATT1/same.pdf")));
    QCOMPARE(::mkfifo((folder + "/pipe").constData(), 0600), 0);

    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    OWBackupManifest manifest;
    QCOMPARE(
        OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error, &manifest),
        OWBackupOutcome::Done);
    QCOMPARE(manifest.leftOut,
             (QStringList{QStringLiteral("ATT1/caf\\xe9.txt"), QStringLiteral("ATT1/out.txt"),
                          QStringLiteral("ATT1/pipe")}));
    QStringList paths;
    for (const OWBackupMember &member : std::as_const(manifest.members))
        paths.append(member.path);
    QVERIFY(paths.contains(QStringLiteral("Attachments/ATT1/same.pdf")));
    QVERIFY(!paths.contains(QStringLiteral("Attachments/ATT1/out.txt")));
    QVERIFY(!paths.contains(QStringLiteral("Attachments/ATT1/pipe")));
    QCOMPARE(paths.size(), 5); // the store, the three copies of before and the link to ours
}

void TestBackup::putInPlaceKeepsDatedCopies()
{
    Inventory inventory;
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    // Changes after the backup: they are kept in the dated copy, not in the restored store.
    Item *item = inventory.context->fetch<Item>().value().first();
    item->setName(QStringLiteral("After the backup"));
    QVERIFY(inventory.context->save());
    writeFile(QDir(inventory.attachments).filePath(QStringLiteral("NEW/new.txt")), "new");
    const QStringList before = dumpStore(inventory.store);
    inventory.context->close();

    QTemporaryDir staging(inventory.dir.filePath(QStringLiteral(".restore-XXXXXX")));
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Done);
    const QDateTime now(QDate(2026, 5, 1), QTime(9, 30));
    QStringList kept;
    QVERIFY2(OWStoreRestorer::putInPlace(contents, {inventory.store, inventory.attachments}, now,
                                         &kept, &error),
             qPrintable(error));
    const QString keptStore =
        inventory.dir.filePath(QStringLiteral("app/BelvaneData before restore 2026-05-01 "
                                              "09.30.00.sqlite"));
    const QString keptAttachments =
        inventory.dir.filePath(QStringLiteral("Attachments before restore 2026-05-01 09.30.00"));
    QCOMPARE(kept, (QStringList{keptStore, keptAttachments}));
    QCOMPARE(dumpStore(keptStore), before);
    QCOMPARE(readFile(keptAttachments + QStringLiteral("/NEW/new.txt")), QByteArray("new"));
    QVERIFY(!QFileInfo::exists(inventory.attachments + QStringLiteral("/NEW")));
    QVERIFY(QFileInfo::exists(inventory.attachments + QStringLiteral("/ATT1/manual.pdf")));
    auto context = ObjectContext::open(inventory.store, nullptr);
    QVERIFY(context);
    QStringList names;
    const QList<Item *> items = context->fetch<Item>().value();
    for (const Item *restored : items)
        names.append(restored->name());
    QVERIFY(!names.contains(QStringLiteral("After the backup")));
    QCOMPARE(names.size(), 5);
}

void TestBackup::interruptedSwapIsFinishedOrRolledBack_data()
{
    QTest::addColumn<int>("moves");
    QTest::addColumn<bool>("stagingLost");
    QTest::addColumn<int>("outcome");
    // The swap is four renames: store and attachments aside, then the restored ones in.
    for (int moves = 0; moves <= 4; ++moves)
        QTest::addRow("killed after %d renames", moves)
            << moves << false << int(OWStoreRestorer::Recovery::Completed);
    QTest::newRow("staging gone after one rename")
        << 1 << true << int(OWStoreRestorer::Recovery::RolledBack);
    QTest::newRow("staging gone after three renames")
        << 3 << true << int(OWStoreRestorer::Recovery::RolledBack);
}

void TestBackup::interruptedSwapIsFinishedOrRolledBack()
{
    QFETCH(int, moves);
    QFETCH(bool, stagingLost);
    QFETCH(int, outcome);
    Inventory inventory;
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    QString error;
    QCOMPARE(OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error),
             OWBackupOutcome::Done);
    inventory.context->fetch<Item>().value().first()->setName(QStringLiteral("After the backup"));
    QVERIFY(inventory.context->save());
    writeFile(QDir(inventory.attachments).filePath(QStringLiteral("NEW/new.txt")), "new");
    const QStringList current = dumpStore(inventory.store);
    inventory.context->close();

    QTemporaryDir staging(inventory.dir.filePath(QStringLiteral(".restore-XXXXXX")));
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Done);
    const QStringList restored = dumpStore(contents.storePath);
    QVERIFY(restored != current);
    const OWStoreLocations live{inventory.store, inventory.attachments};
    OWStoreRestorer::interruptNextSwapForTesting(moves);
    QVERIFY(!OWStoreRestorer::putInPlace(contents, live, QDateTime::currentDateTime(), nullptr,
                                         &error));
    QVERIFY(QFileInfo::exists(OWStoreRestorer::journalPath(live)));
    if (stagingLost) // what a clean-up of leftovers would have done
        QVERIFY(staging.remove());

    const OWStoreRestorer::Recovery recovery = OWStoreRestorer::finishInterruptedSwap(live);
    QCOMPARE(int(recovery.outcome), outcome);
    QVERIFY(!QFileInfo::exists(OWStoreRestorer::journalPath(live)));
    if (outcome == OWStoreRestorer::Recovery::Completed) {
        QCOMPARE(dumpStore(inventory.store), restored);
        QVERIFY(QFileInfo::exists(inventory.attachments + QStringLiteral("/ATT1/manual.pdf")));
        QVERIFY(!QFileInfo::exists(inventory.attachments + QStringLiteral("/NEW")));
        // What was there before is kept, whole.
        const QStringList keptStores =
            QFileInfo(inventory.store)
                .dir()
                .entryList({QStringLiteral("BelvaneData before restore *.sqlite")});
        QCOMPARE(keptStores.size(), 1);
        QCOMPARE(dumpStore(QFileInfo(inventory.store).dir().filePath(keptStores.first())), current);
    } else {
        QCOMPARE(dumpStore(inventory.store), current);
        QCOMPARE(readFile(inventory.attachments + QStringLiteral("/NEW/new.txt")),
                 QByteArray("new"));
    }
    // Nothing more to do the next time.
    QCOMPARE(int(OWStoreRestorer::finishInterruptedSwap(live).outcome),
             int(OWStoreRestorer::Recovery::NothingToDo));
}

namespace {

// A store of `rows` rows of `blobBytes` random bytes each, in write-ahead-log mode and kept
// open, so that its last change is still in the log when the snapshot is taken.
struct WalStore
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("store.sqlite"));
    std::unique_ptr<sqlite3, int (*)(sqlite3 *)> db{nullptr, sqlite3_close_v2};
    QString error;

    WalStore(int rows, int blobBytes)
    {
        sqlite3 *raw = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &raw);
        db.reset(raw);
        const QByteArray sql =
            QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE t(x); "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < %2) INSERT INTO t SELECT randomblob(%1) FROM n; "
                           "UPDATE t SET x = randomblob(10) WHERE rowid = 1;")
                .arg(blobBytes)
                .arg(rows)
                .toUtf8();
        char *message = nullptr;
        if (sqlite3_exec(raw, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK)
            error = QString::fromUtf8(message);
        sqlite3_free(message);
    }
};

// Reads `stream` to its end into a file; how it ended.
OWStoreStream::Status streamToFile(OWStoreStream &stream, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return OWStoreStream::Status::Failed;
    stream.start();
    QByteArray block;
    while (stream.next(&block)) {
        if (file.write(block) != block.size())
            return OWStoreStream::Status::Failed;
    }
    return stream.status();
}

qint64 rowsOf(const QString &store)
{
    SqliteDatabase db;
    if (!db.open(store, SqliteDatabase::OpenMode::ReadOnly))
        return -1;
    SqliteStatement count = db.prepare(QStringLiteral("SELECT count(*) FROM t"));
    return count.step() ? count.int64(0) : -1;
}

} // namespace

void TestBackup::snapshotMatchesStore_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("blobBytes");
    QTest::addColumn<bool>("streamed");
    QTest::addColumn<bool>("checkpointed"); // nothing left in the log: the first page is read
                                            // from the main file
    for (const bool streamed : {false, true}) {
        const char *way = streamed ? "streamed: " : "to a file: ";
        QTest::addRow("%sone page of data", way) << 3 << 100 << streamed << false;
        QTest::addRow("%sseveral gathered writes", way) << 400 << 20000 << streamed << false;
        QTest::addRow("%srows spilling into overflow pages", way)
            << 50 << 300000 << streamed << false;
        QTest::addRow("%severything checkpointed", way) << 400 << 20000 << streamed << true;
    }
}

void TestBackup::snapshotMatchesStore()
{
    QFETCH(int, rows);
    QFETCH(int, blobBytes);
    QFETCH(bool, streamed);
    QFETCH(bool, checkpointed);
    WalStore wal(rows, blobBytes);
    QVERIFY2(wal.error.isEmpty(), qPrintable(wal.error));
    if (checkpointed)
        QCOMPARE(sqlite3_exec(wal.db.get(), "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr,
                              nullptr),
                 SQLITE_OK);
    QCOMPARE(QFileInfo(wal.path + QStringLiteral("-wal")).size() > 0, !checkpointed);
    const QString &store = wal.path;
    const QString snapshot = wal.dir.filePath(QStringLiteral("snapshot.sqlite"));
    if (streamed) {
        OWStoreStream stream(store);
        QVERIFY(stream.open());
        QCOMPARE(streamToFile(stream, snapshot), OWStoreStream::Status::Complete);
        QCOMPARE(QFileInfo(snapshot).size(), stream.facts().size);
    } else {
        std::vector<double> reported;
        QString error;
        QCOMPARE(OWBackupWriter::snapshotStore(
                     store, snapshot, {{}, [&](double done) { reported.push_back(done); }}, &error),
                 OWBackupOutcome::Done);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
        QCOMPARE(reported.back(), 1.0);
    }
    // A self-contained file holding every row, the one still in the log included.
    QVERIFY(!QFileInfo::exists(snapshot + QStringLiteral("-wal")));
    QCOMPARE(dumpStore(snapshot), dumpStore(store));
    SqliteDatabase db;
    QVERIFY(db.open(snapshot, SqliteDatabase::OpenMode::ReadOnly));
    SqliteStatement check = db.prepare(QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(check.step());
    QCOMPARE(check.text(0), QStringLiteral("ok"));
    SqliteStatement mode = db.prepare(QStringLiteral("PRAGMA journal_mode"));
    QVERIFY(mode.step());
    QCOMPARE(mode.text(0), QStringLiteral("delete"));
}

void TestBackup::snapshotCanBeCanceledMidway()
{
    WalStore wal(400, 20000);
    QVERIFY2(wal.error.isEmpty(), qPrintable(wal.error));
    // Canceled once some of the copy has reached the file.
    bool started = false;
    OWBackupProgress progress{[&] { return started; }, [&](double done) { started = done > 0; }};
    QString error;
    QCOMPARE(OWBackupWriter::snapshotStore(
                 wal.path, wal.dir.filePath(QStringLiteral("snapshot.sqlite")), progress, &error),
             OWBackupOutcome::Canceled);
    QVERIFY(started);
}

void TestBackup::streamIsTheStoreAsItsTransactionSawIt()
{
    WalStore wal(400, 20000);
    QVERIFY2(wal.error.isEmpty(), qPrintable(wal.error));
    const QStringList before = dumpStore(wal.path);
    OWStoreStream stream(wal.path);
    QVERIFY(stream.open());
    // The application saves meanwhile: the store grows, and its first page changes in the log.
    char *message = nullptr;
    QCOMPARE(sqlite3_exec(wal.db.get(),
                          "INSERT INTO t SELECT randomblob(5000) FROM t LIMIT 300; "
                          "CREATE TABLE later(y)",
                          nullptr, nullptr, &message),
             SQLITE_OK);
    sqlite3_free(message);
    const QString copy = wal.dir.filePath(QStringLiteral("copy.sqlite"));
    QCOMPARE(streamToFile(stream, copy), OWStoreStream::Status::Complete);
    QCOMPARE(stream.facts().size, QFileInfo(copy).size());
    QCOMPARE(dumpStore(copy), before);
    QCOMPARE(rowsOf(wal.path), 700);
}

void TestBackup::streamStopsWhenCanceled()
{
    WalStore wal(400, 20000);
    QVERIFY2(wal.error.isEmpty(), qPrintable(wal.error));
    OWStoreStream stream(wal.path);
    QVERIFY(stream.open());
    stream.start();
    QByteArray block;
    QVERIFY(stream.next(&block)); // the first page
    QVERIFY(stream.next(&block));
    stream.cancel();
    QVERIFY(!stream.next(&block));
    QCOMPARE(stream.status(), OWStoreStream::Status::Canceled);
    // The copy's thread ends although nobody reads what it was still making.
}

void TestBackup::streamingLayerTakesWritesInOrderOnly()
{
    constexpr int page = 512;
    QByteArray emitted;
    bool accept = true;
    OWStreamingVfs layer(page, [&](const char *data, qint64 size) {
        emitted.append(data, qsizetype(size));
        return accept;
    });
    QVERIFY(layer.name());
    const QByteArray second(page, 'b');
    const QByteArray fourth(page, 'd');
    QByteArray first(page, 'a');
    first[18] = 2;
    first[19] = 2;
    QCOMPARE(layer.write(second.constData(), page, page), SQLITE_OK);
    // A page the copy skips is a hole of zeros, as in a new file.
    QCOMPARE(layer.write(fourth.constData(), page, 3 * page), SQLITE_OK);
    QCOMPARE(emitted, second + QByteArray(page, '\0') + fourth);
    QCOMPARE(layer.fileSize(), 4 * page);
    // The first page is kept, and reads back, unmarked as write-ahead-log only when fetched.
    QCOMPARE(layer.write(first.constData(), page, 0), SQLITE_OK);
    QByteArray header(100, 'x');
    QCOMPARE(layer.read(header.data(), 100, 0), SQLITE_OK);
    QCOMPARE(header, first.left(100));
    QCOMPARE(layer.firstPage().mid(18, 2), QByteArray("\x01\x01"));
    QCOMPARE(layer.firstPage().mid(20), first.mid(20));
    // Past the end reads as a short read of zeros.
    QByteArray past(page, 'x');
    QCOMPARE(layer.read(past.data(), page, 4 * page), SQLITE_IOERR_SHORT_READ);
    QCOMPARE(past, QByteArray(page, '\0'));
    QVERIFY(!layer.failed());
    // Growing by truncation is emitted as zeros at the end.
    QCOMPARE(layer.truncate(5 * page), SQLITE_OK);
    QVERIFY(layer.finish());
    QCOMPARE(layer.size(), 5 * page);
    QCOMPARE(emitted.size(), 4 * page);
    QVERIFY(emitted.endsWith(QByteArray(page, '\0')));

    // What went to the stream cannot be rewritten, read back or cut off.
    QCOMPARE(layer.write(second.constData(), page, page), SQLITE_IOERR_WRITE);
    QVERIFY(layer.failed());
    QByteArray back(page, 'x');
    QCOMPARE(layer.read(back.data(), page, 2 * page), SQLITE_IOERR_READ);
    QCOMPARE(layer.truncate(2 * page), SQLITE_IOERR_TRUNCATE);
    QCOMPARE(emitted.size(), 4 * page);

    // A sink that refuses ends the copy.
    accept = false;
    QCOMPARE(layer.write(fourth.constData(), page, 5 * page), SQLITE_INTERRUPT);
}

void TestBackup::unfollowableStreamFallsBackToSnapshotFile()
{
    Inventory inventory;
    const QString archive = inventory.dir.filePath(QStringLiteral("backup.zip"));
    bool streamTried = false;
    OWBackupWriter::streamHookForTests() = [&](OWStoreStream &stream) {
        streamTried = true;
        // As if the copy wrote another first page than expected.
        QByteArray wrong = OWStoreStream::expectedFirstPage(QByteArray(4096, '\0'), 1);
        stream.replaceExpectedFirstPage(wrong);
    };
    QString error;
    const OWBackupOutcome outcome =
        OWBackupWriter::writeBackup(inventory.request(archive), noProgress(), &error);
    OWBackupWriter::streamHookForTests() = {};
    QCOMPARE(outcome, OWBackupOutcome::Done);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(streamTried);
    QTemporaryDir staging;
    OWBackupContents contents;
    QCOMPARE(
        OWBackupReader::verifyAndExtract(archive, staging.path(), noProgress(), &contents, &error),
        OWBackupOutcome::Done);
    QCOMPARE(contents.manifest.items, 5);
    QCOMPARE(dumpStore(contents.storePath), dumpStore(inventory.store));
    // Nothing of either attempt is left beside the archive.
    QStringList left =
        QDir(inventory.dir.path())
            .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot);
    left.sort();
    QCOMPARE(left, QStringList({QStringLiteral("Attachments"), QStringLiteral("app"),
                                QStringLiteral("backup.zip")}));
}

void TestBackup::blockWriterReportsFailure()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("file"));
    QVERIFY(writeFile(path, "abc"));
    {
        // Written in any order, read back in place.
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY);
        OWBlockWriter writer(fd);
        writer.write(4, QByteArray("world"));
        writer.write(0, QByteArray("hey "));
        QCOMPARE(writer.drain(), 0);
        ::close(fd);
        QCOMPARE(readFile(path), QByteArray("hey world"));
    }
    {
        // A file that cannot be written: the failure is told, and nothing after it is written.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        OWBlockWriter writer(fd);
        writer.write(0, QByteArray("lost"));
        QCOMPARE(writer.drain(), EBADF);
        QCOMPARE(writer.error(), EBADF);
        ::close(fd);
        QCOMPARE(readFile(path), QByteArray("hey world"));
    }
}

void TestBackup::backgroundHashMatchesDirectHash()
{
    QByteArray all;
    OWBackgroundSha256 background;
    for (int i = 0; i < 40; ++i) {
        QByteArray block(1000 + 37 * i, char('a' + i % 26));
        all += block;
        background.addBlock(block);
        block.fill('x'); // the caller's copy changes; the queued one does not
    }
    QCOMPARE(background.hexDigest(), OWSha256::hashOf(all));
    OWBackgroundSha256 empty;
    QCOMPARE(empty.hexDigest(), OWSha256::hashOf({}));
}

QTEST_GUILESS_MAIN(TestBackup)
#include "tst_backup.moc"
