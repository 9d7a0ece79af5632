// The import of version-one data: a folder tree that the suite writes itself (XML and binary
// property lists, photos, attached files, unicode names, broken files and references crafted
// to reach outside the folder) is read into a building, and the store is compared with what
// the records say.

#include "Fixtures.h"
#include "TestSupport.h"
#include "content/OWFirstLaunchActions.h"
#include "content/OWLegacyValueParser.h"
#include "content/OWVersionOneFolder.h"
#include "content/OWVersionOneTransfer.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWFormatting.h"
#include "model/OWLog.h"
#include "model/OWPropertyList.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/SqliteDatabase.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <unicode/locid.h>

#include <dirent.h>
#include <sys/stat.h>

#include <functional>

using PL = OWPropertyList::Format;

namespace {

// --- Writing the fixture -------------------------------------------------------------------

bool writePlist(const QString &path, const QVariant &value, PL format = PL::Xml)
{
    // The parent folders are made first, so a caller can name a file in a subfolder that does not
    // exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return OWPropertyList::writeFile(path, value, format);
}

// A picture with some detail in it, so that it does not compress to nothing.
QImage picture(const QSize &size, QColor color)
{
    // Each line runs from x on the top edge to width - x on the bottom edge, so all of them cross
    // in the middle. A width of 64 gives four lines, at x = 0, 16, 32 and 48.
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    for (int x = 0; x < size.width(); x += 16)
        painter.drawLine(x, 0, size.width() - x, size.height());
    return image;
}

// QImage::save() does not create folders, so the parent is made here. The format is named by the
// caller and not left to the suffix.
bool writePicture(const QString &path, const QSize &size, QColor color, const char *format)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return picture(size, color).save(path, format);
}

// The bit-by-bit form of the CRC that PNG chunks carry. pngHeader() needs it so that its header
// chunk passes a reader's check and the declared size is what the reader gets to judge.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // The low bit decides whether the polynomial is mixed in: 0 - 1 wraps to a mask of all
        // ones, 0 - 0 stays zero, so no branch is needed.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The start of a PNG file that declares a picture of width × height pixels.
QByteArray pngHeader(quint32 width, quint32 height)
{
    // PNG stores its numbers with the highest byte first whatever the machine does: 40000 is
    // 0x9C40 and becomes 00 00 9C 40.
    auto be = [](quint32 v) {
        const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        return QByteArray(bytes, 4);
    };
    // The chunk's type and data are kept together because the checksum covers both, but not the
    // length before them.
    const QByteArray ihdr = QByteArray("IHDR") + be(width) + be(height) +
                            QByteArray::fromHex("0802000000"); // 8 bit RGB
    // The length of 13 counts only the data: four bytes of width, four of height and five of
    // settings. The zeros after the chunk stand where more chunks would follow, so the file has a
    // valid size but no picture data.
    return QByteArray::fromHex("89504e470d0a1a0a") + be(13) + ihdr + be(crc32(ihdr)) +
           QByteArray(64, '\0');
}

// The hour is fixed, so the date written into a record and the date that importedItem() expects
// come out as the same instant.
QDateTime utc(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(10, 30), Qt::UTC);
}

// Allows lists of mixed types in the records, such as list({2, "Months"}) with a number and a
// text.
QVariantList list(std::initializer_list<QVariant> values)
{
    return QVariantList(values);
}

// The records of the fixture. Rooms are written to "Data", one file each.
struct RoomFile
{
    // The room's name is not in the record. The import takes it from this file name with every
    // ".plist" removed.
    QString fileName;
    QVariantMap record;
    PL format = PL::Xml;
};

// In a record, "items" lists the names of the items and each name is also a key that leads to the
// item's own dictionary. The rows of importedRoom_data() and importedItem_data() and the totals in
// the progress and summary tests are counted from these records, so a new room or item here
// changes them too.
QList<RoomFile> roomFiles()
{
    QList<RoomFile> rooms;
    rooms.append({"Kitchen.plist", {{"locationType", "Desk"}, {"items", QVariantList()}}});

    // "Chair" is listed twice but has one record, which makes two equal items. "Ghost" is listed
    // without a record and makes none, so eight names give seven items.
    QVariantMap living{
        {"items", list({"Lamp", "Chair", "Ghost", "Chair", "Sofa", "Stool", "Radio", "Clock"})}};
    // The record that fills nearly every field. "$1,234" must arrive as 1234, and the three tags
    // as two, because "Blue" and "blue" count as different names while the repeated "Blue" does
    // not add a third. "Model" and "Serial" end up as attributes 2 and 3.
    living["Lamp"] = QVariantMap{{"Date", utc(2011, 5, 4)},
                                 {"Image", "Disk:Users:me:Pictures:lamp.jpg"},
                                 {"Notes", "From the fair"},
                                 {"Value", "$1,234"},
                                 {"Warranty", list({2, "Months"})},
                                 {"Tags", list({"Blue", "blue", "Blue"})},
                                 {"Type", "Lighting"},
                                 {"TypeImage", "lamp_old"},
                                 {"Model", "L-1"},
                                 {"Serial", "S-1"}};
    // "Decades" is no known unit and is expected to give the same unit number, 3, as "Years" does
    // for the Radio. The image name "blank" means that there is no photo.
    living["Chair"] = QVariantMap{{"Image", "blank"},
                                  {"Value", "1234.50"},
                                  {"Warranty", list({1, "Decades"})},
                                  {"Type", "Furniture"}};
    // "abc" cannot be read as a value, so the item is still made with 0 and the summary mentions
    // it. The type "Book" exists before the import, so "other_icon" must not replace its icon.
    living["Sofa"] = QVariantMap{{"Value", "abc"},
                                 {"Warranty", list({5, "Lifetime"})},
                                 {"Tags", list({"red"})},
                                 {"Type", "Book"},
                                 {"TypeImage", "other_icon"}};
    // An empty image name must count as no photo, just like a record without the key.
    living["Stool"] = QVariantMap{{"Image", ""}, {"Type", "Furniture"}};
    // The warranty length is a text here and a number in the other records; both must be read as a
    // number.
    living["Radio"] =
        QVariantMap{{"Value", "$12.99"}, {"Warranty", list({"3", "Years"})}, {"Type", "Furniture"}};
    // A warranty needs a length and a unit. With one entry only, neither is taken and both stay 0.
    living["Clock"] = QVariantMap{{"Warranty", list({4})}, {"Type", "Furniture"}};
    rooms.append({"Living Room.plist", living, PL::Binary});

    QVariantMap garage{{"locationType", "Automobile"},
                       {"items", list({"Bike", "Tent", "Kayak", "Drill", "Saw", "Rake", "Hose",
                                       "Ladder", "Bucket"})}};
    // The photo's name is what follows the last colon, looked up in "Images". Tent, Kayak and
    // Drill name something that is not a plain file name, and Saw names a link that leads outside;
    // those four are refused. Bike's link stays inside and is followed. Rake, Hose and Ladder pass
    // as names but give no picture.
    const QList<QPair<QString, QString>> photos = {
        {"Bike", "Disk:link-in.png"},      {"Tent", "Disk:.."},
        {"Kayak", "Disk:x:../secret.png"}, {"Drill", "/outside/secret.png"},
        {"Saw", "Disk:link-out.png"},      {"Rake", "Disk:notimage.jpg"},
        {"Hose", "Disk:huge.png"},         {"Ladder", "Disk:missing.jpg"},
        {"Bucket", "Disk:small.png"}};
    for (const auto &[name, image] : photos)
        garage[name] = QVariantMap{{"Image", image}, {"Type", "Tools"}};
    rooms.append({"Garage.plist", garage});

    QVariantMap office{{"locationType", "Computer"},
                       {"items", list({"TV", "Note1", "Note2", "Note3", "Safe box"})}};
    // The last two parts of a reference are the folder and the file: "Disk:Stuff:Receipts:tv.pdf"
    // leads to "Attachments/Receipts/tv.pdf", and the parts before them are not used.
    office["TV"] = QVariantMap{
        {"Type", "Gadget"},
        {"Attachment", list({"Disk:Stuff:Receipts:tv.pdf", "Disk:Stuff:Manuals:tv-manual.pdf"})}};
    // Here the attachment is a plain text and not a list, which stands for no attachment.
    office["Note1"] = QVariantMap{{"Type", "Gadget"}, {"Attachment", "Attach a File"}};
    // The file named here exists, yet a list with a single entry is expected to attach nothing.
    // Records that should attach something therefore need at least two entries.
    office["Note2"] =
        QVariantMap{{"Type", "Gadget"}, {"Attachment", list({"Disk:Receipts:tv.pdf"})}};
    // When the first entry is "Attach a File" the whole list is passed over, even though the
    // second entry names an existing file.
    office["Note3"] = QVariantMap{{"Type", "Gadget"},
                                  {"Attachment", list({"Attach a File", "Disk:Receipts:tv.pdf"})}};
    // Twelve references, of which three are taken: "tv.pdf", "inside-link.pdf" and "bundle". Seven
    // are refused for an empty part, a step upwards or a link that leads outside. "/etc/passwd"
    // has no colon and so gives no folder and file at all, and "missing.pdf" is simply not there.
    office["Safe box"] = QVariantMap{
        {"Type", "Gadget"},
        {"Attachment",
         list({"Disk:Receipts:tv.pdf", "Disk:..:secret.txt", "Disk:Receipts:../../secret.txt",
               "/etc/passwd", "Disk:Evil:secret.txt", "Disk:Receipts:outside-link.pdf",
               "Disk:Receipts:inside-link.pdf", "Disk:Folder:bundle", "Disk:Folder:badbundle",
               "Disk:Receipts:missing.pdf", "Disk::tv.pdf", "Disk:Receipts:"})}};
    rooms.append({"Office.plist", office});

    // A building already has a room named "Unsorted" of its own. This file adds a second one with
    // the closet's icon, while its item goes to the first, which importedRoom() checks.
    rooms.append({"Unsorted.plist",
                  {{"locationType", "Closet"},
                   {"items", list({"Boots"})},
                   {"Boots", QVariantMap{{"Type", "Furniture"}}}}});
    // Names outside ASCII are used for the room, item, type, photo, folder and files together. The
    // first part of each reference is "Platte" and not "Disk", which shows that the name of the
    // volume does not matter.
    rooms.append(
        {"Küche 🍳.plist",
         {{"locationType", "Spaceship"},
          {"items", list({"Tisch ✓"})},
          {"Tisch ✓", QVariantMap{{"Type", "Möbel"},
                                  {"Image", "Platte:Fotos:Foto ü.jpg"},
                                  {"Attachment", list({"Platte:Quittungen é:rechnung ß.pdf",
                                                       "Platte:Quittungen é:garantie.txt"})}}}},
         PL::Binary});
    // Both suffixes are removed, which leaves "Double". The type "desk" in lower case does not
    // match "Desk", so the room gets the icon for unknown types and not "fax".
    rooms.append({"Double.plist.plist", {{"locationType", "desk"}, {"items", QVariantList()}}});
    rooms.append({"Array.plist", QVariantMap()}); // written as an array below
    return rooms;
}

