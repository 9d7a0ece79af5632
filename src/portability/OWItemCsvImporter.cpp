#include "portability/OWItemCsvImporter.h"

#include "model/Building.h"
#include "model/Item.h"
#include "model/ItemImageToDataTransformer.h"
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"
#include "model/OWUIDMaker.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/StoreError.h"
#include "model/Tag.h"
#include "model/Type.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>

#include <cmath>

using Field = OWItemCsvColumns::Field;

namespace {

QString lastLocationPart(const QString &location)
{
    const QStringList parts = location.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (auto it = parts.crbegin(); it != parts.crend(); ++it) {
        const QString part = it->trimmed();
        if (!part.isEmpty())
            return part;
    }
    return {};
}

QStringList splitList(const QString &text)
{
    QStringList items;
    for (const QString &part : text.split(QLatin1Char(';'))) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && !items.contains(name))
            items.append(name);
    }
    return items;
}

std::optional<bool> parseBool(const QString &text)
{
    const QString word = text.trimmed().toLower();
    if (word.isEmpty() || word == QLatin1String("false") || word == QLatin1String("no") ||
        word == QLatin1String("0"))
        return false;
    if (word == QLatin1String("true") || word == QLatin1String("yes") || word == QLatin1String("1"))
        return true;
    return std::nullopt;
}

// The photo file, when it is inside `folder`.
QString photoInside(const QString &folder, const QString &relative)
{
    if (relative.trimmed().isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString path = QFileInfo(QDir(folder).filePath(relative)).canonicalFilePath();
    if (base.isEmpty() || path.isEmpty() || !path.startsWith(base + QLatin1Char('/')))
        return {};
    return QFileInfo(path).isFile() ? path : QString();
}

} // namespace

std::optional<double> OWItemCsvImporter::parseValue(const QString &input)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^([-+]?)\\s*[$€£¥]?\\s*([-+]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?\\s*$"));
    const QString text = input.trimmed();
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign1 = match.captured(1), sign2 = match.captured(2);
    if (!sign1.isEmpty() && !sign2.isEmpty())
        return std::nullopt;
    QString whole = match.captured(3);
    whole.remove(QLatin1Char(','));
    const QString fraction = match.captured(4);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Digits only from here: the C library's conversion is correctly rounded.
    const QByteArray decimal = ((sign1 + sign2) == QLatin1String("-") ? QByteArray("-") : "") +
                               (whole.isEmpty() ? QByteArray("0") : whole.toLatin1()) + '.' +
                               (fraction.isEmpty() ? QByteArray("0") : fraction.toLatin1());
    bool ok = false;
    const double value = decimal.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QDate> OWItemCsvImporter::parseDate(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDate date = QDate::fromString(text, Qt::ISODate);
    if (date.isValid() && text.size() == 10)
        return date;
    QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dateTime.isValid())
        dateTime = QDateTime::fromString(QString(text).replace(QLatin1Char(' '), QLatin1Char('T')),
                                         Qt::ISODateWithMs);
    if (!dateTime.isValid())
        return std::nullopt;
    // A time without an offset is local time already; with one, take the local date.
    return dateTime.toLocalTime().date();
}

std::optional<OWCsv::Table> OWItemCsvImporter::readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("“%1” cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return std::nullopt;
    }
    OWCsv::Table table = OWCsv::parse(file.readAll());
    if (table.records.isEmpty()) {
        if (error)
            *error = QStringLiteral("“%1” holds no rows.").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    return table;
}

