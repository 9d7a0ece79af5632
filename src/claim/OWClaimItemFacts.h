#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Attachment;
class Item;

// What a claim shows of one item, read the same way by the claim report and the claim
// spreadsheet.
namespace OWClaimItemFacts {

// The details whose type labels name the brand, the model and the serial number ("Brand",
// "Manufacturer", "Model", "Serial Number", and the same in German); empty when the item's
// type has no such detail.
QString brand(const Item *item);
QString model(const Item *item);
QString serialNumber(const Item *item);

// Whole years since the item was acquired; nothing when the date is not known.
std::optional<int> ageInYears(const Item *item);

// One picture of the item, its bytes read only when asked for.
struct Photo
{
    QString caption;
    std::function<QByteArray()> bytes;
    QString suggestedName; // a file name for the picture when it is copied out
};
QList<Photo> photos(const Item *item);

// A receipt or other proof: one of the item's attachments, with its copy's path.
struct Receipt
{
    QString name;
    QString path;
    qint64 size = -1; // -1: the copy is missing
    enum Kind
    {
        Image,
        Pdf,
        Other
    } kind = Other;
};
// The item's attachments in name order.
QList<Receipt> receipts(const Item *item);

} // namespace OWClaimItemFacts