// A file of `size` bytes whose content tells where it came from.
QByteArray content(const QString &tag)
{
    // The text names its source, so a copy can be traced back to the file it was made from by
    // comparing bytes.
    return QStringLiteral("contents of %1\n").arg(tag).toUtf8();
}

// Writes the version-one folder at `root` and the files outside it that nothing may read.
void writeFixture(const QString &root, const QString &outside)
{
    // QVERIFY leaves a function with a plain return, so this function has to stay void. A failed
    // step ends the writing of the fixture there.
    const QDir v1(root);
    const QString data = v1.filePath("Data"), images = v1.filePath("Images"),
                  attachments = v1.filePath("Attachments"),
                  collections = v1.filePath("Collections");
    for (const RoomFile &room : roomFiles()) {
        // The record of this file is replaced by a list. It is a well-formed property list whose
        // root is not a dictionary, so it must make no room.
        if (room.fileName == QLatin1String("Array.plist"))
            QVERIFY(writePlist(QDir(data).filePath(room.fileName), list({"a", "b"})));
        else
            QVERIFY(writePlist(QDir(data).filePath(room.fileName), room.record, room.format));
    }
    // The name ends as a room file's does, but the content does not parse. It is counted among the
    // room files and makes no room.
    QVERIFY(writeFile(QDir(data).filePath("Broken.plist"), "this is not a property list"));
    QVERIFY(writeFile(QDir(data).filePath("notes.txt"), "ignored"));
    // The suffix is compared with its case, so this file is not even counted as a room file.
    QVERIFY(writePlist(QDir(data).filePath("Upper.PLIST"), QVariantMap{{"items", list({})}}));
    // Opening a FIFO for reading waits until someone writes to it. The import must therefore see
    // that this is no regular file before it opens it, or it would never come back.
    QVERIFY(::mkfifo(QFile::encodeName(QDir(data).filePath("Pipe.plist")).constData(), 0600) == 0);

    // Outside: a room file, a collection, a photo and a file that must stay unread.
    QVERIFY(writePlist(QDir(outside).filePath("stolen.plist"),
                       QVariantMap{{"locationType", "Safe"},
                                   {"items", list({"Stolen item"})},
                                   {"Stolen item", QVariantMap{{"Type", "Stolen"}}},
                                   {"searchType", 1},
                                   {"searchString", "stolen"}}));
    // No other picture of the fixture is 64 × 48, neither as written nor after scaling, so this
    // size alone gives the picture away if it was read.
    QVERIFY(writePicture(QDir(outside).filePath("secret.png"), {64, 48}, Qt::red, "PNG"));
    QVERIFY(writeFile(QDir(outside).filePath("secret.txt"), content("outside")));
    // These two copies lie at the top of the version-one folder, where "../secret.txt" from
    // "Attachments" and "../secret.png" from "Images" lead. The references thus point to files
    // that exist, and only the check of the name can keep them out.
    QVERIFY(QFile::copy(QDir(outside).filePath("secret.txt"), v1.filePath("secret.txt")));
    QVERIFY(QFile::copy(QDir(outside).filePath("secret.png"), v1.filePath("secret.png")));
    // One outside file serves two links, this one and the one in "Collections", which is why its
    // record has the keys of a room and those of a collection.
    QVERIFY(
        QFile::link(QDir(outside).filePath("stolen.plist"), QDir(data).filePath("Stolen.plist")));

    // Larger than the stored size, so it is scaled down: 1600 × 1200 becomes 512 × 384, with the
    // longer side at 512.
    QVERIFY(writePicture(QDir(images).filePath("lamp.jpg"), {1600, 1200}, Qt::darkCyan, "JPG"));
    // Both sides are below 512, so this picture must be kept at its own size and not be enlarged.
    QVERIFY(writePicture(QDir(images).filePath("small.png"), {100, 80}, Qt::darkGreen, "PNG"));
    // Here the height is the longer side: 900 goes to 512 and 300 to 170, since 300 × 512 / 900 is
    // 170.67 and the fraction is dropped.
    QVERIFY(writePicture(QDir(images).filePath("Foto ü.jpg"), {300, 900}, Qt::blue, "JPG"));
    QVERIFY(writeFile(QDir(images).filePath("notimage.jpg"), "just text"));
    // The file has fewer than a hundred bytes but declares 1.6 billion pixels, which would take
    // 6.4 GB at four bytes each. It must be refused by its declared size before memory is asked
    // for.
    QVERIFY(writeFile(QDir(images).filePath("huge.png"), pngHeader(40000, 40000)));
    // A relative target counts from the folder that holds the link, so this leads to
    // "Images/lamp.jpg" and stays inside.
    QVERIFY(QFile::link("lamp.jpg", QDir(images).filePath("link-in.png")));
    QVERIFY(
        QFile::link(QDir(outside).filePath("secret.png"), QDir(images).filePath("link-out.png")));

    const QDir files(attachments);
    QVERIFY(writeFile(files.filePath("Receipts/tv.pdf"), content("tv.pdf")));
    QVERIFY(writeFile(files.filePath("Manuals/tv-manual.pdf"), content("tv-manual.pdf")));
    // The link goes to another folder, but still one within "Attachments". It is accepted, and the
    // copy carries the link's name and not the target's.
    QVERIFY(QFile::link("../Manuals/tv-manual.pdf", files.filePath("Receipts/inside-link.pdf")));
    QVERIFY(QFile::link(QDir(outside).filePath("secret.txt"),
                        files.filePath("Receipts/outside-link.pdf")));
    // The link is a folder and not a file. "Disk:Evil:secret.txt" therefore looks like a plain
    // folder and file name, and only following the path to its real place shows that it leaves the
    // folder.
    QVERIFY(QFile::link(outside, files.filePath("Evil")));
    // An attachment can be a folder. It is copied with its subfolders and counts as one attachment
    // with two files.
    QVERIFY(writeFile(files.filePath("Folder/bundle/part one.txt"), content("bundle one")));
    QVERIFY(writeFile(files.filePath("Folder/bundle/inner/part two.txt"), content("bundle two")));
    // One file in this folder is fine and the link beside it leads outside. The folder is refused
    // as a whole, so the fine file must not be copied either.
    QVERIFY(writeFile(files.filePath("Folder/badbundle/fine.txt"), content("bad bundle")));
    QVERIFY(QFile::link(QDir(outside).filePath("secret.txt"),
                        files.filePath("Folder/badbundle/sneaky.txt")));
    QVERIFY(writeFile(files.filePath("Quittungen é/rechnung ß.pdf"), content("rechnung")));
    QVERIFY(writeFile(files.filePath("Quittungen é/garantie.txt"), content("garantie")));

    // The search type picks the field that is matched: 0 is the name, 1 the tag and 2 the type, as
    // importedCollection_data() lists.
    QVERIFY(writePlist(QDir(collections).filePath("Red Things.plist"),
                       QVariantMap{{"searchType", 1}, {"searchString", "red"}}));
    QVERIFY(writePlist(QDir(collections).filePath("Kinds.plist"),
                       QVariantMap{{"searchType", 2}, {"searchString", "Furniture"}}, PL::Binary));
    QVERIFY(writePlist(QDir(collections).filePath("Names.plist"),
                       QVariantMap{{"searchType", 0}, {"searchString", "lamp"}}));
    // Without a search type the collection is expected to search by name, the same as for 0.
    QVERIFY(
        writePlist(QDir(collections).filePath("NoType.plist"), QVariantMap{{"searchString", "x"}}));
    // Unlike a room file, a collection file that cannot be read still makes a collection, named
    // after the file and with no search text.
    QVERIFY(writeFile(QDir(collections).filePath("Broken.plist"), "garbage"));
    QVERIFY(QFile::link(QDir(outside).filePath("stolen.plist"),
                        QDir(collections).filePath("Stolen.plist")));
}