OWCsvImportPlan OWItemCsvImporter::prepare(const OWCsv::Table &table, const QList<Field> &mapping,
                                           const QString &csvFolder)
{
    OWCsvImportPlan plan;
    const qsizetype columns = table.records.isEmpty() ? 0 : table.records.first().fields.size();
    for (qsizetype r = 1; r < table.records.size(); ++r) {
        const OWCsv::Record &record = table.records[r];
        if (record.fields.size() == 1 && record.fields.first().trimmed().isEmpty())
            continue; // a blank line
        if (!table.error.isEmpty() && record.line >= table.errorLine) {
            plan.problems.append({record.line, table.error});
            continue;
        }
        if (record.fields.size() != columns) {
            plan.problems.append({record.line, QStringLiteral("expected %1 fields, found %2")
                                                   .arg(columns)
                                                   .arg(record.fields.size())});
            continue;
        }
        OWCsvImportRow row;
        row.line = record.line;
        QString location;
        QString expires;
        QString reason;
        bool lifetime = false;
        QString unitText;
        QString lengthText;
        for (qsizetype c = 0; c < columns && reason.isEmpty(); ++c) {
            const QString &text = record.fields[c];
            const QString header = table.records.first().fields.value(c);
            switch (mapping.value(c, Field::Ignore)) {
            case Field::Room:
                row.room = text.trimmed();
                break;
            case Field::Location:
                location = lastLocationPart(text);
                break;
            case Field::Name:
                row.name = text;
                if (text.size() > OWInputLimits::kMaximumNameLength)
                    reason = QStringLiteral("the name is longer than %1 characters")
                                 .arg(OWInputLimits::kMaximumNameLength);
                break;
            case Field::Type:
                row.type = text.trimmed();
                break;
            case Field::DetailLabel1:
            case Field::DetailLabel2:
            case Field::DetailLabel3:
            case Field::DetailLabel4:
                row.labels[size_t(int(mapping[c]) - int(Field::DetailLabel1)) / 2] = text;
                break;
            case Field::Detail1:
            case Field::Detail2:
            case Field::Detail3:
            case Field::Detail4:
                row.details[size_t(int(mapping[c]) - int(Field::Detail1)) / 2] = text;
                break;
            case Field::Value:
                if (!text.trimmed().isEmpty()) {
                    row.value = parseValue(text);
                    if (!row.value)
                        reason = QStringLiteral("“%1” is not a number (%2)").arg(text, header);
                    else if (*row.value < 0)
                        reason = QStringLiteral("“%1” is negative (%2)").arg(text, header);
                    else if (*row.value > OWInputLimits::kMaximumAmount)
                        reason = QStringLiteral("“%1” is too large (%2)").arg(text, header);
                }
                break;
            case Field::ReplacementValue:
                if (!text.trimmed().isEmpty()) {
                    row.replacementValue = parseValue(text);
                    if (!row.replacementValue)
                        reason = QStringLiteral("“%1” is not a number (%2)").arg(text, header);
                    else if (*row.replacementValue < 0)
                        reason = QStringLiteral("“%1” is negative (%2)").arg(text, header);
                    else if (*row.replacementValue > OWInputLimits::kMaximumAmount)
                        reason = QStringLiteral("“%1” is too large (%2)").arg(text, header);
                }
                break;
            case Field::Quantity:
                if (!text.trimmed().isEmpty()) {
                    bool ok = false;
                    row.quantity = text.trimmed().toLongLong(&ok);
                    if (!ok || row.quantity < 1 || row.quantity > OWInputLimits::kMaximumQuantity)
                        reason = QStringLiteral("“%1” is not a quantity from 1 to %2 (%3)")
                                     .arg(text)
                                     .arg(OWInputLimits::kMaximumQuantity)
                                     .arg(header);
                }
                break;
            case Field::PurchasePlace:
                row.purchasePlace = text;
                break;
            case Field::Condition:
                row.condition = OWItemCsvColumns::conditionFromText(text);
                if (row.condition < 0)
                    reason = QStringLiteral("“%1” is not a condition (%2)").arg(text, header);
                break;
            case Field::DateAcquired:
                if (!text.trimmed().isEmpty()) {
                    row.date = parseDate(text);
                    if (!row.date)
                        reason = QStringLiteral("“%1” is not a date (%2)").arg(text, header);
                    else if (!OWInputLimits::isStorableDate(QDateTime(*row.date, QTime(12, 0))))
                        reason = QStringLiteral("“%1” is outside the years %2 to %3 (%4)")
                                     .arg(text)
                                     .arg(OWInputLimits::kEarliestYear)
                                     .arg(OWInputLimits::kLatestYear)
                                     .arg(header);
                }
                break;
            case Field::WarrantyLength:
                lengthText = text.trimmed();
                break;
            case Field::WarrantyUnit:
                unitText = text;
                break;
            case Field::WarrantyExpires:
                expires = text.trimmed();
                break;
            case Field::LifetimeWarranty: {
                const std::optional<bool> value = parseBool(text);
                if (!value)
                    reason = QStringLiteral("“%1” is neither yes nor no (%2)").arg(text, header);
                lifetime = value.value_or(false);
                break;
            }
            case Field::WarrantyContact:
                row.warrantyContact = text;
                break;
            case Field::WarrantyProvider:
                row.warrantyProvider = text;
                break;
            case Field::Tags:
                row.tags = splitList(text);
                break;
            case Field::Notes:
                row.notes = text;
                break;
            case Field::Photo:
                row.photoPath = photoInside(csvFolder, text);
                break;
            default:
                break;
            }
        }
        if (reason.isEmpty() && !lengthText.isEmpty()) {
            bool ok = false;
            row.warrantyA = lengthText.toLongLong(&ok);
            if (!ok || row.warrantyA < 0 || row.warrantyA > OWInputLimits::kMaximumWarrantyLength)
                reason = QStringLiteral("“%1” is not a warranty length").arg(lengthText);
        }
        if (reason.isEmpty()) {
            row.warrantyB = OWItemCsvColumns::warrantyUnitFromText(unitText);
            if (row.warrantyB < 0)
                reason = QStringLiteral("“%1” is not a warranty unit").arg(unitText);
            else if (row.warrantyB == Item::NoWarranty && row.warrantyA > 0)
                row.warrantyB = Item::Days;
        }
        if (reason.isEmpty() && lifetime)
            row.warrantyB = Item::Lifetime;
        if (reason.isEmpty() && !expires.isEmpty() && row.warrantyB == Item::NoWarranty) {
            // An expiry date alone: a warranty in days from the acquisition date.
            const std::optional<QDate> expiry = parseDate(expires);
            if (!expiry)
                reason = QStringLiteral("“%1” is not a date (warranty expiry)").arg(expires);
            else if (row.date && *expiry >= *row.date) {
                row.warrantyA = row.date->daysTo(*expiry);
                row.warrantyB = Item::Days;
            } else {
                row.notes +=
                    (row.notes.isEmpty() ? QString() : QStringLiteral("\n")) +
                    QStringLiteral("Warranty expires %1").arg(expiry->toString(Qt::ISODate));
            }
        }
        if (!reason.isEmpty()) {
            plan.problems.append({record.line, reason});
            continue;
        }
        if (row.room.isEmpty())
            row.room = location;
        plan.rows.append(row);
    }
    return plan;
}

