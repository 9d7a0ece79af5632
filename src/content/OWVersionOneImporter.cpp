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
#include "model/Room.h"
#include "model/SmartCollection.h"
#include "model/Type.h"

#include <QDateTime>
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
    if (!std::isfinite(number) || std::abs(number) > 1e15)
        return 0;
    return qint64(number);
}

qint64 warrantyUnit(const QVariant &unit)
{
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

QString describe(const OWImportedPhoto &photo)
{
    if (photo.isNull())
        return kNull;
    return QStringLiteral("%1 × %2 photo").arg(photo.size.width()).arg(photo.size.height());
}

} // namespace

struct OWVersionOneImporter::PhotoReference
{
    bool none = true; // no photo named
    QString lastPart; // the file name in "Images"
    OWVersionOneFolder::Resolved file;
};

OWVersionOneImporter::OWVersionOneImporter(Building *building, Options options)
    : m_building(building), m_context(building ? building->managedObjectContext() : nullptr),
      m_options(std::move(options)),
      m_folder(m_options.folder.isEmpty() ? OWVersionOneFolder::defaultLocation()
                                          : m_options.folder)
{
}

OWVersionOneImporter::~OWVersionOneImporter() = default;

OWImportResult OWVersionOneImporter::run()
{
    if (!m_context)
        return m_result;
    m_photos = std::make_unique<OWPhotoPrefetcher>();
    m_roomFiles = OWVersionOneFolder::propertyListNames(m_folder.dataFolder());
    m_result.counts.roomFiles = int(m_roomFiles.size());
    for (qsizetype index = 0; index < m_roomFiles.size(); ++index) {
        const bool goOn = importRoomFile(index);
        m_roomRecords.erase(index);
        if (!goOn)
            return m_result;
        ++m_result.counts.roomsDone;
        m_result.counts.currentRoom.clear();
        m_result.counts.itemInRoom = m_result.counts.itemsInRoom = 0;
        if (!pieceDone())
            return m_result;
    }
    m_photos.reset();

    const QStringList collectionFiles =
        OWVersionOneFolder::propertyListNames(m_folder.collectionsFolder());
    m_result.counts.collectionFiles = int(collectionFiles.size());
    for (const QString &fileName : collectionFiles) {
        if (!importCollectionFile(fileName))
            return m_result;
        ++m_result.counts.collectionsDone;
        if (!pieceDone())
            return m_result;
    }
    return m_result;
}

