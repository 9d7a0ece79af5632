/*
 * Tests how photos of an item are read, stored, ordered, undone, edited in a strip and viewed.
 * Pictures are drawn and encoded in memory, so expected sizes and colours are known exactly and no
 * sample files are needed. Tests that need an item build a Store, whose add() takes bytes through
 * the same prepare, keep and attach sequence each time; strip tests drive the widget and then
 * check its entries, its undo stack or the item. Originals live in an attachment folder that tests
 * share, so init() empties it before each one.
 */
#include "AppTestMain.h"
#include "Fixtures.h"
#include "ScriptedAlerts.h"
#include "ScriptedFileDialogs.h"
#include "edit/OWPhotoStrip.h"
#include "model/Item.h"
#include "model/OWAttachmentDataSource.h"
#include "model/OWDataLocations.h"
#include "model/OWItemPhotos.h"
#include "model/OWPhotoFiles.h"
#include "model/ObjectContext.h"
#include "model/Photo.h"
#include "model/Room.h"
#include "widgets/OWPhotoViewer.h"

#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <libheif/heif.h>
#include <webp/encode.h>

#include <memory>

namespace {

// A picture whose left half is red and right half blue, so that a turn shows.
QImage halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    // The right half takes what the integer division leaves over, so an odd width has no unpainted
    // column: a width of 25 splits into 12 and 13.
    painter.fillRect(size.width() / 2, 0, size.width() - size.width() / 2, size.height(), Qt::blue);
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(image);
    return bytes;
}

// A JPEG with an EXIF block that says the camera was turned: orientation 6 (the picture must
// be turned a quarter clockwise to be seen upright).
QByteArray jpegTurnedInExif(const QImage &image)
{
    const QByteArray jpeg = encoded(image, "JPEG");
    // The lengths in these literals are given explicitly because the bytes contain zeros, at which
    // a plain C string would end.
    QByteArray exif("Exif\0\0", 6);
    exif += QByteArray("MM\0\x2A\0\0\0\x08", 8);                  // big-endian TIFF, IFD at 8
    exif += QByteArray("\0\x01", 2);                              // one entry
    exif += QByteArray("\x01\x12\0\x03\0\0\0\x01\0\x06\0\0", 12); // orientation, short, 6
    exif += QByteArray("\0\0\0\0", 4);                            // no next IFD
    QByteArray segment("\xFF\xE1", 2);
    // The length field of a JPEG segment counts its own two bytes but not the marker. Here the
    // EXIF data is 6 + 8 + 2 + 12 + 4 = 32 bytes, so 34 is written, high byte first.
    const int length = int(exif.size()) + 2;
    segment += char(length >> 8);
    segment += char(length & 0xFF);
    segment += exif;
    // The segment goes straight after the two-byte start-of-image marker; the rest of the encoded
    // picture follows unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

QByteArray webp(const QImage &image)
{
    // The encoder reads four bytes per pixel in R, G, B, A order, which this format guarantees
    // whatever the byte order of the machine.
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    uint8_t *output = nullptr;
    const size_t size = WebPEncodeLosslessRGBA(rgba.constBits(), rgba.width(), rgba.height(),
                                               int(rgba.bytesPerLine()), &output);
    // The encoder allocates the output buffer itself, so the bytes are copied out before WebPFree
    // gives it back.
    QByteArray bytes(reinterpret_cast<const char *>(output), qsizetype(size));
    WebPFree(output);
    return bytes;
}

// A HEIC file of the picture, or nothing when this libheif has no HEVC encoder.
QByteArray heic(const QImage &image)
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    QByteArray bytes;
    // Without an HEVC encoder this call fails, the block is skipped and the empty array tells the
    // caller to leave the case out.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code ==
        heif_error_Ok) {
        heif_image *picture = nullptr;
        heif_image_create(image.width(), image.height(), heif_colorspace_RGB,
                          heif_chroma_interleaved_RGB, &picture);
        heif_image_add_plane(picture, heif_channel_interleaved, image.width(), image.height(), 8);
        int stride = 0;
        uint8_t *plane = heif_image_get_plane(picture, heif_channel_interleaved, &stride);
        const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
        // Copied row by row because both sides may pad their rows: libheif reports its own stride,
        // and QImage aligns each line to four bytes.
        for (int y = 0; y < rgb.height(); ++y)
            memcpy(plane + qsizetype(y) * stride, rgb.constScanLine(y), size_t(rgb.width()) * 3);
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_context_encode_image(context, picture, encoder, nullptr, nullptr);
        heif_encoder_release(encoder);
        heif_image_release(picture);
        heif_writer writer;
        writer.writer_api_version = 1;
        // libheif hands over the finished file through this callback, possibly in several pieces,
        // so each is appended. The lambda captures nothing, as it must convert to a plain C
        // function pointer; the target array comes in as userdata.
        writer.write = [](heif_context *, const void *data, size_t size, void *userdata) {
            static_cast<QByteArray *>(userdata)->append(static_cast<const char *>(data),
                                                        qsizetype(size));
            return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
        };
        heif_context_write(context, &writer, &bytes);
    }
    heif_context_free(context);
    return bytes;
}