// --- Reading the store ---------------------------------------------------------------------

template <class T> QList<T *> all(ObjectContext &context)
{
    // A fetch that fails gives an empty list here, so the callers cannot tell it from a store
    // without such objects.
    return context.fetch<T>().value_or(QList<T *>());
}

// A list, because names of rooms are not unique. The rooms keep the order in which the building
// holds them, and the tests rely on this when they take the first "Unsorted".
QList<Room *> roomsNamed(Building *building, const QString &name)
{
    QList<Room *> rooms;
    for (Room *room : building->containsRooms()) {
        if (room->name() == name)
            rooms.append(room);
    }
    return rooms;
}

// Two items can share a name in one room, as the two chairs do, so all matches are returned.
QList<Item *> itemsNamed(Room *room, const QString &name)
{
    QList<Item *> items;
    for (Item *item : room->containsItems()) {
        if (item->name() == name)
            items.append(item);
    }
    return items;
}

// The order goes by character code with case: "Blue" comes before "blue", and "tv-manual.pdf"
// before "tv.pdf" because "-" comes before ".". The expected lists in the rows must be written in
// this order.
QStringList sortedNames(const QStringList &names)
{
    QStringList sorted = names;
    sorted.sort();
    return sorted;
}

// The .plist names of a folder as the file system lists them, read without Qt.
QStringList rawListing(const QString &folder)
{
    // The names are not sorted. readdir() gives them in the file system's own order, which is what
    // roomFilesAreTakenInListingOrder() compares with. A folder that cannot be opened gives an
    // empty list.
    QStringList names;
    DIR *dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return names;
    // The entry belongs to the directory stream and may be overwritten by the next readdir(), so
    // its name is turned into a QString at once.
    while (const dirent *entry = ::readdir(dir)) {
        const QString name = QFile::decodeName(entry->d_name);
        if (name.endsWith(QLatin1String(".plist")))
            names.append(name);
    }
    ::closedir(dir);
    return names;
}

// Listens to an import and steers it through two optional functions, so each test can watch or
// stop the run at a chosen point without a class of its own. With neither function set it lets the
// import run to its end.
class ScriptedProgress : public OWImportProgress
{
public:
    // Called at each report, after `last` has been updated. Left empty, nothing happens.
    std::function<void(const OWImportCounts &)> onProgress;
    // Asked whether the import should stop. Left empty, the answer is always no.
    std::function<bool(const OWImportCounts &)> stopWhen;
    // The counts of the latest report. The question whether to stop comes without counts, so they
    // are kept here for it.
    OWImportCounts last;
    int calls = 0;

    void importDidProgress(const OWImportCounts &counts) override
    {
        // The counts are stored before the callback runs, so both functions of a test see the same
        // state.
        last = counts;
        ++calls;
        if (onProgress)
            onProgress(counts);
    }
    bool importShouldStop() override { return stopWhen && stopWhen(last); }
};

} // namespace

// initTestCase() runs one import of the fixture, and most tests only read its store, log and
// result. Qt Test runs the slots in the order of their declaration, and that order matters:
// secondImportAddsAllButTypesAndTags() doubles the shared store, so tests that count or look up
// what the first import made must stand before it. Later tests open stores of their own, but the
// folder of attachment copies is shared by all of them.
class TestImport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void importedRoom_data();
    void importedRoom();
    void importedItem_data();
    void importedItem();
    void importedCollection_data();
    void importedCollection();
    void roomFilesAreTakenInListingOrder();
    void nothingOutsideTheFolderIsReadOrCopied();
    void logLinesOfOneItem();
    void progressIsToldAndUndoHistoryIsDropped();
    void secondImportAddsAllButTypesAndTags();

    void noVersionOneFolderCreatesNothing();
    void stopTakesBackWhatTheImportMade_data();
    void stopTakesBackWhatTheImportMade();
    void failedSaveStopsTheImportAndKeepsWhatWasSaved();
    void summaryListsWhatArrivedAndWhatWasLeftOut();
    void numericTypeNameAndMissingAttachment();

    void transfer_data();
    void transfer();
    void valueText_data();
    void valueText();
    void oldIcon_data();
    void oldIcon();

private:
    // The default place of the version-one folder. main() points the data folder to a temporary
    // one, so the fixture can be written straight to this place.
    QString m_root;
    QString m_outside;
    // Declared before the context so that it is destroyed after it: members go in reverse order,
    // and the context must be gone before the store it was opened from.
    TempStore m_store;
    std::unique_ptr<ObjectContext> m_context;
    // A plain pointer that this class never deletes. It is used only while m_context is alive.
    Building *m_home = nullptr;
    // The log lines of the first import only. The second import does not add to them.
    QStringList m_log;
    // The counts and the summary of the first import, checked by two tests that do not run the
    // import themselves.
    OWImportResult m_result;
};

// If a check fails here, Qt Test skips all the other tests, which would have nothing to read.
void TestImport::initTestCase()
{
    m_root = OWVersionOneFolder::defaultLocation();
    m_outside = QDir(m_root).filePath("../Outside");
    QVERIFY(QDir().mkpath(m_root));
    QVERIFY(QDir().mkpath(m_outside));
    // The real path can only be asked for once the folder exists; before that the answer would be
    // empty. The links of the fixture then hold a path without "..".
    m_outside = QFileInfo(m_outside).canonicalFilePath();
    writeFixture(m_root, m_outside);

    m_context = m_store.open();
    QVERIFY(m_context);
    m_home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = m_context.get()});
    // A type and a tag that the import must find rather than make again.
    Type::typeWithName("Book", {"Author", "Publisher", "Year", "Length"}, "book", *m_context);
    // The import of the Sofa uses this tag and the type made just before. Neither may be doubled
    // or changed by it.
    Tag::tagWithName("red", "red", nullptr, *m_context);

    // The capture begins after the preparations, so the log holds nothing but the lines of the
    // import.
    OWLogCapture log;
    QElapsedTimer timer;
    timer.start();
    ScriptedProgress progress;
    // No folder is named, so the import looks in its default place, where the fixture was just
    // written.
    m_result = OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(m_home, QString(), &progress);
    QVERIFY2(timer.elapsed() < 60000, "the import hung");
    m_log = log.lines();
    QVERIFY(!m_result.saveError);
    QVERIFY(!m_result.stopped);
    // Once the import is over, everything it made must be saved, with nothing left waiting in the
    // context.
    QVERIFY(!m_context->hasChanges());
}

// --- Rooms -----------------------------------------------------------------------------------

void TestImport::importedRoom_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("icons"); // of every room of that name, in store order
    QTest::addColumn<QStringList>("items"); // of the first of them, sorted

    QTest::newRow("empty items list, Desk") << "Kitchen" << QStringList{"fax"} << QStringList{};
    QTest::newRow("binary file, no locationType")
        << "Living Room" << QStringList{"room-general.png"}
        << QStringList{"Chair", "Chair", "Clock", "Lamp", "Radio", "Sofa", "Stool"};
    QTest::newRow("Automobile") << "Garage" << QStringList{"car"}
                                << QStringList{"Bike",   "Bucket", "Drill", "Hose", "Kayak",
                                               "Ladder", "Rake",   "Saw",   "Tent"};
    QTest::newRow("Computer") << "Office" << QStringList{"computer"}
                              << QStringList{"Note1", "Note2", "Note3", "Safe box", "TV"};
    // The first icon belongs to the building's own room and the second to the one from the file,
    // since "Closet" gives "door".
    QTest::newRow("Unsorted.plist adds a second room; its items go to the first")
        << "Unsorted" << QStringList{"box_front", "door"} << QStringList{"Boots"};
    QTest::newRow("unicode name, unknown location type")
        << "Küche 🍳" << QStringList{"room-unsorted"} << QStringList{"Tisch ✓"};
    QTest::newRow("every .plist removed; the comparison counts case")
        << "Double" << QStringList{"room-unsorted"} << QStringList{};
    // From here on both lists are empty, which means that no room of that name may exist.
    QTest::newRow("unreadable file") << "Broken" << QStringList{} << QStringList{};
    QTest::newRow("root is no dictionary") << "Array" << QStringList{} << QStringList{};
    QTest::newRow("not ending in .plist") << "Upper.PLIST" << QStringList{} << QStringList{};
    QTest::newRow("link out of the folder") << "Stolen" << QStringList{} << QStringList{};
    QTest::newRow("not a regular file") << "Pipe" << QStringList{} << QStringList{};
}

