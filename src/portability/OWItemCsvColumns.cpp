/*
 * Translates between CSV headers, Field values and the words a CSV cell holds for warranty units
 * and conditions. The kColumns table drives the export order, the written headers and most of the
 * menu, while fields that only an import knows are added in code. A header is looked up in
 * kColumns first, then among the names other tools use, and ends as NoteColumn when neither knows
 * it. Units and conditions are converted through arrays whose index is the stored number.
 */
#include "portability/OWItemCsvColumns.h"

#include "model/Item.h"

#include <QCoreApplication>
#include <QHash>

using Field = OWItemCsvColumns::Field;

namespace {

// One exported column. The header is part of the file format, written and matched as it stands, so
// changing it stops older exports from being recognised by that name; display is only shown to the
// user.
struct Column
{
    Field field;
    const char *header;
    const char *display;
};

// The order of the rows is the column order of an export and also the order of the mapping menu.
// Location, LifetimeWarranty, Brand, Model, SerialNumber and NoteColumn have no row because they
// only make sense when a file is imported.
const Column kColumns[] = {
    {Field::Building, "Building", "Building"},
    {Field::Room, "Room", "Room"},
    {Field::Name, "Name", "Name"},
    {Field::Type, "Type", "Type"},
    {Field::DetailLabel1, "Detail 1 Label", "Detail 1 label"},
    {Field::Detail1, "Detail 1", "Detail 1"},
    {Field::DetailLabel2, "Detail 2 Label", "Detail 2 label"},
    {Field::Detail2, "Detail 2", "Detail 2"},
    {Field::DetailLabel3, "Detail 3 Label", "Detail 3 label"},
    {Field::Detail3, "Detail 3", "Detail 3"},
    {Field::DetailLabel4, "Detail 4 Label", "Detail 4 label"},
    {Field::Detail4, "Detail 4", "Detail 4"},
    {Field::Value, "Value", "Value"},
    {Field::Currency, "Currency", "Currency"},
    {Field::Quantity, "Quantity", "Quantity"},
    {Field::ReplacementValue, "Replacement Value", "Replacement value (each)"},
    {Field::PurchasePlace, "Purchased From", "Purchased from"},
    {Field::Condition, "Condition", "Condition"},
    {Field::DateAcquired, "Date Acquired", "Date acquired"},
    {Field::WarrantyLength, "Warranty Length", "Warranty length"},
    {Field::WarrantyUnit, "Warranty Unit", "Warranty unit"},
    {Field::WarrantyExpires, "Warranty Expires", "Warranty expiry date"},
    {Field::WarrantyContact, "Warranty Contact", "Warranty contact"},
    {Field::WarrantyProvider, "Warranty Provider", "Warranty provider"},
    {Field::Tags, "Tags", "Tags (separated by , or ;)"},
    {Field::Notes, "Notes", "Notes"},
    {Field::Attachments, "Attachments", "Attachment names"},
    {Field::Photo, "Photo", "Photo file"},
    {Field::Uid, "UID", "UID"},
};

// Other tools' column names.
const QHash<QString, Field> &foreignHeaders()
{
    // Keys must be lower case, since fieldForHeader lowers the header before the lookup:
    // "HB.Location" is found as "hb.location". kColumns is asked first, so an entry here cannot
    // give an exported header another meaning.
    static const QHash<QString, Field> headers{
        {QStringLiteral("hb.name"), Field::Name},
        {QStringLiteral("hb.location"), Field::Location},
        {QStringLiteral("hb.tags"), Field::Tags},
        {QStringLiteral("hb.labels"), Field::Tags},
        {QStringLiteral("hb.description"), Field::Detail4},
        {QStringLiteral("hb.notes"), Field::Notes},
        {QStringLiteral("hb.purchase_price"), Field::Value},
        {QStringLiteral("hb.purchase_time"), Field::DateAcquired},
        {QStringLiteral("hb.manufacturer"), Field::Brand},
        {QStringLiteral("hb.model_number"), Field::Model},
        {QStringLiteral("hb.serial_number"), Field::SerialNumber},
        {QStringLiteral("hb.warranty_expires"), Field::WarrantyExpires},
        {QStringLiteral("hb.lifetime_warranty"), Field::LifetimeWarranty},
        {QStringLiteral("hb.quantity"), Field::Quantity},
        {QStringLiteral("hb.purchase_from"), Field::PurchasePlace},
        {QStringLiteral("location"), Field::Location},
        {QStringLiteral("item"), Field::Name},
        {QStringLiteral("item name"), Field::Name},
        {QStringLiteral("category"), Field::Type},
        {QStringLiteral("labels"), Field::Tags},
        {QStringLiteral("description"), Field::Detail4},
        {QStringLiteral("quantity"), Field::Quantity},
        {QStringLiteral("qty"), Field::Quantity},
        {QStringLiteral("purchased from"), Field::PurchasePlace},
        {QStringLiteral("purchase from"), Field::PurchasePlace},
        {QStringLiteral("vendor"), Field::PurchasePlace},
        {QStringLiteral("store"), Field::PurchasePlace},
        {QStringLiteral("replacement cost"), Field::ReplacementValue},
        {QStringLiteral("replacement value"), Field::ReplacementValue},
        {QStringLiteral("condition"), Field::Condition},
        {QStringLiteral("manufacturer"), Field::Brand},
        {QStringLiteral("brand"), Field::Brand},
        {QStringLiteral("make"), Field::Brand},
        {QStringLiteral("model number"), Field::Model},
        {QStringLiteral("model"), Field::Model},
        {QStringLiteral("serial number"), Field::SerialNumber},
        {QStringLiteral("serial"), Field::SerialNumber},
        {QStringLiteral("price"), Field::Value},
        {QStringLiteral("purchase price"), Field::Value},
        {QStringLiteral("cost"), Field::Value},
        {QStringLiteral("purchase date"), Field::DateAcquired},
        {QStringLiteral("date purchased"), Field::DateAcquired},
        {QStringLiteral("warranty expiration"), Field::WarrantyExpires},
        // Headers of sheets written in German.
        {QStringLiteral("gebäude"), Field::Building},
        {QStringLiteral("raum"), Field::Room},
        {QStringLiteral("zimmer"), Field::Room},
        {QStringLiteral("ort"), Field::Location},
        {QStringLiteral("bezeichnung"), Field::Name},
        {QStringLiteral("typ"), Field::Type},
        {QStringLiteral("kategorie"), Field::Type},
        {QStringLiteral("wert"), Field::Value},
        {QStringLiteral("preis"), Field::Value},
        {QStringLiteral("kaufpreis"), Field::Value},
        {QStringLiteral("kaufdatum"), Field::DateAcquired},
        {QStringLiteral("datum"), Field::DateAcquired},
        {QStringLiteral("schlagwörter"), Field::Tags},
        {QStringLiteral("notizen"), Field::Notes},
        {QStringLiteral("menge"), Field::Quantity},
        {QStringLiteral("anzahl"), Field::Quantity},
        {QStringLiteral("hersteller"), Field::Brand},
        {QStringLiteral("marke"), Field::Brand},
        {QStringLiteral("modell"), Field::Model},
        {QStringLiteral("seriennummer"), Field::SerialNumber},
        {QStringLiteral("zustand"), Field::Condition},
        {QStringLiteral("gekauft bei"), Field::PurchasePlace},
        {QStringLiteral("wiederbeschaffungswert"), Field::ReplacementValue},
    };
    return headers;
}

// The index is the unit's number, so the order must not change: 2 is "months" and 4 is "lifetime".
const char *const kUnits[] = {"none", "days", "months", "years", "lifetime"};
// Index 0 stands for no condition and has no word; 1 is "new" and 5 is "poor".
const char *const kConditions[] = {"", "new", "excellent", "good", "fair", "poor"};

} // namespace