// The limits are loose because JPEG and HEIC are lossy and do not return pure red or blue. Green
// is not looked at.
bool isReddish(QRgb pixel)
{
    return qRed(pixel) > 180 && qBlue(pixel) < 90;
}

bool isBluish(QRgb pixel)
{
    return qBlue(pixel) > 180 && qRed(pixel) < 90;
}

// Drags `mime` from another program over the list and drops it; answers whether it was taken.
bool dropOn(QAbstractItemView *view, const QMimeData &mime)
{
    // A point just inside the viewport's top left corner. The events go to the viewport, since
    // that is the widget of an item view that receives drags.
    const QPoint pos(5, 5);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &enter);
    QDragMoveEvent move(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &move);
    // The enter and move events come first, as in a real drag, but only the drop's own accepted
    // state is the answer. sendEvent delivers synchronously, so the caller's `mime` need only live
    // for the length of this call.
    QDropEvent drop(QPointF(pos), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

// A saved store with one building and one item in a temporary folder. `folder` is declared before
// `context` on purpose: members are destroyed in reverse order, so the context goes before the
// directory holding its database is removed.
struct Store
{
    QTemporaryDir folder;
    std::unique_ptr<ObjectContext> context;
    Building *building = nullptr;
    // The item that add() attaches photos to. A test may point it at another item to add photos
    // there.
    Item *item = nullptr;

    Store()
    {
        StoreError error;
        context = ObjectContext::open(folder.filePath("store.sqlite"), &error);
        building = addBuilding(*context, "Home");
        item = addItem(*context, building, "Kitchen", "Television", 900);
        // Saved here, so that the building and item are already in the file before a test makes
        // its own changes.
        QVERIFY(context->save());
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.filePath(name);
        writeFile(path, bytes);
        return path;
    }
    // Adds a photo to `item`, or returns null when the bytes cannot be prepared or the original
    // cannot be kept. The original is stored before the photo is attached, so a photo is not made
    // for a file that was not written. The context is not saved; a test that reads the file back
    // must do that itself.
    Photo *add(const QByteArray &bytes, const QString &caption = {})
    {
        OWPhotoFiles::Prepared prepared = OWPhotoFiles::prepare(bytes);
        if (!prepared.isValid() || !OWPhotoFiles::keepOriginal(prepared))
            return nullptr;
        return OWItemPhotos::addPhoto(item, prepared, caption, *context);
    }
};

} // namespace

// Each private slot is run by Qt Test as a test, apart from init() and the slots ending in _data,
// which supply rows to the slot of the same name. The class is declared in a source file, so the
// moc output has to be included at the end.
class TestPhotos : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void phonePhotosOpen_data();
    void phonePhotosOpen();
    void originalsAreKeptByteForByte();
    void oneCopyServesEveryPhotoOfThePicture();
    void theMainPhotoIsTheItemsImage();
    void undoBringsPhotosBackWithTheirOriginals();
    void unusedOriginalsAreOffered();
    void settingTheImageKeepsOnePhoto();
    void deletingTheItemDeletesItsPhotos();
    void unreadableFilesAreRefused_data();
    void unreadableFilesAreRefused();

    void stripAddsSeveralFilesInOneStep();
    void stripChangesAreStepsOfTheirOwn();
    void stripEntriesBecomeTheItemsPhotos();
    void stripTakesDroppedFilesAndPictures();
    void stripNamesFilesItCannotRead();
    void stripKeys();

    void viewerShowsTheOriginalAndMoves();
};