void TestImport::importedRoom()
{
    QFETCH(QString, name);
    QFETCH(QStringList, icons);
    QFETCH(QStringList, items);

    const QList<Room *> rooms = roomsNamed(m_home, name);
    QStringList foundIcons;
    for (Room *room : rooms)
        foundIcons << room->icon();
    // Comparing the whole list checks three things at once: how many rooms have the name, their
    // order and their icons.
    QCOMPARE(foundIcons, icons);
    // The rows that expect no room end here. first() must not be called on an empty list.
    if (rooms.isEmpty())
        return;
    QStringList foundItems;
    for (Item *item : rooms.first()->containsItems())
        foundItems << item->name();
    QCOMPARE(sortedNames(foundItems), items);
    // Further rooms of the same name must stay empty, because the import puts items into the first
    // one.
    for (Room *room : rooms.mid(1))
        QVERIFY(room->containsItems().isEmpty());
}

// --- Items -----------------------------------------------------------------------------------

void TestImport::importedItem_data()
{
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("name");
    // With 0 the item must not exist. The loop over the items then never runs, and the other
    // columns of the row are only fillers.
    QTest::addColumn<int>("copies");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("warrantyA");
    // The unit as a number. The rows show 2 for months, 3 for years and also for an unknown unit,
    // 4 for a lifetime and 0 for no warranty.
    QTest::addColumn<int>("warrantyB");
    QTest::addColumn<QStringList>("tags");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typeIcon");
    QTest::addColumn<QSize>("photo"); // empty: no photo
    QTest::addColumn<QStringList>("attachments");

    // Written out as 0 × 0 because that is the size a null image reports. A default QSize is -1 ×
    // -1 and would not compare equal.
    const QSize none(0, 0);
    const QStringList noTags, noFiles;
    QTest::newRow("everything set")
        << "Living Room"
        << "Lamp" << 1 << 1234.0 << 2 << 2 << QStringList{"Blue", "blue"} << "Lighting"
        << "lamp_old" << QSize(512, 384) << noFiles;
    // The value "1234.50" must keep its fraction, and both chairs must have the same fields, since
    // the loop in importedItem() checks each copy.
    QTest::newRow("two names, one record; fraction kept; unknown unit")
        << "Living Room"
        << "Chair" << 2 << 1234.5 << 1 << 3 << noTags << "Furniture"
        << "star" << none << noFiles;
    QTest::newRow("name without record") << "Living Room"
                                         << "Ghost" << 0 << 0.0 << 0 << 0 << noTags << ""
                                         << "" << none << noFiles;
    // The type keeps the icon "book" that it had before the import, although the record asks for
    // another one.
    QTest::newRow("value not a number; existing type and tag kept")
        << "Living Room"
        << "Sofa" << 1 << 0.0 << 5 << 4 << QStringList{"red"} << "Book"
        << "book" << none << noFiles;
    QTest::newRow("no value, no warranty") << "Living Room"
                                           << "Stool" << 1 << 0.0 << 0 << 0 << noTags << "Furniture"
                                           << "star" << none << noFiles;
    QTest::newRow("length as text") << "Living Room"
                                    << "Radio" << 1 << 12.99 << 3 << 3 << noTags << "Furniture"
                                    << "star" << none << noFiles;
    QTest::newRow("warranty list too short")
        << "Living Room"
        << "Clock" << 1 << 0.0 << 0 << 0 << noTags << "Furniture"
        << "star" << none << noFiles;
    QTest::newRow("photo through a link inside")
        << "Garage"
        << "Bike" << 1 << 0.0 << 0 << 0 << noTags << "Tools"
        << "star" << QSize(512, 384) << noFiles;
    // These four differ only in the reference, so they share one expectation: the item arrives
    // with everything but the photo.
    const QStringList refused = {"Tent", "Kayak", "Drill", "Saw"};
    for (const QString &name : refused)
        QTest::addRow("photo name refused: %s", qPrintable(name))
            << "Garage" << name << 1 << 0.0 << 0 << 0 << noTags << "Tools"
            << "star" << none << noFiles;
    QTest::newRow("photo not an image") << "Garage"
                                        << "Rake" << 1 << 0.0 << 0 << 0 << noTags << "Tools"
                                        << "star" << none << noFiles;
    QTest::newRow("photo too large to decode") << "Garage"
                                               << "Hose" << 1 << 0.0 << 0 << 0 << noTags << "Tools"
                                               << "star" << none << noFiles;
    QTest::newRow("photo missing") << "Garage"
                                   << "Ladder" << 1 << 0.0 << 0 << 0 << noTags << "Tools"
                                   << "star" << none << noFiles;
    QTest::newRow("small photo kept as it is")
        << "Garage"
        << "Bucket" << 1 << 0.0 << 0 << 0 << noTags << "Tools"
        << "star" << QSize(100, 80) << noFiles;
    QTest::newRow("two attachments from two folders")
        << "Office"
        << "TV" << 1 << 0.0 << 0 << 0 << noTags << "Gadget"
        << "star" << none << QStringList{"tv-manual.pdf", "tv.pdf"};
    QTest::newRow("Attach a File as text") << "Office"
                                           << "Note1" << 1 << 0.0 << 0 << 0 << noTags << "Gadget"
                                           << "star" << none << noFiles;
    QTest::newRow("one-entry list") << "Office"
                                    << "Note2" << 1 << 0.0 << 0 << 0 << noTags << "Gadget"
                                    << "star" << none << noFiles;
    QTest::newRow("list beginning with Attach a File")
        << "Office"
        << "Note3" << 1 << 0.0 << 0 << 0 << noTags << "Gadget"
        << "star" << none << noFiles;
    // All three kinds that may pass are here: a folder, a link that stays inside and a plain file.
    // The link appears under its own name.
    QTest::newRow("only references that stay inside")
        << "Office"
        << "Safe box" << 1 << 0.0 << 0 << 0 << noTags << "Gadget"
        << "star" << none << QStringList{"bundle", "inside-link.pdf", "tv.pdf"};
    QTest::newRow("unicode names")
        << "Küche 🍳"
        << "Tisch ✓" << 1 << 0.0 << 0 << 0 << noTags << "Möbel"
        << "star" << QSize(170, 512) << QStringList{"garantie.txt", "rechnung ß.pdf"};
}

void TestImport::importedItem()
{
    QFETCH(QString, room);
    QFETCH(QString, name);
    QFETCH(int, copies);
    QFETCH(double, value);
    QFETCH(int, warrantyA);
    QFETCH(int, warrantyB);
    QFETCH(QStringList, tags);
    QFETCH(QString, type);
    QFETCH(QString, typeIcon);
    QFETCH(QSize, photo);
    QFETCH(QStringList, attachments);

    const QList<Room *> rooms = roomsNamed(m_home, room);
    QVERIFY(!rooms.isEmpty());
    const QList<Item *> items = itemsNamed(rooms.first(), name);
    QCOMPARE(items.size(), copies);
    // The paths are compared as text further down, so the root is brought to its real form first,
    // free of links and "..".
    const QString attachmentRoot =
        QFileInfo(OWAttachmentDataSource::attachmentFolder()).canonicalFilePath();
    for (Item *item : items) {
        QCOMPARE(item->value(), value);
        QCOMPARE(item->warrantyA(), warrantyA);
        QCOMPARE(item->warrantyB(), warrantyB);
        QStringList tagNames;
        for (Tag *tag : item->containsTags())
            tagNames << tag->name();
        QCOMPARE(sortedNames(tagNames), tags);
        QVERIFY(item->isType());
        // The check above makes sure that there is a type, so its name and icon can be read here
        // without meeting a null pointer.
        QCOMPARE(item->isType()->name(), type);
        QCOMPARE(item->isType()->color(), typeIcon);
        // The version-one records have no such fields, so they must be empty and not hold some
        // leftover text.
        QCOMPARE(item->warrantyContact(), QString());
        QCOMPARE(item->warrantyProvider(), QString());
        QCOMPARE(item->hasImage(), !photo.isEmpty());
        // The size is compared as well as the flag, because it shows whether scaling took place:
        // 512 × 384 for the Lamp, but 100 × 80 unchanged for the Bucket.
        QCOMPARE(item->image().size(), photo);
        QCOMPARE(item->uid().size(), 32);

        QStringList attached;
        for (Attachment *attachment : item->containsAttachments()) {
            attached << attachment->name();
            // The copy lies in the application's own folder, under the attachment's uid.
            const QFileInfo copy(attachment->path());
            // Each copy keeps its file name and lies in a folder named by the attachment's uid.
            // This is how two items can both have a "tv.pdf" without one replacing the other.
            QCOMPARE(copy.fileName(), attachment->name());
            QCOMPARE(copy.absolutePath(), QDir(attachmentRoot).filePath(attachment->uid()));
            QVERIFY(copy.exists());
        }
        QCOMPARE(sortedNames(attached), attachments);
    }
    // Only the Lamp's record has a date, notes and attributes, so these are checked here and not
    // in columns that would be empty in every other row.
    if (name == QLatin1String("Lamp")) {
        Item *lamp = items.first();
        QCOMPARE(lamp->date(), utc(2011, 5, 4));
        QCOMPARE(lamp->notes(), QStringLiteral("From the fair"));
        // Attributes are numbered from 1 while the list starts at 0. The model is at 2 and the
        // serial number at 3; the other three must be empty.
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(lamp->attribute(n), (QStringList{"", "L-1", "S-1", "", ""}[n - 1]));
        QCOMPARE(lamp->isType()->attributename(2), QStringLiteral("Model"));
        QCOMPARE(lamp->isType()->attributename(3), QStringLiteral("Serial Number"));
    }
}

