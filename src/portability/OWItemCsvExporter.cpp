/*
 * Writes the items of the whole inventory, or of one building, as CSV rows, and on request puts
 * their photos and attachment copies into a folder beside the file. exportItems walks buildings,
 * rooms and items by name, makes one cell per exported field, and gathers the encoded rows in a
 * buffer that is written out in pieces. Photos and attachments are written during that walk,
 * before the CSV file is committed, so a failure has to take them back. The upkeep export runs
 * last, once the item file is in place.
 */
#include "portability/OWItemCsvExporter.h"

#include "model/OWDurableFile.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "portability/OWCsv.h"
#include "portability/OWItemCsvColumns.h"
#include "portability/OWUpkeepCsvExporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>

using Field = OWItemCsvColumns::Field;

namespace {

// Converts to local time before dropping the time of day, so the day is the one the user sees:
// 23:30 UTC on 1 March becomes 2 March in a zone two hours ahead.
QString isoDate(const QDateTime &date)
{
    return date.toLocalTime().date().toString(Qt::ISODate);
}

// Dates more than about 49,999 days away read as not known; a day either way does not
// matter at that distance, so plain day arithmetic does instead of the calendar.
bool knownDate(const Item *item, const QDateTime &now)
{
    if (!item->hasDate())
        return false;
    // daysTo is signed, so the absolute value applies the same limit to past and future dates;
    // 49,998 days are roughly 137 years.
    return std::llabs(now.daysTo(item->date())) <= 49998;
}

// Picks the suffix from the first bytes of the image, as the photo is held as bare data without a
// file name; a format not recognised here gets "img".
QString photoSuffix(const QByteArray &bytes)
{
    if (bytes.startsWith("\x89PNG"))
        return QStringLiteral("png");
    if (bytes.startsWith("\xFF\xD8"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("GIF8"))
        return QStringLiteral("gif");
    return QStringLiteral("img");
}

// Copies an attachment (a file, or a folder with what it holds; links are left out) to
// `destination`, replacing what an earlier export left there. Each file is written whole and
// flushed to the disk, or not at all; `error` says why a copy failed.
bool copyAttachment(const QString &source, const QString &destination, QString *error)
{
    const QFileInfo info(source);
    // Checked before isDir, which follows links: a link to a parent folder would otherwise make
    // the recursion run in circles. Returning true lets the rest of the folder be copied.
    if (info.isSymLink())
        return true;
    if (info.isDir()) {
        if (!QDir().mkpath(destination)) {
            *error =
                QCoreApplication::translate("OWItemCsvExporter", "The folder “%1” cannot be made.")
                    .arg(QDir::toNativeSeparators(destination));
            return false;
        }
        // Hidden entries are included so that the copy holds them too. The "." and ".." entries
        // must stay out, or the function would call itself on the same folder again and again.
        const QFileInfoList entries =
            QDir(source).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QFileInfo &entry : entries) {
            // The first entry that fails ends the whole copy, and its reason is passed up
            // unchanged through `error`.
            if (!copyAttachment(entry.filePath(), QDir(destination).filePath(entry.fileName()),
                                error))
                return false;
        }
        return true;
    }
    QFile in(source);
    OWDurableFile out(destination);
    if (!in.open(QIODevice::ReadOnly)) {
        *error = in.errorString();
        return false;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        *error = out.errorString();
        return false;
    }
    // Copies in pieces of at most 1 MiB (1 << 20 bytes), so a large attachment is not held in
    // memory as a whole.
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(qint64(1) << 20);
        // An empty read before the end of the file is a read error; without this exit the loop
        // could go round forever.
        if (chunk.isEmpty()) {
            *error = in.errorString();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            *error = out.errorString();
            return false;
        }
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

// Writes local time with no more precision than needed: midnight gives "2024-05-01", 14:30:00
// gives "2024-05-01T14:30" and 14:30:05 gives "2024-05-01T14:30:05". Milliseconds are dropped.
QString OWItemCsvExporter::formatDateTime(const QDateTime &date)
{
    const QDateTime local = date.toLocalTime();
    if (local.time() == QTime(0, 0))
        return local.date().toString(Qt::ISODate);
    return local.toString(local.time().second() == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm")
                                                     : QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Matches the folder exportItems uses for an item that has a uid. Items without one are filed
// under "item-" and their row number, which this function does not work out.
QString OWItemCsvExporter::attachmentFolderFor(const QString &csvPath, const QString &uid)
{
    return QDir(photoFolderFor(csvPath)).filePath(uid);
}

QString OWItemCsvExporter::photoFolderFor(const QString &csvPath)
{
    // completeBaseName cuts only the last suffix, so "Home.2024.csv" leads to "Home.2024 Photos"
    // in the same folder.
    const QFileInfo info(csvPath);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(" Photos"));
}

// Spreadsheet programs may take a cell that starts with one of these characters for a formula; a
// leading apostrophe makes it text, so "=1+2" becomes "'=1+2". Only the first character is looked
// at.
QString OWItemCsvExporter::neutralized(const QString &cell)
{
    if (!cell.isEmpty() && QStringView(u"=+-@\t\r").contains(cell[0]))
        return QLatin1Char('\'') + cell;
    return cell;
}

// Uses the fewest decimals that still read back as the same number, with a point in every locale
// and no exponent: 1234.5 gives "1234.5". Infinity and NaN have no usable text and give an empty
// cell.
QString OWItemCsvExporter::formatValue(double value)
{
    if (!std::isfinite(value))
        return {};
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

// Returns the number of item rows written, which is 0 for an empty inventory, or -1 with the
// reason in `error`, which may be null.
qint64 OWItemCsvExporter::exportItems(ObjectContext &context, const OWItemCsvExportOptions &options,
                                      QString *error)
{
    // A failed export leaves nothing of itself: no partial file, no photo of its own.
    QStringList photosWritten;
    // Holds only folders that this run created, because fail deletes them with all their contents;
    // a folder left by an earlier export must not get in here.
    QStringList attachmentFoldersMade;
    bool madePhotoFolder = false;
    QString photoFolder;
    // Captures by reference, so it sees the photo folder and the lists as they are at the moment
    // of the failure, although they are filled in further down. It returns -1 so that callers can
    // write `return fail(...)`.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        // Photos and attachment folders go first, since rmdir below removes only an empty folder.
        for (const QString &photo : std::as_const(photosWritten))
            QFile::remove(photo);
        for (const QString &folder : std::as_const(attachmentFoldersMade))
            QDir(folder).removeRecursively();
        if (madePhotoFolder)
            QDir().rmdir(photoFolder); // only when nothing else is in it
        return qint64(-1);
    };
    const std::optional<QList<Building *>> buildings =
        context.fetch<Building>({}, ObjectContext::Order::ByName);
    // No list at all means the fetch failed; an empty list is a valid inventory and yields a file
    // with just the header.
    if (!buildings)
        return fail(QCoreApplication::translate("OWItemCsvExporter", "The inventory is not open."));
    const QString currency =
        options.currencyCode.isEmpty() ? context.currencyCode() : options.currencyCode;

    OWDurableFile file(options.path);
    // Reads the file's error text when it is called, not when it is defined, so it belongs
    // directly after the operation that failed.
    const auto cannotWrite = [&] {
        return QCoreApplication::translate("OWItemCsvExporter", "“%1” cannot be written: %2")
            .arg(QDir::toNativeSeparators(options.path), file.errorString());
    };
    // Opened before the photo folder is made, so that a path that cannot be written leaves no new
    // folder behind.
    if (!file.open(QIODevice::WriteOnly))
        return fail(cannotWrite());
    photoFolder = photoFolderFor(options.path);
    const QString photoFolderName = QFileInfo(photoFolder).fileName();
    if (options.withPhotos) {
        // Has to be asked before mkpath, after which the folder exists in either case and fail
        // could not tell whether it may remove it.
        madePhotoFolder = !QFileInfo(photoFolder).isDir();
        if (!QDir().mkpath(photoFolder))
            return fail(
                QCoreApplication::translate("OWItemCsvExporter", "The folder “%1” cannot be made.")
                    .arg(QDir::toNativeSeparators(photoFolder)));
    }

    const QList<Field> fields = OWItemCsvColumns::exportedFields();
    QStringList header;
    for (Field field : fields)
        header.append(OWItemCsvColumns::headerFor(field));
    // These three bytes are the UTF-8 byte-order mark, which counts only at the very start of the
    // file, hence before the header.
    QByteArray chunk = options.byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    chunk += OWCsv::formatRecord(header).toUtf8();

    qint64 rows = 0;
    QStringList row;
    // Taken once, so that all rows judge their dates against the same moment.
    const QDateTime now = OWClock::now();
    for (Building *building : *buildings) {
        // Buildings are compared by pointer, so the option must come from the same context; null
        // exports all of them.
        if (options.building && building != options.building)
            continue;
        QList<Room *> rooms = building->containsRooms();
        context.sortByName(rooms);
        for (Room *room : std::as_const(rooms)) {
            QList<Item *> items = room->containsItems();
            context.sortByName(items);
            for (Item *item : std::as_const(items)) {
                if (item->isDeleted())
                    continue;
                const Type *type = item->isType();
                row.clear();
                // Each case must append exactly one cell, an empty one if there is nothing to
                // write; otherwise the later cells of the row would slide under the wrong headers.
                for (Field field : fields) {
                    switch (field) {
                    case Field::Building:
                        row.append(building->name());
                        break;
                    case Field::Room:
                        row.append(room->name());
                        break;
                    case Field::Name:
                        row.append(item->name());
                        break;
                    case Field::Type:
                        row.append(type ? type->name() : QString());
                        break;
                    case Field::DetailLabel1:
                    case Field::DetailLabel2:
                    case Field::DetailLabel3:
                    case Field::DetailLabel4: {
                        // Labels and details alternate in the enum, so consecutive labels are two
                        // apart: DetailLabel3 lies 4 after DetailLabel1, and 1 + 4 / 2 gives 3.
                        // Reordering the enum breaks this.
                        const int n = 1 + (int(field) - int(Field::DetailLabel1)) / 2;
                        row.append(type ? type->attributename(n) : QString());
                        break;
                    }
                    case Field::Detail1:
                    case Field::Detail2:
                    case Field::Detail3:
                    case Field::Detail4:
                        // The same step of two, counted from Detail1: Detail4 lies 6 after it,
                        // which gives 4.
                        row.append(item->attribute(1 + (int(field) - int(Field::Detail1)) / 2));
                        break;
                    case Field::Value:
                        row.append(item->hasValue() ? formatValue(item->value()) : QString());
                        break;
                    case Field::Currency:
                        // One currency serves both amounts, so it is written as soon as either is
                        // set and left empty when neither is.
                        row.append(item->hasValue() || item->hasReplacementValue() ? currency
                                                                                   : QString());
                        break;
                    case Field::Quantity:
                        row.append(QString::number(item->quantity()));
                        break;
                    case Field::ReplacementValue:
                        row.append(item->hasReplacementValue()
                                       ? formatValue(item->replacementValue())
                                       : QString());
                        break;
                    case Field::PurchasePlace:
                        row.append(item->purchasePlace());
                        break;
                    case Field::Condition:
                        row.append(OWItemCsvColumns::conditionName(item->condition()));
                        break;
                    case Field::DateAcquired:
                        row.append(knownDate(item, now) ? formatDateTime(item->date()) : QString());
                        break;
                    case Field::WarrantyLength:
                        // A length means something only with a unit of time, so it stays empty for
                        // no warranty and for a lifetime one.
                        row.append(item->warrantyB() == Item::NoWarranty ||
                                           item->warrantyB() == Item::Lifetime
                                       ? QString()
                                       : QString::number(item->warrantyA()));
                        break;
                    case Field::WarrantyUnit:
                        // No warranty is written as an empty cell rather than "none";
                        // warrantyUnitFromText reads both as 0.
                        row.append(item->warrantyB() == Item::NoWarranty
                                       ? QString()
                                       : OWItemCsvColumns::warrantyUnitName(item->warrantyB()));
                        break;
                    case Field::WarrantyExpires: {
                        const std::optional<QDateTime> expiry = item->warrantyExpirationDate();
                        // A lifetime warranty gets no expiry date even if the item reports one, as
                        // the unit column already says "lifetime".
                        row.append(expiry && item->warrantyB() != Item::Lifetime ? isoDate(*expiry)
                                                                                 : QString());
                        break;
                    }
                    case Field::WarrantyContact:
                        row.append(item->warrantyContact());
                        break;
                    case Field::WarrantyProvider:
                        row.append(item->warrantyProvider());
                        break;
                    case Field::Tags: {
                        QStringList names;
                        const QList<Tag *> tags = item->containsTags();
                        for (const Tag *tag : tags)
                            names.append(tag->name());
                        row.append(names.join(QLatin1Char(';')));
                        break;
                    }
                    case Field::Notes:
                        row.append(item->notes());
                        break;
                    case Field::Attachments: {
                        QStringList names;
                        QList<Attachment *> attachments = item->containsAttachments();
                        context.sortByName(attachments);
                        for (const Attachment *attachment : std::as_const(attachments)) {
                            if (attachment->isDeleted())
                                continue;
                            const QString name = attachment->name();
                            // With the photos, a copy of the file goes beside them and the
                            // column names the copy; a file that is gone is listed by name.
                            const bool plainName =
                                !name.isEmpty() && !name.contains(QLatin1Char('/')) &&
                                name != QLatin1String(".") && name != QLatin1String("..");
                            // A name with a slash, or "." or "..", could point outside the item's
                            // own folder, so such an attachment is listed by name and not copied.
                            if (options.withPhotos && plainName &&
                                QFileInfo::exists(attachment->path())) {
                                // `rows` is raised only after a row is complete, so rows + 1 is
                                // the number of the current one: the first item without a uid gets
                                // "item-1". The photo below uses the same base.
                                const QString base = item->uid().isEmpty()
                                                         ? QStringLiteral("item-%1").arg(rows + 1)
                                                         : item->uid();
                                const QString folder = QDir(photoFolder).filePath(base);
                                // Recorded only when it did not exist and was made just now, and
                                // before the copy starts, so that fail also removes a half-filled
                                // folder.
                                if (!QFileInfo(folder).isDir() && QDir().mkpath(folder))
                                    attachmentFoldersMade.append(folder);
                                QString why;
                                if (!copyAttachment(attachment->path(), QDir(folder).filePath(name),
                                                    &why))
                                    return fail(QCoreApplication::translate(
                                                    "OWItemCsvExporter",
                                                    "The attachment “%1” cannot be copied: %2")
                                                    .arg(name, why));
                                // The path is relative to the CSV file and uses "/" on every
                                // platform, as in "Home Photos/item-1/receipt.pdf", so file and
                                // folder can be moved together.
                                names.append(photoFolderName + QLatin1Char('/') + base +
                                             QLatin1Char('/') + name);
                            } else {
                                names.append(name);
                            }
                        }
                        row.append(names.join(QLatin1Char(';')));
                        break;
                    }
                    case Field::Photo: {
                        QString name;
                        // Without photos, or for an item without an image, the cell stays empty.
                        if (options.withPhotos && item->hasImage()) {
                            const QByteArray bytes = item->imageData();
                            const QString base = item->uid().isEmpty()
                                                     ? QStringLiteral("item-%1").arg(rows + 1)
                                                     : item->uid();
                            const QString fileName = base + QLatin1Char('.') + photoSuffix(bytes);
                            const QString photoPath = QDir(photoFolder).filePath(fileName);
                            QString reason;
                            if (!OWDurableFile::writeWhole(photoPath, bytes, &reason))
                                return fail(reason);
                            // Noted only after the write succeeded, for fail to remove should a
                            // later step go wrong.
                            photosWritten.append(photoPath);
                            name = photoFolderName + QLatin1Char('/') + fileName;
                        }
                        row.append(name);
                        break;
                    }
                    case Field::Uid:
                        row.append(item->uid());
                        break;
                    case Field::LabelCode:
                        row.append(item->labelCode());
                        break;
                    case Field::Barcode:
                        row.append(item->barcode());
                        break;
                    // Keeps the columns aligned when exportedFields gains a field that has no case
                    // here.
                    default:
                        row.append(QString());
                        break;
                    }
                }
                // Runs before formatRecord, so that the apostrophe ends up inside any quotes.
                // Lists are treated as one cell: "=a;=b" becomes "'=a;=b".
                for (QString &cell : row)
                    cell = neutralized(cell);
                chunk += OWCsv::formatRecord(row).toUtf8();
                ++rows;
                // Written out whenever it passes 1 MiB, which keeps the memory needed independent
                // of the number of items.
                if (chunk.size() > (1 << 20)) {
                    if (file.write(chunk) != chunk.size())
                        return fail(cannotWrite());
                    chunk.clear();
                }
            }
        }
    }
    // Writes what is left, which for a small inventory is the whole file, header included. The
    // commit is tried only if that write was complete.
    if (file.write(chunk) != chunk.size() || !file.commit())
        return fail(cannotWrite());
    if (options.withPhotos)
        OWDurableFile::syncFolder(photoFolder);
    // The items' upkeep goes into a file of its own beside them.
    if (OWUpkeepCsvExporter::exportUpkeep(context, options.building,
                                          OWUpkeepCsvExporter::upkeepFileFor(options.path),
                                          options.byteOrderMark, error) < 0)
        return -1;
    return rows;
}