QList<Field> OWItemCsvColumns::exportedFields()
{
    QList<Field> fields;
    for (const Column &column : kColumns)
        fields.append(column.field);
    return fields;
}

// Gives an empty string for a field without a row in kColumns, such as Location or Brand.
QString OWItemCsvColumns::headerFor(Field field)
{
    for (const Column &column : kColumns) {
        if (column.field == field)
            return QString::fromLatin1(column.header);
    }
    return {};
}

// Names the fields that have no row in kColumns first, then searches the table; a new field that
// is in neither place would show as an empty text.
QString OWItemCsvColumns::displayName(Field field)
{
    if (field == Field::Ignore)
        return QCoreApplication::translate("OWItemCsvColumns", "Do not import");
    if (field == Field::Location)
        return QCoreApplication::translate("OWItemCsvColumns", "Room (last part of a “/” path)");
    if (field == Field::LifetimeWarranty)
        return QCoreApplication::translate("OWItemCsvColumns", "Lifetime warranty (yes/no)");
    switch (field) {
    case Field::Brand:
        return QCoreApplication::translate("OWItemCsvColumns", "Brand (type detail)");
    case Field::Model:
        return QCoreApplication::translate("OWItemCsvColumns", "Model (type detail)");
    case Field::SerialNumber:
        return QCoreApplication::translate("OWItemCsvColumns", "Serial number (type detail)");
    case Field::NoteColumn:
        return QCoreApplication::translate("OWItemCsvColumns", "Notes, under the column name");
    default:
        break;
    }
    for (const Column &column : kColumns) {
        if (column.field == field)
            return QString::fromUtf8(column.display);
    }
    return {};
}

