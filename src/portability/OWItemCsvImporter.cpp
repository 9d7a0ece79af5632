/*
 * Turns CSV records into items of the store. A first pass over the records lets FormatDetector
 * count which date and number formats read each column; a second has readRow make either a row or
 * a reason for refusing it. prepare does this for a table in memory, survey for a reader, adding
 * what an import would update or create. importFile takes the formats found that way and passes
 * its rows to an Inserter, whose lookups also take in the buildings, rooms, types, tags and items
 * it makes. An import that fails is undone as one step.
 */
#include "portability/OWItemCsvImporter.h"

#include "model/Attachment.h"
#include "model/Building.h"
#include "model/Item.h"
#include "model/OWFormatting.h"
#include "model/OWInputLimits.h"
#include "model/OWLabelCode.h"
#include "model/OWUIDMaker.h"
#include "model/OWUserDefaults.h"
#include "model/ObjectContext.h"
#include "model/Room.h"
#include "model/StoreError.h"
#include "model/Tag.h"
#include "model/Type.h"
#include "portability/OWCsvReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <cmath>
#include <memory>
#include <string>

using Field = OWItemCsvColumns::Field;

namespace {

// Splits a path such as "House / Kitchen//Shelf" into "House", "Kitchen" and "Shelf". Parts of
// white space alone are dropped, so that readRow, which takes the first and last part, gets no
// blank building or room name.
QStringList locationParts(const QString &location)
{
    QStringList parts;
    for (const QString &part : location.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts;
}

// Tags as people write them: separated by commas or semicolons.
QStringList splitList(const QString &text)
{
    // Names are compared with their case: "Red, red; Red" gives "Red" and "red". Dropping repeats
    // here spares insert a second round with the same tag.
    QStringList items;
    static const QRegularExpression separators(QStringLiteral("[,;]"));
    for (const QString &part : text.split(separators)) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && !items.contains(name))
            items.append(name);
    }
    return items;
}

// An empty cell counts as false, so a file may leave the column blank where there is nothing to
// say. Any other word gives no value, which readRow turns into a refusal of the row.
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

// A cell that an export wrote with a leading apostrophe, so that a spreadsheet does not take
// it for a formula, reads back as it was.
QString unneutralized(const QString &text)
{
    // Both characters are checked, so that "'-5" reads as "-5" while a text such as "'tis" keeps
    // its apostrophe. A lone apostrophe stays as well.
    if (text.size() >= 2 && text[0] == QLatin1Char('\'') &&
        QStringView(u"=+-@\t\r").contains(text[1]))
        return text.mid(1);
    return text;
}

// The file (or, when `folders`, the folder) that `relative` names, when it is inside `folder`
// once links are resolved.
QString fileInside(const QString &folder, const QString &relative, bool folders = false)
{
    if (relative.trimmed().isEmpty() || QDir::isAbsolutePath(relative))
        return {};
    // canonicalFilePath resolves links and ".." and gives an empty string for a path that does not
    // exist. Comparing the resolved paths is what keeps "../other.png", or a link that points
    // elsewhere, from counting as inside.
    const QString base = QFileInfo(folder).canonicalFilePath();
    const QString path = QFileInfo(QDir(folder).filePath(relative)).canonicalFilePath();
    // The slash after the base is needed: without it the base "/data/csv" would also accept
    // "/data/csv2/a.png". It also keeps the folder itself from being its own content.
    if (base.isEmpty() || path.isEmpty() || !path.startsWith(base + QLatin1Char('/')))
        return {};
    const QFileInfo info(path);
    // The whole "or" is the condition of the "?": a file is always accepted, a folder only when
    // the caller asks for folders.
    return info.isFile() || (folders && info.isDir()) ? path : QString();
}

// Folders stay excluded, so a Photo cell that names a folder gives an empty path. readRow does not
// refuse the row for that; the item is then imported without a photo from it.
QString photoInside(const QString &folder, const QString &relative)
{
    return fileInside(folder, relative);
}

// The attachment copies an Attachments column names inside `folder`, separated by ";". A
// name may hold a ";" itself: the longest run of parts that names a copy is taken. Parts that
// name no copy are attachment names only.
QStringList attachmentsInside(const QString &folder, const QString &text)
{
    QStringList found;
    const QStringList parts = text.split(QLatin1Char(';'));
    // With the copies "a;b.pdf" and "c.txt", the text "a;b.pdf;c.txt" is first tried whole, then
    // as "a;b.pdf", which exists and takes two parts. The search goes on at the third part and
    // finds "c.txt".
    for (qsizetype i = 0; i < parts.size();) {
        qsizetype taken = 0;
        for (qsizetype j = parts.size() - 1; j >= i && taken == 0; --j) {
            const QString path =
                fileInside(folder, parts.mid(i, j - i + 1).join(QLatin1Char(';')), true);
            if (!path.isEmpty()) {
                // Two names can resolve to the same file through a link; it is listed once.
                if (!found.contains(path))
                    found.append(path);
                taken = j - i + 1;
            }
        }
        // A part that names no copy still moves the index by one; without that the loop would stay
        // on it for ever.
        i += std::max<qsizetype>(1, taken);
    }
    return found;
}

// The locale's date formats, made once: ICU's formatters are slow to make.
struct LocaleDates
{
    // Index 0 is the short style and index 1 the medium one, which parseDateWith knows as formats
    // 1 and 2. An entry is null when ICU cannot make the formatter, so each use checks it first.
    std::unique_ptr<icu::DateFormat> formats[2];
    LocaleDates()
    {
        const icu::DateFormat::EStyle styles[] = {icu::DateFormat::kShort,
                                                  icu::DateFormat::kMedium};
        for (int i = 0; i < 2; ++i) {
            formats[i].reset(icu::DateFormat::createDateInstance(styles[i]));
            if (formats[i]) {
                // A lenient formatter would roll an impossible date such as month 14 over into the
                // next year. It would then seem to fit values it does not, and FormatDetector
                // would count them for the wrong format.
                formats[i]->setLenient(false);
                // GMT here goes with the UTC used where parsed dates become a QDate and where the
                // example is formatted. With a local zone east of Greenwich, midnight would come
                // out as the day before.
                formats[i]->setTimeZone(*icu::TimeZone::getGMT());
            }
        }
    }
    // The formats of the current default locale (tests change it).
    static LocaleDates &shared()
    {
        // The formatters belong to the default locale at the time they were made, so its name is
        // kept beside them and a changed name makes new ones. A reference or pointer taken from
        // here is good only until that happens.
        static std::string locale;
        static std::unique_ptr<LocaleDates> dates;
        if (!dates || locale != icu::Locale::getDefault().getName()) {
            locale = icu::Locale::getDefault().getName();
            dates = std::make_unique<LocaleDates>();
        }
        return *dates;
    }
};

// The order matters, because FormatDetector keeps the earlier format on a tie. "3/4/2021" fits
// both "M/d/yyyy" and "d/M/yyyy"; the first wins unless the column also holds something like
// "25/4/2021", which only the second can read.
const char *const kFixedFormats[] = {"d.M.yyyy", "M/d/yyyy", "d/M/yyyy", "yyyy/M/d"};
// Must equal the number of formatters in LocaleDates, since format numbers index into that array.
constexpr int kLocaleFormats = 2;
// 1 + 2 + 4 = 7 formats: 0 is ISO 8601, 1 and 2 are the locale's, 3 to 6 are kFixedFormats in
// their order. These numbers are what OWCsvColumnFormats holds for each column.
constexpr int kFormatCount = 1 + kLocaleFormats + int(std::size(kFixedFormats));

// A field that readRow reads with parseDateWith has to be listed here. Otherwise its column gets
// the format -1, with which no value can be read.
bool isDateField(Field field)
{
    return field == Field::DateAcquired || field == Field::WarrantyExpires;
}