// Qt Test calls this before each test function and each data row. Tests that count files in the
// originals folder, or list unused copies, rely on starting with it empty.
void TestPhotos::init()
{
    QDir(OWDataLocations::attachmentsFolder()).removeRecursively();
}

void TestPhotos::phonePhotosOpen_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QSize>("upright");
    // Wide on purpose: with unequal sides a missed turn shows in the size as well as in the
    // colours.
    const QImage wide = halves({1200, 600});
    // The encoded pixels are 1200 × 600, but orientation 6 swaps the sides, so the upright size is
    // 600 × 1200.
    QTest::newRow("jpeg turned in EXIF") << jpegTurnedInExif(wide) << "jpg" << QSize(600, 1200);
    QTest::newRow("png") << encoded(wide, "PNG") << "png" << QSize(1200, 600);
    QTest::newRow("webp") << webp(wide) << "webp" << QSize(1200, 600);
    // Checked before adding the row, so a machine without an HEVC encoder runs one case fewer
    // instead of failing.
    const QByteArray heif = heic(wide);
    if (!heif.isEmpty())
        QTest::newRow("heic") << heif << "heic" << QSize(1200, 600);
}

void TestPhotos::phonePhotosOpen()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, upright);
    QTEST(OWPhotoFiles::extensionFor(bytes), "extension");
    QString error;
    const QImage full = OWPhotoFiles::decode(bytes, &error);
    QVERIFY2(!full.isNull(), qPrintable(error));
    QCOMPARE(full.size(), upright);
    // Samples are taken at the middle of each half, away from the colour edge that lossy
    // compression blurs. For 1200 × 600 these are x = 300 and x = 900 at y = 300.
    if (upright.height() > upright.width()) {
        // Turned a quarter clockwise: the left half (red) is now on top.
        QVERIFY(isReddish(full.pixel(full.width() / 2, full.height() / 4)));
        QVERIFY(isBluish(full.pixel(full.width() / 2, full.height() * 3 / 4)));
    } else {
        QVERIFY(isReddish(full.pixel(full.width() / 4, full.height() / 2)));
        QVERIFY(isBluish(full.pixel(full.width() * 3 / 4, full.height() / 2)));
    }
    // The display image fits 512 × 512 the same way up.
    const OWPhotoFiles::Prepared prepared = OWPhotoFiles::prepare(bytes);
    QVERIFY(prepared.isValid());
    const QImage display = QImage::fromData(prepared.displayData);
    // A picture of 1200 × 600 gives 512 × 256, and the turned one of 600 × 1200 gives 256 × 512.
    QCOMPARE(display.size(), upright.scaled(512, 512, Qt::KeepAspectRatio));
}

void TestPhotos::originalsAreKeptByteForByte()
{
    Store s;
    const QByteArray jpeg = jpegTurnedInExif(halves({800, 400}));
    const QByteArray png = encoded(halves({300, 200}), "PNG");
    Photo *first = s.add(jpeg, "Serial label");
    Photo *second = s.add(png);
    QVERIFY(first && second);
    QVERIFY(s.context->save());
    // The JPEG still holds its EXIF block and unturned pixels: the turn is applied when decoding,
    // not to the kept file.
    QCOMPARE(readFile(OWPhotoFiles::pathFor(first->location())), jpeg);
    QCOMPARE(readFile(OWPhotoFiles::pathFor(second->location())), png);
    // Named by SHA-256, in the originals folder under the attachment folder.
    QCOMPARE(
        first->location(),
        QString::fromLatin1(QCryptographicHash::hash(jpeg, QCryptographicHash::Sha256).toHex()) +
            ".jpg");
    QCOMPARE(QFileInfo(OWPhotoFiles::pathFor(first->location())).absolutePath(),
             QDir(OWDataLocations::attachmentsFolder()).filePath("Photos"));

    // Read back from the file: order, captions, originals.
    const QString path = s.context->storePath();
    // The first context is closed before the same file is opened again, so what follows comes from
    // disk and not from objects in memory. From here on only objects fetched from `again` are
    // used, not `first` or `second`.
    s.context.reset();
    StoreError error;
    auto again = ObjectContext::open(path, &error);
    Item *item = again->fetch<Item>().value().first();
    const QList<Photo *> photos = item->containsPhotos();
    QCOMPARE(photos.size(), 2);
    QCOMPARE(photos[0]->caption(), QStringLiteral("Serial label"));
    QVERIFY(photos[1]->caption().isEmpty());
    QCOMPARE(OWPhotoFiles::originalBytes(photos[0]), jpeg);
    // The 800 × 400 JPEG is turned to 400 × 800; the item's image is the display version of its
    // first photo, scaled by 512 / 800 to 256 × 512.
    QCOMPARE(OWPhotoFiles::fullImage(photos[0]).size(), QSize(400, 800));
    QCOMPARE(item->image().size(), QSize(256, 512));
}

