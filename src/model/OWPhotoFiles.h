#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

class Photo;

// The files behind items' photos. Each original is kept byte for byte (EXIF and all) in the
// originals folder under the hexadecimal SHA-256 of its bytes and an extension for its
// format, so that one copy serves every photo that shows the same picture. The originals
// folder lies inside the attachment folder, so backups and restores carry it as they carry
// attachments.
namespace OWPhotoFiles {

// The display image's box: lists, grids and the store's `image` attribute use it.
constexpr int kDisplaySize = 512;
// Larger pictures or files are refused rather than decoded: a broken or hostile file must not
// exhaust memory.
constexpr qint64 kMaxPixels = 200'000'000;
constexpr qint64 kMaxFileBytes = 512ll * 1024 * 1024;

// <attachment folder>/Photos
QString originalsFolder();
// "jpg", "png", "webp", "heic", "gif", "bmp", or "bin" for bytes of no known picture format.
QString extensionFor(const QByteArray &bytes);
// "<sha-256 in lower-case hex>.<extension>"
QString nameFor(const QByteArray &bytes);
// True for a name that nameFor can give: nothing in it can lead outside the folder.
bool isOriginalName(const QString &name);
// The original's path in the originals folder, or empty for a name that is not one.
QString pathFor(const QString &name);

// The picture in `bytes` with its orientation applied (the EXIF orientation of JPEG files,
// the transformations of HEIF files). When `fitInto` is valid the picture is fitted into it,
// with its proportions kept, while it is decoded where the format allows. A null image with
// `error` set when the bytes hold no picture that can be read.
QImage decode(const QByteArray &bytes, QString *error = nullptr, QSize fitInto = {});
// The picture fitted into kDisplaySize × kDisplaySize with its proportions kept; smaller
// pictures keep their size.
QImage fittedForDisplay(const QImage &image);

// A picture made ready to become a photo: read, hashed, decoded and its display image
// encoded. Preparing touches no store and may run on any thread.
struct Prepared
{
    QByteArray original;    // the bytes as chosen
    QString name;           // nameFor(original)
    QByteArray displayData; // the display image in the store's form
    QString error;          // why the picture cannot be used; empty when it can

    bool isValid() const { return error.isEmpty(); }
};
Prepared prepare(const QByteArray &bytes);
Prepared prepareFile(const QString &path);
// A picture made in the application (taken with the camera, dropped from another program
// as pixels): its original is the picture as PNG.
Prepared prepareImage(const QImage &image);

// Writes the original into the originals folder unless a file of that name and size is
// there already. False with `error` set when it cannot be written; a file half written is
// never left under the original's name.
bool keepOriginal(const Prepared &prepared, QString *error = nullptr);

// The photo at full resolution: its original, or its display image when it has none or the
// original cannot be read.
QImage fullImage(const Photo *photo, QString *error = nullptr);
// The original's bytes as kept; empty when the photo has none or it cannot be read.
QByteArray originalBytes(const Photo *photo);
QByteArray originalBytes(const QString &name);

} // namespace OWPhotoFiles