// A field left out here would have no values counted, and its column would fall to the default
// number format whatever it holds.
bool isAmountField(Field field)
{
    return field == Field::Value || field == Field::ReplacementValue;
}

// Both headings must be there, spelled exactly so. The answer only settles which number format a
// column gets when plain and locale reading fit equally well.
bool looksLikeOurExport(const QStringList &header)
{
    return header.contains(QStringLiteral("UID")) &&
           header.contains(QStringLiteral("Detail 1 Label"));
}

// A value that does not read in its column's format gives no value; the other formats are not
// tried. So one column cannot mix "1.234" as a thousand and as a fraction.
std::optional<double> parseAmount(OWCsvColumnFormats::Number number, const QString &text)
{
    switch (number) {
    case OWCsvColumnFormats::Number::Locale:
        return OWItemCsvImporter::parseLocaleValue(text);
    case OWCsvColumnFormats::Number::Swapped:
        return OWItemCsvImporter::parseLocaleValue(text, true);
    default:
        return OWItemCsvImporter::parseValue(text);
    }
}

// Finds each column's formats from its rows: the first candidate that reads every value.
class FormatDetector
{
public:
    FormatDetector(const QStringList &header, const QList<Field> &mapping)
        : m_mapping(mapping), m_header(header)
    {
        // Every list is sized by the header, so add and formats can index by column without
        // further checks. The mapping may be shorter than that; the columns it lacks count as
        // ignored.
        const qsizetype columns = header.size();
        m_dateFits.fill(QList<qint64>(kFormatCount, 0), columns);
        m_numberFits.fill(QList<qint64>(3, 0), columns);
        m_values.fill(0, columns);
    }

    void add(const OWCsv::Record &record)
    {
        // Records may have more or fewer fields than the header at this point: readRow refuses
        // them only in the second pass, so both lengths bound the loop.
        for (qsizetype c = 0; c < m_header.size() && c < record.fields.size(); ++c) {
            const Field field = m_mapping.value(c, Field::Ignore);
            if (!isDateField(field) && !isAmountField(field))
                continue;
            const QString text = record.fields[c].trimmed();
            if (text.isEmpty())
                continue;
            ++m_values[c];
            if (isDateField(field)) {
                // Each value is tried in every format and may count for several. The choice falls
                // in formats, once the whole column has been seen, which is why all records must
                // be added before it is called.
                for (int f = 0; f < kFormatCount; ++f)
                    m_dateFits[c][f] += OWItemCsvImporter::parseDateWith(f, text) ? 1 : 0;
            } else {
                m_numberFits[c][0] += OWItemCsvImporter::parseValue(text) ? 1 : 0;
                m_numberFits[c][1] += OWItemCsvImporter::parseLocaleValue(text) ? 1 : 0;
                m_numberFits[c][2] += OWItemCsvImporter::parseLocaleValue(text, true) ? 1 : 0;
            }
        }
    }

    // The lists it fills get one entry for each header column, ignored ones included, because
    // readRow looks them up by column number.
    OWCsvColumnFormats formats() const
    {
        OWCsvColumnFormats formats;
        const bool ours = looksLikeOurExport(m_header);
        for (qsizetype c = 0; c < m_header.size(); ++c) {
            const Field field = m_mapping.value(c, Field::Ignore);
            int date = -1;
            if (isDateField(field)) {
                date = 0;
                for (int f = 0; f < kFormatCount; ++f) {
                    // Only a larger count replaces the choice. If "3/4/2021" and "25/4/2021" are
                    // read by no locale format, "M/d/yyyy" counts 1 and "d/M/yyyy" counts 2, so
                    // the latter is taken; on equal counts the earlier one stays.
                    if (m_dateFits[c][f] > m_dateFits[c][date])
                        date = f; // the earliest of those that read the most values
                }
            }
            formats.dateFormats.append(date);
            formats.dateExamples.append(date >= 0 && m_values[c] > 0
                                            ? OWItemCsvImporter::dateFormatDescription(date)
                                            : QString());
            // Our own export writes plain numbers; other files follow the user's locale,
            // unless the column reads better as plain numbers.
            using Number = OWCsvColumnFormats::Number;
            // A tie is common and the default then decides. "1.234" in a German locale reads as
            // 1.234 when plain and as 1234 by locale, one fit each: our own export takes the first
            // reading, other files the second.
            const qint64 plain = m_numberFits[c][0], local = m_numberFits[c][1];
            Number number = ours ? (local > plain ? Number::Locale : Number::Plain)
                                 : (plain > local ? Number::Plain : Number::Locale);
            // Swapped separators need strictly more fits than both others. In a US locale
            // "1.234,56" fits only swapped and is taken so, while a column of "1,234" fits all
            // three ways and keeps its earlier choice.
            if (m_numberFits[c][2] > std::max(plain, local))
                number = Number::Swapped;
            formats.numbers.append(number);
        }
        return formats;
    }

private:
    QList<Field> m_mapping;
    QStringList m_header;
    // Indexed by column, then by format number: how many values of the column that format reads.
    QList<QList<qint64>> m_dateFits;
    // Indexed by column, then 0 for plain, 1 for the locale and 2 for swapped separators.
    QList<QList<qint64>> m_numberFits;
    // The non-empty date and amount values seen in each column. A column without any gets an empty
    // example text.
    QList<qint64> m_values;
};