void TestPhotos::oneCopyServesEveryPhotoOfThePicture()
{
    Store s;
    Item *other = addItem(*s.context, s.building, "Kitchen", "Radio", 30);
    const QByteArray png = encoded(halves({64, 32}), "PNG");
    Photo *mine = s.add(png);
    // The next add() attaches the same bytes to the other item.
    s.item = other;
    Photo *theirs = s.add(png);
    QCOMPARE(mine->location(), theirs->location());
    // The name is derived from the content, so equal bytes lead to the same file, even across
    // items. The count of 1 depends on init() having emptied the folder.
    QCOMPARE(QDir(OWPhotoFiles::originalsFolder()).entryList(QDir::Files).size(), 1);
}

void TestPhotos::theMainPhotoIsTheItemsImage()
{
    Store s;
    // Each picture has a different size, so the size of the item's image tells which photo is the
    // main one.
    Photo *red = s.add(encoded(halves({40, 20}), "PNG"));
    Photo *square = s.add(encoded(halves({30, 30}), "PNG"));
    Photo *tall = s.add(encoded(halves({10, 50}), "PNG"));
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({red, square, tall}));
    QCOMPARE(s.item->image().size(), QSize(40, 20));

    // The photo at index 0 is the main one, so moving another there changes the item's image
    // without any further call.
    OWItemPhotos::movePhoto(tall, 0);
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({tall, red, square}));
    QCOMPARE(s.item->image().size(), QSize(10, 50));
    OWItemPhotos::movePhoto(tall, 99); // clamped to the end
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({red, square, tall}));
    OWItemPhotos::removePhoto(red, *s.context);
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({square, tall}));
    // With the first photo gone, the next in order takes over as the item's image.
    QCOMPARE(s.item->image().size(), QSize(30, 30));
    OWItemPhotos::removePhoto(square, *s.context);
    OWItemPhotos::removePhoto(tall, *s.context);
    QVERIFY(!s.item->hasImage());
    QVERIFY(s.context->save());
}

void TestPhotos::undoBringsPhotosBackWithTheirOriginals()
{
    Store s;
    // Each change is named and closed with endUndoGrouping(), which makes it an undo step of its
    // own. Without that, one undo() below could take back several changes at once.
    s.context->setUndoActionName("Add Photo");
    Photo *first = s.add(encoded(halves({40, 20}), "PNG"));
    s.context->endUndoGrouping();
    s.context->setUndoActionName("Add Photo");
    Photo *second = s.add(encoded(halves({20, 40}), "PNG"), "Damage");
    s.context->endUndoGrouping();
    s.context->setUndoActionName("Move Photo");
    OWItemPhotos::movePhoto(second, 0);
    s.context->endUndoGrouping();
    s.context->setUndoActionName("Remove Photo");
    OWItemPhotos::removePhoto(first, *s.context);
    s.context->endUndoGrouping();
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({second}));

    s.context->undo(); // remove
    // The removed photo returns to its former place, second, and not merely to the item.
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({second, first}));
    QCOMPARE(s.item->image().size(), QSize(20, 40));
    s.context->undo(); // move
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({first, second}));
    QCOMPARE(s.item->image().size(), QSize(40, 20));
    // Redoes the move, the last step undone, so the 20 × 40 photo is the main one again.
    s.context->redo();
    QCOMPARE(s.item->image().size(), QSize(20, 40));
    // The originals stayed where they were all along.
    QVERIFY(QFileInfo::exists(OWPhotoFiles::pathFor(first->location())));
    QVERIFY(QFileInfo::exists(OWPhotoFiles::pathFor(second->location())));
    QVERIFY(s.context->save());
}