qint64 OWItemCsvImporter::importRows(const QList<OWCsvImportRow> &rows, Building *building,
                                     ObjectContext &context, QString *error)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return qint64(-1);
    };
    if (!building || !context.isOpen())
        return fail(QCoreApplication::translate("OWItemCsvImporter",
                                                "There is no building to import into."));
    // The import is an undo step of its own.
    context.endUndoGrouping();

    // Lookups by name, the first match winning as in the factories.
    QHash<QString, Room *> rooms;
    QList<Room *> existingRooms = building->containsRooms();
    context.sortByName(existingRooms);
    for (Room *room : std::as_const(existingRooms)) {
        if (!room->isDeleted() && !rooms.contains(room->name()))
            rooms.insert(room->name(), room);
    }
    QHash<QString, Type *> types;
    for (Type *type : context.fetch<Type>().value_or(QList<Type *>{})) {
        if (!types.contains(type->name()))
            types.insert(type->name(), type);
    }
    QHash<QString, Tag *> tags;
    for (Tag *tag : context.fetch<Tag>().value_or(QList<Tag *>{})) {
        if (!tags.contains(tag->name()))
            tags.insert(tag->name(), tag);
    }
    // Rows without a type get the editor's default type for new items.
    QString defaultType =
        OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType);
    if (defaultType.isEmpty())
        defaultType =
            OWUserDefaults::applicationDefaults().value(OWDefaultsKey::DefaultItemType).toString();
    const QStringList defaultLabels{QStringLiteral("Brand"), QStringLiteral("Model"),
                                    QStringLiteral("Serial Number"), QStringLiteral("Description")};

    QHash<QDate, QDateTime> localMidnights;
    for (const OWCsvImportRow &row : rows) {
        const QString roomName = row.room.isEmpty() ? QStringLiteral("Unsorted") : row.room;
        Room *room = rooms.value(roomName);
        if (!room) {
            room = context.insertNewObject<Room>();
            room->setName(roomName);
            room->setIcon(QStringLiteral("box_front"));
            room->setUid(OWUIDMaker::makeUID());
            room->setInBuilding(building);
            rooms.insert(roomName, room);
        }
        const QString typeName = row.type.isEmpty() ? defaultType : row.type;
        Type *type = nullptr;
        if (!typeName.isEmpty()) {
            type = types.value(typeName);
            if (!type) {
                type = context.insertNewObject<Type>();
                type->setName(typeName);
                const bool labelled = std::any_of(row.labels.begin(), row.labels.end(),
                                                  [](const QString &l) { return !l.isEmpty(); });
                for (int n = 1; n <= 4; ++n)
                    type->setAttributename(n, labelled ? row.labels[size_t(n - 1)]
                                                       : defaultLabels[n - 1]);
                type->setUid(OWUIDMaker::makeUID());
                type->setColor(QStringLiteral("star"));
                types.insert(typeName, type);
            }
        }
        auto *item = context.insertNewObject<Item>();
        item->setName(row.name);
        if (row.date) {
            // Local midnight, worked out once a date: the time zone lookup is slow.
            auto midnight = localMidnights.constFind(*row.date);
            if (midnight == localMidnights.cend())
                midnight =
                    localMidnights.insert(*row.date, QDateTime(*row.date, QTime(0, 0)).toUTC());
            item->setDate(*midnight);
        } else {
            item->setDate(OWFormatting::distantPast());
        }
        if (!row.notes.isEmpty())
            item->setNotes(row.notes);
        item->setValue(row.value.value_or(0.0));
        item->setQuantity(row.quantity);
        item->setReplacementValue(row.replacementValue);
        if (!row.purchasePlace.isEmpty())
            item->setPurchasePlace(row.purchasePlace);
        item->setCondition(Item::ItemCondition(row.condition));
        item->setWarrantyA(row.warrantyA);
        item->setWarrantyB(row.warrantyB);
        item->setWarrantyContact(row.warrantyContact);
        item->setWarrantyProvider(row.warrantyProvider);
        for (int n = 1; n <= 4; ++n)
            item->setAttribute(n, row.details[size_t(n - 1)]);
        item->setAttribute(5, QString());
        item->setUid(OWUIDMaker::makeUID());
        item->setInRoom(room);
        item->setIsType(type);
        for (const QString &tagName : row.tags) {
            Tag *tag = tags.value(tagName);
            if (!tag) {
                tag = context.insertNewObject<Tag>();
                tag->setName(tagName);
                tag->setColor(QStringLiteral("blue"));
                tags.insert(tagName, tag);
            }
            item->addTag(tag);
        }
        if (!row.photoPath.isEmpty()) {
            QFile photo(row.photoPath);
            if (photo.open(QIODevice::ReadOnly)) {
                const QByteArray bytes = photo.readAll();
                if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
                    item->setValue(Item::Image, bytes);
                else
                    item->setImage(QImage::fromData(bytes));
            }
        }
    }
    StoreError saveError;
    if (!context.save(&saveError)) {
        // Nothing half-done stays behind: take the whole import back.
        context.endUndoGrouping();
        context.undo();
        return fail(saveError.toString());
    }
    context.endUndoGrouping();
    return rows.size();
}
