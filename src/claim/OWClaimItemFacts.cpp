/*
 * Gathers the facts a claim shows of an item from the model. Brand, model and serial number are
 * found by searching the type's labels, age is worked out from the acquisition date, and photos
 * and receipts become lists of plain values. Nothing is cached, so each call reads the item
 * afresh.
 */
#include "claim/OWClaimItemFacts.h"

#include "model/Attachment.h"
#include "model/Item.h"
#include "model/OWClock.h"
#include "model/OWPhotoFiles.h"
#include "model/ObjectContext.h"
#include "model/Photo.h"
#include "model/Type.h"

#include <QFileInfo>
#include <QMimeDatabase>

#include <algorithm>

namespace {

// The first detail whose label contains one of the words (ignoring case).
QString detailLabelled(const Item *item, std::initializer_list<const char *> words)
{
    const Type *type = item->isType();
    if (!type)
        return {};
    // Labels are tried from 1 to 4, each against all the words, so the lowest-numbered match wins
    // whatever the order of the words. Its value may still be empty.
    for (int n = 1; n <= 4; ++n) {
        const QString label = type->attributename(n);
        for (const char *word : words) {
            if (label.contains(QLatin1String(word), Qt::CaseInsensitive))
                return item->attribute(n);
        }
    }
    return {};
}

} // namespace

QString OWClaimItemFacts::brand(const Item *item)
{
    return detailLabelled(item, {"brand", "manufacturer", "make", "marke", "hersteller"});
}

QString OWClaimItemFacts::model(const Item *item)
{
    return detailLabelled(item, {"model"});
}

QString OWClaimItemFacts::serialNumber(const Item *item)
{
    // "Seriennummer" contains "serien" but not "serial", so both words are needed.
    return detailLabelled(item, {"serial", "serien"});
}

std::optional<int> OWClaimItemFacts::ageInYears(const Item *item)
{
    if (!item->hasDate())
        return std::nullopt;
    const QDate acquired = item->date().toLocalTime().date();
    const QDate today = OWClock::now().toLocalTime().date();
    if (acquired.year() <= 1 || acquired > today)
        return std::nullopt; // the "not known" date, or one still to come
    // Acquired 15 June 2020, on 14 June 2024: 2024 - 2020 = 4, less one because the day has not
    // come round yet, so 3.
    int years = today.year() - acquired.year();
    if (today.month() < acquired.month() ||
        (today.month() == acquired.month() && today.day() < acquired.day()))
        --years;
    return std::max(0, years);
}

QList<OWClaimItemFacts::Photo> OWClaimItemFacts::photos(const Item *item)
{
    QList<Photo> list;
    const QList<::Photo *> photos = item->containsPhotos();
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const ::Photo *photo = photos[i];
        // The original at full resolution; a photo without one has its display image only.
        const QString extension =
            photo->hasOriginal() ? QFileInfo(photo->location()).suffix() : QStringLiteral("png");
        list.append({photo->caption(),
                     [photo] {
                         // The function keeps only the pointer, so the photo must outlive the
                         // returned list. The display image also steps in when the original cannot
                         // be read.
                         QByteArray bytes = OWPhotoFiles::originalBytes(photo);
                         return bytes.isEmpty() ? photo->imageData() : bytes;
                     },
                     QStringLiteral("photo-%1.%2").arg(i + 1).arg(extension)});
    }
    // The item's own image counts only when it has no photos.
    if (list.isEmpty() && item->hasImage()) {
        list.append(
            {QString(), [item] { return item->imageData(); }, QStringLiteral("photo-1.png")});
    }
    return list;
}

QList<OWClaimItemFacts::Receipt> OWClaimItemFacts::receipts(const Item *item)
{
    QList<Attachment *> attachments = item->containsAttachments();
    if (ObjectContext *context = item->managedObjectContext())
        context->sortByName(attachments);
    static const QMimeDatabase mimes;
    QList<Receipt> list;
    for (const Attachment *attachment : std::as_const(attachments)) {
        if (attachment->isDeleted())
            continue;
        Receipt receipt;
        receipt.name = attachment->name();
        receipt.path = attachment->path();
        const QFileInfo info(receipt.path);
        // Without a file at the path, size stays -1 and kind stays Other.
        if (info.isFile()) {
            receipt.size = info.size();
            const QMimeType type = mimes.mimeTypeForFile(info);
            if (type.inherits(QStringLiteral("application/pdf")))
                receipt.kind = Receipt::Pdf;
            else if (type.name().startsWith(QLatin1String("image/")))
                receipt.kind = Receipt::Image;
        }
        list.append(receipt);
    }
    return list;
}