void TestPhotos::unusedOriginalsAreOffered()
{
    Store s;
    Photo *kept = s.add(encoded(halves({40, 20}), "PNG"));
    Photo *dropped = s.add(encoded(halves({20, 40}), "PNG"));
    // The name is copied now because the photo is removed below and its context closed, while the
    // name is still needed for the last checks.
    const QString droppedName = dropped->location();
    QVERIFY(s.context->save());
    OWItemPhotos::removePhoto(dropped, *s.context);
    QVERIFY(s.context->save());
    // Undo can still bring it back while this context lives.
    QVERIFY(OWAttachmentDataSource::unusedCopies(*s.context).isEmpty());

    const QString path = s.context->storePath();
    s.context.reset();
    StoreError error;
    auto again = ObjectContext::open(path, &error);
    // A new context has no undo history that could bring the photo back, so its original now
    // counts as unused. The original of `kept` is still referred to and is not listed, hence
    // exactly one entry.
    const auto unused = OWAttachmentDataSource::unusedCopies(*again);
    QCOMPARE(unused.size(), 1);
    // For a photo original, `folder` holds the full path of the file itself.
    QCOMPARE(unused.first().folder, OWPhotoFiles::pathFor(droppedName));
    QCOMPARE(unused.first().names, QStringList{droppedName});
    QVERIFY(unused.first().size > 0);
    Q_UNUSED(kept);
}

void TestPhotos::settingTheImageKeepsOnePhoto()
{
    // The paths that set an item's image alone (imports, the CSV) give it a photo of it.
    Store s;
    s.item->setImage(halves({50, 25}));
    QCOMPARE(s.item->containsPhotos().size(), 1);
    QVERIFY(!s.item->mainPhoto()->hasOriginal());
    QCOMPARE(s.item->mainPhoto()->image().size(), QSize(50, 25));
    Photo *second = s.add(encoded(halves({20, 40}), "PNG"));
    // Replaces the main photo and leaves the others: the item still has two photos, the first now
    // 60 × 20 and the second with its original intact.
    s.item->setImage(halves({60, 20}));
    QCOMPARE(s.item->containsPhotos().size(), 2);
    QCOMPARE(s.item->mainPhoto()->image().size(), QSize(60, 20));
    QVERIFY(second->hasOriginal());
    // A null image clears all photos of the item, not just the main one.
    s.item->setImage({});
    QVERIFY(s.item->containsPhotos().isEmpty());
    QVERIFY(!s.item->hasImage());
}

void TestPhotos::deletingTheItemDeletesItsPhotos()
{
    Store s;
    Photo *photo = s.add(encoded(halves({40, 20}), "PNG"));
    QVERIFY(s.context->save());
    s.context->deleteObject(s.item);
    // The photo is marked as deleted together with the item, before anything is saved.
    QVERIFY(photo->isDeleted());
    QVERIFY(s.context->save());
    // These queries read the database file directly, so they see the deletion only because of the
    // save before them. The image data has a table of its own, which must be emptied too.
    QCOMPARE(query(s.context->storePath(), "SELECT count(*) FROM Photo").toInt(), 0);
    QCOMPARE(query(s.context->storePath(), "SELECT count(*) FROM PhotoImage").toInt(), 0);
}

void TestPhotos::unreadableFilesAreRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("not a picture at all");
    // The first 40 bytes hold the start marker (2), the whole EXIF segment (36) and 2 bytes more.
    // The file therefore begins like a genuine JPEG but has no picture data.
    QTest::newRow("cut jpeg") << jpegTurnedInExif(halves({200, 100})).left(40);
    // A well-formed 24-byte file type box (0x18) with nothing after it, so the type is recognised
    // but there is no picture. The literal is split because the "f" of "ftyp" is a hex digit and
    // would otherwise be read as part of the \x18 escape.
    QTest::newRow("false heic") << QByteArray("\0\0\0\x18"
                                              "ftypheic\0\0\0\0mif1heic",
                                              24);
    // A RIFF header and the header of a VP8 chunk of length zero: enough to look like WebP, with
    // nothing to decode.
    QTest::newRow("false webp") << QByteArray("RIFF\x10\0\0\0WEBPVP8 \0\0\0\0", 20);
}

