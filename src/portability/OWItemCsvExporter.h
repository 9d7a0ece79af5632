#pragma once

#include <QDateTime>
#include <QString>

class Building;
class ObjectContext;

struct OWItemCsvExportOptions
{
    QString path;                 // the CSV file to write
    Building *building = nullptr; // null: the items of every building
    bool withPhotos = false;      // one image file per photographed item, in a folder beside
    QString currencyCode;         // written beside each value; the store's when empty
    bool byteOrderMark = true;    // so that spreadsheets read the file as UTF-8
};

// Writes items as CSV (RFC 4180, UTF-8): one row per item, sorted by building, room and name.
// Values are plain decimal numbers as short as the stored number allows, dates ISO 8601 (with
// the time of day when it is not midnight). A cell that a spreadsheet would take for a formula
// (one beginning with "=", "+", "-", "@", a tab or a carriage return) is written with a leading
// apostrophe, which the import takes off again.
// With photos, "<file name> Photos" beside the CSV receives "<uid>.png" for each item with a
// photo, and the Photo column names it relative to the CSV's folder; each item's attachments
// are copied into its folder "<uid>" there, and the Attachments column then names the copies
// relative to the CSV's folder (without photos it lists the attachments' names). The items' upkeep
// tasks and their history go into "<file name> Upkeep.csv" beside it (OWUpkeepCsvExporter).
class OWItemCsvExporter
{
public:
    // Answers the number of rows written, or -1 with `error` set. A failed export leaves no
    // partial file behind.
    static qint64 exportItems(ObjectContext &context, const OWItemCsvExportOptions &options,
                              QString *error);
    // The folder that receives the photos of an export to `csvPath`.
    static QString photoFolderFor(const QString &csvPath);
    // A value as the export writes it: "1234.5", "19.99", "-3".
    static QString formatValue(double value);
    // A cell as the export writes it: with a leading apostrophe where it could start a formula.
    static QString neutralized(const QString &cell);
    // A moment as the export writes it: its local date, with the time of day unless that is
    // midnight ("2021-07-04", "2021-07-04T15:45").
    static QString formatDateTime(const QDateTime &date);
    // The folder, inside the photo folder, that receives the attachments of the item `uid`.
    static QString attachmentFolderFor(const QString &csvPath, const QString &uid);
};