// --- Collections -------------------------------------------------------------------------------

void TestImport::importedCollection_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("matchType");
    QTest::addColumn<QString>("matchString");

    QTest::newRow("search type 1: tag") << "Red Things" << int(ByTag) << "red";
    QTest::newRow("search type 2: type") << "Kinds" << int(ByType) << "Furniture";
    QTest::newRow("search type 0: name") << "Names" << int(ByName) << "lamp";
    QTest::newRow("no search type: name") << "NoType" << int(ByName) << "x";
    // The collection exists although its file could not be read. Its search text is empty, and it
    // matches by name.
    QTest::newRow("unreadable file") << "Broken" << int(ByName) << QString();
    QTest::newRow("link out of the folder is not read") << "Stolen" << int(ByName) << QString();
}

void TestImport::importedCollection()
{
    QFETCH(QString, name);
    QFETCH(int, matchType);
    QFETCH(QString, matchString);

    QList<SmartCollection *> found;
    for (SmartCollection *collection : m_home->containsCollections()) {
        if (collection->name() == name)
            found.append(collection);
    }
    // Exactly one is expected, so a file that was read twice would be noticed as well as one that
    // was passed over.
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first()->matchType(), matchType);
    QCOMPARE(found.first()->matchString(), matchString);
    QCOMPARE(found.first()->uid().size(), 32);
}

void TestImport::roomFilesAreTakenInListingOrder()
{
    QStringList logged;
    for (const QString &line : std::as_const(m_log)) {
        // The prefix has ten characters, the last of them a space, so mid(10) leaves just the
        // room's name.
        if (line.startsWith(QLatin1String("Location: ")))
            logged << line.mid(10);
    }
    QStringList expected;
    for (const QString &file : rawListing(QDir(m_root).filePath("Data"))) {
        // remove() takes out every occurrence, as the import does, so "Double.plist.plist" becomes
        // "Double".
        const QString room = QString(file).remove(".plist");
        // Files that made no room (Broken, Array, Pipe and Stolen) drop out here, so the lists can
        // be compared name by name.
        if (!roomsNamed(m_home, room).isEmpty())
            expected << room;
    }
    // The number is checked on its own, so that two empty lists cannot pass as equal.
    QCOMPARE(logged.size(), 7);
    QCOMPARE(logged, expected);
}

void TestImport::nothingOutsideTheFolderIsReadOrCopied()
{
    // No item was made from the room file outside, and no photo from the red picture.
    for (Item *item : all<Item>(*m_context)) {
        QVERIFY(item->name() != QLatin1String("Stolen item"));
        QVERIFY(item->image().size() != QSize(64, 48));
    }
    // Every copy is one of the files inside "Attachments".
    const QByteArray secret = content("outside");
    // Hidden and System are added so that the walk also meets hidden files, dangling links and
    // FIFOs, which would otherwise go unnoticed.
    QDirIterator copies(OWAttachmentDataSource::attachmentFolder(),
                        QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    int count = 0;
    while (copies.hasNext()) {
        const QFileInfo copy(copies.next());
        // Even where the source was a link, the copy must be a file of its own. A copied link
        // would still depend on the version-one folder.
        QVERIFY2(!copy.isSymLink(), qPrintable(copy.filePath()));
        QVERIFY2(readFile(copy.filePath()) != secret, qPrintable(copy.filePath()));
        ++count;
    }
    QCOMPARE(count, 8); // tv.pdf ×2, tv-manual.pdf, inside-link.pdf, bundle's two, two unicode
    // One less than the number of files, because "bundle" is a single attachment with two files in
    // it.
    QCOMPARE(all<Attachment>(*m_context).size(), 7);

    // Each refused reference was logged and the import went on.
    QStringList skipped;
    for (const QString &line : std::as_const(m_log)) {
        // Only the words before the first colon are kept, so the lines can be counted by kind
        // whatever path follows.
        if (line.startsWith(QLatin1String("Skipped ")))
            skipped << line.section(QLatin1Char(':'), 0, 0);
    }
    // Tent, Kayak, Drill and Saw. The photos that were absent or could not be decoded are not
    // among them.
    QCOMPARE(skipped.count("Skipped Image"), 4);
    QCOMPARE(skipped.count("Skipped Attachment"), 7);
    QCOMPARE(skipped.count("Skipped File"), 3); // Stolen and Pipe rooms, Stolen collection

    // The version-one folder is as it was written.
    QVERIFY(QFileInfo::exists(QDir(m_root).filePath("Data/Kitchen.plist")));
    // "OldData" comes from moving earlier data aside when a chosen folder is brought in. An import
    // from the default place must not do that.
    QVERIFY(!QFileInfo::exists(QDir(m_root).filePath("OldData")));
}

void TestImport::logLinesOfOneItem()
{
    // The search is for the whole line, so "Item Name: TV" is not found inside a longer name. The
    // uid is read from the stored item because its text is not known beforehand.
    const qsizetype start = m_log.indexOf("Item Name: TV");
    QVERIFY(start >= 0);
    Item *tv = itemsNamed(roomsNamed(m_home, "Office").first(), "TV").first();
    const QString files = QDir(m_root).filePath("Attachments");
    const QStringList expected = {
        "Item Name: TV",
        "No Image!",
        "Value String: (null)",
        "Value String Cleaned: (null)",
        "Value Number: (null)",
        "OK",
        "OK",
        "OK",
        "Type: star",
        "OK",
        "Error = ",
        QStringLiteral("Item Saved: TV (%1)").arg(tv->uid()),
        "Wasn't String",
        "MAKE ATTACHMENT",
        "Is Files",
        "Components: (Disk, Stuff, Receipts, tv.pdf)",
        "Attachment Name: tv.pdf",
        "Attachment Path: " + files + "/Receipts/tv.pdf",
        "Error = ",
        "Attachment Added",
        "Components: (Disk, Stuff, Manuals, tv-manual.pdf)",
        "Attachment Name: tv-manual.pdf",
        "Attachment Path: " + files + "/Manuals/tv-manual.pdf",
        "Error = ",
        "Attachment Added",
        "Item Name: Note1",
    };
    // The lines must follow each other exactly. The list ends with the first line of the next
    // item, so an extra line at the end of TV's part would also be noticed.
    QCOMPARE(m_log.mid(start, expected.size()), expected);

    const qsizetype lamp = m_log.indexOf("Item Name: Lamp");
    QVERIFY(lamp >= 0);
    const QStringList lampLines = {
        "Item Name: Lamp",
        "Last: lamp.jpg",
        "Path: " + QDir(m_root).filePath("Images/lamp.jpg"),
        "Image: 512 × 384 photo",
        "Value String: $1,234",
        "Value String Cleaned: 1234",
        "Value Number: 1234",
    };
    // Only the beginning is compared here: the photo before the value, its size after scaling, and
    // the three stages of the value from "$1,234" through "1234" to the number.
    QCOMPARE(m_log.mid(lamp, lampLines.size()), lampLines);
    QVERIFY(m_log.contains("Location: Kitchen"));
}

void TestImport::progressIsToldAndUndoHistoryIsDropped()
{
    // Eight files come from roomFiles(), and "Broken", "Pipe" and "Stolen" make eleven.
    // "notes.txt" and "Upper.PLIST" are not counted.
    QCOMPARE(m_result.counts.roomFiles, 11);
    // This counts the files dealt with and not the rooms made. Four of the eleven gave no room,
    // but the progress must still reach the total.
    QCOMPARE(m_result.counts.roomsDone, 11);
    // Seven in the living room, nine in the garage, five in the office and one each for "Boots"
    // and the table.
    QCOMPARE(m_result.counts.itemsDone, 23);
    QCOMPARE(m_result.counts.collectionFiles, 6);
    QCOMPARE(m_result.counts.collectionsDone, 6);
    // The import is not something to undo step by step, so nothing of it may remain in the undo
    // stack.
    QCOMPARE(m_context->undoManager()->count(), 0);
}

void TestImport::secondImportAddsAllButTypesAndTags()
{
    // The order of this list is used by index below: rooms, items, attachments, collections,
    // types, tags.
    auto counts = [this] {
        return QList<qsizetype>{
            all<Room>(*m_context).size(),       all<Item>(*m_context).size(),
            all<Attachment>(*m_context).size(), all<SmartCollection>(*m_context).size(),
            all<Type>(*m_context).size(),       all<Tag>(*m_context).size()};
    };
    const QList<qsizetype> before = counts();
    QVERIFY(OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(m_home));
    const QList<qsizetype> after = counts();
    const qsizetype roomsBefore = before[0] - 1; // the building's own "Unsorted" stays one
    // With eight rooms before, seven came from files, so a second import gives 1 + 2 × 7 = 15.
    QCOMPARE(after[0], 1 + 2 * roomsBefore);
    QCOMPARE(after[1], 2 * before[1]);
    QCOMPARE(after[2], 2 * before[2]);
    QCOMPARE(after[3], 2 * before[3]);
    // Types and tags are looked up by name and used again, so their numbers stay the same while
    // all the rest doubles.
    QCOMPARE(after[4], before[4]);
    QCOMPARE(after[5], before[5]);
    // Everything is in the file, not only in memory.
    QCOMPARE(m_store.query("SELECT count(*) FROM Item").toLongLong(), qint64(after[1]));
}

// --- Ways to end early -------------------------------------------------------------------------

void TestImport::noVersionOneFolderCreatesNothing()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    // The path lies in the store's folder but was never created, so the import has to cope with a
    // folder that is not there.
    const OWImportResult result = OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(
        home, QDir(store.folder()).filePath("Belvane"), nullptr);
    QCOMPARE(result.counts.roomFiles, 0);
    // The one room is the building's own "Unsorted", which it has from the start.
    QCOMPARE(all<Room>(*context).size(), 1);
    QVERIFY(all<Item>(*context).isEmpty());
    QVERIFY(all<Type>(*context).isEmpty());
    QVERIFY(all<SmartCollection>(*context).isEmpty());
    // Looking for the folder must not create it.
    QVERIFY(!QFileInfo::exists(QDir(store.folder()).filePath("Belvane")));
}

