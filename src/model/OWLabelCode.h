#pragma once

#include <QSet>
#include <QString>

#include <functional>

// The short code printed on an item's or room's label, such as "B7K-2QX": six characters of
// a base-32 alphabet without the letters that read like digits (I, L, O, U), grouped in
// threes. A store gives each code once and never again, even after its object is deleted.
namespace OWLabelCode {

// The 32 characters a code is made of.
extern const char alphabet[33];

// A random code not in `taken` (which it does not change).
QString make(const std::function<bool(const QString &)> &taken);

// The code `text` stands for, in its printed form, or an empty text when it is none. Reading
// forgives what people and scanners do: small letters, spaces, a missing hyphen, and the
// letters O, I and L typed for 0, 1 and 1.
QString normalized(QStringView text);

} // namespace OWLabelCode

// What a scanned or typed code refers to.
struct OWScannedCode
{
    enum class Kind
    {
        None,      // empty
        LabelCode, // a bare label code
        ItemLink,  // "belvane:item/<uid>/<label code>"
        RoomLink,  // "belvane:room/<uid>/<label code>"
        Foreign    // any other text: a product barcode, or something not ours
    };
    Kind kind = Kind::None;
    QString uid;       // of a link
    QString labelCode; // normalized; of a link or a bare code
    QString text;      // as read, trimmed

    // The text a label's QR code holds.
    static QString linkText(Kind kind, const QString &uid, const QString &labelCode);
    static OWScannedCode parse(QStringView text);
};