OWVersionOneImporter::RecordFile OWVersionOneImporter::readRecordFile(const QString &folder,
                                                                      const QString &fileName) const
{
    RecordFile read;
    const OWVersionOneFolder::Resolved file = m_folder.recordFile(folder, fileName);
    if (file.status == OWVersionOneFolder::Resolved::Refused) {
        read.refusal = QStringLiteral("Skipped File: %1 (%2)").arg(file.path, file.refusal);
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
    auto found = m_roomRecords.find(roomIndex);
    if (found != m_roomRecords.end())
        return found->second;
    RoomRecord room;
    room.file = readRecordFile(QStringLiteral("Data"), m_roomFiles[roomIndex]);
    if (room.file.record) {
        const QVariant names = room.file.record->value(QStringLiteral("items"));
        if (isList(names))
            room.names = names.toList();
    }
    return m_roomRecords.emplace(roomIndex, std::move(room)).first->second;
}

quint64 OWVersionOneImporter::photoKey(qsizetype roomIndex, qsizetype itemIndex)
{
    return (quint64(roomIndex) << 32) | quint64(itemIndex);
}

void OWVersionOneImporter::requestPhotosFrom(qsizetype roomIndex, qsizetype itemIndex)
{
    // Room files are read at most this far ahead of the one being imported.
    constexpr qsizetype kRoomsAhead = 4;
    if (m_scanRoom < roomIndex || (m_scanRoom == roomIndex && m_scanItem < itemIndex)) {
        m_scanRoom = roomIndex;
        m_scanItem = itemIndex;
    }
    while (m_scanRoom < m_roomFiles.size() && m_scanRoom <= roomIndex + kRoomsAhead &&
           m_photos->pendingCount() < m_photos->lookahead()) {
        const RoomRecord &room = roomRecord(m_scanRoom);
        if (m_scanItem >= room.names.size()) {
            ++m_scanRoom;
            m_scanItem = 0;
            continue;
        }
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
    if (!room.file.refusal.isEmpty())
        OWLog(room.file.refusal);
    if (!room.file.record)
        return true; // an unreadable room file is passed over

    const QVariant locationType = room.file.record->value(QStringLiteral("locationType"));
    const QString icon = OWFirstLaunchActions().newIconForOldIcon(
        locationType.isValid() ? std::optional<QString>(locationType.toString()) : std::nullopt);
    const QString roomName = withoutPlistSuffixes(fileName);
    OWLog(QStringLiteral("Location: %1").arg(roomName));
    Room::roomWithName(roomName, icon, m_building, *m_context);
    if (!keptSaved())
        return false;

    const QVariantList &names = room.names;
    m_result.counts.currentRoom = roomName;
    m_result.counts.itemsInRoom = int(names.size());
    m_result.counts.itemInRoom = 0;
    if (!pieceDone())
        return false;

    for (qsizetype index = 0; index < names.size(); ++index) {
        requestPhotosFrom(roomIndex, index);
        const QString name = names[index].toString();
        OWLog(QStringLiteral("Item Name: %1").arg(name));
        const QVariant record = room.file.record->value(name);
        if (record.typeId() == QMetaType::QVariantMap) {
            if (!importItem(name, record.toMap(), roomName, photoKey(roomIndex, index)))
                return false;
            ++m_result.counts.itemsDone;
        }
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
    if (!isText(image) || image.toString().isEmpty() || image.toString() == QLatin1String("blank"))
        return photo;
    photo.none = false;
    photo.lastPart = image.toString().split(QLatin1Char(':')).constLast();
    photo.file = m_folder.imageFile(photo.lastPart);
    return photo;
}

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
        } else {
            OWLog(QStringLiteral("Path: %1").arg(reference.file.path));
            if (reference.file.status == OWVersionOneFolder::Resolved::Found)
                photo = m_photos->take(key, reference.file.target);
        }
        OWLog(QStringLiteral("Image: %1").arg(describe(photo)));
    }

    // Value, in the user's locale.
    const QVariant valueField = record.value(QStringLiteral("Value"));
    OWLog(QStringLiteral("Value String: %1").arg(describe(valueField)));
    std::optional<double> value;
    if (isNumber(valueField)) {
        OWLog(QStringLiteral("Value String Cleaned: %1").arg(describe(valueField)));
        value = valueField.toDouble();
        if (!std::isfinite(*value))
            value.reset();
    } else if (isText(valueField)) {
        const QString cleaned = m_values.cleaned(valueField.toString());
        OWLog(QStringLiteral("Value String Cleaned: %1").arg(cleaned));
        value = m_values.number(cleaned);
    } else {
        OWLog(QStringLiteral("Value String Cleaned: %1").arg(kNull));
    }
    // What the item editor refuses is refused here too: a negative or an impossibly large
    // value would otherwise sum to "∞" in the overview.
    double storedValue = value.value_or(0);
    if (storedValue < 0 || storedValue > OWInputLimits::kMaximumAmount) {
        OWLog(QStringLiteral("Value refused: %1").arg(numberText(storedValue)));
        storedValue = 0;
    }
    OWLog(QStringLiteral("Value Number: %1").arg(value ? numberText(*value) : kNull));

    // Warranty: a length and a unit. A list too short to hold both is no warranty.
    qint64 warrantyA = 0, warrantyB = 0;
    const QVariant warranty = record.value(QStringLiteral("Warranty"));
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
    const QString typeText = isText(typeName) ? typeName.toString() : QString();
    Type *type = typeImage.isValid()
                     ? Type::existingTypeWithName(typeText, typeImage.toString(), *m_context)
                     : Type::existingTypeWithName(typeText, *m_context);
    if (!keptSaved())
        return false;
    OWLog(QStringLiteral("Type: %1").arg(type->color()));

    // Details: the model and the serial number go where the import's types label them.
    const QVariant model = record.value(QStringLiteral("Model"));
    const QVariant serial = record.value(QStringLiteral("Serial"));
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
    if (!keptSaved())
        return false;

    importAttachments(record.value(QStringLiteral("Attachment")), item);
    return keptSaved();
}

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
        const QStringList parts =
            isText(entry) ? entry.toString().split(QLatin1Char(':')) : QStringList{QString()};
        QVariantList described;
        for (const QString &part : parts)
            described.append(part);
        OWLog(QStringLiteral("Components: %1").arg(describe(QVariant(described))));
        if (parts.size() < 2)
            continue;
        const QString &fileName = parts.constLast();
        OWLog(QStringLiteral("Attachment Name: %1").arg(fileName));
        const OWVersionOneFolder::Resolved file =
            m_folder.attachmentFile(parts[parts.size() - 2], fileName);
        if (file.status == OWVersionOneFolder::Resolved::Refused) {
            OWLog(QStringLiteral("Skipped Attachment: %1 (%2)").arg(file.path, file.refusal));
            continue;
        }
        OWLog(QStringLiteral("Attachment Path: %1").arg(file.path));
        try {
            Attachment::attachmentWithPath(file.path, item, *m_context);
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
    if (!file.refusal.isEmpty())
        OWLog(file.refusal);
    const QVariantMap record = file.record.value_or(QVariantMap());
    const QVariant searchString = record.value(QStringLiteral("searchString"));
    bool isInteger = false;
    const qint64 searchType = record.value(QStringLiteral("searchType")).toLongLong(&isInteger);
    qint64 matchType = ByName;
    if (isInteger && searchType == 1)
        matchType = ByTag;
    else if (isInteger && searchType == 2)
        matchType = ByType;
    SmartCollection::collectionWithName(withoutPlistSuffixes(fileName), matchType,
                                        isText(searchString) ? searchString.toString() : QString(),
                                        m_building, *m_context);
    return keptSaved();
}

bool OWVersionOneImporter::keptSaved()
{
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
    if (m_options.progress->importShouldStop()) {
        OWLog(QStringLiteral("Import Stopped"));
        m_result.stopped = true;
        return false;
    }
    return true;
}