// Reads one record into a row; answers the reason when it cannot be imported.
QString readRow(const OWCsv::Record &record, const QStringList &header, const QList<Field> &mapping,
                const OWCsvColumnFormats &formats, const QString &csvFolder, OWCsvImportRow &row)
{
    const qsizetype columns = header.size();
    // A different number of fields means that cells may stand under the wrong headings, so the
    // record is refused before any cell is looked at.
    if (record.fieldCount != columns)
        return OWItemCsvImporter::tr("expected %1 fields, found %2")
            .arg(columns)
            .arg(record.fieldCount);
    // survey and importFile use one row object for the whole file. Without this reset, columns
    // that are blank in this record would keep values of the record before.
    row = OWCsvImportRow{};
    row.line = record.line;
    // These are only collected in the loop, since columns come in any order, and are put together
    // after it: the location gives way to the building and room columns, and the warranty depends
    // on several cells.
    QString location;
    QString expires;
    bool lifetime = false;
    QString unitText;
    QString lengthText;
    // Used in messages and note lines. A column with a blank heading is named by its position
    // counted from 1, so the first becomes "Column 1".
    auto columnName = [&header](qsizetype c) {
        const QString name = header.value(c).trimmed();
        return name.isEmpty() ? OWItemCsvImporter::tr("Column %1").arg(c + 1) : name;
    };
    // When two columns are mapped to the same field, the later one replaces most values. The
    // labelled details and the note columns are added up instead.
    for (qsizetype c = 0; c < columns; ++c) {
        // The apostrophe goes before anything is parsed, so a neutralized "'-5" reaches the amount
        // check as "-5" and is refused as negative, not as something other than a number.
        const QString text = unneutralized(record.fields[c]);
        const QString name = columnName(c);
        const Field field = mapping.value(c, Field::Ignore);
        switch (field) {
        case Field::Building:
            row.building = text.trimmed();
            break;
        case Field::Room:
            row.room = text.trimmed();
            break;
        case Field::Location:
            location = text;
            break;
        case Field::Name:
            row.name = text.trimmed();
            if (row.name.size() > OWInputLimits::kMaximumNameLength)
                return OWItemCsvImporter::tr("the name is longer than %1 characters")
                    .arg(OWInputLimits::kMaximumNameLength);
            break;
        case Field::Type:
            row.type = text.trimmed();
            break;
        case Field::DetailLabel1:
        case Field::DetailLabel2:
        case Field::DetailLabel3:
        case Field::DetailLabel4:
            // Dividing by 2 relies on the label and detail fields taking turns in Field:
            // DetailLabel3 lies 4 after DetailLabel1 and so gives index 2. The details below count
            // the same way from Detail1.
            row.labels[size_t(int(field) - int(Field::DetailLabel1)) / 2] = text;
            break;
        case Field::Detail1:
        case Field::Detail2:
        case Field::Detail3:
        case Field::Detail4:
            row.details[size_t(int(field) - int(Field::Detail1)) / 2] = text;
            break;
        case Field::Brand:
        case Field::Model:
        case Field::SerialNumber:
            if (!text.trimmed().isEmpty()) {
                // The detail and its column heading are appended together, because insert pairs
                // the two lists by index. Which attribute the value goes to can only be told
                // there, once the item's type is known.
                row.labelledDetails.append({OWItemCsvColumns::detailLabelFor(field), text});
                row.labelledColumns.append(name);
            }
            break;
        case Field::Value:
            // A blank cell leaves the value unset, which is no error; insert then stores 0.
            if (!text.trimmed().isEmpty()) {
                row.value = parseAmount(formats.numbers.value(c), text);
                if (!row.value)
                    return OWItemCsvImporter::tr("“%1” is not a number (%2)").arg(text, name);
                if (*row.value < 0)
                    return OWItemCsvImporter::tr("“%1” is negative (%2)").arg(text, name);
                if (*row.value > OWInputLimits::kMaximumAmount)
                    return OWItemCsvImporter::tr("“%1” is too large (%2)").arg(text, name);
            }
            break;
        case Field::Currency:
            row.currency = text.trimmed().toUpper();
            break;
        case Field::DateAcquired:
            if (!text.trimmed().isEmpty()) {
                const std::optional<OWCsvDate> date =
                    OWItemCsvImporter::parseDateWith(formats.dateFormats.value(c, 0), text);
                if (!date)
                    return OWItemCsvImporter::tr("“%1” is not a date like %2 (%3)")
                        .arg(text, formats.dateExamples.value(c), name);
                if (!OWInputLimits::isStorableDate(QDateTime(date->date, QTime(12, 0))))
                    return OWItemCsvImporter::tr("“%1” is outside the years %2 to %3 (%4)")
                        .arg(text)
                        .arg(OWInputLimits::kEarliestYear)
                        .arg(OWInputLimits::kLatestYear)
                        .arg(name);
                // The time stays unset when the cell holds a date alone, and insert then takes
                // local midnight. Keeping the date apart also lets the warranty below count whole
                // days.
                row.date = date->date;
                row.time = date->time;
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
            if (!expires.isEmpty()) {
                const std::optional<OWCsvDate> expiry =
                    OWItemCsvImporter::parseDateWith(formats.dateFormats.value(c, 0), expires);
                if (!expiry)
                    return OWItemCsvImporter::tr("“%1” is not a date like %2 (%3)")
                        .arg(expires, formats.dateExamples.value(c), name);
                // Rewritten as an ISO date, so that the step after the loop can read it without
                // knowing this column's format, and so that a note line shows it the same way for
                // every file.
                expires = expiry->date.toString(Qt::ISODate);
            }
            break;
        case Field::LifetimeWarranty: {
            const std::optional<bool> value = parseBool(text);
            if (!value)
                return OWItemCsvImporter::tr("“%1” is neither yes nor no (%2)").arg(text, name);
            lifetime = *value;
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
            // An empty path means that the cell names no file inside the folder. That does not
            // refuse the row.
            row.photoPath = photoInside(csvFolder, text);
            // The photo is read whole into the store: a huge file is refused here, before any
            // of it is read.
            if (!row.photoPath.isEmpty() &&
                QFileInfo(row.photoPath).size() > OWItemCsvImporter::kMaximumPhotoBytes)
                return OWItemCsvImporter::tr("the photo “%1” is larger than %2 MB; make it "
                                             "smaller and import this row again")
                    .arg(text)
                    .arg(OWItemCsvImporter::kMaximumPhotoBytes >> 20);
            break;
        case Field::Attachments:
            if (!text.trimmed().isEmpty())
                row.attachmentPaths = attachmentsInside(csvFolder, text);
            break;
        case Field::Uid:
            row.uid = text.trimmed();
            break;
        case Field::LabelCode:
            row.labelCode = OWLabelCode::normalized(text);
            break;
        case Field::Barcode:
            row.barcode = text.trimmed();
            break;
        case Field::Quantity:
            // A blank cell keeps the quantity a fresh row starts with. Only whole numbers without
            // separators are read: "1.5" and "1,000" are both refused.
            if (!text.trimmed().isEmpty()) {
                bool ok = false;
                row.quantity = text.trimmed().toLongLong(&ok);
                if (!ok || row.quantity < 1 || row.quantity > OWInputLimits::kMaximumQuantity)
                    return OWItemCsvImporter::tr("“%1” is not a quantity from 1 to %2 (%3)")
                        .arg(text)
                        .arg(OWInputLimits::kMaximumQuantity)
                        .arg(name);
            }
            break;
        case Field::ReplacementValue:
            if (!text.trimmed().isEmpty()) {
                // Follows the same rules as the value, but a blank cell stays unset all the way to
                // the item, so that no replacement value differs from one of 0.
                row.replacementValue = parseAmount(formats.numbers.value(c), text);
                if (!row.replacementValue)
                    return OWItemCsvImporter::tr("“%1” is not a number (%2)").arg(text, name);
                if (*row.replacementValue < 0)
                    return OWItemCsvImporter::tr("“%1” is negative (%2)").arg(text, name);
                if (*row.replacementValue > OWInputLimits::kMaximumAmount)
                    return OWItemCsvImporter::tr("“%1” is too large (%2)").arg(text, name);
            }
            break;
        case Field::PurchasePlace:
            row.purchasePlace = text.trimmed();
            break;
        case Field::Condition:
            row.condition = OWItemCsvColumns::conditionFromText(text);
            if (row.condition < 0)
                return OWItemCsvImporter::tr("“%1” is not a condition (%2)").arg(text, name);
            break;
        case Field::NoteColumn:
            // The heading is kept with the text: a column "Colour" with the cell "red" becomes the
            // note line "Colour: red". Blank cells add no line.
            if (!text.trimmed().isEmpty())
                row.noteColumns.append(name + QStringLiteral(": ") + text.trimmed());
            break;
        default:
            break;
        }
    }
    // Checked after the loop, since the name may stand in any column. Later steps rely on a row
    // having a name.
    if (row.name.isEmpty())
        return OWItemCsvImporter::tr("the row has no name");
    if (!lengthText.isEmpty()) {
        bool ok = false;
        row.warrantyA = lengthText.toLongLong(&ok);
        if (!ok || row.warrantyA < 0 || row.warrantyA > OWInputLimits::kMaximumWarrantyLength)
            return OWItemCsvImporter::tr("“%1” is not a warranty length").arg(lengthText);
    }
    row.warrantyB = OWItemCsvColumns::warrantyUnitFromText(unitText);
    if (row.warrantyB < 0)
        return OWItemCsvImporter::tr("“%1” is not a warranty unit").arg(unitText);
    // A length without a unit is taken as days: 30 with no unit becomes a warranty of 30 days.
    if (row.warrantyB == Item::NoWarranty && row.warrantyA > 0)
        row.warrantyB = Item::Days;
    // The lifetime column wins over whatever unit was read, so it has to come after the unit has
    // been worked out. It also keeps the expiry date below from being used.
    if (lifetime)
        row.warrantyB = Item::Lifetime;
    if (!expires.isEmpty() && row.warrantyB == Item::NoWarranty) {
        // An expiry date alone: a warranty in days from the acquisition date.
        const QDate expiry = QDate::fromString(expires, Qt::ISODate);
        // Acquired on 2021-01-01 and expiring on 2021-01-31 gives 30 days. Without an acquisition
        // date, or with an expiry before it, no length can be counted, and the date is kept as a
        // note line.
        if (row.date && expiry >= *row.date) {
            row.warrantyA = row.date->daysTo(expiry);
            row.warrantyB = Item::Days;
        } else {
            row.noteColumns.append(OWItemCsvImporter::tr("Warranty expires %1").arg(expires));
        }
    }
    // "House/Floor 1/Kitchen" gives the building "House" and the room "Kitchen"; the part between
    // is dropped. A single part "Kitchen" sets the room only. Cells of the building and room
    // columns go first, each on its own.
    const QStringList parts = locationParts(location);
    if (row.room.isEmpty() && !parts.isEmpty())
        row.room = parts.last();
    // Another tool's location path starts with the building when it has more than one part.
    if (row.building.isEmpty() && parts.size() > 1)
        row.building = parts.first();
    return {};
}

// The user's own setting comes first, then the application's default. When both are empty, typeFor
// gives a row without a type no type at all.
QString defaultTypeName()
{
    QString name =
        OWUserDefaults::standardUserDefaults().stringForKey(OWDefaultsKey::DefaultItemType);
    if (name.isEmpty())
        name =
            OWUserDefaults::applicationDefaults().value(OWDefaultsKey::DefaultItemType).toString();
    return name;
}

// Puts rows into the store: the lookups of buildings, rooms, types, tags and UIDs, made once.
class Inserter
{
public:
    // The lookups are read once, since a fetch for each row would be slow on a large file. A fetch
    // that fails leaves its lookup empty. The options are held by reference and must outlive the
    // Inserter.
    Inserter(const OWCsvImportOptions &options, ObjectContext &context)
        : m_options(options), m_context(context), m_defaultType(defaultTypeName())
    {
        // For an existing item, this set tells a column that is blank from one that is absent: the
        // first clears the item's value, the second leaves it as it is.
        for (Field field : options.mapping)
            m_mapped.insert(field);
        QList<Building *> buildings =
            context.fetch<Building>({}, ObjectContext::Order::ByName).value_or(QList<Building *>{});
        for (Building *building : std::as_const(buildings)) {
            // Names need not be unique in the store. The first building of a name is the one rows
            // go into, and the same holds for types and tags below.
            if (!m_buildings.contains(building->name()))
                m_buildings.insert(building->name(), building);
        }
        for (Type *type : context.fetch<Type>().value_or(QList<Type *>{})) {
            if (!m_types.contains(type->name()))
                m_types.insert(type->name(), type);
        }
        for (Tag *tag : context.fetch<Tag>().value_or(QList<Tag *>{})) {
            if (!m_tags.contains(tag->name()))
                m_tags.insert(tag->name(), tag);
        }
        // Without a UID column no row can match an existing item, so the items need not be loaded.
        if (m_mapped.contains(Field::Uid)) {
            for (Item *item : context.fetch<Item>().value_or(QList<Item *>{})) {
                if (!item->uid().isEmpty())
                    m_items.insert(item->uid(), item);
            }
        }
    }

    // The building a row goes into; null when there is none to go into.
    Building *buildingFor(const OWCsvImportRow &row, bool make)
    {
        // Null comes from here when a row names no building and the options give none. With make
        // off, a building that does not exist yet gives null too, so callers also look at whether
        // the row names one.
        if (m_options.oneBuilding || row.building.isEmpty())
            return m_options.building;
        Building *building = m_buildings.value(row.building);
        if (!building && make) {
            building = m_context.insertNewObject<Building>();
            building->setName(row.building);
            building->setUid(OWUIDMaker::makeUID());
            // Entered at once, so that the following rows of the same building go into this one
            // and do not each make another.
            m_buildings.insert(row.building, building);
        }
        return building;
    }

    bool knowsBuilding(const QString &name) const { return m_buildings.contains(name); }

    Item *existingItem(const OWCsvImportRow &row) const
    {
        // As copies, no row matches anything. Otherwise items made by earlier rows are found too,
        // so a UID that appears twice in a file makes one item, which the second row updates.
        return m_options.asCopies || row.uid.isEmpty() ? nullptr : m_items.value(row.uid);
    }

    // Callers must first have checked with buildingFor that there is a building or a name to make
    // one from, because roomFor uses the building unchecked. New items get every field; existing
    // ones mostly just those with a mapped column.
    void insert(const OWCsvImportRow &row)
    {
        Item *item = existingItem(row);
        const bool update = item != nullptr;
        Building *building = buildingFor(row, true);
        // An existing item is moved only when the file has a column for its place. Otherwise a
        // file without such columns would send every item it updates to "Unsorted".
        const bool placed = m_mapped.contains(Field::Room) || m_mapped.contains(Field::Location) ||
                            m_mapped.contains(Field::Building);
        if (!update) {
            item = m_context.insertNewObject<Item>();
            // A row's UID is kept where it is new to the store, so that importing the same
            // file again updates the items instead of making them twice.
            const bool keepUid =
                !m_options.asCopies && !row.uid.isEmpty() && !m_items.contains(row.uid);
            item->setUid(keepUid ? row.uid : OWUIDMaker::makeUID());
            m_items.insert(item->uid(), item);
            // The detail loop below sets attributes 1 to 4 only, so the fifth is set to an empty
            // text here, and for new items alone.
            item->setAttribute(5, QString());
            // A label code this store never gave stays the item's; otherwise it keeps its own.
            if (!row.labelCode.isEmpty())
                m_context.claimLabelCode(item, row.labelCode);
        }
        // An empty barcode clears the one of an existing item only when the file has that column.
        // A barcode that is already the same is not written again.
        if ((!row.barcode.isEmpty() || (update && m_mapped.contains(Field::Barcode))) &&
            item->barcode() != row.barcode)
            item->setBarcode(row.barcode);
        if (!update || placed)
            item->setInRoom(roomFor(row, building));
        item->setName(row.name);
        // An item without a type gets one even when the file has no type column; typeFor then
        // falls back on the default type.
        if (!update || m_mapped.contains(Field::Type) || !item->isType())
            item->setIsType(typeFor(row));
        if (!update || m_mapped.contains(Field::DateAcquired)) {
            if (row.date)
                item->setDate(dateTime(*row.date, row.time));
            else
                item->setDate(OWFormatting::distantPast());
        }
        // Attribute n belongs to the field 2 * (n - 1) after Detail1, so n = 3 asks for Detail3.
        // As in readRow, this holds only while labels and details take turns in Field.
        for (int n = 1; n <= 4; ++n) {
            if (!update || m_mapped.contains(Field(int(Field::Detail1) + 2 * (n - 1))))
                item->setAttribute(n, row.details[size_t(n - 1)]);
        }
        // Without a Notes column an existing item starts from the notes it has, so that the lines
        // added below join them and do not replace them.
        QString notes = update && !m_mapped.contains(Field::Notes) ? item->notes() : row.notes;
        QStringList extra = row.noteColumns;
        // Read after the type has been set above, so the labels are those of the type the item
        // ends up with. It can be null, and then all labelled details go into the notes.
        const Type *type = item->isType();
        for (qsizetype i = 0; i < row.labelledDetails.size(); ++i) {
            const auto &[label, value] = row.labelledDetails[i];
            int n = 0;
            // The first attribute whose label matches, whatever its case, takes the value. This
            // runs after the detail loop, so a Brand column replaces what Detail 1 put into the
            // same attribute. Without a match the value becomes a note line such as "Maker: Acme",
            // under the column's own heading.
            for (int k = 1; type && k <= 4 && n == 0; ++k) {
                if (type->attributename(k).compare(label, Qt::CaseInsensitive) == 0)
                    n = k;
            }
            if (n > 0)
                item->setAttribute(n, value);
            else
                extra.append(row.labelledColumns.value(i) + QStringLiteral(": ") + value);
        }
        // A second import of the same file adds no line twice.
        for (const QString &line : std::as_const(extra)) {
            if (!notes.split(QLatin1Char('\n')).contains(line))
                notes += (notes.isEmpty() ? QString() : QStringLiteral("\n")) + line;
        }
        item->setNotes(notes);
        if (!update || m_mapped.contains(Field::Value))
            item->setValue(row.value.value_or(0.0));
        // readRow works out length and unit together from these four columns, so one of them in
        // the file is enough to write both.
        if (!update || m_mapped.contains(Field::WarrantyLength) ||
            m_mapped.contains(Field::WarrantyUnit) || m_mapped.contains(Field::LifetimeWarranty) ||
            m_mapped.contains(Field::WarrantyExpires)) {
            item->setWarrantyA(row.warrantyA);
            item->setWarrantyB(row.warrantyB);
        }
        if (!update || m_mapped.contains(Field::Quantity))
            item->setQuantity(row.quantity);
        if (!update || m_mapped.contains(Field::ReplacementValue))
            item->setReplacementValue(row.replacementValue);
        if (!update || m_mapped.contains(Field::PurchasePlace))
            item->setPurchasePlace(row.purchasePlace);
        if (!update || m_mapped.contains(Field::Condition))
            item->setCondition(Item::ItemCondition(row.condition));
        if (!update || m_mapped.contains(Field::WarrantyContact))
            item->setWarrantyContact(row.warrantyContact);
        if (!update || m_mapped.contains(Field::WarrantyProvider))
            item->setWarrantyProvider(row.warrantyProvider);
        if (!update || m_mapped.contains(Field::Tags)) {
            // The row's tags replace the item's: with A and B on the item and "B; C" in the row, A
            // is removed and C is added. The loop runs over a list of its own because removeTag
            // changes the item's tags.
            const QList<Tag *> current = item->containsTags();
            for (Tag *tag : current) {
                if (!row.tags.contains(tag->name()))
                    item->removeTag(tag);
            }
            for (const QString &tagName : row.tags) {
                Tag *tag = m_tags.value(tagName);
                if (!tag) {
                    tag = m_context.insertNewObject<Tag>();
                    tag->setName(tagName);
                    tag->setColor(QStringLiteral("blue"));
                    // Entered so that later rows with this tag share it.
                    m_tags.insert(tagName, tag);
                }
                if (!item->containsTags().contains(tag))
                    item->addTag(tag);
            }
        }
        // A row without a usable photo leaves the photo of an existing item alone, even when the
        // file has a Photo column.
        if (!row.photoPath.isEmpty()) {
            QFile photo(row.photoPath);
            // Checked again: the file may have grown since the rows were read.
            if (photo.open(QIODevice::ReadOnly) &&
                photo.size() <= OWItemCsvImporter::kMaximumPhotoBytes) {
                // The limit is given to read as well, so that no more than this is held even if
                // the file grows after its size was checked.
                const QByteArray bytes = photo.read(OWItemCsvImporter::kMaximumPhotoBytes);
                // Bytes that begin with the PNG signature are stored as they are, which saves
                // decoding them. Anything else is decoded first and goes through setImage.
                if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
                    item->setValue(Item::Image, bytes);
                else
                    item->setImage(QImage::fromData(bytes));
            }
        }
        addAttachments(row, item);
        // The key is the UID in the file, not the one the item got: a copy has a new UID, yet the
        // tasks in the upkeep file still name the old one.
        if (m_links) {
            if (!row.uid.isEmpty())
                m_links->byUid.insert(row.uid, item);
            // Two rows with the same building, room and name share one key, and the later item
            // takes it.
            m_links->byName.insert(nameKey(row), item);
        }
    }

    // What the rows' items are known by, for the upkeep file; none: not recorded.
    void recordLinks(OWUpkeepItemLinks *links) { m_links = links; }
    // The attachment copies made so far, to be removed when the import is taken back.
    const QList<Attachment::PlannedCopy> &copies() const { return m_copies; }
    // Why an attachment could not be copied; the import is then taken back.
    const QString &error() const { return m_error; }

    // How the upkeep file names the item of a row.
    QString nameKey(const OWCsvImportRow &row) const
    {
        // The building and the "Unsorted" room follow the same rules as buildingFor and roomFor.
        // If they differed, tasks that name their item by place and name would not find it.
        const QString building = m_options.oneBuilding || row.building.isEmpty()
                                     ? (m_options.building ? m_options.building->name() : QString())
                                     : row.building;
        return OWUpkeepItemLinks::nameKey(
            building, row.room.isEmpty() ? QStringLiteral("Unsorted") : row.room, row.name);
    }

private:
    // Copies the attachment files a row names into the store, leaving out those the item has
    // already by that name (a second import of the same file).
    void addAttachments(const OWCsvImportRow &row, Item *item)
    {
        // After a first failure the import is going to be taken back, so no more files are copied.
        if (row.attachmentPaths.isEmpty() || !m_error.isEmpty())
            return;
        QSet<QString> names;
        for (const Attachment *attachment : item->containsAttachments()) {
            // A deleted attachment does not count, so its file can be attached anew.
            if (!attachment->isDeleted())
                names.insert(attachment->name());
        }
        for (const QString &path : row.attachmentPaths) {
            const QString name = QFileInfo(path).fileName();
            // The names grow with each copy, so two files of the same name in one row, from
            // different folders, give one attachment: the first.
            if (names.contains(name))
                continue;
            const Attachment::PlannedCopy plan =
                Attachment::planCopy(path, Attachment::foldersNeverCopied(&m_context));
            // This text decides the outcome: it starts with the plan's error, is cleared after a
            // successful copy and gets a general reason when a failed copy gives none. Empty
            // therefore means that the file is in place.
            QString why = plan.error;
            if (plan.isValid()) {
                if (Attachment::copy(plan, {}, &why) == Attachment::CopyOutcome::Copied) {
                    why.clear();
                } else {
                    // A failed copy may have left part of itself behind. It is not yet in
                    // m_copies, so it has to be removed here.
                    Attachment::discardCopy(plan);
                    if (why.isEmpty())
                        why = OWItemCsvImporter::tr("the copy failed");
                }
            }
            if (!why.isEmpty()) {
                m_error =
                    OWItemCsvImporter::tr("The attachment “%1” of line %2 cannot be copied: %3")
                        .arg(name)
                        .arg(row.line)
                        .arg(why);
                return;
            }
            // From here on the file on disk is known to importFile, which removes it should a
            // later row, the upkeep file or the save fail. Undoing the store's changes would not
            // delete it.
            m_copies.append(plan);
            auto *attachment = m_context.insertNewObject<Attachment>();
            attachment->setName(plan.name);
            attachment->setPath(plan.destination);
            attachment->setUid(plan.uid);
            attachment->setForItem(item);
            names.insert(name);
        }
    }

    Room *roomFor(const OWCsvImportRow &row, Building *building)
    {
        // The rooms of a building are loaded when its first row comes. An empty table can be taken
        // for one not loaded yet, since each call leaves at least one room in it. The building
        // must not be null.
        QHash<QString, Room *> &rooms = m_rooms[building];
        if (rooms.isEmpty()) {
            QList<Room *> existing = building->containsRooms();
            m_context.sortByName(existing);
            for (Room *room : std::as_const(existing)) {
                // Deleted rooms are passed over, so that no item is put into one. Of several rooms
                // with one name, the first after sorting is used.
                if (!room->isDeleted() && !rooms.contains(room->name()))
                    rooms.insert(room->name(), room);
            }
        }
        // The name is stored as it stands, not translated, and nameKey uses the same word.
        const QString roomName = row.room.isEmpty() ? QStringLiteral("Unsorted") : row.room;
        Room *room = rooms.value(roomName);
        if (!room) {
            room = m_context.insertNewObject<Room>();
            room->setName(roomName);
            room->setIcon(QStringLiteral("box_front"));
            room->setUid(OWUIDMaker::makeUID());
            room->setInBuilding(building);
            rooms.insert(roomName, room);
        }
        return room;
    }

    Type *typeFor(const OWCsvImportRow &row)
    {
        static const QStringList defaultLabels{QStringLiteral("Brand"), QStringLiteral("Model"),
                                               QStringLiteral("Serial Number"),
                                               QStringLiteral("Description")};
        const QString typeName = row.type.isEmpty() ? m_defaultType : row.type;
        if (typeName.isEmpty())
            return nullptr;
        Type *type = m_types.value(typeName);
        if (!type) {
            type = m_context.insertNewObject<Type>();
            type->setName(typeName);
            // One filled label is enough to take all four from the row, the empty ones included;
            // with none filled the default labels are used. Only the first row that names a new
            // type counts here, and the labels of an existing type are not changed.
            const bool labelled = std::any_of(row.labels.begin(), row.labels.end(),
                                              [](const QString &l) { return !l.isEmpty(); });
            for (int n = 1; n <= 4; ++n)
                type->setAttributename(n,
                                       labelled ? row.labels[size_t(n - 1)] : defaultLabels[n - 1]);
            type->setUid(OWUIDMaker::makeUID());
            type->setColor(QStringLiteral("star"));
            m_types.insert(typeName, type);
        }
        return type;
    }

    QDateTime dateTime(const QDate &date, const std::optional<QTime> &time)
    {
        // The cell's time is local: 15:45 in a zone two hours ahead of UTC is stored as 13:45 UTC.
        if (time)
            return QDateTime(date, *time).toUTC();
        // Local midnight, worked out once a date: the time zone lookup is slow.
        auto midnight = m_midnights.constFind(date);
        if (midnight == m_midnights.cend())
            midnight = m_midnights.insert(date, QDateTime(date, QTime(0, 0)).toUTC());
        return *midnight;
    }

    const OWCsvImportOptions &m_options;
    ObjectContext &m_context;
    QString m_defaultType;
    // The fields that have a column in the file.
    QSet<Field> m_mapped;
    QHash<QString, Building *> m_buildings;
    // Kept by building, so that a "Kitchen" in one house is not mixed up with that of another.
    QHash<Building *, QHash<QString, Room *>> m_rooms;
    QHash<QString, Type *> m_types;
    QHash<QString, Tag *> m_tags;
    // By UID: the store's items, when the file has a UID column, and those this import has made.
    QHash<QString, Item *> m_items;
    QHash<QDate, QDateTime> m_midnights;
    // Belongs to the caller and must live as long as rows are inserted.
    OWUpkeepItemLinks *m_links = nullptr;
    QList<Attachment::PlannedCopy> m_copies;
    QString m_error;
};

// Takes back what an import did, and nothing before it.
void takeBack(ObjectContext &context, int stepsBefore)
{
    // The step has to be closed before it can be undone. The count then tells whether the import
    // changed anything: if it did not, there is no step of its own, and undo would take back the
    // user's last action instead.
    context.endUndoGrouping();
    if (context.undoManager()->count() > stepsBefore)
        context.undo();
}

bool beginImport(ObjectContext &context, QString *error)
{
    if (!context.isOpen()) {
        if (error)
            *error = OWItemCsvImporter::tr("The inventory is not open.");
        return false;
    }
    // The import is an undo step of its own.
    context.endUndoGrouping();
    context.setUndoActionName(OWItemCsvImporter::tr("Import Items"));
    return true;
}

// Ends an import of rows already in memory. importFile does these steps itself, because on failure
// it also has to remove copied files.
bool finishImport(ObjectContext &context, int stepsBefore, QString *error)
{
    StoreError saveError;
    if (!context.save(&saveError)) {
        // Nothing half-done stays behind: take the whole import back.
        takeBack(context, stepsBefore);
        if (error)
            *error = saveError.toString();
        return false;
    }
    context.endUndoGrouping();
    return true;
}

} // namespace

std::optional<double> OWItemCsvImporter::parseValue(const QString &input)
{
    // The sign may stand before or after the currency sign, as in "-$5" and "$-5". Commas are
    // accepted only as thousands separators: "1,234.5" reads as 1234.5, while "12,34" does not
    // match at all.
    static const QRegularExpression pattern(QStringLiteral(
        "^([-+]?)\\s*[$€£¥]?\\s*([-+]?)(\\d{1,3}(?:,\\d{3})+|\\d*)(?:\\.(\\d*))?\\s*$"));
    const QString text = input.trimmed();
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString sign1 = match.captured(1), sign2 = match.captured(2);
    // The pattern alone would let two signs through, as in "-$-5".
    if (!sign1.isEmpty() && !sign2.isEmpty())
        return std::nullopt;
    QString whole = match.captured(3);
    whole.remove(QLatin1Char(','));
    const QString fraction = match.captured(4);
    // The pattern also matches texts without a digit, such as "$", "-" or ".", because either side
    // of the point may be missing. Those are no numbers.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Digits only from here: the C library's conversion is correctly rounded.
    const QByteArray decimal = ((sign1 + sign2) == QLatin1String("-") ? QByteArray("-") : "") +
                               (whole.isEmpty() ? QByteArray("0") : whole.toLatin1()) + '.' +
                               (fraction.isEmpty() ? QByteArray("0") : fraction.toLatin1());
    bool ok = false;
    const double value = decimal.toDouble(&ok);
    // A run of digits too long for a double is refused and does not turn into infinity.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> OWItemCsvImporter::parseLocaleValue(const QString &input, bool swapped)
{
    // The locale's separators and the patterns made of them, made once a locale: compiling a
    // pattern costs more than reading a whole row.
    struct Reading
    {
        QString group;
        QRegularExpression pattern;
    };
    struct Readings
    {
        Reading plain;
        Reading swapped;
        Readings()
        {
            UErrorCode status = U_ZERO_ERROR;
            const icu::DecimalFormatSymbols symbols(icu::Locale::getDefault(), status);
            auto text = [&](icu::DecimalFormatSymbols::ENumberFormatSymbol which) {
                const icu::UnicodeString s = symbols.getSymbol(which);
                return QString(reinterpret_cast<const QChar *>(s.getBuffer()), s.length());
            };
            // Should ICU have no symbols for the locale, "." and "," stand in, so the patterns can
            // always be built.
            const QString decimal = U_SUCCESS(status)
                                        ? text(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)
                                        : QStringLiteral(".");
            QString group = U_SUCCESS(status)
                                ? text(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)
                                : QStringLiteral(",");
            group.remove(QRegularExpression(QStringLiteral("\\s")));
            plain = reading(group, decimal);
            // The other common pair: "1.234,56" where the locale writes "1,234.56", and back.
            const bool commaDecimal = decimal == QLatin1String(",");
            swapped = reading(commaDecimal ? QStringLiteral(",") : QStringLiteral("."),
                              commaDecimal ? QStringLiteral(".") : QStringLiteral(","));
        }
        static Reading reading(const QString &group, const QString &decimal)
        {
            // Groups must have three digits, so "1.23" does not pass for a number with a German
            // group separator and is left for plain reading. Without a group separator "(?!)",
            // which never matches, leaves digits in one run as the only form.
            const QString pattern =
                QStringLiteral("^([-+]?)(\\d{1,3}(?:%1\\d{3})+|\\d+)(?:%2(\\d+))?$")
                    .arg(group.isEmpty() ? QStringLiteral("(?!)")
                                         : QRegularExpression::escape(group),
                         QRegularExpression::escape(decimal));
            return {group, QRegularExpression(pattern)};
        }
    };
    static std::string locale;
    static Readings readings;
    // The patterns hold the separators of one locale, so a change of the default locale makes them
    // anew.
    if (locale != icu::Locale::getDefault().getName()) {
        locale = icu::Locale::getDefault().getName();
        readings = Readings();
    }
    // Currency symbols and codes, and spaces (a group separator in some locales), go.
    QString text;
    // A number grouped by spaces loses them here: "1 234,56 €" becomes "1234,56", which the
    // pattern takes as a single run of digits.
    for (const QChar c : input) {
        if (c.category() != QChar::Symbol_Currency && !c.isSpace())
            text += c;
    }
    // Three capitals at the start or end count as a code, so "EUR 12,50" and "12,50 EUR" both
    // leave "12,50". This comes after the spaces have gone, when the code touches the digits.
    static const QRegularExpression code(QStringLiteral("^[A-Z]{3}|[A-Z]{3}$"));
    text.remove(code);
    const Reading &reading = swapped ? readings.swapped : readings.plain;
    const QRegularExpressionMatch match = reading.pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString whole = match.captured(2);
    if (!reading.group.isEmpty())
        whole.remove(reading.group);
    // Rebuilt with a point and no groups, so that parseValue does the conversion for every format:
    // German "-1.234,56" is passed on as "-1234.56".
    return parseValue(match.captured(1) + whole + QLatin1Char('.') +
                      (match.captured(3).isEmpty() ? QStringLiteral("0") : match.captured(3)));
}

// Reads ISO 8601 only, whatever the locale, and drops a time of day if there is one.
std::optional<QDate> OWItemCsvImporter::parseDate(const QString &input)
{
    const std::optional<OWCsvDate> date = parseDateWith(0, input);
    if (!date)
        return std::nullopt;
    return date->date;
}

int OWItemCsvImporter::dateFormatCount()
{
    return kFormatCount;
}

std::optional<OWCsvDate> OWItemCsvImporter::parseDateWith(int format, const QString &input)
{
    const QString text = input.trimmed();
    // A column without dates has the format -1 in OWCsvColumnFormats; it reads nothing.
    if (text.isEmpty() || format < 0 || format >= kFormatCount)
        return std::nullopt;
    if (format == 0) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        // Exactly ten characters make a date alone. A longer text goes on to be read with its
        // time, which would be lost if the date in front were enough.
        if (date.isValid() && text.size() == 10)
            return OWCsvDate{date, std::nullopt};
        QDateTime dateTime = QDateTime::fromString(text, Qt::ISODateWithMs);
        // A second try, with "T" for a space, for cells such as "2021-07-04 15:45".
        if (!dateTime.isValid())
            dateTime = QDateTime::fromString(
                QString(text).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
        if (!dateTime.isValid())
            return std::nullopt;
        // A time without an offset is local time already; with one, take the local time.
        const QDateTime local = dateTime.toLocalTime();
        return OWCsvDate{local.date(), local.time()};
    }
    if (format <= kLocaleFormats) {
        icu::DateFormat *formatter = LocaleDates::shared().formats[format - 1].get();
        if (!formatter)
            return std::nullopt;
        const icu::UnicodeString string(reinterpret_cast<const UChar *>(text.utf16()),
                                        int32_t(text.size()));
        icu::ParsePosition position(0);
        const UDate parsed = formatter->parse(string, position);
        // ICU stops at the first character it cannot use and still reports a date. The whole text
        // has to be consumed, or "3/14/19 or later" would pass as a date.
        if (position.getErrorIndex() >= 0 || position.getIndex() != string.length())
            return std::nullopt;
        const QDate date = QDateTime::fromMSecsSinceEpoch(qint64(parsed), Qt::UTC).date();
        if (!date.isValid())
            return std::nullopt;
        return OWCsvDate{date, std::nullopt};
    }
    // Format 3 is the first of the fixed ones: 3 - 1 - 2 = 0.
    const QDate date =
        QDate::fromString(text, QString::fromLatin1(kFixedFormats[format - 1 - kLocaleFormats]));
    if (!date.isValid())
        return std::nullopt;
    return OWCsvDate{date, std::nullopt};
}

// Shows 14 March 2019 in the given format, as an example for messages. The day is above 12, so one
// can tell it from the month: format 4 gives "3/14/2019".
QString OWItemCsvImporter::dateFormatDescription(int format)
{
    if (format == 0)
        return QStringLiteral("2019-03-14");
    if (format > 0 && format <= kLocaleFormats) {
        icu::DateFormat *formatter = LocaleDates::shared().formats[format - 1].get();
        if (!formatter)
            return {};
        icu::UnicodeString example;
        // Noon UTC, formatted in GMT, stays on the 14th.
        formatter->format(
            double(QDateTime(QDate(2019, 3, 14), QTime(12, 0), Qt::UTC).toMSecsSinceEpoch()),
            example);
        return QString(reinterpret_cast<const QChar *>(example.getBuffer()), example.length());
    }
    if (format < kFormatCount)
        return QDate(2019, 3, 14)
            .toString(QString::fromLatin1(kFixedFormats[format - 1 - kLocaleFormats]));
    return {};
}

std::optional<OWCsv::Table> OWItemCsvImporter::readFile(const QString &path, QString *error)
{
    OWCsvReader reader;
    if (!reader.open(path)) {
        if (error)
            *error = reader.error();
        return std::nullopt;
    }
    OWCsv::Table table;
    // The header becomes record 0; prepare counts on that and reads rows from record 1.
    table.records.append({reader.headerLine(), reader.header(), reader.header().size()});
    while (std::optional<OWCsv::Record> record = reader.next())
        table.records.append(*record);
    // An error in the middle does not fail the call. The records before it are kept, and the table
    // carries the error and its line for prepare to report. Only a file that cannot be opened
    // gives no table.
    if (!reader.error().isEmpty()) {
        table.error = reader.error();
        table.errorLine = reader.errorLine();
    }
    return table;
}

// An empty answer means that the mapping can be used. survey and importFile both ask, so an import
// without a survey is held to the same rule.
QString OWItemCsvImporter::refusal(const QList<Field> &mapping)
{
    if (!mapping.contains(Field::Name))
        return tr("No column holds the items’ names. Name a column “Name”, or choose the "
                  "field “Name” for one; check the separator if the columns look joined.");
    return {};
}

OWCsvImportPlan OWItemCsvImporter::prepare(const OWCsv::Table &table, const QList<Field> &mapping,
                                           const QString &csvFolder)
{
    OWCsvImportPlan plan;
    if (table.records.isEmpty())
        return plan;
    const QStringList header = table.records.first().fields;
    FormatDetector detector(header, mapping);
    // All records are seen before the first is read, because the format of a column depends on its
    // values down to the last row.
    for (qsizetype r = 1; r < table.records.size(); ++r)
        detector.add(table.records[r]);
    const OWCsvColumnFormats formats = detector.formats();
    for (qsizetype r = 1; r < table.records.size(); ++r) {
        const OWCsv::Record &record = table.records[r];
        if (record.fields.size() == 1 && record.fields.first().trimmed().isEmpty())
            continue; // a blank line
        // From the line of the error on, the reader could not make out the records properly, so
        // they are listed as problems and not imported.
        if (!table.error.isEmpty() && record.line >= table.errorLine) {
            plan.problems.append({record.line, table.error});
            continue;
        }
        OWCsvImportRow row;
        const QString reason = readRow(record, header, mapping, formats, csvFolder, row);
        if (!reason.isEmpty())
            plan.problems.append({record.line, reason});
        else
            plan.rows.append(row);
    }
    return plan;
}

// Goes over the file as importFile would, but inserts no rows, and reports what would happen. Its
// formats are meant to be handed to importFile together with the same options.
OWCsvImportSurvey OWItemCsvImporter::survey(OWCsvReader &reader, const OWCsvImportOptions &options,
                                            ObjectContext &context)
{
    OWCsvImportSurvey survey;
    survey.error = OWUpkeepCsvImporter::isUpkeepHeader(reader.header())
                       ? OWUpkeepCsvImporter::refusalAsItems(reader.path())
                       : refusal(options.mapping);
    if (!survey.error.isEmpty())
        return survey;
    // The reader may have been moved on already, so each pass starts with a rewind.
    if (!reader.rewind()) {
        survey.error = reader.error();
        return survey;
    }
    FormatDetector detector(reader.header(), options.mapping);
    while (std::optional<OWCsv::Record> record = reader.next())
        detector.add(*record);
    if (!reader.error().isEmpty() || !reader.rewind()) {
        survey.error = reader.error();
        return survey;
    }
    survey.formats = detector.formats();
    // Serves for its lookups only: insert is not called, and buildingFor is asked not to make
    // anything.
    Inserter lookups(options, context);
    const QString upkeepPath = OWUpkeepCsvImporter::fileBeside(reader.path());
    OWUpkeepItemLinks links;
    links.building = options.building ? options.building->name() : QString();
    links.oneBuilding = options.oneBuilding;
    QSet<QString> newBuildings;
    QSet<QString> currencies;
    OWCsvImportRow row;
    while (std::optional<OWCsv::Record> record = reader.next()) {
        const QString reason = readRow(*record, reader.header(), options.mapping, survey.formats,
                                       options.csvFolder, row);
        if (!reason.isEmpty()) {
            survey.problems.append({record->line, reason});
            continue;
        }
        // Null is a problem only when the row names no building of its own. A named building that
        // is not in the store yet will be made by the import and is counted among the new ones
        // below.
        if (!lookups.buildingFor(row, false) && (options.oneBuilding || row.building.isEmpty())) {
            survey.problems.append({record->line, tr("the row names no building")});
            continue;
        }
        ++survey.readable;
        Item *existing = lookups.existingItem(row);
        if (existing)
            ++survey.updates;
        if (!upkeepPath.isEmpty()) {
            // The item is null for a row that would make a new one. The key is entered all the
            // same, so the upkeep survey can see that the file has this item.
            if (!row.uid.isEmpty())
                links.byUid.insert(row.uid, existing);
            links.byName.insert(lookups.nameKey(row), existing);
        }
        if (!options.oneBuilding && !row.building.isEmpty() && !lookups.knowsBuilding(row.building))
            newBuildings.insert(row.building);
        if (!row.currency.isEmpty())
            currencies.insert(row.currency);
    }
    if (!reader.error().isEmpty())
        survey.error = reader.error();
    // Comes after the last row, because the links have to hold all items before the tasks can be
    // matched to them.
    if (!upkeepPath.isEmpty() && survey.error.isEmpty()) {
        survey.upkeep = OWUpkeepCsvImporter::survey(upkeepPath, links, options.asCopies, context);
        if (!survey.upkeep.error.isEmpty())
            survey.error = survey.upkeep.error;
    }
    // A set has no fixed order; sorting makes the lists come out the same each time.
    survey.newBuildings = QStringList(newBuildings.cbegin(), newBuildings.cend());
    survey.newBuildings.sort();
    survey.currencies = QStringList(currencies.cbegin(), currencies.cend());
    survey.currencies.sort();
    return survey;
}

// The formats must have been found for this header and mapping, since they are looked up by column
// number. Answers the number of rows inserted, or -1 after undoing everything; rows that cannot be
// read or have no building to go into are left out of the count.
qint64 OWItemCsvImporter::importFile(OWCsvReader &reader, const OWCsvImportOptions &options,
                                     const OWCsvColumnFormats &formats, ObjectContext &context,
                                     QString *error, OWUpkeepCsvSurvey *upkeep)
{
    const QString refused = OWUpkeepCsvImporter::isUpkeepHeader(reader.header())
                                ? OWUpkeepCsvImporter::refusalAsItems(reader.path())
                                : refusal(options.mapping);
    if (!refused.isEmpty() || !reader.rewind()) {
        if (error)
            *error = refused.isEmpty() ? reader.error() : refused;
        return -1;
    }
    if (!beginImport(context, error))
        return -1;
    // Taken after beginImport has closed the user's last step and before the first change, so that
    // takeBack can tell whether the import made a step.
    const int stepsBefore = context.undoManager()->count();
    const QString upkeepPath = OWUpkeepCsvImporter::fileBeside(reader.path());
    OWUpkeepItemLinks links;
    links.building = options.building ? options.building->name() : QString();
    links.oneBuilding = options.oneBuilding;
    qint64 imported = 0;
    // The lambda below holds this list by reference, so it sees the copies entered after the loop.
    // They have to be taken over before the first call of fail.
    QList<Attachment::PlannedCopy> copies;
    // Nothing half-done stays behind: the whole import, and the files it copied, go.
    auto fail = [&](const QString &why) {
        takeBack(context, stepsBefore);
        for (const Attachment::PlannedCopy &copy : std::as_const(copies))
            Attachment::discardCopy(copy);
        if (error)
            *error = why;
        return qint64(-1);
    };
    QString failure;
    {
        Inserter inserter(options, context);
        // Without an upkeep file beside the CSV nobody needs the links, so none are recorded.
        if (!upkeepPath.isEmpty())
            inserter.recordLinks(&links);
        OWCsvImportRow row;
        while (std::optional<OWCsv::Record> record = reader.next()) {
            if (!readRow(*record, reader.header(), options.mapping, formats, options.csvFolder, row)
                     .isEmpty())
                continue; // the user chose to leave the rows that cannot be read
            // The same test as in survey. It keeps insert from being called without a building.
            if (!inserter.buildingFor(row, false) &&
                (options.oneBuilding || row.building.isEmpty()))
                continue;
            inserter.insert(row);
            ++imported;
            // The error is an attachment that could not be copied, which ends the import as a
            // whole.
            if (!inserter.error().isEmpty())
                break;
        }
        // Copies and error are taken out while the Inserter still exists; it ends with this block.
        copies = inserter.copies();
        // A reader error also ends the loop, without a record, and would otherwise look like the
        // end of the file.
        failure = !inserter.error().isEmpty() ? inserter.error() : reader.error();
    }
    if (!failure.isEmpty())
        return fail(failure);
    // The tasks of the items, from the file beside them, in the same undo step.
    if (!upkeepPath.isEmpty() &&
        !OWUpkeepCsvImporter::importFile(upkeepPath, links, options.asCopies, context, &failure,
                                         upkeep))
        return fail(failure);
    StoreError saveError;
    if (!context.save(&saveError))
        return fail(saveError.toString());
    // The step is closed only after the save has worked; on every failing path takeBack closes it.
    context.endUndoGrouping();
    return imported;
}

qint64 OWItemCsvImporter::importRows(const QList<OWCsvImportRow> &rows, Building *building,
                                     ObjectContext &context, QString *error)
{
    if (!building) {
        if (error)
            *error = tr("There is no building to import into.");
        return -1;
    }
    OWCsvImportOptions options;
    // No mapping is needed here: as copies, all rows make new items, and a new item gets its
    // fields whether or not they are mapped.
    options.building = building;
    options.oneBuilding = true;
    options.asCopies = true;
    return importRows(rows, options, context, error);
}

// Imports rows that have been read already, such as those of prepare. Rows without a building to
// go into are passed over, so the answer can be smaller than the number of rows.
qint64 OWItemCsvImporter::importRows(const QList<OWCsvImportRow> &rows,
                                     const OWCsvImportOptions &options, ObjectContext &context,
                                     QString *error)
{
    if (!beginImport(context, error))
        return -1;
    const int stepsBefore = context.undoManager()->count();
    qint64 imported = 0;
    {
        Inserter inserter(options, context);
        for (const OWCsvImportRow &row : rows) {
            if (!inserter.buildingFor(row, false) &&
                (options.oneBuilding || row.building.isEmpty()))
                continue;
            inserter.insert(row);
            ++imported;
        }
    }
    if (!finishImport(context, stepsBefore, error))
        return -1;
    return imported;
}