void TestImport::stopTakesBackWhatTheImportMade_data()
{
    QTest::addColumn<int>("items");       // stop once this many items are made...
    QTest::addColumn<int>("collections"); // ...or this many collections
    // A count is never negative, so -1 switches that condition off and the row stops on the other
    // one.
    QTest::newRow("after three items") << 3 << -1;
    QTest::newRow("after every room and two collections") << -1 << 2;
}

void TestImport::stopTakesBackWhatTheImportMade()
{
    QFETCH(int, items);
    QFETCH(int, collections);
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    // What was there before stays: a type and a tag the import uses, a room and an item.
    Type::typeWithName("Book", {"Author", "Publisher", "Year", "Length"}, "book", *context);
    Tag::tagWithName("red", "red", nullptr, *context);
    // The fixture has an "Office" as well. Taking back the import must remove that one and leave
    // this one, so going by the name would not be enough.
    Room::roomWithName("Office", "computer", home, *context);
    Item::itemWithName({.itemWithName = "Desk",
                        .andTags = {"red"},
                        .inRoom = "Office",
                        .withAttributes = {"", "", "", "", ""},
                        .inBuilding = home,
                        .inContext = context.get()});
    // Saved before the comparison, because the queries below read the store's file and not the
    // context.
    QVERIFY(context->save());
    const auto names = [&](const char *sql) { return store.query(sql).toString(); };
    // The inner queries sort the names, so equal contents give equal text whatever order the rows
    // have in the table.
    const char *const tables[] = {
        "SELECT group_concat(name, ',') FROM (SELECT name FROM Room ORDER BY name)",
        "SELECT group_concat(name, ',') FROM (SELECT name FROM Item ORDER BY name)",
        "SELECT group_concat(name, ',') FROM (SELECT name FROM Type ORDER BY name)",
        "SELECT group_concat(name, ',') FROM (SELECT name FROM Tag ORDER BY name)",
        "SELECT count(*) FROM SmartCollection",
        "SELECT count(*) FROM Attachment",
        "SELECT count(*) FROM ItemImage"};
    QStringList before;
    for (const char *sql : tables)
        before << names(sql);
    // Folders are listed too, so an empty one left behind after its copy was removed would show up
    // as a difference.
    const auto copies = [] {
        QStringList found;
        QDirIterator entries(OWAttachmentDataSource::attachmentFolder(),
                             QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                             QDirIterator::Subdirectories);
        while (entries.hasNext())
            found << entries.next();
        found.sort();
        return found;
    };
    // Earlier tests left their copies in the same folder. The comparison is therefore with this
    // list and not with an empty folder.
    const QStringList copiesBefore = copies();

    ScriptedProgress progress;
    bool madeCopies = false;
    progress.onProgress = [&](const OWImportCounts &) {
        // Once true it stays true. It notes that copies existed at some moment, which cannot be
        // seen any more after they have been taken back.
        madeCopies = madeCopies || copies() != copiesBefore;
    };
    progress.stopWhen = [&](const OWImportCounts &counts) {
        // The comparison is for equality because of the -1 in the rows: with "at least", a count
        // of 0 would already stop the import.
        return counts.itemsDone == items || counts.collectionsDone == collections;
    };
    OWLogCapture log;
    const OWImportResult result =
        OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(home, m_root, &progress);
    QVERIFY(result.stopped);
    QVERIFY(result.takenBack);
    QVERIFY(!result.saveError);
    // What was taken back has not arrived, so the summary must not name it, nor list anything as
    // left out.
    QCOMPARE(result.summary.items, 0);
    QVERIFY(result.summary.skipped.isEmpty());
    if (collections > 0)
        QVERIFY(madeCopies); // the attachments had been copied before the stop
    QVERIFY(log.lines().contains("Import Taken Back"));

    // The store and the attachment folder are as they were.
    QStringList after;
    for (const char *sql : tables)
        after << names(sql);
    QCOMPARE(after, before);
    // The attachment copies lie outside the database, so undoing the rows alone would leave them
    // behind.
    QCOMPARE(copies(), copiesBefore);
    QVERIFY(!context->hasChanges());
    // The objects in memory must agree with the file: the desk, and the rooms "Unsorted" and
    // "Office".
    QCOMPARE(all<Item>(*context).size(), 1);
    QCOMPARE(all<Room>(*context).size(), 2);
    QVERIFY(all<SmartCollection>(*context).isEmpty());
    // The import uses the tag "red" as well. Removing its items must not take the tag away from
    // the desk.
    QCOMPARE(all<Item>(*context).first()->containsTags().size(), 1);
}

void TestImport::failedSaveStopsTheImportAndKeepsWhatWasSaved()
{
    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    // Once three items are stored, another connection takes the store's write lock.
    SqliteDatabase other;
    ScriptedProgress progress;
    progress.onProgress = [&](const OWImportCounts &counts) {
        // The check for an open connection keeps the lock from being taken twice if the count of
        // three is reported again.
        if (counts.itemsDone == 3 && !other.isOpen()) {
            QVERIFY(other.open(store.path(), SqliteDatabase::OpenMode::ReadWrite));
            // While this transaction is open, SQLite lets no other connection write, so the
            // import's next save fails although the file itself is in order.
            QVERIFY(other.exec("BEGIN EXCLUSIVE"));
        }
    };
    OWLogCapture log;
    const OWImportResult result =
        OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(home, m_root, &progress);
    QVERIFY(result.saveError);
    QVERIFY(!result.saveError->toString().isEmpty());
    // A failed save and a requested stop are different endings. Only the stop takes things back;
    // here the items already stored remain.
    QVERIFY(!result.stopped);
    QCOMPARE(result.counts.itemsDone, 3);
    QCOMPARE(log.lines().filter(QRegularExpression("^Import Stopped: .+")).size(), 1);
    // The lock has to go before the store is queried again.
    QVERIFY(other.exec("ROLLBACK"));
    other.close();
    // Exactly the three items saved before the lock, without a part of the fourth.
    QCOMPARE(store.query("SELECT count(*) FROM Item").toLongLong(), 3);
    QVERIFY(all<SmartCollection>(*context).isEmpty());
}