// Follows the order of kColumns and slips each import-only field in behind the one it is related
// to, for example Location after Room. If one of those rows were removed from the table, the
// fields hanging on it would vanish from the list too.
QList<Field> OWItemCsvColumns::mappableFields()
{
    QList<Field> fields{Field::Ignore};
    for (const Column &column : kColumns) {
        fields.append(column.field);
        if (column.field == Field::Room)
            fields.append(Field::Location);
        if (column.field == Field::WarrantyExpires)
            fields.append(Field::LifetimeWarranty);
        if (column.field == Field::Detail4)
            fields << Field::Brand << Field::Model << Field::SerialNumber;
        if (column.field == Field::Notes)
            fields.append(Field::NoteColumn);
    }
    return fields;
}

// Surrounding blanks and letter case do not matter: " manufacturer " gives Brand. An empty header
// is in neither table and so gives NoteColumn.
Field OWItemCsvColumns::fieldForHeader(const QString &header)
{
    const QString key = header.trimmed();
    for (const Column &column : kColumns) {
        if (key.compare(QLatin1String(column.header), Qt::CaseInsensitive) == 0)
            return column.field;
    }
    return foreignHeaders().value(key.toLower(), Field::NoteColumn);
}

// The labels are fixed English words and not translated; a field other than these three gives an
// empty string.
QString OWItemCsvColumns::detailLabelFor(Field field)
{
    switch (field) {
    case Field::Brand:
        return QStringLiteral("Brand");
    case Field::Model:
        return QStringLiteral("Model");
    case Field::SerialNumber:
        return QStringLiteral("Serial Number");
    default:
        return {};
    }
}

// The result has one entry per header, in the same order, so a column's index finds its field.
// "Name", "Item", "Colour" become Name, NoteColumn, NoteColumn: "Item" also means Name, which is
// already taken.
QList<Field> OWItemCsvColumns::automaticMapping(const QStringList &header)
{
    QList<Field> mapping;
    for (const QString &name : header) {
        Field field = fieldForHeader(name);
        // NoteColumn is exempt from the check because any number of columns may go to the notes.
        if (field != Field::NoteColumn && mapping.contains(field))
            field = Field::NoteColumn; // the first column of a kind wins; the others are kept
        mapping.append(field);
    }
    return mapping;
}

// A number outside the table is written as digits instead of being dropped, and
// warrantyUnitFromText reads it back: 7 becomes "7" and then 7 again.
QString OWItemCsvColumns::warrantyUnitName(qint64 unit)
{
    if (unit >= 0 && unit < qint64(std::size(kUnits)))
        return QString::fromLatin1(kUnits[unit]);
    return QString::number(unit);
}

qint64 OWItemCsvColumns::warrantyUnitFromText(const QString &text)
{
    const QString word = text.trimmed().toLower();
    // An empty cell means no warranty unit, the same number as the word "none".
    if (word.isEmpty())
        return 0;
    for (qint64 unit = 0; unit < qint64(std::size(kUnits)); ++unit) {
        const QString name = QString::fromLatin1(kUnits[unit]);
        // Accepts the singular as well: "month" equals "months" without its last letter. "none"
        // and "lifetime" do not end in "s" and match only in full.
        if (word == name || (name.endsWith(QLatin1Char('s')) && word == name.chopped(1)))
            return unit;
    }
    bool ok = false;
    const qint64 number = word.toLongLong(&ok);
    // Numbers beyond the table are let through on purpose of the round trip with warrantyUnitName;
    // a negative number or an unknown word gives -1.
    return ok && number >= 0 ? number : -1;
}

// Both 0 and a number outside the table give an empty text, so unlike a unit, an unknown condition
// is not written as digits.
QString OWItemCsvColumns::conditionName(qint64 condition)
{
    if (condition > 0 && condition < qint64(std::size(kConditions)))
        return QString::fromLatin1(kConditions[condition]);
    return {};
}

qint64 OWItemCsvColumns::conditionFromText(const QString &text)
{
    const QString word = text.trimmed();
    if (word.isEmpty())
        return 0;
    // Starts at 1 because the word at index 0 is empty, and an empty text has already been
    // answered above.
    for (qint64 c = 1; c < qint64(std::size(kConditions)); ++c) {
        // The exported English word is tried along with the name that Item shows, so a sheet
        // filled in by hand with the displayed words is understood too.
        if (word.compare(QLatin1String(kConditions[c]), Qt::CaseInsensitive) == 0 ||
            word.compare(Item::conditionName(Item::ItemCondition(c)), Qt::CaseInsensitive) == 0)
            return c;
    }
    bool ok = false;
    const qint64 number = word.toLongLong(&ok);
    // Unlike units, a number must lie within the table: "3" gives 3 (good), while "6" gives -1.
    return ok && number >= 0 && number < qint64(std::size(kConditions)) ? number : -1;
}
