/*
 * Turns picture bytes into photos and back: the format is recognised from the leading bytes, HEIF
 * is decoded by libheif, WebP by libwebp and the rest by Qt, and an original is named after its
 * SHA-256. The prepare functions fill a Prepared without storing the original; keepOriginal then
 * writes its bytes under its name, and refuses a failed Prepared because that has no name. Reading
 * runs the other way, from a photo's location through pathFor to the file's bytes and on to
 * decode.
 */
#include "model/OWPhotoFiles.h"

#include "model/ItemImageToDataTransformer.h"
#include "model/OWDataLocations.h"
#include "model/OWDurableFile.h"
#include "model/Photo.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

#include <libheif/heif.h>
#include <webp/decode.h>

#include <memory>

namespace {

// False when the bytes end before the prefix does, so callers need no length check of their own.
// The prefix is a NUL-terminated string and so cannot hold a zero byte.
bool startsWith(const QByteArray &bytes, int at, const char *prefix)
{
    const QByteArray wanted(prefix);
    return bytes.size() >= at + wanted.size() && bytes.mid(at, wanted.size()) == wanted;
}

bool isWebp(const QByteArray &bytes)
{
    // RIFF is a container shared with other formats such as WAV, so the form type at offset 8,
    // after the four-byte size, has to match too.
    return startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP");
}

bool isHeif(const QByteArray &bytes)
{
    // The file type box starts with a four-byte size, which puts its type at offset 4. A file
    // whose brand libheif does not support answers false and so goes on to Qt in decode.
    if (bytes.size() < 12 || !startsWith(bytes, 4, "ftyp"))
        return false;
    return heif_check_filetype(reinterpret_cast<const uint8_t *>(bytes.constData()),
                               int(std::min<qsizetype>(bytes.size(), 64))) ==
           heif_filetype_yes_supported;
}

bool tooLarge(QSize size)
{
    // The product is taken in 64 bits: 50,000 × 50,000 is 2,500,000,000, which would overflow an
    // int.
    return qint64(size.width()) * size.height() > OWPhotoFiles::kMaxPixels;
}

QImage fitted(const QImage &image, QSize box)
{
    // An invalid box, such as a default QSize, means no limit. Pictures are shrunk but not
    // enlarged: 4000 × 3000 in a box of 512 becomes 512 × 384, while 300 × 200 comes back as it
    // is, and so does a null image.
    if (!box.isValid() || (image.width() <= box.width() && image.height() <= box.height()))
        return image;
    return image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage decodeHeif(const QByteArray &bytes, QString *error)
{
    std::unique_ptr<heif_context, void (*)(heif_context *)> context(heif_context_alloc(),
                                                                    heif_context_free);
    // libheif reads straight from `bytes`, so they have to outlive the context, which is freed
    // when this function returns.
    heif_error status = heif_context_read_from_memory_without_copy(context.get(), bytes.constData(),
                                                                   size_t(bytes.size()), nullptr);
    heif_image_handle *rawHandle = nullptr;
    if (status.code == heif_error_Ok)
        status = heif_context_get_primary_image_handle(context.get(), &rawHandle);
    if (status.code != heif_error_Ok) {
        *error = QString::fromUtf8(status.message);
        return {};
    }
    std::unique_ptr<heif_image_handle, void (*)(const heif_image_handle *)> handle(
        rawHandle, heif_image_handle_release);
    // The handle knows the dimensions before the pixels are decoded, so an oversized picture is
    // refused before memory is taken for them.
    if (tooLarge({heif_image_handle_get_width(handle.get()),
                  heif_image_handle_get_height(handle.get())})) {
        *error = QCoreApplication::translate("OWPhotoFiles", "The picture is too large to open.");
        return {};
    }
    heif_image *rawImage = nullptr;
    // The default options apply the file's rotation and mirroring.
    status = heif_decode_image(handle.get(), &rawImage, heif_colorspace_RGB,
                               heif_chroma_interleaved_RGBA, nullptr);
    if (status.code != heif_error_Ok) {
        *error = QString::fromUtf8(status.message);
        return {};
    }
    std::unique_ptr<heif_image, void (*)(const heif_image *)> image(rawImage, heif_image_release);
    int stride = 0;
    const uint8_t *pixels =
        heif_image_get_plane_readonly(image.get(), heif_channel_interleaved, &stride);
    const int width = heif_image_get_width(image.get(), heif_channel_interleaved);
    const int height = heif_image_get_height(image.get(), heif_channel_interleaved);
    if (!pixels || width <= 0 || height <= 0) {
        *error = QCoreApplication::translate("OWPhotoFiles", "The picture holds no pixels.");
        return {};
    }
    // This QImage merely wraps libheif's plane, which `image` frees on return, so copy() gives the
    // result pixels of its own. The stride is passed because rows may be padded beyond width × 4
    // bytes.
    return QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
}

QImage decodeWebp(const QByteArray &bytes, QString *error)
{
    const auto *data = reinterpret_cast<const uint8_t *>(bytes.constData());
    int width = 0;
    int height = 0;
    if (!WebPGetInfo(data, size_t(bytes.size()), &width, &height)) {
        *error = QCoreApplication::translate("OWPhotoFiles", "The WebP picture cannot be read.");
        return {};
    }
    if (tooLarge({width, height})) {
        *error = QCoreApplication::translate("OWPhotoFiles", "The picture is too large to open.");
        return {};
    }
    QImage image(width, height, QImage::Format_RGBA8888);
    // A QImage whose memory could not be allocated is null, so that is tested before libwebp
    // writes into its rows.
    if (image.isNull() ||
        !WebPDecodeRGBAInto(data, size_t(bytes.size()), image.bits(), size_t(image.sizeInBytes()),
                            int(image.bytesPerLine()))) {
        *error = QCoreApplication::translate("OWPhotoFiles", "The WebP picture cannot be read.");
        return {};
    }
    return image;
}

QImage decodeWithQt(const QByteArray &bytes, QString *error, QSize box)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true); // the camera's orientation tag
    // The limit is in megabytes, at four bytes a pixel: 800,000,000 / 1,048,576 gives 762, and one
    // is added to make up for the rounding down.
    reader.setAllocationLimit(int(OWPhotoFiles::kMaxPixels * 4 / (qint64(1024) * 1024)) + 1);
    if (!reader.canRead()) {
        *error = QCoreApplication::translate("OWPhotoFiles",
                                             "The file holds no picture that Belvane can read.");
        return {};
    }
    const QSize stored = reader.size();
    // A format may give no size before decoding; the picture then skips this check and the
    // scaling, and the allocation limit above is what bounds it.
    if (stored.isValid()) {
        if (tooLarge(stored)) {
            *error =
                QCoreApplication::translate("OWPhotoFiles", "The picture is too large to open.");
            return {};
        }
        // Decoding straight to a smaller size spares time and memory with camera pictures;
        // the box is applied before the orientation, which a square box does not mind.
        if (box.isValid() && reader.supportsOption(QImageIOHandler::ScaledSize) &&
            (stored.width() > box.width() || stored.height() > box.height())) {
            // With a box of 512, a stored 4000 × 3000 is read as 512 × 384 and, if the orientation
            // turns it, ends as 384 × 512. For an oblong box the longer side is used, so the
            // result can still be too big until decode fits it again.
            const int side = std::max(box.width(), box.height());
            reader.setScaledSize(stored.scaled(side, side, Qt::KeepAspectRatio));
        }
    }
    QImage image = reader.read();
    if (image.isNull())
        *error = reader.errorString();
    return image;
}

} // namespace