void TestImport::summaryListsWhatArrivedAndWhatWasLeftOut()
{
    const OWImportSummary &summary = m_result.summary;
    QCOMPARE(summary.rooms, 7);
    QCOMPARE(summary.items, 23);
    QCOMPARE(summary.photos, 4); // Lamp, Bike, Bucket and the table
    QCOMPARE(summary.attachments, 7);
    QCOMPARE(summary.collections, 6);
    // Only the beginning of each line is given, since most of them go on with a path or a reason
    // that the test does not fix.
    const QStringList expected = {
        "The photo of “Tent” was left out: ",
        "The photo of “Saw” was left out: ",
        "The photo of “Ladder” was not found: ",
        "The photo of “Rake” could not be read: ",
        "The photo of “Hose” could not be read: ",
        "The value of “Sofa” could not be read: “abc”.",
        "“Ghost” in “Living Room” has no record of its own and was left out.",
        "The attachment “secret.txt” of “Safe box” was left out: ",
        "The attachment “missing.pdf” of “Safe box” was not found: ",
        "An attachment of “Safe box” was left out: “/etc/passwd” names no file of the "
        "version 1 folder.",
        "The room file “Broken.plist” could not be read.",
        "The room file “Stolen.plist” was left out: ",
        "The collection file “Stolen.plist” could not be read (",
    };
    for (const QString &start : expected) {
        // filter() finds the text anywhere in a line, so startsWith() is needed to make sure that
        // the line begins with it.
        const QStringList found = summary.skipped.filter(start);
        QVERIFY2(!found.isEmpty() && found.first().startsWith(start), qPrintable(start));
    }
    // One line for each thing left out: the refused photos and attachments as logged.
    QCOMPARE(summary.skipped.filter(QRegularExpression("^The photo of .* was left out: ")).size(),
             4);
    // "/etc/passwd" is not among the seven: its line begins with "An attachment", because the
    // reference gives no file name to put there.
    QCOMPARE(summary.skipped.filter(QRegularExpression("^The attachment .* was left out: ")).size(),
             7);
    // Nothing that arrived is listed as left out.
    QVERIFY(summary.skipped.filter("“Lamp”").isEmpty());
    QVERIFY(summary.skipped.filter("“TV”").isEmpty());
}

void TestImport::numericTypeNameAndMissingAttachment()
{
    QTemporaryDir dir;
    const QString root = dir.filePath("Belvane");
    // The type's name is a number here, once whole and once with a fraction, and must become the
    // texts "1984" and "2.5". Two attachments are listed because a list with one entry would
    // attach nothing.
    QVERIFY(writePlist(
        QDir(root).filePath("Data/Den.plist"),
        QVariantMap{{"items", list({"Globe", "Map"})},
                    {"Globe", QVariantMap{{"Type", 1984},
                                          {"Attachment", list({"Disk:Receipts:gone.pdf",
                                                               "Disk:Receipts:here.pdf"})}}},
                    {"Map", QVariantMap{{"Type", 2.5}}}},
        PL::Binary));
    QVERIFY(writeFile(QDir(root).filePath("Attachments/Receipts/here.pdf"), content("here")));
    const auto folders = [] {
        return QDir(OWAttachmentDataSource::attachmentFolder())
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    };
    // The number of folders is compared with this one, since earlier imports have left theirs in
    // the same place.
    const QStringList foldersBefore = folders();

    TempStore store;
    auto context = store.open();
    QVERIFY(context);
    Building *home = Building::buildingWithDescription(
        {.buildingWithDescription = "Home", .forContext = context.get()});
    const OWImportResult result =
        OWFirstLaunchActions::importFromBelvaneOneIntoBuilding(home, root, nullptr);
    QVERIFY(!result.saveError);
    QCOMPARE(store
                 .query("SELECT group_concat(name, ',') FROM (SELECT name FROM Type ORDER BY "
                        "name)")
                 .toString(),
             QStringLiteral("1984,2.5"));
    // The file that is there was copied into a folder of its own; the missing one made none.
    QCOMPARE(all<Attachment>(*context).size(), 1);
    // One new folder for two references: the folder of a copy must not be made, or must not stay,
    // when the file is not found.
    QCOMPARE(folders().size(), foldersBefore.size() + 1);
    // An empty folder would be the trace of an attachment that was prepared but never copied.
    for (const QString &folder : folders())
        QVERIFY2(!QDir(QDir(OWAttachmentDataSource::attachmentFolder()).filePath(folder)).isEmpty(),
                 qPrintable(folder));
    QCOMPARE(result.summary.skipped.filter("“gone.pdf” of “Globe” was not found").size(), 1);
}

// --- Bringing a chosen folder to the default place -----------------------------------------

void TestImport::transfer_data()
{
    QTest::addColumn<QString>("before");     // what the default place holds: "", "Data", "Data Old"
    QTest::addColumn<bool>("inPlace");       // the chosen folder is the default place
    QTest::addColumn<QString>("dataMarker"); // whose Data the default place holds afterwards
    QTest::addColumn<QString>("oldMarker");  // whose Data is in OldData ("" for none)
    QTest::addColumn<QString>("line5");      // how the "5" line starts

    QTest::newRow("nothing there yet") << "" << false << "chosen"
                                       << ""
                                       << "5 “";
    QTest::newRow("earlier data moved aside") << "Data" << false << "chosen"
                                              << "earlier"
                                              << "5 “";
    // The earlier data always goes to "OldData". What was there before makes room by moving to a
    // dated name, so nothing is overwritten.
    QTest::newRow("Old folders already there: kept under a dated name")
        << "Data Old" << false << "chosen"
        << "earlier"
        << "5 “";
    // With the chosen folder already in place, moving it aside would take away the very data to
    // import, so it must be left as it is.
    QTest::newRow("the default place itself") << "Data" << true << "earlier"
                                              << ""
                                              << "";
}

void TestImport::transfer()
{
    QFETCH(QString, before);
    QFETCH(bool, inPlace);
    QFETCH(QString, dataMarker);
    QFETCH(QString, oldMarker);
    QFETCH(QString, line5);

    QTemporaryDir base;
    const QString place = base.filePath("data/Belvane/Belvane");
    const QString chosen = inPlace ? place : base.filePath("Dropbox/Belvane");
    const QString outside = base.filePath("outside.txt");
    QVERIFY(writeFile(outside, content("outside")));
    // The marker files tell which folder ended up where: "earlier" was the data in the default
    // place, "oldest" was already set aside, and "chosen" comes from the new folder.
    if (before.contains("Data"))
        QVERIFY(writeFile(QDir(place).filePath("Data/marker"), "earlier"));
    if (before.contains("Old"))
        QVERIFY(writeFile(QDir(place).filePath("OldData/marker"), "oldest"));
    if (!inPlace) {
        const QDir from(chosen);
        QVERIFY(writeFile(from.filePath("Data/marker"), "chosen"));
        QVERIFY(writeFile(from.filePath("Images/lamp.jpg"), "a photo"));
        QVERIFY(writeFile(from.filePath("Attachments/Receipts/tv.pdf"), "a receipt"));
        QVERIFY(writeFile(from.filePath("Collections/Red.plist"), "a collection"));
        // Only the version-one folders are brought over, so this one must not appear in the
        // default place.
        QVERIFY(writeFile(from.filePath("Unrelated/file.txt"), "not copied"));
        QVERIFY(QFile::link(outside, from.filePath("Images/link-out.jpg")));
        QVERIFY(QFile::link("lamp.jpg", from.filePath("Images/link-in.jpg")));
        // The link leads back to the chosen folder itself. A copy that followed it would go round
        // without end.
        QVERIFY(QFile::link(chosen, from.filePath("Attachments/loop")));
        // Reading from the FIFO would wait for a writer, so it must be left out by its kind and
        // not by trying to open it.
        QVERIFY(::mkfifo(QFile::encodeName(from.filePath("Images/pipe")).constData(), 0600) == 0);
    }
    const QStringList listing = OWVersionOneTransfer::listEntries(chosen);
    const QStringList log = OWVersionOneTransfer::bringIntoDefaultPlace(chosen, listing, place);

    // value() gives an empty text if the log has no lines, so the comparison fails properly where
    // an index would go out of range.
    QCOMPARE(log.value(0), QStringLiteral("0 (null)"));
    QCOMPARE(readFile(QDir(place).filePath("Data/marker")), dataMarker.toUtf8());
    // In the rows without set-aside data the expected text is empty, which is also what reading
    // the absent file gives.
    QCOMPARE(readFile(QDir(place).filePath("OldData/marker")), oldMarker.toUtf8());
    // The pattern matches the dated name, "OldData" followed by a space and a date that begins
    // with 2, but not "OldData" itself.
    const QStringList kept =
        QDir(place).entryList({"OldData 2*"}, QDir::Dirs | QDir::NoDotAndDotDot);
    QCOMPARE(kept.size(), before.contains("Old") ? 1 : 0);
    if (!kept.isEmpty())
        QCOMPARE(readFile(QDir(place).filePath(kept.first() + "/marker")), QByteArray("oldest"));
    // Nothing was moved or copied, so the log has just two lines and the checks of the copy do not
    // apply.
    if (inPlace) {
        QCOMPARE(log.size(), 2);
        QVERIFY(log[1].startsWith("Importing In Place: "));
        return;
    }
    // The list is tested for being empty before first() is called. If the check fails, the whole
    // log is printed, as it shows how far the transfer got.
    QVERIFY2(!log.filter(QRegularExpression("^5 ")).isEmpty() &&
                 log.filter(QRegularExpression("^5 ")).first().startsWith(line5),
             qPrintable(log.join('\n')));
    QCOMPARE(log.filter(QRegularExpression("^6 ")).size(), 1);
    QVERIFY(!QFileInfo::exists(QDir(place).filePath("Unrelated")));
    // The chosen folder is only read.
    QCOMPARE(readFile(QDir(chosen).filePath("Data/marker")), QByteArray("chosen"));
    QVERIFY(QFileInfo(QDir(chosen).filePath("Images/link-out.jpg")).isSymLink());
    if (dataMarker != QLatin1String("chosen"))
        return;
    // Links are copied as the files they lead to, only from inside; the rest is named.
    QCOMPARE(readFile(QDir(place).filePath("Images/link-in.jpg")), QByteArray("a photo"));
    // The link inside arrives as a real file, so it stays readable after the chosen folder is
    // gone.
    QVERIFY(!QFileInfo(QDir(place).filePath("Images/link-in.jpg")).isSymLink());
    QVERIFY(!QFileInfo::exists(QDir(place).filePath("Images/link-out.jpg")));
    QVERIFY(!QFileInfo::exists(QDir(place).filePath("Images/pipe")));
    QVERIFY(!QFileInfo::exists(QDir(place).filePath("Attachments/loop")));
    // The link that leads outside, the FIFO and the loop. Each thing left behind has a line of its
    // own.
    QCOMPARE(log.filter(QRegularExpression("^Not Copied: ")).size(), 3);
    QCOMPARE(readFile(QDir(place).filePath("Attachments/Receipts/tv.pdf")),
             QByteArray("a receipt"));
}

