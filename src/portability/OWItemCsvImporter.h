#pragma once

#include "portability/OWCsv.h"
#include "portability/OWItemCsvColumns.h"
#include "portability/OWUpkeepCsvImporter.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

#include <array>
#include <optional>

class Building;
class ObjectContext;
class OWCsvReader;

// A date as a file writes it, with the time of day when it gives one.
struct OWCsvDate
{
    QDate date;
    std::optional<QTime> time;
};

// One row that can be imported, its texts read into item values.
struct OWCsvImportRow
{
    int line = 0;
    QString building;
    QString room;
    QString name;
    QString type;
    std::array<QString, 4> labels; // detail labels for a type the import creates
    std::array<QString, 4> details;
    // Details that go to the type's detail of that label ("Brand", "Model", "Serial Number"),
    // or to the notes under their column's name when the type has none.
    QList<std::pair<QString, QString>> labelledDetails; // label, value
    QStringList labelledColumns;                        // the column of each
    std::optional<double> value;
    qint64 quantity = 1;
    std::optional<double> replacementValue;
    QString purchasePlace;
    qint64 condition = 0;
    std::optional<QDate> date;
    std::optional<QTime> time; // the time of day, when the file gives one
    qint64 warrantyA = 0;
    qint64 warrantyB = 0;
    QString warrantyContact;
    QString warrantyProvider;
    QStringList tags;
    QString notes;
    QStringList noteColumns; // "Column: value" lines added to the notes
    QString currency;
    QString uid;
    QString photoPath; // an image file inside the CSV's folder, or empty
    // Files (or folders) inside the CSV's folder that the Attachments column names: copies of
    // the item's attachments that an export with photos wrote.
    QStringList attachmentPaths;
    QString labelCode; // kept when this store never gave it; otherwise the item gets its own
    QString barcode;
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

// How the texts of each column are read: the format of a date column and the number format
// of an amount column, found from the column's rows.
struct OWCsvColumnFormats
{
    enum class Number
    {
        Plain,  // "1234.56", "$1,234.56"
        Locale, // the user's locale: "1.234,56 €" in German
        Swapped // the locale's decimal and grouping separators swapped: a sheet from abroad
    };
    QList<int> dateFormats;   // per column: a format of parseDateWith(), or -1
    QList<Number> numbers;    // per column
    QStringList dateExamples; // per column: how the detected format is written, for display
};

struct OWCsvImportOptions
{
    QList<OWItemCsvColumns::Field> mapping;
    QString csvFolder;            // where Photo files are looked for
    Building *building = nullptr; // rows that name no building go here
    bool oneBuilding = false;     // every row goes into `building`, whatever it names
    bool asCopies = false;        // rows with the UID of an item are new items all the same
};

// What an import of a file would do, found by reading the whole file once.
struct OWCsvImportSurvey
{
    qint64 readable = 0; // rows that can be imported
    qint64 updates = 0;  // of which update an item of the store (same UID)
    QList<OWCsvImportProblem> problems;
    QStringList newBuildings; // named by rows, not in the store yet
    QStringList currencies;   // the currencies named in a Currency column
    OWCsvColumnFormats formats;
    // The upkeep tasks in the file beside it (an export writes "<name> Upkeep.csv"); its path
    // is empty when there is none. Its rows that cannot be read are problems of the import.
    OWUpkeepCsvSurvey upkeep;
    QString error; // the file cannot be imported at all
    qint64 newItems() const { return readable - updates; }
};

// Reads items from CSV: the first record is the header; columns are mapped to item fields
// (automatically from the header, or as the user chose). Buildings, rooms, types and tags are
// found by name, the first match winning, and made when missing; rows carrying the UID of an
// item of the store update that item unless copies are asked for. The import is one undo step
// and one save.
class OWItemCsvImporter
{
    Q_DECLARE_TR_FUNCTIONS(OWItemCsvImporter)

public:
    // The largest photo file a row may name; a row with a larger one cannot be read.
    static constexpr qint64 kMaximumPhotoBytes = qint64(50) << 20;

    // The file's records, read in full (for small files and tests); answers nothing with
    // `error` set when it cannot be read as CSV text.
    static std::optional<OWCsv::Table> readFile(const QString &path, QString *error);

    // Why nothing of a file with this header can be imported; empty when it can be.
    static QString refusal(const QList<OWItemCsvColumns::Field> &mapping);

    // Reads the whole file: the formats of its columns, the problems of its rows and how many
    // rows update items. `reader` is left after its last record.
    static OWCsvImportSurvey survey(OWCsvReader &reader, const OWCsvImportOptions &options,
                                    ObjectContext &context);
    // Imports the readable rows of the file, reading them one at a time, then the upkeep file
    // beside it, and saves: one undo step. Answers the number of rows imported, or -1 with
    // `error` set (nothing is kept then); `upkeep` receives what the upkeep file brought.
    static qint64 importFile(OWCsvReader &reader, const OWCsvImportOptions &options,
                             const OWCsvColumnFormats &formats, ObjectContext &context,
                             QString *error, OWUpkeepCsvSurvey *upkeep = nullptr);

    // Reads every data record of a table with `mapping` (one field per column). Records that
    // cannot be read (a bad number or date, no name, a wrong number of fields) become problems
    // with their line. `csvFolder` is where photo files named in a Photo column are looked for.
    static OWCsvImportPlan prepare(const OWCsv::Table &table,
                                   const QList<OWItemCsvColumns::Field> &mapping,
                                   const QString &csvFolder);

    // Inserts the rows into `building` as new items and saves. Answers the number of items
    // made, or -1 with `error` set (nothing is kept then).
    static qint64 importRows(const QList<OWCsvImportRow> &rows, Building *building,
                             ObjectContext &context, QString *error);
    static qint64 importRows(const QList<OWCsvImportRow> &rows, const OWCsvImportOptions &options,
                             ObjectContext &context, QString *error);

    // A money amount, read exactly: an optional sign and currency symbol, digits with optional
    // thousands separators, an optional decimal point and fraction. The result is the double
    // nearest to the decimal text, so "19.99" reads back as 19.99.
    static std::optional<double> parseValue(const QString &text);
    // An amount as the user's locale writes it: its grouping and decimal separators, a
    // currency symbol or code before or after.
    static std::optional<double> parseLocaleValue(const QString &text, bool swapped = false);
    // "2024-03-01", or an ISO 8601 date and time (its date in local time).
    static std::optional<QDate> parseDate(const QString &text);

    // The date formats a column can be in, in the order they are preferred: ISO 8601, the
    // locale's short and medium formats, then common numeric ones.
    static int dateFormatCount();
    static std::optional<OWCsvDate> parseDateWith(int format, const QString &text);
    static QString dateFormatDescription(int format);
};
