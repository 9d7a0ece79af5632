/*
 * Turns the record files of a version-one folder into entities of one building, room files first
 * and collection files after them. The run notes the objects already there, imports, and on a stop
 * asked for by the progress deletes what it added. Within the import a false result ends the work
 * at once, while bad input is given a default or passed over and the work goes on. Ahead of the
 * current item, a scan cursor reads later room files and requests their photos; the request and
 * the later pick-up meet through the same photo key.
 */
#include "content/OWVersionOneImporter.h"

#include "content/OWFirstLaunchActions.h"
#include "content/OWImportedPhoto.h"
#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWInputLimits.h"
#include "model/OWLog.h"
#include "model/OWPropertyList.h"
#include "model/ObjectContext.h"
#include "model/Photo.h"
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <cmath>
#include <exception>

namespace {

// Record files larger than this are not read: a room of ten thousand items is a few
// megabytes.
constexpr qint64 kMaxRecordFileBytes = 128ll * 1024 * 1024;

const QString kNull = QStringLiteral("(null)");

bool isText(const QVariant &value)
{
    return value.typeId() == QMetaType::QString;
}

bool isList(const QVariant &value)
{
    return value.typeId() == QMetaType::QVariantList;
}

bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return true;
    default:
        return false;
    }
}

QString numberText(double number)
{
    // The shortest form gives the fewest digits that read back as the same double, so 1984.0
    // becomes “1984” and a type name stored as a number keeps its look.
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// A value as the log shows it.
QString describe(const QVariant &value)
{
    if (!value.isValid())
        return kNull;
    if (isList(value)) {
        QStringList parts;
        for (const QVariant &element : value.toList())
            parts.append(describe(element));
        return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (isNumber(value))
        return numberText(value.toDouble());
    return value.toString();
}

// The whole-number value of a warranty length, given as a number or as numeric text.
qint64 wholeNumber(const QVariant &value)
{
    double number = 0;
    if (isNumber(value)) {
        number = value.toDouble();
    } else if (isText(value)) {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            return 0;
    } else {
        return 0;
    }
    // Text such as “inf” or “nan” parses as a double, and casting a double outside the range of
    // qint64 is undefined, so such numbers are turned away before the cast. The cast cuts the
    // fraction: 2.9 gives 2.
    if (!std::isfinite(number) || std::abs(number) > 1e15)
        return 0;
    return qint64(number);
}

qint64 warrantyUnit(const QVariant &unit)
{
    // The match is exact and case-sensitive. A missing unit, a unit that is not text and an
    // unknown word such as “Weeks” all fall through to years.
    const QString text = isText(unit) ? unit.toString() : QString();
    if (text == QLatin1String("Days"))
        return Item::Days;
    if (text == QLatin1String("Months"))
        return Item::Months;
    if (text == QLatin1String("Years"))
        return Item::Years;
    if (text == QLatin1String("Lifetime"))
        return Item::Lifetime;
    return Item::Years;
}

// The distinct texts of a list, in the order of their first appearance.
QStringList distinctTexts(const QVariant &list)
{
    QStringList names;
    if (!isList(list))
        return names;
    for (const QVariant &element : list.toList()) {
        if (isText(element) && !names.contains(element.toString()))
            names.append(element.toString());
    }
    return names;
}

QString withoutPlistSuffixes(QString fileName)
{
    return fileName.remove(QStringLiteral(".plist"));
}

QString describe(const Item *item)
{
    return QStringLiteral("%1 (%2)").arg(item->name(), item->uid());
}

// The live objects of T that are not among `before`.
template <class T>
QList<T *> madeSince(const ObjectContext &context, const QSet<const ManagedObject *> &before)
{
    QList<T *> made;
    for (T *object : context.fetch<T>().value_or(QList<T *>())) {
        if (!before.contains(object))
            made.append(object);
    }
    return made;
}

QString describe(const OWImportedPhoto &photo)
{
    if (photo.isNull())
        return kNull;
    return QStringLiteral("%1 × %2 photo").arg(photo.size.width()).arg(photo.size.height());
}

} // namespace

// What a record says about its photo, resolved to a file but not loaded. Both the look-ahead and
// importItem build it through photoReference, so they agree on which file belongs to an item.
struct OWVersionOneImporter::PhotoReference
{
    bool none = true; // no photo named
    QString lastPart; // the file name in "Images"
    // Stays default-constructed while none is true; requestPhotosFrom reads only its status and so
    // counts on that default not being Found.
    OWVersionOneFolder::Resolved file;
};

// m_folder is built from m_options because the options parameter has been moved from by then; this
// needs m_options to stay declared before m_folder in the class. A null building leaves m_context
// null, and run then returns an empty result.
OWVersionOneImporter::OWVersionOneImporter(Building *building, Options options)
    : m_building(building), m_context(building ? building->managedObjectContext() : nullptr),
      m_options(std::move(options)),
      m_folder(m_options.folder.isEmpty() ? OWVersionOneFolder::defaultLocation()
                                          : m_options.folder)
{
}

// Defined here, where OWPhotoPrefetcher is a complete type; the header only forward-declares it,
// and a unique_ptr cannot delete an incomplete type.
OWVersionOneImporter::~OWVersionOneImporter() = default;

OWImportResult OWVersionOneImporter::run()
{
    if (!m_context)
        return m_result;
    // Must come before anything is made: takeBack deletes every live object of the noted kinds
    // that is missing from this snapshot.
    noteWhatIsThere();
    importEverything();
    m_photos.reset();
    // Only pieceDone sets stopped. After a failed save it stays false, so what was saved until
    // then remains and saveError in the result tells why the import ended.
    if (m_result.stopped)
        takeBack();
    return m_result;
}

void OWVersionOneImporter::importEverything()
{
    m_photos = std::make_unique<OWPhotoPrefetcher>();
    m_roomFiles = OWVersionOneFolder::propertyListNames(m_folder.dataFolder());
    m_result.counts.roomFiles = int(m_roomFiles.size());
    for (qsizetype index = 0; index < m_roomFiles.size(); ++index) {
        const bool goOn = importRoomFile(index);
        // The record is dropped as soon as its room is finished, which limits the memory held by
        // parsed files. It cannot go earlier, since importRoomFile works on a reference into the
        // map.
        m_roomRecords.erase(index);
        if (!goOn)
            return;
        ++m_result.counts.roomsDone;
        m_result.counts.currentRoom.clear();
        m_result.counts.itemInRoom = m_result.counts.itemsInRoom = 0;
        if (!pieceDone())
            return;
    }
    m_photos.reset();

    const QStringList collectionFiles =
        OWVersionOneFolder::propertyListNames(m_folder.collectionsFolder());
    m_result.counts.collectionFiles = int(collectionFiles.size());
    for (const QString &fileName : collectionFiles) {
        if (!importCollectionFile(fileName))
            return;
        ++m_result.counts.collectionsDone;
        if (!pieceDone())
            return;
    }
}

// Has three outcomes: a record; a refusal with its reason; or neither, when the file is missing,
// too large, unparsable or holds something other than a dictionary. Callers test the refusal first
// and then the record, so that each case gets its own sentence.
OWVersionOneImporter::RecordFile OWVersionOneImporter::readRecordFile(const QString &folder,
                                                                      const QString &fileName) const
{
    RecordFile read;
    const OWVersionOneFolder::Resolved file = m_folder.recordFile(folder, fileName);
    if (file.status == OWVersionOneFolder::Resolved::Refused) {
        read.refusal = QStringLiteral("Skipped File: %1 (%2)").arg(file.path, file.refusal);
        read.why = file.refusal;
        return read;
    }
    if (file.status != OWVersionOneFolder::Resolved::Found ||
        QFileInfo(file.target).size() > kMaxRecordFileBytes)
        return read;
    const std::optional<QVariant> contents = OWPropertyList::readFile(file.target);
    if (contents && contents->typeId() == QMetaType::QVariantMap)
        read.record = contents->toMap();
    return read;
}

OWVersionOneImporter::RoomRecord &OWVersionOneImporter::roomRecord(qsizetype roomIndex)
{
    // Both the look-ahead and importRoomFile come through here, so a room file is parsed once and
    // kept until importEverything erases it. References handed out stay valid while other rooms
    // are added, because std::map does not move its elements.
    auto found = m_roomRecords.find(roomIndex);
    if (found != m_roomRecords.end())
        return found->second;
    RoomRecord room;
    room.file = readRecordFile(QStringLiteral("Data"), m_roomFiles[roomIndex]);
    // The names are filled in only when there is a record, so a room with at least one name has a
    // record to dereference; requestPhotosFrom relies on this.
    if (room.file.record) {
        const QVariant names = room.file.record->value(QStringLiteral("items"));
        if (isList(names))
            room.names = names.toList();
    }
    return m_roomRecords.emplace(roomIndex, std::move(room)).first->second;
}

quint64 OWVersionOneImporter::photoKey(qsizetype roomIndex, qsizetype itemIndex)
{
    // The room index fills the upper 32 bits and the item index the lower ones: room 3, item 5
    // gives 3 × 4294967296 + 5 = 12884901893. Keys stay distinct as long as item indexes fit in 32
    // bits.
    return (quint64(roomIndex) << 32) | quint64(itemIndex);
}

void OWVersionOneImporter::requestPhotosFrom(qsizetype roomIndex, qsizetype itemIndex)
{
    // Room files are read at most this far ahead of the one being imported.
    constexpr qsizetype kRoomsAhead = 4;
    // The cursor only moves forward, so an item is requested at most once. When it lags behind the
    // import it jumps to the current item; otherwise roomRecord would read files of finished rooms
    // again, for photos that are no longer taken.
    if (m_scanRoom < roomIndex || (m_scanRoom == roomIndex && m_scanItem < itemIndex)) {
        m_scanRoom = roomIndex;
        m_scanItem = itemIndex;
    }
    // Scanning pauses when enough requests are pending and resumes at the same place on a later
    // call. With room 2 being imported, rooms 2 to 6 may be scanned.
    while (m_scanRoom < m_roomFiles.size() && m_scanRoom <= roomIndex + kRoomsAhead &&
           m_photos->pendingCount() < m_photos->lookahead()) {
        const RoomRecord &room = roomRecord(m_scanRoom);
        if (m_scanItem >= room.names.size()) {
            ++m_scanRoom;
            m_scanItem = 0;
            continue;
        }
        // The cursor advances before the checks below, so that their early continue cannot meet
        // the same item again.
        const qsizetype item = m_scanItem++;
        const QVariant record = room.file.record->value(room.names[item].toString());
        if (record.typeId() != QMetaType::QVariantMap)
            continue;
        const PhotoReference photo = photoReference(record.toMap());
        if (photo.file.status == OWVersionOneFolder::Resolved::Found)
            m_photos->request(photoKey(m_scanRoom, item), photo.file.target);
    }
}

bool OWVersionOneImporter::importRoomFile(qsizetype roomIndex)
{
    const QString &fileName = m_roomFiles[roomIndex];
    const RoomRecord &room = roomRecord(roomIndex);
    if (!room.file.refusal.isEmpty()) {
        OWLog(room.file.refusal);
        skip(tr("The room file “%1” was left out: %2").arg(fileName, room.file.why));
    } else if (!room.file.record) {
        skip(tr("The room file “%1” could not be read.").arg(fileName));
    }
    if (!room.file.record)
        return true; // an unreadable room file is passed over

    const QVariant locationType = room.file.record->value(QStringLiteral("locationType"));
    const QString icon = OWFirstLaunchActions().newIconForOldIcon(
        locationType.isValid() ? std::optional<QString>(locationType.toString()) : std::nullopt);
    const QString roomName = withoutPlistSuffixes(fileName);
    OWLog(QStringLiteral("Location: %1").arg(roomName));
    // The returned room is not kept: items name their room by text through inRoom, so roomName
    // must be the same string in both places.
    Room::roomWithName(roomName, icon, m_building, *m_context);
    if (!keptSaved())
        return false;
    ++m_result.summary.rooms;

    const QVariantList &names = room.names;
    m_result.counts.currentRoom = roomName;
    m_result.counts.itemsInRoom = int(names.size());
    m_result.counts.itemInRoom = 0;
    if (!pieceDone())
        return false;

    for (qsizetype index = 0; index < names.size(); ++index) {
        // Runs before importItem takes the photo under the same key, so that loading can already
        // be under way when the item's turn comes.
        requestPhotosFrom(roomIndex, index);
        const QString name = names[index].toString();
        OWLog(QStringLiteral("Item Name: %1").arg(name));
        // The room dictionary holds the list of names under “items” and each item's own dictionary
        // under its name: “Lamp” in the list leads to the fields under “Lamp”. A name listed twice
        // leads to two importItem calls with the same fields.
        const QVariant record = room.file.record->value(name);
        if (record.typeId() == QMetaType::QVariantMap) {
            if (!importItem(name, record.toMap(), roomName, photoKey(roomIndex, index)))
                return false;
            ++m_result.counts.itemsDone;
            ++m_result.summary.items;
        } else {
            skip(tr("“%1” in “%2” has no record of its own and was left out.").arg(name, roomName));
        }
        // Moves on for left-out names too, unlike itemsDone: three names with one record missing
        // end at 3 here but add 2 there.
        ++m_result.counts.itemInRoom;
        if (!pieceDone())
            return false;
    }
    return true;
}

OWVersionOneImporter::PhotoReference
OWVersionOneImporter::photoReference(const QVariantMap &record) const
{
    PhotoReference photo;
    const QVariant image = record.value(QStringLiteral("Image"));
    // An empty text and the word “blank” both mean that the item has no photo, so neither is
    // reported as a missing file.
    if (!isText(image) || image.toString().isEmpty() || image.toString() == QLatin1String("blank"))
        return photo;
    photo.none = false;
    // Only the part after the last colon counts: “Disk:Images:lamp.jpg” gives “lamp.jpg”, and a
    // text without colons is kept whole. Splitting a non-empty text yields at least one part, so
    // constLast has something to return.
    photo.lastPart = image.toString().split(QLatin1Char(':')).constLast();
    photo.file = m_folder.imageFile(photo.lastPart);
    return photo;
}

// Reads the fields one after another and hands them to Item::itemWithName in one call. A field of
// the wrong kind becomes an empty or zero default instead of failing the item; false comes back
// only when keptSaved fails. The type is made before the item that refers to it, the attachments
// after the item they belong to.
bool OWVersionOneImporter::importItem(const QString &name, const QVariantMap &record,
                                      const QString &roomName, quint64 key)
{
    // Photo.
    OWImportedPhoto photo;
    const PhotoReference reference = photoReference(record);
    if (reference.none) {
        OWLog(QStringLiteral("No Image!"));
    } else {
        OWLog(QStringLiteral("Last: %1").arg(reference.lastPart));
        if (reference.file.status == OWVersionOneFolder::Resolved::Refused) {
            OWLog(QStringLiteral("Skipped Image: %1 (%2)")
                      .arg(reference.file.path, reference.file.refusal));
            skip(tr("The photo of “%1” was left out: %2").arg(name, reference.file.refusal));
        } else {
            OWLog(QStringLiteral("Path: %1").arg(reference.file.path));
            if (reference.file.status == OWVersionOneFolder::Resolved::Found)
                photo = m_photos->take(key, reference.file.target);
            if (reference.file.status != OWVersionOneFolder::Resolved::Found)
                skip(tr("The photo of “%1” was not found: “%2”.")
                         .arg(name, QDir::toNativeSeparators(reference.file.path)));
            else if (photo.isNull())
                skip(tr("The photo of “%1” could not be read: “%2”.")
                         .arg(name, QDir::toNativeSeparators(reference.file.path)));
        }
        OWLog(QStringLiteral("Image: %1").arg(describe(photo)));
    }

    // Value, in the user's locale.
    const QVariant valueField = record.value(QStringLiteral("Value"));
    OWLog(QStringLiteral("Value String: %1").arg(describe(valueField)));
    std::optional<double> value;
    // A stored number is used as it is; only text goes through m_values. An infinite or undefined
    // number counts as no value.
    if (isNumber(valueField)) {
        OWLog(QStringLiteral("Value String Cleaned: %1").arg(describe(valueField)));
        value = valueField.toDouble();
        if (!std::isfinite(*value))
            value.reset();
    } else if (isText(valueField)) {
        const QString cleaned = m_values.cleaned(valueField.toString());
        OWLog(QStringLiteral("Value String Cleaned: %1").arg(cleaned));
        value = m_values.number(cleaned);
        // Text that cleans down to nothing is taken as no value and is not reported.
        if (!value && !cleaned.isEmpty())
            skip(tr("The value of “%1” could not be read: “%2”.").arg(name, valueField.toString()));
    } else {
        OWLog(QStringLiteral("Value String Cleaned: %1").arg(kNull));
    }
    // What the item editor refuses is refused here too: a negative or an impossibly large
    // value would otherwise sum to "∞" in the overview.
    double storedValue = value.value_or(0);
    // The number that was read stays in value, and storedValue is what the item gets: for -5 the
    // log below shows -5 while the item is stored with 0.
    if (storedValue < 0 || storedValue > OWInputLimits::kMaximumAmount) {
        OWLog(QStringLiteral("Value refused: %1").arg(numberText(storedValue)));
        skip(tr("The value of “%1” was left out: %2 is not an amount from 0 to %3.")
                 .arg(name, numberText(storedValue), numberText(OWInputLimits::kMaximumAmount)));
        storedValue = 0;
    }
    OWLog(QStringLiteral("Value Number: %1").arg(value ? numberText(*value) : kNull));

    // Warranty: a length and a unit. A list too short to hold both is no warranty.
    qint64 warrantyA = 0, warrantyB = 0;
    const QVariant warranty = record.value(QStringLiteral("Warranty"));
    // “2” and “Months” give a length of 2 with Item::Months. A length that cannot be read becomes
    // 0 while its unit is still set.
    if (isList(warranty) && warranty.toList().size() >= 2) {
        const QVariantList parts = warranty.toList();
        warrantyA = wholeNumber(parts[0]);
        warrantyB = warrantyUnit(parts[1]);
    }
    OWLog(QStringLiteral("OK"));

    // Tags.
    const QVariant tagList = record.value(QStringLiteral("Tags"));
    OWLog(QStringLiteral("OK"));
    const QStringList tags = distinctTexts(tagList);
    OWLog(QStringLiteral("OK"));

    // Type, found or made by name.
    const QVariant typeName = record.value(QStringLiteral("Type"));
    const QVariant typeImage = record.value(QStringLiteral("TypeImage"));
    // A type called by a number ("1984") is written as a number in some record files.
    const QString typeText = isText(typeName)     ? typeName.toString()
                             : isNumber(typeName) ? numberText(typeName.toDouble())
                                                  : QString();
    // Whether TypeImage is present, not what it holds, picks the overload. A type name that is
    // neither text nor a number arrives as an empty name.
    Type *type = typeImage.isValid()
                     ? Type::existingTypeWithName(typeText, typeImage.toString(), *m_context)
                     : Type::existingTypeWithName(typeText, *m_context);
    if (!keptSaved())
        return false;
    OWLog(QStringLiteral("Type: %1").arg(type->color()));

    // Details: the model and the serial number go where the import's types label them.
    const QVariant model = record.value(QStringLiteral("Model"));
    const QVariant serial = record.value(QStringLiteral("Serial"));
    // The position carries the meaning: the model is second and the serial number third, and the
    // empty entries hold the other places.
    const QStringList attributes = {QString(), isText(model) ? model.toString() : QString(),
                                    isText(serial) ? serial.toString() : QString(), QString(),
                                    QString()};
    OWLog(QStringLiteral("OK"));

    const QVariant date = record.value(QStringLiteral("Date"));
    const QVariant notes = record.value(QStringLiteral("Notes"));
    Item *item = Item::itemWithName({
        .itemWithName = name,
        .andAcquireDate = date.typeId() == QMetaType::QDateTime ? date.toDateTime() : QDateTime(),
        .andImageData = photo.bytes,
        .andNotes = isText(notes) ? notes.toString() : QString(),
        .andValue = storedValue,
        .andWarrantyA = warrantyA,
        .andWarrantyB = warrantyB,
        .andWarrantyContact = QString(),
        .andWarrantyProvider = QString(),
        .andTags = tags,
        .inRoom = roomName,
        .ofType = type,
        .withAttributes = attributes,
        .inBuilding = m_building,
        .inContext = m_context,
    });
    OWLog(QStringLiteral("Item Saved: %1").arg(describe(item)));
    // Pending changes must be gone before the attachments start, because importAttachments reads
    // hasChanges as the sign of a failed save.
    if (!keptSaved())
        return false;
    if (!photo.bytes.isEmpty())
        ++m_result.summary.photos;

    importAttachments(record.value(QStringLiteral("Attachment")), item);
    return keptSaved();
}

// Copies the named files and makes an attachment for each copy. Returns nothing: a failed save
// shows as pending changes, which importItem then tries to save once more through keptSaved.
void OWVersionOneImporter::importAttachments(const QVariant &attachments, Item *item)
{
    QVariantList entries;
    if (isText(attachments)) {
        entries.append(attachments);
    } else {
        OWLog(QStringLiteral("Wasn't String"));
        if (isList(attachments))
            entries = attachments.toList();
    }
    if (entries.size() < 2 || entries.first() == QVariant(QStringLiteral("Attach a File")))
        return;
    OWLog(QStringLiteral("MAKE ATTACHMENT"));
    OWLog(QStringLiteral("Is Files"));
    for (const QVariant &entry : std::as_const(entries)) {
        // An entry that is not text becomes a single empty part, so it fails the size check below
        // and is reported there.
        const QStringList parts =
            isText(entry) ? entry.toString().split(QLatin1Char(':')) : QStringList{QString()};
        QVariantList described;
        for (const QString &part : parts)
            described.append(part);
        OWLog(QStringLiteral("Components: %1").arg(describe(QVariant(described))));
        // At least a folder and a file name are needed. The placeholder “Attach a File” further
        // down the list is passed over without a note; anything else is listed.
        if (parts.size() < 2) {
            if (entry != QVariant(QStringLiteral("Attach a File")))
                skip(tr("An attachment of “%1” was left out: “%2” names no file of the version "
                        "1 folder.")
                         .arg(item->name(), describe(entry)));
            continue;
        }
        const QString &fileName = parts.constLast();
        OWLog(QStringLiteral("Attachment Name: %1").arg(fileName));
        // The last two parts locate the file: “Attachments:Lamp:manual.pdf” passes on “Lamp” and
        // “manual.pdf”, and earlier parts are ignored.
        const OWVersionOneFolder::Resolved file =
            m_folder.attachmentFile(parts[parts.size() - 2], fileName);
        if (file.status == OWVersionOneFolder::Resolved::Refused) {
            OWLog(QStringLiteral("Skipped Attachment: %1 (%2)").arg(file.path, file.refusal));
            skip(tr("The attachment “%1” of “%2” was left out: %3")
                     .arg(fileName, item->name(), file.refusal));
            continue;
        }
        OWLog(QStringLiteral("Attachment Path: %1").arg(file.path));
        if (file.status == OWVersionOneFolder::Resolved::Missing) {
            // Nothing to copy: no folder is made for it.
            OWLog(QStringLiteral("Error: “%1” does not exist.").arg(file.path));
            skip(tr("The attachment “%1” of “%2” was not found: “%3”.")
                     .arg(fileName, item->name(), QDir::toNativeSeparators(file.path)));
            OWLog(QStringLiteral("Attachment Added"));
            continue;
        }
        try {
            const Attachment::PlannedCopy plan =
                Attachment::planCopy(file.path, Attachment::foldersNeverCopied(m_context));
            QString error;
            // The file is copied first and the attachment made only on success, so that none is
            // made for a file that was not copied.
            if (Attachment::copy(plan, Attachment::CopyOptions(), &error) ==
                Attachment::CopyOutcome::Copied) {
                Attachment::attachmentForCopy(plan, item, *m_context);
                ++m_result.summary.attachments;
            } else {
                OWLog(QStringLiteral("Error: %1").arg(error));
                skip(tr("The attachment “%1” of “%2” could not be copied: %3")
                         .arg(fileName, item->name(), error));
            }
        } catch (const std::exception &failure) {
            OWLog(QStringLiteral("Failed to add Attachment: %1")
                      .arg(QString::fromLocal8Bit(failure.what())));
        }
        OWLog(QStringLiteral("Attachment Added"));
        if (m_context->hasChanges())
            return; // a failed save: the caller stops the import
    }
}

bool OWVersionOneImporter::importCollectionFile(const QString &fileName)
{
    // An unreadable collection file still gives a collection named after it.
    const RecordFile file = readRecordFile(QStringLiteral("Collections"), fileName);
    if (!file.refusal.isEmpty()) {
        OWLog(file.refusal);
        skip(tr("The collection file “%1” could not be read (%2): the collection was made "
                "without its search.")
                 .arg(fileName, file.why));
    } else if (!file.record) {
        skip(tr("The collection file “%1” could not be read: the collection was made without "
                "its search.")
                 .arg(fileName));
    }
    const QVariantMap record = file.record.value_or(QVariantMap());
    const QVariant searchString = record.value(QStringLiteral("searchString"));
    bool isInteger = false;
    // The conversion reports failure for a missing value, which leaves matchType at ByName, as
    // does any number other than 1 and 2.
    const qint64 searchType = record.value(QStringLiteral("searchType")).toLongLong(&isInteger);
    qint64 matchType = ByName;
    if (isInteger && searchType == 1)
        matchType = ByTag;
    else if (isInteger && searchType == 2)
        matchType = ByType;
    SmartCollection::collectionWithName(withoutPlistSuffixes(fileName), matchType,
                                        isText(searchString) ? searchString.toString() : QString(),
                                        m_building, *m_context);
    if (!keptSaved())
        return false;
    ++m_result.summary.collections;
    return true;
}

bool OWVersionOneImporter::keptSaved()
{
    // No pending changes counts as success without touching the store. When the save fails, the
    // error goes to m_result because callers pass up only the false.
    if (!m_context->hasChanges())
        return true;
    StoreError error;
    if (m_context->save(&error))
        return true;
    OWLog(QStringLiteral("Import Stopped: %1").arg(error.toString()));
    m_result.saveError = error;
    return false;
}

bool OWVersionOneImporter::pieceDone()
{
    // Nothing the import makes is meant to be undone step by step, and the steps would hold
    // every photo it stores: the history is dropped as the import goes.
    m_context->endUndoGrouping();
    m_context->undoManager()->clear();
    if (!m_options.progress)
        return true;
    m_options.progress->importDidProgress(m_result.counts);
    // The counts are reported before the question is asked, and stopped is what later makes run
    // take everything back.
    if (m_options.progress->importShouldStop()) {
        OWLog(QStringLiteral("Import Stopped"));
        m_result.stopped = true;
        return false;
    }
    return true;
}

void OWVersionOneImporter::skip(const QString &sentence)
{
    m_result.summary.skipped.append(sentence);
}

void OWVersionOneImporter::noteWhatIsThere()
{
    const auto note = [this](EntityKind kind, const auto &objects) {
        // The sets are indexed by kind. A kind that takeBack deletes but that is not noted here
        // would have an empty set, and its objects from before the import would be deleted too, so
        // the two lists must match.
        for (const ManagedObject *object : objects)
            m_before[size_t(kind)].insert(object);
    };
    // Objects marked deleted are noted as well: should one be live again after the import,
    // takeBack still knows that it was there before.
    note(EntityKind::Room, m_context->objectsIncludingDeleted<Room>());
    note(EntityKind::Item, m_context->objectsIncludingDeleted<Item>());
    note(EntityKind::Type, m_context->objectsIncludingDeleted<Type>());
    note(EntityKind::Tag, m_context->objectsIncludingDeleted<Tag>());
    note(EntityKind::Photo, m_context->objectsIncludingDeleted<Photo>());
    note(EntityKind::Attachment, m_context->objectsIncludingDeleted<Attachment>());
    note(EntityKind::SmartCollection, m_context->objectsIncludingDeleted<SmartCollection>());
}

void OWVersionOneImporter::takeBack()
{
    const auto before = [this](EntityKind kind) -> const QSet<const ManagedObject *> & {
        return m_before[size_t(kind)];
    };
    // The parts first, then what holds them, so that no delete rule reaches an object the
    // import did not make.
    QStringList copies;
    for (Attachment *attachment :
         madeSince<Attachment>(*m_context, before(EntityKind::Attachment))) {
        // The path is read now because the attachment is deleted by the time the files are
        // removed.
        copies.append(attachment->path());
        m_context->deleteObject(attachment);
    }
    for (Photo *photo : madeSince<Photo>(*m_context, before(EntityKind::Photo)))
        m_context->deleteObject(photo);
    for (Item *item : madeSince<Item>(*m_context, before(EntityKind::Item)))
        m_context->deleteObject(item);
    for (SmartCollection *collection :
         madeSince<SmartCollection>(*m_context, before(EntityKind::SmartCollection)))
        m_context->deleteObject(collection);
    for (Room *room : madeSince<Room>(*m_context, before(EntityKind::Room)))
        m_context->deleteObject(room);
    for (Type *type : madeSince<Type>(*m_context, before(EntityKind::Type)))
        m_context->deleteObject(type);
    for (Tag *tag : madeSince<Tag>(*m_context, before(EntityKind::Tag)))
        m_context->deleteObject(tag);
    // Clearing the history keeps the deletions from being undone, which would bring back
    // attachments whose copies are removed below.
    m_context->endUndoGrouping();
    m_context->undoManager()->clear();
    if (!keptSaved())
        return; // the copies stay while their attachments are still in the store
    for (const QString &path : std::as_const(copies)) {
        // Only files inside the attachment folder are removed; a path that points elsewhere is
        // left untouched.
        if (!Attachment::isInsideAttachmentFolder(path))
            continue;
        Attachment::PlannedCopy copied;
        copied.destination = path;
        copied.folder = QFileInfo(path).absolutePath();
        Attachment::discardCopy(copied);
    }
    // Reached only when the deletion was saved. The summary is emptied together with its list of
    // skipped things, while the counts stay as they were.
    m_result.takenBack = true;
    m_result.summary = OWImportSummary();
    OWLog(QStringLiteral("Import Taken Back"));
}
