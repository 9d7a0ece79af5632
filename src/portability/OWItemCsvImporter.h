#pragma once

#include "portability/OWCsv.h"
#include "portability/OWItemCsvColumns.h"

#include <QDate>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class Building;
class ObjectContext;

// One row that can be imported, its texts read into item values.
struct OWCsvImportRow
{
    int line = 0;
    QString room;
    QString name;
    QString type;
    std::array<QString, 4> labels; // detail labels for a type the import creates
    std::array<QString, 4> details;
    std::optional<double> value;
    qint64 quantity = 1;
    std::optional<double> replacementValue;
    QString purchasePlace;
    qint64 condition = 0;
    std::optional<QDate> date;
    qint64 warrantyA = 0;
    qint64 warrantyB = 0;
    QString warrantyContact;
    QString warrantyProvider;
    QStringList tags;
    QString notes;
    QString photoPath; // an image file inside the CSV's folder, or empty
};

struct OWCsvImportProblem
{
    int line = 0;
    QString reason;
};

struct OWCsvImportPlan
{
    QList<OWCsvImportRow> rows;
    QList<OWCsvImportProblem> problems;
};

// Reads items from CSV: the first record is the header; columns are mapped to item fields
// (automatically from the header, or as the user chose). Rooms, types and tags are found by
// name in the target building and the catalogues, the first match winning, and made with the
// defaults of their factories when missing; the import is one undo step and one save.
class OWItemCsvImporter
{
public:
    // The file's records; answers nothing with `error` set when it cannot be read as CSV.
    static std::optional<OWCsv::Table> readFile(const QString &path, QString *error);

    // Reads every data record with `mapping` (one field per column). Records that cannot be
    // read (a bad number or date, a wrong number of fields) become problems with their line.
    // `csvFolder` is where photo files named in a Photo column are looked for.
    static OWCsvImportPlan prepare(const OWCsv::Table &table,
                                   const QList<OWItemCsvColumns::Field> &mapping,
                                   const QString &csvFolder);

    // Inserts the rows into `building` and saves. Answers the number of items made, or -1
    // with `error` set (nothing is kept then).
    static qint64 importRows(const QList<OWCsvImportRow> &rows, Building *building,
                             ObjectContext &context, QString *error);

    // A money amount, read exactly: an optional sign and currency symbol, digits with optional
    // thousands separators, an optional decimal point and fraction. The result is the double
    // nearest to the decimal text, so "19.99" reads back as 19.99.
    static std::optional<double> parseValue(const QString &text);
    // "2024-03-01", or an ISO 8601 date and time (its date in local time).
    static std::optional<QDate> parseDate(const QString &text);
};