// --- Pieces ------------------------------------------------------------------------------------

void TestImport::valueText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // What is left after the currency symbol and the grouping marks of the locale are taken out.
    // The decimal sign stays as the locale writes it.
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<double>("number");

    QTest::newRow("dollars with grouping") << "en_US"
                                           << "$1,234"
                                           << "1234" << true << 1234.0;
    QTest::newRow("cents kept") << "en_US"
                                << "1234.50"
                                << "1234.50" << true << 1234.5;
    QTest::newRow("millions") << "en_US"
                              << "$1,234,567.89"
                              << "1234567.89" << true << 1234567.89;
    // The symbol stands between the sign and the digits, so it has to be removed from inside the
    // text for the sign to count.
    QTest::newRow("negative") << "en_US"
                              << "-$5.25"
                              << "-5.25" << true << -5.25;
    QTest::newRow("letters") << "en_US"
                             << "abc"
                             << "abc" << false << 0.0;
    // A number must use up the whole text. Reading just the 12 would store a value that the user
    // never wrote.
    QTest::newRow("number then letters") << "en_US"
                                         << "12abc"
                                         << "12abc" << false << 0.0;
    QTest::newRow("empty") << "en_US"
                           << ""
                           << "" << false << 0.0;
    // Only the symbol of the store's own currency is removed. The euro sign stays, and the text
    // with it is no number.
    QTest::newRow("another currency's symbol stays") << "en_US"
                                                     << "€5"
                                                     << "€5" << false << 0.0;
    QTest::newRow("infinity is no value") << "en_US"
                                          << "∞"
                                          << "∞" << false << 0.0;
    // The point is the grouping mark and goes, the comma is the decimal sign and stays: "1.234,50
    // €" becomes "1234,50 ". The space before the symbol is left and must not disturb the reading.
    QTest::newRow("German amount") << "de_DE"
                                   << "1.234,50 €"
                                   << "1234,50 " << true << 1234.5;
    QTest::newRow("German reads the comma as decimal") << "de_DE"
                                                       << "1234,5"
                                                       << "1234,5" << true << 1234.5;
    // In German the comma would be the decimal sign, so taking this text as a number could give
    // 1.234. The dollar sign that remains keeps it from being read at all.
    QTest::newRow("dollar sign is no German currency") << "de_DE"
                                                       << "$1,234"
                                                       << "$1,234" << false << 0.0;
}

void TestImport::valueText()
{
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(QString, cleaned);
    QFETCH(bool, parses);
    QFETCH(double, number);

    // ICU's default locale belongs to the whole process, so it is remembered here and put back
    // before anything is compared.
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale::setDefault(icu::Locale(locale.toLatin1().constData()), status);
    QVERIFY(U_SUCCESS(status));
    // The store of a user of that locale is in the locale's currency.
    OWFormatting::setCurrencyCode(locale == QLatin1String("de_DE") ? QStringLiteral("EUR")
                                                                   : QStringLiteral("USD"));
    // A failed comparison leaves the function early. The guard resets the currency even then, so
    // it cannot reach the next row.
    const auto currency = qScopeGuard([] { OWFormatting::setCurrencyCode({}); });
    // The parser is made while the changed locale is in force and used after it was put back, so
    // it has to take the locale's rules when it is constructed.
    const OWLegacyValueParser parser;
    icu::Locale::setDefault(saved, status);

    // The German amount can have a no-break space before the symbol. It is made a plain space for
    // this comparison only; the parser below gets its own text unchanged.
    QCOMPARE(parser.cleaned(text).replace(QChar(0x00A0), QLatin1Char(' ')), cleaned);
    const std::optional<double> parsed = parser.number(parser.cleaned(text));
    QCOMPARE(parsed.has_value(), parses);
    // Without a number there is nothing to read from the optional, and the column holds only a
    // filler.
    if (parses)
        QCOMPARE(*parsed, number);
}

void TestImport::oldIcon_data()
{
    // A null text and an empty one are different cases here: no key gives "room-general.png", an
    // empty value gives "room-unsorted".
    QTest::addColumn<QString>("locationType"); // null: absent
    QTest::addColumn<QString>("icon");

    // Several types share an icon, so the table cannot be read backwards. "General" is a type like
    // the others and gives "door", unlike an absent type.
    const QList<QPair<QString, QString>> table = {{"Closet", "door"},
                                                  {"Desk", "fax"},
                                                  {"Inbox", "box_open"},
                                                  {"Building", "box_open"},
                                                  {"Luggage", "luggage_brown"},
                                                  {"Yard", "tree"},
                                                  {"Briefcase", "luggage_brown"},
                                                  {"Box", "box_front"},
                                                  {"Bank", "safe"},
                                                  {"Automobile", "car"},
                                                  {"General", "door"},
                                                  {"Computer", "computer"},
                                                  {"Dresser", "bed"},
                                                  {"File Folder", "box_open"},
                                                  {"Locker", "safe"},
                                                  {"Room", "door"},
                                                  {"Safe", "safe"}};
    for (const auto &[type, icon] : table)
        QTest::newRow(qPrintable(type)) << type << icon;
    QTest::newRow("absent") << QString() << "room-general.png";
    QTest::newRow("case counts") << "closet"
                                 << "room-unsorted";
    QTest::newRow("empty text") << ""
                                << "room-unsorted";
    QTest::newRow("anything else") << "Spaceship"
                                   << "room-unsorted";
}

void TestImport::oldIcon()
{
    QFETCH(QString, locationType);
    QFETCH(QString, icon);
    // isNull() and not isEmpty(): an empty text has to reach the function as a value that is
    // present.
    const std::optional<QString> argument =
        locationType.isNull() ? std::nullopt : std::optional<QString>(locationType);
    QCOMPARE(OWFirstLaunchActions().newIconForOldIcon(argument), icon);
}

// Written out in place of Qt's ready-made main function because the environment must be changed
// before anything asks for the standard folders. Otherwise the fixture and the copies would be
// written to the data folder of whoever runs the suite.
int main(int argc, char *argv[])
{
    // Declared first, so that it is removed last, after the test object with its open store and
    // the application are gone.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    // The core application is enough: the pictures are drawn into images in memory, with lines
    // only, and need neither a window nor fonts.
    QCoreApplication application(argc, argv);
    // Qt builds the application's data folder from this name, so it is set before the tests ask
    // for any path.
    QCoreApplication::setApplicationName(QStringLiteral("Belvane"));
    TestImport test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_import.moc"
