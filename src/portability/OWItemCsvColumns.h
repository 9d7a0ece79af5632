#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The item fields a CSV column can hold, and the column names that stand for them.
namespace OWItemCsvColumns {

enum class Field
{
    Ignore,
    Building,
    Room,
    Location, // a "/"-nested location whose last part names the room
    Name,
    Type,
    DetailLabel1,
    Detail1,
    DetailLabel2,
    Detail2,
    DetailLabel3,
    Detail3,
    DetailLabel4,
    Detail4,
    Value,
    Currency,
    Quantity,
    ReplacementValue,
    PurchasePlace,
    Condition,
    DateAcquired,
    WarrantyLength,
    WarrantyUnit,
    WarrantyExpires,
    LifetimeWarranty,
    WarrantyContact,
    WarrantyProvider,
    Tags,
    Notes,
    Attachments,
    Photo,
    Uid,
    // Details that go to the type's detail of the same label, or to the notes.
    Brand,
    Model,
    SerialNumber,
    NoteColumn // added to the notes as "<column>: <value>"
};

// The columns an export writes, in order, with their headers.
QList<Field> exportedFields();
QString headerFor(Field field);
// What a menu of fields shows for one.
QString displayName(Field field);
// Every field a column can be mapped to, Ignore first.
QList<Field> mappableFields();

// The field for a column header: the headers an export writes, and the column names of other
// inventory tools' exports (HB.name, HB.location, HB.purchase_price…); NoteColumn for the
// rest, so that nothing a file holds is left out unless the user says so.
Field fieldForHeader(const QString &header);
// The type detail label that Brand, Model and SerialNumber stand for.
QString detailLabelFor(Field field);
QList<Field> automaticMapping(const QStringList &header);

// Warranty unit words as the export writes them, by the unit's number.
QString warrantyUnitName(qint64 unit);
// The unit for a word or number; -1 when it is neither.
qint64 warrantyUnitFromText(const QString &text);

// Condition words as the export writes them ("new" … "poor"), empty for none.
QString conditionName(qint64 condition);
// The condition for a word (English or as the user's language shows it) or its number; 0 for
// an empty text, -1 for anything else.
qint64 conditionFromText(const QString &text);

} // namespace OWItemCsvColumns