void TestPhotos::unreadableFilesAreRefused()
{
    QFETCH(QByteArray, bytes);
    const OWPhotoFiles::Prepared prepared = OWPhotoFiles::prepare(bytes);
    QVERIFY(!prepared.isValid());
    // A refusal must come with a message that can be shown to the user.
    QVERIFY(!prepared.error.isEmpty());
}

// --- The editor's strip -------------------------------------------------------------------

void TestPhotos::stripAddsSeveralFilesInOneStep()
{
    Store s;
    ScriptedFileDialogs dialogs;
    const QByteArray jpeg = jpegTurnedInExif(halves({800, 400}));
    const QStringList paths = {s.write("a.jpg", jpeg),
                               s.write("b.png", encoded(halves({60, 30}), "PNG")),
                               s.write("c.webp", webp(halves({90, 30})))};
    // Answers the file dialog in place of a user. The full list is handed over only when the strip
    // asks for several files; a request in another mode would get just the first path, and the
    // checks below would fail.
    dialogs.answer = [&](const OWFileRequest &request) {
        return OWFileAnswer{
            paths.first(), {}, request.mode == OWFileRequest::OpenFiles ? paths : QStringList()};
    };
    QWidget window;
    OWPhotoStrip strip(&window);
    strip.addButton()->click();
    QCOMPARE(dialogs.requests.size(), 1);
    QCOMPARE(dialogs.requests.first().mode, OWFileRequest::OpenFiles);
    QCOMPARE(strip.entries().size(), 3);
    // Three files, yet one undo step: the single undo() at the end must empty the strip.
    QCOMPARE(strip.undoStack()->count(), 1);
    QCOMPARE(strip.list()->count(), 3);
    // The first file chosen becomes the main photo: 800 × 400 turned upright and fitted to 256 ×
    // 512.
    QCOMPARE(strip.mainImage().size(), QSize(256, 512));
    // Kept at once, byte for byte.
    QCOMPARE(readFile(OWPhotoFiles::pathFor(strip.entries().first().prepared.name)), jpeg);
    strip.undoStack()->undo();
    QVERIFY(strip.entries().isEmpty());
}

void TestPhotos::stripChangesAreStepsOfTheirOwn()
{
    Store s;
    QWidget window;
    OWPhotoStrip strip(&window);
    // Call the three pictures A (40 × 20), B (20 × 40) and C (30 × 30); their sizes identify them
    // in the checks below.
    QVERIFY(strip.addImage(halves({40, 20})));
    QVERIFY(strip.addImage(halves({20, 40})));
    QVERIFY(strip.addImage(halves({30, 30})));
    // The signature stands for the state of the strip, so that after the undos one comparison
    // shows that everything is back as it was.
    const QString added = strip.signature();
    // A B C becomes C A B.
    strip.moveTo(2, 0);
    QCOMPARE(strip.mainImage().size(), QSize(30, 30));
    // C A B becomes B C A: the chosen photo goes to the front and the others keep their order.
    strip.makeMain(2);
    QCOMPARE(strip.mainImage().size(), QSize(20, 40));
    strip.setCurrentIndex(1);
    strip.captionField()->setText("Damage");
    // QLineEdit does not emit this signal for setText(), only when a user finishes editing, so it
    // is sent by hand to make the strip take over the caption.
    emit strip.captionField()->editingFinished();
    QCOMPARE(strip.entries()[1].caption, QStringLiteral("Damage"));
    strip.removeAt(0);
    QCOMPARE(strip.entries().size(), 2);
    // Three additions, a move, a choice of main photo, a caption and a removal make 7 steps.
    QCOMPARE(strip.undoStack()->count(), 7);
    QCOMPARE(strip.undoStack()->undoText(), QStringLiteral("Remove Photo"));
    strip.undoStack()->undo();
    // undoText() names the step that would be undone next, so after the removal is taken back it
    // shows the one before it.
    QCOMPARE(strip.undoStack()->undoText(), QStringLiteral("Edit Caption"));
    strip.undoStack()->undo();
    QVERIFY(strip.entries()[1].caption.isEmpty());
    QCOMPARE(strip.undoStack()->undoText(), QStringLiteral("Choose Main Photo"));
    strip.undoStack()->undo();
    QCOMPARE(strip.undoStack()->undoText(), QStringLiteral("Move Photo"));
    strip.undoStack()->undo();
    QCOMPARE(strip.signature(), added);
    // Buttons follow the choice: the main photo cannot be made main again.
    strip.setCurrentIndex(0);
    QVERIFY(!strip.mainButton()->isEnabled());
    strip.setCurrentIndex(1);
    QVERIFY(strip.mainButton()->isEnabled());
}