QString OWPhotoFiles::originalsFolder()
{
    return QDir(OWDataLocations::attachmentsFolder()).filePath(QStringLiteral("Photos"));
}

// The result becomes part of the stored name. Changing what is recognised here gives the same
// bytes another name, so keepOriginal would no longer find the copy kept under the old one.
QString OWPhotoFiles::extensionFor(const QByteArray &bytes)
{
    if (startsWith(bytes, 0, "\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (startsWith(bytes, 0, "\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (isWebp(bytes))
        return QStringLiteral("webp");
    if (isHeif(bytes))
        return QStringLiteral("heic");
    if (startsWith(bytes, 0, "GIF8"))
        return QStringLiteral("gif");
    if (startsWith(bytes, 0, "BM"))
        return QStringLiteral("bmp");
    return QStringLiteral("bin");
}

QString OWPhotoFiles::nameFor(const QByteArray &bytes)
{
    return QString::fromLatin1(
               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) +
           QLatin1Char('.') + extensionFor(bytes);
}

bool OWPhotoFiles::isOriginalName(const QString &name)
{
    // Three or four lower-case letters pass as the extension, "bin" included. A new extension in
    // extensionFor has to keep to that, or pathFor turns its names away.
    static const QRegularExpression pattern(QStringLiteral("^[0-9a-f]{64}\\.[a-z]{3,4}$"));
    return pattern.match(name).hasMatch();
}

QString OWPhotoFiles::pathFor(const QString &name)
{
    // keepOriginal and originalBytes both come through here and take an empty path as a refusal.
    if (!isOriginalName(name))
        return {};
    return QDir(originalsFolder()).filePath(name);
}

// Chooses the decoder by content, not by file name. The HEIF and WebP decoders produce the full
// size and are fitted afterwards; the Qt one gets the box as well, and the fitting after it
// catches formats that cannot scale while reading.
QImage OWPhotoFiles::decode(const QByteArray &bytes, QString *error, QSize fitInto)
{
    QString why;
    QImage image;
    if (bytes.isEmpty())
        why = QCoreApplication::translate("OWPhotoFiles", "The file is empty.");
    else if (isHeif(bytes))
        image = fitted(decodeHeif(bytes, &why), fitInto);
    else if (isWebp(bytes))
        image = fitted(decodeWebp(bytes, &why), fitInto);
    else
        image = fitted(decodeWithQt(bytes, &why, fitInto), fitInto);
    if (image.isNull() && why.isEmpty())
        why = QCoreApplication::translate("OWPhotoFiles",
                                          "The file holds no picture that Belvane can read.");
    // Success clears a text left from an earlier call, so `error` ends up empty when there is an
    // image.
    if (error)
        *error = image.isNull() ? why : QString();
    return image;
}

QImage OWPhotoFiles::fittedForDisplay(const QImage &image)
{
    return fitted(image, {kDisplaySize, kDisplaySize});
}

OWPhotoFiles::Prepared OWPhotoFiles::prepare(const QByteArray &bytes)
{
    Prepared prepared;
    const QImage display =
        fittedForDisplay(decode(bytes, &prepared.error, {kDisplaySize, kDisplaySize}));
    // decode has already put the reason into prepared.error. The original and the name are filled
    // in last, so a failed result carries neither.
    if (display.isNull())
        return prepared;
    prepared.displayData = ItemImageToDataTransformer().transformedValue(display);
    if (prepared.displayData.isEmpty()) {
        prepared.error =
            QCoreApplication::translate("OWPhotoFiles", "The picture could not be stored.");
        return prepared;
    }
    prepared.original = bytes;
    prepared.name = nameFor(bytes);
    return prepared;
}

OWPhotoFiles::Prepared OWPhotoFiles::prepareFile(const QString &path)
{
    QFile file(path);
    const QFileInfo info(path);
    Prepared prepared;
    // The size is checked before the file is opened and read, so an oversized file does not reach
    // readAll. A path that does not exist also ends in this first branch.
    if (!info.isFile())
        prepared.error = QCoreApplication::translate("OWPhotoFiles", "It is not a file.");
    else if (info.size() > kMaxFileBytes)
        prepared.error = QCoreApplication::translate("OWPhotoFiles", "The file is too large.");
    else if (!file.open(QIODevice::ReadOnly))
        prepared.error = file.errorString();
    if (!prepared.isValid())
        return prepared;
    return prepare(file.readAll());
}

OWPhotoFiles::Prepared OWPhotoFiles::prepareImage(const QImage &image)
{
    Prepared prepared;
    if (image.isNull()) {
        prepared.error = QCoreApplication::translate("OWPhotoFiles", "There is no picture.");
        return prepared;
    }
    const QByteArray png = ItemImageToDataTransformer().transformedValue(image);
    if (png.isEmpty()) {
        prepared.error =
            QCoreApplication::translate("OWPhotoFiles", "The picture could not be stored.");
        return prepared;
    }
    prepared.original = png;
    prepared.name = nameFor(png);
    // A picture within the box on both sides uses one encoding for both fields: 512 × 300 is
    // shared, while 513 × 300 is scaled and encoded again.
    prepared.displayData =
        image.width() <= kDisplaySize && image.height() <= kDisplaySize
            ? png
            : ItemImageToDataTransformer().transformedValue(fittedForDisplay(image));
    return prepared;
}

bool OWPhotoFiles::keepOriginal(const Prepared &prepared, QString *error)
{
    const QString path = pathFor(prepared.name);
    if (path.isEmpty()) {
        if (error)
            *error =
                QCoreApplication::translate("OWPhotoFiles", "The photo has no original to keep.");
        return false;
    }
    const QFileInfo existing(path);
    // The name already stands for the content, so comparing sizes is enough here; a file of
    // another length is written anew.
    if (existing.isFile() && existing.size() == prepared.original.size())
        return true; // the same bytes, kept for another photo
    if (!QDir().mkpath(originalsFolder())) {
        if (error)
            *error = QCoreApplication::translate("OWPhotoFiles", "The folder “%1” cannot be made.")
                         .arg(QDir::toNativeSeparators(originalsFolder()));
        return false;
    }
    // Written whole and flushed to the disk before any photo names it.
    QString reason;
    if (!OWDurableFile::writeWhole(path, prepared.original, &reason)) {
        if (error)
            *error = reason;
        return false;
    }
    return true;
}

QByteArray OWPhotoFiles::originalBytes(const Photo *photo)
{
    // The photo's location is taken as the original's name; one that does not have that form
    // yields empty bytes.
    return photo ? originalBytes(photo->location()) : QByteArray();
}

QByteArray OWPhotoFiles::originalBytes(const QString &name)
{
    const QString path = pathFor(name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QImage OWPhotoFiles::fullImage(const Photo *photo, QString *error)
{
    if (!photo)
        return {};
    const QByteArray original = originalBytes(photo);
    if (!original.isEmpty()) {
        // No box is passed, so this is the full resolution. If decoding fails, `error` keeps the
        // reason even though the display image is returned instead.
        QImage image = decode(original, error);
        if (!image.isNull())
            return image;
    }
    return photo->image();
}
