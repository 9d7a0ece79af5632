/*
 * Resolves a scanned or typed text in stages. find() has OWScannedCode::parse classify it, then
 * looks for the item or room that the link or label names. If there is none, it compares the text
 * with the items' product barcodes, and only after that does it choose the outcome that explains
 * the miss. A failed fetch is treated like an empty one.
 */
#include "model/OWCodeLookup.h"

#include "model/Item.h"
#include "model/ObjectContext.h"
#include "model/Room.h"

namespace {

// A product barcode as compared: spaces and hyphens dropped, and for digits only, the
// leading zeros.
QString comparable(QStringView barcode)
{
    QString kept;
    kept.reserve(barcode.size());
    bool digitsOnly = true;
    for (QChar c : barcode) {
        if (c.isSpace() || c == u'-')
            continue;
        digitsOnly = digitsOnly && c >= u'0' && c <= u'9';
        kept.append(c);
    }
    if (digitsOnly) {
        qsizetype zeros = 0;
        // Stops before the last character, so "000" becomes "0" and not an empty string. "00-12
        // 34" becomes "001234" and then "1234", while "00A1" keeps its zeros.
        while (zeros < kept.size() - 1 && kept[zeros] == u'0')
            ++zeros;
        kept.remove(0, zeros);
    }
    return kept;
}

template <class T> T *withLabelCode(const QString &code, const ObjectContext &context)
{
    const auto found =
        context.fetch<T>([&code](const T *object) { return object->labelCode() == code; });
    return found && !found->isEmpty() ? found->first() : nullptr;
}

template <class T> T *withUid(const QString &uid, const ObjectContext &context)
{
    const auto found = context.fetch<T>([&uid](const T *object) { return object->uid() == uid; });
    return found && !found->isEmpty() ? found->first() : nullptr;
}

} // namespace

QList<Item *> OWCodeLookup::itemsWithBarcode(QStringView barcode, const ObjectContext &context)
{
    const QString wanted = comparable(barcode);
    // Text of only spaces and hyphens also ends here.
    if (wanted.isEmpty())
        return {};
    return context
        .fetch<Item>(
            [&wanted](const Item *item) {
                const QString own = item->barcode();
                // Both sides go through comparable(), so a barcode stored with hyphens still
                // matches a plain scan.
                return !own.isEmpty() && comparable(own) == wanted;
            },
            ObjectContext::Order::ByName)
        .value_or(QList<Item *>());
}

OWCodeLookup OWCodeLookup::find(QStringView text, const ObjectContext &context)
{
    OWCodeLookup result;
    result.code = OWScannedCode::parse(text);
    const OWScannedCode &code = result.code;
    switch (code.kind) {
    case OWScannedCode::Kind::None:
        return result;
    case OWScannedCode::Kind::ItemLink:
        // The assignment is intended: the pointer stays null on a miss, and the outcome remains
        // Nothing, which sends the search on to the barcodes.
        if ((result.item = withUid<Item>(code.uid, context)))
            result.outcome = Outcome::FoundItem;
        break;
    case OWScannedCode::Kind::RoomLink:
        if ((result.room = withUid<Room>(code.uid, context)))
            result.outcome = Outcome::FoundRoom;
        break;
    case OWScannedCode::Kind::LabelCode:
        // Items are tried first, so an item wins over a room with the same label code.
        if ((result.item = withLabelCode<Item>(code.labelCode, context)))
            result.outcome = Outcome::FoundItem;
        else if ((result.room = withLabelCode<Room>(code.labelCode, context)))
            result.outcome = Outcome::FoundRoom;
        break;
    case OWScannedCode::Kind::Foreign:
        break;
    }
    if (result.outcome != Outcome::Nothing)
        return result;

    // A short number can be a product's code as well as a label code.
    result.items = itemsWithBarcode(code.text, context);
    if (!result.items.isEmpty()) {
        result.outcome = Outcome::FoundItems;
        return result;
    }
    // The outcome is still Nothing here and must be replaced, since Nothing stands for empty text.
    // A link for which parse gave no label code cannot be checked against the issued ones and ends
    // as OtherStore.
    if (code.kind == OWScannedCode::Kind::Foreign)
        result.outcome = Outcome::NotFound;
    else if (!code.labelCode.isEmpty() && context.isLabelCodeIssued(code.labelCode))
        result.outcome = Outcome::Deleted;
    else
        result.outcome = Outcome::OtherStore;
    return result;
}