void TestPhotos::stripEntriesBecomeTheItemsPhotos()
{
    Store s;
    Photo *old = s.add(encoded(halves({40, 20}), "PNG"), "Front");
    Photo *gone = s.add(encoded(halves({20, 40}), "PNG"));
    QVERIFY(s.context->save());
    QWidget window;
    OWPhotoStrip strip(&window);
    QList<OWPhotoStrip::Entry> entries;
    for (Photo *photo : s.item->containsPhotos())
        entries.append({photo, {}, photo->caption()});
    strip.setEntries(entries);
    // Loading the item's photos is the starting point and not a change, so it must leave nothing
    // to undo.
    QCOMPARE(strip.undoStack()->count(), 0);
    const QByteArray png = encoded(halves({70, 35}), "PNG");
    QVERIFY(strip.addFiles({s.write("new.png", png)}) == 1);
    // The entries go from old, gone, new to old, new, and makeMain(1) then gives new, old. The
    // caption set at index 0 therefore belongs to the new photo.
    strip.removeAt(1);
    strip.makeMain(1);
    strip.setCaptionAt(0, "Serial label");

    // Closes any open group first, so that the step named "Edit Item" holds only what
    // applyEntries() does. This is the item's undo history, separate from the strip's own stack.
    s.context->endUndoGrouping();
    s.context->setUndoActionName("Edit Item");
    OWItemPhotos::applyEntries(s.item, strip.entries(), *s.context);
    s.context->endUndoGrouping();
    QVERIFY(s.context->save());
    const QList<Photo *> photos = s.item->containsPhotos();
    QCOMPARE(photos.size(), 2);
    QCOMPARE(photos[0]->caption(), QStringLiteral("Serial label"));
    QCOMPARE(OWPhotoFiles::originalBytes(photos[0]), png);
    // The same Photo object, not a copy: an entry that refers to an existing photo reuses it.
    QCOMPARE(photos[1], old);
    QVERIFY(gone->isDeleted());
    QCOMPARE(s.item->image().size(), QSize(70, 35));
    // The save of the editor is one step: undone, the item is as it was.
    s.context->undo();
    QCOMPARE(s.item->containsPhotos(), QList<Photo *>({old, gone}));
    QCOMPARE(s.item->image().size(), QSize(40, 20));
}

void TestPhotos::stripTakesDroppedFilesAndPictures()
{
    Store s;
    QWidget window;
    OWPhotoStrip strip(&window);
    const QByteArray png = encoded(halves({60, 30}), "PNG");
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(s.write("dropped.png", png))});
    window.resize(600, 200);
    window.show();
    // The window must really be on screen before the drag events are sent to the list in it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(dropOn(strip.list(), files));
    QCOMPARE(strip.entries().size(), 1);
    QCOMPARE(readFile(OWPhotoFiles::pathFor(strip.entries().first().prepared.name)), png);

    QMimeData picture;
    // Image data without a file behind it, as when a picture is dragged out of another program. It
    // is larger than the 512 × 512 display size, so the check below would notice if only the
    // reduced version were kept.
    picture.setImageData(halves({1000, 500}));
    QVERIFY(dropOn(strip.list(), picture));
    QCOMPARE(strip.entries().size(), 2);
    // Pixels from another program are kept at their size, as PNG.
    QCOMPARE(
        OWPhotoFiles::decode(OWPhotoFiles::originalBytes(strip.entries()[1].prepared.name)).size(),
        QSize(1000, 500));
    // Each drop is one undo step.
    QCOMPARE(strip.undoStack()->count(), 2);
}

void TestPhotos::stripNamesFilesItCannotRead()
{
    Store s;
    ScriptedAlerts alerts;
    // The answer is queued before addFiles(), which shows the alert while it runs.
    alerts.answers.enqueue(0);
    QWidget window;
    OWPhotoStrip strip(&window);
    // One unreadable file does not stop the rest: the return value counts only the files added,
    // and a single alert names those that failed.
    const int added = strip.addFiles({s.write("notes.txt", "shopping list"),
                                      s.write("good.png", encoded(halves({20, 10}), "PNG"))});
    QCOMPARE(added, 1);
    QCOMPARE(alerts.alerts.size(), 1);
    QVERIFY(alerts.alerts.first().informativeText.contains("notes.txt"));
    QVERIFY(!alerts.alerts.first().informativeText.contains("good.png"));
}

void TestPhotos::stripKeys()
{
    Store s;
    QWidget window;
    OWPhotoStrip strip(&window);
    strip.addImage(halves({40, 20}));
    strip.addImage(halves({20, 40}));
    strip.setCurrentIndex(1);
    // Ctrl+Left moves the current photo one place towards the front. The selection goes with it,
    // from index 1 to 0.
    QTest::keyClick(strip.list(), Qt::Key_Left, Qt::ControlModifier);
    QCOMPARE(strip.mainImage().size(), QSize(20, 40));
    QCOMPARE(strip.currentIndex(), 0);
    QTest::keyClick(strip.list(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(strip.mainImage().size(), QSize(40, 20));
    QTest::keyClick(strip.list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(strip.mainImage().size(), QSize(20, 40));
    // Delete removes the current photo, here the 20 × 40 one put back in front by the redo, which
    // leaves the 40 × 20 one as main.
    QTest::keyClick(strip.list(), Qt::Key_Delete);
    QCOMPARE(strip.entries().size(), 1);
    QCOMPARE(strip.mainImage().size(), QSize(40, 20));
}

// --- The viewer ---------------------------------------------------------------------------

void TestPhotos::viewerShowsTheOriginalAndMoves()
{
    Store s;
    Photo *big = s.add(jpegTurnedInExif(halves({2400, 1200})), "Serial label");
    Photo *small = s.add(encoded(halves({60, 30}), "PNG"));
    QWidget window;
    OWPhotoViewer viewer(s.item->containsPhotos(), 0, &window);
    viewer.resize(800, 600);
    // The viewer decodes the original, turned upright to 1200 × 2400, rather than using the
    // display image, which would be 256 × 512.
    QCOMPARE(viewer.currentImage().size(), QSize(1200, 2400));
    QCOMPARE(viewer.captionLabel()->text(), QStringLiteral("Serial label"));
    QVERIFY(viewer.isFitting());
    // It opens fitted to the window: a picture 2400 high in a viewer 600 high needs a zoom of at
    // most 0.25.
    QVERIFY(viewer.zoom() < 1);
    viewer.setZoom(1);
    // At zoom 1 the label is as large as the picture, one widget pixel for each picture pixel.
    QCOMPARE(viewer.findChild<QLabel *>("photoViewerPicture")->size(), QSize(1200, 2400));
    viewer.zoomIn();
    // One step in multiplies or raises the zoom from 1 to 1.25; the value is exact in binary, so
    // comparing it directly is reliable.
    QCOMPARE(viewer.zoom(), 1.25);
    QTest::keyClick(&viewer, Qt::Key_Right);
    QCOMPARE(viewer.currentIndex(), 1);
    QCOMPARE(viewer.currentImage().size(), QSize(60, 30));
    QVERIFY(viewer.captionLabel()->text().isEmpty());
    // The second photo is the last, so the button is disabled and the key press that follows must
    // stay there and not wrap round to the first.
    QVERIFY(!viewer.findChild<QPushButton *>("nextPhotoButton")->isEnabled());
    QTest::keyClick(&viewer, Qt::Key_Right); // no further
    QCOMPARE(viewer.currentIndex(), 1);
    viewer.findChild<QPushButton *>("previousPhotoButton")->click();
    QCOMPARE(viewer.currentIndex(), 0);
    Q_UNUSED(big);
    Q_UNUSED(small);
}

int main(int argc, char *argv[])
{
    return runAppTest<TestPhotos>(argc, argv);
}

#include "tst_photos.moc"
